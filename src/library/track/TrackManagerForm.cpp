// The track manager window: its command bar and chart over the track editor's document, and its handlers.
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackCommandPictures.h"

#include "library/track/TrackControls.h"
#include "library/track/TrackEditorChart.h"
#include "library/track/TrackIcons.h"
#include "library/track/TrackLabelFonts.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackMapSettings.h"
#include "library/track/TrackNames.h"
#include "library/track/TrackSave.h"
#include "library/track/TrackWindowsHost.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageCheck.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/Pictures.h"
#include "platform/StatusText.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kReferenceTab = QStringLiteral("Reference");
const QString kSetupTab = QStringLiteral("Setup");
const QString kColorsTab = QStringLiteral("Colors");
const QString kLabelsTab = QStringLiteral("Labels");
const QString kMapTab = QStringLiteral("Map");
constexpr int kEditTrackHelpTopic = 10101; // the manual's page on editing a track, which F1 over "Edit Track" opens
constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024; // bytes a background picture file may have

// The hint is translated here, and an empty hint stays empty rather than going through TrFrom. The
// caption is kept as given.
CommandSpec Spec(const char* name, const QString& tab, const char* group, const char* caption, const char* hint = "",
                 CommandKind kind = CommandKind::Button, const char* exclusive = "", bool down = false,
                 bool enabled = true)
{
    CommandSpec s;
    s.name = QLatin1String(name);
    s.tab = tab;
    s.group = QLatin1String(group);
    s.caption = QLatin1String(caption);
    s.hint = *hint ? TrFrom(hint) : QString();
    s.kind = kind;
    s.exclusiveGroup = QLatin1String(exclusive);
    s.down = down;
    s.enabled = enabled;
    return s;
}

// A control with its caption beside it, for the command bar.
QWidget* Captioned(const QString& caption, QWidget* control)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(NewPlainLabel(caption, box));
    layout->addWidget(control);
    return box;
}

// SetEnabledAll acts on these names: the two lap spin boxes plus the six step commands.
const QStringList kLapNavigation = {"LapNoSpin", "SetupLapNoSpin", "FirstBtn", "BwdBtn",
                                    "PrevBtn",   "NextBtn",        "FwdBtn",   "LastBtn"};
// The six step commands, which are linked a second time onto the setup tab.
const QStringList kLapSteps = {"FirstBtn", "BwdBtn", "PrevBtn", "NextBtn", "FwdBtn", "LastBtn"};
// Controls that need a track to act on. DisableAll switches them off together with the lap
// navigation, but only when no track is loaded.
const QStringList kTrackControls = {"RotationBar",       "AccScaleBar",       "TrackWidthBar", "JoinBeginAndEndCheck",
                                    "AlignVectorsCheck", "ShowSegmentsCheck", "SwapXYCheck",   "MirrorXCheck",
                                    "MirrorYCheck",      "TrackColorCombo",   "EditBtn",       "ClearAllBtn"};

} // namespace

TTrackManagerForm::TTrackManagerForm(Session& session, TrackWindowsHost& host, QWidget* owner)
    : QDialog(owner), m_Session(session), m_Host(host)
{
    setObjectName(QStringLiteral("TrackManagerForm"));
    setWindowTitle(Tr("Track Manager"));
    setWindowIcon(Picture(QStringLiteral("track-manager")));
    // Closing this window never counts toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);
    resize(800, 600);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    m_Ribbon = new CommandBar(this);
    m_Ribbon->setObjectName(QStringLiteral("TrackManagerRibbon"));
    m_Ribbon->SetApplicationButtonVisible(false);
    m_Ribbon->SetQuickAccessVisible(false);
    layout->addWidget(m_Ribbon);
    m_RChart = new Chart(this);
    m_RChart->setObjectName(QStringLiteral("RChart"));
    SetupTrackChart(*m_RChart, SchemeBlue);
    layout->addWidget(m_RChart, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The icons are made before BuildLabelControls, which fills the icon combo from them, and
    // before the render handler draws them.
    m_Icons = MakeTrackIcons();
    // Tabs appear in build order: Reference, Setup and Colors, then Labels, then Map last.
    BuildRibbon();
    BuildLabelControls();
    BuildMapTab(); // the last tab
    SetTrackCommandPictures(TrackBar::Manager, *m_Ribbon);

    // Only the left button picks or starts dragging a label. A release of any button ends a drag.
    connect(m_RChart, &Chart::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::LeftButton)
            ChartMouseDown(QPointF(x, y));
    });
    connect(m_RChart, &Chart::MouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ChartMouseUp(); });
    // A drag moves only while the left button is held. R2M on the active layer turns the chart
    // position into the point ChartMouseMove takes.
    connect(m_RChart, &Chart::MouseMoveInChart, this,
            [this](bool, Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double y) {
                if (buttons & Qt::LeftButton)
                    ChartMouseMove(m_RChart->R2M(m_RChart->ActiveLayer(), x, y));
            });
    // Icons are painted over each rendered frame. An icon number outside the loaded icons draws an
    // empty image.
    connect(m_RChart, &Chart::DataRenderedEvent, this, [this](QPainter* painter, int top, int left) {
        DrawTrackIcons(*m_RChart, m_Editor.Labels, *painter, top, left,
                       [this](int n) { return n >= 0 && size_t(n) < m_Icons.size() ? m_Icons[size_t(n)] : QImage(); });
    });
    // The filter receives the chart's resizes; see eventFilter.
    m_RChart->installEventFilter(this);
    // Closing slot 1 leaves an editor without a track with nothing to navigate.
    connect(&session.Notifier(), &SessionNotifier::SlotClosed, this, [this](int slot) {
        if (slot == 1)
            DisableAll();
    });
    // Controls are filled, and everything that needs a track is switched off, before the window is
    // first shown.
    FillControls();
    DisableAll();
    hide();
}

TTrackManagerForm::~TTrackManagerForm() = default;

