// TAdvChartForm: a statistics chart window (timing, min/max or distribution) of the selected driver slot.
#pragma once

#include "views/ViewReceiver.h"
#include "views/charts/StatisticsCharts.h"

#include <QImage>
#include <QWidget>

class ChartWindowHost;
class QAction;
class QMenu;
class Session;
class StatChart;
class TLapFile;

class TAdvChartForm : public QWidget, public ViewReceiver
{
    Q_OBJECT
public:
    // `channel`: ChartTiming, ChartMinMax or ChartDistribution; `options` from its window record.
    TAdvChartForm(int channel, const QString& title, const StatChartOptions& options, Session& session,
                  ChartWindowHost& host, QWidget* parent = nullptr);
    ~TAdvChartForm() override;

    int Channel() const { return m_Channel; }
    StatChart& Chart() { return *m_Chart; }
    const StatChartOptions& Options() const { return m_Options; }

    // Rebuilds the chart from the selected slot's lap file, asked of the session each time (no slot, a slot
    // not open or without a lap file: an empty chart). The distribution shows the slot's one checked lap
    // (that lap made the slot's viewed lap first); with no or several checked laps it is empty.
    void UpdateChart();
    // Every point removed and the X range 0..1.
    void ClearChart();
    // The colours of a colour scheme ("Black" dark, every other name light).
    void SetRChartColor(const QString& scheme);
    // The chart drawn at a picture's size in a scheme's colours (reports and copies use "Silver"); the
    // window's own colours stay.
    QImage ChartPicture(QSize size, const QString& scheme);

    // The window became active: the menus show its options (normalised first), the main window follows.
    void FormActivate();
    // The pop-up menu of the min/max or distribution chart (none for the timing chart), and an entry of it.
    QMenu* PopupMenu() const { return m_Popup; }
    QAction* PopupEntry(const QString& name) const;
    // A right button press: the distribution's resolution captions follow its data channel, then the menu opens.
    void OpenPopup(QPoint globalPos);
    // Any menu entry was clicked: the options follow the menus and the chart is rebuilt.
    void OptionsChanged();

    // ViewReceiver.
    void SetStyleColor() override;
    void SuppressPaintOn() override;
    void SuppressPaintOff() override;
    void ClearAll() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    QAction* AddEntry(const QString& name, const QString& caption, class QActionGroup* group = nullptr);
    // The menu entries take the options.
    void ShowOptions();
    void PrepareResolutionCaptions();
    // The selected slot's lap file, none for a stale or empty slot.
    const TLapFile* SelectedLapFile() const;

    const int m_Channel;
    Session& m_Session;
    ChartWindowHost& m_Host;
    StatChartOptions m_Options;
    StatChart* m_Chart = nullptr;
    QMenu* m_Popup = nullptr;
    QString m_Scheme;
    int m_Suppressed = 0; // laps-panel slides under way
    bool m_Closed = false;
};
