// Texts of the setup sheet that follow from plain values: the caption and slot name button, the run list, IntToHour.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A count of minutes as hours, ":" and two-digit minutes (125 gives "2:05").
QString IntToHour(uint16_t Tal);

// The names of driver slots 1 to 3: "Reference Driver", "Compare Driver 1", "Compare Driver 2";
// empty for any other number.
QString SlotDisplayName(int slot);

// What `UpdateCaption` works from.
struct SetupCaptionInput
{
    int selectedDriver = 0; // 0 none, else 1..3
    bool slot1Open = false;
    std::array<QString, 3> slotDriverNames; // the driver name box of each slot's sheet; empty without a sheet
    std::array<QString, 3> slotFileNames; // the lap file open in each slot, with or without its folder
    QString ownDriverName; // the driver name box of the sheet the caption is for
};

// What `UpdateCaption` sets.
struct SetupCaption
{
    int selectedDriver = 0; // the selected slot afterwards (slot 1 when none was selected and it is open)
    QString caption; // the sheet's window caption
    int nameButtonSlot = 0; // the slot whose name button changes; 0: none
    QString nameButtonText; // that button's text: the driver's name, or the slot name without one
    QString screenTipFileName; // the third band of the slot's screen tip: the lap file name without folder
};

SetupCaption SetupCaptionFor(const SetupCaptionInput& input);

// The general sheet's caption.
QString GeneralSetupCaption(); // "Setup - General"

// The run list of a slot's sheet: "All runs", then "Run 1" to "Run n".
QStringList SetupRunList(int runCount);
