// TSplitWizardForm: the modal split point wizard: pick a lap, place split points on its speed graph, keep them, send them.
#include "link/SplitWizardForm.h"

#include "link/SplitListHtml.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/Pictures.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "platform/PlainText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The open and save dialogs' file types.
QString SplitPointFilter()
{
    // Each description is followed by its pattern, separated by "|", in the form the open and save
    // dialogs are given.
    return Tr("Split point files (*.spf)|*.spf|All files (*.*)|*.*");
}

const QString WelcomeHeading = QStringLiteral("<FONT face=\"Arial\" size=\"22\"><b>Split Point Wizard</b></FONT>");
const QString WelcomeText = QStringLiteral(
    "This wizard helps you with the correct setting of split points on your <b>VELTRA</b> Laptimer.<br>Using this "
    "unique feature you will be able to go faster, faster. Using splits, enables you to analyse special segments of "
    "the track with times and all available minimum and maximum data. <br>You can always use the Laptimer itself to "
    "set the split points, but this wizard will enable you to set them directly on the speed graph. This ensures you "
    "set the split points at the correct place and before <i>any</i> braking. <br><br>Please notice, that using "
    "split points on a kart with four wheel brakes makes no sense. You can use splits from magnet as the only "
    "solution.");
const QString SelectLapText = QStringLiteral(
    "First choose a good stable lap.<br>Warm-up laps are not good for setting the split points. It is easy to see if "
    "the lap is a typical lap from the training and when you found the one you want, please press <B>Next</B>");
const QString SetPointsText = QStringLiteral(
    "Now place the split points. <br>You can move them by dragging them with the mouse and add a new point by "
    "dobble clicking on the graph. <BR>Right click near a split point to delete it. <BR><BR>Remember <B>not</B> to "
    "set the split points when braking the kart.");
const QString SaveText = QStringLiteral(
    "Now you are ready to review the split points you just placed. <BR><BR>The next thing is to find the Laptimer. "
    "Please connect the Laptimer to the PC using the USB cable and press the <B>Find Laptimer</B> button.<BR>If you "
    "do not connect the Laptimer, you will not be able to transfer the split points.");
const QString UpdateHeading =
    QStringLiteral("<FONT face=\"Arial\" size=\"22\"><b>Split Point Wizard Finishing</b></FONT>");
const QString UpdateText = QStringLiteral(
    "<B>Congratulation.</B> <BR><BR>You have now made some new split points and are ready to update your "
    "<B>VELTRA</B> Laptimer.<BR><BR>Press <b>Finish</b> to set the new split points and close this Wizard.<BR><BR>"
    "<BR><FONT color=\"#FF0000\"><B>WARNING....</B>  all the laps stored in the Laptimer will be deleted!</FONT>");

// Each sample of the lap curve is drawn green when accelerating and red otherwise. The split
// markers and their label boxes are grey.
const QColor AcceleratingColour(0x00, 0x80, 0x00); // green
const QColor BrakingColour(0xFF, 0x00, 0x00); // red
const QColor MarkerColour(0x80, 0x80, 0x80); // grey
// Fifty metres on each side gives the zoom graph a span of 100 m. FitRanges compares the zoom
// against exactly this span to tell whether it has already been set.
constexpr double ZoomHalfWidth = 50; // metres each side of the cursor in the zoom graph
// This is the index of the cursor cross-hair on the whole-lap and zoom graphs, used with both
// CrossHair and CrossHairSetPos.
constexpr int CursorCrossHair = 1;

// A top-left aligned, word-wrapped rich text label, used for the pages' headings and instructions.
QLabel* RichLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A list box is a framed rich text label. It does not wrap, so each line of SplitListRichText
// stays on one row. It is filled with the palette's base colour.
QLabel* ListBox(QWidget* parent, const QString& name)
{
    QLabel* label = RichLabel(parent, name, QString());
    label->setWordWrap(false);
    label->setFrameShape(QFrame::StyledPanel);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    label->setMargin(6);
    label->setMinimumWidth(260);
    return label;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With autoDefault off, pressing Enter in the dialog does not click these buttons.
    button->setAutoDefault(false);
    return button;
}

