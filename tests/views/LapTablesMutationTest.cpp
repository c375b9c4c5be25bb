// Seeded mutation test of the lap-time tables: tables built from damaged lap images stay within the file and the table.
#include "platform/ColourScheme.h"
#include "support/BitWriter.h"
#include "support/LapImageBuilder.h"
#include "views/tables/LapFigureTable.h"
#include "views/tables/SplitTimesTable.h"

#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageLayout.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Each lap has 120 + 13 * i samples; with split points every sector gets 1200 / (splits + 1) + i,
// so two split points give 400 + i each, and every fourth lap starts a new run.
QByteArray BaseImage(uint8_t splits, int laps)
{
    LapImageBuilder b;
    b.SetSplitCount(splits);
    for (int i = 0; i < laps; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(120 + 13 * i, 400.0, 1000, 1, i);
        if (splits > 0)
            lap.sectorTimes.assign(splits + 1u, uint16_t(1200 / (splits + 1) + i));
        lap.newRun = i % 4 == 3;
        b.AddLap(lap);
    }
    return b.Build();
}

// Reads every cell of the table and checks its lap rows name laps of the file.
void ReadAll(const LapTable& table, const TLapFile& f)
{
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColumnCount(); ++c)
            (void)table.Cell(r, c);
        // Lap 0 is accepted besides 1 to m_LastLap.
        const int lap = LapNumberInRow(table, r);
        EXPECT_GE(lap, 0);
        EXPECT_LE(lap, int(f.m_LastLap));
    }
}

void Exercise(const QByteArray& image, const char* what)
{
    SCOPED_TRACE(what);
    TLapFile f;
    // The result is ignored: a damaged image may fail to load, and the tables must still hold to
    // the file's state.
    f.LoadImage(image);
    for (int hide = 0; hide < 2; ++hide) {
        if (hide == 1) {
            // The second pass hides laps 1, 4, 7 and so on and recomputes the extremes, so hidden
            // rows meet the damaged figures too.
            for (int lap = 1; lap <= f.m_LastLap; lap += 3)
                f.SetEnabled(uint16_t(lap), false);
        }
        f.CalcMinMax();
        const TableStyle style = TableStyle::ForScheme(SchemeBlue);
        auto times = SplitTimesTable::Build(f, style);
        EXPECT_LE(times->ColumnCount(), LapImageLayout::kMaxSplitCount + 4);
        ReadAll(*times, f);
        const int rows = times->RowCount();
        // On a table of few rows these selections run reversed or out of range, such as bottom 0
        // below top 1.
        for (const auto& [top, bottom] : {std::pair{1, 1}, std::pair{1, rows - 1}, std::pair{rows - 1, rows - 1},
                                          std::pair{rows / 2, rows - 2}, std::pair{0, 0}}) {
            times->SelectRows(top, bottom);
            ReadAll(*times, f);
        }
        const TemperatureNames names{{"T1", "T2", "T3"}};
        for (const auto kind : {LapFigureTable::Kind::LapData, LapFigureTable::Kind::SplitData})
            ReadAll(*LapFigureTable::Build(kind, f, style, names), f);
    }
}

} // namespace

TEST(LapTablesMutationTest, TablesOfDamagedImagesStayInBounds)
{
    std::mt19937 rng(20240802);
    for (const QByteArray& base : {BaseImage(2, 9), BaseImage(0, 7), BaseImage(8, 4)}) {
        Exercise(base, "intact");
        // The offsets below are taken from a point 32768 bytes before the end of the intact image.
        const uint32_t eeprom = uint32_t(base.size()) - 32768;
        // Cuts run from an empty image to one ending inside that region.
        for (const qsizetype cut : {qsizetype(0), qsizetype(40), qsizetype(67583), qsizetype(eeprom + 0x7F00)})
            Exercise(base.left(cut), "truncated");
        for (int round = 0; round < 40; ++round) {
            QByteArray image = base;
            const int hits = 1 + int(rng() % 48);
            for (int h = 0; h < hits; ++h) {
                // Split records (times, RPM, run bits) and the settings block.
                const uint32_t at = rng() % 2 ? rng() % 1200 : eeprom + 0x7E00 + rng() % 512;
                // The index wraps at the image size so every hit lands inside the image.
                image[qsizetype(at % uint32_t(image.size()))] = char(rng() & 0xFF);
            }
            if (round % 5 == 0) { // implausible lap and split counts
                BitWriter w(image);
                w.PutU16BE(eeprom + 0x7F9A, uint16_t(rng() % 3000));
                w.PutU8(eeprom + 0x7F04, uint8_t(rng()));
            }
            Exercise(image, "random bytes");
        }
    }
}
