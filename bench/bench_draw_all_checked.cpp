// Drawing 3 slots x 30 checked laps into 6 open graph windows, one cursor move reaching every open view, and
// one cursor move with the repaint of every window.
#include "BenchChecks.h"
#include "WidgetBenchMain.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/chart/Chart.h"
#include "support/FakeViewHost.h"
#include "views/ChannelSetup.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Laps = 30; // checked laps per slot, unless a benchmark asks for more
constexpr int Samples = 1300; // about a 650 m lap at 0.5 m

// Three open slots with every lap checked; a lap load fills the 24 channels as the real load would.
class BenchHost : public FakeViewHost
{
public:
    explicit BenchHost(int laps = Laps) : table(size_t(laps) + 1)
    {
        session.logLoads = false;
        for (int s = 1; s <= 3; ++s) {
            Open(s, laps);
            LapFile(s).m_SplitCount = 2;
            LapFile(s).m_SplitMeter = {200, 450, 0, 0, 0, 0, 0, 0};
            for (int lap = 1; lap <= laps; ++lap)
                session.Laps().SetLapChecked(s, lap, true);
            session.Laps().SetCheckedLapCount(s, laps);
        }
        // The channel values are computed once: the cost of filling the display channels from a lap
        // file is measured on its own (bench_viewing_channels); here the lap load is a copy.
        for (int lap = 0; lap <= laps; ++lap)
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                TViewingData& d = table[size_t(lap)][size_t(ch)];
                d.SetSize(Samples);
                for (int i = 0; i < Samples; ++i)
                    d.SetValue(uint32_t(i), float(100 * std::sin(i * 0.01 + lap + ch)));
            }
        fill = [this](int, int lap, TViewingLap& view) {
            if (lap >= 0 && size_t(lap) < table.size())
                view.m_GraphData = table[size_t(lap)];
        };
    }

    std::vector<std::array<TViewingData, kDisplayChannelCount>> table;
};

class Factory : public GraphWindowFactory
{
public:
    Factory(ViewManager& m, BenchHost& h, ChannelSetup& s) : manager(m), host(h), setup(s) {}
    GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec&) override
    {
        forms.push_back(std::make_unique<TGraphForm>(args, manager, host.session, host, setup));
        forms.back()->resize(1000, 400);
        host.receivers.push_back(forms.back().get());
        return forms.back().get();
    }
    ViewManager& manager;
    BenchHost& host;
    ChannelSetup& setup;
    std::vector<std::unique_ptr<TGraphForm>> forms;
};

struct Scene
{
    BenchHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    Factory factory{manager, host, setup};
    explicit Scene(int laps = Laps) : host(laps)
    {
        manager.SetFactory(&factory);
        for (int ch : {1, 2, 9, 10, 14, 20})
            manager.GraphButton(ch, true);
    }
    // Six windows, each holding at least one item for every lap of the three slots.
    bool DrewEveryLap(int laps) const
    {
        if (factory.forms.size() != 6)
            return false;
        for (const auto& form : factory.forms)
            if (form->RChart().ItemCount() < 3 * laps)
                return false;
        return true;
    }
    ~Scene()
    {
        manager.GraphForms = {};
        factory.forms.clear();
    }
};

void BM_DrawAllChecked3x30Into6Windows(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        for (int s = 1; s <= 3; ++s)
            scene.manager.DrawAllChecked(s);
        benchmark::DoNotOptimize(scene.factory.forms.front()->RChart().ItemCount());
    }
    state.counters["items_per_window"] = double(scene.factory.forms.front()->RChart().ItemCount());
    RequireWork(state, scene.DrewEveryLap(Laps), "the windows drew no lap");
}
BENCHMARK(BM_DrawAllChecked3x30Into6Windows)->Unit(benchmark::kMillisecond);

// The same with 100 laps a slot: the cost of a lap must not grow with the laps drawn before it.
void BM_DrawAllChecked3x100Into6Windows(benchmark::State& state)
{
    Scene scene(100);
    for (auto _ : state) {
        for (int s = 1; s <= 3; ++s)
            scene.manager.DrawAllChecked(s);
        benchmark::DoNotOptimize(scene.factory.forms.front()->RChart().ItemCount());
    }
    state.counters["items_per_window"] = double(scene.factory.forms.front()->RChart().ItemCount());
    RequireWork(state, scene.DrewEveryLap(100), "the windows drew no lap");
}
BENCHMARK(BM_DrawAllChecked3x100Into6Windows)->Unit(benchmark::kMillisecond);

void BM_CursorMoveToEveryView(benchmark::State& state)
{
    Scene scene;
    for (int s = 1; s <= 3; ++s)
        scene.manager.DrawAllChecked(s);
    int sample = 1;
    for (auto _ : state) {
        sample = sample % (Samples - 1) + 1;
        scene.manager.SendToAllChildren(ViewMessage::SetCursor, sample, GraphTag(2, 15, sample));
    }
    RequireWork(state, scene.DrewEveryLap(Laps), "the cursor moved over windows that drew no lap");
}
BENCHMARK(BM_CursorMoveToEveryView)->Unit(benchmark::kMicrosecond);

// What the user feels: one cursor move and the repaint of every window that shows it (3 slots x 30 laps in 6
// windows of 1000 x 400 pixels), each window painted through the chart's one paint path.
void BM_CursorMoveWithRepaintOfEveryWindow(benchmark::State& state)
{
    Scene scene;
    for (int s = 1; s <= 3; ++s)
        scene.manager.DrawAllChecked(s);
    std::vector<QImage> screens;
    for (const auto& form : scene.factory.forms) {
        form->RChart().SetViewSize(QSize(1000, 400));
        screens.emplace_back(1000, 400, QImage::Format_ARGB32_Premultiplied);
    }
    int sample = 1;
    for (auto _ : state) {
        sample = sample % (Samples - 1) + 1;
        scene.manager.SendToAllChildren(ViewMessage::SetCursor, sample, GraphTag(2, 15, sample));
        for (size_t i = 0; i < scene.factory.forms.size(); ++i)
            scene.factory.forms[i]->RChart().render(&screens[i]);
        benchmark::DoNotOptimize(screens.front().constBits());
    }
    RequireWork(state, scene.DrewEveryLap(Laps) && Painted(screens.front()), "the windows painted no lap");
}
BENCHMARK(BM_CursorMoveWithRepaintOfEveryWindow)->Unit(benchmark::kMillisecond);

} // namespace

// Graph windows are widgets: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