// All three graphs get the same margins, captions and dotted grid. Scale 1 is the scale that every
// other call on the graphs addresses.
Chart* Graph(QWidget* parent, const QString& name)
{
    auto* chart = new Chart(parent);
    chart->setObjectName(name);
    chart->setMinimumSize(200, 150);
    chart->SetMargins(56, 24, 16, 36);
    chart->ScaleX(1).Caption = Tr("Distance [m]");
    chart->ScaleY(1).Caption = Tr("Speed");
    chart->SetGridStyle(ChartGridStyle::BothDotted);
    return chart;
}

// Clamps a tab index to the five pages, 0 to 4. For example, -1 from currentChanged becomes 0.
SplitWizardPage PageOf(int index)
{
    return SplitWizardPage(std::clamp(index, 0, 4));
}

} // namespace

// The pages are built once and the dialog starts hidden. Every later showing resets its state in
// FormShow. Closing it does not count towards quitting the application.
TSplitWizardForm::TSplitWizardForm(QWidget* owner, SplitWizardContext context) : QDialog(owner), m_Context(context)
{
    setObjectName(QStringLiteral("SplitWizardForm"));
    setWindowTitle(QStringLiteral("Split Point Wizard"));
    setWindowIcon(Picture(QStringLiteral("split-wizard")));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);
    BuildPages();
    hide();
}

TSplitWizardForm::~TSplitWizardForm() = default;

