// Numbers as the screen and the printed reports show them: in the separators of the desktop's locale.
#pragma once

#include "model/text/DelphiFormat.h"

// The decimal separator and the one between thousands of the locale the user's desktop names for numbers (LC_ALL,
// else LC_NUMERIC, else LANG, as Qt reads them), or of the locale a test sets as the default: "," and "." in Danish, German and Italian, "." and "," in
// English and the C locale.
NumberSeparators ShownSeparators();

// `DelphiFormat` for a text the user reads: a real's decimals and an "n" format's thousands take the desktop
// locale's separators, as its dates do ("1.140 m", "119,9" in Danish). Integers ("%d") are written in plain
// decimal digits (lap numbers, serial numbers), since other commands read them back.
//
// Only for what is shown or printed: a file, a spreadsheet cell or a number put into an edit for the user to change
// keeps "." without thousands (`DelphiFormat`, `FloatToStrGeneral`), so that it reads back the same everywhere.
QString ShownFormat(const QString& format, std::initializer_list<FormatArg> args, bool* ok = nullptr);
