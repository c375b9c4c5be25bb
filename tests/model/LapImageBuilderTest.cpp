// Golden-byte anchors of the lap image builder: the encoder must lay fields where the record tables put them.
#include "support/LapImageBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The 33 bytes of a record written into a zeroed buffer, so every byte the field does not touch is 0.
QByteArray RecordBytes(const std::function<void(SplitRecordFields&)>& set)
{
    // Time is zeroed explicitly, so bytes 20 and 21 stay 0 in every case except the one that sets
    // a time.
    SplitRecordFields f;
    f.time = 0;
    set(f);
    QByteArray image(33, '\0');
    LapImageBuilder::PutSplitRecord(image, 0, f);
    return image;
}

// Checks every byte of bytes, not just the listed ones: bytes missing from expected must read 0.
// This catches misplaced bits as well as missing ones.
void ExpectOnly(const QByteArray& bytes, const std::map<int, uint8_t>& expected, const char* what)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const auto it = expected.find(i);
        const uint8_t want = it == expected.end() ? 0 : it->second;
        // QByteArray hands out char, which may be signed, so the cast keeps 0xFF from comparing as
        // -1.
        EXPECT_EQ(uint8_t(bytes[i]), want) << what << ", byte " << i;
    }
}

} // namespace

TEST(LapImageBuilderTest, SplitRecordFieldsLandWhereTheRecordTableSays)
{
    struct Case
    {
        const char* what;
        std::function<void(SplitRecordFields&)> set;
        std::map<int, uint8_t> bytes;
    };
    // Each field is set to its all-ones maximum so its span shows as one run of 1 bits, packed
    // high bit first. MaxTemp1 0x1FFF is 13 bits: all 8 of byte 0 plus the top 5 of byte 1 (0xF8).
    // MinTemp1 then takes byte 1's low 3 bits (0x07), byte 2, and the top 2 of byte 3 (0xC0): 3 +
    // 8 + 2 = 13.
    const std::vector<Case> cases = {
        {"MaxTemp1", [](auto& f) { f.maxTemp1 = 0x1FFF; }, {{0, 0xFF}, {1, 0xF8}}},
        {"MinTemp1", [](auto& f) { f.minTemp1 = 0x1FFF; }, {{1, 0x07}, {2, 0xFF}, {3, 0xC0}}},
        {"MaxTemp2", [](auto& f) { f.maxTemp2 = 0x1FFF; }, {{3, 0x3F}, {4, 0xFE}}},
        {"MinTemp2", [](auto& f) { f.minTemp2 = 0x1FFF; }, {{4, 0x01}, {5, 0xFF}, {6, 0xF0}}},
        {"MaxTemp3", [](auto& f) { f.maxTemp3 = 0x3FFF; }, {{6, 0x0F}, {7, 0xFF}, {8, 0xC0}}},
        {"MinTemp3", [](auto& f) { f.minTemp3 = 0x3FFF; }, {{8, 0x3F}, {9, 0xFF}}},
        {"MaxInfra1", [](auto& f) { f.maxInfra[0] = 0x7F; }, {{10, 0xFE}}},
        {"MinInfra1", [](auto& f) { f.minInfra[0] = 0x7F; }, {{10, 0x01}, {11, 0xFC}}},
        {"MaxInfra2", [](auto& f) { f.maxInfra[1] = 0x7F; }, {{11, 0x03}, {12, 0xF8}}},
        {"MinInfra2", [](auto& f) { f.minInfra[1] = 0x7F; }, {{12, 0x07}, {13, 0xF0}}},
        {"MaxInfra3", [](auto& f) { f.maxInfra[2] = 0x7F; }, {{13, 0x0F}, {14, 0xE0}}},
        {"MinInfra3", [](auto& f) { f.minInfra[2] = 0x7F; }, {{14, 0x1F}, {15, 0xC0}}},
        {"MaxInfra4", [](auto& f) { f.maxInfra[3] = 0x7F; }, {{15, 0x3F}, {16, 0x80}}},
        {"MinInfra4", [](auto& f) { f.minInfra[3] = 0x7F; }, {{16, 0x7F}}},
        {"speeds",
         [](auto& f) {
             // Each speed is 12 bits with its low byte apart from its high nibble. minSpeed 0xABC
             // puts 0xBC in byte 18 and 0xA in byte 29's high nibble (0xA0). maxSpeed 0x123 puts
             // 0x23 in byte 19 and 1 in byte 31's high nibble (0x10).
             f.minSpeed = 0xABC;
             f.maxSpeed = 0x123;
         },
         {{18, 0xBC}, {19, 0x23}, {29, 0xA0}, {31, 0x10}}},
        {"time", [](auto& f) { f.time = 6123; }, {{20, 0xEB}, {21, 0x17}}},
        {"RPM and new run",
         [](auto& f) {
             // minRpm 0x1234 is little-endian in bytes 22 and 23. The new-run flag is byte 23's
             // top bit: 0x12 | 0x80 = 0x92. maxRpm 0x7FFF fills bytes 24 and 25 below that bit.
             f.minRpm = 0x1234;
             f.maxRpm = 0x7FFF;
             f.newRun = true;
         },
         {{22, 0x34}, {23, 0x92}, {24, 0xFF}, {25, 0x7F}}},
        {"log end",
         [](auto& f) {
             // The 12-bit page takes byte 28 and byte 29's low nibble. The 10-bit offset takes
             // byte 30 and byte 31's low 2 bits. These are the same bytes 29 and 31 whose high
             // nibbles hold the speeds.
             f.page = 0xFFF;
             f.offset = 0x3FF;
         },
         {{28, 0xFF}, {29, 0x0F}, {30, 0xFF}, {31, 0x03}}},
        {"tyre and engine",
         [](auto& f) {
             // Tyre and engine share byte 32, stored one less than their values: tyre - 1 in the
             // top 3 bits and engine - 1 in the low 5 bits. Tyre 8 and engine 32 give 111 11111 =
             // 0xFF.
             f.tyre = 8;
             f.engine = 32;
         },
         {{32, 0xFF}}},
        {"tyre 3 engine 2",
         [](auto& f) {
             // Tyre 3 gives 010 and engine 2 gives 00001, so the byte is 0b01000001 = 0x41.
             f.tyre = 3;
             f.engine = 2;
         },
         {{32, 0x41}}},
        {"ambient", [](auto& f) { f.envTemp = 111; }, {{17, 111}}},
    };
    for (const auto& c : cases)
        ExpectOnly(RecordBytes(c.set), c.bytes, c.what);
}

