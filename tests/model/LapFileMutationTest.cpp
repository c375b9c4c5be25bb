// Seeded mutation test of the lap file decoder: truncated, damaged and odd-sized images must load cleanly.
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageLayout.h"
#include "support/BitWriter.h"
#include "support/LapImageBuilder.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray BaseImage(uint32_t size, LapImageBuilder::LogFormat format, uint16_t model, uint8_t splits, int laps)
{
    LapImageBuilder b(size);
    b.SetLogFormat(format);
    b.SetModel(model);
    b.SetSplitCount(splits);
    for (int i = 0; i < laps; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(150 + 17 * i, 500.0, 1000, 1, i);
        if (splits > 0)
            lap.sectorTimes.assign(splits + 1u, uint16_t(1500 / (splits + 1)));
        lap.newRun = i % 3 == 2;
        b.AddLap(lap);
    }
    return b.Build();
}

// Loads an image and uses everything a caller may touch; the checks hold for any input.
void Exercise(const QByteArray& image, const char* what)
{
    SCOPED_TRACE(what);
    TLapFile f;
    const bool loaded = f.LoadImage(image);
    EXPECT_EQ(loaded, image.size() <= qsizetype(TLapFile::kMaxImageSize));
    if (f.m_SplitCount > LapImageLayout::kMaxSplitCount) {
        EXPECT_EQ(f.m_LastLap, 0);
    } else {
        EXPECT_LE(f.m_LastLap, LapImageLayout::MaxLapsInRecordArea(f.m_SplitCount));
    }
    for (int r = 1; r <= f.m_Runs; ++r) {
        EXPECT_GE(f.m_StartRun[r], 1);
        EXPECT_LE(f.m_EndRun[r], f.m_LastLap);
    }
    for (int lap = 1; lap <= f.m_LastLap; ++lap) {
        const TLapRecording* rec = f.Lap(lap);
        ASSERT_NE(rec, nullptr);
        EXPECT_LE(rec->m_SpeedCount, rec->m_RPM.size());
        EXPECT_EQ(rec->m_Gear.size(), rec->m_RPM.size());
        EXPECT_EQ(rec->m_Slip.size(), rec->m_RPM.size());
        EXPECT_LE(rec->m_Lap_LogEnd, uint32_t(image.size()));
        for (int s = 0; s <= f.m_SplitCount + 1; ++s)
            (void)f.GetTime(uint16_t(lap), uint8_t(s));
    }
    if (f.m_LastLap > 0)
        f.CalcMinMax();
    for (int lap = 1; lap <= f.m_LastLap; lap += 2)
        f.SetEnabled(uint16_t(lap), false);
    f.CalcMinMax();
    bool ok = false;
    (void)f.GetString(0, 40, &ok);
    (void)f.GetPChar(f.FreeAreaSize() ? f.FreeAreaSize() - 1 : 0, &ok);
    (void)f.PutString("setup", 20, 10);
}

} // namespace

