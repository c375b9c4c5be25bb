// The channel graph window: creation from its record, drawing, the shared cursor, mouse, wheel and bands.
#include "views/GraphForm.h"
#include "platform/CommandNames.h"

#include "model/channels/ViewingLap.h"
#include "model/text/ShownNumber.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/PlainText.h"
#include "platform/StatusText.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartRenderer.h"
#include "session/Session.h"
#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphCursor.h"
#include "views/GraphTag.h"
#include "views/GraphWindowIcon.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Keeps at most the first 25 characters and returns shorter strings whole, so a 30-character
// caption keeps its first 25. Every caption and readout format taken from the creation arguments
// passes through here before it reaches the window's state.
QString Cut25(const QString& s)
{
    return s.left(25);
}

// Maps the window's zoom mode to the chart's own mouse action. Any mode not listed, including the
// free and snap cursor modes, gives the chart no action of its own, so presses in those modes are
// handled only by ChartMouseDown and ChartMouseMove.
ChartMouseAction ActionOf(int zoomMode)
{
    switch (zoomMode) {
    case ZoomModePan: return ChartMouseAction::Pan;
    case ZoomModeWindow: return ChartMouseAction::ZoomWindow;
    case ZoomModeDrag: return ChartMouseAction::ZoomDrag;
    case ZoomModeLabel: return ChartMouseAction::DragLabel;
    case ZoomModeMeasure: return ChartMouseAction::DragCrossHair;
    default: return ChartMouseAction::None;
    }
}

// Formats one readout value. When the format does not fit the value (`ok` comes back false), it
// falls back to two decimals, so 3.14159 still reads as 3.14.
QString Format(const QString& format, double v)
{
    bool ok = false;
    const QString s = ShownFormat(format, {v}, &ok);
    return ok ? s : ShownFormat(QStringLiteral("%.2f"), {v});
}

} // namespace

// Builds the window from its creation arguments, then loads its geometry, scaling, smoothing and
// zoom settings from the manager's record for the channel. The drawer holds references to this
// window's chart and state, so it draws into exactly what the window shows.
TGraphForm::TGraphForm(const GraphCreateArgs& args, ViewManager& manager, Session& session, ViewHost& host,
                       const ChannelSetup& setup, QWidget* parent)
    : QWidget(parent), m_Manager(manager), m_Session(session), m_Host(host), m_Chart(new Chart(this)),
      m_Drawer(*m_Chart, m_State, session, host, setup), m_Button(args.Button)
{
    // Closing deletes the window, so both closeEvent and the destructor run. The m_Closed flag
    // makes sure the record is written and the manager told only once.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_Chart, 1);
    m_Legend = new QWidget(this);
    auto* legendLayout = new QHBoxLayout(m_Legend);
    legendLayout->setContentsMargins(4, 2, 4, 2);
    // One hidden label for each of the four tyre legends. UpdateLegend fills and shows them once
    // the drawing has set them.
    for (QLabel*& label : m_LegendLabels) {
        label = new QLabel(m_Legend);
        label->hide();
        legendLayout->addWidget(label);
    }
    legendLayout->addStretch(1);
    layout->addWidget(m_Legend);
    // The legend row is shown only for the ext-box window, because DrawGraph updates the legends
    // only for that channel.
    m_Legend->setVisible(args.Channel == GraphChExtBox);

    // The layers must be joined before any drawing, so that labels, split lines, the zero line and
    // the highlight follow layer 1's scales.
    SetupGraphChart(*m_Chart);
    m_State.Channel = args.Channel;
    setWindowTitle(PlainWindowTitle(args.Title));
    setWindowIcon(GraphWindowIcon(args.Icon, args.ToColor));
    setObjectName(QStringLiteral("GraphForm%1").arg(args.Channel));
    m_Chart->SetCaption(args.Title);
    m_Chart->ScaleY(1).Caption = args.YTxt;
    m_Chart->ScaleY(1).Decimals = args.Digits;
    m_State.CaptionDist = Cut25(args.XTxtDist);
    m_State.CaptionTime = Cut25(args.XTxtTime);
    m_State.XStrDist = Cut25(args.XStrDist);
    m_State.XStrTime = Cut25(args.XStrTime);
    m_State.YStr = Cut25(args.YStr);
    m_State.FromColor = args.FromColor;
    m_State.ToColor = args.ToColor;
    m_State.ViewChannel = args.ViewChannel;
    // The curve's end colour also colours the Y scale and its text, so the scale visibly belongs
    // to the curve.
    const QColor to = FromWindowsColour(args.ToColor);
    m_Chart->SetDataColour(to);
    m_Chart->ScaleY(1).Colour = to;
    m_Chart->ScaleY(1).FontColour = to;
    UpdateCaptions();

    // The channel is clamped to 0..24 so that an out-of-range channel still indexes within the
    // record array. WriteRecord clamps the same way, so both read and write the same record.
    const TGraphWindowRec& rec = manager.GraphForms[size_t(std::clamp(args.Channel, 0, 24))];
    m_Chart->SetGridStyle(rec.GridStyle);
    m_State.XAutoScale = rec.XAutoScale;
    m_State.YAutoScale = rec.YAutoScale;
    // A stored smoothing factor outside 0..25000 is pulled into that range, so a corrupt value of
    // -5 becomes 0.
    m_State.SmoothFactor = std::clamp(rec.SmoothFactor, 0, 25000);
    m_State.SmoothEnable = rec.SmoothEnable;
    m_State.Accelerating = rec.Accelerating;
    m_State.Zeroline = rec.Zeroline;
    // A stored size below 200×120, such as an all-zero record, still gives a usable window.
    resize(std::max<int>(rec.Width, 200), std::max<int>(rec.Height, 120));
    move(rec.Left, rec.Top);
    // Goes through SetZoomMode, so an invalid stored mode becomes ZoomModeNone.
    SetZoomMode(rec.ZoomMode);
    SetRChartColor(*m_Chart, host.ColorScheme());

    connect(m_Chart, &Chart::MouseDown, this, &TGraphForm::ChartMouseDown);
    connect(m_Chart, &Chart::MouseMoveInChart, this, &TGraphForm::ChartMouseMove);
    connect(m_Chart, &Chart::DblClick, this, &TGraphForm::ChartDblClick);
    connect(m_Chart, &Chart::ZoomPan, this, &TGraphForm::ChartZoomPan);
    // Only the button matters on release; the position and modifiers are dropped.
    connect(m_Chart, &Chart::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { ChartMouseUp(button); });
    connect(m_Chart, &Chart::MouseLeave, this, &TGraphForm::ChartMouseLeave);
    connect(m_Chart, &Chart::CrossHairMove, this, &TGraphForm::ChartCrossHairMove);
    connect(m_Chart, &Chart::TextLabelMove, this, &TGraphForm::ChartTextLabelMove);
    connect(m_Chart, &Chart::MouseEnter, this, [this] {
        if (m_Manager.Sliding)
            return; // the laps panel slides over the window
        m_Host.ShowAxisReadouts();
        m_Manager.InChartGraphChannel = m_State.Channel;
        m_Host.MagnifyScale(*m_Chart);
        // Outside measuring, cross-hair 1 tracks both axes in XY windows and only X elsewhere. In
        // measure mode the cross-hair modes that PlaceMeasureCrossHair set are left alone.
        if (m_ZoomMode != ZoomModeMeasure)
            m_Chart->CrossHair(1).Mode =
                IsXYChannel(m_State.Channel) ? ChartCrossHairMode::Both : ChartCrossHairMode::Vertical;
    });
    // Bands are painted before the data, so the curves stay on top of them.
    connect(m_Chart, &Chart::BeforeRenderDataEvent, this, &TGraphForm::PaintBands);
    // The cursor mark is redrawn on every render from its chart coordinates. Those are mapped to
    // pixels on the layer the marked item lives on and shifted by the painter's origin (`left`,
    // `top`).
    connect(m_Chart, &Chart::DataRenderedEvent, this, [this](QPainter* painter, int top, int left) {
        if (!m_MarkPlaced)
            return;
        const QPointF at = m_Chart->R2M(m_MarkLayer, m_MarkX, m_MarkY) - QPointF(left, top);
        painter->save();
        painter->setPen(m_MarkColour);
        painter->setBrush(m_MarkColour);
        ChartRenderer::DrawMark(*painter, at, 25);
        painter->restore();
    });
    // The filter sees right clicks and wheel turns before the chart does.
    m_Chart->installEventFilter(this);
}

