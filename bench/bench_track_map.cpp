// Track map speed: a repaint of the example circuit coloured by speed with three position dots, and a cursor move
// of each slot reaching the map through the view manager's messages to the children, with and without the
// map's repaint.
#include "BenchChecks.h"
#include "WidgetBenchMain.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackWindowsHost.h"
#include "model/lapfile/LapFile.h"
#include "model/numeric/Fft.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/StatusText.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartRenderer.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/FakeViewHost.h"
#include "views/ChannelSetup.h"
#include "views/ViewManager.h"
#include "views/ViewReceiver.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");
const QString kTracks = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Tracks/");
const QSize kMapSize(600, 600); // pixels of the map's chart

class QuietHost : public TrackWindowsHost, public StatusText, public MessageDialog, public FileDialog
{
public:
    StatusText& Status() override { return *this; }
    MessageDialog& Dialog() override { return *this; }
    FileDialog& Files() override { return *this; }
    QString ColorScheme() const override { return QStringLiteral("Blue"); }
    QString TracksFolder() const override { return kTracks; }
    QString SettingsFolder() const override { return QString(); }
    void NotImplemented() override {}
    void SendCursorToViews(int) override {}
    void MagnifyCursor(int, int) override {}
    void MagnifyScale(Chart&) override {}
    void MagnifierOpaque(bool) override {}
    bool LapsPanelSliding() const override { return false; }
    void ShowTrackSelection() override {}
    void ShowTrackManager() override {}
    void TrackMapShown(bool) override {}
    std::pair<uint32_t, uint32_t> TrackDataColours() const override { return {0x0000FF, 0x00FF00}; }
    void StatusBarStatusText(const QString&, int, int) override {}
    void ClearStatusText() override {}
    int ShowMessageDialog(const QString&, const QString&, int, const QString&, const QString&,
                          MessageDefault = MessageDefault::No) override
    {
        return 7;
    }
    QString OpenFileName(const FileDialogRequest&) override { return {}; }
    QString SaveFileName(const FileDialogRequest&) override { return {}; }
};

// The map as one of the children the view manager sends its messages to, as the main window adds it.
class MapReceiver : public ViewReceiver
{
public:
    explicit MapReceiver(TTrackMapForm& map) : m_Map(map) {}
    void SetCursor(int samplePosition, uint32_t tag) override { m_Map.SetCursor(samplePosition, tag); }
    void SetStyleColor() override { m_Map.SetStyleColor(); }
    void ClearAll() override { m_Map.ClearAll(); }

private:
    TTrackMapForm& m_Map;
};

// The example session's reference driver in slot 1 on the example circuit's track, the map coloured by speed,
// and a view manager whose only child is the map.
struct MapSetup
{
    SessionNotifier notifier;
    Session session{notifier};
    QuietHost host;
    TTrackMapForm map{session, host, nullptr};
    MapReceiver receiver{map};
    FakeViewHost viewHost; // the main window's side of the view manager; its own session stays unused
    ChannelSetup channels;
    ViewManager views{session, viewHost, channels};
    int points = 0;

    MapSetup()
    {
        session.RenewSlotObjects(1);
        DriverSlot& slot = *session.Slot(1);
        slot.LapFile->LoadFile(kExamples + "/DriverA.lap");
        slot.LapFile->CalcMinMax();
        Fft fft;
        slot.GfcFile->LoadFile(kExamples + "/DriverA.gfc", fft, uint16_t(slot.LapFile->m_LastLap + 1));
        slot.Open = true;
        session.RecomputeOpenDriverCount();
        session.SetSelectedDriver(1);
        const TTrackLoadResult loaded = LoadTrack(kTracks, QStringLiteral("Example Circuit"), std::nullopt);
        map.ApplyLoadedTrack(loaded);
        session.SetTrackSelected(QStringLiteral("Example Circuit"));
        TrackMapSettings settings;
        settings.ShowData = true;
        settings.ColorScale = true;
        map.ApplySettings(settings);
        map.resize(kMapSize + QSize(0, 160));
        map.RChart()->resize(kMapSize);
        const int best = slot.LapFile->m_BestLap;
        session.ViewReferenceLap(best);
        session.LoadLap(1, best);
        map.ChooseChannel(1); // speed
        points = int(map.View().Points().size());
        viewHost.receivers = {&receiver};
        for (int s = 1; s <= 3; ++s)
            views.SendToAllChildren(ViewMessage::SetCursor, 0, Tag(s, points / (s + 1)));
    }
    // One cursor move: each slot's message through the view manager to its children, the map among them.
    void MoveCursor(int step)
    {
        for (int s = 1; s <= 3; ++s)
            views.SendToAllChildren(ViewMessage::SetCursor, 0, Tag(s, step + s));
    }
    static uint32_t Tag(int slot, int point) { return (uint32_t(slot) << 30) | (1u << 16) | uint32_t(point); }
};

void BM_TrackMapRepaintColouredWithThreeDots(benchmark::State& state)
{
    MapSetup setup;
    Chart& chart = *setup.map.RChart();
    QImage image(chart.ViewSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartRenderer::Paint(chart, painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = chart.ItemCount();
    state.counters["points"] = setup.points;
    RequireWork(state, setup.points > 100 && chart.ItemCount() >= setup.points && Painted(image),
                "the map painted no track");
}
BENCHMARK(BM_TrackMapRepaintColouredWithThreeDots)->Unit(benchmark::kMillisecond);

// The three slots' cursor messages from the view manager to the map: each dot taken away and placed anew, with
// the position and data read-outs.
void BM_TrackMapCursorMoveThreeDots(benchmark::State& state)
{
    MapSetup setup;
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % (setup.points - 10);
        setup.MoveCursor(step);
        benchmark::DoNotOptimize(setup.map.RChart()->ItemCount());
    }
    RequireWork(state, setup.points > 100 && setup.map.RChart()->ItemCount() >= setup.points,
                "the cursor moved over a map without its track");
}
BENCHMARK(BM_TrackMapCursorMoveThreeDots)->Unit(benchmark::kMicrosecond);

// What the user sees: the same cursor move and the map's repaint that shows it, the map widget rendered as the
// screen would paint it.
void BM_TrackMapCursorMoveThreeDotsWithRepaint(benchmark::State& state)
{
    MapSetup setup;
    Chart& chart = *setup.map.RChart();
    QImage screen(chart.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % (setup.points - 10);
        setup.MoveCursor(step);
        chart.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    RequireWork(state, setup.points > 100 && Painted(screen), "the map painted no track");
}
BENCHMARK(BM_TrackMapCursorMoveThreeDotsWithRepaint)->Unit(benchmark::kMillisecond);

} // namespace

// The map is a widget: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