TEST(LapFileMutationTest, DamagedImagesLoadCleanly)
{
    std::mt19937 rng(20240611);
    const std::vector<QByteArray> bases = {
        BaseImage(LapImageBuilder::kMediumImage, LapImageBuilder::LogFormat::Newer, 5388, 2, 12),
        BaseImage(LapImageBuilder::kLargeImage, LapImageBuilder::LogFormat::Older, 4815, 0, 10),
        BaseImage(LapImageBuilder::kSmallImage, LapImageBuilder::LogFormat::Newer, 4937, 1, 3),
    };
    for (const QByteArray& base : bases) {
        Exercise(base, "intact");
        const uint32_t eeprom = uint32_t(base.size()) - 32768;
        // Truncations, including cuts inside a record, at the log start and inside the settings.
        std::vector<qsizetype> cuts = {0,
                                       1,
                                       20,
                                       33,
                                       34,
                                       67583,
                                       67584,
                                       67650,
                                       qsizetype(eeprom),
                                       qsizetype(eeprom + 0x7E00),
                                       qsizetype(eeprom + 0x7F9B),
                                       base.size() - 1};
        for (int i = 0; i < 12; ++i)
            cuts.push_back(qsizetype(rng() % uint32_t(base.size())));
        for (qsizetype cut : cuts)
            Exercise(base.left(cut), "truncated");

        // Random bytes, aimed at the records, the log and the settings block.
        std::uniform_int_distribution<int> byte(0, 255);
        for (int round = 0; round < 60; ++round) {
            QByteArray image = base;
            const int hits = 1 + int(rng() % 64);
            for (int h = 0; h < hits; ++h) {
                uint32_t at;
                switch (rng() % 3) {
                case 0: at = rng() % 3000; break; // first records
                case 1: at = 67584 + rng() % 20000; break; // log start
                default: at = eeprom + 0x7E00 + rng() % 512; break; // settings block
                }
                image[qsizetype(at % uint32_t(image.size()))] = char(byte(rng));
            }
            if (round % 7 == 0) { // a moved log pointing anywhere
                BitWriter w(image);
                w.PutBytes(0, "MOVED", 5);
                w.PutU16BE(8, uint16_t(rng()));
                w.PutU16BE(10, uint16_t(rng()));
            }
            if (round % 5 == 0) { // implausible counts and firmware
                BitWriter w(image);
                w.PutU16BE(eeprom + 0x7F9A, uint16_t(rng()));
                w.PutU8(eeprom + 0x7F04, uint8_t(rng()));
                w.PutU16BE(eeprom + 0x7FAE, uint16_t(rng() % 256));
            }
            Exercise(image, "random bytes");
        }
    }
}

TEST(LapFileMutationTest, BoundarySizesLoadCleanly)
{
    std::mt19937 rng(77);
    const qsizetype sizes[] = {0, 1, 32768, 327679, 327681, 2228226};
    for (qsizetype size : sizes) {
        for (char fill : {char(0), char(0xFF)})
            Exercise(QByteArray(size, fill), "filled");
        QByteArray random(size, '\0');
        for (auto& c : random)
            c = char(rng());
        Exercise(random, "random");
    }
}

// Damaged records can make every lap's log window cover most of the image, each claiming up
// to 65,535 samples: thousands of laps times that would cost gigabytes for a 96 KiB file. Real
// laps follow one another through the log, so all laps together decode to no more samples than
// the image holds at the shortest record (6 bytes), plus one per lap.
TEST(LapFileMutationTest, OverlappingLogWindowsDecodeNoMoreSamplesThanTheImageHolds)
{
    const LapImageBuilder::LogFormat formats[] = {LapImageBuilder::LogFormat::Newer, LapImageBuilder::LogFormat::Older};
    for (const auto format : formats) {
        SCOPED_TRACE(format == LapImageBuilder::LogFormat::Newer ? "newer" : "older");
        LapImageBuilder b(LapImageBuilder::kSmallImage);
        b.SetLogFormat(format);
        b.SetModel(5388);
        const uint16_t laps = 40;
        b.Settings().lastLap = laps;
        // Odd laps end past the image, even ones at its second byte: every odd lap's window
        // runs from the start of the image to its end.
        for (uint32_t record = 0; record <= laps + 1u; ++record) {
            SplitRecordFields f;
            f.time = 0xFFFE;
            f.page = record % 2 ? 0x0FFF : 0;
            f.offset = record % 2 ? 0x03FF : 1;
            b.OverrideRecord(record, f);
        }
        const QByteArray image = b.Build();
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(image));
        ASSERT_EQ(f.m_LastLap, laps);
        size_t entries = 0;
        for (int lap = 1; lap <= f.m_LastLap; ++lap) {
            entries += f.Lap(lap)->m_RPM.size();
            EXPECT_GE(f.Lap(lap)->m_RPM.size(), 1u) << lap; // a lap with a record keeps its first sample
        }
        EXPECT_LE(entries, size_t(image.size()) / 6 + 2u * laps);
        EXPECT_GT(entries, size_t(image.size()) / 12); // the first overlapping lap still decodes its window
        Exercise(image, "overlapping windows");
    }
}