// A window deleted without a close event still saves its record and notifies the manager. The
// m_Closed flag prevents a second pass after closeEvent.
TGraphForm::~TGraphForm()
{
    if (!m_Closed) {
        m_Closed = true;
        WriteRecord();
        m_Manager.GraphClosed(m_State.Channel);
    }
}

void TGraphForm::SetZoomMode(int mode)
{
    // Any mode outside Free..Measure, such as a corrupt record byte, becomes ZoomModeNone. The
    // chart's mouse action then follows the validated mode.
    m_ZoomMode = mode >= ZoomModeFree && mode <= ZoomModeMeasure ? mode : ZoomModeNone;
    m_Chart->SetMouseAction(ActionOf(m_ZoomMode));
}

void TGraphForm::DrawGraph(int driver, int lap, bool clear, bool scale)
{
    // A clearing pass drops the cursor mark, because the item it sat on is about to be replaced.
    if (clear)
        m_MarkPlaced = false;
    m_Drawer.DrawGraph(driver, lap, clear, scale);
    // After each drawn lap of the ext-box window, the tyre legends are refreshed from what the
    // drawer set in the state.
    if (m_State.Channel == GraphChExtBox && !clear)
        UpdateLegend();
}

void TGraphForm::EndPaintSuppression()
{
    // The drawer's deferred auto-range runs first, so the cursor check and the repaint below see
    // the final ranges.
    m_Drawer.FinishDrawing();
    // A cursor stays only while something it stands for is drawn: on an emptied chart, or when the
    // lap a snapped cursor stood on is no longer drawn, it would point at data that is not there.
    if (m_Chart->ItemCount() == 0 || (m_CursorOnCurve && m_CurveIndex.Find(*m_Chart, m_CursorTag) < 0))
        ParkCursor();
    // Painting resumes only if it was suppressed; a second call changes nothing.
    if (m_Chart->IsPaintSuppressed())
        m_Chart->SuppressPaint(false);
}

// An empty title leaves the current title unchanged. The colours are always applied, and the chart
// is marked changed so it repaints.
void TGraphForm::ApplySetupRow(const QString& title, uint32_t fromColor, uint32_t toColor)
{
    if (!title.isEmpty()) {
        setWindowTitle(PlainWindowTitle(title));
        // Inside a child-window frame, the frame's title is updated too, because the frame is what
        // shows it.
        if (parentWidget())
            parentWidget()->setWindowTitle(PlainWindowTitle(title));
        m_Chart->SetCaption(title);
    }
    m_State.FromColor = fromColor;
    m_State.ToColor = toColor;
    m_Chart->ScaleY(1).Colour = FromWindowsColour(toColor);
    m_Chart->Changed();
}

void TGraphForm::CloseView()
{
    // Inside the child-window area the frame closes and takes this window with it.
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}

