// The track windows wired into the main window: track map, track manager and track selection, their commands,
// the map's messages while its command is down, the dropped ".gfc" file and the track settings.
#include "app/MainFormTracks.h"

#include "app/AppFolders.h"
#include "app/MainFormGraphTools.h"
#include "app/Notices.h"
#include "app/Settings.h"
#include "app/SlotCommands.h"
#include "app/StatusBar.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/FileDialog.h"
#include "session/Session.h"
#include "views/ChannelSetup.h"
#include "views/ViewManager.h"
#include "views/magnifier/MagnifyForm.h"

#include <QApplication>

namespace {

constexpr int kTrackDataRow = 36; // the channel set-up's "Track Data" row

// Copies the three scheme colours field by field from the settings' form into the map's form;
// ToSettings below is the exact inverse, so a round trip through ApplySettings and GatherSettings
// keeps each colour unchanged.
TrackSchemeColour FromSettings(const SchemeColour& c)
{
    return {c.m_Blue, c.m_Black, c.m_Silver};
}

SchemeColour ToSettings(const TrackSchemeColour& c)
{
    return {c.Blue, c.Black, c.Silver};
}

// Every command of a track window's ribbon, and the ribbon and window themselves, carry the window's topic.
void GiveHelpTopic(QWidget& window, CommandBar& bar, int topic)
{
    // The window's "HelpContext" property, the ribbon's "Tag" property and the help context of
    // each command all receive the same topic.
    window.setProperty("HelpContext", topic);
    bar.setProperty("Tag", topic);
    // Only the commands the ribbon names at this moment get the topic, so a command added to the
    // ribbon later keeps whatever help context it had.
    for (const QString& name : bar.CommandNames())
        bar.SetHelpContext(name, topic);
}

} // namespace

// The map's handlers of the messages the children receive.
class TMainForm::TrackWindows::MapMessages : public ViewReceiver
{
public:
    explicit MapMessages(TTrackMapForm& map) : m_Map(map) {}
    void SetCursor(int samplePosition, uint32_t tag) override { m_Map.SetCursor(samplePosition, tag); }
    void SetStyleColor() override { m_Map.SetStyleColor(); }
    void ClearAll() override { m_Map.ClearAll(); }

private:
    // A reference to the map: the destructor resets m_MapMessages before it deletes the map, so
    // this reference is never used after the map is gone.
    TTrackMapForm& m_Map;
};

TMainForm::TrackWindows::TrackWindows(TMainForm& form) : m_Form(form) {}

TMainForm::TrackWindows::~TrackWindows()
{
    // The windows use the session and this host: they go before either does.
    m_MapMessages.reset();
    delete m_Form.m_Windows.TrackMapForm;
    delete m_Form.m_Windows.TrackSelectForm;
    delete m_Form.m_Windows.TrackManagerForm;
    // The pointers are nulled after deletion because the main form's other code tests these
    // members before use; left set, that code would reach deleted windows.
    m_Form.m_Windows.TrackMapForm = nullptr;
    m_Form.m_Windows.TrackSelectForm = nullptr;
    m_Form.m_Windows.TrackManagerForm = nullptr;
}

// Each maker takes the owner widget and returns a new window; the caller decides the order and
// stores the result in m_Form.m_Windows, which the other makers and methods read.
TTrackWindowMakers TMainForm::TrackWindows::Makers()
{
    TTrackWindowMakers makers;
    makers.manager = [this](QWidget* owner) {
        auto* manager = new TTrackManagerForm(*m_Form.m_Session, *this, owner);
        GiveHelpTopic(*manager, *manager->Ribbon(), HelpTopic::TrackManager);
        // Set after GiveHelpTopic so the edit command keeps its own topic instead of the
        // manager's.
        manager->Ribbon()->SetHelpContext(QStringLiteral("EditBtn"), HelpTopic::EditTrack);
        // The manager is the connection's context object, so the help connection ends when the
        // manager is deleted.
        QObject::connect(manager->Ribbon(), &CommandBar::HelpButtonClicked, manager,
                         [this] { m_Form.ShowHelp(HelpTopic::TrackManager); });
        return manager;
    };
    makers.select = [this](QWidget* owner) {
        auto* select = new TTrackSelectForm(*m_Form.m_Session, *this, owner);
        select->setProperty("HelpContext", HelpTopic::TrackSelection);
        return select;
    };
    makers.map = [this](QWidget* owner) {
        auto* map = new TTrackMapForm(*m_Form.m_Session, *this, owner);
        GiveHelpTopic(*map, *map->Ribbon(), HelpTopic::TrackMap);
        QObject::connect(map->Ribbon(), &CommandBar::HelpButtonClicked, map,
                         [this] { m_Form.ShowHelp(HelpTopic::TrackMap); });
        // Running the map maker again replaces the receiver, and the new receiver follows the
        // newest map.
        m_MapMessages = std::make_unique<MapMessages>(*map);
        // The windows made before the map know it from now on.
        if (TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm)
            manager->SetTrackMap(map);
        if (TTrackSelectForm* select = m_Form.m_Windows.TrackSelectForm)
            select->SetTrackMap(map);
        ChannelsChanged();
        return map;
    };
    return makers;
}

