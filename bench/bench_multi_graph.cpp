// The multi-channel graph panel: every channel drawn for the viewed laps of three slots, and the same with the
// chart's repaint.
#include "BenchChecks.h"
#include "WidgetBenchMain.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/chart/Chart.h"
#include "support/FakeViewHost.h"
#include "views/ChannelSetup.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <array>
#include <cmath>

namespace {

constexpr int Samples = 1300; // about a 650 m lap at 0.5 m

// Three open slots, each with its viewed lap checked; a lap load copies 24 channels computed once.
class BenchHost : public FakeViewHost
{
public:
    BenchHost()
    {
        session.logLoads = false;
        for (int s = 1; s <= 3; ++s) {
            Open(s, 1);
            LapFile(s).m_SplitCount = 3;
            LapFile(s).m_SplitMeter = {150, 300, 480, 0, 0, 0, 0, 0};
            Check(s, {1});
        }
        for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
            TViewingData& d = channels[size_t(ch)];
            d.SetSize(Samples);
            for (int i = 0; i < Samples; ++i)
                d.SetValue(uint32_t(i), float(100 * std::sin(i * 0.01 + ch)));
        }
        fill = [this](int, int, TViewingLap& view) { view.m_GraphData = channels; };
    }
    std::array<TViewingData, kDisplayChannelCount> channels;
};

class NoOptions : public MultiGraphHost
{
public:
    void ShowGraphOptions() override {}
};

struct Scene
{
    BenchHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    NoOptions options;
    MultiGraphPanel panel{host.session, manager, host, options};
    Scene()
    {
        for (int row = 1; row <= MultiChannelRowCount; ++row)
            panel.Rows().Grid(row).Enabled = true;
        panel.resize(1600, 900);
        panel.MultiChart().SetViewSize(QSize(1400, 860));
    }
    void DrawAll()
    {
        for (int s = 1; s <= 3; ++s)
            panel.DrawAllChecked(s);
    }
};

void BM_MultiGraphEveryChannel3Slots(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.DrawAll();
        benchmark::DoNotOptimize(scene.panel.MultiChart().ItemCount());
    }
    state.counters["items"] = double(scene.panel.MultiChart().ItemCount());
    RequireWork(state, scene.panel.MultiChart().ItemCount() >= 3 * MultiChannelRowCount, "the panel drew no channel");
}
BENCHMARK(BM_MultiGraphEveryChannel3Slots)->Unit(benchmark::kMillisecond);

// What the user waits for: the drawing and the chart painted once at 1400 x 860 pixels.
void BM_MultiGraphEveryChannel3SlotsWithPaint(benchmark::State& state)
{
    Scene scene;
    QImage screen(1400, 860, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.DrawAll();
        scene.panel.MultiChart().render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    RequireWork(state, scene.panel.MultiChart().ItemCount() >= 3 * MultiChannelRowCount && Painted(screen),
                "the panel painted no channel");
}
BENCHMARK(BM_MultiGraphEveryChannel3SlotsWithPaint)->Unit(benchmark::kMillisecond);

} // namespace

// The panel is a widget: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