// Saves the record and notifies the manager, guarded by m_Closed because deletion on close follows
// and the destructor would otherwise repeat it. Accepting the event lets the close go ahead.
void TGraphForm::closeEvent(QCloseEvent* event)
{
    if (!m_Closed) {
        m_Closed = true;
        WriteRecord();
        m_Manager.GraphClosed(m_State.Channel);
    }
    event->accept();
}

void TGraphForm::WriteRecord()
{
    TGraphWindowRec& rec = m_Manager.GraphForms[size_t(std::clamp(m_State.Channel, 0, 24))];
    // Geometry is taken from the enclosing frame when there is one, so the record restores the
    // frame's size and place.
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const bool maximised = frame->isMaximized();
    // While maximised, the last normal geometry in the record is kept, so restoring the window
    // brings back its earlier size rather than the maximised one.
    if (!maximised) {
        // Sizes are clamped into the 16-bit fields of the record; a 70000-pixel width is stored as
        // 65535.
        rec.Width = uint16_t(std::clamp(frame->width(), 0, 65535));
        rec.Height = uint16_t(std::clamp(frame->height(), 0, 65535));
        rec.Left = frame->x();
        rec.Top = frame->y();
    }
    rec.WindowState = maximised ? WindowStateMaximised : WindowStateNormal;
    rec.SmoothFactor = m_State.SmoothFactor;
    rec.SmoothEnable = m_State.SmoothEnable;
    rec.Accelerating = m_State.Accelerating;
    rec.Zeroline = m_State.Zeroline;
    rec.ZoomMode = uint8_t(m_ZoomMode);
    rec.XAutoScale = m_State.XAutoScale;
    rec.YAutoScale = m_State.YAutoScale;
    rec.GridStyle = m_Chart->GridStyle();
}

void TGraphForm::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Tells the manager which graph channel is active, and signals the same to listeners.
    m_Manager.GraphActivated(m_State.Channel);
    emit Activated(m_State.Channel);
}

bool TGraphForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event, so the chart never acts on a right press.
    if (watched == m_Chart && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right button opens the pop-up menu, whatever the chart's mouse action; the chart never sees it.
        auto* mouse = static_cast<QMouseEvent*>(event);
        ChartRightClick(mouse->position().toPoint().x(), mouse->position().toPoint().y(),
                        mouse->globalPosition().toPoint());
        return true;
    }
    if (watched == m_Chart && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The wheel never reaches the chart's own handling; ChartWheel decides between zoom and
        // cursor stepping.
        ChartWheel(wheel->modifiers(), WheelDelta(wheel->angleDelta()));
        return true; // always handled
    }
    return QWidget::eventFilter(watched, event);
}

// Chart items are classed by driver slot, so this drops only that slot's items and leaves other
// drivers' curves in place.
void TGraphForm::RemoveSlotItems(int slot)
{
    m_Chart->RemoveItemsByClass(slot);
}

// Switches the X caption, the readout format and the label style between time and distance. XY
// windows keep numeric labels even on a time axis, since their X is not the lap's time.
void TGraphForm::UpdateCaptions()
{
    const bool time = m_Session.TimeAxis();
    m_Chart->ScaleX(1).Caption = time ? m_State.CaptionTime : m_State.CaptionDist;
    m_State.XStr = time ? m_State.XStrTime : m_State.XStrDist;
    m_Chart->ScaleX(1).LabelType =
        time && !IsXYChannel(m_State.Channel) ? ChartLabelType::Time : ChartLabelType::Number;
    m_Chart->ScaleX(1).Decimals = time ? 2 : -2;
    m_Chart->Changed();
}

void TGraphForm::SetRChartColor(Chart& chart, const QString& scheme)
{
    // An unknown scheme leaves the chart's colours as they are.
    const auto colours = ChartColoursForScheme(scheme);
    if (!colours)
        return;
    chart.SetWindowColour(colours->window);
    chart.SetChartColour(colours->chart);
    chart.SetGridColour(colours->grid);
    chart.SetFrameColour(colours->frame);
    chart.CrossHair(1).Colour = colours->crossHair;
    chart.ScaleX(1).Colour = colours->xScale;
    chart.ScaleX(1).FontColour = colours->xScale;
    // The window's title above the chart follows the scale texts, so that it stays readable on the black chart.
    chart.SetFontColour(colours->xScale);
    chart.Changed();
}

void TGraphForm::SetStyleColor()
{
    SetRChartColor(*m_Chart, m_Host.ColorScheme());
}
void TGraphForm::SuppressPaintOn()
{
    m_Chart->SuppressPaint(true);
}
// Goes through EndPaintSuppression, so the deferred auto-range and the cursor check also run
// before painting resumes.
void TGraphForm::SuppressPaintOff()
{
    EndPaintSuppression();
}

void TGraphForm::ClearAll()
{
    // The cursor is parked first, so no mark or snapped tag outlives the items being cleared.
    ParkCursor();
    m_Chart->ClearGraf();
    m_Chart->AutoRange(1, 0);
}

// Walks the four legends in the state's order (FR, FL, RR, RL). A legend not marked shown hides
// its label, so tyres absent from this drawing vanish from the row.
void TGraphForm::UpdateLegend()
{
    for (size_t t = 0; t < 4; ++t) {
        const TyreLegend& legend = m_State.Legend[t];
        QLabel* label = m_LegendLabels[t];
        if (!legend.Shown) {
            label->hide();
            continue;
        }
        // A swatch in the curve's colour framed black (white under the dark scheme), then the tyre's name.
        const bool black = m_Host.ColorScheme() == SchemeBlack;
        const QString frame = black ? QStringLiteral("white") : QStringLiteral("black");
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style=\"background:%1;border:1px solid %2\">&nbsp;&nbsp;&nbsp;</span>"
                                      "<span style=\"color:%2\">%3</span>")
                           .arg(FromWindowsColour(legend.Colour).name(), frame, legend.Text.toHtmlEscaped()));
        label->show();
    }
}