// Matches by pointer identity only; the selection window, a null window or any other widget gives
// null.
const CommandBar* TMainForm::TrackWindows::RibbonOf(const QWidget* window) const
{
    if (const TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm; manager && window == manager)
        return manager->Ribbon();
    if (const TTrackMapForm* map = m_Form.m_Windows.TrackMapForm; map && window == map)
        return map->Ribbon();
    return nullptr;
}

ViewReceiver* TMainForm::TrackWindows::MapReceiver()
{
    // Null both before the map is made and while the "Track Map" command is up, so the views then
    // send the map none of the children's messages.
    return m_MapMessages && m_Form.m_Ribbon->Down(Cmd::TrackToolBtn) ? m_MapMessages.get() : nullptr;
}

void TMainForm::TrackWindows::LoadGfcFile(const QString& fileName)
{
    TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm;
    if (!manager)
        return;
    manager->LoadGFCFile(fileName);
    manager->exec();
}

void TMainForm::TrackWindows::SelectTrack()
{
    TTrackSelectForm* select = m_Form.m_Windows.TrackSelectForm;
    // Leaves with nothing loaded when there is no selection window, when the dialog is cancelled,
    // or when no track name was chosen.
    if (!select || select->exec() != QDialog::Accepted || select->Chosen().isEmpty())
        return;
    // The wait cursor covers the load and is restored right after it, so each setOverrideCursor is
    // paired with exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The closed dialog goes from the screen before the wait.
    QApplication::processEvents();
    select->LoadTrack(select->Chosen());
    QApplication::restoreOverrideCursor();
}

bool TMainForm::TrackWindows::ApplyCommand(const QString& name, bool enabled)
{
    // Tries slots 1 to 3: "UseDriver2Btn" matches at slot 2 and sets the manager's slot 2, whereas
    // "UseDriver4Btn" matches none and gives false. A matched name gives true even without a
    // manager, so the caller treats it as handled.
    for (int slot = 1; slot <= 3; ++slot) {
        if (name != QStringLiteral("UseDriver%1Btn").arg(slot))
            continue;
        if (TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm)
            manager->SetUseDriverEnabled(slot, enabled);
        return true;
    }
    return false;
}

void TMainForm::TrackWindows::ApplyMapChannelCommands(const CommandState& state)
{
    TTrackMapForm* map = m_Form.m_Windows.TrackMapForm;
    if (!map)
        return;
    // Names the map's ribbon does not have are skipped, so one state can be shared with other
    // ribbons.
    for (const auto& [name, visible] : state.visible)
        if (map->Ribbon()->HasCommand(name))
            map->Ribbon()->SetVisible(name, visible);
}

void TMainForm::TrackWindows::ChannelsChanged()
{
    if (TTrackMapForm* map = m_Form.m_Windows.TrackMapForm)
        map->ShowCurve();
}

