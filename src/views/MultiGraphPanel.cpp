// The multi-channel graph panel: its grid, chart, menus, colour editing, mouse and cursor read-out.
#include "views/MultiGraphPanel.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/text/NumberText.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartRenderer.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ColourSelector.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/MultiGraphCursor.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int GridRowHeight = 19; // px
constexpr int LeftPanelWidth = 185; // px
constexpr int BottomPanelHeight = 20; // px
// The captions are only marked for translation here. FillGrid translates them, in the order of
// rows 18..21 (index r - MultiRowDriver).
const char* const ReadoutCaptions[] = {TrNoop("Driver"), TrNoop("Lap"), TrNoop("Position"), TrNoop("Time")};

ChartMouseAction ActionOf(int mode)
{
    switch (mode) {
    case ZoomModePan: return ChartMouseAction::Pan;
    case ZoomModeWindow: return ChartMouseAction::ZoomWindow;
    case ZoomModeDrag: return ChartMouseAction::ZoomDrag;
    // Snap and None give the chart no mouse action of its own: the panel handles those modes in
    // ChartMouseDown and ChartMouseMove.
    default: return ChartMouseAction::None;
    }
}

} // namespace

MultiGraphPanel::MultiGraphPanel(Session& session, ViewManager& manager, ViewHost& host, MultiGraphHost& panelHost,
                                 QWidget* parent)
    : QWidget(parent), m_Session(session), m_Manager(manager), m_Host(host), m_PanelHost(panelHost)
{
    setObjectName(QStringLiteral("MultiGraphPanel"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* splitter = m_Splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("MultiSplitter"));
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("MultiLeftPanel"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Row 0 is the header, so the table has one line fewer than the grid rows, and row r sits in
    // line r - 1.
    m_Grid = new QTableWidget(MultiGridRowCount - 1, MultiGridColCount, left);
    m_Grid->setObjectName(QStringLiteral("MultiChannelsGrid"));
    leftLayout->addWidget(m_Grid);
    m_Chart = new Chart(splitter);
    m_Chart->setObjectName(QStringLiteral("MultiChart"));
    splitter->addWidget(left);
    splitter->addWidget(m_Chart);
    splitter->setStretchFactor(1, 1);
    m_LeftWidth = LeftPanelWidth;
    // Both panes get a width at once; the left one is kept in m_LeftWidth for MultiLeftPanelWidth
    // while the panel is hidden.
    splitter->setSizes({LeftPanelWidth, 800});
    outer->addWidget(splitter, 1);
    // The bottom panel's track chart and charts have no function: the panel stays hidden. It holds the
    // temperature buttons the slot commands show and hide by the open lap files' sensors.
    auto* bottom = m_BottomPanel = new QWidget(this);
    bottom->setObjectName(QStringLiteral("MultiBottomPanel"));
    bottom->setFixedHeight(BottomPanelHeight);
    auto* bottomLayout = new QHBoxLayout(bottom);
    for (int n = 1; n <= 3; ++n) {
        auto* button = new QToolButton(bottom);
        button->setObjectName(QStringLiteral("MultiTemp%1Btn").arg(n));
        button->setText(QStringLiteral("Temp %1").arg(n));
        bottomLayout->addWidget(button);
    }
    bottom->hide();
    outer->addWidget(bottom);

    SetupMultiChart(*m_Chart);
    m_Chart->SetMargins(60, 24, 20, 40);
    m_Chart->ScaleX(1).Caption = Tr("Lap Distance [m]");
    // The drawer holds references to m_Rows, the session and the manager's graph records and curve
    // fit, so these must outlive the panel. The destructor deletes the drawer.
    m_Drawer = new MultiGraphDrawer(*m_Chart, m_Rows, session, manager.GraphForms, manager.CurveFit);
    m_Selector = new ColourSelector(this);
    connect(m_Selector, &ColourSelector::SelectColor, this,
            [this](const QColor& colour) { SelectColour(m_ColourRow, colour); });

    // BuildGrid creates the cell items that FillGrid and SetStyleColor then write to through Cell,
    // so this order must stay.
    BuildGrid();
    BuildMenus();
    FillGrid();
    SetStyleColor(host.ColorScheme());

    connect(m_Chart, &Chart::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { ChartMouseDown(button, x, y); });
    // A Ctrl pan ends on the button's release or when the mouse leaves the chart, as on graph windows.
    connect(m_Chart, &Chart::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::LeftButton)
            m_Manager.PanMouseUp();
    });
    connect(m_Chart, &Chart::MouseLeave, this, [this] { m_Manager.PanMouseLeave(0); });
    connect(m_Chart, &Chart::MouseMoveInChart, this,
            [this](bool inChart, Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double y) {
                ChartMouseMove(inChart, buttons, x, y);
            });
    connect(m_Chart, &Chart::MouseEnter, this, &MultiGraphPanel::ChartMouseEnter);
    connect(m_Chart, &Chart::DataRenderedEvent, this, [this](QPainter* painter, int top, int left) {
        if (!m_MarkPlaced)
            return;
        // The mark is drawn in the overlay. Its real coordinates on its layer are turned into
        // chart pixels and moved by the data area's offset into the painter's frame.
        const QPointF at = m_Chart->R2M(m_MarkLayer, m_MarkX, m_MarkY) - QPointF(left, top);
        painter->save();
        painter->setPen(m_MarkColour);
        painter->setBrush(m_MarkColour);
        ChartRenderer::DrawMark(*painter, at, 25);
        painter->restore();
    });
    // The chart filter catches right presses for the menu; the parent filter keeps the panel sized
    // to its parent.
    m_Chart->installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
    // A closed slot's curves go at once, also while the panel is hidden.
    QObject::connect(&session.Notifier(), &SessionNotifier::SlotClosed, &m_Subscriptions,
                     [this](int slot) { RemoveSlotItems(slot); });
    SetMultiZoomMode(ZoomModeSnap);
}