// Every sample-position conversion in this window uses slot 1's distance resolution. It is 0 while
// slot 1 has no viewing lap.
double TGraphForm::DistanceResolution()
{
    const TViewingLap* view = m_Session.DriverViewingLap(1);
    return view ? view->GetDistanceResolution() : 0.0;
}

// Without Y, the Y readout is sent as an empty string, so only X shows.
void TGraphForm::Readouts(double x, double y, bool withY)
{
    m_Host.SetAxisReadouts(Format(m_State.XStr, x), withY ? Format(m_State.YStr, y) : QString());
}

// Places the shared cursor in this window. In snap mode, with a tag naming a slot, it looks up
// this chart's item for that tag and marks it. Otherwise it sets cross-hair 1's X from the sample
// position. An empty chart is left alone. Painting stays off while the cursor fields change, and
// only the overlay is refreshed at the end.
void TGraphForm::SetCursor(int samplePosition, uint32_t tag)
{
    if (m_Chart->ItemCount() == 0)
        return;
    m_Chart->SuppressPaint(true);
    m_MarkPlaced = false;
    const bool blackChart = m_Chart->ChartColour() == QColor(Qt::black);
    const bool timeAxis = m_Session.TimeAxis();
    bool placed = false;
    // A tag of slot 0, as FreeCursor sends, never snaps; it always falls through to positional
    // placement.
    if (m_ZoomMode == ZoomModeSnap && TagSlot(tag) != 0) {
        m_DataContainerIndex = TagSample(tag);
        // The tag names a sample of another window's curve; this chart's item of that tag is looked
        // up, never taken by its position in the other chart. The delta window's one curve stands for both
        // of its laps: a cursor on either shows the difference at that sample.
        const DeltaLapRec& first = m_State.DeltaLap[1];
        // In the delta window, the incoming tag's sample is moved onto the first delta lap's slot
        // and lap. A tag for slot 2, lap 7, sample 150, with DeltaLap[1] = {lap 5, driver 1},
        // becomes GraphTag(1, 5, 150).
        const uint32_t own = m_State.Channel == GraphChDelta && first.Driver != 0
            ? GraphTag(first.Driver, first.LapNo, TagSample(tag))
            : tag;
        const int item = m_CurveIndex.Find(*m_Chart, own);
        ChartItemParams p;
        if (item >= 0 && m_Chart->GetItemParams(item, p)) {
            m_CursorTag = tag;
            // The cursor mark is painted over the data rather than stored as an item, so that moving
            // it never rewrites the chart's items.
            m_MarkX = p.X;
            m_MarkY = p.Y;
            m_MarkLayer = p.Layer;
            m_MarkColour = blackChart ? QColor(Qt::white) : QColor(Qt::black);
            m_MarkPlaced = true;
            m_CursorOnCurve = true;
            m_Chart->CrossHairSetPos(1, p.X, p.Y);
            placed = true;
            if (m_State.Channel == GraphChDelta && m_Host.Status()) {
                // A positive difference names DeltaLap[1] as faster and a negative one
                // DeltaLap[2]; the text shows the magnitude, so -0.250 reads "0.250 sec. faster".
                const DeltaLapRec& d = p.Y >= 0 ? m_State.DeltaLap[1] : m_State.DeltaLap[2];
                const QString text = ShownFormat(Tr("%s [%s] is %0.3f sec. faster"),
                                                  {d.Name, QString::number(d.LapNo), std::abs(p.Y)});
                m_Host.Status()->StatusBarStatusText(text, 131 + d.Driver, 3);
            }
        }
    }
    // Fallback when nothing was snapped: cross-hair 1's Y is kept and only X moves. In snap mode,
    // m_DataContainerIndex keeps the tag's sample even when this chart has no matching item.
    if (!placed) {
        const double x = SampleX(samplePosition, timeAxis, DistanceResolution());
        m_Chart->CrossHairSetPos(1, x, m_Chart->CrossHair(1).Y);
        m_CursorOnCurve = false;
        if (m_ZoomMode != ZoomModeSnap)
            m_DataContainerIndex = SamplePosition(x, timeAxis, DistanceResolution());
    }
    m_Chart->SuppressPaint(false);
    // Only the cursor moved: the chart keeps its data painted.
    m_Chart->OverlayChanged();
}

// With a mark, both coordinates are read out; otherwise only cross-hair 1's X is read out, with no
// Y.
void TGraphForm::ShowCursorReadouts()
{
    if (m_MarkPlaced)
        Readouts(m_MarkX, m_MarkY, true);
    else
        Readouts(m_Chart->CrossHair(1).X, 0, false);
}

// Moves cross-hair 1 to the parked X left of every curve and keeps its Y. Clearing m_CursorTag
// stops StepCursor and EndPaintSuppression from treating the old snap as live.
void TGraphForm::ParkCursor()
{
    m_MarkPlaced = false;
    m_CursorOnCurve = false;
    m_CursorTag = 0;
    m_Chart->CrossHairSetPos(1, GraphCrossHairParkedX, m_Chart->CrossHair(1).Y);
}