void TMainForm::TrackWindows::ApplySettings(const TrelvikSettings& s)
{
    if (TTrackMapForm* map = m_Form.m_Windows.TrackMapForm) {
        TrackMapSettings m;
        // Alpha and both widths are clamped on the way in, so out-of-range stored values never
        // reach the map; GatherSettings copies the map's values back exactly as the map reports
        // them.
        m.Alpha = ClampedTrackMapAlpha(s.m_TrackMapAlpha);
        m.TrackWidth = ClampedTrackWidth(s.m_TrackWidth);
        m.DataWidth = ClampedTrackWidth(s.m_TrackDataWidth);
        m.ColorScale = s.m_ColorScaleCheck;
        m.ShowStatusbar = s.m_ShowStatusbarCheck;
        m.ShowData = s.m_ShowDataCheck;
        m.AutoBlend = s.m_AutoBlendCheck;
        m.DivideTrack = s.m_DivideTrackCheck;
        m.ShowTabs = s.m_ShowTrackMapTabs;
        m.RefDriver = FromSettings(s.m_RefDriverColor);
        m.Comp1Driver = FromSettings(s.m_Comp1DriverColor);
        m.Comp2Driver = FromSettings(s.m_Comp2DriverColor);
        m.Track = FromSettings(s.m_TrackColor);
        m.Strait = FromSettings(s.m_StraitColor);
        m.Right = FromSettings(s.m_RightColor);
        m.Left = FromSettings(s.m_LeftColor);
        map->ApplySettings(m);
    }
    if (TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm) {
        TrackManagerSettings t;
        t.TrackAuthor = s.m_TrackAuthor;
        t.TrackFontSize = s.m_TrackFontSize;
        t.TrackFontName = s.m_TrackFontName;
        t.TrackLabel = s.m_TrackLabel;
        // The label mode is clamped the same way; the fonts, label text and paths are passed
        // through unchanged.
        t.TrackLabelMode = ClampedTrackLabelMode(s.m_TrackLabelMode);
        t.TrackLabelTransparent = s.m_TrackLabelTransparent;
        t.TrackLabelFixed = s.m_TrackLabelFixed;
        t.TrackGFCPath = s.m_TrackGFCPath;
        t.TrackFilePath = s.m_TrackFilePath;
        t.TrackBMPPath = s.m_TrackBMPPath;
        manager->ApplySettings(t);
    }
    // The track selected when the program last ended is loaded at once.
    if (TTrackSelectForm* select = m_Form.m_Windows.TrackSelectForm; select && !s.m_SelectedTrack.isEmpty())
        select->LoadTrack(s.m_SelectedTrack);
}

void TMainForm::TrackWindows::GatherSettings(TrelvikSettings& s) const
{
    if (const TTrackMapForm* map = m_Form.m_Windows.TrackMapForm) {
        const TrackMapSettings m = map->Settings();
        s.m_TrackMapAlpha = m.Alpha;
        s.m_TrackWidth = m.TrackWidth;
        s.m_TrackDataWidth = m.DataWidth;
        s.m_ColorScaleCheck = m.ColorScale;
        s.m_ShowStatusbarCheck = m.ShowStatusbar;
        s.m_ShowDataCheck = m.ShowData;
        s.m_AutoBlendCheck = m.AutoBlend;
        s.m_DivideTrackCheck = m.DivideTrack;
        s.m_ShowTrackMapTabs = m.ShowTabs;
        s.m_RefDriverColor = ToSettings(m.RefDriver);
        s.m_Comp1DriverColor = ToSettings(m.Comp1Driver);
        s.m_Comp2DriverColor = ToSettings(m.Comp2Driver);
        s.m_TrackColor = ToSettings(m.Track);
        s.m_StraitColor = ToSettings(m.Strait);
        s.m_RightColor = ToSettings(m.Right);
        s.m_LeftColor = ToSettings(m.Left);
    }
    if (const TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm) {
        const TrackManagerSettings t = manager->Settings();
        s.m_TrackAuthor = t.TrackAuthor;
        s.m_TrackFontSize = t.TrackFontSize;
        s.m_TrackFontName = t.TrackFontName;
        s.m_TrackLabel = t.TrackLabel;
        s.m_TrackLabelMode = t.TrackLabelMode;
        s.m_TrackLabelTransparent = t.TrackLabelTransparent;
        s.m_TrackLabelFixed = t.TrackLabelFixed;
        s.m_TrackGFCPath = t.TrackGFCPath;
        s.m_TrackFilePath = t.TrackFilePath;
        s.m_TrackBMPPath = t.TrackBMPPath;
    }
    // The selected track comes from the session and is written even when no track window exists,
    // so ApplySettings can load it at the next start.
    s.m_SelectedTrack = m_Form.m_Session->TrackSelected();
}

// These three services dereference the main form's members without a check, so they may be called
// only once the status bar and the context's dialogs exist.
StatusText& TMainForm::TrackWindows::Status()
{
    return *m_Form.m_StatusBar;
}

