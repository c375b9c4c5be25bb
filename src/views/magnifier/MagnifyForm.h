// TMagnifyForm: the "Magnifier" window, an enlarged piece of the chart under the mouse around the cursor.
#pragma once

#include "platform/chart/ChartModel.h"

#include <QPointer>
#include <QWidget>

class Chart;
class MagnifierHost;
class QSlider;

class TMagnifyForm : public QWidget
{
    Q_OBJECT
public:
    TMagnifyForm(MagnifierHost& host, QWidget* owner);
    ~TMagnifyForm() override;

    // The mouse entered a chart: the magnifier shows that chart's data from now on, sized by the chart's
    // ranges as they are now. The chart is only looked at while it still exists; its items are copied when
    // the magnifier is shown (at once when it is).
    void SetScale(Chart& source);
    // The cursor in hundredths of the entered chart's units: the shown ranges centre on it, cross-hair 1 on it.
    void SetCursor(int x100, int y100);
    void SetStyleColor();
    // The sliders were moved.
    void ZoomTrackBarChange();
    void AlphaTrackBarChange();
    // Alpha blending switched off (opaque) or on at the slider's transparency; AlphaTrackBarChange switches it
    // on again only when the slider is below 255.
    void SetAlphaBlend(bool on);

    Chart& RChart() { return *m_Chart; }
    QSlider* ZoomTrackBar() const { return m_Zoom; }
    QSlider* AlphaTrackBar() const { return m_Alpha; }
    double Scale() const { return m_Scale; }
    double DeltaX() const { return m_DeltaX; }
    double DeltaY() const { return m_DeltaY; }
    double X() const { return m_X; }
    double Y() const { return m_Y; }
    // Whether the window is drawn see-through (the alpha slider below 255).
    bool AlphaBlend() const { return m_AlphaBlend; }
    // The main window is going away: the window asks nothing more of it.
    void DetachHost() { m_Host = nullptr; }
    // A place was given (a screen layout): the first showing keeps it instead of choosing its own.
    void KeepPlace() { m_Placed = true; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyScale();
    void ShowRanges();
    void CopySource();

    MagnifierHost* m_Host;
    Chart* m_Chart = nullptr;
    QSlider* m_Zoom = nullptr;
    QSlider* m_Alpha = nullptr;
    QPointer<Chart> m_UseRChart; // the chart entered last; none once it is gone
    bool m_CopyPending = false; // its items are still to be copied
    ChartRangeState m_Entered; // every layer's ranges of that chart when the mouse entered it
    double m_XMin = 0, m_XMax = 1, m_YMin = 0, m_YMax = 1; // its layer-1 ranges then
    double m_Scale = 0; // share of the range on each side of the cursor
    double m_DeltaX = 0, m_DeltaY = 0; // half the shown width and height, chart units
    double m_X = 0, m_Y = 0; // the cursor, chart units
    bool m_AlphaBlend = true;
    bool m_Placed = false; // shown once: the user's place is kept from then on
};