TEST(LapImageBuilderTest, NewerLogHeaderPacksLowBitFirst)
{
    struct Case
    {
        const char* what;
        std::function<void(LapSample&, uint16_t&)> set;
        std::map<int, uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"temperature 1", [](auto& s, auto&) { s.temps[0] = 0x3FFF; }, {{6, 0xFF}, {7, 0x3F}}},
        {"temperature 2", [](auto& s, auto&) { s.temps[1] = 0x3FFF; }, {{7, 0xC0}, {8, 0xFF}, {9, 0x0F}}},
        {"temperature 3", [](auto& s, auto&) { s.temps[2] = 0x3FFF; }, {{9, 0xF0}, {10, 0xFF}, {11, 0x03}}},
        {"lap number", [](auto&, auto& lap) { lap = 0x3FF; }, {{5, 0xF0}, {11, 0xFC}}},
        {"temperature 4", [](auto& s, auto&) { s.temps[3] = 0x3FF; }, {{12, 0xFF}, {13, 0x03}}},
        {"temperature 5", [](auto& s, auto&) { s.temps[4] = 0x3FF; }, {{13, 0xFC}, {14, 0x0F}}},
        {"temperature 6", [](auto& s, auto&) { s.temps[5] = 0x3FF; }, {{14, 0xF0}, {15, 0x3F}}},
        {"temperature 7", [](auto& s, auto&) { s.temps[6] = 0x3FF; }, {{15, 0xC0}, {16, 0xFF}}},
        {"RPM and brake",
         [](auto& s, auto&) {
             // Same RPM layout as the split record: 0x1234 little-endian, with the brake flag in
             // byte 1's top bit (0x92).
             s.rpm = 0x1234;
             s.brake = true;
         },
         {{0, 0x34}, {1, 0x92}}},
        {"pulses and speed",
         [](auto& s, auto&) {
             // The pulse count is little-endian in bytes 2 and 3. The 12-bit speed takes byte 4
             // and byte 5's low nibble, leaving byte 5's high nibble to the lap number.
             s.pulses = 0xBEEF;
             s.speed = 0xFFF;
         },
         {{2, 0xEF}, {3, 0xBE}, {4, 0xFF}, {5, 0x0F}}},
        {"ambient", [](auto& s, auto&) { s.env = 0x0302; }, {{17, 0x02}, {18, 0x03}}},
        {"battery", [](auto& s, auto&) { s.battery = 0x99; }, {{52, 0x99}}},
    };
    for (const auto& c : cases) {
        // Each case starts from a default LapSample, so the expected maps rely on unset fields
        // encoding as zero bytes.
        LapSample s;
        uint16_t lap = 0;
        c.set(s, lap);
        // 60 bytes are enough to show the battery byte at offset 52 and to prove that nothing past
        // it is written.
        QByteArray bytes(60, '\0');
        LapImageBuilder::PutNewHeader(bytes, 0, s, lap, 1, 1);
        ExpectOnly(bytes, c.bytes, c.what);
    }
}

