// Enable and visibility rules of the slot commands and the driver captions.
#include "app/SlotCommands.h"
#include "platform/CommandNames.h"

#include "model/lapfile/LapFile.h"
#include "model/text/LapTime.h"

#include <QFileInfo>

namespace {

// One channel's flag, as a pointer to a member, together with the command names that follow it in
// the main window and in the track map. An empty track map list means that window has no command
// for the channel.
struct ChannelRow
{
    bool LapFileChannelFlags::*flag;
    QStringList mainCommands;
    QStringList trackMapCommands;
};

// Built once, on the first call. Each command name appears in only one row, so its visibility
// depends on a single channel flag.
const std::vector<ChannelRow>& ChannelRows()
{
    static const std::vector<ChannelRow> rows = {
        {&LapFileChannelFlags::temp1, {"Temp1ToolBtn", "MultiTemp1Btn"}, {"Temp1ToolBtn"}},
        {&LapFileChannelFlags::temp2, {"Temp2ToolBtn", "MultiTemp2Btn"}, {"Temp2ToolBtn"}},
        {&LapFileChannelFlags::temp3, {"Temp3ToolBtn", "MultiTemp3Btn"}, {"Temp3ToolBtn"}},
        {&LapFileChannelFlags::speed,
         {"SpeedToolBtn", "SlipToolBtn", "BrakeToolBtn", "SpeedRPMToolBtn"},
         {"SpeedToolBtn", "SlipToolBtn", "BrakeToolBtn"}},
        {&LapFileChannelFlags::battery, {"BatteryToolBtn"}, {}},
        {&LapFileChannelFlags::infrared, {"TireTempToolBtn", "FRToolBtn", "FLToolBtn", "RRToolBtn", "RLToolBtn"}, {}},
        {&LapFileChannelFlags::pValve, {"PValveToolBtn", "PValveTableToolBtn", "PowerVRPMToolBtn"}, {"PValveToolBtn"}},
        {&LapFileChannelFlags::lambda, {"LambdaToolBtn"}, {}},
        {&LapFileChannelFlags::gForce, {"GForceToolBtn", "LongitudeToolBtn", "LatitudeToolBtn"}, {}},
    };
    return rows;
}

} // namespace

// hasSplits is true when the file has at least one split point or splits at the magnets.
LapFileChannelFlags LapFileChannelFlags::Of(const TLapFile& lapFile)
{
    LapFileChannelFlags f;
    f.temp1 = lapFile.m_Temp1Enabled;
    f.temp2 = lapFile.m_Temp2Enabled;
    f.temp3 = lapFile.m_Temp3Enabled;
    f.speed = lapFile.m_SpeedEnabled;
    f.battery = lapFile.m_BatteryEnabled;
    f.infrared = lapFile.m_InfraredEnabled;
    f.pValve = lapFile.m_PValveEnabled;
    f.lambda = lapFile.m_LambdaEnabled;
    f.gForce = lapFile.m_GForceEnabled;
    f.hasSplits = lapFile.m_SplitCount > 0 || lapFile.m_MagnetSplit;
    f.lastLap = lapFile.m_LastLap;
    return f;
}

bool ReportCommandsEnabled(const DriverCommandInput& input)
{
    return input.slotOpen[1];
}

// Slot 1 (the reference driver) controls saving, exporting, comparing and opening compare driver
// 1. Slot 2 controls opening compare driver 2. Copy also needs a graph or chart channel above 0;
// for example, slot 1 open with graph channel 0 and chart channel 3 enables it.
CommandState DriverCommandStates(const DriverCommandInput& input)
{
    CommandState state;
    const bool first = input.slotOpen[1];
    for (const char* name : {"SaveBarBtn", "SaveAsBarBtn", "ExportBtn", "SetupCompareToolBtn", "OpenComp1BarBtn",
                             "TrackSetupCaptionBtn"})
        state.enabled[QLatin1String(name)] = first;
    for (const char* name : {"AdvOfficePager1", "AdvOfficePager2", "RChart3", "RChart1"})
        state.visible[QLatin1String(name)] = first;
    const bool second = input.slotOpen[2];
    state.enabled[Cmd::OpenComp2BarBtn] = second;
    for (const char* name : {"RChart2", "AdvOfficePager3", "AdvOfficePager4", "RChart4"})
        state.visible[QLatin1String(name)] = second;
    state.enabled[Cmd::CopyClipboardToolBtn] = first && (input.activeGraphChannel > 0 || input.activeChartChannel > 0);
    return state;
}