MessageDialog& TMainForm::TrackWindows::Dialog()
{
    return *m_Form.m_Context.dialog;
}

FileDialog& TMainForm::TrackWindows::Files()
{
    return *m_Form.m_Context.fileDialog;
}

QString TMainForm::TrackWindows::ColorScheme() const
{
    return m_Form.m_Ribbon->SchemeName();
}

QString TMainForm::TrackWindows::TracksFolder() const
{
    // The scope operator picks the global folder and not this member function of the same name;
    // SettingsFolder below works the same way.
    return ::TracksFolder;
}

QString TMainForm::TrackWindows::SettingsFolder() const
{
    return ::SettingsFolder;
}

// The leading "::" calls the free function with the main form's dialog; without it the call would
// resolve to this override and recurse.
void TMainForm::TrackWindows::NotImplemented()
{
    ::NotImplemented(*m_Form.m_Context.dialog);
}

// Track cursor positions go through the view manager, which passes them on to the graph views.
void TMainForm::TrackWindows::SendCursorToViews(int point)
{
    m_Form.m_Views->SendTrackCursor(point);
}

// Both magnifier calls go to the same graph tools that the view host uses, so the magnifier acts
// the same for the map as for a graph.
void TMainForm::TrackWindows::MagnifyCursor(int x100, int y100)
{
    m_Form.GraphTools().MagnifyCursor(x100, y100);
}

void TMainForm::TrackWindows::MagnifyScale(Chart& chart)
{
    m_Form.GraphTools().MagnifyScale(chart);
}

void TMainForm::TrackWindows::ShowTrackSelection()
{
    SelectTrack();
}

void TMainForm::TrackWindows::ShowTrackManager()
{
    if (TTrackManagerForm* manager = m_Form.m_Windows.TrackManagerForm)
        manager->exec();
}

bool TMainForm::TrackWindows::LapsPanelSliding() const
{
    return m_Form.m_Views->Sliding;
}

// Opaque turns alpha blending off; non-opaque re-applies the magnifier's own track-bar blending.
// Without a magnifier window, nothing happens.
void TMainForm::TrackWindows::MagnifierOpaque(bool opaque)
{
    TMagnifyForm* magnify = m_Form.m_Windows.MagnifyForm;
    if (!magnify)
        return;
    if (opaque)
        magnify->SetAlphaBlend(false);
    else
        magnify->AlphaTrackBarChange();
}

// Keeps the "Track Map" command's down state in step with the map's visibility, for example when
// the map closes itself, so that MapReceiver and the command handler see the true state.
void TMainForm::TrackWindows::TrackMapShown(bool shown)
{
    m_Form.m_Ribbon->SetDown(Cmd::TrackToolBtn, shown);
}

// Both colours come from the "Track Data" set-up row: the first from GetColor with true, the
// second with false.
std::pair<uint32_t, uint32_t> TMainForm::TrackWindows::TrackDataColours() const
{
    return {m_Form.m_ChannelSetup->GetColor(kTrackDataRow, true),
            m_Form.m_ChannelSetup->GetColor(kTrackDataRow, false)};
}

void TMainForm::BuildTracks()
{
    // m_Tracks is made before any handler can run, because the handlers and TrackSelectCommand use
    // it without a check.
    m_Tracks = std::make_unique<TrackWindows>(*this);
    m_Ribbon->SetHandler(Cmd::TrackToolBtn, [this] {
        TTrackMapForm* map = m_Windows.TrackMapForm;
        if (!map)
            return;
        // The map's visibility follows the command's new down state; before the map is made,
        // pressing the command changes only the button.
        map->setVisible(m_Ribbon->Down(Cmd::TrackToolBtn));
    });
    m_Ribbon->SetHandler(Cmd::TrackSetupCaptionBtn, [this] { TrackSelectCommand(); });
    m_Ribbon->SetHandler(Cmd::dxBarLargeButton8, [this] { m_Tracks->ShowTrackManager(); });
}

ViewReceiver* TMainForm::TrackMapReceiver() const
{
    // Null while BuildTracks has not yet run, so ChildReceivers then leaves the map out.
    return m_Tracks ? m_Tracks->MapReceiver() : nullptr;
}

void TMainForm::TrackSelectCommand()
{
    m_Tracks->SelectTrack();
}