MultiGraphPanel::~MultiGraphPanel()
{
    delete m_Drawer;
}

void MultiGraphPanel::BuildGrid()
{
    m_Grid->setHorizontalHeaderLabels({Tr("En"), Tr("Col"), Tr("Channel"), Tr("Value"), Tr("Value 2"), Tr("Value 3")});
    m_Grid->verticalHeader()->hide();
    m_Grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    m_Grid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    m_Grid->horizontalHeader()->setFixedHeight(GridRowHeight);
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_Grid->setFocusPolicy(Qt::NoFocus);
    m_Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // m_Filling keeps the itemChanged handler from storing and redrawing while the check boxes are
    // set up.
    m_Filling = true;
    for (int row = 1; row < MultiGridRowCount; ++row)
        for (int col = 0; col < MultiGridColCount; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            // Only the channel rows' first column gets a check box; the read-out rows 18..21 have
            // none.
            if (col == MultiColEnable && MultiChannelTable::IsChannelRow(row)) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(Qt::Unchecked);
            }
            item->setFlags(flags);
            m_Grid->setItem(row - 1, col, item);
        }
    m_Filling = false;
    // The table's lines count from 0; adding 1 gives the row numbers used everywhere else.
    connect(m_Grid, &QTableWidget::cellClicked, this, [this](int line, int col) { GridClickCell(line + 1, col); });
    connect(m_Grid, &QTableWidget::cellDoubleClicked, this, [this](int line, int) { GridDoubleClick(line + 1); });
    connect(m_Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_Filling || !item || item->column() != MultiColEnable)
            return;
        const int row = item->row() + 1;
        if (!MultiChannelTable::IsChannelRow(row))
            return;
        // Only a channel row's enable column is stored, and every open slot is redrawn so that
        // layers are handed out again.
        m_Rows.Grid(row).Enabled = item->checkState() == Qt::Checked;
        RedrawAll();
    });
    connect(m_Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int line = m_Grid->rowAt(at.y());
        if (line >= 0)
            GridRightClickCell(line + 1, m_Grid->viewport()->mapToGlobal(at));
    });
}