void TSplitWizardForm::BuildPages()
{
    // The tabs are added in page order, so tab index i is SplitWizardPage(i). Both PageOf and
    // ApplyPages' setCurrentIndex rely on this order.
    AdvOfficePager1 = new QTabWidget(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    // Makes one tab page, adds it to the pager and returns the page's layout for its widgets.
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget(AdvOfficePager1);
        w->setObjectName(QLatin1String(name));
        AdvOfficePager1->addTab(w, QLatin1String(caption));
        auto* layout = new QVBoxLayout(w);
        return layout;
    };

    QVBoxLayout* welcome = page("WelcomePage", "Welcome");
    welcome->addWidget(RichLabel(this, QStringLiteral("WelcomeHeading"), WelcomeHeading));
    welcome->addWidget(RichLabel(this, QStringLiteral("WelcomeLabel"), WelcomeText));
    welcome->addStretch(1);

    QVBoxLayout* select = page("SelectPage", "Select Lap");
    select->addWidget(RichLabel(this, QStringLiteral("SelectLabel"), SelectLapText));
    // SplitGraph1 holds the drawn curve and the split markers. SplitGraph2 and SplitGraph3 show
    // copies of its items, made through ShareItems.
    SplitGraph1 = Graph(this, QStringLiteral("SplitGraph1"));
    select->addWidget(SplitGraph1, 1);
    auto* lapRow = new QHBoxLayout();
    LapSpinEdit = new QSpinBox(this);
    LapSpinEdit->setObjectName(QStringLiteral("LapSpinEdit"));
    // Laps 1 to 100 can be picked. The starting value is replaced by m_Pages.lap in FormShow.
    LapSpinEdit->setRange(1, 100);
    LapSpinEdit->setValue(2);
    auto* lapLabel = NewPlainLabel(Tr("Lap:"), this);
    lapLabel->setBuddy(LapSpinEdit);
    lapRow->addWidget(lapLabel);
    lapRow->addWidget(LapSpinEdit);
    lapRow->addStretch(1);
    select->addLayout(lapRow);

    QVBoxLayout* set = page("SetPointsPage", "Set Points");
    set->addWidget(RichLabel(this, QStringLiteral("SetPointsLabel"), SetPointsText));
    SplitGraph2 = Graph(this, QStringLiteral("SplitGraph2"));
    set->addWidget(SplitGraph2, 3);
    auto* zoomRow = new QHBoxLayout();
    SplitGraph3 = Graph(this, QStringLiteral("SplitGraph3"));
    SplitGraph3->SetCaption(Tr("Split Point - Zoom"));
    zoomRow->addWidget(SplitGraph3, 1);
    SplitListBox = ListBox(this, QStringLiteral("SplitListBox"));
    zoomRow->addWidget(SplitListBox);
    set->addLayout(zoomRow, 2);

    QVBoxLayout* save = page("SavePage", "Save");
    save->addWidget(RichLabel(this, QStringLiteral("SaveLabel"), SaveText));
    auto* lists = new QHBoxLayout();
    // Builds one titled group box holding a list box, stores that box in the member passed as
    // `box`, and adds the group to the Save page's row.
    auto listGroup = [this, lists](const char* name, const char* caption, QLabel*& box, const char* boxName) {
        auto* group = new QGroupBox(QLatin1String(caption), this);
        group->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(group);
        box = ListBox(group, QLatin1String(boxName));
        layout->addWidget(box);
        lists->addWidget(group);
    };
    listGroup("OldSplitGroup", "Split points in the Laptimer", OldSplitListBox, "OldSplitListBox");
    listGroup("NewSplitGroup", "New split points", NewSplitListBox, "NewSplitListBox");
    save->addLayout(lists, 1);
    auto* saveButtons = new QHBoxLayout();
    FindLaptimerBtn = Button(this, QStringLiteral("FindLaptimerBtn"), QStringLiteral("Find Laptimer"));
    LoadBtn = Button(this, QStringLiteral("LoadBtn"), QStringLiteral("Load Split Points"));
    SaveBtn = Button(this, QStringLiteral("SaveBtn"), QStringLiteral("Save Split Points"));
    saveButtons->addWidget(FindLaptimerBtn);
    saveButtons->addStretch(1);
    saveButtons->addWidget(LoadBtn);
    saveButtons->addWidget(SaveBtn);
    save->addLayout(saveButtons);

    QVBoxLayout* update = page("UpdatePage", "Update");
    update->addWidget(RichLabel(this, QStringLiteral("UpdateHeading"), UpdateHeading));
    update->addWidget(RichLabel(this, QStringLiteral("UpdateLabel"), UpdateText));
    // The warning is hidden until ApplyPages finds that m_Pages.magnetWarning is set.
    MagnetWarning =
        RichLabel(this, QStringLiteral("MagnetWarning"), SplitListRichText({SplitWizardPoints::MagnetSplitWarning()}));
    MagnetWarning->setWordWrap(true);
    MagnetWarning->setVisible(false);
    update->addWidget(MagnetWarning);
    update->addStretch(1);

    CancelBtn = Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    BackBtn = Button(this, QStringLiteral("BackBtn"), QStringLiteral("Back"));
    NextBtn = Button(this, QStringLiteral("NextBtn"), Tr("Next"));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AdvOfficePager1, 1);
    layout->addLayout(buttons);

    // This right-click menu serves both interactive graphs. Delete acts on the point nearest to
    // m_CursorX, which the press that opened the menu has just set.
    SplitPopupMenu = new QMenu(this);
    SplitPopupMenu->setObjectName(QStringLiteral("SplitPopupMenu"));
    QAction* del = SplitPopupMenu->addAction(Tr("Delete"));
    del->setObjectName(QStringLiteral("SplitDeletePopup"));
    QAction* delAll = SplitPopupMenu->addAction(Tr("Delete All"));
    delAll->setObjectName(QStringLiteral("SplitDeleteAllPopup"));
    connect(del, &QAction::triggered, this, [this] { DeleteNearestSplit(m_CursorX); });
    connect(delAll, &QAction::triggered, this, [this] { DeleteAllSplits(); });

    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(FindLaptimerBtn, &QPushButton::clicked, this, [this] { FindLaptimerBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    // m_Updating is set while the form changes the spin box or tabs itself. These handlers skip
    // such changes, so the form's own updates do not redraw or switch pages a second time.
    connect(LapSpinEdit, &QSpinBox::valueChanged, this, [this] {
        if (!m_Updating)
            DrawSplitLapGraph();
    });
    // A tab the user picks goes to m_Pages, which decides the page. ApplyPages then sets the tab
    // to the page m_Pages chose, which may differ from the one picked.
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_Updating)
            return;
        m_Pages.SelectPage(PageOf(index));
        ApplyPages();
        DrawSplitLapGraph();
    });
    // Only graphs 2 and 3 take the mouse. Their text labels can be dragged, and a vertical
    // cross-hair on layer 1 marks the cursor.
    for (Chart* graph : {SplitGraph2, SplitGraph3}) {
        graph->SetMouseAction(ChartMouseAction::DragLabel);
        ChartCrossHair& cursor = graph->CrossHair(CursorCrossHair);
        cursor.Mode = ChartCrossHairMode::Vertical;
        cursor.Colour = Qt::blue;
        cursor.Layer = 1;
    }
    // Each graph is wired with the other as its partner, so a drag started in one hides the
    // matching label in the other.
    ConnectGraph(SplitGraph2, SplitGraph3);
    ConnectGraph(SplitGraph3, SplitGraph2);
}

