// Benchmark: building the lap-time tables of the largest lap images, measuring their columns, and repainting a grid scrolled page by page.
#include "BenchChecks.h"
#include "WidgetBenchMain.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageLayout.h"
#include "platform/ColourScheme.h"
#include "support/LapImageBuilder.h"
#include "views/tables/LapFigureTable.h"
#include "views/tables/LapTableView.h"
#include "views/tables/SplitTimesTable.h"
#include "views/tables/TableColumnFit.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The largest image with as many laps as its 2,048 split records hold for `splits` split points,
// every optional channel on (the widest tables). Laps are short so that every one fits the log.
const TLapFile& LargestFile(uint8_t splits)
{
    static std::map<uint8_t, std::unique_ptr<TLapFile>> files;
    auto& file = files[splits];
    if (!file) {
        LapImageBuilder b(LapImageBuilder::kHugeImage);
        b.SetSplitCount(splits);
        b.Settings().recv2 = 0x02 | 0x10 | 0x40; // battery, power valve, infrared
        const int laps = LapImageLayout::MaxLapsInRecordArea(splits);
        for (int i = 0; i < laps; ++i) {
            LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, i);
            const uint16_t sector = uint16_t(2900 + (i * 37) % 400);
            if (splits > 0)
                lap.sectorTimes.assign(splits + 1u, sector);
            else
                lap.lapTime = sector;
            lap.newRun = i % 25 == 24;
            b.AddLap(lap);
        }
        file = std::make_unique<TLapFile>();
        file->LoadImage(b.Build());
        for (int lap = 3; lap <= file->m_LastLap; lap += 17)
            file->SetEnabled(uint16_t(lap), false);
        file->CalcMinMax();
    }
    return *file;
}

const TemperatureNames kNames{{"Temp 1", "Temp 2", "Temp 3"}};

void BM_BuildSplitDataTable(benchmark::State& state)
{
    const TLapFile& f = LargestFile(uint8_t(state.range(0)));
    const TableStyle style = TableStyle::ForScheme(SchemeBlue);
    int rows = 0;
    for (auto _ : state) {
        auto table = LapFigureTable::Build(LapFigureTable::Kind::SplitData, f, style, kNames);
        rows = table->RowCount();
        benchmark::DoNotOptimize(table.get());
    }
    state.counters["laps"] = f.m_LastLap;
    state.counters["rows"] = rows;
    RequireWork(state, f.m_LastLap > 100 && rows >= f.m_LastLap, "the table has fewer rows than the file laps");
}
// 8 split points: every one of the 2,048 records in use; none: the most rows (two a lap).
BENCHMARK(BM_BuildSplitDataTable)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BuildLapDataTable(benchmark::State& state)
{
    const TLapFile& f = LargestFile(0); // the most laps
    const TableStyle style = TableStyle::ForScheme(SchemeBlue);
    int rows = 0;
    for (auto _ : state) {
        auto table = LapFigureTable::Build(LapFigureTable::Kind::LapData, f, style, kNames);
        rows = table->RowCount();
        benchmark::DoNotOptimize(table.get());
    }
    state.counters["laps"] = f.m_LastLap;
    RequireWork(state, f.m_LastLap > 1000 && rows > 100, "the lap data table is empty");
}
BENCHMARK(BM_BuildLapDataTable)->Unit(benchmark::kMillisecond);

void BM_BuildSplitTimesTable(benchmark::State& state)
{
    const TLapFile& f = LargestFile(uint8_t(state.range(0)));
    const TableStyle style = TableStyle::ForScheme(SchemeBlue);
    int rows = 0;
    for (auto _ : state) {
        auto table = SplitTimesTable::Build(f, style);
        rows = table->RowCount();
        benchmark::DoNotOptimize(table.get());
    }
    state.counters["laps"] = f.m_LastLap;
    RequireWork(state, f.m_LastLap > 100 && rows > 100, "the split times table is empty");
}
BENCHMARK(BM_BuildSplitTimesTable)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

// What a grid adds after a build: every cell's text measured once for the column widths.
void BM_MeasureSplitDataColumns(benchmark::State& state)
{
    const TLapFile& f = LargestFile(uint8_t(state.range(0)));
    const auto table =
        LapFigureTable::Build(LapFigureTable::Kind::SplitData, f, TableStyle::ForScheme(SchemeBlue), kNames);
    QFont cell(QStringLiteral("Tahoma"));
    cell.setPixelSize(11);
    QFont fixed = cell;
    fixed.setBold(true);
    const QFontMetrics cellMetrics(cell), fixedMetrics(fixed);
    size_t columns = 0;
    for (auto _ : state) {
        const auto widths = NaturalColumnWidths(*table, cellMetrics, fixedMetrics);
        columns = widths.size();
        benchmark::DoNotOptimize(widths.data());
    }
    RequireWork(state, table->RowCount() > 1000 && columns == size_t(table->ColumnCount()) && columns > 0,
                "no column of the table was measured");
}
BENCHMARK(BM_MeasureSplitDataColumns)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

// Every cell of the largest split-data table made once: what building the cells up front would cost.
void BM_MakeEverySplitDataCell(benchmark::State& state)
{
    const TLapFile& f = LargestFile(0);
    const auto table =
        LapFigureTable::Build(LapFigureTable::Kind::SplitData, f, TableStyle::ForScheme(SchemeBlue), kNames);
    for (auto _ : state) {
        for (int r = 0; r < table->RowCount(); ++r) {
            for (int c = 0; c < table->ColumnCount(); ++c)
                benchmark::DoNotOptimize(table->Cell(r, c).text.size());
        }
    }
    state.counters["cells"] = double(table->RowCount()) * table->ColumnCount();
    RequireWork(state, table->RowCount() > 1000 && table->ColumnCount() > 0, "the table has no cells");
}
BENCHMARK(BM_MakeEverySplitDataCell)->Unit(benchmark::kMillisecond);

// One frame of scrolling: the grid moves by a page and its viewport is painted into an image.
void BM_ScrollSplitDataGrid(benchmark::State& state)
{
    const TLapFile& f = LargestFile(0);
    LapTableView grid;
    grid.resize(1600, 900);
    grid.SetTable(LapFigureTable::Build(LapFigureTable::Kind::SplitData, f, TableStyle::ForScheme(SchemeBlue), kNames));
    grid.show();
    QApplication::processEvents();
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = grid.verticalScrollBar();
    const int page = std::max(1, bar->pageStep());
    int value = 0;
    for (auto _ : state) {
        value += page;
        if (value > bar->maximum())
            value = 0;
        bar->setValue(value);
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = grid.Model().rowCount();
    state.counters["pageRows"] = page;
    RequireWork(state, grid.Model().rowCount() > 1000 && bar->maximum() > 0 && Painted(image),
                "the grid painted no rows to scroll");
}
BENCHMARK(BM_ScrollSplitDataGrid)->Unit(benchmark::kMillisecond);

} // namespace

// The grids are widgets: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
