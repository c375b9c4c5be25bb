// Benchmark: opening the largest lap file set into a driver slot (decode, statistics, display channels of the best lap, lap list).
#include "BenchChecks.h"
#include "app/DriverSlots.h"
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "support/LapImageBuilder.h"
#include "support/RecordingSlotsHost.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The largest image the timers write, filled with as many laps of 60 s as it holds.
const QString& LargestSet()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        LapImageBuilder b(LapImageBuilder::kHugeImage);
        for (int lap = 0; lap < 400; ++lap) {
            LapSpec spec = LapImageBuilder::MakeLap(600, 1100.0, 1000, 1, lap);
            spec.newRun = lap % 25 == 24;
            b.AddLap(spec);
        }
        LapSetWriter(b.Build()).writeLapSet(dir.path(), "largest");
        file = dir.filePath("largest.lap");
    }
    return file;
}

void BM_OpenLargestSetIntoSlot(benchmark::State& state)
{
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    ScriptedFileDialog files;
    RecordingSlotsHost host;
    host.session.SetTimeAxis(false); // the display channels on the distance axis, as at start
    DriverSlots driverSlots(host.session, dialog, status, files, host, host);
    const QString file = LargestSet();
    for (auto _ : state) {
        driverSlots.OpenFile(file, 1);
        const TLapFile* lapFile = driverSlots.Data().DriverLapFile(1);
        driverSlots.Data().UpdateViewData(1, lapFile->m_BestLap);
        benchmark::DoNotOptimize(driverSlots.Data().DriverViewingLap(1)->m_GraphData[0].m_Length);
    }
    const TLapFile* lapFile = driverSlots.Data().DriverLapFile(1);
    state.counters["laps"] = lapFile ? lapFile->m_LastLap : 0;
    state.counters["listItems"] = double(driverSlots.Laps().List(1).items.size());
    RequireWork(state, lapFile && lapFile->m_LastLap >= 300 && !driverSlots.Laps().List(1).items.empty(),
                "the lap file set did not open into the slot");
}
BENCHMARK(BM_OpenLargestSetIntoSlot)->Unit(benchmark::kMillisecond);

// The plain read of the same bytes, for the ratio.
void BM_ReadLargestSetBytes(benchmark::State& state)
{
    const QString file = LargestSet();
    qsizetype read = 0;
    for (auto _ : state) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        read = f.readAll().size();
        benchmark::DoNotOptimize(read);
    }
    RequireWork(state, read > 0 && read == QFileInfo(file).size(), "the file was not read whole");
}
BENCHMARK(BM_ReadLargestSetBytes)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
