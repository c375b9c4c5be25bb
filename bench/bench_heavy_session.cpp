// A whole day in three lap files: three slots of the largest image (over 500 laps of 600 samples, each with its
// g-force lap), every lap checked, in the real main window offscreen. The start with the day's three files on the
// command line (and with the example session, for comparison), six graph windows opened one by one, the first "All"
// after opening with no graph window open, a seventh window beside six, and the session's peak memory in MiB.
#include "BenchChecks.h"
#include "BenchProfile.h"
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

// The largest resident set the process has had, in MiB (2^20 bytes).
long PeakResidentMebibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // the system counts KiB
}

// The main window's context for a start with `arguments` on the command line.
TMainFormContext StartContext(Localizer& localizer, ScriptedMessageDialog& dialog, const QStringList& arguments)
{
    TMainFormContext context;
    context.localizer = &localizer;
    context.dialog = &dialog;
    context.version = QStringLiteral("2.0.0");
    context.arguments = arguments;
    return context;
}

// How many laps the slots hold.
int SlotLaps(TMainForm& form)
{
    int laps = 0;
    for (int s = 1; s <= 3; ++s)
        if (const TLapFile* f = form.Slots().Data().DriverLapFile(s))
            laps += f->m_LastLap;
    return laps;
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
    bool quiet = false; // the main window started with the tip of the day and the version check off

    HeavySession()
    {
        dayFiles = {WriteDayFile(files.path(), "dayA", 0), WriteDayFile(files.path(), "dayB", 3),
                    WriteDayFile(files.path(), "dayC", 5)};
        QDir().mkpath(temp.roots.installData);
        paths = std::make_unique<Paths>(temp.roots);
        active = std::make_unique<ScopedActivePaths>(*paths);
        SetFolderGlobals(*paths);
        PrepareFolders(*paths);
        WriteQuietStartSettings();
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        dialog.SetDefaultAnswer(MessageResultYes);
    }
    ~HeavySession()
    {
        if (form)
            form->close();
    }

    // The main window with the day open, made the first time a benchmark needs it (the start benchmarks make
    // their own windows and need none beside them).
    void MakeForm()
    {
        if (form)
            return;
        form = std::make_unique<TMainForm>(StartContext(localizer, dialog, {}));
        form->CreateStartupWindows();
        form->show();
        quiet = !form->TipEnable && !form->UpdateEnable;
        QCoreApplication::processEvents();
        OpenDay();
        laps = SlotLaps(*form);
    }

    // The three day files opened (again) into their slots and every lap checked: nothing is computed for them yet.
    void OpenDay()
    {
        OpenDayUnchecked();
        PressAll();
    }
    void OpenDayUnchecked()
    {
        for (int s = 1; s <= 3; ++s)
            form->Slots().OpenFile(dayFiles[s - 1], s);
        QCoreApplication::processEvents();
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
    int CheckedLaps() const
    {
        int checked = 0;
        for (int s = 1; s <= 3; ++s)
            checked += form->Slots().Data().Laps().CheckedLapCount(s);
        return checked;
    }
};

// A start with the tip of the day on can wait for ever (see WriteQuietStartSettings).
constexpr const char* kLoudStart = "the main window started with the tip of the day or the version check on";

const QLatin1StringView kSix[] = {Cmd::RPMToolBtn,   Cmd::SpeedToolBtn,    Cmd::SlipToolBtn,
                                  Cmd::BrakeToolBtn, Cmd::LatitudeToolBtn, Cmd::LongitudeToolBtn};

// The session lives from the first benchmark to the end of main, within the application's lifetime.
std::unique_ptr<HeavySession>& DaySession()
{
    static std::unique_ptr<HeavySession> session;
    return session;
}

// The day's files and the folders of a start, without a main window.
HeavySession& DayFiles()
{
    if (!DaySession())
        DaySession() = std::make_unique<HeavySession>();
    return *DaySession();
}

// The same with the main window, the day open in it.
HeavySession& Day()
{
    DayFiles().MakeForm();
    return *DaySession();
}

// A start with `files` on the command line, as the program makes one: the main window created, its other windows,
// then shown, which opens the files into their slots; timed until the window has painted and answers events.
void StartWith(benchmark::State& state, const QStringList& files, int expectedLaps)
{
    HeavySession& day = DayFiles(); // the folders and the language of a start
    bool quiet = true; // every start had the tip of the day and the version check off
    const auto start = [&] {
        auto form = std::make_unique<TMainForm>(StartContext(day.localizer, day.dialog, files));
        form->CreateStartupWindows();
        form->show();
        quiet = quiet && !form->TipEnable && !form->UpdateEnable;
        form->repaint();
        QCoreApplication::processEvents();
        return form;
    };
    const auto end = [](std::unique_ptr<TMainForm> form) {
        const int laps = SlotLaps(*form);
        form->TipEnable = false;
        form->close();
        form.reset();
        QCoreApplication::processEvents();
        return laps;
    };
    end(start()); // the first start of the profile is behind it, as on a user's machine
    int laps = 0;
    for (auto _ : state) {
        auto form = start();
        state.PauseTiming();
        laps = end(std::move(form));
        state.ResumeTiming();
    }
    state.counters["laps"] = laps;
    state.counters["peak_MiB"] = double(PeakResidentMebibytes());
    RequireWork(state, quiet, kLoudStart);
    RequireWork(state, laps == expectedLaps, "the start did not open every lap of its files");
}

void BM_StartWithTheThreeDayFiles(benchmark::State& state)
{
    int laps = 0;
    for (const QString& file : DayFiles().dayFiles) {
        TLapFile f;
        laps += f.LoadFile(file) ? f.m_LastLap : 0;
    }
    StartWith(state, DayFiles().dayFiles, laps > 1500 ? laps : -1);
}
BENCHMARK(BM_StartWithTheThreeDayFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartWithTheExampleSession(benchmark::State& state)
{
    const QString examples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/");
    TLapFile a, b;
    const int laps = a.LoadFile(examples + "DriverA.lap") && b.LoadFile(examples + "DriverB.lap")
        ? a.m_LastLap + b.m_LastLap
        : -1;
    StartWith(state, {examples + "DriverA.lap", examples + "DriverB.lap"}, laps);
}
BENCHMARK(BM_StartWithTheExampleSession)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    state.counters["peak_MiB"] = double(PeakResidentMebibytes());
    RequireWork(state, day.quiet, kLoudStart);
    RequireWork(state, day.Windows() == 6 && day.laps > 1500, "the six graph windows over the day did not open");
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
    state.counters["peak_MiB"] = double(PeakResidentMebibytes());
    RequireWork(state, day.quiet, kLoudStart);
    RequireWork(state, day.Windows() == 7, "the seventh graph window did not open beside six");
}
BENCHMARK(BM_SeventhGraphWindowBesideSix)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first "All" of each slot after the day is opened, with no graph window open: every lap is checked anew. (A
// second press finds its laps checked and costs a fraction of it.)
void BM_FirstAllAfterOpeningWithNoGraphWindow(benchmark::State& state)
{
    HeavySession& day = Day();
    day.CloseGraphs();
    int checked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        day.OpenDayUnchecked();
        state.ResumeTiming();
        day.PressAll();
        state.PauseTiming();
        checked = day.CheckedLaps();
        state.ResumeTiming();
    }
    state.counters["laps"] = day.laps;
    state.counters["checked"] = checked;
    state.counters["peak_MiB"] = double(PeakResidentMebibytes());
    RequireWork(state, day.quiet, kLoudStart);
    RequireWork(state, checked == day.laps, "\"All\" did not check every lap of the day");
}
BENCHMARK(BM_FirstAllAfterOpeningWithNoGraphWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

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
