// TGraphForm: the channel graph window, a chart of one window channel with the shared cursor, zoom and keys.
#pragma once

#include "views/GraphCursor.h"
#include "views/GraphDrawer.h"
#include "views/GraphView.h"

#include <QColor>
#include <QWidget>

#include <array>

class Chart;
class ChannelSetup;
class QLabel;
class Session;
class ViewHost;
class ViewManager;

class TGraphForm : public QWidget, public GraphView
{
    Q_OBJECT
public:
    // Makes the window from the arguments and the record's settings (the record lives in `manager`).
    TGraphForm(const GraphCreateArgs& args, ViewManager& manager, Session& session, ViewHost& host,
               const ChannelSetup& setup, QWidget* parent = nullptr);
    ~TGraphForm() override;

    Chart& RChart() { return *m_Chart; }
    GraphState& State() { return m_State; }
    int ZoomMode() const { return m_ZoomMode; }
    void SetZoomMode(int mode);
    int DataContainerIndex() const { return m_DataContainerIndex; }
    uint32_t CursorTag() const { return m_CursorTag; }
    bool CursorMarkShown() const { return m_MarkPlaced; }
    QPointF CursorMark() const { return {m_MarkX, m_MarkY}; }
    const QString& ButtonName() const { return m_Button; }
    // Measuring with two cross-hairs: their X (chart units) and sample positions, and how many are placed.
    double Measure1X() const { return m_Measure1X; }
    double Measure2X() const { return m_Measure2X; }
    int Measure1Offs() const { return m_Measure1Offs; }
    int Measure2Offs() const { return m_Measure2Offs; }
    int CrossHairs() const { return m_CrossHairs; }
    // The text label (1..3) moved last, 0 none.
    int SelectedLabel() const { return m_SelectedLabel; }
    // Where the pop-up menu was opened (chart units of layer 1): the cursor mark in snap mode, else the click.
    QPointF PopupPos() const { return {m_PopupX, m_PopupY}; }

    // What the commands of the ribbon and of the pop-up menu do to this window.
    // The cursor mark taken off and the chart repainted (the modes that show no cursor).
    void RemoveCursorMark();
    // Dotted grid lines at the Y ticks (X) and at the X ticks (Y).
    bool GridX() const;
    bool GridY() const;
    void SetGrid(bool x, bool y);
    // A text label with the given caption: in snap mode on the cursor mark, attached to the data; in free mode
    // where the pop-up menu was opened, fixed to the chart. False when no label was added.
    bool AddLabel(const QString& caption);
    // Measuring on (the chart drags the cross-hairs, mode 7; the mode before is kept in `oldZoom`) or off
    // (the mode from `oldZoom` back, the cursor's cross-hair again).
    void SetMeasuring(bool on, int& oldZoom);
    // Labels are dragged by the mouse (mode 6).
    void StartMovingLabels();
    // Auto-ranging of the axes, as the axis commands set it (true: auto-ranged now and after every redraw).
    void SetAxisAuto(bool xAxis, bool autoScale);
    void ZoomAll() { ChartDblClick(); }

    // GraphView.
    int Channel() const override { return m_State.Channel; }
    void DrawGraph(int driver, int lap, bool clear, bool scale) override;
    bool XAutoScale() const override { return m_State.XAutoScale; }
    bool NeedsLoadedLap(int driver, int lap) override { return m_Drawer.NeedsLoadedLap(driver, lap); }
    void ComputeAhead(int driver, std::span<const int> laps) override { m_Drawer.ComputeKeptChannels(driver, laps); }
    bool SmoothEnable() const override { return m_State.SmoothEnable; }
    int ViewChannel() const override { return m_State.ViewChannel; }
    int SmoothFactor() const override { return m_State.SmoothFactor; }
    void EndPaintSuppression() override;
    void ApplySetupRow(const QString& title, uint32_t fromColor, uint32_t toColor) override;
    void CloseView() override;
    void DetachManager() override { m_Closed = true; }
    ChartMouseAction MouseAction() const override;
    void SetMouseAction(ChartMouseAction action) override;
    GraphWindowSettings Settings() const override;
    std::optional<double> DataPointY(int index) const override;
    void ShowCursorReadouts() override;

    // ViewReceiver.
    void SetCursor(int samplePosition, uint32_t tag) override;
    void SetStyleColor() override;
    void SuppressPaintOn() override;
    void SuppressPaintOff() override;
    void ClearAll() override;

    // X captions and read-out format for the current axis.
    void UpdateCaptions() override;
    void RemoveSlotItems(int slot) override;
    // Chart colours of a colour scheme ("Blue", "Silver" light; "Black" dark; others unchanged).
    static void SetRChartColor(Chart& chart, const QString& scheme);

    // Mouse and wheel, in chart pixels (the chart's signals end here; tests call them directly).
    void ChartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // A right click: the pop-up menu's entries set from this window, then the menu opened at `globalPos`.
    void ChartRightClick(int x, int y, QPoint globalPos);
    void ChartMouseUp(Qt::MouseButton button);
    void ChartMouseLeave();
    void ChartMouseMove(bool inChart, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void ChartWheel(Qt::KeyboardModifiers modifiers, int wheelDelta);
    // Steps this window's cursor along its curve by the wheel's notches (120 a notch).
    void StepCursor(int wheelDelta);
    void ChartDblClick();
    void ChartZoomPan();
    void ChartCrossHairMove(int which);
    void ChartTextLabelMove(int which);

signals:
    void Activated(int channel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SnapTo(int item, bool loadLap);
    // Takes the cursor off the chart: no mark, cross-hair 1 back off the chart's left edge.
    void ParkCursor();
    bool PickLabel(int x, int y);
    // This window is being panned with Ctrl: Ctrl is held, or the button that went down under Ctrl still is.
    bool CtrlPanning() const;
    bool Measuring() const;
    void PlaceMeasureCrossHair(double x, double y);
    void Magnify(double x, double y);
    void FreeCursor(double x, double y);
    void Readouts(double x, double y, bool withY);
    void PaintBands(QPainter* painter, int top, int left);
    void WriteRecord();
    void UpdateLegend();
    double DistanceResolution();

    ViewManager& m_Manager;
    Session& m_Session;
    ViewHost& m_Host;
    GraphState m_State;
    Chart* m_Chart = nullptr;
    GraphDrawer m_Drawer;
    QWidget* m_Legend = nullptr;
    std::array<QLabel*, 4> m_LegendLabels{};
    QString m_Button;
    int m_ZoomMode = ZoomModeSnapDefault;
    int m_DataContainerIndex = 0; // sample of the cursor
    uint32_t m_CursorTag = 0;
    int m_CrossHairs = 0; // measuring cross-hairs placed
    double m_Measure1X = 0, m_Measure2X = 0; // chart units of layer 1
    int m_Measure1Offs = 0, m_Measure2Offs = 0; // sample positions
    int m_SelectedLabel = 0;
    double m_PopupX = 0, m_PopupY = 0; // chart units of layer 1
    bool m_Closed = false;
    bool m_MarkPlaced = false; // the cursor mark is shown
    bool m_CursorOnCurve = false; // cross-hair 1 stands on the curve item of m_CursorTag
    double m_MarkX = 0, m_MarkY = 0; // chart units of m_MarkLayer
    int m_MarkLayer = 1;
    QColor m_MarkColour;
    CurveIndex m_CurveIndex;

    static constexpr int ZoomModeSnapDefault = 2;
};