void TSplitWizardForm::ConnectGraph(Chart* graph, Chart* other)
{
    // whole is true only for the whole-lap graph, whose mouse moves also re-centre the zoom.
    const bool whole = graph == SplitGraph2;
    connect(graph, &Chart::MouseMoveInChart, this,
            [this, whole](bool inChart, Qt::MouseButtons, Qt::KeyboardModifiers, double x, double) {
                if (!inChart)
                    return;
                // For example, the cursor at 430 m sets the zoom graph to 380..480 m.
                CursorTo(x);
                // Moving over the whole lap zooms the other graph on the cursor.
                if (whole)
                    SplitGraph3->SetRangeX(1, x - ZoomHalfWidth, x + ZoomHalfWidth);
            });
    // A double-click adds a point only on the Set Points page. The point goes at the cursor placed
    // by the press that came just before.
    connect(graph, &Chart::DblClick, this, [this] {
        if (m_Pages.Page() == SplitWizardPage::SetPoints)
            AddSplitAt(m_CursorX);
    });
    connect(graph, &Chart::TextLabelMove, this, [this, graph, other](int which) {
        // The drag is ignored while another drag runs or when there are no points. The label's
        // caption is the point's number, so n is read back from it and must lie within
        // 1..fManualSplitNo.
        if (Dragging || m_Points.fManualSplitNo == 0)
            return;
        bool ok = false;
        const int n = graph->TextLabel(which).Caption.toInt(&ok);
        if (!ok || n < 1 || n > m_Points.fManualSplitNo)
            return;
        DragNo = n;
        Dragging = true;
        // The point's line goes while it moves; the other graph's label hides.
        SplitGraph1->RemoveItemsByClass(n);
        ShareItems();
        other->TextLabel(n).Visible = false;
        other->Changed();
    });
    connect(graph, &Chart::MouseDown, this, [this, graph](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        // A press puts the cursor where it is, for the double-click and the pop-up that may follow.
        if (graph->ChartRect().contains(QPointF(x, y)))
            CursorTo(graph->M2R(1, x, y).x());
        if (button == Qt::RightButton)
            SplitPopupMenu->popup(graph->mapToGlobal(QPoint(x, y)));
    });
    // Releasing the left button during a drag ends it, and the point takes the distance under the
    // mouse.
    connect(graph, &Chart::MouseUp, this, [this, graph](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::LeftButton && Dragging)
            MoveSplitTo(DragNo, graph->M2R(1, x, y).x());
    });
}

// The palette always follows the scheme. The chart colours change only when the scheme defines
// chart colours; otherwise the graphs keep the colours they had.
void TSplitWizardForm::SetStyleColor(const QString& schemeName)
{
    m_SchemeName = schemeName;
    setPalette(PaletteForScheme(schemeName));
    const std::optional<ChartSchemeColours> colours = ChartColoursForScheme(schemeName);
    if (!colours)
        return;
    for (Chart* graph : {SplitGraph1, SplitGraph2, SplitGraph3}) {
        graph->SetWindowColour(colours->window);
        graph->SetChartColour(colours->chart);
        graph->SetFrameColour(colours->frame);
        graph->CrossHair(CursorCrossHair).Colour = colours->crossHair; // the magnifier's first cursor colour
        // The x-scale colour is used for the graph's font and for both scales' lines and fonts.
        graph->SetFontColour(colours->xScale);
        for (ChartScale* scale : {&graph->ScaleX(1), &graph->ScaleY(1)}) {
            scale->Colour = colours->xScale;
            scale->FontColour = colours->xScale;
        }
        graph->Changed();
    }
}

