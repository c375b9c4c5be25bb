// The program's HTML item texts made fit for Qt's rich text: font colours given as Windows colour names.
#pragma once

#include <QString>

// Every "<FONT color="...">" whose colour is a Windows colour name ("clGreen") or number ("$00FF0000") gets the
// colour Qt knows; a colour that is neither is dropped with its tag's colour, not its text.
QString WindowsFontColoursToQt(const QString& html);