// `item` comes from NearestChartItem, and a negative or unknown index does nothing. Otherwise it
// records the snapped slot and lap for the manager, shows readouts, optionally loads the lap, and
// broadcasts the cursor's sample position and tag to every child window, each of which places it
// through SetCursor.
void TGraphForm::SnapTo(int item, bool loadLap)
{
    ChartItemParams p;
    if (item < 0 || !m_Chart->GetItemParams(item, p))
        return;
    m_Manager.SnapDriver = TagSlot(p.Tag);
    m_Manager.SnapLap = TagLap(p.Tag);
    Readouts(p.X, p.Y, true);
    if (loadLap) {
        const TViewingLap* view = m_Session.DriverViewingLap(TagSlot(p.Tag));
        // Reloading happens only when the slot's viewing lap holds a different lap, so dragging
        // along one lap does not rebuild the view on every move.
        if (view && view->m_LapNumber != TagLap(p.Tag)) {
            // The lap alone: its viewing lap builds its own track, whichever reference track the drawing used.
            m_Session.SetViewLap(TagSlot(p.Tag), TagLap(p.Tag));
            m_Session.UpdateViewData(TagSlot(p.Tag), TagLap(p.Tag));
        }
    }
    m_Manager.SendToAllChildren(ViewMessage::SetCursor, SamplePosition(p.X, m_Session.TimeAxis(), DistanceResolution()),
                                p.Tag);
    Magnify(p.X, p.Y);
}

void TGraphForm::FreeCursor(double x, double y)
{
    Readouts(x, y, true);
    const TViewingLap* view = m_Session.DriverViewingLap(1);
    // The sample count comes from slot 1's RPM channel length, or 0 when no lap is loaded.
    // FreeCursorPosition receives it together with the mouse's X.
    const int samples = view ? int(view->m_GraphData[kChannelRpm].GetLength()) : 0;
    const int pos = FreeCursorPosition(x, m_Session.TimeAxis(), DistanceResolution(), samples);
    // Tag 0 makes every receiving window place the cursor by position rather than snap it to a
    // curve.
    m_Manager.SendToAllChildren(ViewMessage::SetCursor, pos, 0);
    // The magnifier shows the point of this chart's item at that position (the mouse point without one).
    ChartItemParams p;
    if (m_Chart->GetItemParams(pos, p))
        Magnify(p.X, p.Y);
    else
        Magnify(x, y);
    // Clearing the snapped driver makes later right clicks leave the highlight entry's enabled
    // state untouched.
    m_Manager.SnapDriver = 0;
}

GraphWindowSettings TGraphForm::Settings() const
{
    GraphWindowSettings s;
    s.Channel = m_State.Channel;
    s.XAutoScale = m_State.XAutoScale;
    s.YAutoScale = m_State.YAutoScale;
    s.Accelerating = m_State.Accelerating;
    s.Zeroline = m_State.Zeroline;
    s.SmoothFactor = m_State.SmoothFactor;
    s.SmoothEnable = m_State.SmoothEnable;
    return s;
}

std::optional<double> TGraphForm::DataPointY(int index) const
{
    ChartItemParams p;
    // Returns no value when `index` is not an item of this chart, so callers can tell an absent
    // point from a point at Y 0.
    if (!m_Chart->GetItemParams(index, p))
        return std::nullopt;
    return p.Y;
}

ChartMouseAction TGraphForm::MouseAction() const
{
    return m_Chart->MouseAction();
}

void TGraphForm::SetMouseAction(ChartMouseAction action)
{
    m_Chart->SetMouseAction(action);
}

void TGraphForm::ChartMouseUp(Qt::MouseButton button)
{
    // Only a left release ends a pan; other buttons are ignored.
    if (button == Qt::LeftButton)
        m_Manager.PanMouseUp();
}

void TGraphForm::ChartMouseLeave()
{
    m_Manager.PanMouseLeave(m_State.Channel);
}

// Handles left presses on a non-empty chart in a fixed order: pan bookkeeping first, then label
// picking, which consumes the press when it acts, then measure cross-hairs, then the cursor for
// snap or free mode.
void TGraphForm::ChartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button != Qt::LeftButton || m_Chart->ItemCount() == 0)
        return;
    m_Manager.PanMouseDown();
    if (PickLabel(x, y))
        return;
    const QPointF chartPos = m_Chart->M2R(1, x, y);
    // At most two measure cross-hairs are placed; a third press adds none and goes on to the
    // cursor handling below.
    if (Measuring() && m_CrossHairs < 2)
        PlaceMeasureCrossHair(chartPos.x(), chartPos.y());
    // A press while Ctrl pans this window starts the pan and still moves the cursor as the window's mode says.
    if (m_ZoomMode != ZoomModeSnap && m_ZoomMode != ZoomModeFree) {
        m_Host.UpdateDataTable();
        return;
    }
    if (m_ZoomMode == ZoomModeSnap) {
        // The press snaps without loading the lap, unlike a drag (ChartMouseMove), which loads it.
        SnapTo(NearestChartItem(*m_Chart, QPointF(x, y)), false);
    } else {
        FreeCursor(chartPos.x(), chartPos.y());
        m_Host.UpdateDataTable();
    }
}

bool TGraphForm::CtrlPanning() const
{
    // This window owns the current pan, and either Ctrl is held or the left button is still down.
    return m_Manager.PanActivatedGraph == m_State.Channel && (m_Manager.CtrlPan || m_Manager.LeftDown);
}

// Acts only while the delete-label or modify-label menu entry is down. A pick of 0 means no label
// was hit, and the press goes on to the normal handling. Both branches release their entry, so the
// next press does not act on a label again.
bool TGraphForm::PickLabel(int x, int y)
{
    const bool remove = m_Host.PopupDown(Cmd::DeleteLabelPopup);
    const bool modify = !remove && m_Host.PopupDown(Cmd::ModifyLabelPopup);
    if (!remove && !modify)
        return false;
    const int pick = PickTextLabel(*m_Chart, QPointF(x, y));
    if (pick == 0)
        return false;
    ChartTextLabel& label = m_Chart->TextLabel(pick);
    if (remove) {
        label.Mode = ChartLabelMode::Off;
        label.Visible = false;
        m_Host.SetPopupDown(Cmd::DeleteLabelPopup, false);
    } else {
        QString caption = label.Caption;
        // A cancelled edit keeps the label's old caption.
        if (m_Host.EditLabelCaption(caption))
            label.Caption = caption;
        m_Host.SetPopupDown(Cmd::ModifyLabelPopup, false);
    }
    m_Chart->Changed();
    return true;
}