void TTrackManagerForm::BuildRibbon()
{
    CommandBar& r = *m_Ribbon;
    r.AddCommand(Spec("OpenTrackBtn", kReferenceTab, "File", "Open Track", TrNoop("Open a reference track from disc")));
    // Save Track and Clear All start disabled. SetTrackName and a load switch Save on, and Clear
    // All comes on with the track controls.
    r.AddCommand(Spec("SaveTrackBtn", kReferenceTab, "File", "Save Track", "", CommandKind::Button, "", false, false));
    r.AddCommand(Spec("ClearAllBtn", kReferenceTab, "File", "Clear All", "", CommandKind::Button, "", false, false));
    r.SetHandler(QStringLiteral("OpenTrackBtn"), [this] { OpenTrack(); });
    r.SetHandler(QStringLiteral("SaveTrackBtn"), [this] { SaveTrack(); });
    r.SetHandler(QStringLiteral("ClearAllBtn"), [this] {
        // Clearing asks first; only Yes clears.
        if (m_Host.Dialog().ShowMessageDialog(Tr("Clear Track"), Tr("Are you sure you want to clear this track?"),
                                              MessagePictureDelete, Tr("Yes"), Tr("No"))
            == MessageResultYes)
            ClearAll();
    });

    r.AddCommand(
        Spec("OpenGForceBtn", kReferenceTab, "Reference", "Open G-Force", TrNoop("Open a G-Force file from disc")));
    r.SetHandler(QStringLiteral("OpenGForceBtn"), [this] {
        // The dialog starts at the last g-force path the editor kept.
        FileDialogRequest request{Tr("Open G-Force file..."), Tr("G-Force files (*.gfc)|*.gfc|All files (*.*)|*.*"),
                                  QStringLiteral("GFC"), m_Editor.TrackGFCPath};
        const QString chosen = m_Host.Files().OpenFileName(request);
        if (!chosen.isEmpty())
            LoadGFCFile(chosen);
    });
    // Three Use Driver toggles, one per slot, share the exclusive group "UseDriver". All start
    // disabled until showEvent checks the slots.
    for (int slot = 1; slot <= 3; ++slot) {
        const QString name = QStringLiteral("UseDriver%1Btn").arg(slot);
        // Name and caption depend on the slot, so they are set on the spec after it is built.
        CommandSpec s = Spec("", kReferenceTab, "Reference", "", "", CommandKind::Toggle, "UseDriver");
        s.name = name;
        s.caption = QStringLiteral("Use Driver %1").arg(slot);
        s.enabled = false;
        r.AddCommand(s);
        r.SetHandler(name, [this, slot] { UseDriver(slot); });
    }

    m_LapNoSpin = new QSpinBox;
    // The range is 1..1 until FillControls sets it from the editor's laps.
    m_LapNoSpin->setRange(1, 1);
    m_LapNoSpin->setToolTip(PlainToolTip(Tr("Select the lap")));
    r.AddWidget(QStringLiteral("LapNoSpin"), kReferenceTab, QStringLiteral("Lap Navigation"),
                Captioned(Tr("Lap No."), m_LapNoSpin));
    // m_Filling keeps a value set by FillControls from calling SetLap again.
    connect(m_LapNoSpin, &QSpinBox::valueChanged, this, [this](int lap) {
        if (!m_Filling)
            SetLap(lap);
    });
    // Captions stay untranslated, like those of the other commands. Hints are marked with TrNoop
    // here and translated by Spec.
    const struct
    {
        const char* name;
        const char* caption;
        const char* hint;
        TrackLapStep step;
    } steps[] = {
        {"FirstBtn", "First", TrNoop("Jump to first lap"), TrackLapStep::First},
        {"BwdBtn", "Bwd", TrNoop("Backward 5 laps"), TrackLapStep::Back5},
        {"PrevBtn", "Prev", TrNoop("Previous lap"), TrackLapStep::Previous},
        {"NextBtn", "Next", TrNoop("Next lap"), TrackLapStep::Next},
        {"FwdBtn", "Fwd", TrNoop("Forward 5 laps"), TrackLapStep::Forward5},
        {"LastBtn", "Last", TrNoop("Jump to last lap"), TrackLapStep::Last},
    };
    for (const auto& s : steps) {
        r.AddCommand(Spec(s.name, kReferenceTab, "Lap Navigation", s.caption, s.hint));
        const TrackLapStep step = s.step;
        // The step is copied into the handler because the table is gone once BuildRibbon returns.
        r.SetHandler(QLatin1String(s.name), [this, step] { StepLap(step); });
    }

    m_TrackNameEdit = new QLineEdit;
    m_AuthorEdit = new QLineEdit;
    m_TrackNameEdit->setFixedWidth(140);
    m_AuthorEdit->setFixedWidth(110);
    r.AddWidget(QStringLiteral("TrackNameEdit"), kReferenceTab, QStringLiteral("Track"),
                Captioned(Tr("Track Name"), m_TrackNameEdit));
    r.AddWidget(QStringLiteral("AuthorEdit"), kReferenceTab, QStringLiteral("Track"),
                Captioned(Tr("Author"), m_AuthorEdit));
    // Guarded by m_Filling; SetTrackName also updates the title and the Save command.
    connect(m_TrackNameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_Filling)
            SetTrackName(text);
    });
    // Left unguarded: every fill sets this edit to the author the editor already holds.
    connect(m_AuthorEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_Editor.Author = text; });
    r.AddCommand(Spec("EditBtn", kReferenceTab, "Track", "Edit Track"));
    r.SetHelpContext(QStringLiteral("EditBtn"), kEditTrackHelpTopic);

    m_RotationBar = new TrackSlider(Tr("Rotation"), kTrackRotationRange.min, kTrackRotationRange.max, 52);
    m_AccScaleBar = new TrackSlider(Tr("Calibration"), kTrackCalibrationRange.min, kTrackCalibrationRange.max, 10);
    m_TrackWidthBar = new TrackSlider(Tr("Width"), kTrackWidthRange.min, kTrackWidthRange.max, 1);
    r.AddWidget(QStringLiteral("RotationBar"), kSetupTab, QStringLiteral("Appearance"), m_RotationBar);
    r.AddWidget(QStringLiteral("AccScaleBar"), kSetupTab, QStringLiteral("Appearance"), m_AccScaleBar);
    r.AddWidget(QStringLiteral("TrackWidthBar"), kSetupTab, QStringLiteral("Appearance"), m_TrackWidthBar);
    // Each slider writes its value into the editor and redraws, except while a fill is setting it.
    connect(m_RotationBar, &TrackSlider::ValueChanged, this, [this](int v) {
        if (m_Filling)
            return;
        m_Editor.Options.Rotation = v;
        ShowCurve();
    });
    connect(m_AccScaleBar, &TrackSlider::ValueChanged, this, [this](int v) {
        if (m_Filling)
            return;
        m_Editor.Options.Calibration = v;
        ShowCurve();
    });
    connect(m_TrackWidthBar, &TrackSlider::ValueChanged, this, [this](int v) {
        if (m_Filling)
            return;
        m_Editor.TrackWidth = v;
        ShowCurve();
    });
    // Join ends and Align Vectors start down; the other toggles start up.
    const struct
    {
        const char* name;
        const char* caption;
        bool down;
    } checks[] = {
        {"JoinBeginAndEndCheck", "Join ends", true},
        {"AlignVectorsCheck", "Align Vectors", true},
        {"ShowSegmentsCheck", "Show Segment Numbers", false},
        {"SwapXYCheck", "Swap X && Y", false},
        {"MirrorXCheck", "Mirror X", false},
        {"MirrorYCheck", "Mirror Y", false},
    };
    for (const auto& c : checks)
        r.AddCommand(Spec(c.name, kSetupTab, "Track Setup", c.caption, "", CommandKind::Toggle, "", c.down));
    // Toggle handlers read their new state back from the bar after it has changed.
    r.SetHandler(QStringLiteral("JoinBeginAndEndCheck"), [this] {
        m_Editor.Options.JoinEnds = m_Ribbon->Down(QStringLiteral("JoinBeginAndEndCheck"));
        ShowCurve();
    });
    r.SetHandler(QStringLiteral("AlignVectorsCheck"), [this] {
        m_Editor.Options.AlignVectors = m_Ribbon->Down(QStringLiteral("AlignVectorsCheck"));
        ShowCurve();
    });
    // The three flip toggles pass their new state, and Flip also moves the labels.
    r.SetHandler(QStringLiteral("SwapXYCheck"),
                 [this] { Flip(TrackLabelFlip::SwapXY, m_Ribbon->Down(QStringLiteral("SwapXYCheck"))); });
    r.SetHandler(QStringLiteral("MirrorXCheck"),
                 [this] { Flip(TrackLabelFlip::MirrorX, m_Ribbon->Down(QStringLiteral("MirrorXCheck"))); });
    r.SetHandler(QStringLiteral("MirrorYCheck"),
                 [this] { Flip(TrackLabelFlip::MirrorY, m_Ribbon->Down(QStringLiteral("MirrorYCheck"))); });

    // The lap navigation once more on the setup tab, so the options can be tried lap by lap: its own lap box
    // showing the same lap, and the same step commands.
    m_SetupLapNoSpin = new QSpinBox;
    m_SetupLapNoSpin->setRange(1, 1);
    m_SetupLapNoSpin->setToolTip(PlainToolTip(Tr("Select the lap")));
    r.AddWidget(QStringLiteral("SetupLapNoSpin"), kSetupTab, QStringLiteral("Lap Navigation"),
                Captioned(Tr("Lap No."), m_SetupLapNoSpin));
    connect(m_SetupLapNoSpin, &QSpinBox::valueChanged, this, [this](int lap) {
        if (!m_Filling)
            SetLap(lap);
    });
    // AddLink places the same step commands, with their handlers, on the setup tab as well.
    for (const QString& step : kLapSteps)
        r.AddLink(step, kSetupTab, QStringLiteral("Lap Navigation"));

    r.AddCommand(Spec("dxBarLargeButton2", kColorsTab, "Background", "Load Background"));
    r.AddCommand(Spec("dxBarLargeButton3", kColorsTab, "Background", "Clear Background"));
    // Tile starts down.
    r.AddCommand(Spec("TileCheck", kColorsTab, "Background", "Tile Picture", "", CommandKind::Toggle, "", true));
    r.AddCommand(Spec("StretchCheck", kColorsTab, "Background", "Stretch Picture", "", CommandKind::Toggle));
    r.SetHandler(QStringLiteral("dxBarLargeButton2"), [this] {
        // The dialog starts at the last background picture path.
        FileDialogRequest request{Tr("Open Bitmap file..."), Tr("Bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*"),
                                  QStringLiteral("bmp"), m_Paths.TrackBMPPath};
        const QString chosen = m_Host.Files().OpenFileName(request);
        if (!chosen.isEmpty())
            LoadBackgroundFile(chosen);
    });
    r.SetHandler(QStringLiteral("dxBarLargeButton3"), [this] { ClearBackground(); });
    r.SetHandler(QStringLiteral("TileCheck"), [this] { SetTile(m_Ribbon->Down(QStringLiteral("TileCheck"))); });
    r.SetHandler(QStringLiteral("StretchCheck"),
                 [this] { SetStretch(m_Ribbon->Down(QStringLiteral("StretchCheck"))); });
    m_TrackColorCombo = new TrackColourBox(QStringLiteral("Track"));
    r.AddWidget(QStringLiteral("TrackColorCombo"), kColorsTab, QStringLiteral("Colors"), m_TrackColorCombo);
    // A colour set during a fill is not applied back.
    connect(m_TrackColorCombo, &TrackColourBox::ColourChanged, this, [this](uint32_t colour) {
        if (!m_Filling)
            SetTrackColour(colour);
    });
}