void MultiGraphPanel::BuildMenus()
{
    m_ChartMenu = new QMenu(this);
    m_ChartMenu->setObjectName(QStringLiteral("MultiPopupMenu"));
    m_ChartMenu->addSection(Tr("Cursor Mode"));
    auto* modes = new QActionGroup(m_ChartMenu);
    const struct
    {
        int mode;
        const char* caption;
        const char* name;
    } entries[] = {{ZoomModeFree, "None", "MultiNonePopup"},
                   {ZoomModeSnap, "Snap", "MultiSnapPopup"},
                   {ZoomModeWindow, "Zoom Window", "MultiZoomWindowPopup"},
                   {ZoomModePan, "Pan", "MultiPanPopup"},
                   {ZoomModeDrag, "Zoom && Drag", "MultiZoomDragPopup"}};
    for (const auto& e : entries) {
        QAction* action = m_ChartMenu->addAction(QString::fromLatin1(e.caption));
        action->setObjectName(QString::fromLatin1(e.name));
        action->setCheckable(true);
        modes->addAction(action);
        m_ModeActions[e.mode] = action;
        // Each entry's action is stored under its mode, so SetMultiZoomMode and ChartRightClick
        // can check the entry for a mode.
        connect(action, &QAction::triggered, this, [this, mode = e.mode] { SetMultiZoomMode(mode); });
    }
    m_SingleAction = m_ChartMenu->addAction(Tr("Single channel"));
    m_SingleAction->setObjectName(QStringLiteral("MultiSingleChannelPopup"));
    m_SingleAction->setCheckable(true);
    // With "Single channel" checked, only the selected row's layer reacts to the mouse.
    connect(m_SingleAction, &QAction::toggled, this, [this](bool on) { ShowMultiChannelCurves(!on); });
    // What the zoom entries should do is not settled: they are shown and do nothing.
    m_ChartMenu->addSection(Tr("Zoom"));
    for (const QString& caption : {Tr("In"), Tr("Out"), Tr("Zoom all")})
        m_ChartMenu->addAction(caption)->setEnabled(false);
    m_ChartMenu->addSection(Tr("Appearance"));
    m_GridXAction = m_ChartMenu->addAction(Tr("Grid X"));
    m_GridXAction->setObjectName(QStringLiteral("MultiGridXPopup"));
    m_GridYAction = m_ChartMenu->addAction(Tr("Grid Y"));
    m_GridYAction->setObjectName(QStringLiteral("MultiGridYPopup"));
    m_ZerolineAction = m_ChartMenu->addAction(Tr("Zeroline"));
    m_ZerolineAction->setObjectName(QStringLiteral("MultiZerolinePopup"));
    for (QAction* a : {m_GridXAction, m_GridYAction, m_ZerolineAction})
        a->setCheckable(true);
    // Each grid entry changes its own axis and keeps the other's current setting.
    connect(m_GridXAction, &QAction::triggered, this, [this](bool on) { SetGrid(on, MultiGridY); });
    connect(m_GridYAction, &QAction::triggered, this, [this](bool on) { SetGrid(MultiGridX, on); });
    connect(m_ZerolineAction, &QAction::triggered, this, [this](bool on) { MultiZeroline = on; });

    m_GridMenu = new QMenu(this);
    m_GridMenu->setObjectName(QStringLiteral("MultiChannelsPopupMenu"));
    m_GridMenu->addSection(Tr("Channel"));
    // These entries act on m_MenuRow, which GridRightClickCell sets before the menu pops up.
    m_GridMenu->addAction(Tr("Toogle channel"), this, [this] { ToggleChannel(m_MenuRow); });
    m_GridMenu->addAction(Tr("Show Y-scale"), this, [this] { ShowYScale(m_MenuRow); });
    m_GridMenu->addSection(Tr("Show"));
    m_GridMenu->addAction(Tr("Hide channel"), this, [this] { HideChannel(m_MenuRow); });
    m_GridMenu->addAction(Tr("Show all"), this, [this] { ShowAllChannels(); });
    m_GridMenu->addSection(Tr("Setup"));
    m_PropertiesAction = m_GridMenu->addAction(Tr("Properties"), this, [this] { Properties(); });
}

QTableWidgetItem* MultiGraphPanel::Cell(int row, int column) const
{
    // Gives null outside rows 1..21. The callers in this file that dereference it pass only rows
    // in that range.
    return row >= 1 && row < MultiGridRowCount ? m_Grid->item(row - 1, column) : nullptr;
}

QString MultiGraphPanel::CellText(int row, int column) const
{
    const QTableWidgetItem* item = Cell(row, column);
    return item ? item->text() : QString();
}

void MultiGraphPanel::FillGrid()
{
    m_Filling = true;
    const GridSchemeColours colours = GridColoursForScheme(m_Host.ColorScheme());
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        const MultiGridRow& grid = m_Rows.Grid(row);
        const QColor colour = FromWindowsColour(grid.Colour);
        // With m_Filling set, writing the check states does not trigger the redraw of the change
        // handler.
        Cell(row, MultiColEnable)->setCheckState(grid.Enabled ? Qt::Checked : Qt::Unchecked);
        Cell(row, MultiColColour)->setBackground(colour);
        Cell(row, MultiColName)->setText(m_Rows.ShownName(row));
        Cell(row, MultiColName)->setForeground(colour);
        // Hidden rows stay in the table but are hidden as lines, keeping row r in line r - 1.
        m_Grid->setRowHidden(row - 1, m_Rows.Rec(row).Hidden);
    }
    for (int r = MultiRowDriver; r <= MultiRowTime; ++r) {
        Cell(r, MultiColName)->setText(TrFrom(ReadoutCaptions[r - MultiRowDriver]));
        Cell(r, MultiColName)->setForeground(colours.font);
    }
    m_Filling = false;
    SelectRow(m_Rows.MultiRow);
}

void MultiGraphPanel::SelectRow(int row)
{
    // The selected row's columns from the short name on stand out on a light (or, under "Black", a dark) band.
    const bool black = m_Host.ColorScheme() == SchemeBlack;
    // The band covers the name and value columns of the selected row only. A row outside 1..17
    // leaves every row plain.
    const QColor band = black ? QColor(0x40, 0x40, 0x50) : QColor(0xCC, 0xE4, 0xF7);
    const QColor plain = GridColoursForScheme(m_Host.ColorScheme()).grid;
    for (int r = 1; r <= MultiChannelRowCount; ++r)
        for (int col = MultiColName; col < MultiGridColCount; ++col)
            Cell(r, col)->setBackground(r == row ? band : plain);
}

QString MultiGraphPanel::LoadMultiChannels(const QString& fileName)
{
    // The grid is refilled even when the file is refused, and the refusal text goes back to the
    // caller; an empty text means it was read.
    const IniFile ini(fileName);
    // A refused file changes nothing: the rows keep what they hold (the defaults before any read).
    if (!ini.Refused())
        m_Rows.Load(ini);
    FillGrid();
    return ini.Refusal();
}

