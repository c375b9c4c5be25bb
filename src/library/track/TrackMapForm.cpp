// The track map window: its command bar, the map and colour scale charts, the status bar and their handlers.
#include "library/track/TrackMapForm.h"
#include "library/track/TrackCommandPictures.h"

#include "library/track/TrackControls.h"
#include "library/track/TrackEditorChart.h"
#include "library/track/TrackIcons.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackMapCursor.h"
#include "library/track/TrackStatus.h"
#include "library/track/TrackWindowsHost.h"
#include "model/channels/ViewingData.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/SmallImages.h"
#include "platform/StatusText.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Tab and group names that key the commands and widgets added to the command bar.
const QString kTrackTab = QStringLiteral("Track");
const QString kDataTab = QStringLiteral("Data View");
const QString kAppearanceTab = QStringLiteral("Appearance");
const QString kMapDataGroup = QStringLiteral("Map Data");
const QString kColorsGroup = QStringLiteral("Colors");
const QString kChannelGroup = QStringLiteral("MapChannel");
// The colour scale chart's fixed width beside the map.
constexpr int kScaleWidth = 150; // pixels

// Builds one command description; the hint is translated only when non-empty, and the hint-less
// calls below keep an empty QString.
CommandSpec Spec(const char* name, const QString& tab, const char* group, const char* caption, const char* hint,
                 CommandKind kind = CommandKind::Button, const QString& exclusive = QString(), bool down = false)
{
    CommandSpec s;
    s.name = QLatin1String(name);
    s.tab = tab;
    s.group = QLatin1String(group);
    s.caption = QLatin1String(caption);
    s.hint = *hint ? TrFrom(hint) : QString();
    s.kind = kind;
    s.exclusiveGroup = exclusive;
    s.down = down;
    return s;
}

} // namespace

// The channel buttons of the "Data View" tab, built once on first call. A channel of -1 ("Track",
// "Power Valve") makes ChooseChannel clear the scale and draw the plain track.
const std::vector<TrackMapChannelButton>& TrackMapChannelButtons()
{
    static const std::vector<TrackMapChannelButton> buttons = {
        {"TrackToolBtn", "Track", -1},
        {"RPMToolBtn", "RPM", 0},
        {"SpeedToolBtn", "Speed", 1},
        {"BrakeToolBtn", "Brake", 14},
        {"SlipToolBtn", "Slip", 13},
        {"GearToolBtn", "Gear", 22},
        {"dxBarLargeButton2", "G-Force Longitude", 10},
        {"dxBarLargeButton1", "G-Force Lattitude", 11},
        {"PValveToolBtn", "Power Valve", -1},
        {"Temp1ToolBtn", "Temp 1", 2},
        {"Temp2ToolBtn", "Temp 2", 3},
        {"Temp3ToolBtn", "Temp 3", 4},
    };
    return buttons;
}