void TSplitWizardForm::showEvent(QShowEvent* event)
{
    // FormShow runs on every showing, not only the first.
    QDialog::showEvent(event);
    FormShow();
}

void TSplitWizardForm::FormShow()
{
    Dragging = false;
    DragNo = 0;
    // An empty m_Curve forces DrawSplitLapGraph to build and draw the curve again, even when the
    // lap number is the same as last time.
    m_Curve = SplitLapCurve{};
    SplitGraph1->ClearGraf();
    ShareItems();
    // The points and the pages are both set up afresh from the session's first driver lap file
    // before any drawing.
    m_Points.Show(m_Context.session.DriverLapFile(1));
    m_Pages.Show();
    // This is guarded so the spin box's valueChanged does not draw before ApplyPages has set the
    // page.
    m_Updating = true;
    LapSpinEdit->setValue(m_Pages.lap);
    m_Updating = false;
    ApplyPages();
    DrawSplitLapGraph();
}

// Copies the state of m_Pages onto the widgets. m_Updating keeps the tab change made here from
// feeding back through currentChanged.
void TSplitWizardForm::ApplyPages()
{
    m_Updating = true;
    for (int i = 0; i < AdvOfficePager1->count(); ++i)
        AdvOfficePager1->setTabEnabled(i, m_Pages.TabEnabled(PageOf(i)));
    AdvOfficePager1->setCurrentIndex(int(m_Pages.Page()));
    BackBtn->setVisible(m_Pages.backVisible);
    BackBtn->setEnabled(m_Pages.backEnabled);
    // Only the last page's "Finish" is the pages' own; on every other page the button keeps the text the window
    // gave it, which is the word its instructions name.
    const bool saysFinish = m_Pages.Page() == SplitWizardPage::Update;
    // The button's own caption is saved only when the previous call did not show Finish. For
    // example, going Save, then Update, then Save restores the caption saved on the first Save.
    if (!m_NextSaysFinish)
        m_NextText = NextBtn->text();
    NextBtn->setText(saysFinish ? m_Pages.nextCaption : m_NextText);
    m_NextSaysFinish = saysFinish;
    NextBtn->setVisible(m_Pages.nextVisible);
    // Finish writes only after a good read of the timer that is still open.
    const bool finish = m_Pages.Page() == SplitWizardPage::Update;
    // Next is off while a search runs. On the Update page it also needs CanWrite, so Finish stays
    // off until a good read of a timer that is still open.
    NextBtn->setEnabled(m_Pages.nextEnabled && !m_Finding && (!finish || m_Context.exchange.CanWrite()));
    MagnetWarning->setVisible(m_Pages.magnetWarning);
    // Find is also disabled while a search runs, so it cannot be started a second time.
    FindLaptimerBtn->setEnabled(!m_Finding);
    ShowLists();
    m_Updating = false;
}

void TSplitWizardForm::ShowLists()
{
    SplitListBox->setText(SplitListRichText(m_Points.SplitListLines()));
    OldSplitListBox->setText(SplitListRichText(m_Pages.oldList));
    NewSplitListBox->setText(SplitListRichText(m_Pages.newList));
}

void TSplitWizardForm::NextBtnClick()
{
    // CanWrite is checked again before writing, even though the button is off without it. A
    // successful write closes the dialog through accept.
    if (m_Pages.Next() == SplitWizardPages::NextResult::Finish) {
        if (!m_Context.exchange.CanWrite())
            return;
        if (m_Context.exchange.WriteSplitPoints(m_Points.ActiveSet()))
            accept();
        else
            ApplyPages(); // the device is closed: a new search comes first
        return;
    }
    ApplyPages();
    DrawSplitLapGraph();
}