bool MultiGraphPanel::SaveMultiChannels(const QString& fileName, QString* error, QString* refusal) const
{
    // Any refusal is handed out through the pointer, but every row's keys are still written; the
    // result is UpdateFile's success, with its error text in `error`.
    IniFile ini(fileName);
    if (refusal)
        *refusal = ini.Refusal();
    m_Rows.Save(ini);
    return ini.UpdateFile(error);
}

void MultiGraphPanel::ShowValueColumns(int openDriverCount)
{
    // Value column k shows only while slot k is open: with one open driver, "Value 2" and "Value
    // 3" are both hidden.
    m_Grid->setColumnHidden(MultiColValue + 1, openDriverCount < 2);
    m_Grid->setColumnHidden(MultiColValue + 2, openDriverCount < 3);
}

void MultiGraphPanel::SwitchedOn(int openDriverCount)
{
    // Showing the panel sets the columns for the open slots, refits them, and returns to snap
    // mode.
    ShowValueColumns(openDriverCount);
    FitGrid();
    SetMultiZoomMode(ZoomModeSnap);
    raise();
}

int MultiGraphPanel::NarrowColumnWidth(int col) const
{
    // The check and colour columns are 24 pixels, or as wide as their heading: a language's longer word ("Farve")
    // would otherwise be cut to its middle.
    const QTableWidgetItem* heading = m_Grid->horizontalHeaderItem(col);
    // The heading gets 10 pixels of room beyond its text; without a heading item the width is 24.
    const int text = heading ? m_Grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) + 10 : 0;
    return std::max(24, text);
}

void MultiGraphPanel::FitGrid()
{
    // Columns start at their content width. The check and colour columns then take
    // NarrowColumnWidth, and every other shown column gets 20 pixels more.
    m_Grid->resizeColumnsToContents();
    int sum = 0, shown = 0;
    for (int col = 0; col < MultiGridColCount; ++col) {
        if (m_Grid->isColumnHidden(col))
            continue;
        m_Grid->setColumnWidth(col, col <= MultiColColour ? NarrowColumnWidth(col) : m_Grid->columnWidth(col) + 20);
        sum += m_Grid->columnWidth(col);
        ++shown;
    }
    // With two or fewer shown columns there is nothing from the name column on to widen, and the
    // share below would divide by zero.
    if (shown <= 2)
        return;
    // A grid too narrow for its columns makes the splitter give it the room they need.
    const int needed = sum + 8 + m_Grid->frameWidth() * 2;
    // The splitter hands the grid the width it needs only if the chart keeps more than 200 pixels;
    // the two panes' total stays the same.
    if (m_Splitter && needed > m_Grid->width() && m_Splitter->width() > needed + 200) {
        const int total = m_Splitter->sizes().value(0) + m_Splitter->sizes().value(1);
        m_Splitter->setSizes({needed, std::max(0, total - needed)});
    }
    // What is left of the grid's width is shared by the columns from the short name on.
    const int extra = (m_Grid->width() - sum - 8) / (shown - 2);
    if (extra <= 0)
        return;
    for (int col = MultiColName; col < MultiGridColCount; ++col)
        if (!m_Grid->isColumnHidden(col))
            m_Grid->setColumnWidth(col, m_Grid->columnWidth(col) + extra);
}

void MultiGraphPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitGrid();
}

void MultiGraphPanel::hideEvent(QHideEvent* event)
{
    // A hidden splitter is not laid out: the width it had when shown is kept for the next showing and for
    // whoever asks meanwhile.
    if (m_Splitter->sizes().value(0) > 0)
        m_LeftWidth = m_Splitter->sizes().value(0);
    QWidget::hideEvent(event);
}

int MultiGraphPanel::MultiLeftPanelWidth() const
{
    // While shown, the splitter's real width is given; while hidden, the width kept by hideEvent
    // or by the setter.
    return isVisible() ? m_Splitter->sizes().value(0) : m_LeftWidth;
}

void MultiGraphPanel::SetMultiLeftPanelWidth(int width)
{
    m_LeftWidth = std::max(width, 0);
    const QList<int> sizes = m_Splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The chart pane gets the rest of the total, or 800 when the total is not larger: with a total
    // of 600 and a width of 700, the sizes become 700 and 800.
    m_Splitter->setSizes({m_LeftWidth, total > m_LeftWidth ? total - m_LeftWidth : 800});
}

int MultiGraphPanel::MultiBottomPanelHeight() const
{
    return m_BottomPanel->height();
}

void MultiGraphPanel::SetMultiBottomPanelHeight(int height)
{
    // A negative height becomes 0.
    m_BottomPanel->setFixedHeight(std::clamp(height, 0, QWIDGETSIZE_MAX));
}

