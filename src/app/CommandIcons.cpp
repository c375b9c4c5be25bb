// The command-to-picture table.
#include "app/CommandIcons.h"

#include "platform/CommandNames.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"

#include <QHash>

namespace {

// One table entry. The picture is always named; the two optional parts are tried in CommandIcon in
// the order small image, accent, plain picture.
struct CommandPicture
{
    const char* picture;
    QRgb accent = 0; // 0: the picture's own colours (a channel command's come from the channel set-up)
    int smallImage = 0; // an image of the small image list the command shows instead, 0 for none
};

// Accents of the three open-slot commands, so each open button carries the colour of the driver
// slot it fills.
const QRgb Slot1 = DriverSlotColour(1).rgb();
const QRgb Slot2 = DriverSlotColour(2).rgb();
const QRgb Slot3 = DriverSlotColour(3).rgb();
// The lap timer models and the colour schemes are told apart by colour.
constexpr QRgb Teal = 0xff2a9d8f;
// Each of these colours is the accent of one lap timer model or colour scheme command. Those
// commands share one picture ("laptimer" or "scheme") and differ only by this colour.
constexpr QRgb Orange = 0xffe58a1f;
constexpr QRgb Purple = 0xff7b4fb5;
constexpr QRgb Slate = 0xff5c6b7a;
constexpr QRgb SchemeBlue = 0xff3b75c4;
constexpr QRgb SchemeBlack = 0xff262626;
constexpr QRgb SchemeSilver = 0xffb8bec6;

// Built once, on the first call, as a function-local static and kept for the program's life. Each
// lookup below calls this function again and gets the same hash, so an iterator from one call
// compares correctly with constEnd() from another.
const QHash<QString, CommandPicture>& Table()
{
    // Entries written as {"name"} leave accent and smallImage at 0. {"name", colour} sets only the
    // accent, and the driver slots set only the small image. For example, Cmd::OpenComp1BarBtn
    // maps to {"open-slot", Slot2}, so CommandIcon draws "open-slot" in slot 2's colour. Several
    // commands share a picture, such as "copy", "lap-first" or "close-slot".
    static const QHash<QString, CommandPicture> table = {
        // Application menu and files
        {Cmd::ExitBarBtn, {"exit"}},
        {Cmd::OptionsBtn, {"options"}},
        {Cmd::OpenRefBarBtn, {"open-slot", Slot1}},
        {Cmd::OpenComp1BarBtn, {"open-slot", Slot2}},
        {Cmd::OpenComp2BarBtn, {"open-slot", Slot3}},
        {Cmd::SaveBarBtn, {"save"}},
        {Cmd::SaveAsBarBtn, {"save-as"}},
        // Lap timer
        {Cmd::LaptimerBarBtn, {"laptimer-transfer"}},
        {Cmd::SplitWizardToolBtn, {"split-wizard"}},
        {Cmd::LaptimerMirelToolBtn, {"laptimer", Teal}},
        {Cmd::LaptimerSovanToolBtn, {"laptimer", Orange}},
        {Cmd::LaptimerTiberToolBtn, {"laptimer", Purple}},
        {Cmd::LaptimerUlvarToolBtn, {"laptimer", Slate}},
        {Cmd::QuorvaToolBtn, {"quorva"}},
        {Cmd::QuorvaBarBtn, {"quorva-clear"}},
        // Reports and exports
        {Cmd::PrintBarBtn, {"print"}},
        {Cmd::PreviewBarBtn, {"print-preview"}},
        {Cmd::NewReportBarBtn, {"report-new"}},
        {Cmd::EditReportBarBtn, {"report-edit"}},
        {Cmd::DelReportBarBtn, {"report-delete"}},
        {Cmd::ExportBtn, {"export"}},
        {Cmd::ExportTimingToolBtn, {"export-timing"}},
        {Cmd::ExportLapDataToolBtn, {"export-laps"}},
        {Cmd::ExportSplitDataToolBtn, {"export-splits"}},
        {Cmd::ExportLoggedDataToolBtn, {"export-logged"}},
        {Cmd::CopyClipboardToolBtn, {"copy"}},
        // Lap navigation, on the ribbon and on the status bar
        {Cmd::FirstToolBtn, {"lap-first"}},
        {Cmd::BWDToolBtn, {"lap-back"}},
        {Cmd::PrevToolBtn, {"lap-previous"}},
        {Cmd::NextToolBtn, {"lap-next"}},
        {Cmd::FwdToolBtn, {"lap-forward"}},
        {Cmd::LastToolBtn, {"lap-last"}},
        {Cmd::FirstBarBtn, {"lap-first"}},
        {Cmd::BWDBarBtn, {"lap-back"}},
        {Cmd::PrevBarBtn, {"lap-previous"}},
        {Cmd::NextBarBtn, {"lap-next"}},
        {Cmd::FWDBarBtn, {"lap-forward"}},
        {Cmd::LastBarBtn, {"lap-last"}},
        {Cmd::HideSlowToolBtn, {"hide-slow"}},
        {Cmd::HideLapToolBtn, {"hide-lap"}},
        {Cmd::ShowAllToolBtn, {"show-all"}},
        // Channel commands: the graph window's picture where the window's image is the channel's own
        {Cmd::RPMToolBtn, {"rpm"}},
        {Cmd::SpeedToolBtn, {"speed"}},
        {Cmd::SlipToolBtn, {"slip"}},
        {Cmd::BrakeToolBtn, {"brake"}},
        {Cmd::SpeedRPMToolBtn, {"speed-rpm"}},
        {Cmd::Temp1ToolBtn, {"temp1"}},
        {Cmd::Temp2ToolBtn, {"temp2"}},
        {Cmd::Temp3ToolBtn, {"temp3"}},
        {Cmd::TempEnvToolBtn, {"temp-ambient"}},
        {Cmd::BatteryToolBtn, {"battery"}},
        {Cmd::TireTempToolBtn, {"tyre"}},
        {Cmd::FRToolBtn, {"tyre-front-right"}},
        {Cmd::FLToolBtn, {"tyre-front-left"}},
        {Cmd::RRToolBtn, {"tyre-rear-right"}},
        {Cmd::RLToolBtn, {"tyre-rear-left"}},
        {Cmd::TireCheckToolBtn, {"tyre-check-all"}},
        {Cmd::TireUncheckToolBtn, {"tyre-uncheck-all"}},
        {Cmd::PValveToolBtn, {"power-valve"}},
        {Cmd::PowerVRPMToolBtn, {"pvalve-rpm"}},
        {Cmd::GForceToolBtn, {"g-force"}},
        {Cmd::LongitudeToolBtn, {"g-longitudinal"}},
        {Cmd::LatitudeToolBtn, {"g-lateral"}},
        {Cmd::LambdaToolBtn, {"lambda"}},
        {Cmd::GearToolBtn, {"gear"}},
        {Cmd::DeltaTimeToolBtn, {"delta-time"}},
        {Cmd::TorqueToolBtn, {"torque"}},
        {Cmd::blbFrictionCircle, {"friction-circle"}},
        {Cmd::blbICR, {"icr"}},
        {Cmd::MultiGraphSpeedBtn, {"multi-graph"}},
        {Cmd::GraphBarCaptionButtons0, {"graph-options"}},
        // Tables, data tools and charts
        {Cmd::TimingToolBtn, {"table-timing"}},
        {Cmd::LapTableToolBtn, {"table-laps"}},
        {Cmd::SplitTableToolBtn, {"table-splits"}},
        {Cmd::PValveTableToolBtn, {"table-pvalve"}},
        {Cmd::InfoToolBtn, {"data-info"}},
        {Cmd::MagnifyToolBtn, {"magnifier"}},
        {Cmd::SplitTimeChartToolBtn, {"chart-timing"}},
        {Cmd::MinMaxChartToolBtn, {"chart-minmax"}},
        {Cmd::DistiChartToolBtn, {"chart-distribution"}},
        {Cmd::CompareDriversToolBtn, {"compare-drivers"}},
        // Window tab
        {Cmd::TimeToolBtn, {"time-axis"}},
        {Cmd::CloseAllToolBtn, {"close-all"}},
        {Cmd::dxBarLargeButton8, {"track-manager"}},
        {Cmd::ChannelSetupToolBtn, {"channel-setup"}},
        {Cmd::WindowCascade1, {"cascade"}},
        {Cmd::WindowTileHorizontal1, {"tile-horizontal"}},
        {Cmd::WindowTileVertical1, {"tile-vertical"}},
        {Cmd::SetupToolBtn, {"setup-sheet"}},
        {Cmd::DriverManagerToolBtn, {"drivers"}},
        {Cmd::SetupCompareToolBtn, {"setup-compare"}},
        {Cmd::ZoomInToolBtn, {"zoom-in"}},
        {Cmd::ZoomOutToolBtn, {"zoom-out"}},
        {Cmd::ZoomPrevToolBtn, {"zoom-previous"}},
        {Cmd::ZoomAllToolBtn, {"zoom-all"}},
        {Cmd::ZoomModeToolBtn, {"zoom-mode"}},
        {Cmd::GraphZoomNonePopup, {"mouse-none"}},
        {Cmd::GraphSnapPopup, {"mouse-snap"}},
        {Cmd::GraphPanPopup, {"mouse-pan"}},
        {Cmd::GraphZoomWinPopup, {"mouse-zoom-window"}},
        {Cmd::GraphZoomDPopup, {"mouse-zoom-drag"}},
        {Cmd::btnLockXAxis, {"lock-x"}},
        {Cmd::btnLockYAxis, {"lock-y"}},
        {Cmd::btnChangeXAxis, {"axis-x"}},
        {Cmd::btnChangeYAxis, {"axis-y"}},
        {Cmd::GridXPopup, {"grid-x"}},
        {Cmd::GridYPopup, {"grid-y"}},
        {Cmd::DataManagerToolBtn, {"database"}},
        {Cmd::ImportSessionToolBtn, {"session-import"}},
        {Cmd::ExportSessionToolBtn, {"session-export"}},
        {Cmd::TrackToolBtn, {"track-map"}},
        {Cmd::TrackSetupCaptionBtn, {"track-select"}},
        // Appearance
        {Cmd::BlueToolBtn, {"scheme", SchemeBlue}},
        {Cmd::BlackToolBtn, {"scheme", SchemeBlack}},
        {Cmd::SilverToolBtn, {"scheme", SchemeSilver}},
        {Cmd::RibbonFormToolBtn, {"ribbon-form"}},
        {Cmd::ApplicationBtnToolBtn, {"application-button"}},
        {Cmd::VisibleToolBtn, {"quick-access"}},
        {Cmd::AboveToolBtn, {"quick-above"}},
        {Cmd::BelowToolBtn, {"quick-below"}},
        {Cmd::LanguageToolBtn, {"language"}},
        {Cmd::EnglishToolBtn, {"flag-english"}},
        {Cmd::DanishToolBtn, {"flag-danish"}},
        {Cmd::GermanToolBtn, {"flag-german"}},
        {Cmd::ItalianToolBtn, {"flag-italian"}},
        {Cmd::DutchToolBtn, {"flag-dutch"}},
        {Cmd::FinnishToolBtn, {"flag-finnish"}},
        {Cmd::FrenchToolBtn, {"flag-french"}},
        {Cmd::PortugueseToolBtn, {"flag-portuguese"}},
        {Cmd::SpanishToolBtn, {"flag-spanish"}},
        {Cmd::SaveLayoutToolBtn, {"layout-save"}},
        {Cmd::LoadLayoutToolBtn, {"layout-load"}},
        // Help
        {Cmd::dxBarLargeButton6, {"help"}},
        {Cmd::AboutToolBtn, {"about"}},
        {Cmd::dxBarButton3, {"web"}},
        {Cmd::dxBarButton4, {"faq"}},
        {Cmd::dxBarButton6, {"products"}},
        {Cmd::dxBarButton2, {"downloads"}},
        {Cmd::dxBarLargeButton2, {"forum"}},
        {Cmd::CheckUpdateToolBtn, {"update"}},
        {Cmd::dxBarLargeButton4, {"report-templates"}},
        {Cmd::RevisionNotesBtn, {"revision-notes"}},
        // The graph windows' pop-up menu: the ribbon's pictures where it is the same command
        {Cmd::GraphZoomAllPopup, {"zoom-all"}},
        {Cmd::GraphXAutoPopup, {"x-auto"}},
        {Cmd::GraphXLockPopup, {"lock-x"}},
        {Cmd::GraphYAutoPopup, {"y-auto"}},
        {Cmd::GraphYLockPopup, {"lock-y"}},
        {Cmd::ZerolineCheck, {"zeroline"}},
        {Cmd::AcceleratingCheck, {"accelerating"}},
        {Cmd::GraphPropertiesPopup, {"graph-options"}},
        {Cmd::AddLabelPopup, {"label-add"}},
        {Cmd::DeleteLabelPopup, {"label-delete"}},
        {Cmd::ModifyLabelPopup, {"label-edit"}},
        {Cmd::MoveLabelPopup, {"label-move"}},
        {Cmd::MeasurePopup, {"measure"}},
        {Cmd::CalculatePopup, {"calculate"}},
        {Cmd::DragTimePopup, {"drag-time"}},
        {Cmd::StatisticsPopup, {"statistics"}},
        {Cmd::HighlightPopup, {"highlight"}},
        {Cmd::MoveHighlightPopup, {"highlight-move"}},
        {Cmd::dxBarButton37, {"copy"}},
        {Cmd::dxBarButton43, {"spreadsheet"}},
        // Pop-up menus the main window hosts
        {Cmd::DeleteSplitPopup, {"split-delete"}},
        {Cmd::DeleteAllSplitPopup, {"split-delete-all"}},
        {Cmd::ExpandAllPopupBtn, {"expand-all"}},
        {Cmd::ContractAllPopupBtn, {"contract-all"}},
        {Cmd::CopyAllPopupBtn, {"copy-all"}},
        {Cmd::CopySelPopupBtn, {"copy"}},
        // Status bar: the driver slots (images 132, 133 and 134) and their close buttons
        {Cmd::Driver1NameBarBtn, {"driver", 0, SmallImageDriverSlot1}},
        {Cmd::Driver2NameBarBtn, {"driver", 0, SmallImageDriverSlot1 + 1}},
        {Cmd::Driver3NameBarBtn, {"driver", 0, SmallImageDriverSlot1 + 2}},
        {Cmd::CloseDriver1BarBtn, {"close-slot"}},
        {Cmd::CloseDriver2BarBtn, {"close-slot"}},
        {Cmd::CloseDriver3BarBtn, {"close-slot"}},
    };
    // A reference to the static table, valid for as long as the program runs.
    return table;
}

} // namespace

