// The setup sheet's read-only lists: their HTML item lines as rich text a Qt text view shows.
#pragma once

#include <QString>
#include <QStringList>

// One paragraph per line with its spaces kept. The lines' own tags become Qt's: "<B>" bold, "<E>" the
// highlighted entry (the current engine or tyre), "<FONT color=...>" with a colour name ("clBlue") or number
// ("$00FF0000") in the Windows form; a colour that is neither is dropped with its tag's colour, not its text.
QString SetupListRichText(const QStringList& lines);
