// The main window's command table.
#include "app/CommandCatalog.h"

namespace {

constexpr CommandKind B = CommandKind::Button;
constexpr CommandKind T = CommandKind::Toggle;
constexpr CommandKind M = CommandKind::SubMenu;

struct Row
{
    const char* name;
    const char* tab;
    const char* group;
    const char* caption;
    const char* hint;
    CommandKind kind;
    const QString* exclusive; // nullptr: none
    const char* parent; // "" : none
    bool down;
    bool enabled;
    bool visible;
};

// Placement where no tab or group is given by the program's own layout: open, save and the
// lap-timer model on "Home"; channel commands on "Home", groups "Graph" and "Table".
const Row kRows[] = {
    // Application menu
    {"ExitBarBtn", "", "Application Menu", "E&xit", "", B, nullptr, "", false, true, true},
    {"OptionsBtn", "", "Application Menu", "Options", "", B, nullptr, "", false, true, true},
    // Home: files
    {"OpenRefBarBtn", "Home", "File", "Open Reference", "", B, nullptr, "", false, true, true},
    {"OpenComp1BarBtn", "Home", "File", "Open Compare #1", "", B, nullptr, "", false, false, true},
    {"OpenComp2BarBtn", "Home", "File", "Open Compare #2", "", B, nullptr, "", false, false, true},
    {"SaveBarBtn", "Home", "File", "Save", "", B, nullptr, "", false, false, true},
    {"SaveAsBarBtn", "Home", "File", "Save as...", "", B, nullptr, "", false, false, true},
    // Laptimer: the transfer commands (enabled by the device poll), the split point wizard and the timer model
    {"LaptimerToolBtn", "Laptimer", "Laptimer", "Laptimer", "Transfer the data from the laptimer", B, nullptr, "",
     false, false, true},
    {"SplitWizardToolBtn", "Laptimer", "Laptimer", "Split Wizard", "", B, nullptr, "", false, false, false},
    {"LaptimerMirelToolBtn", "Laptimer", "Model", "Mirel", "", T, &LaptimerModelGroup, "", false, true, true},
    {"LaptimerSovanToolBtn", "Laptimer", "Model", "Sovan", "", T, &LaptimerModelGroup, "", true, true, true},
    {"LaptimerTiberToolBtn", "Laptimer", "Model", "Tiber", "", T, &LaptimerModelGroup, "", false, true, true},
    {"LaptimerUlvarToolBtn", "Laptimer", "Model", "Ulvar", "", T, &LaptimerModelGroup, "", false, true, true},
    {"QuorvaToolBtn", "Laptimer", "Quorva", "Quorva", "", T, nullptr, "", false, true, false},
    {"ClearQuorvaToolBtn", "Laptimer", "Quorva", "Clear Quorva", "", B, nullptr, "", false, false, true},
    // Home: reports and exports
    {"PrintBarBtn", "Home", "Report", "Print", "Print the selected report", B, nullptr, "", false, false, true},
    {"PreviewBarBtn", "Home", "Report", "Preview", "Preview the selected report", B, nullptr, "", false, false, true},
    {"NewReportBarBtn", "Home", "Report", "New", "Add a new report", B, nullptr, "", false, false, true},
    {"EditReportBarBtn", "Home", "Report", "Edit", "Edit the selected report", B, nullptr, "", false, false, true},
    {"DelReportBarBtn", "Home", "Report", "Delete", "Delete the selected report", B, nullptr, "", false, false, true},
    {"ExportBtn", "Home", "Export", "Export", "", M, nullptr, "", false, false, true},
    {"ExportTimingToolBtn", "Home", "Export", "Lap Timing", "", B, nullptr, "ExportBtn", false, true, true},
    {"ExportLapDataToolBtn", "Home", "Export", "Lap Data", "", B, nullptr, "ExportBtn", false, false, true},
    {"ExportSplitDataToolBtn", "Home", "Export", "Split Data", "", B, nullptr, "ExportBtn", false, false, true},
    {"ExportLoggedDataToolBtn", "Home", "Export", "Logged Data", "", B, nullptr, "ExportBtn", false, true, true},
    {"CopyClipboardToolBtn", "Home", "Export", "Copy", "Copy to clipboard", B, nullptr, "", false, false, true},
    // Home: laps
    {"FirstToolBtn", "Home", "Navigation", "First", "First lap", B, nullptr, "", false, false, true},
    {"BWDToolBtn", "Home", "Navigation", "Bwd", "Backward 5 laps", B, nullptr, "", false, false, true},
    {"PrevToolBtn", "Home", "Navigation", "Prev", "Previous lap", B, nullptr, "", false, false, true},
    {"NextToolBtn", "Home", "Navigation", "Next", "Next lap", B, nullptr, "", false, false, true},
    {"FwdToolBtn", "Home", "Navigation", "Fwd", "Forward 5 laps", B, nullptr, "", false, false, true},
    {"LastToolBtn", "Home", "Navigation", "Last", "Last lap", B, nullptr, "", false, false, true},
    {"HideSlowToolBtn", "Home", "Table Management", "Hide Slow", "Hide the slow laps", B, nullptr, "", false, false,
     true},
    {"HideLapToolBtn", "Home", "Table Management", "Hide Selected", "Hide selected laps", B, nullptr, "", false, false,
     true},
    {"ShowAllToolBtn", "Home", "Table Management", "Show All", "Show all laps", B, nullptr, "", false, false, true},
    // Home: channel commands (captions are set from the channel set-up)
    {"RPMToolBtn", "Home", "Graph", "RPM", "", T, nullptr, "", false, true, true},
    {"SpeedToolBtn", "Home", "Graph", "Speed", "", T, nullptr, "", false, true, true},
    {"SlipToolBtn", "Home", "Graph", "Slip", "", T, nullptr, "", false, true, true},
    {"BrakeToolBtn", "Home", "Graph", "Brake", "", T, nullptr, "", false, true, true},
    {"SpeedRPMToolBtn", "Home", "Graph", "Speed/RPM", "", T, nullptr, "", false, true, true},
    {"Temp1ToolBtn", "Home", "Graph", "Temp 1", "", T, nullptr, "", false, true, true},
    {"Temp2ToolBtn", "Home", "Graph", "Temp 2", "", T, nullptr, "", false, true, true},
    {"Temp3ToolBtn", "Home", "Graph", "Temp 3", "", T, nullptr, "", false, true, true},
    {"TempEnvToolBtn", "Home", "Graph", "Temp Ambient", "", T, nullptr, "", false, true, true},
    {"BatteryToolBtn", "Home", "Graph", "Battery", "", T, nullptr, "", false, true, true},
    {"TireTempToolBtn", "Home", "Graph", "Tire Temp", "", M, nullptr, "", false, true, true},
    {"FRToolBtn", "Home", "Graph", "FR", "", T, nullptr, "TireTempToolBtn", false, true, true},
    {"FLToolBtn", "Home", "Graph", "FL", "", T, nullptr, "TireTempToolBtn", false, true, true},
    {"RRToolBtn", "Home", "Graph", "RR", "", T, nullptr, "TireTempToolBtn", false, true, true},
    {"RLToolBtn", "Home", "Graph", "RL", "", T, nullptr, "TireTempToolBtn", false, true, true},
    {"TireCheckToolBtn", "Home", "Graph", "Check all", "", B, nullptr, "TireTempToolBtn", false, true, true},
    {"TireUncheckToolBtn", "Home", "Graph", "Uncheck all", "", B, nullptr, "TireTempToolBtn", false, true, true},
    {"PValveToolBtn", "Home", "Graph", "Power Valve", "", T, nullptr, "", false, true, true},
    {"PowerVRPMToolBtn", "Home", "Graph", "Power Valve/RPM", "", T, nullptr, "", false, true, true},
    {"GForceToolBtn", "Home", "Graph", "G-Force", "", T, nullptr, "", false, true, true},
    {"LongitudeToolBtn", "Home", "Graph", "Longitudinal", "", T, nullptr, "", false, true, true},
    {"LatitudeToolBtn", "Home", "Graph", "Lateral", "", T, nullptr, "", false, true, true},
    {"LambdaToolBtn", "Home", "Graph", "Lambda", "", T, nullptr, "", false, true, true},
    {"GearToolBtn", "Home", "Graph", "Gear", "", T, nullptr, "", false, true, true},
    {"DeltaTimeToolBtn", "Home", "Graph", "Delta Time", "", T, nullptr, "", false, true, true},
    {"TorqueToolBtn", "Home", "Graph", "Torque", "", T, nullptr, "", false, true, true},
    {"blbFrictionCircle", "Home", "Graph", "Friction circle", "", T, nullptr, "", false, true, true},
    {"blbICR", "Home", "Graph", "ICR", "", T, nullptr, "", false, true, true},
    {"SplitTableToolBtn", "Home", "Table", "Split Data", "", T, nullptr, "", false, true, true},
    {"PValveTableToolBtn", "Home", "Table", "Power Valve", "", T, nullptr, "", false, true, true},
    {"InfoToolBtn", "Home", "Table", "Data Info", "", T, nullptr, "", false, true, true},
    // Window tab
    {"TimeToolBtn", "Window", "Window", "Time X-axis", "", T, nullptr, "", false, true, true},
    {"CloseAllToolBtn", "Window", "Window", "&Close All", "", B, nullptr, "", false, false, true},
    {"dxBarLargeButton8", "Window", "Window", "Track Manager", "", B, nullptr, "", false, true, true},
    {"ChannelSetupToolBtn", "Window", "Window", "Channel Setup", "", B, nullptr, "", false, true, true},
    {"ZoomInToolBtn", "Window", "Zoom", "In", "", B, nullptr, "", false, true, true},
    {"ZoomOutToolBtn", "Window", "Zoom", "Out", "", B, nullptr, "", false, true, true},
    {"ZoomPrevToolBtn", "Window", "Zoom", "Prev", "", B, nullptr, "", false, true, true},
    {"ZoomAllToolBtn", "Window", "Zoom", "All", "", B, nullptr, "", false, true, true},
    {"ZoomModeToolBtn", "Window", "Zoom", "Zoom Mode", "", M, nullptr, "", false, true, true},
    {"GraphZoomNonePopup", "Window", "Zoom", "None", "", T, &ZoomModeGroup, "ZoomModeToolBtn", false, true, true},
    {"GraphSnapPopup", "Window", "Zoom", "Snap", "", T, &ZoomModeGroup, "ZoomModeToolBtn", false, true, true},
    {"GraphPanPopup", "Window", "Zoom", "Pan", "", T, &ZoomModeGroup, "ZoomModeToolBtn", false, true, true},
    {"GraphZoomWinPopup", "Window", "Zoom", "Zoom Window", "", T, &ZoomModeGroup, "ZoomModeToolBtn", false, true, true},
    {"GraphZoomDPopup", "Window", "Zoom", "Zoom && Drag", "", T, &ZoomModeGroup, "ZoomModeToolBtn", false, true, true},
    {"btnLockXAxis", "Window", "Axis", "Lock X-axis", "", T, nullptr, "", false, true, true},
    {"btnLockYAxis", "Window", "Axis", "Lock Y-axis", "", T, nullptr, "", false, true, true},
    {"btnChangeXAxis", "Window", "Axis", "Change X-axis", "", M, nullptr, "", false, false, true},
    {"btnChangeYAxis", "Window", "Axis", "Change Y-axis", "", M, nullptr, "", false, false, true},
    {"GridXPopup", "Window", "Axis", "Grid X", "", T, nullptr, "", false, true, true},
    {"GridYPopup", "Window", "Axis", "Grid Y", "", T, nullptr, "", false, true, true},
    // Appearance tab
    {"BlueToolBtn", "Appearance", "Color Scheme", "Blue", "Blue layout", T, &ColourSchemeGroup, "", true, true, true},
    {"BlackToolBtn", "Appearance", "Color Scheme", "Black", "Black layout", T, &ColourSchemeGroup, "", false, true,
     true},
    {"SilverToolBtn", "Appearance", "Color Scheme", "Silver", "Silver layout", T, &ColourSchemeGroup, "", false, true,
     true},
    {"RibbonFormToolBtn", "Appearance", "Ribbon Options", "Ribbon Form", "", T, nullptr, "", true, true, true},
    {"ApplicationBtnToolBtn", "Appearance", "Ribbon Options", "Application Button", "Turn application button on/off", T,
     nullptr, "", true, true, true},
    {"VisibleToolBtn", "Appearance", "Quick Access Toolbar", "Visible", "", T, nullptr, "", true, true, true},
    {"AboveToolBtn", "Appearance", "Quick Access Toolbar", "Above the Ribbon", "", T, &QuickAccessGroup, "", true, true,
     true},
    {"BelowToolBtn", "Appearance", "Quick Access Toolbar", "Below the Ribbon", "", T, &QuickAccessGroup, "", false,
     true, true},
    {"LanguageToolBtn", "Appearance", "Language", "Language", "Choose language", M, nullptr, "", false, true, true},
    {"EnglishToolBtn", "Appearance", "Language", "English", "", T, &LanguageGroup, "LanguageToolBtn", false, true,
     true},
    {"DanishToolBtn", "Appearance", "Language", "Danish", "", T, &LanguageGroup, "LanguageToolBtn", false, true, true},
    {"GermanToolBtn", "Appearance", "Language", "German", "", T, &LanguageGroup, "LanguageToolBtn", false, true, true},
    {"ItalianToolBtn", "Appearance", "Language", "Italian", "", T, &LanguageGroup, "LanguageToolBtn", false, true,
     true},
    {"DutchToolBtn", "Appearance", "Language", "Dutch", "", T, &LanguageGroup, "LanguageToolBtn", false, true, false},
    {"FinnishToolBtn", "Appearance", "Language", "Finnish", "", T, &LanguageGroup, "LanguageToolBtn", false, true,
     false},
    {"FrenchToolBtn", "Appearance", "Language", "French", "", T, &LanguageGroup, "LanguageToolBtn", false, true, false},
    {"PortugueseToolBtn", "Appearance", "Language", "Portuguese", "", T, &LanguageGroup, "LanguageToolBtn", false, true,
     false},
    {"SpanishToolBtn", "Appearance", "Language", "Spanish", "", T, &LanguageGroup, "LanguageToolBtn", false, true,
     false},
    // Help tab
    {"dxBarLargeButton6", "Help", "Help", "Trelvik Help", "Starts the Trelvik Help", B, nullptr, "", false, true, true},
    {"AboutToolBtn", "Help", "Help", "&About", "Display the version number and more", B, nullptr, "", false, true,
     true},
    {"dxBarButton3", "Help", "Links", "Veltra ApS on the &Web", "Launches the official website of Veltra", B, nullptr,
     "", false, true, true},
    {"dxBarButton4", "Help", "Links", "Trelvik FAQ", "Launches the webpage with the Trelvik FAQ", B, nullptr, "", false,
     true, true},
    {"dxBarButton6", "Help", "Links", "Veltra &Products", "Launches the webpage with the list of Veltra products", B,
     nullptr, "", false, true, true},
    {"dxBarButton2", "Help", "Links", "Veltra &Downloads",
     "Launches the webpage with the available downloads from Veltra", B, nullptr, "", false, true, true},
    {"dxBarLargeButton2", "Help", "Links", "Veltra Forum", "", B, nullptr, "", false, true, true},
    {"CheckUpdateToolBtn", "Help", "Update", "Check for Update", "Check for new updates on the internet", B, nullptr,
     "", false, true, true},
    {"dxBarLargeButton4", "Help", "Update", "Report Templates", "", B, nullptr, "", false, true, true},
    // Graph windows' pop-up menu
    {"GraphZoomAllPopup", "", "", "Zoom all", "", B, nullptr, "", false, true, true},
    {"GraphXAutoPopup", "", "", "X-axis Autoscaled", "", T, &XAxisScaleGroup, "", true, true, true},
    {"GraphXLockPopup", "", "", "X-axis Locked", "", T, &XAxisScaleGroup, "", false, true, true},
    {"GraphYAutoPopup", "", "", "Y-axis Autoscaled", "", T, &YAxisScaleGroup, "", true, true, true},
    {"GraphYLockPopup", "", "", "Y-axis Locked", "", T, &YAxisScaleGroup, "", false, true, true},
    {"ZerolineCheck", "", "", "Zeroline", "", T, nullptr, "", false, true, true},
    {"AcceleratingCheck", "", "", "Only Accelerating", "", T, nullptr, "", false, false, true},
    {"GraphPropertiesPopup", "", "", "Properties", "", B, nullptr, "", false, true, true},
    {"AddLabelPopup", "", "", "Add label", "", B, nullptr, "", false, true, true},
    {"DeleteLabelPopup", "", "", "Delete label", "", T, nullptr, "", false, true, true},
    {"ModifyLabelPopup", "", "", "Modify label", "", T, nullptr, "", false, true, true},
    {"MoveLabelPopup", "", "", "Move label", "", B, nullptr, "", false, true, true},
    {"MeasurePopup", "", "", "Measure", "", T, nullptr, "", false, true, true},
    {"CalculatePopup", "", "", "Calculate", "", M, nullptr, "", false, false, true},
    {"DragTimePopup", "", "", "Drag Time", "", B, nullptr, "CalculatePopup", false, true, true},
    {"StatisticsPopup", "", "", "Statistics", "", B, nullptr, "CalculatePopup", false, true, true},
    {"HighlightPopup", "", "", "Highlight lap", "", T, nullptr, "", false, true, true},
    {"MoveHighlightPopup", "", "", "Move Highlighted", "", T, nullptr, "", false, false, true},
    {"dxBarButton37", "", "", "Copy to Clipboard", "", B, nullptr, "", false, true, true},
    {"dxBarButton43", "", "", "Export to Excel", "", B, nullptr, "", false, true, true},
    // Status bar: lap navigation and driver slots
    {"FirstBarBtn", "", "", "First", "First lap", B, nullptr, "", false, true, false},
    {"BWDBarBtn", "", "", "Bwd", "Backward 5 laps", B, nullptr, "", false, true, false},
    {"PrevBarBtn", "", "", "Prev", "Previous lap", B, nullptr, "", false, true, false},
    {"NextBarBtn", "", "", "Next", "Next lap", B, nullptr, "", false, true, false},
    {"FWDBarBtn", "", "", "Fwd", "Forward 5 laps", B, nullptr, "", false, true, false},
    {"LastBarBtn", "", "", "Last", "Last lap", B, nullptr, "", false, true, false},
    {"Driver1NameBarBtn", "", "", "", "", T, &DriverNameGroup, "", false, true, true},
    {"Driver2NameBarBtn", "", "", "", "", T, &DriverNameGroup, "", false, true, true},
    {"Driver3NameBarBtn", "", "", "", "", T, &DriverNameGroup, "", false, true, true},
    {"CloseDriver1BarBtn", "", "", "Close", "", B, nullptr, "", false, true, false},
    {"CloseDriver2BarBtn", "", "", "Close", "", B, nullptr, "", false, true, false},
    {"CloseDriver3BarBtn", "", "", "Close", "", B, nullptr, "", false, true, false},
};

std::vector<CommandSpec> BuildCatalog()
{
    std::vector<CommandSpec> specs;
    specs.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        CommandSpec s;
        s.name = QString::fromLatin1(r.name);
        s.tab = QString::fromLatin1(r.tab);
        s.group = QString::fromLatin1(r.group);
        s.caption = QString::fromLatin1(r.caption);
        s.hint = QString::fromLatin1(r.hint);
        s.kind = r.kind;
        if (r.exclusive)
            s.exclusiveGroup = *r.exclusive;
        s.parentMenu = QString::fromLatin1(r.parent);
        s.down = r.down;
        s.enabled = r.enabled;
        s.visible = r.visible;
        specs.push_back(std::move(s));
    }
    return specs;
}

} // namespace

const std::vector<CommandSpec>& CommandCatalog()
{
    static const std::vector<CommandSpec> catalog = BuildCatalog();
    return catalog;
}

void PopulateCommandBar(CommandBar& bar)
{
    for (const CommandSpec& spec : CommandCatalog())
        bar.AddCommand(spec);
}
