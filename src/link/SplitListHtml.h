// The split point wizard's list lines as rich text a Qt label shows.
#pragma once

#include <QString>
#include <QStringList>

// One paragraph per line, its spaces kept (the distances are right-aligned in 7 places). "<FONT color=...>"
// with a colour name ("clBlue", "clRED") or a Windows colour number ("$00FF0000") becomes Qt's colour; a
// colour that is neither is dropped with its tag's colour, not its text. An empty line stays one line high.
QString SplitListRichText(const QStringList& lines);