TEST(LapImageBuilderTest, ShortRecordSplitsThePulseIncrement)
{
    // An increment of 21 = 0b010101: bits 3..0 (5) in byte 3's high nibble, bits 5..4 (1) in byte 5's top bits.
    LapSample s;
    QByteArray bytes(6, '\0');
    LapImageBuilder::PutShortRecord(bytes, 0, s, 2, 21);
    EXPECT_EQ(uint8_t(bytes[3]), 0x50);
    EXPECT_EQ(uint8_t(bytes[5]), 0x40);
}

TEST(LapImageBuilderTest, OlderSampleTemperatureWordCarriesItsChannel)
{
    LapSample s;
    s.temps[1] = 100; // temperature 2, 10.0 degrees
    QByteArray bytes(12, '\0');
    LapImageBuilder::PutOldSample(bytes, 0, s, 1);
    // Byte 8 holds the value 100 (0x64). The 0x40 in byte 9 is the part of the word that marks
    // temperature 2, selected by the last argument 1.
    EXPECT_EQ(uint8_t(bytes[8]), 0x64);
    EXPECT_EQ(uint8_t(bytes[9]), 0x40);
}

TEST(LapImageBuilderTest, MovedMarkerAndLogStart)
{
    LapImageBuilder b;
    b.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    // 67632 is 0x10830, so bytes 8 to 11 hold the log start big-endian after the "MOVED" marker.
    b.SetMovedLogStart(67632);
    const QByteArray image = b.Build();
    EXPECT_EQ(image.left(5), QByteArray("MOVED"));
    EXPECT_EQ(image.mid(8, 4), QByteArray::fromHex("00010830"));
}

TEST(LapImageBuilderTest, SettingsWordsAreBigEndianInTheLastBlock)
{
    LapImageBuilder b(LapImageBuilder::kMediumImage);
    b.Settings().laptimerModel = 5261; // 0x148D
    b.Settings().splitCount = 0x83;
    const QByteArray image = b.Build();
    // 294912 is 327680 - 32768, the start of the last 32 KiB of a medium image, where the settings
    // block lives.
    const int eeprom = 294912;
    // Model 5261 = 0x148D, so the high byte comes first at 0x7FA8 and the low byte at 0x7FA9.
    EXPECT_EQ(uint8_t(image[eeprom + 0x7FA8]), 0x14);
    EXPECT_EQ(uint8_t(image[eeprom + 0x7FA9]), 0x8D);
    EXPECT_EQ(uint8_t(image[eeprom + 0x7F04]), 0x83);
    EXPECT_EQ(image.size(), 327680);
    // Byte 100000 lies outside the settings and the empty log, so it shows the fill the builder
    // uses for memory no one wrote.
    EXPECT_EQ(uint8_t(image[100000]), 0xFF); // untouched memory reads as erased
}

TEST(LapImageBuilderTest, WriteLapSetWritesTheLapFileAndCompanions)
{
    // The process id keeps concurrent test runs from sharing one directory.
    const QString dir = QDir::tempPath() + "/trelvik_lapset_" + QString::number(QCoreApplication::applicationPid());
    LapSetWriter writer(QByteArray("lapbytes"));
    writer.AddCompanion("gfc", QByteArray("gforce"));
    // Each file is named after the set, followed by the extension given: Run1.lap, plus Run1.gfc
    // for the companion added under "gfc".
    ASSERT_TRUE(writer.writeLapSet(dir, "Run1"));
    QFile lap(dir + "/Run1.lap"), gfc(dir + "/Run1.gfc");
    ASSERT_TRUE(lap.open(QIODevice::ReadOnly));
    ASSERT_TRUE(gfc.open(QIODevice::ReadOnly));
    EXPECT_EQ(lap.readAll(), QByteArray("lapbytes"));
    EXPECT_EQ(gfc.readAll(), QByteArray("gforce"));

    // The builder writes its own image as the set's lap file.
    LapImageBuilder b(LapImageBuilder::kSmallImage);
    b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
    b.AddCompanion("pwv", QByteArray("valve"));
    ASSERT_TRUE(b.writeLapSet(dir, "Run2"));
    QFile lap2(dir + "/Run2.lap"), pwv(dir + "/Run2.pwv");
    ASSERT_TRUE(lap2.open(QIODevice::ReadOnly));
    ASSERT_TRUE(pwv.open(QIODevice::ReadOnly));
    // The lap file equals a fresh Build(), so building the same builder twice yields the same
    // bytes.
    EXPECT_EQ(lap2.readAll(), b.Build());
    EXPECT_EQ(pwv.readAll(), QByteArray("valve"));
    QDir(dir).removeRecursively();
}