TTrackMapForm::TTrackMapForm(Session& session, TrackWindowsHost& host, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_Session(session), m_Host(host)
{
    setObjectName(QStringLiteral("TrackMapForm"));
    setWindowTitle(QStringLiteral("Track Map"));
    setWindowIcon(SmallImage(SmallImageTrack));
    // Closing the map does not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(200, 200);
    resize(460, 520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_Ribbon = new CommandBar(this);
    m_Ribbon->setObjectName(QStringLiteral("TrackMapRibbon"));
    m_Ribbon->SetApplicationButtonVisible(false);
    m_Ribbon->SetQuickAccessVisible(false);
    layout->addWidget(m_Ribbon);

    auto* charts = new QHBoxLayout;
    charts->setSpacing(0);
    m_RChart = new Chart(this);
    m_RChart->setObjectName(QStringLiteral("RChart"));
    SetupTrackChart(*m_RChart, SchemeBlue);
    m_RChart->SetBackgroundMode(ChartBackgroundMode::Stretch);
    m_ScaleChart = new Chart(this);
    m_ScaleChart->setObjectName(QStringLiteral("ScaleChart"));
    m_ScaleChart->setFixedWidth(kScaleWidth);
    m_ScaleChart->SetMargins(60, 10, 10, 10);
    m_ScaleChart->SetChartColour(QColor(0xC0, 0xC0, 0xC0));
    m_ScaleChart->ScaleX(1).Visible = false;
    m_ScaleChart->CrossHair(1).Mode = ChartCrossHairMode::Horizontal;
    // Stays hidden until SyncControls or the "Show Color Scale" toggle turns it on.
    m_ScaleChart->setVisible(false);
    charts->addWidget(m_RChart, 1);
    charts->addWidget(m_ScaleChart);
    layout->addLayout(charts, 1);

    m_StatusBar = new QStatusBar(this);
    m_StatusBar->setObjectName(QStringLiteral("StatusBar"));
    m_StatusBar->setSizeGripEnabled(false);
    m_PositionText = new QLabel(this);
    m_PositionText->setObjectName(QStringLiteral("PositionText"));
    m_PositionText->setTextFormat(Qt::PlainText);
    m_PositionText->setToolTip(PlainToolTip(Tr("Track position")));
    m_PositionText->setMinimumWidth(52);
    m_DataText = new QLabel(this);
    m_DataText->setObjectName(QStringLiteral("DataText"));
    m_DataText->setTextFormat(Qt::PlainText);
    m_DataText->setToolTip(PlainToolTip(Tr("Data Value")));
    m_DataText->setMinimumWidth(72);
    m_StatusText = new QLabel(this);
    m_StatusText->setObjectName(QStringLiteral("StatusText"));
    m_StatusText->setMinimumWidth(200);
    m_StatusBar->addWidget(m_PositionText);
    m_StatusBar->addWidget(m_DataText);
    m_StatusBar->addWidget(m_StatusText, 1);
    layout->addWidget(m_StatusBar);

    // The view must exist before BuildRibbon and SyncControls, whose code reads and writes
    // `m_View->Settings`.
    m_View = std::make_unique<TrackMapView>(*m_RChart, session);
    m_Icons = MakeTrackIcons();
    BuildRibbon();
    SetTrackCommandPictures(TrackBar::Map, *m_Ribbon);
    // Runs after BuildRibbon because it writes into the sliders and colour boxes that BuildRibbon
    // creates.
    SyncControls();

    connect(m_RChart, &Chart::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y) {
                // Only a plain left click picks; clicks with modifiers or other buttons are
                // ignored.
                if (button == Qt::LeftButton && mods == Qt::NoModifier)
                    PickAt(QPointF(x, y), true);
            });
    connect(m_RChart, &Chart::MouseMoveInChart, this,
            [this](bool inChart, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, double x, double y) {
                // Dragging with the left button alone keeps picking while a track is shown. Unlike
                // the click, the move's coordinates pass through R2M of the active layer first.
                if (!inChart || buttons != Qt::LeftButton || mods != Qt::NoModifier || !m_View->TrackShown())
                    return;
                PickAt(m_RChart->R2M(m_RChart->ActiveLayer(), x, y), false);
            });
    connect(m_RChart, &Chart::DblClick, this, [this] { m_Host.ShowTrackSelection(); });
    connect(m_RChart, &Chart::DataRenderedEvent, this, [this](QPainter* painter, int top, int left) {
        // Label icons are painted after the chart's data; an icon index outside `m_Icons` yields
        // an empty image instead of an out-of-range read.
        m_View->DrawIcons(*painter, top, left, [this](int n) {
            return n >= 0 && size_t(n) < m_Icons.size() ? m_Icons[size_t(n)] : QImage();
        });
    });
    // Both charts' resizes go through eventFilter so the map and the scale are redrawn at their
    // new size.
    m_RChart->installEventFilter(this);
    m_ScaleChart->installEventFilter(this);
    connect(m_RChart, &Chart::MouseEnter, this, [this] {
        ApplyOpacity(true);
        // The laps panel sliding over the map brings the mouse in by no choice of the user's.
        if (!m_Host.LapsPanelSliding())
            m_Host.MagnifyScale(*m_RChart);
    });
    connect(m_RChart, &Chart::MouseLeave, this, [this] { ApplyOpacity(false); });

    // The map follows the session: the reference track fitted or chosen, the viewed lap, closed slots.
    SessionNotifier& notifier = session.Notifier();
    // A selected track turns the track on, but the curve is redrawn even when the selection is
    // empty.
    connect(&notifier, &SessionNotifier::ReferenceTrackChanged, this, [this] {
        if (!m_Session.TrackSelected().isEmpty())
            m_View->SetTrackShown(true);
        ShowCurve();
    });
    connect(&notifier, &SessionNotifier::ViewedLapChanged, this, [this](int slot) {
        // Only slot 1's lap feeds the map's data colours, so other slots' lap changes are ignored,
        // as is slot 1's when no data channel is chosen.
        if (slot == 1 && m_View->GraphData >= 0)
            ShowCurve();
    });
    connect(&notifier, &SessionNotifier::SlotClosed, this, [this](int slot) {
        // Closing slot 1 clears the map's items. Any other slot only loses its own dot class; for
        // example, slot 3 removes class 202.
        if (slot == 1) {
            // The map's items and the colour scale go; the track and its labels stay selected.
            m_ScaleChart->ClearGraf();
            m_ScaleChart->ShowGraf();
            ClearAll();
            return;
        }
        m_RChart->RemoveItemsByClass(kTrackDotClassBase + slot - 1);
        ShowCurve();
    });
    connect(&notifier, &SessionNotifier::CursorMarksRemoved, this, [this] { RemoveDots(); });
    // The window starts hidden; the host shows it on demand.
    hide();
}

TTrackMapForm::~TTrackMapForm() = default;

void TTrackMapForm::BuildRibbon()
{
    CommandBar& r = *m_Ribbon;
    r.AddCommand(Spec("TrackSelectToolBtn", kTrackTab, "Track Select", "Select", ""));
    r.AddCommand(Spec("TrackManagerToolBtn", kTrackTab, "Track Select", "Track Manager", ""));
    r.AddCommand(Spec("RemoveTrackToolBtn", kTrackTab, "Track Select", "Remove Track", ""));
    r.SetHandler(QStringLiteral("TrackSelectToolBtn"), [this] { m_Host.ShowTrackSelection(); });
    r.SetHandler(QStringLiteral("TrackManagerToolBtn"), [this] { m_Host.ShowTrackManager(); });
    r.SetHandler(QStringLiteral("RemoveTrackToolBtn"), [this] { RemoveTrack(); });

    // Every button except "Gear" is a toggle in the exclusive channel group, and "Track" starts
    // pressed.
    for (const TrackMapChannelButton& b : TrackMapChannelButtons()) {
        const QString name = QLatin1String(b.name);
        // "Gear" is a plain button beside the radio group of the others.
        const bool gear = name == QLatin1String("GearToolBtn");
        r.AddCommand(Spec(b.name, kDataTab, "Map Data", b.caption, "", gear ? CommandKind::Button : CommandKind::Toggle,
                          gear ? QString() : kChannelGroup, name == QLatin1String("TrackToolBtn")));
        const int channel = b.channel;
        // The channel number is captured by value, so each button calls ChooseChannel with its own
        // entry.
        r.SetHandler(name, [this, channel] { ChooseChannel(channel); });
    }
    r.AddCommand(Spec("ShowDataCheck", kDataTab, "Map Data", "Show Data", "", CommandKind::Toggle));
    r.AddCommand(Spec("ColorScaleCheck", kDataTab, "Map Data", "Show Color Scale", "", CommandKind::Toggle));
    r.SetHandler(QStringLiteral("ShowDataCheck"), [this] {
        // Toggle handlers read the new state back from the command bar after the click.
        m_View->Settings.ShowData = m_Ribbon->Down(QStringLiteral("ShowDataCheck"));
        ShowCurve();
    });
    r.SetHandler(QStringLiteral("ColorScaleCheck"), [this] {
        m_View->Settings.ColorScale = m_Ribbon->Down(QStringLiteral("ColorScaleCheck"));
        // Only the scale's visibility changes here; nothing is redrawn.
        m_ScaleChart->setVisible(m_View->Settings.ColorScale);
    });

    // The Blend range of 90 to 255 matches the bounds that ApplySettings and ApplyOpacity clamp
    // to, and the width ranges match the clamps to 1 to 15.
    m_AlphaBar = new TrackSlider(Tr("Blend"), 90, 255, 15);
    m_TrackWidthBar = new TrackSlider(Tr("Track Width"), 1, 15, 1);
    m_DataWidthBar = new TrackSlider(Tr("Data Width"), 1, 15, 1);
    r.AddWidget(QStringLiteral("AlphaBar"), kAppearanceTab, QStringLiteral("Appearance"), m_AlphaBar);
    r.AddWidget(QStringLiteral("TrackWidthBar"), kAppearanceTab, QStringLiteral("Appearance"), m_TrackWidthBar);
    r.AddWidget(QStringLiteral("DataWidthBar"), kAppearanceTab, QStringLiteral("Appearance"), m_DataWidthBar);
    connect(m_AlphaBar, &TrackSlider::ValueChanged, this, [this](int v) {
        // SyncControls sets slider values under `m_Filling`. Without this guard, each value it
        // sets would write back into the settings and trigger a redraw.
        if (m_Filling)
            return;
        m_View->Settings.Alpha = v;
        ApplyOpacity(false);
    });
    connect(m_TrackWidthBar, &TrackSlider::ValueChanged, this, [this](int v) {
        if (m_Filling)
            return;
        m_View->Settings.TrackWidth = v;
        ShowCurve();
    });
    connect(m_DataWidthBar, &TrackSlider::ValueChanged, this, [this](int v) {
        if (m_Filling)
            return;
        m_View->Settings.DataWidth = v;
        ShowCurve();
    });
    r.AddCommand(Spec("ShowStatusbarCheck", kAppearanceTab, "Appearance", "Show Statusbar", "", CommandKind::Toggle));
    r.AddCommand(Spec("AutoBlendCheck", kAppearanceTab, "Appearance", "Auto Blend", "", CommandKind::Toggle));
    r.AddCommand(Spec("DivideTrackCheck", kAppearanceTab, "Appearance", "Divide Track", "", CommandKind::Toggle));
    r.SetHandler(QStringLiteral("ShowStatusbarCheck"), [this] {
        m_View->Settings.ShowStatusbar = m_Ribbon->Down(QStringLiteral("ShowStatusbarCheck"));
        m_StatusBar->setVisible(m_View->Settings.ShowStatusbar);
    });
    r.SetHandler(QStringLiteral("AutoBlendCheck"), [this] {
        m_View->Settings.AutoBlend = m_Ribbon->Down(QStringLiteral("AutoBlendCheck"));
        // Turning Auto Blend off restores the Blend opacity at once; turning it on takes effect
        // when the mouse next enters.
        if (!m_View->Settings.AutoBlend)
            ApplyOpacity(false);
    });
    r.SetHandler(QStringLiteral("DivideTrackCheck"), [this] {
        m_View->Settings.DivideTrack = m_Ribbon->Down(QStringLiteral("DivideTrackCheck"));
        ShowCurve();
    });

    // Each colour box is tied to a TrackSchemeColour member of TrackMapSettings through a member
    // pointer. ColourBoxChanged writes through it, and SyncControls reads back through the same
    // pointer stored in `m_ColourBoxes`.
    const struct
    {
        const char* name;
        const char* caption;
        TrackSchemeColour TrackMapSettings::*field;
    } boxes[] = {
        {"RefDriverColorCombo", "Reference Driver", &TrackMapSettings::RefDriver},
        {"Comp1DriverColorCombo", "Compare Driver 1", &TrackMapSettings::Comp1Driver},
        {"Comp2DriverColorCombo", "Compare Driver 2", &TrackMapSettings::Comp2Driver},
        {"StraitColorCombo", "Straits", &TrackMapSettings::Strait},
        {"RightColorCombo", "Right", &TrackMapSettings::Right},
        {"LeftColorCombo", "Left", &TrackMapSettings::Left},
        {"TrackColorCombo", "Track", &TrackMapSettings::Track},
    };
    for (const auto& b : boxes) {
        auto* box = new TrackColourBox(QLatin1String(b.caption));
        r.AddWidget(QLatin1String(b.name), kAppearanceTab, kColorsGroup, box);
        m_ColourBoxes.push_back({box, b.field});
        const auto field = b.field;
        connect(box, &TrackColourBox::ColourChanged, this,
                [this, field](uint32_t colour) { ColourBoxChanged(field, colour); });
    }
}

void TTrackMapForm::ColourBoxChanged(TrackSchemeColour TrackMapSettings::*field, uint32_t colour)
{
    // Skipped while SyncControls fills the boxes, as with the sliders.
    if (m_Filling)
        return;
    (m_View->Settings.*field).Set(m_Host.ColorScheme(), colour);
    ShowCurve();
}

// Copies the view's settings into every control, with `m_Filling` set so that the controls'
// handlers do not write back. The colour boxes show the colours of the host's current scheme.
void TTrackMapForm::SyncControls()
{
    m_Filling = true;
    const TrackMapSettings& s = m_View->Settings;
    m_AlphaBar->SetValue(s.Alpha);
    m_TrackWidthBar->SetValue(s.TrackWidth);
    m_DataWidthBar->SetValue(s.DataWidth);
    m_Ribbon->SetDown(QStringLiteral("ShowDataCheck"), s.ShowData);
    m_Ribbon->SetDown(QStringLiteral("ColorScaleCheck"), s.ColorScale);
    m_Ribbon->SetDown(QStringLiteral("ShowStatusbarCheck"), s.ShowStatusbar);
    m_Ribbon->SetDown(QStringLiteral("AutoBlendCheck"), s.AutoBlend);
    m_Ribbon->SetDown(QStringLiteral("DivideTrackCheck"), s.DivideTrack);
    m_Ribbon->SetTabGroupsVisible(s.ShowTabs);
    m_ScaleChart->setVisible(s.ColorScale);
    m_StatusBar->setVisible(s.ShowStatusbar);
    const QString scheme = m_Host.ColorScheme();
    for (const ColourBox& b : m_ColourBoxes)
        b.box->SetColour((s.*(b.field)).For(scheme));
    m_Filling = false;
}

void TTrackMapForm::ApplySettings(const TrackMapSettings& settings)
{
    TrackMapSettings s = settings;
    // Values are clamped to the slider ranges; for example, an Alpha of 40 becomes 90 and a
    // TrackWidth of 20 becomes 15.
    s.Alpha = std::clamp(s.Alpha, 90, 255);
    s.TrackWidth = std::clamp(s.TrackWidth, 1, 15);
    s.DataWidth = std::clamp(s.DataWidth, 1, 15);
    m_View->Settings = s;
    SyncControls();
    ApplyOpacity(false);
    ShowCurve();
}

QString TTrackMapForm::PositionText() const
{
    return m_PositionText->text();
}

QString TTrackMapForm::DataText() const
{
    return m_DataText->text();
}

// Each redraw first takes the host's current scheme and data gradient colours, so a scheme or
// gradient change shows on the next redraw without further calls.
void TTrackMapForm::ShowCurve(bool suppress)
{
    m_View->Scheme = m_Host.ColorScheme();
    const auto [from, to] = m_Host.TrackDataColours();
    m_View->DataFrom = from;
    m_View->DataTo = to;
    m_View->ShowCurve(suppress);
}

void TTrackMapForm::DrawScale(double min, double max)
{
    const auto [from, to] = m_Host.TrackDataColours();
    // The scale uses the same two gradient colours as the map's data, so the colours on the map
    // match the scale.
    DrawColourScale(*m_ScaleChart, from, to, min, max);
}

void TTrackMapForm::SetCursor(int samplePosition, uint32_t tag)
{
    // The status texts change only when the view returns a readout.
    if (const auto readout = m_View->SetCursor(samplePosition, tag))
        ShowReadout(*readout);
}

void TTrackMapForm::ShowReadout(const TrackMapReadout& readout)
{
    m_PositionText->setText(readout.position);
    m_DataText->setText(readout.data);
    // The horizontal crosshair moves to the value's height at the scale's middle, and only when
    // the readout carries a scale value.
    if (readout.scaleValue) {
        m_ScaleChart->CrossHairSetPos(1, 0.5, *readout.scaleValue);
        m_ScaleChart->ShowGraf();
    }
}

void TTrackMapForm::PickAt(QPointF pixel, bool fromClick)
{
    // Clicks and drags are handled alike.
    Q_UNUSED(fromClick);
    // With no items on the chart there is nothing to pick.
    if (m_RChart->ItemCount() == 0)
        return;
    const int point = m_View->PickPoint(pixel);
    if (point < 0) {
        // A miss clears the position text but leaves the data text as it was.
        m_PositionText->clear();
        return;
    }
    // Every view takes the point as its cursor, the map too (its dot is drawn by that message).
    m_Host.SendCursorToViews(point);
    const QPointF at = m_View->Points()[size_t(point)];
    // The map point is sent to the magnifier in hundredths, rounded; for example, (1.234, -0.5)
    // becomes (123, -50).
    m_Host.MagnifyCursor(int(std::lround(at.x() * 100)), int(std::lround(at.y() * 100)));
    // The readout needs slot 1's data, so with slot 1 closed only the cursor and the magnifier
    // follow the pick.
    if (m_Session.SlotOpen(1))
        ShowReadout(m_View->Readout(point));
}

void TTrackMapForm::ChooseChannel(int channel)
{
    // Set before any check, so a channel without enough data stays chosen but draws no scale and
    // no new curve.
    m_View->GraphData = channel;
    if (channel < 0) {
        m_ScaleChart->ClearGraf();
        m_ScaleChart->ShowGraf();
        ShowCurve();
        return;
    }
    // The scale is drawn from the channel's minimum to its maximum, then the curve is redrawn with
    // that channel's colours.
    if (m_View->ChannelHasData(channel, kTrackScaleMeanLimit)) {
        const TViewingData& data = *m_View->Channel(channel);
        DrawScale(data.m_Min, data.m_Max);
        ShowCurve();
    }
}

void TTrackMapForm::SetStyleColor()
{
    const QString scheme = m_Host.ColorScheme();
    m_Ribbon->SetSchemeName(scheme);
    // An unknown scheme name reaches only the command bar; the window and charts keep their
    // colours.
    if (!IsKnownScheme(scheme))
        return;
    // The black scheme gets black backgrounds and white ink; every other known scheme gets white
    // backgrounds and black ink.
    const bool black = scheme == SchemeBlack;
    const QColor background = black ? Qt::black : Qt::white;
    const QColor ink = black ? Qt::white : Qt::black;
    setPalette(PaletteForScheme(scheme));
    m_RChart->SetWindowColour(background);
    m_RChart->SetChartColour(background);
    m_RChart->SetFrameColour(background);
    m_ScaleChart->SetWindowColour(background);
    m_ScaleChart->SetFrameColour(ink);
    m_ScaleChart->ScaleY(1).Colour = ink;
    m_ScaleChart->ScaleY(1).FontColour = ink;
    m_ScaleChart->CrossHair(1).Colour = ink;
    // The scale's fields were edited directly, so the chart is told to refresh.
    m_ScaleChart->Changed();
    // Re-syncs so that the colour boxes show the colours stored for the new scheme.
    SyncControls();
    ShowCurve();
}

void TTrackMapForm::ClearAll()
{
    m_View->ClearAll();
}

void TTrackMapForm::RemoveDots()
{
    m_View->RemoveDots(m_Session.SelectedDriver());
}

// Shows a working notice and a wait cursor around the removal. The track is cleared from the view
// and the session, along with the background and the selected track name, before the view's items
// are cleared.
void TTrackMapForm::RemoveTrack()
{
    m_Host.Status().StatusBarStatusText(Tr("Clearing reference track. Please wait!"), StatusImageWorking, 60);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_View->RemoveTrack();
    m_Session.MapReferenceTrack() = TReferenceTrack();
    m_RChart->SetBackgroundImage(QImage());
    m_Session.SetTrackSelected(QString());
    m_View->ClearAll();
    QApplication::restoreOverrideCursor();
    m_Host.Status().StatusBarStatusText(Tr("Reference track is cleared"), StatusImageInformation, 3);
}

void TTrackMapForm::ApplyLoadedTrack(const TTrackLoadResult& result)
{
    // Anything short of a fully loaded result with a map track is ignored and changes nothing.
    if (result.outcome != TTrackLoadOutcome::Loaded || !result.loaded || !result.mapTrack)
        return;
    const TTrackFileData& f = result.loaded->file;
    // Painting is held off while the labels, options, transform and background change, so the
    // chart is not painted half-updated.
    m_RChart->SuppressPaint(true);
    m_View->Labels.FromFile(f.Labels);
    m_View->Options.Rotation = f.Rotation;
    m_View->Options.Calibration = f.Calibration;
    m_View->Options.JoinEnds = f.JoinEnds;
    m_View->Options.AlignVectors = f.AlignVectors;
    m_View->Transform = {f.SwapXY, f.MirrorX, f.MirrorY};
    // Clamped to the Track Width slider's range.
    m_View->Settings.TrackWidth = std::clamp<int>(f.TrackWidth, 1, 15);
    // The viewed laps integrate their tracks with the map's calibration.
    m_Session.SetGForceScale(f.Calibration / 1000.0);
    switch (result.loaded->background) {
    case TTrackBackgroundChange::Keep: break;
    case TTrackBackgroundChange::Clear: m_RChart->SetBackgroundImage(QImage()); break;
    case TTrackBackgroundChange::Set: m_RChart->SetBackgroundImage(result.loaded->backgroundImage); break;
    }
    // A file colour, when present, is set for the current scheme only.
    if (f.TrackColor)
        m_View->Settings.Track.Set(m_Host.ColorScheme(), *f.TrackColor);
    m_Session.MapReferenceTrack() = *result.mapTrack;
    if (result.showTrack)
        m_View->SetTrackShown(true);
    SyncControls();
    ShowCurve();
    // Painted once, now that the track, its labels and its background are in place.
    m_RChart->SuppressPaint(false);
    m_RChart->ShowGraf();
}

void TTrackMapForm::SetTrackColour(uint32_t colour)
{
    m_View->Settings.Track.Set(m_Host.ColorScheme(), colour);
    SetStyleColor();
}

void TTrackMapForm::ApplyOpacity(bool mouseInside)
{
    const TrackMapSettings& s = m_View->Settings;
    // A mouse inside with Auto Blend on makes the window opaque; otherwise the clamped Blend value
    // applies. For example, an Alpha of 153 gives an opacity of 0.6.
    const int alpha = mouseInside && s.AutoBlend ? 255 : std::clamp(s.Alpha, 90, 255);
    setWindowOpacity(alpha / 255.0);
}

void TTrackMapForm::showEvent(QShowEvent* event)
{
    // The first showing puts the map at the right of the main window, below its command bar, until the
    // user moves it.
    if (!m_Placed && parentWidget() && !event->spontaneous()) {
        m_Placed = true;
        const QRect owner = parentWidget()->window()->geometry();
        move(std::max(owner.left(), owner.right() - width() - 24), owner.top() + 120);
    }
    QWidget::showEvent(event);
    // Runs on every show, including restores after minimising.
    m_Host.TrackMapShown(true);
    SyncControls();
    ShowCurve();
}

void TTrackMapForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising the main window hides its tool windows too; only a hide of the map itself releases the command.
    if (!event->spontaneous())
        m_Host.TrackMapShown(false);
}

void TTrackMapForm::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    ApplyOpacity(true);
}

void TTrackMapForm::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    ApplyOpacity(false);
}

bool TTrackMapForm::eventFilter(QObject* watched, QEvent* event)
{
    // The map is redrawn on every resize. The scale is redrawn only when a channel with data
    // exists, the colour scale is on and the channel's mean exceeds 0.01.
    if (event->type() == QEvent::Resize && (watched == m_RChart || watched == m_ScaleChart)) {
        // The filter runs before the chart's own handler: the chart takes its new size first.
        static_cast<Chart*>(watched)->SetViewSize(static_cast<QResizeEvent*>(event)->size());
        if (watched == m_RChart) {
            ShowCurve();
        } else if (watched == m_ScaleChart) {
            const TViewingData* data = m_View->Channel(m_View->GraphData);
            if (data && m_View->Settings.ColorScale && data->m_Mean > 0.01) {
                DrawScale(data->m_Min, data->m_Max);
                ShowCurve();
            }
        }
    }
    // The event is passed on, so the chart's own resize handling still runs.
    return QWidget::eventFilter(watched, event);
}