void TTrackManagerForm::BuildMapTab()
{
    CommandBar& r = *m_Ribbon;
    r.AddCommand(Spec("dxBarLargeButton4", kMapTab, "Google Earth", "Find Track"));
    r.SetHandler(QStringLiteral("dxBarLargeButton4"), [this] { m_Host.NotImplemented(); });
}

void TTrackManagerForm::BuildLabelControls()
{
    CommandBar& r = *m_Ribbon;
    r.AddCommand(Spec("AddLabelBtn", kLabelsTab, "Labels", "Add", TrNoop("Add a new label")));
    r.AddCommand(Spec("DeleteLabelBtn", kLabelsTab, "Labels", "Delete",
                      TrNoop("Press Delete and select the label to delete"), CommandKind::Toggle));
    r.AddCommand(Spec("DeleteAllLabelBtn", kLabelsTab, "Labels", "Delete All"));
    // Adds a text label; see AddLabel.
    r.SetHandler(QStringLiteral("AddLabelBtn"), [this] { AddLabel(TrackLabelKind::Text); });
    r.SetHandler(QStringLiteral("DeleteAllLabelBtn"), [this] {
        // Only labels of that kind are deleted; icons stay.
        m_Editor.Labels.DeleteAll(TrackLabelKind::Text);
        LabelChanged();
    });
    m_LabelTextEdit = new QLineEdit;
    m_LabelTextEdit->setMaximumWidth(140);
    m_LabelTextEdit->setToolTip(PlainToolTip(Tr("The text in the label")));
    r.AddWidget(QStringLiteral("LabelTextEdit"), kLabelsTab, QStringLiteral("Labels"),
                Captioned(Tr("Text"), m_LabelTextEdit));
    // Throughout, a selection of 0 means no label. Text goes only to a selected text label.
    connect(m_LabelTextEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int i = m_Editor.Labels.Selected();
        if (m_Filling || i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Text)
            return;
        m_Editor.Labels.Label(i).Rec.Caption = text;
        LabelChanged();
    });
    m_ModeCombo = new QComboBox;
    m_ModeCombo->addItems({Tr("Simple"), Tr("Underline"), Tr("Box"), Tr("Shadow")});
    m_ModeCombo->setToolTip(PlainToolTip(Tr("Label layout mode")));
    r.AddWidget(QStringLiteral("ModeCombo"), kLabelsTab, QStringLiteral("Labels"), Captioned(Tr("Mode"), m_ModeCombo));
    // A mode change also makes the label visible. Index -1, for an empty combo, is ignored.
    connect(m_ModeCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int i = m_Editor.Labels.Selected();
        if (m_Filling || i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Text || index < 0)
            return;
        TTrackLabelRec& rec = m_Editor.Labels.Label(i).Rec;
        rec.Mode = LabelModeOfIndex(index);
        rec.Visible = true;
        LabelChanged();
    });
    m_FontCombo = new QFontComboBox;
    m_FontCombo->setMaximumWidth(170);
    m_FontCombo->setToolTip(PlainToolTip(Tr("Select the label font")));
    r.AddWidget(QStringLiteral("FontCombo"), kLabelsTab, QStringLiteral("Labels"), Captioned(Tr("Font"), m_FontCombo));
    // The face name goes through PlainFontFamily before it is stored.
    connect(m_FontCombo, &QFontComboBox::currentFontChanged, this, [this](const QFont&) {
        const int i = m_Editor.Labels.Selected();
        if (m_Filling || i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Text)
            return;
        m_Editor.Labels.Label(i).Font.FaceName = PlainFontFamily(m_FontCombo->currentFont().family());
        LabelChanged();
    });
    m_FontSizeCombo = new QComboBox;
    m_FontSizeCombo->setEditable(true);
    m_FontSizeCombo->addItems({"6", "7", "8", "9", "10", "11", "12", "14", "16", "20", "28"});
    m_FontSizeCombo->setToolTip(PlainToolTip(Tr("Choose the size of the text")));
    r.AddWidget(QStringLiteral("FontSizeCombo"), kLabelsTab, QStringLiteral("Labels"),
                Captioned(Tr("Font Size"), m_FontSizeCombo));
    // Applies to the selected label of either kind, and takes only the height from the font that
    // LabelFont builds out of the combos.
    connect(m_FontSizeCombo, &QComboBox::currentTextChanged, this, [this](const QString&) {
        const int i = m_Editor.Labels.Selected();
        if (m_Filling || i == 0)
            return;
        const TTrackLabelFont font = LabelFont();
        m_Editor.Labels.Label(i).Font.Height = font.Height;
        LabelChanged();
    });
    r.AddCommand(Spec("FixedPosCheck", kLabelsTab, "Labels", "Fixed Position", TrNoop("Lock the label position"),
                      CommandKind::Toggle));
    r.AddCommand(Spec("TransparentCheck", kLabelsTab, "Labels", "Transparent", TrNoop("Make label transparent"),
                      CommandKind::Toggle));
    // SetFixed gets the chart's pixel mappings and the current rotation along with the new state.
    r.SetHandler(QStringLiteral("FixedPosCheck"), [this] {
        const int i = m_Editor.Labels.Selected();
        if (i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Text)
            return;
        m_Editor.Labels.SetFixed(i, m_Ribbon->Down(QStringLiteral("FixedPosCheck")), Pixels(),
                                 RotationRadians(m_Editor.Options));
        LabelChanged();
    });
    r.SetHandler(QStringLiteral("TransparentCheck"), [this] {
        const int i = m_Editor.Labels.Selected();
        if (i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Text)
            return;
        m_Editor.Labels.Label(i).Rec.Transparent = m_Ribbon->Down(QStringLiteral("TransparentCheck"));
        LabelChanged();
    });

    r.AddCommand(Spec("AddIconBtn", kLabelsTab, "Icons", "Add"));
    r.AddCommand(Spec("DeleteIconBtn", kLabelsTab, "Icons", "Delete",
                      TrNoop("Press Delete and select the icon to delete"), CommandKind::Toggle));
    r.AddCommand(Spec("DeleteAllIconBtn", kLabelsTab, "Icons", "Delete All"));
    r.SetHandler(QStringLiteral("AddIconBtn"), [this] { AddLabel(TrackLabelKind::Icon); });
    r.SetHandler(QStringLiteral("DeleteAllIconBtn"), [this] {
        m_Editor.Labels.DeleteAll(TrackLabelKind::Icon);
        LabelChanged();
    });
    m_LargeIconsCombo = new QComboBox;
    m_LargeIconsCombo->setMaximumWidth(150);
    m_LargeIconsCombo->setMaxVisibleItems(15);
    const QStringList names = TrackIconNames();
    // Each item holds its icon index as data, which is what label records store. A missing name
    // leaves the item's text empty.
    for (size_t n = 0; n < m_Icons.size(); ++n)
        m_LargeIconsCombo->addItem(QIcon(QPixmap::fromImage(m_Icons[n])), names.value(int(n)), int(n));
    r.AddWidget(QStringLiteral("LargeIconsCombo"), kLabelsTab, QStringLiteral("Icons"),
                Captioned(Tr("Image"), m_LargeIconsCombo));
    // The selected icon label takes the index stored with the item, not the combo row.
    connect(m_LargeIconsCombo, &QComboBox::currentIndexChanged, this, [this](int) {
        const int i = m_Editor.Labels.Selected();
        if (m_Filling || i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Icon)
            return;
        m_Editor.Labels.Label(i).Rec.IconIndex = m_LargeIconsCombo->currentData().toInt();
        LabelChanged();
    });
    r.AddCommand(Spec("IconFixedPosCheck", kLabelsTab, "Icons", "Fixed Position", "", CommandKind::Toggle));
    r.SetHandler(QStringLiteral("IconFixedPosCheck"), [this] {
        const int i = m_Editor.Labels.Selected();
        if (i == 0 || TrackLabels::KindOf(i) != TrackLabelKind::Icon)
            return;
        m_Editor.Labels.SetFixed(i, m_Ribbon->Down(QStringLiteral("IconFixedPosCheck")), Pixels(),
                                 RotationRadians(m_Editor.Options));
        LabelChanged();
    });
}