void TSplitWizardForm::BackBtnClick()
{
    m_Pages.Back();
    ApplyPages();
    DrawSplitLapGraph();
}

void TSplitWizardForm::CancelBtnClick()
{
    // Cancelling flags the exchange so a running search stops, then closes the dialog.
    m_Context.exchange.Cancel();
    QDialog::reject();
}

// Overriding reject sends Esc and the window's close box through the same cancel path as the
// Cancel button.
void TSplitWizardForm::reject()
{
    CancelBtnClick();
}

void TSplitWizardForm::FindLaptimerBtnClick()
{
    // This refuses a second click while a search is still running inside this call.
    if (m_Finding)
        return;
    m_Finding = true;
    // The first ApplyPages disables Next and Find for the exchange. TimerRead then hands the
    // outcome to the pages, and the second ApplyPages shows the result.
    ApplyPages();
    const SplitReadResult result = m_Context.exchange.FindLaptimer();
    m_Finding = false;
    m_Pages.TimerRead(result);
    ApplyPages();
}

void TSplitWizardForm::LoadBtnClick()
{
    const QString path = m_Context.files.OpenFileName(
        {Tr("Load Split Points"), SplitPointFilter(), QLatin1String(SplitPointExtension), QString()});
    // A cancelled dialog gives an empty path, and FileLoaded(false) still reaches the pages. A
    // file that fails to load returns early, leaving the points and pages as they were.
    if (!path.isEmpty()) {
        SplitPointSet set;
        QString error;
        if (!LoadSplitPointFile(path, set, &error)) {
            // The error is HTML-escaped, so names and system texts in it appear as written rather
            // than being read as markup.
            m_Context.dialog.ShowMessageDialog(Tr("Load Split Points"), error.toHtmlEscaped(), MessagePictureError,
                                               Tr("OK"), QString());
            return;
        }
        m_Points.LoadFile(set);
    }
    m_Pages.FileLoaded(!path.isEmpty());
    ApplyPages();
}

void TSplitWizardForm::SaveBtnClick()
{
    const QString path = m_Context.files.SaveFileName(
        {Tr("Save Split Points"), SplitPointFilter(), QLatin1String(SplitPointExtension), QString()});
    // A cancelled dialog saves nothing. The active set is written, sorted by SplitPointFileBytes.
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveSplitPointFile(path, m_Points.ActiveSet(), &error))
        m_Context.dialog.ShowMessageDialog(Tr("Save Split Points"), error.toHtmlEscaped(), MessagePictureError,
                                           Tr("OK"), QString());
}

void TSplitWizardForm::DrawSplitLapGraph()
{
    // Without a first driver lap file nothing is drawn, and the graphs keep what they already
    // show.
    if (!m_Context.session.DriverLapFile(1))
        return;
    const int lap = LapSpinEdit->value();
    // The curve is rebuilt only for a different lap or after a reset. For example, moving from
    // Select Lap to Set Points on lap 3 keeps the built curve and only refits the ranges.
    const bool fresh = lap != m_Curve.lap || m_Curve.Empty();
    if (fresh) {
        m_Curve = BuildSplitLapCurve(m_Context.session, lap);
        DrawCurve();
    }
    // The Select Lap page shows the lap whole; the Set Points page fits the whole-lap graph and the zoom's
    // height to it.
    const SplitWizardPage page = m_Pages.Page();
    // On the other pages, with an unchanged lap, the ranges stay as they are. The markers are
    // placed again every time.
    if (fresh || page == SplitWizardPage::SelectLap || page == SplitWizardPage::SetPoints)
        FitRanges(true, true);
    PlaceMarkers();
}