ChannelCommandResult ChannelCommandStates(const ChannelCommandInput& input)
{
    ChannelCommandResult result;
    // A slot outside 1..3 only clears the document name and leaves `applies` false.
    if (input.slot <= 0 || input.slot > 3) {
        result.clearDocumentName = true;
        return result;
    }
    if (input.openDriverCount <= 0)
        return result;
    result.applies = true;
    // Three entries always: the highest open slot fills the places above it.
    const int count = std::min(input.openDriverCount, 3);
    // The entries are {1,1,1} for one open driver, {1,2,2} for two and {1,2,3} for three. A count
    // above 3 is limited to 3, so a channel counts as present when any open slot from 1 up to the
    // count has it.
    std::array<int, 3> entries{1, count >= 2 ? 2 : 1, count >= 3 ? 3 : (count >= 2 ? 2 : 1)};
    auto present = [&](bool LapFileChannelFlags::*flag) {
        for (int entry : entries)
            if (input.files[entry].*flag)
                return true;
        return false;
    };
    // The lap range and "Split Data" follow only the asked slot, while channel visibility follows
    // every open slot. A last lap of 0 still gives the range 1..1, so the range is never empty.
    const LapFileChannelFlags& given = input.files[input.slot];
    result.lapSpinMin = 1;
    result.lapSpinMax = std::max<int>(1, given.lastLap);
    // Only the file name part is kept; the folders are dropped.
    result.documentName = QFileInfo(input.slotFileName).fileName();
    result.main.visible[Cmd::SplitTableToolBtn] = given.hasSplits;
    for (const ChannelRow& row : ChannelRows()) {
        const bool on = present(row.flag);
        for (const QString& name : row.mainCommands)
            result.main.visible[name] = on;
        for (const QString& name : row.trackMapCommands)
            result.trackMap.visible[name] = on;
    }
    // "Time X-axis" needs the speed channel in at least one open file.
    result.main.enabled[Cmd::TimeToolBtn] = present(&LapFileChannelFlags::speed);
    result.lambdaPopupVisible = present(&LapFileChannelFlags::lambda);
    return result;
}

const QStringList& ChannelCommandNames()
{
    // TrackToolBtn is in this list but in no row of ChannelRows. ChannelCommandStates never
    // changes it; AllChannelCommandsVisible does show it.
    static const QStringList names = {"Temp1ToolBtn",     "Temp2ToolBtn",       "Temp3ToolBtn",  "SpeedToolBtn",
                                      "SlipToolBtn",      "BatteryToolBtn",     "BrakeToolBtn",  "TireTempToolBtn",
                                      "FRToolBtn",        "FLToolBtn",          "RRToolBtn",     "RLToolBtn",
                                      "PValveToolBtn",    "PValveTableToolBtn", "GForceToolBtn", "LambdaToolBtn",
                                      "LongitudeToolBtn", "LatitudeToolBtn",    "TrackToolBtn"};
    return names;
}

CommandState AllChannelCommandsVisible()
{
    CommandState state;
    for (const QString& name : ChannelCommandNames())
        state.visible[name] = true;
    return state;
}

DriverInfoCaptions DriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime)
{
    static const char* const defaultNames[] = {"", "Reference Driver", "Compare Driver 1", "Compare Driver 2"};
    DriverInfoCaptions c;
    // A slot outside 1..3 gives empty captions and no command states.
    if (slot < 1 || slot > 3)
        return c;
    c.name = driverName.isEmpty() ? QLatin1String(defaultNames[slot]) : driverName;
    c.lap = QString::number(lap);
    c.best = LaptimeToStr(bestTime);
    // Only the highest open slot can be closed.
    for (int n = 1; n <= 3; ++n) {
        if (n > slot)
            continue; // the commands of higher slots are left as they are
        // For slot 2, CloseDriver1BarBtn is hidden and agbCloseDriver1 disabled, while
        // CloseDriver2BarBtn is shown and agbCloseDriver2 enabled. The slot 3 entries are not set
        // at all.
        c.closeCommands.visible[QStringLiteral("CloseDriver%1BarBtn").arg(n)] = n == slot;
        c.closeCommands.enabled[QStringLiteral("agbCloseDriver%1").arg(n)] = n == slot;
    }
    c.useDriverCommand = QStringLiteral("UseDriver%1Btn").arg(slot);
    return c;
}

QString DriverLapCaption(uint16_t lap)
{
    return lap == 0 ? QStringLiteral("???") : QString::number(lap);
}
