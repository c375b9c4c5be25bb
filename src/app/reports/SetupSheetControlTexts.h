// The setup data set's sheet texts, read from the controls and labels of the driver slots' own setup sheets.
#pragma once

#include "app/reports/SetupSheetTexts.h"

class SetupSheets;

class SetupSheetControlTexts : public SetupSheetTexts
{
public:
    explicit SetupSheetControlTexts(const SetupSheets& sheets) : m_Sheets(sheets) {}

    // The object name of the control or label behind a sheet field ("RaceName" -> "RaceNameCombo", "LaptimerAUX" ->
    // "SetupAUXLabel"); empty for a name that is not a sheet field (the split points come from the lap file).
    static QString ControlOf(const QString& field);

    // The control's text: a box's text, the date as the date box shows it, the time in the system's long time format
    // (without a time zone), every line of a memo, a label's caption. Empty while the slot has no sheet.
    QString SetupFieldText(int slot, const QString& field) const override;

private:
    const SetupSheets& m_Sheets;
};