bool MultiGraphPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The parent's resize still goes on to the parent, because this branch does not return true.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect()); // the panel fills the area it lies over
    // A right press on the chart is consumed here: the menu pops up and the chart never sees the
    // press.
    if (watched == m_Chart && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ChartRightClick(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MultiGraphPanel::SetStyleColor(const QString& scheme)
{
    TGraphForm::SetRChartColor(*m_Chart, scheme);
    const GridSchemeColours colours = GridColoursForScheme(scheme);
    QPalette palette = m_Grid->palette();
    palette.setColor(QPalette::Base, colours.grid);
    palette.setColor(QPalette::Text, colours.font);
    m_Grid->setPalette(palette);
    // The read-out captions are recoloured for the new scheme; the channel names keep their curve
    // colours.
    for (int r = MultiRowDriver; r <= MultiRowTime; ++r)
        Cell(r, MultiColName)->setForeground(colours.font);
    SelectRow(m_Rows.MultiRow);
}

// ---- drawing -------------------------------------------------------------------------------------

void MultiGraphPanel::DrawMultiGraph(int slot, int lap, bool clear, bool finish)
{
    // The drawer's grid flags are refreshed before every pass, so a finishing pass sets the
    // current grid style.
    m_Drawer->SetGrid(MultiGridX, MultiGridY);
    m_Drawer->DrawMultiGraph(slot, lap, clear, finish);
}

void MultiGraphPanel::DrawAllChecked(int slot)
{
    if (slot < 1 || slot > 3)
        return;
    // The highlight is the graph windows' concern: their next redraw drops a highlighted lap that is no longer
    // checked. This chart draws no highlight, so it leaves it as it is.
    m_MarkPlaced = false;
    // The clear suspends painting; it is released at the end even when the slot has no lap file.
    DrawMultiGraph(slot, 0, true, false);
    if (const TLapFile* lapFile = m_Session.DriverLapFile(slot)) {
        // Only the last lap, which the slot is left viewing, is loaded with its track.
        int lastChecked = 0;
        // The search runs down from the last lap: with laps 2 and 5 checked and a last lap of 7,
        // lap 5 is the one loaded with its track.
        for (int lap = lapFile->m_LastLap; lap >= 1 && lastChecked == 0; --lap)
            if (m_Session.Laps().LapChecked(slot, lap))
                lastChecked = lap;
        for (int lap = 1; lap <= lapFile->m_LastLap; ++lap) {
            if (!m_Session.Laps().LapChecked(slot, lap))
                continue;
            if (lap == lastChecked)
                m_Session.LoadLap(slot, lap);
            else
                m_Session.LoadLapChannels(slot, lap);
            // Each checked lap is drawn and then finished, so every lap's layers get their ranges
            // before the next lap is drawn.
            DrawMultiGraph(slot, lap, false, false);
            DrawMultiGraph(slot, lap, false, true);
        }
    }
    if (m_Chart->IsPaintSuppressed())
        m_Chart->SuppressPaint(false);
}

void MultiGraphPanel::RedrawAll()
{
    // Every open slot, up to three, is cleared and drawn again in slot order.
    for (int s = 1; s <= std::clamp(m_Session.OpenDriverCount(), 0, 3); ++s)
        DrawAllChecked(s);
}

void MultiGraphPanel::RemoveSlotItems(int slot)
{
    // Only the closed slot's items go; painting is not suspended and the other slots' curves stay.
    m_Chart->RemoveItemsByClass(slot);
    m_MarkPlaced = false;
}

// ---- cursor --------------------------------------------------------------------------------------

double MultiGraphPanel::Slot1Resolution() const
{
    // Slot 1's resolution is used for positions when no snapped slot gives one, and it is 1 m per
    // sample when slot 1 has no viewed lap.
    const TViewingLap* view = m_Session.DriverViewingLap(1);
    return view ? MultiSampleStep(*view) : 1.0;
}

void MultiGraphPanel::MultiSetCursor(int samplePosition, uint32_t tag)
{
    m_Chart->SuppressPaint(true);
    m_MarkPlaced = false;
    // The mark is white on a black chart and black on any other chart colour.
    m_MarkColour = m_Chart->ChartColour() == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    const double res = Slot1Resolution();
    if (m_ZoomMode != ZoomModeSnap) {
        // Outside snap mode, the cross-hair follows the sample position in slot 1's metres, and
        // the data index is that X turned back into a sample.
        const double x = samplePosition * res;
        m_Chart->CrossHairSetPos(1, x, m_Chart->CrossHair(1).Y);
        m_DataContainerIndex = SamplePosition(x, false, res);
    } else if (TagSlot(tag) >= 1) {
        const int slot = TagSlot(tag);
        const int sample = TagSample(tag);
        m_DataContainerIndex = sample;
        const TMultiChannelRec& rec = m_Rows.Rec(m_Rows.MultiRow);
        const TViewingLap* view = m_Session.DriverViewingLap(slot);
        // The mark needs the selected row to have a curve layer, and its channel to be a display
        // channel, before the channel's data is indexed.
        if (view && rec.Layer >= 1 && rec.Channel < kDisplayChannelCount) {
            const TViewingData& data = view->m_GraphData[rec.Channel];
            const double x = sample * MultiSampleStep(*view);
            m_Chart->CrossHairSetPos(1, x, m_Chart->CrossHair(1).Y);
            // The mark is placed only where the slot's channel has that sample; the cross-hair
            // moves regardless.
            if (size_t(sample) < std::min<size_t>(data.m_Length, data.m_Data.size())) {
                m_MarkX = x;
                m_MarkY = data.m_Data[size_t(sample)];
                m_MarkLayer = rec.Layer;
                m_MarkPlaced = true;
            }
        }
        // The grid read-out is refreshed even when the slot has no viewed lap; MultiCursorReadout
        // then returns empty values.
        ApplyReadout(tag);
    } else {
        // A snap cursor without a slot in its tag only moves the cross-hair.
        m_Chart->CrossHairSetPos(1, samplePosition * res, m_Chart->CrossHair(1).Y);
    }
    m_Chart->SuppressPaint(false);
    m_Chart->OverlayChanged();
}

void MultiGraphPanel::ApplyReadout(uint32_t tag)
{
    const MultiReadout readout = MultiCursorReadout(m_Session, m_Rows, tag);
    // When the cursor's slot has no time sample there, the four place rows keep their previous
    // text.
    if (readout.Placed) {
        Cell(MultiRowDriver, MultiColValue)->setText(readout.Driver);
        Cell(MultiRowLap, MultiColValue)->setText(readout.Lap);
        Cell(MultiRowPosition, MultiColValue)->setText(readout.Position);
        Cell(MultiRowTime, MultiColValue)->setText(readout.Time);
    }
    const int open = std::clamp(m_Session.OpenDriverCount(), 0, 3);
    ShowValueColumns(open);
    for (int k = 1; k <= open; ++k)
        for (int row = 1; row <= MultiChannelRowCount; ++row)
            Cell(row, MultiColName + k)->setText(readout.Values[size_t(row)][size_t(k)]);
    FitGrid(); // the columns take the width of the values now shown
}

// ---- mouse ---------------------------------------------------------------------------------------

void MultiGraphPanel::ChartMouseEnter()
{
    // While the manager reports sliding, entering the chart changes neither the axis read-outs nor
    // the cross-hair.
    if (m_Manager.Sliding)
        return;
    m_Host.ShowAxisReadouts();
    m_Chart->CrossHair(1).Mode = ChartCrossHairMode::Vertical;
}

void MultiGraphPanel::SnapAt(QPointF pixel, bool move)
{
    // The nearest point of the selected row's curves (every slot's share its layer): its value is read out in the
    // row's format, so a point of another row's curve would show, say, an engine speed in km/h.
    // A row that draws no curve has no point to take (layer 0 would search every row's).
    const TMultiChannelRec& rec = m_Rows.Rec(m_Rows.MultiRow);
    if (rec.Layer < 1)
        return;
    // The search is limited to curves on the selected row's layer, of any item class, so the point
    // may belong to any slot's curve of that row.
    const int item =
        m_Chart->FindNearestItemScreen(pixel.x(), pixel.y(), ChartKindCurve, ChartAnyClass, rec.Layer, -1);
    ChartItemParams p;
    if (item < 0 || !m_Chart->GetItemParams(item, p))
        return;
    // The point's X and Y are shown in the selected row's position and value formats.
    m_Host.SetAxisReadouts(MultiReadoutText(rec.PosFormat, p.X), MultiReadoutText(rec.ValueFormat, p.Y));
    m_MarkX = p.X;
    m_MarkY = p.Y;
    m_MarkLayer = p.Layer;
    m_MarkPlaced = true;
    m_Chart->CrossHairSetPos(1, p.X, p.Y);
    // A press only marks and reads out the point; the lap, the snap slot and the cursor stay as
    // they are.
    if (!move) {
        m_Chart->OverlayChanged();
        return;
    }
    const int slot = TagSlot(p.Tag);
    const int lap = TagLap(p.Tag);
    const TViewingLap* view = m_Session.DriverViewingLap(slot);
    if (!view)
        return;
    // When the point's lap is not the lap its slot views, that lap is loaded first, so the cursor
    // read-out reads the lap the point belongs to.
    if (view->m_LapNumber != lap)
        m_Session.LoadLap(slot, lap);
    m_Manager.SnapLap = lap;
    m_Manager.SnapDriver = slot;
    const TViewingLap* now = m_Session.DriverViewingLap(slot);
    const double step = now ? MultiSampleStep(*now) : 1.0;
    // The sample is taken from the point's X with the step of the lap now loaded, and the point's
    // tag drives the read-out.
    MultiSetCursor(SamplePosition(p.X, false, step), p.Tag);
    // The mark stands on the item found (MultiSetCursor places it on the selected row's curve when it can).
    if (!m_MarkPlaced) {
        m_MarkX = p.X;
        m_MarkY = p.Y;
        m_MarkLayer = p.Layer;
        m_MarkPlaced = true;
    }
}

void MultiGraphPanel::FreeAt(double x, double y)
{
    const TMultiChannelRec& rec = m_Rows.Rec(m_Rows.MultiRow);
    m_Host.SetAxisReadouts(MultiReadoutText(rec.PosFormat, x), MultiReadoutText(rec.ValueFormat, y));
    const TViewingLap* view = m_Session.DriverViewingLap(1);
    // Slot 1's engine speed channel sets the limit for the sample index, so the free cursor stays
    // within that lap's samples.
    const int samples = view
        ? int(std::min<size_t>(view->m_GraphData[kChannelRpm].m_Length, view->m_GraphData[kChannelRpm].m_Data.size()))
        : 0;
    // Without samples (an empty lap) the cursor stands at 0.
    const int sample = samples > 0 ? std::clamp(SamplePosition(x, false, Slot1Resolution()), 0, samples - 1) : 0;
    // Tag 0 carries no slot, so MultiSetCursor places the cursor by position alone; the manager's
    // snap slot is cleared.
    MultiSetCursor(sample, 0);
    m_Manager.SnapDriver = 0;
}

void MultiGraphPanel::ChartMouseDown(Qt::MouseButton button, int x, int y)
{
    const int row = m_Rows.MultiRow;
    // Only a left press on a chart with items, with a channel row selected, is handled.
    if (button != Qt::LeftButton || m_Chart->ItemCount() == 0 || !MultiChannelTable::IsChannelRow(row))
        return;
    // The pan press is noted before the layer check, so a row without a curve still ends a pan on
    // release.
    m_Manager.PanMouseDown(); // notes the button of a Ctrl pan
    const TMultiChannelRec& rec = m_Rows.Rec(row);
    if (rec.Layer < 1)
        return;
    // The selected row's layer becomes active so that ChartMouseMove converts coordinates on that
    // layer.
    m_Chart->SetActiveLayer(rec.Layer);
    if (m_ZoomMode == ZoomModeSnap) {
        // A press marks the nearest curve point and reads it out; only a drag moves the cursor there.
        SnapAt(QPointF(x, y), false);
    } else if (m_ZoomMode == ZoomModeFree) {
        // The pixel is turned into real coordinates on the selected row's layer.
        const QPointF at = m_Chart->M2R(rec.Layer, x, y);
        FreeAt(at.x(), at.y());
    }
}

void MultiGraphPanel::ChartMouseMove(bool inChart, Qt::MouseButtons buttons, double x, double y)
{
    const int row = m_Rows.MultiRow;
    // A move counts only while the left button alone is held; a move while the manager is sliding,
    // or outside the chart, is ignored.
    if (m_Manager.Sliding || !inChart || buttons != Qt::LeftButton || m_Chart->ItemCount() == 0
        || !MultiChannelTable::IsChannelRow(row))
        return;
    if (m_ZoomMode == ZoomModeSnap)
        SnapAt(m_Chart->R2M(m_Chart->ActiveLayer(), x, y), true);
    else if (m_ZoomMode == ZoomModeFree)
        FreeAt(x, y);
}

void MultiGraphPanel::ChartRightClick(QPoint globalPos)
{
    m_GridXAction->setChecked(MultiGridX);
    m_GridYAction->setChecked(MultiGridY);
    m_ZerolineAction->setChecked(MultiZeroline);
    // The menu checks the current mode's entry only when the mode has one.
    if (m_ZoomMode >= ZoomModeFree && m_ZoomMode <= ZoomModeDrag)
        m_ModeActions[m_ZoomMode]->setChecked(true);
    m_ChartMenu->popup(globalPos);
}

void MultiGraphPanel::SetMultiZoomMode(int mode)
{
    // Any mode outside the menu's range becomes snap.
    m_ZoomMode = mode >= ZoomModeFree && mode <= ZoomModeDrag ? mode : ZoomModeSnap;
    m_Chart->SetMouseAction(ActionOf(m_ZoomMode));
    if (m_ModeActions[m_ZoomMode])
        m_ModeActions[m_ZoomMode]->setChecked(true);
    // Leaving snap mode removes a placed mark and repaints the overlay.
    if (m_ZoomMode != ZoomModeSnap && m_MarkPlaced) {
        m_MarkPlaced = false;
        m_Chart->OverlayChanged();
    }
}

bool MultiGraphPanel::SingleChannel() const
{
    return m_SingleAction && m_SingleAction->isChecked();
}

void MultiGraphPanel::ShowMultiChannelCurves(bool all)
{
    // With `all` false, only the selected row's layer takes the mouse; when that row has layer 0,
    // no layer does.
    const int layer = m_Rows.Rec(m_Rows.MultiRow).Layer;
    for (int l = 1; l <= ChartMaxLayers; ++l) {
        const bool affected = all || l == layer;
        m_Chart->SetMouseAffectsLayer(l, affected, affected);
    }
}

void MultiGraphPanel::SetGrid(bool x, bool y)
{
    MultiGridX = x;
    MultiGridY = y;
    m_Drawer->SetGrid(x, y);
    // X grid lines lie at the Y ticks, so X alone gives horizontal dots; this mapping matches the
    // drawer's finishing pass.
    m_Chart->SetGridStyle(x && y  ? ChartGridStyle::BothDotted
                              : x ? ChartGridStyle::HorizontalDotted
                              : y ? ChartGridStyle::VerticalDotted
                                  : ChartGridStyle::None);
}

// ---- grid ----------------------------------------------------------------------------------------

void MultiGraphPanel::GridClickCell(int row, int column)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    m_MultiCol = column;
    // Any click on a channel row selects it, even a click on the check box.
    m_Rows.MultiRow = row;
    if (column == MultiColEnable)
        return; // the check box alone: the row is not shown selected and nothing is redrawn
    SelectRow(row);
    if (column == MultiColColour) {
        // The colour cell edits in place with the palette, which starts on the cell's colour.
        m_ColourRow = row;
        // The palette starts on the row's colour and pops up under the colour cell; the chosen
        // colour arrives later through SelectColour.
        m_Selector->SetSelectedColor(FromWindowsColour(m_Rows.Grid(row).Colour));
        const QRect cell = m_Grid->visualItemRect(Cell(row, column));
        m_Selector->Popup(m_Grid->viewport()->mapToGlobal(cell.bottomLeft()));
    }
    // The redraw shows the newly selected row's Y scale. Single channel mode is applied again
    // because the selected row's layer may have changed.
    RedrawAll();
    if (SingleChannel())
        ShowMultiChannelCurves(false);
}

void MultiGraphPanel::GridDoubleClick(int row)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    // Toggling goes through the check box, whose change handler stores the state and redraws.
    ToggleChannel(row);
    if (SingleChannel())
        ShowMultiChannelCurves(false);
}