QString ShownTrackLabelText(const QString& stored)
{
    // The stored default shows as the translated word "label", and StoredTrackLabelText maps it
    // back, so settings keep DefaultTrackLabelText in any language.
    return stored == DefaultTrackLabelText() ? Tr("label") : stored;
}

QString StoredTrackLabelText(const QString& shown)
{
    // Text equal to the translated word, even if typed by hand, is stored as
    // DefaultTrackLabelText.
    return shown == Tr("label") ? DefaultTrackLabelText() : shown;
}

void TTrackManagerForm::ApplySettings(const TrackManagerSettings& settings)
{
    // m_Filling keeps these sets from reaching a selected label through the control handlers.
    m_Filling = true;
    m_Paths = settings;
    m_AuthorEdit->setText(settings.TrackAuthor);
    m_Editor.Author = settings.TrackAuthor;
    m_FontSizeCombo->setCurrentText(settings.TrackFontSize);
    m_FontCombo->setCurrentFont(QFont(settings.TrackFontName));
    m_LabelTextEdit->setText(ShownTrackLabelText(settings.TrackLabel));
    // Clamped to the combo's four modes, 0..3.
    m_ModeCombo->setCurrentIndex(std::clamp(settings.TrackLabelMode, 0, 3));
    m_Ribbon->SetDown(QStringLiteral("TransparentCheck"), settings.TrackLabelTransparent);
    m_Ribbon->SetDown(QStringLiteral("FixedPosCheck"), settings.TrackLabelFixed);
    m_Editor.TrackGFCPath = settings.TrackGFCPath;
    m_Filling = false;
}