void TSplitWizardForm::DrawCurve()
{
    Chart& g = *SplitGraph1;
    // Painting is held back while the curve is drawn point by point, so the graph repaints once at
    // the end.
    g.SuppressPaint(true);
    g.ClearGraf();
    g.SetActiveLayer(1);
    // The curve is item class 0, which DeleteNearestSplit never deletes. Classes 1 to 8 are the
    // point markers.
    g.SetItemClass(0);
    g.SetPenWidth(2);
    const int lap = m_Curve.lap;
    for (size_t i = 0; i < m_Curve.speed.size(); ++i) {
        // The tag ties each segment to the lap and sample index. The sample's x is its index times
        // the step; for example, with a 2 m step, sample 150 lies at 300 m.
        g.SetDataTag(SplitCurveDataTag(1, lap, int(i)));
        g.SetDataColour(m_Curve.accelerating[i] ? AcceleratingColour : BrakingColour);
        const double x = m_Curve.step * double(i);
        if (i == 0)
            g.MoveTo(x, m_Curve.speed[i]);
        else
            g.DrawTo(x, m_Curve.speed[i]);
    }
    // The pen width and data tag are reset so the markers drawn later are neither thick nor tagged
    // as curve.
    g.SetPenWidth(1);
    g.SetDataTag(0);
    g.SuppressPaint(false);
}

void TSplitWizardForm::FitRanges(bool wholeLapX, bool zoomY)
{
    // Without a curve, the y range falls back to 0..1.
    double yLo = 0;
    double yHi = 1;
    if (!m_Curve.Empty()) {
        const auto [lo, hi] = std::minmax_element(m_Curve.speed.begin(), m_Curve.speed.end());
        // The margin is 5% of the speed span, but at least 1. Speeds 40..120 give a margin of 4
        // and a range of 36..124; a flat lap at 80 gives 79..81.
        const double margin = std::max(1.0, double(*hi - *lo) * 0.05);
        yLo = double(*lo) - margin;
        yHi = double(*hi) + margin;
    }
    // A length of 0 falls back to 1, so the x range is never empty.
    const double xHi = m_Curve.Length() > 0 ? m_Curve.Length() : 1.0;
    for (Chart* graph : {SplitGraph1, SplitGraph2}) {
        if (wholeLapX)
            graph->SetRangeX(1, 0, xHi);
        graph->SetRangeY(1, yLo, yHi);
    }
    if (zoomY)
        SplitGraph3->SetRangeY(1, yLo, yHi);
    // The zoom shows 100 m around the cursor; until the mouse has moved it, around where the cursor stands.
    const ChartRange zoom = SplitGraph3->RangeX(1);
    // The zoom is re-centred on the cursor only when its span is not 100 m or it lies wholly
    // outside 0..xHi. A zoom the mouse has already placed is kept.
    if (std::abs(zoom.Hi - zoom.Lo - 2 * ZoomHalfWidth) > 1e-6 || zoom.Lo > xHi || zoom.Hi < 0)
        SplitGraph3->SetRangeX(1, m_CursorX - ZoomHalfWidth, m_CursorX + ZoomHalfWidth);
}

// Labels sit 6% up from the bottom of the whole-lap graph's y range. For example, a range of
// 36..124 puts them at 41.28.
double TSplitWizardForm::LabelY() const
{
    const ChartRange y = SplitGraph2->RangeY(1);
    return y.Lo + (y.Hi - y.Lo) * 0.06;
}

// Removes classes 1 to 8, then draws one vertical line across the y range for each point. Each
// line is in class n, its point's number, so deletion and dragging can find it by number.
void TSplitWizardForm::PlaceMarkers()
{
    Chart& g = *SplitGraph1;
    const ChartRange y = SplitGraph2->RangeY(1);
    g.SuppressPaint(true);
    for (int n = 1; n <= MaxSplitPoints; ++n)
        g.RemoveItemsByClass(n);
    g.SetDataColour(MarkerColour);
    g.SetPenWidth(1);
    for (int n = 1; n <= m_Points.fManualSplitNo; ++n) {
        const double x = m_Points.fManualSplitBuf[size_t(n - 1)];
        g.SetItemClass(n);
        g.Line(x, y.Lo, x, y.Hi);
    }
    g.SetItemClass(0);
    g.SuppressPaint(false);
    ShareItems();

    // Labels 1 to 8 on graphs 2 and 3 match the points. Labels past the count are switched off, so
    // the label of a deleted point does not linger.
    const double labelY = LabelY();
    for (Chart* graph : {SplitGraph2, SplitGraph3}) {
        for (int n = 1; n <= MaxSplitPoints; ++n) {
            ChartTextLabel& label = graph->TextLabel(n);
            if (n > m_Points.fManualSplitNo) {
                label.Mode = ChartLabelMode::Off;
                label.Visible = false;
                continue;
            }
            label.Mode = ChartLabelMode::Box;
            label.Visible = true;
            label.Caption = QString::number(n);
            label.Attach = ChartLabelAttach::Both;
            label.Layer = 1;
            label.PosX = m_Points.fManualSplitBuf[size_t(n - 1)];
            label.PosY = labelY;
            label.FontColour = Qt::white;
            label.ColorBkg = MarkerColour;
            label.ColorBorder = MarkerColour;
            label.Transparent = false;
            label.Alignment = Qt::AlignLeft;
            label.VAlignment = Qt::AlignBottom;
            label.Draggable = true;
        }
        graph->Changed();
    }
}

