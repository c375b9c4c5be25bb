// Enable and visibility rules of the slot commands and the driver captions, as pure functions of the slots' state.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>

class TLapFile;

// What the channel commands need to know of one open lap file.
struct LapFileChannelFlags
{
    bool temp1 = false, temp2 = false, temp3 = false;
    bool speed = false, battery = false, infrared = false;
    bool pValve = false, lambda = false, gForce = false;
    bool hasSplits = false; // split points or splits at the magnets
    uint16_t lastLap = 0;

    static LapFileChannelFlags Of(const TLapFile& lapFile);
};

// A command's wanted state: only the parts a rule sets are filled.
struct CommandState
{
    std::map<QString, bool> enabled; // command name -> enabled
    std::map<QString, bool> visible; // command or control name -> visible
};

// Inputs of the driver commands: which slots are open and what view is active.
struct DriverCommandInput
{
    std::array<bool, 4> slotOpen{}; // index 1..3
    int activeGraphChannel = 0;
    int activeChartChannel = 0;
};

// Save, Save as, Export, Setup Compare, the open commands, Copy, the report commands and the
// comparison window's controls, following the open slots.
CommandState DriverCommandStates(const DriverCommandInput& input);
// True when the report commands are to be enabled (the reference slot is open).
bool ReportCommandsEnabled(const DriverCommandInput& input);

// Inputs of the channel commands.
struct ChannelCommandInput
{
    int slot = 0; // the slot asked for, 0 to 3
    int openDriverCount = 0; // highest open slot
    std::array<LapFileChannelFlags, 4> files{}; // index 1..3; only open slots count
    QString slotFileName; // full file name of the slot asked for
};

// The channel commands' visibility, "Time X-axis" enabled, "Split Data" visible, the lap
// number box's range and the document name. `applies` is false when nothing is to change
// (slot 0 or no open slot); `clearDocumentName` is set for slot 0.
struct ChannelCommandResult
{
    bool applies = false;
    bool clearDocumentName = false;
    CommandState main; // commands of the main window
    CommandState trackMap; // commands of the track map window
    bool lambdaPopupVisible = false; // the distribution chart's "Lambda" item
    int lapSpinMin = 1, lapSpinMax = 1;
    QString documentName; // the file name part of the slot's file
};
ChannelCommandResult ChannelCommandStates(const ChannelCommandInput& input);

// Every channel command made visible (after the reference slot is closed).
CommandState AllChannelCommandsVisible();

// The driver bar's captions and close commands for one slot.
struct DriverInfoCaptions
{
    QString name, lap, best;
    CommandState closeCommands; // CloseDriverNBarBtn visible, agbCloseDriverN enabled
    QString useDriverCommand; // the track manager's command enabled for the slot
};
DriverInfoCaptions DriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime);

// The lap caption of a slot: the lap number, "???" for lap 0.
QString DriverLapCaption(uint16_t lap);

// The channel commands, in the order they are listed.
const QStringList& ChannelCommandNames();