bool TGraphForm::Measuring() const
{
    // Measuring is on either through the window's mode or through the menu's measure entry being
    // down.
    return m_ZoomMode == ZoomModeMeasure || m_Host.PopupDown(Cmd::MeasurePopup);
}

void TGraphForm::PlaceMeasureCrossHair(double x, double y)
{
    // Cross-hair 2 marks the start of the measured stretch, cross-hair 3 its end; the cursor's
    // cross-hair gives way once both are down, and only then can the stretch be calculated.
    ++m_CrossHairs;
    // Counted from 1: the first press (count 1) uses cross-hair 2 and disables Calculate; the
    // second (count 2) uses cross-hair 3, hides the cursor and enables Calculate.
    const int which = m_CrossHairs + 1;
    m_Chart->CrossHair(which).Mode = ChartCrossHairMode::Vertical;
    m_Chart->CrossHairSetPos(which, x, y);
    const int position = SamplePosition(x, m_Session.TimeAxis(), DistanceResolution());
    if (m_CrossHairs == 1) {
        m_Measure1X = x;
        m_Measure1Offs = position;
        m_Host.SetPopupEnabled(Cmd::CalculatePopup, false);
    } else {
        m_Chart->CrossHair(1).Mode = ChartCrossHairMode::Off;
        m_Measure2X = x;
        m_Measure2Offs = position;
        m_Host.SetPopupEnabled(Cmd::CalculatePopup, true);
    }
}

// Dragging a measure cross-hair updates its stored X and sample position. Moves of cross-hair 1 or
// any other are ignored here.
void TGraphForm::ChartCrossHairMove(int which)
{
    if (which != 2 && which != 3)
        return;
    const double x = m_Chart->CrossHair(which).X;
    const int position = SamplePosition(x, m_Session.TimeAxis(), DistanceResolution());
    if (which == 2) {
        m_Measure1X = x;
        m_Measure1Offs = position;
    } else {
        m_Measure2X = x;
        m_Measure2Offs = position;
    }
}

// Only records which label was dragged; the chart itself moves it.
void TGraphForm::ChartTextLabelMove(int which)
{
    m_SelectedLabel = which;
}

void TGraphForm::Magnify(double x, double y)
{
    // Coordinates reach the magnifier scaled by 100 and rounded to integers, so 12.34 becomes
    // 1234.
    m_Host.MagnifyCursor(RoundToInt(x * 100.0), RoundToInt(y * 100.0));
}

void TGraphForm::ChartMouseMove(bool inChart, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x,
                                double y)
{
    // Only a plain left drag inside a non-empty chart moves the cursor, and only while the laps
    // panel is not sliding over the window.
    if (m_Manager.Sliding || !inChart || buttons != Qt::LeftButton || modifiers != Qt::NoModifier
        || m_Chart->ItemCount() == 0)
        return;
    // A Ctrl pan whose Ctrl was released before the button keeps panning until the button comes up.
    if (CtrlPanning())
        return;
    if (m_ZoomMode == ZoomModeSnap) {
        // NearestChartItem works in pixels, so the chart position is mapped back to pixels on
        // layer 1, as ChartMouseDown passes them.
        const QPointF px = m_Chart->R2M(1, x, y);
        SnapTo(NearestChartItem(*m_Chart, px), true);
    } else if (m_ZoomMode == ZoomModeFree) {
        FreeCursor(x, y);
    }
}

void TGraphForm::ChartWheel(Qt::KeyboardModifiers modifiers, int wheelDelta)
{
    // ApplyWheel applies every other wheel action to the chart itself; only a cursor step
    // continues here.
    if (ApplyWheel(*m_Chart, modifiers, wheelDelta) != WheelAction::CursorStep)
        return;
    // Alt with the wheel steps the cursor of the active graph window, whichever window the mouse is over; with
    // no graph window active the one under the mouse steps.
    const int active = m_Manager.ActiveGraphChannel;
    // The active window takes the step only when it is a valid graph channel other than this one
    // and its form is a graph window. Otherwise this window steps its own cursor.
    if (active >= 1 && active <= GraphChannelCount && active != Channel())
        if (auto* form = dynamic_cast<TGraphForm*>(m_Manager.GraphForms[size_t(active)].Form)) {
            form->StepCursor(wheelDelta);
            return;
        }
    StepCursor(wheelDelta);
}

void TGraphForm::StepCursor(int wheelDelta)
{
    // The step moves from the cursor's sample along the curve it is on; a free cursor moves along the first
    // curve drawn. It never steps onto sample 0, nor past the curve's end.
    const long target = long(m_DataContainerIndex) + WheelSteps(wheelDelta);
    const bool onCurve = m_ZoomMode == ZoomModeSnap && TagSlot(m_CursorTag) != 0;
    // A tag's upper 16 bits identify the curve (slot and lap), and its lower 16 bits hold the
    // sample. From tag slot 2, lap 7, sample 150, one step forward looks up the same curve bits
    // with sample 151.
    const uint32_t curve = onCurve ? (m_CursorTag & 0xFFFF0000u) : FirstCurveTag(*m_Chart);
    // Targets at or below 0 and above 0xFFFF are refused, as is a curve with no slot, which
    // includes an empty chart with no first curve.
    if (target <= 0 || target > 0xFFFF || TagSlot(curve) == 0)
        return;
    const int item = m_CurveIndex.Find(*m_Chart, curve | uint32_t(target));
    ChartItemParams p;
    if (item < 0 || !m_Chart->GetItemParams(item, p))
        return;
    // Y is read out only in snap mode, where the cursor stands on the curve.
    Readouts(p.X, p.Y, m_ZoomMode == ZoomModeSnap);
    m_Manager.SendToAllChildren(ViewMessage::SetCursor, SamplePosition(p.X, m_Session.TimeAxis(), DistanceResolution()),
                                p.Tag);
}

