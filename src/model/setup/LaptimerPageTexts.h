// The setup sheet's read-only lap-timer pages as texts: settings, last lap, accessories and the three HTML lists.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

class TLapFile;

struct LaptimerLabelText
{
    QString label; // the read-out label's component name, e.g. "SetupLapsLabel"
    QString text;
};

struct LaptimerPageTexts
{
    // Every read-out label with its text. A label left out stays empty (the last-lap
    // temperatures of disabled inputs).
    std::vector<LaptimerLabelText> labels;
    QStringList engineList; // EngineListBox, HTML lines
    QStringList tireList; // TireListBox, HTML lines
    QStringList splitList; // SplitListBox, HTML lines

    // The text of a label, empty when it has none.
    QString Text(const QString& label) const;
};

// The texts of the lap-timer pages from a lap file's decoded settings. `locale` gives the
// short date format of the manufacturing date; numbers use "," between thousands and "."
// as decimal separator.
LaptimerPageTexts LaptimerPageTextsFor(const TLapFile& lapFile, const QLocale& locale = QLocale::system());

// The sensor text of an accessory port value: 0 "nothing", 1 "TPMS", 2 "Battery sensor",
// 4 "G-Force sensor", 8 "Lambda sensor", 16 "Power Valve sensor", 32 "GPS receiver",
// 64 "Infrared tire sensors"; empty for any other value.
QString AccessoryText(int value);