void MultiGraphPanel::GridRightClickCell(int row, QPoint globalPos)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    m_MenuRow = row;
    m_GridMenu->popup(globalPos);
}

void MultiGraphPanel::SetChannelChecked(int row, bool checked)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    // The check box's change handler stores the state and redraws.
    Cell(row, MultiColEnable)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void MultiGraphPanel::ToggleChannel(int row)
{
    if (MultiChannelTable::IsChannelRow(row))
        SetChannelChecked(row, !m_Rows.Grid(row).Enabled);
}

void MultiGraphPanel::ShowYScale(int row)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    m_Rows.MultiRow = row;
    SelectRow(row);
    RedrawAll();
}

void MultiGraphPanel::HideChannel(int row)
{
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    m_Rows.Rec(row).Hidden = true;
    // Layer 0 makes Finish and snapping skip the row at once, before the redraw. Its check state
    // is kept.
    m_Rows.Rec(row).Layer = 0;
    m_Grid->setRowHidden(row - 1, true);
    RedrawAll();
}

void MultiGraphPanel::ShowAllChannels()
{
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        // Every row is shown again with its check state unchanged, and the redraw gives the
        // checked rows their layers back.
        m_Rows.Rec(row).Hidden = false;
        m_Grid->setRowHidden(row - 1, false);
    }
    RedrawAll();
}

