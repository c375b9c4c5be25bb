// Paint time of a chart of 200,000 points at 1920 x 1080, beside an undecimated QPainter polyline of the same points.
#include "BenchChecks.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QHash>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int PointCount = 200000;
const QSize Size(1920, 1080);

// A lap-like curve: a slow wave with sensor noise, one sample per 0.1 s.
double Sample(int i, uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return 8000 + 4000 * std::sin(i / 900.0) + 300 * std::sin(i / 37.0) + double(seed >> 22) / 4.0;
}

void Fill(ChartModel& chart)
{
    uint32_t seed = 1;
    chart.SetDataColour(QColor(0, 0, 200));
    chart.SetDataTag(1u << 30);
    chart.SetItemClass(1);
    chart.MoveTo(0, Sample(0, seed));
    for (int i = 1; i < PointCount; ++i) {
        chart.SetDataTag((1u << 30) | static_cast<uint32_t>(i & 0xFFFF));
        chart.DrawTo(i * 0.1, Sample(i, seed));
    }
    chart.SetGridStyle(ChartGridStyle::BothDotted);
    chart.AutoRangeXOnly(1, 0);
    chart.AutoRangeYOnly(1, 2);
    chart.SetViewSize(Size);
}

// The chart's own paint path: decimated, batched polylines plus grid, scales and frame.
void BM_ChartPaint200k(benchmark::State& state)
{
    ChartModel chart;
    Fill(chart);
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartRenderer::Paint(chart, painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = PointCount;
    RequireWork(state, chart.ItemCount() >= PointCount && Painted(image), "the chart painted no curve");
}
BENCHMARK(BM_ChartPaint200k)->Unit(benchmark::kMillisecond);

// The same view zoomed to a tenth of the lap: the visible range is found by binary search.
void BM_ChartPaint200kZoomed(benchmark::State& state)
{
    ChartModel chart;
    Fill(chart);
    const ChartRange x = chart.RangeX(1);
    chart.SetRangeX(1, x.Lo + (x.Hi - x.Lo) * 0.45, x.Lo + (x.Hi - x.Lo) * 0.55);
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartRenderer::Paint(chart, painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    RequireWork(state, Painted(image), "the zoomed chart painted nothing");
}
BENCHMARK(BM_ChartPaint200kZoomed)->Unit(benchmark::kMillisecond);

// For comparison: all 200,000 points mapped and handed to QPainter as one polyline, nothing else drawn.
void BM_PlainPolyline200k(benchmark::State& state)
{
    ChartModel chart;
    Fill(chart);
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    const ChartTransform t = chart.Transform(1);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPen pen(QColor(0, 0, 200), 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        QPolygonF polyline;
        polyline.reserve(PointCount);
        for (const ChartStoredItem& item : chart.StoredItems())
            polyline.append(t.Map(item.X, item.Y));
        painter.drawPolyline(polyline);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    RequireWork(state, Painted(image), "the polyline painted nothing");
}
BENCHMARK(BM_PlainPolyline200k)->Unit(benchmark::kMillisecond);

// A graph window over a day in three lap files: 1,551 lap curves of 2,200 values (a lap of 1.1 km at 0.5 m), each
// in its own colour, at a graph window's size. The checksum of the picture shows a change of the drawn pixels.
void BM_ChartPaintDayOfLapCurves(benchmark::State& state)
{
    constexpr int Laps = 1551, Values = 2200;
    ChartModel chart;
    uint32_t seed = 7;
    for (int lap = 0; lap < Laps; ++lap) {
        std::vector<float> y(Values);
        for (int i = 0; i < Values; ++i)
            y[size_t(i)] = float(60 + 40 * std::sin(i / 70.0 + lap * 0.01) + Sample(i, seed) / 2000.0);
        chart.SetDataColour(QColor::fromHsv(lap * 7 % 360, 200, 200));
        chart.SetItemClass(1 + lap % 3);
        chart.AddCurve(ChartCurve{ChartCurveValues::Make(std::move(y)), 0.0, 0.5, uint32_t(lap) << 12});
    }
    chart.SetGridStyle(ChartGridStyle::BothDotted);
    chart.AutoRangeXOnly(1, 0);
    chart.AutoRangeYOnly(1, 2);
    const QSize size(640, 360);
    chart.SetViewSize(size);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartRenderer::PaintBase(chart, painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["curves"] = Laps;
    RequireWork(state, chart.ItemCount() >= Laps && Painted(image), "the day's lap curves painted nothing");
    state.counters["checksum"] = double(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())) % 1000000007u);
}
BENCHMARK(BM_ChartPaintDayOfLapCurves)->Unit(benchmark::kMillisecond);

} // namespace

// Text and fonts need a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