// Graphs 2 and 3 show copies of graph 1's items. A change to graph 1 reaches them only through
// this call, so it follows every change there.
void TSplitWizardForm::ShareItems()
{
    for (Chart* graph : {SplitGraph2, SplitGraph3}) {
        graph->CopyItemsFrom(*SplitGraph1);
        graph->ShowGraf();
    }
    SplitGraph1->ShowGraf();
}

void TSplitWizardForm::CursorTo(double metres)
{
    // A non-finite position is ignored, so m_CursorX always stays a number.
    if (!std::isfinite(metres))
        return;
    m_CursorX = metres;
    for (Chart* graph : {SplitGraph2, SplitGraph3})
        graph->CrossHairSetPos(CursorCrossHair, metres, graph->CrossHair(CursorCrossHair).Y);
}

// Swaps in a menu supplied from outside and deletes the current one. A null menu, or the current
// one, changes nothing.
void TSplitWizardForm::UseHostedPopupMenu(QMenu* menu)
{
    if (!menu || menu == SplitPopupMenu)
        return;
    delete SplitPopupMenu;
    SplitPopupMenu = menu;
}

void TSplitWizardForm::AddSplitAt(double metres)
{
    // When AddPoint refuses the point, nothing is redrawn.
    if (!m_Points.AddPoint(metres))
        return;
    // Every edit follows the same order: change the points, rebuild their list text, redraw the
    // markers, then show the lists.
    m_Points.UpdateSplitList();
    PlaceMarkers();
    ShowLists();
}

void TSplitWizardForm::MoveSplitTo(int n, double metres)
{
    // The drag state is cleared first, so the next label move can start a new drag.
    Dragging = false;
    DragNo = 0;
    m_Points.MovePoint(n, metres);
    m_Points.UpdateSplitList();
    PlaceMarkers();
    ShowLists();
}

void TSplitWizardForm::DeleteNearestSplit(double metres)
{
    // The item of the whole-lap graph nearest on screen to `metres` at the bottom of the shown range, of any
    // kind: a point's marker line (its class is the point's number) is deleted, the lap curve (class 0) is not.
    Chart& g = *SplitGraph1;
    // The search point lies at the bottom of the shown speed range, which every marker line
    // reaches. The distance is measured in screen pixels.
    const QPointF at = g.R2M(1, metres, SplitGraph2->RangeY(1).Lo);
    const int item = g.FindNearestItemScreen(at.x(), at.y());
    ChartItemParams p;
    if (item < 0 || !g.GetItemParams(item, p) || p.ItemClass == 0)
        return;
    const int n = p.ItemClass;
    // A class above the count belongs to no current point and is left alone.
    if (n > m_Points.fManualSplitNo)
        return;
    m_Points.DelSplit(n);
    m_Points.UpdateSplitList();
    PlaceMarkers();
    ShowLists();
}

void TSplitWizardForm::DeleteAllSplits()
{
    // Clearing all points follows the same order of steps as the other edits.
    m_Points.DeleteAll();
    m_Points.UpdateSplitList();
    PlaceMarkers();
    ShowLists();
}