TrackManagerSettings TTrackManagerForm::Settings() const
{
    // Starts from the kept paths, so any value this form does not show passes through unchanged.
    TrackManagerSettings s = m_Paths;
    s.TrackAuthor = m_AuthorEdit->text();
    s.TrackFontSize = m_FontSizeCombo->currentText();
    s.TrackFontName = PlainFontFamily(m_FontCombo->currentFont().family());
    s.TrackLabel = StoredTrackLabelText(m_LabelTextEdit->text());
    // currentIndex is -1 for an empty combo; 0 is stored then.
    s.TrackLabelMode = std::max(0, m_ModeCombo->currentIndex());
    s.TrackLabelTransparent = m_Ribbon->Down(QStringLiteral("TransparentCheck"));
    s.TrackLabelFixed = m_Ribbon->Down(QStringLiteral("FixedPosCheck"));
    s.TrackGFCPath = m_Editor.TrackGFCPath;
    return s;
}

void TTrackManagerForm::FillControls()
{
    m_Filling = true;
    for (QSpinBox* spin : {m_LapNoSpin, m_SetupLapNoSpin}) {
        // The range is set before the value, so the value is not clamped to the old range. The
        // maximum is at least 1, so a file without laps keeps a valid range.
        spin->setRange(1, std::max(1, m_Editor.LapMax()));
        spin->setValue(m_Editor.Lap());
    }
    m_RotationBar->SetValue(m_Editor.Options.Rotation);
    m_AccScaleBar->SetValue(m_Editor.Options.Calibration);
    m_TrackWidthBar->SetValue(m_Editor.TrackWidth);
    m_Ribbon->SetDown(QStringLiteral("JoinBeginAndEndCheck"), m_Editor.Options.JoinEnds);
    m_Ribbon->SetDown(QStringLiteral("AlignVectorsCheck"), m_Editor.Options.AlignVectors);
    m_Ribbon->SetDown(QStringLiteral("SwapXYCheck"), m_Editor.Transform.SwapXY);
    m_Ribbon->SetDown(QStringLiteral("MirrorXCheck"), m_Editor.Transform.MirrorX);
    m_Ribbon->SetDown(QStringLiteral("MirrorYCheck"), m_Editor.Transform.MirrorY);
    m_Ribbon->SetDown(QStringLiteral("TileCheck"), m_Editor.Tile());
    m_Ribbon->SetDown(QStringLiteral("StretchCheck"), m_Editor.Stretch());
    m_TrackColorCombo->SetColour(m_Editor.TrackColour);
    // At most one toggle is down: the one whose slot equals UseDriverDown().
    for (int slot = 1; slot <= 3; ++slot)
        m_Ribbon->SetDown(QStringLiteral("UseDriver%1Btn").arg(slot), m_Editor.UseDriverDown() == slot);
    // Set only when the text differs.
    if (m_TrackNameEdit->text() != m_Editor.TrackName)
        m_TrackNameEdit->setText(m_Editor.TrackName);
    m_AuthorEdit->setText(m_Editor.Author);
    // Filling ends before SetTrackName, which sets the title and the Save command from the name.
    m_Filling = false;
    SetTrackName(m_Editor.TrackName);
}

void TTrackManagerForm::SetTrackName(const QString& name)
{
    m_Editor.TrackName = name;
    // The edit is set under m_Filling, so its textChanged does not call back here.
    if (m_TrackNameEdit->text() != name) {
        m_Filling = true;
        m_TrackNameEdit->setText(name);
        m_Filling = false;
    }
    if (name.isEmpty()) {
        setWindowTitle(Tr("Track Manager"));
        m_Ribbon->SetEnabled(QStringLiteral("SaveTrackBtn"), false);
        return;
    }
    setWindowTitle(Tr("Track Manager - %1").arg(PlainWindowTitle(name)));
    // With a name, Save is on only while the editor holds a loaded track.
    m_Ribbon->SetEnabled(QStringLiteral("SaveTrackBtn"), m_Editor.IsLoaded());
}

void TTrackManagerForm::SetAuthor(const QString& author)
{
    m_AuthorEdit->setText(author);
    m_Editor.Author = author;
}

void TTrackManagerForm::SetEnabledAll(const QStringList& names, bool enabled)
{
    for (const QString& name : names) {
        // Names that have a widget (spin boxes, sliders, colour box) are enabled as widgets; the
        // rest are enabled as bar commands.
        if (QWidget* w = m_Ribbon->Widget(name))
            w->setEnabled(enabled);
        else
            m_Ribbon->SetEnabled(name, enabled);
    }
}

void TTrackManagerForm::DisableAll()
{
    // A loaded track keeps every control as it is, so closing slot 1 does not switch off a loaded
    // track's controls.
    if (m_Editor.IsLoaded())
        return;
    SetEnabledAll(kLapNavigation, false);
    SetEnabledAll(kTrackControls, false);
}

void TTrackManagerForm::EnableLapControls()
{
    SetEnabledAll(kLapNavigation, true);
    SetEnabledAll(kTrackControls, true);
}

void TTrackManagerForm::DisableLapControls()
{
    // After a track file is opened there are no laps to navigate, but the track can still be set
    // up.
    SetEnabledAll(kLapNavigation, false);
    SetEnabledAll(kTrackControls, true);
}

void TTrackManagerForm::Missing(const QString& caption, const QString& text)
{
    // The text is escaped because the dialog shows markup. The dialog has a single OK button.
    m_Host.Dialog().ShowMessageDialog(caption, text.toHtmlEscaped(), MessagePictureFile, QString(), Tr("OK"));
}

