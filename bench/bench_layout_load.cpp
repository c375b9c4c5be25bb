// Loading a screen layout of ten graph windows into the main window with the example session open (target: under
// 200 ms), each load starting from no open window.
#include "BenchChecks.h"
#include "BenchProfile.h"
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/MainFormLayouts.h"
#include "app/StartupFolders.h"
#include "model/files/Paths.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Sets up the whole program in temporary folders. The path roots, folder globals and prepared
// folders come before the Localizer, which is given SettingsFolder and LanguageFolder only after
// SetFolderGlobals has set them.
void BM_LoadLayoutOfTenGraphWindowsWithTheExampleSession(benchmark::State& state)
{
    TempPathRoots temp;
    QDir().mkpath(temp.roots.installData);
    const Paths paths(temp.roots);
    ScopedActivePaths active(paths);
    SetFolderGlobals(paths);
    PrepareFolders(paths);
    WriteQuietStartSettings();
    Localizer localizer;
    localizer.SetFolder(SettingsFolder);
    localizer.Start(LanguageFolder);
    ScriptedMessageDialog dialog;
    // Answers Yes to any message box that opening files or loading layouts raises, so nothing
    // waits for input.
    dialog.SetDefaultAnswer(MessageResultYes);
    TMainFormContext context;
    context.localizer = &localizer;
    context.dialog = &dialog;
    context.version = QStringLiteral("2.0.0");
    auto form = std::make_unique<TMainForm>(context);
    form->CreateStartupWindows();
    form->show();
    // Taken before any event is processed. It is checked only at the end, so a start with the tip
    // of the day or the version check on is reported as a failed run rather than a skipped one.
    const bool quiet = !form->TipEnable && !form->UpdateEnable;
    QCoreApplication::processEvents();
    form->Slots().OpenFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap"), 1);
    form->Slots().OpenFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverB.lap"), 2);

    // A layout as the program saves one: its [Layout] name and version, and ten graph windows in [SETUP].
    QByteArray ten = "[Layout]\nName=ten\nVersion=2.0.0\n[SETUP]\n";
    int n = 0;
    // Ten channels, each window moved 30 px right and 20 px down from the previous one; the fourth
    // (n = 3) sits at Left=90, Top=60.
    for (int ch : {1, 2, 3, 4, 5, 6, 9, 10, 19, 20}) {
        const QByteArray c = "Ch" + QByteArray::number(ch);
        ten += c + "Enable=1\n" + c + "Left=" + QByteArray::number(30 * n) + "\n" + c
            + "Top=" + QByteArray::number(20 * n) + "\n" + c + "Width=600\n" + c + "Height=300\n" + c + "ZoomMode=2\n";
        ++n;
    }
    WriteFileBytes(LayoutsFolder + "ten.lay", ten);
    // A layout with no window, loaded before every timed load to close the ten windows of the
    // previous iteration.
    WriteFileBytes(LayoutsFolder + "empty.lay", "[Layout]\nName=empty\nVersion=2.0.0\n[SETUP]\n");
    int windows = 0;
    for (auto _ : state) {
        // The reset to the empty layout and its events run untimed, so only the load of "ten" and
        // its event processing are measured.
        state.PauseTiming();
        form->Layouts().LoadLayout(QStringLiteral("empty"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->Layouts().LoadLayout(QStringLiteral("ten"));
        QCoreApplication::processEvents();
        // Counting the sub-windows is kept out of the timing.
        state.PauseTiming();
        windows = int(form->ChildArea()->subWindowList().size());
        state.ResumeTiming();
    }
    state.counters["windows"] = windows;
    RequireWork(state, quiet, "the main window started with the tip of the day or the version check on");
    RequireWork(state, windows == 10, "the layout did not open its ten graph windows");
    form->close();
}

} // namespace

// A fixed ten iterations, because each one loads ten windows over a full main window.
BENCHMARK(BM_LoadLayoutOfTenGraphWindowsWithTheExampleSession)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    // Set before the QApplication is created, since the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