// Restores the full range of layer 1 on both axes.
void TGraphForm::ChartDblClick()
{
    m_Chart->AutoRangeXOnly(1, 0);
    m_Chart->AutoRangeYOnly(1, 2);
}

void TGraphForm::ChartZoomPan()
{
    const ChartRange x = m_Chart->RangeX(1);
    const ChartRange y = m_Chart->RangeY(1);
    // "Move Highlighted" lets the mouse drag only the highlighted lap's layer: how far it went
    // becomes the offset the next drawing shifts that lap by.
    if (m_Chart->MouseAction() == ChartMouseAction::PanHorizontal) {
        // The highlight layer's lower X bound is how far that layer was dragged; an X range
        // starting at 3.5 stores an offset of -3.5. A non-finite bound stores nothing.
        const double lo = m_Chart->RangeX(GraphLayerHighlight).Lo;
        if (std::isfinite(lo))
            m_Session.SetGraphOffset(-lo);
    }
    // Only a zoom rectangle can come out empty or reversed; zoom and drag keeps the range it made.
    if (m_ZoomMode == ZoomModeWindow) {
        if (!(x.Hi > x.Lo)) {
            ChartDblClick(); // a rectangle drawn right to left shows everything again
        } else if (!(y.Hi > y.Lo)) {
            // A zoom rectangle with a usable X but an empty or reversed Y is applied again from
            // its corners on layer 1.
            m_Chart->SetRange(1, x.Lo, y.Hi, x.Hi, y.Lo);
        }
    }
}

// Only channel 10 and the delta window get bands: one tint below the zero line and another above
// it, in darker tints on a black chart.
void TGraphForm::PaintBands(QPainter* painter, int top, int left)
{
    if (m_State.Channel != 10 && m_State.Channel != GraphChDelta)
        return;
    const bool black = m_Chart->ChartColour() == QColor(Qt::black);
    const QColor below = FromWindowsColour(black ? 0x00002D : 0xF0F0FF);
    const QColor above = FromWindowsColour(black ? 0x002D00 : 0xF0FFF0);
    // The bands run from chart X -1000 to the end of layer 1's X range, along Y 0. The left edge
    // is clamped to -10000 pixels so the rectangle stays finite.
    const QPointF zero = m_Chart->R2M(1, -1000, 0);
    const QPointF end = m_Chart->R2M(1, m_Chart->RangeX(1).Hi, 0);
    const double x0 = std::max(-10000.0, zero.x() - left);
    const double x1 = end.x() - left;
    const double y0 = zero.y() - top;
    const QRectF area = m_Chart->ChartRect();
    // Nothing is painted when the band would be empty or reversed, or when zero maps to a
    // non-finite pixel row.
    if (!(x1 > x0) || !std::isfinite(y0))
        return;
    // Each band is made 10000 pixels taller than the chart area, so it reaches past the chart's
    // edge wherever zero lies.
    painter->fillRect(QRectF(x0, y0, x1 - x0, area.height() + 10000), below);
    painter->fillRect(QRectF(x0, y0 - area.height() - 10000, x1 - x0, area.height() + 10000), above);
}

// Brings every menu entry in line with this window's state before the menu opens, and stores the
// chart point the menu refers to: the mark in snap mode (when it sits on layer 1), or the mouse
// point otherwise.
void TGraphForm::ChartRightClick(int x, int y, QPoint globalPos)
{
    const bool highlightDown = m_Host.PopupDown(Cmd::HighlightPopup);
    if (m_ZoomMode == ZoomModeSnap) {
        if (m_MarkPlaced && m_MarkLayer == 1) {
            m_PopupX = m_MarkX;
            m_PopupY = m_MarkY;
        }
        // Highlighting needs a lap to stand out from others.
        const int snapDriver = m_Manager.SnapDriver;
        // With a snapped driver, highlighting is enabled when the entry is already down, when the
        // slot has more than one checked lap, or when more than one driver is open. Without one,
        // the entry's state is left as it was.
        if (snapDriver != 0)
            m_Host.SetPopupEnabled(Cmd::HighlightPopup,
                                   highlightDown || m_Session.Laps().CheckedLapCount(snapDriver) > 1
                                       || m_Session.OpenDriverCount() > 1);
    } else {
        m_Host.SetPopupEnabled(Cmd::HighlightPopup, highlightDown);
        const QPointF at = m_Chart->M2R(1, x, y);
        m_PopupX = at.x();
        m_PopupY = at.y();
    }
    m_Manager.GraphActivated(m_State.Channel);
    m_Host.SetPopupDown(Cmd::GridXPopup, GridX());
    m_Host.SetPopupDown(Cmd::GridYPopup, GridY());
    m_Host.SetPopupDown(Cmd::AcceleratingCheck, m_State.Accelerating);
    m_Host.SetPopupDown(Cmd::ZerolineCheck, m_State.Zeroline);
    m_Host.SetPopupDown(m_State.XAutoScale ? Cmd::GraphXAutoPopup : Cmd::GraphXLockPopup, true);
    m_Host.SetPopupDown(Cmd::btnLockXAxis, !m_State.XAutoScale);
    m_Host.SetPopupDown(m_State.YAutoScale ? Cmd::GraphYAutoPopup : Cmd::GraphYLockPopup, true);
    m_Host.SetPopupDown(Cmd::btnLockYAxis, !m_State.YAutoScale);
    static const QLatin1StringView modeEntries[] = {Cmd::GraphZoomNonePopup, Cmd::GraphSnapPopup, Cmd::GraphPanPopup,
                                                    Cmd::GraphZoomWinPopup, Cmd::GraphZoomDPopup};
    // The mode's offset from ZoomModeFree picks the entry, so ZoomModeFree presses the first one.
    if (m_ZoomMode >= ZoomModeFree && m_ZoomMode <= ZoomModeDrag)
        m_Host.SetPopupDown(modeEntries[m_ZoomMode - ZoomModeFree], true);
    // Only the listed channels offer a properties dialog.
    static const int withProperties[] = {8, GraphChMulti, GraphChTorque, 19, 22, 23};
    m_Host.SetPopupEnabled(Cmd::GraphPropertiesPopup,
                           std::find(std::begin(withProperties), std::end(withProperties), m_State.Channel)
                               != std::end(withProperties));
    // Counts the visible labels among the chart's three. The label entries need at least one, and
    // adding needs a vertical cursor at X ≥ 0, which a parked cursor is not, with fewer than three
    // labels.
    int labels = 0;
    for (int n = 1; n <= 3; ++n)
        labels += m_Chart->TextLabel(n).Visible && m_Chart->TextLabel(n).Mode != ChartLabelMode::Off ? 1 : 0;
    for (QLatin1StringView name : {Cmd::DeleteLabelPopup, Cmd::ModifyLabelPopup, Cmd::MoveLabelPopup})
        m_Host.SetPopupEnabled(name, labels > 0);
    const ChartCrossHair& cursor = m_Chart->CrossHair(1);
    m_Host.SetPopupEnabled(Cmd::AddLabelPopup,
                           cursor.Mode == ChartCrossHairMode::Vertical && cursor.X >= 0 && labels < 3);
    m_Host.OpenGraphPopup(globalPos);
}