// For a small-image command, this returns the name SmallImagePicture gives that image, not the
// table's "driver" text. For example, Cmd::Driver2NameBarBtn has SmallImageDriverSlot1 + 1 and
// yields that image's name. Other commands yield their picture text, and unknown names yield an
// empty string.
QString CommandPictureName(const QString& command)
{
    const auto it = Table().constFind(command);
    if (it == Table().constEnd())
        return {};
    return it->smallImage ? SmallImagePicture(it->smallImage) : QString::fromLatin1(it->picture);
}

// A return of 0 means either an unknown command or a known one without a small image. Use
// CommandPictureName to tell the two apart.
int CommandSmallImage(const QString& command)
{
    const auto it = Table().constFind(command);
    return it == Table().constEnd() ? 0 : it->smallImage;
}

// The order is small image first, then accent, then plain picture. Cmd::LaptimerSovanToolBtn has
// no small image and the Orange accent, so it becomes Picture("laptimer", Orange). Cmd::ExitBarBtn
// has neither, so it becomes Picture("exit").
QIcon CommandIcon(const QString& command)
{
    const auto it = Table().constFind(command);
    if (it == Table().constEnd())
        return {};
    // Small-image commands (the driver slots) are shown from the small image list, not drawn from
    // the named picture.
    if (it->smallImage)
        return SmallImage(it->smallImage);
    const QString name = QString::fromLatin1(it->picture);
    // An accent of 0 is read as "no accent", because 0 is the field's default. The picture then
    // keeps its own colours.
    return it->accent ? Picture(name, QColor::fromRgb(it->accent)) : Picture(name);
}

// Goes through CommandPictureName, so the table's accent is ignored and the caller's colour is
// used instead. A small-image command passes its small image's picture name here, and an unknown
// command gives an empty icon.
QIcon CommandIcon(const QString& command, const QColor& channelColour)
{
    const QString name = CommandPictureName(command);
    return name.isEmpty() ? QIcon() : Picture(name, channelColour);
}

// The name "layout" is not in the command table, because the layout box's group has no command
// entry.
QIcon LayoutGroupIcon()
{
    return Picture(QStringLiteral("layout"));
}
