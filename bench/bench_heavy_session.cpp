// A whole day in three lap files: three slots of the largest image (over 500 laps of 600 samples, each with its
// g-force lap), every lap checked, in the real main window offscreen. Six graph windows opened one by one, "All"
// pressed with no graph window open, a seventh window beside six, and the session's peak memory.
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/StartupFolders.h"
#include "model/files/Paths.h"
#include "model/lapfile/LapFile.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/MemoryPools.h"
#include "support/CompanionBuilders.h"
#include "support/LapImageBuilder.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempPathRoots.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int LapSamples = 600; // a minute at 10 Hz
constexpr double LapMetres = 1100.0;

// The largest image filled with as many laps of a minute as it holds, with a g-force lap of 40 Hz for each.
QString WriteDayFile(const QString& dir, const QString& base, int seed)
{
    LapImageBuilder b(LapImageBuilder::kHugeImage);
    b.Settings().aux = 0x04; // a g-force sensor (the lap file then reads its ".gfc" file)
    for (int lap = 0; lap < 600; ++lap) {
        LapSpec spec = LapImageBuilder::MakeLap(LapSamples, LapMetres, 1000, 1, lap + seed);
        spec.newRun = lap % 25 == 24;
        b.AddLap(spec);
    }
    size_t fitted = 0;
    const QByteArray image = b.Build(&fitted);
    GfcFileBuilder gfc;
    gfc.AddLapG(0, 0, {0.1, 0.2}, {0.0, 0.1});
    for (size_t lap = 1; lap <= fitted; ++lap) {
        std::vector<double> x(LapSamples * 4), y(LapSamples * 4);
        for (size_t i = 0; i < x.size(); ++i) {
            const double phase = 2.0 * M_PI * 3.0 * double(i) / double(x.size()) + double(lap + size_t(seed)) * 0.7;
            x[i] = 1.2 * std::sin(phase);
            y[i] = 0.6 * std::cos(phase);
        }
        gfc.AddLapG(uint16_t(lap), uint16_t(LapSamples * 10), x, y);
    }
    LapSetWriter set(image);
    set.AddCompanion("gfc", gfc.Build());
    set.writeLapSet(dir, base);
    return dir + "/" + base + ".lap";
}

long PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The main window with the three day files open and every lap of every slot checked ("All" of each slot).
struct HeavySession
{
    QTemporaryDir files;
    TempPathRoots temp;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedMessageDialog dialog;
    std::unique_ptr<TMainForm> form;
    QStringList dayFiles; // slot 1, 2, 3
    int laps = 0;

    HeavySession()
    {
        dayFiles = {WriteDayFile(files.path(), "dayA", 0), WriteDayFile(files.path(), "dayB", 3),
                    WriteDayFile(files.path(), "dayC", 5)};
        QDir().mkpath(temp.roots.installData);
        paths = std::make_unique<Paths>(temp.roots);
        active = std::make_unique<ScopedActivePaths>(*paths);
        SetFolderGlobals(*paths);
        PrepareFolders(*paths);
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        dialog.SetDefaultAnswer(MessageResultYes);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.version = QStringLiteral("2.0.0");
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
        form->show();
        form->TipEnable = false;
        QCoreApplication::processEvents();
        OpenDay();
        for (int s = 1; s <= 3; ++s)
            if (const TLapFile* f = form->Slots().Data().DriverLapFile(s))
                laps += f->m_LastLap;
    }
    ~HeavySession() { form->close(); }

    // The three day files opened (again) into their slots and every lap checked: nothing is computed for them yet.
    void OpenDay()
    {
        for (int s = 1; s <= 3; ++s)
            form->Slots().OpenFile(dayFiles[s - 1], s);
        PressAll();
    }

    void PressAll()
    {
        for (int s = 1; s <= 3; ++s)
            if (auto* all = form->findChild<QPushButton*>(QStringLiteral("Driver%1AllBtn").arg(s)))
                all->click();
        QCoreApplication::processEvents();
    }
    void Open(QLatin1StringView button)
    {
        form->Ribbon()->SetVisible(button, true);
        form->Ribbon()->SetEnabled(button, true);
        form->Ribbon()->Click(button);
        QCoreApplication::processEvents();
    }
    void CloseGraphs()
    {
        for (int ch = 1; ch <= 24; ++ch)
            form->Views().CloseGraph(ch);
        QCoreApplication::processEvents();
    }
    int Windows() const { return int(form->ChildArea()->subWindowList().size()); }
};

const QLatin1StringView kSix[] = {Cmd::RPMToolBtn,   Cmd::SpeedToolBtn,    Cmd::SlipToolBtn,
                                  Cmd::BrakeToolBtn, Cmd::LatitudeToolBtn, Cmd::LongitudeToolBtn};

// The session lives from the first benchmark to the end of main, within the application's lifetime.
std::unique_ptr<HeavySession>& DaySession()
{
    static std::unique_ptr<HeavySession> session;
    return session;
}

HeavySession& Day()
{
    if (!DaySession())
        DaySession() = std::make_unique<HeavySession>();
    return *DaySession();
}

void BM_SixGraphWindowsOverEveryLapOfThreeDayFiles(benchmark::State& state)
{
    HeavySession& day = Day();
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration opens the windows as the user first does after opening the day: a second opening over
        // the laps the session already computed for the first is much quicker and would hide the first one's time.
        day.CloseGraphs();
        day.OpenDay();
        state.ResumeTiming();
        for (const QLatin1StringView button : kSix)
            day.Open(button);
    }
    state.counters["laps"] = day.laps;
    state.counters["windows"] = day.Windows();
    state.counters["peak_MB"] = double(PeakResidentMegabytes());
}
BENCHMARK(BM_SixGraphWindowsOverEveryLapOfThreeDayFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SeventhGraphWindowBesideSix(benchmark::State& state)
{
    HeavySession& day = Day();
    for (auto _ : state) {
        state.PauseTiming();
        // The six windows over the day just opened, so that the gear channel is computed for the seventh as it is
        // the first time: a gear window opened again would find every lap's gear values kept.
        day.CloseGraphs();
        day.OpenDay();
        for (const QLatin1StringView button : kSix)
            day.Open(button);
        state.ResumeTiming();
        day.Open(Cmd::GearToolBtn);
    }
    state.counters["windows"] = day.Windows();
    state.counters["peak_MB"] = double(PeakResidentMegabytes());
}
BENCHMARK(BM_SeventhGraphWindowBesideSix)->Unit(benchmark::kMillisecond)->Iterations(3);

// "All" of each slot with no graph window open: the slots' viewing laps are still set as the draw leaves them.
void BM_AllWithNoGraphWindow(benchmark::State& state)
{
    HeavySession& day = Day();
    day.CloseGraphs();
    for (auto _ : state)
        day.PressAll();
    state.counters["laps"] = day.laps;
    state.counters["peak_MB"] = double(PeakResidentMegabytes());
}
BENCHMARK(BM_AllWithNoGraphWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    ShareOneMemoryPool(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DaySession().reset();
    return 0;
}