void TGraphForm::RemoveCursorMark()
{
    // Only hides the mark; the cursor's tag and cross-hair stay where they are.
    m_MarkPlaced = false;
    m_Chart->Changed();
}

bool TGraphForm::GridX() const
{
    const ChartGridStyle g = m_Chart->GridStyle();
    // Reports the X grid as on for the horizontal and both-dotted styles; GridY mirrors it, and
    // SetGrid turns the pair back into a style.
    return g == ChartGridStyle::HorizontalDotted || g == ChartGridStyle::BothDotted;
}

bool TGraphForm::GridY() const
{
    const ChartGridStyle g = m_Chart->GridStyle();
    return g == ChartGridStyle::VerticalDotted || g == ChartGridStyle::BothDotted;
}

void TGraphForm::SetGrid(bool x, bool y)
{
    m_Chart->SetGridStyle(x && y  ? ChartGridStyle::BothDotted
                              : x ? ChartGridStyle::HorizontalDotted
                              : y ? ChartGridStyle::VerticalDotted
                                  : ChartGridStyle::None);
}

// In free mode the label goes where the menu was opened, converted to pixels and not attached to
// the data. In snap mode with a mark, it is attached at the mark's chart point. Any other mode, or
// a 0 from the chart (no label made), returns false.
bool TGraphForm::AddLabel(const QString& caption)
{
    const QColor blue = FromWindowsColour(0xFF0000);
    int n = 0;
    if (m_ZoomMode == ZoomModeFree) {
        // Where the menu was opened, fixed to the chart area.
        const QPointF pixel = m_Chart->R2M(1, m_PopupX, m_PopupY);
        n = m_Chart->AddTextLabel(pixel.x(), pixel.y(), caption, ChartLabelAttach::None, GraphLayerLabels, blue);
    } else if (m_ZoomMode == ZoomModeSnap && m_MarkPlaced) {
        n = m_Chart->AddTextLabel(m_MarkX, m_MarkY, caption, ChartLabelAttach::Both, GraphLayerLabels, blue);
    }
    if (n == 0)
        return false;
    ChartTextLabel& label = m_Chart->TextLabel(n);
    label.Mode = ChartLabelMode::Simple;
    label.Visible = true;
    label.Transparent = true;
    m_Chart->Changed();
    return true;
}

// Both directions reset the measure count and hide cross-hairs 2 and 3. Turning on saves the
// current zoom mode in `oldZoom`, which the caller must hand back when turning off. Turning off
// restores that mode but then sets the chart's mouse action to none, and marks both sample
// positions -1.
void TGraphForm::SetMeasuring(bool on, int& oldZoom)
{
    m_CrossHairs = 0;
    m_Chart->CrossHair(2).Mode = ChartCrossHairMode::Off;
    m_Chart->CrossHair(3).Mode = ChartCrossHairMode::Off;
    if (on) {
        oldZoom = m_ZoomMode;
        SetZoomMode(ZoomModeMeasure);
    } else {
        m_Chart->CrossHair(1).Mode = ChartCrossHairMode::Vertical;
        SetZoomMode(oldZoom);
        m_Chart->SetMouseAction(ChartMouseAction::None);
        m_Measure1X = m_Measure2X = 0;
        m_Measure1Offs = m_Measure2Offs = -1;
    }
    m_Chart->Changed();
}

void TGraphForm::StartMovingLabels()
{
    SetZoomMode(ZoomModeLabel);
    // Moving labels hides the cursor mark, so the mark is not painted while labels are dragged.
    RemoveCursorMark();
}

// Locking an axis keeps its current range. Switching it to auto re-ranges that axis at once, with
// the same arguments as a double-click.
void TGraphForm::SetAxisAuto(bool xAxis, bool autoScale)
{
    if (xAxis) {
        m_State.XAutoScale = autoScale;
        if (autoScale)
            m_Chart->AutoRangeXOnly(1, 0);
    } else {
        m_State.YAutoScale = autoScale;
        if (autoScale)
            m_Chart->AutoRangeYOnly(1, 2);
    }
}
