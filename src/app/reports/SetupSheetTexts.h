// The texts of a driver slot's setup sheet for the setup data set: the interface the setup sheets will implement.
#pragma once

#include <QString>

class SetupSheetTexts
{
public:
    virtual ~SetupSheetTexts() = default;
    // The text of the control or label behind setup field `field` ("RaceName", "LaptimerAUX", ...) on slot `slot`'s
    // own sheet; empty when the slot has no sheet.
    virtual QString SetupFieldText(int slot, const QString& field) const = 0;
};