void MultiGraphPanel::SelectColour(int row, const QColor& colour)
{
    // An invalid colour changes nothing. A valid one is stored as $BBGGRR and shown on the colour
    // cell and the name.
    if (!MultiChannelTable::IsChannelRow(row) || !colour.isValid())
        return;
    m_Rows.Grid(row).Colour = ToWindowsColour(colour);
    Cell(row, MultiColColour)->setBackground(colour);
    Cell(row, MultiColName)->setForeground(colour);
    RedrawAll();
}

void MultiGraphPanel::Properties()
{
    const int row = m_MenuRow;
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    const TMultiChannelRec& rec = m_Rows.Rec(row);
    m_Page.Caption = m_Rows.ShownName(row);
    m_Page.AutoScale = rec.AutoScale;
    // The page's texts use the same number format that Save writes.
    m_Page.MinText = FloatToStrGeneral(rec.MinValue);
    m_Page.MaxText = FloatToStrGeneral(rec.MaxValue);
    // Only "Properties" names a row: a right click alone does not, so the graph options opened any other way
    // leave the rows alone.
    m_PropertiesRow = row;
    m_PanelHost.ShowGraphOptions();
}

void MultiGraphPanel::TakeProperties()
{
    // The row named by the last "Properties", not the last right-clicked row, takes the page. The
    // new range shows at the next finishing pass.
    const int row = m_PropertiesRow;
    if (!MultiChannelTable::IsChannelRow(row))
        return;
    TMultiChannelRec& rec = m_Rows.Rec(row);
    rec.AutoScale = m_Page.AutoScale;
    // Text that is no number counts as 0.
    rec.MinValue = StrToFloatAnySep(m_Page.MinText);
    rec.MaxValue = StrToFloatAnySep(m_Page.MaxText);
}