void TTrackManagerForm::SourceRefused(const QString& fileName, TrackSourceOutcome outcome, const QString& problem)
{
    // A damaged g-force file is named as the .gfc file; any other refusal is worded by
    // LapFileRefusedText for the lap file.
    const QString text = outcome == TrackSourceOutcome::GfcDamaged
        ? Tr("The G-force file \"%1\" cannot be opened.<br>%2")
              .arg(TrackGfcFileOf(fileName).toHtmlEscaped(), problem.toHtmlEscaped())
        : LapFileRefusedText(TrackLapFileOf(fileName), problem);
    m_Host.Dialog().ShowMessageDialog(LapFileRefusedCaption(), text, MessagePictureFile, QString(), Tr("OK"));
}

bool TTrackManagerForm::LoadGFCFile(const QString& fileName)
{
    QString error;
    // The wait cursor is shown only around the read, and restored before any dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TrackSourceOutcome outcome = m_Editor.LoadGfcFile(fileName, &error);
    QApplication::restoreOverrideCursor();
    // A damaged lap or g-force file is refused whole: the window stays as it was, its controls too.
    if (TrackSourceRefusedWhole(outcome)) {
        SourceRefused(fileName, outcome, error);
        return false;
    }
    // Past a whole refusal, the controls come on even when the outcome below is a missing file or
    // no laps.
    EnableLapControls();
    // Every outcome is listed. The refused ones cannot reach this point.
    switch (outcome) {
    case TrackSourceOutcome::Loaded:
    case TrackSourceOutcome::LapDamaged:
    case TrackSourceOutcome::GfcDamaged: break; // refused above
    case TrackSourceOutcome::LapMissing:
    case TrackSourceOutcome::GfcMissing: Missing(Tr("File Missing..."), error); return false;
    case TrackSourceOutcome::NoLaps: Missing(Tr("No Laps..."), error); return false;
    case TrackSourceOutcome::LapUnreadable:
        Missing(Tr("Open failed..."),
                Tr("The file \"%1\" could not be opened. %2").arg(QFileInfo(fileName).fileName(), error));
        return false;
    }
    // Only a full load refills the controls and redraws.
    FillControls();
    ShowCurve();
    return true;
}

void TTrackManagerForm::UseDriver(int slot)
{
    const TLapFile* lapFile = std::as_const(m_Session).DriverLapFile(slot);
    // G-forces count only for an open slot whose lap file logged them.
    const bool hasGForce = lapFile && m_Session.SlotOpen(slot) && lapFile->m_GForceEnabled;
    TrackSourceOutcome outcome = TrackSourceOutcome::Loaded;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool acted = m_Editor.UseDriver(slot, m_Session.SlotFileName(slot), hasGForce, &outcome, &error);
    QApplication::restoreOverrideCursor();
    // When the editor did not act, only the toggle is reset. A whole refusal is reset the same way
    // and also shows why.
    if (!acted || TrackSourceRefusedWhole(outcome)) {
        FillControls(); // the button goes back to how it was
        if (acted)
            SourceRefused(m_Session.SlotFileName(slot), outcome, error);
        return;
    }
    // A missing file or a file without laps is reported, yet the controls still come on and the
    // chart is redrawn.
    if (outcome != TrackSourceOutcome::Loaded)
        Missing(outcome == TrackSourceOutcome::NoLaps ? Tr("No Laps...")
                                                      : Tr("File Missing..."),
                error);
    FillControls();
    EnableLapControls();
    ShowCurve();
}

void TTrackManagerForm::SetUseDriverEnabled(int slot, bool enabled)
{
    if (slot >= 1 && slot <= 3)
        m_Ribbon->SetEnabled(QStringLiteral("UseDriver%1Btn").arg(slot), enabled);
}

void TTrackManagerForm::StepLap(TrackLapStep step)
{
    // Step gives false when it changes no lap; nothing is then refilled or drawn.
    if (!m_Editor.Step(step))
        return;
    FillControls();
    ShowCurve();
}

void TTrackManagerForm::SetLap(int lap)
{
    // Without laps the spin's value is ignored.
    if (m_Editor.LastLap() == 0)
        return;
    m_Editor.SetLap(lap);
    // Refilling sets both lap spins, so the other tab's spin follows.
    FillControls();
    ShowCurve();
}

void TTrackManagerForm::ShowCurve()
{
    DrawEditorTrack(*m_RChart, m_Editor);
}

void TTrackManagerForm::ShowStatusNotes(const std::vector<TTrackStatusNote>& notes)
{
    for (const TTrackStatusNote& note : notes)
        m_Host.Status().StatusBarStatusText(note.text, note.picture, note.seconds);
}

void TTrackManagerForm::OpenTrack()
{
    // Only the file name of the last track is kept, so the dialog opens in the Tracks folder even
    // for a file once chosen elsewhere.
    const QString start = m_Paths.TrackFilePath.isEmpty()
        ? m_Host.TracksFolder()
        : m_Host.TracksFolder() + QFileInfo(m_Paths.TrackFilePath).fileName();
    FileDialogRequest request{Tr("Open Reference Track..."), Tr("Veltra Track files (*.vtr)|*.vtr|All files (*.*)|*.*"),
                              QStringLiteral("vtr"), start};
    const QString chosen = m_Host.Files().OpenFileName(request);
    if (!chosen.isEmpty())
        OpenTrackFile(chosen);
}

bool TTrackManagerForm::OpenTrackFile(const QString& fileName)
{
    // The path is remembered even when the load fails.
    m_Paths.TrackFilePath = fileName;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TTrackLoadResult result = LoadTrackForEditing(fileName);
    QApplication::restoreOverrideCursor();
    // Status notes are shown for every outcome, the failure note included.
    ShowStatusNotes(result.status);
    if (result.outcome != TTrackLoadOutcome::Loaded || !result.loaded)
        return false;
    m_Editor.ApplyLoaded(*result.loaded);
    FillControls();
    m_Ribbon->SetEnabled(QStringLiteral("SaveTrackBtn"), true);
    // A track file brings no laps: the lap navigation goes off and the track controls come on.
    DisableLapControls();
    ShowCurve();
    // A colour stored in the file goes through SetTrackColour, so the map window and the scheme
    // colours get it too.
    if (result.loaded->file.TrackColor)
        SetTrackColour(m_Editor.TrackColour);
    return true;
}

