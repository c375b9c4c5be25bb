// StatChartModel: the statistics chart's series, axes, labels and colours, usable without a window.
#pragma once

#include "platform/chart/ChartTypes.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cmath>
#include <limits>
#include <vector>

// How a series draws its points. Points stand at the X positions 0, 1, 2, ... of their index.
enum class StatSeriesKind : uint8_t {
    Bar, // one bar from zero to the value
    StackedBar, // bars of every stacked series at an index piled up from zero, in series order
    LineBar, // bars, their tops joined by a line
    Line, // a line through the values
    Area, // the surface between zero and a line through the values
    Band, // the surface between each point's value (upper edge) and its low (lower edge)
    Candlestick, // a wick from low to high and a body from open to close
    LineCandlestick, // a wick from low to high with the open to the left and the close to the right
};

enum class StatMarker : uint8_t { None, Square, Diamond, Triangle, Circle };

constexpr double StatNoValue = std::numeric_limits<double>::quiet_NaN();

// One point of a series; a value that is not a number leaves the point out (no bar, a gap in a line).
struct StatPoint
{
    double Value = StatNoValue; // bars, lines and areas; the upper edge of a band; a candle's high
    double Low = StatNoValue; // a band's lower edge; a candle's low
    double Open = StatNoValue, Close = StatNoValue; // candles
};

struct StatSeries
{
    QString Name;
    StatSeriesKind Kind = StatSeriesKind::Bar;
    // Lines, bars and bodies are painted; markers and value labels are painted either way.
    bool Drawn = true;
    QColor LineColour = Qt::black;
    int LineWidth = 1; // pixels
    QColor FillFrom, FillTo; // gradient from the top of a bar or surface to its bottom; invalid: no fill
    StatMarker Marker = StatMarker::None;
    bool ShowValues = false;
    QString ValueFormat = QStringLiteral("%1.2f"); // the program's format routine
    std::vector<StatPoint> Points;
};

// How the Y range follows the data of every series (one common range).
enum class StatYScaling : uint8_t {
    ZeroBased, // from zero (or the lowest value below it) to the highest value
    Data, // from the lowest to the highest value
};

struct StatChartColours
{
    QColor Background = Qt::white; // the plot area, a gradient from top to bottom
    QColor BackgroundTo = Qt::white;
    QColor AxisArea{0xE9, 0xEA, 0xEE}; // the areas of the axes around the plot
    QColor AxisText = Qt::black; // axis lines, tick marks, axis and value texts
};

class StatChartModel
{
public:
    StatChartModel();
    virtual ~StatChartModel();
    StatChartModel(const StatChartModel&) = delete;
    StatChartModel& operator=(const StatChartModel&) = delete;

    // Series, numbered from 0 in the order they were added.
    int AddSeries(const StatSeries& series);
    int SeriesCount() const { return static_cast<int>(m_Series.size()); }
    // Series outside 0..SeriesCount()-1 give a spare series that is never drawn.
    StatSeries& Series(int index);
    const StatSeries& Series(int index) const;
    void AddPoint(int series, const StatPoint& point);
    void AddValue(int series, double value) { AddPoint(series, StatPoint{value}); }
    // Removes the points of one series, or of every series.
    void ClearPoints(int series);
    void ClearPoints();
    // The highest number of points of any series.
    int PointCount() const;

    // X range in point positions (point i stands at i); the plot shows half a position beyond each end.
    void SetXRange(double lo, double hi);
    ChartRange XRange() const { return m_XRange; }
    // The Y range the data asks for by the scaling, before it is rounded to ticks; 0..1 without data.
    ChartRange DataYRange() const;
    void SetYScaling(StatYScaling scaling);
    StatYScaling YScaling() const { return m_YScaling; }

    void SetXAxisText(const QString& text);
    const QString& XAxisText() const { return m_XAxisText; }
    void SetYAxisText(const QString& text);
    const QString& YAxisText() const { return m_YAxisText; }
    // Labels of the X positions 0, 1, 2, ...; a position without one shows its number.
    void SetXLabels(std::vector<QString> labels);
    const std::vector<QString>& XLabels() const { return m_XLabels; }
    QString XLabel(int position) const;
    // Angle of the X labels in degrees, counter-clockwise; a rotated label ends at its tick (right-aligned).
    void SetXLabelAngle(int degrees);
    int XLabelAngle() const { return m_XLabelAngle; }

    void SetColours(const StatChartColours& colours);
    const StatChartColours& Colours() const { return m_Colours; }

    // Changes between BeginUpdate and EndUpdate (nestable) are painted once, when the last update ends.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return m_UpdateDepth > 0; }
    // Call after changing a series through its reference outside an update, so that it is painted.
    void Changed();

    // Paints the chart into an image of the given size (the same path as the window's paint).
    QImage RenderToImage(QSize size) const;

protected:
    // Asked whenever something visible changed while no update is running.
    virtual void RequestRepaint() {}

private:
    std::vector<StatSeries> m_Series;
    StatSeries m_Spare;
    ChartRange m_XRange{0, 1};
    StatYScaling m_YScaling = StatYScaling::ZeroBased;
    QString m_XAxisText, m_YAxisText;
    std::vector<QString> m_XLabels;
    int m_XLabelAngle = 0;
    StatChartColours m_Colours;
    int m_UpdateDepth = 0;
    bool m_PendingPaint = false;
};