bool TTrackManagerForm::SaveTrack()
{
    const QString name = m_Editor.TrackName;
    if (name.isEmpty())
        return false;
    const QString folder = m_Host.TracksFolder();
    // Overwriting an existing track asks first; any answer but Yes cancels the save.
    if (TrackExists(folder, name)
        && m_Host.Dialog().ShowMessageDialog(Tr("File Exist..."), TrackOverwriteQuestion(name), MessagePictureFile,
                                             Tr("Yes"), Tr("No"))
            != MessageResultYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The chart is rendered at its size, at least 64 by 64, as the saved snapshot.
    const QImage snapshot = m_RChart->RenderToImage(m_RChart->size().expandedTo(QSize(64, 64)));
    // The global ::SaveTrack, not this member, does the writing.
    const TTrackSaveResult result = ::SaveTrack(folder, name, m_Editor.SaveValues(), m_Editor.Reference(), snapshot);
    QApplication::restoreOverrideCursor();
    ShowStatusNotes(result.status);
    // Status notes are shown either way; a failure also gets a dialog with the escaped reason.
    if (!result.saved)
        m_Host.Dialog().ShowMessageDialog(Tr("Save failed..."), result.error.toHtmlEscaped(), MessagePictureError,
                                          QString(), Tr("OK"));
    return result.saved;
}

void TTrackManagerForm::ClearAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The working note is shown for up to 60 seconds while clearing, and the done note afterwards
    // for 3.
    m_Host.Status().StatusBarStatusText(Tr("Clearing reference track. Please wait!"), StatusImageWorking, 60);
    m_Editor.Clear();
    // The chart is emptied of its graph, background picture and labels to match the cleared
    // editor.
    m_RChart->ClearGraf();
    m_RChart->SetBackgroundImage(QImage());
    m_Editor.Labels.ApplyToChart(*m_RChart, true, false);
    FillControls();
    // An empty name restores the plain title and disables Save.
    SetTrackName(QString());
    // DisableAll switches the lap and track controls off, unless the editor still counts as
    // loaded.
    DisableAll();
    QApplication::restoreOverrideCursor();
    m_Host.Status().StatusBarStatusText(Tr("Reference track is cleared"), StatusImageInformation, 3);
}

void TTrackManagerForm::SetStyleColor()
{
    const QString scheme = m_Host.ColorScheme();
    // The bar gets the scheme name even when it is unknown; everything below applies only to known
    // schemes.
    m_Ribbon->SetSchemeName(scheme);
    if (!IsKnownScheme(scheme))
        return;
    // The black scheme gets a black window, chart and frame; any other known scheme gets white.
    const QColor background = scheme == SchemeBlack ? Qt::black : Qt::white;
    setPalette(PaletteForScheme(scheme));
    m_RChart->SetWindowColour(background);
    m_RChart->SetChartColour(background);
    m_RChart->SetFrameColour(background);
    // With a map window open, its stored colour for this scheme is used instead of the editor's.
    // VisibleTrackColour then gives the colour shown on this scheme.
    const uint32_t stored = m_Map ? m_Map->Settings().Track.For(scheme) : m_Editor.TrackColour;
    m_Editor.TrackColour = VisibleTrackColour(scheme, stored);
    // Guarded so that the box's ColourChanged does not call SetTrackColour, which would call back
    // here.
    m_Filling = true;
    m_TrackColorCombo->SetColour(m_Editor.TrackColour);
    m_Filling = false;
    ShowCurve();
}

void TTrackManagerForm::SetTrackColour(uint32_t colour)
{
    // Only the low 24 bits are kept: 0xFF123456 becomes 0x123456.
    m_Editor.TrackColour = colour & 0xFFFFFF;
    if (m_Map)
        m_Map->SetTrackColour(m_Editor.TrackColour);
    // SetStyleColor then reads the colour from the map's settings when a map is open, and from the
    // editor otherwise.
    SetStyleColor();
}

TrackLabelPixels TTrackManagerForm::Pixels() const
{
    Chart* chart = m_RChart;
    // Both mappings use the label layer. The lambdas hold the chart pointer, so they are only
    // usable while this form's chart exists.
    return {[chart](QPointF p) { return chart->R2M(TrackLabels::kLayer, p.x(), p.y()); },
            [chart](QPointF p) { return chart->M2R(TrackLabels::kLayer, p.x(), p.y()); }};
}

TTrackLabelFont TTrackManagerForm::LabelFont() const
{
    QFont font(PlainFontFamily(m_FontCombo->currentFont().family()));
    // LabelFontSize turns the size text into the point size.
    font.setPointSize(LabelFontSize(m_FontSizeCombo->currentText()));
    return LabelFontFromFont(font, 0);
}

TrackNewLabel TTrackManagerForm::NewLabelDefaults() const
{
    TrackNewLabel d;
    d.Text = m_LabelTextEdit->text();
    d.ModeIndex = m_ModeCombo->currentIndex();
    d.FontName = PlainFontFamily(m_FontCombo->currentFont().family());
    d.FontSize = m_FontSizeCombo->currentText();
    d.Transparent = m_Ribbon->Down(QStringLiteral("TransparentCheck"));
    d.Fixed = m_Ribbon->Down(QStringLiteral("FixedPosCheck"));
    d.IconFixed = m_Ribbon->Down(QStringLiteral("IconFixedPosCheck"));
    d.IconIndex = m_LargeIconsCombo->currentData().toInt();
    return d;
}

int TTrackManagerForm::AddLabel(TrackLabelKind kind)
{
    const QPointF origin = m_RChart->R2M(TrackLabels::kLayer, 0, 0);
    const int slot = m_Editor.Labels.Add(kind, NewLabelDefaults(), origin, LabelFont());
    // Slot 0 means no label was added, and the markers then stay as they were.
    if (slot != 0)
        SetMarkers(kind == TrackLabelKind::Text, kind == TrackLabelKind::Icon);
    LabelChanged();
    return slot;
}

void TTrackManagerForm::LabelChanged()
{
    // Every label edit ends here: the labels are pushed to the chart, then the chart is redrawn.
    m_Editor.Labels.ApplyToChart(*m_RChart, true, false);
    m_RChart->ShowGraf();
}

void TTrackManagerForm::SetMarkers(bool textMarked, bool iconMarked)
{
    // A blue border marks the control that edits the selected label's kind; the other control
    // loses it.
    const QString mark = QStringLiteral("border: 2px solid #1E64C8;");
    m_LabelTextEdit->setStyleSheet(textMarked ? mark : QString());
    m_LargeIconsCombo->setStyleSheet(iconMarked ? mark : QString());
}

void TTrackManagerForm::FillLabelControls()
{
    const int i = m_Editor.Labels.Selected();
    if (i == 0)
        return;
    const TrackLabel& l = m_Editor.Labels.Label(i);
    // Any attachment other than tlamBoth counts as fixed.
    const bool fixed = l.Rec.AttachToData != TTextLabelAttach::tlamBoth;
    // Filling keeps these sets from writing back into the label through the handlers.
    m_Filling = true;
    if (TrackLabels::KindOf(i) == TrackLabelKind::Icon) {
        m_Ribbon->SetDown(QStringLiteral("IconFixedPosCheck"), fixed);
        const int at = m_LargeIconsCombo->findData(l.Rec.IconIndex);
        if (at >= 0)
            m_LargeIconsCombo->setCurrentIndex(at);
    } else {
        m_LabelTextEdit->setText(l.Rec.Caption);
        m_Ribbon->SetDown(QStringLiteral("FixedPosCheck"), fixed);
        m_Ribbon->SetDown(QStringLiteral("TransparentCheck"), l.Rec.Transparent);
        const int mode = IndexOfLabelMode(l.Rec.Mode);
        if (mode >= 0)
            m_ModeCombo->setCurrentIndex(mode);
        // Without a face name, neither the font nor the size is changed.
        if (!l.Font.FaceName.isEmpty()) {
            m_FontCombo->setCurrentFont(QFont(l.Font.FaceName));
            if (l.Font.Height != 0)
                m_FontSizeCombo->setCurrentText(QString::number(std::lround(std::abs(l.Font.Height) * 72.0 / 96.0)));
        }
    }
    m_Filling = false;
}

void TTrackManagerForm::ChartMouseDown(QPointF pixel)
{
    TrackLabels& labels = m_Editor.Labels;
    const int picked = labels.Pick(pixel, Pixels());
    // A click on no label only clears the markers; the selection stays.
    if (picked == 0) {
        SetMarkers(false, false);
        return;
    }
    const bool icon = TrackLabels::KindOf(picked) == TrackLabelKind::Icon;
    const QString deleteButton = icon ? QStringLiteral("DeleteIconBtn") : QStringLiteral("DeleteLabelBtn");
    // With that kind's Delete toggle down, the click deletes the label and releases the toggle, so
    // each press deletes one label.
    if (m_Ribbon->Down(deleteButton)) {
        labels.Delete(picked);
        m_Ribbon->SetDown(deleteButton, false);
        SetMarkers(false, false);
        LabelChanged();
        return;
    }
    // Controls are refilled only when the selection changes, so clicking the selected label again
    // keeps what the controls show.
    const bool changed = labels.Selected() != picked;
    labels.Select(picked);
    if (changed)
        FillLabelControls();
    labels.Moved(picked, RotationRadians(m_Editor.Options));
    SetMarkers(!icon, icon);
    // The drag lasts until ChartMouseUp sets this back to 0.
    m_Dragged = picked;
}

void TTrackManagerForm::ChartMouseMove(QPointF pixel)
{
    if (m_Dragged == 0)
        return;
    TTrackLabelRec& r = m_Editor.Labels.Label(m_Dragged).Rec;
    // A tlamBoth label stores the point converted back by M2R; any other label stores the pixel
    // point as it is.
    if (r.AttachToData == TTextLabelAttach::tlamBoth) {
        const QPointF at = m_RChart->M2R(TrackLabels::kLayer, pixel.x(), pixel.y());
        r.PosX = at.x();
        r.PosY = at.y();
    } else {
        r.PosX = pixel.x();
        r.PosY = pixel.y();
    }
    m_Editor.Labels.Moved(m_Dragged, RotationRadians(m_Editor.Options));
    LabelChanged();
}

void TTrackManagerForm::ChartMouseUp()
{
    m_Dragged = 0;
}

void TTrackManagerForm::Flip(TrackLabelFlip flip, bool on)
{
    // The labels are flipped first, using the current rotation. Then the transform flag takes the
    // toggle's state and the curve is redrawn.
    m_Editor.Labels.Flip(flip, RotationRadians(m_Editor.Options));
    switch (flip) {
    case TrackLabelFlip::SwapXY: m_Editor.Transform.SwapXY = on; break;
    case TrackLabelFlip::MirrorX: m_Editor.Transform.MirrorX = on; break;
    case TrackLabelFlip::MirrorY: m_Editor.Transform.MirrorY = on; break;
    }
    ShowCurve();
}

bool TTrackManagerForm::LoadBackgroundFile(const QString& fileName)
{
    // The path is remembered even when the picture cannot be read.
    m_Paths.TrackBMPPath = fileName;
    QFile file(fileName);
    QByteArray bytes;
    // A file that cannot be opened, or that exceeds 64 MB, leaves the bytes empty, and
    // SetBackgroundFile gets them as they are.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestPictureFile)
        bytes = file.read(kLargestPictureFile);
    if (!m_Editor.SetBackgroundFile(bytes)) {
        m_Host.Status().StatusBarStatusText(
            Tr("The picture \"%1\" could not be read.").arg(QFileInfo(fileName).fileName()), StatusImageError, 15);
        return false;
    }
    ShowCurve();
    return true;
}

void TTrackManagerForm::ClearBackground()
{
    m_Editor.ClearBackground();
    ShowCurve();
}

void TTrackManagerForm::SetTile(bool on)
{
    m_Editor.SetTile(on);
    // FillControls sets both picture toggles back from the editor's state.
    FillControls();
    ShowCurve();
}

void TTrackManagerForm::SetStretch(bool on)
{
    m_Editor.SetStretch(on);
    FillControls();
    ShowCurve();
}

void TTrackManagerForm::showEvent(QShowEvent* event)
{
    // Wide enough for the command bar's groups, and on the screen.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // The window is widened to the bar's width plus 8, but no wider than the screen's room: a
        // 1000-pixel bar on a 1280-wide room asks for 1008.
        const int wanted = std::min(m_Ribbon->sizeHint().width() + 8, room.width());
        if (width() < wanted)
            resize(wanted, height());
        // The window moves left so its right edge stays in the room, but never past the room's
        // left edge.
        if (x() + width() > room.right())
            move(std::max(room.left(), room.right() - width()), y());
    }
    QDialog::showEvent(event);
    // "Use Driver" n for every open slot whose lap file logged g-forces.
    for (int slot = 1; slot <= 3; ++slot) {
        const TLapFile* lapFile = std::as_const(m_Session).DriverLapFile(slot);
        // A slot is enabled only when it is within the open driver count, open, and its lap file
        // logged g-forces. This is checked on every show.
        SetUseDriverEnabled(slot,
                            slot <= m_Session.OpenDriverCount() && m_Session.SlotOpen(slot) && lapFile
                                && lapFile->m_GForceEnabled);
    }
    // Scheme colours are applied on every show.
    SetStyleColor();
}

bool TTrackManagerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_RChart && event->type() == QEvent::Resize) {
        // The chart is told its new size and redrawn, and the event still goes on to the chart.
        m_RChart->SetViewSize(static_cast<QResizeEvent*>(event)->size());
        ShowCurve();
    }
    return QDialog::eventFilter(watched, event);
}
