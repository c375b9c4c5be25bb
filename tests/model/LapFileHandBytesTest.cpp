// Decoding of lap images written byte by byte in the test, without the image builder: settings block,
// split record bit fields and both log formats, each checked against values worked out by hand.
#include "model/lapfile/LapFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

constexpr int kSmallImage = 98304;
constexpr int kEeprom = 65536; // the last 32 KB of a 98,304-byte image
constexpr int kLogArea = 67584;

// An erased image of the smallest size with the given settings bytes at timer addresses.
class HandImage
{
public:
    HandImage() : m_Bytes(kSmallImage, char(0xFF)) {}

    void At(int offset, std::initializer_list<int> bytes)
    {
        int i = offset;
        for (int b : bytes)
            m_Bytes[i++] = char(uint8_t(b));
    }
    template <size_t N>
    void At(int offset, const int (&bytes)[N])
    {
        for (size_t i = 0; i < N; ++i)
            m_Bytes[offset + int(i)] = char(uint8_t(bytes[i]));
    }
    void Setting(int address, std::initializer_list<int> bytes) { At(kEeprom + address, bytes); }
    const QByteArray& Bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

TEST(LapFileHandBytes, SettingsBlockFieldsAndUnits)
{
    HandImage img;
    img.Setting(0x7E00 + 2 * 24, {0x12, 0x34}); // engine time 24, big-endian
    img.Setting(0x7E4A + 2 * 7, {0x01, 0x02}); // split point 7 at 258 m
    img.Setting(0x7E8E + 4 * 8, {0x00, 0x0C, 0x01, 0xF4}); // tyre counter 8: 12 * 1000 + 500
    img.Setting(0x7F04, {0x83}); // split at the magnets
    img.Setting(0x7F05, {5}); // five magnets: four split points
    img.Setting(0x7F07, {0x05}); // temperature inputs 1 and 3
    img.Setting(0x7F0E, {19});
    img.Setting(0x7F11, {0}); // Fahrenheit
    img.Setting(0x7F12, {0}); // mph
    img.Setting(0x7F15, {2});
    img.Setting(0x7F29, {0x14}); // AUX 1: g-force and power valve
    img.Setting(0x7F2A, {0x4C}); // AUX 2: lambda, infrared; 0x04 has no effect there
    img.Setting(0x7F2B, {0xFF}); // serial 255 reads 0
    img.Setting(0x7F2C, {0}); // 0 magnets count as 6
    img.Setting(0x7F2D, {0x6A});
    img.Setting(0x7F86, {0x04, 0x1A}); // wheel 1050 mm
    img.Setting(0x7F8A, {0x00, 0x64}); // temperature point 2: 100 degrees C
    img.Setting(0x7F94, {0x01, 0xF4}); // last max temperature 1: 50.0 degrees C
    img.Setting(0x7F9A, {0x00, 0x00}); // no laps
    img.Setting(0x7FA8, {0x14, 0x8D}); // Tiber
    img.Setting(0x7FAC, {0x02, 0x67}); // 6th of June
    img.Setting(0x7FAE, {0x00, 0x82});
    img.Setting(0x7FBE, {0x06, 0x40}); // 160.0 km/h
    img.Setting(0x7FC0, {0xAB, 0xCD});

    TLapFile f;
    ASSERT_TRUE(f.LoadImage(img.Bytes()));
    EXPECT_EQ(f.m_EEPROMOffs, uint32_t(kEeprom));
    EXPECT_EQ(f.m_FreeOffs, 0u);
    EXPECT_EQ(f.m_EngineTimes[24], 0x1234);
    EXPECT_EQ(f.m_SplitMeter[7], 258);
    EXPECT_EQ(f.m_TireCounters[8], 12500u);
    EXPECT_TRUE(f.m_MagnetSplit);
    EXPECT_EQ(f.m_MagnetCount, 5);
    EXPECT_EQ(f.m_SplitCount, 4);
    EXPECT_TRUE(f.m_HasSplits);
    EXPECT_TRUE(f.m_Temp1Enabled);
    EXPECT_FALSE(f.m_Temp2Enabled);
    EXPECT_TRUE(f.m_Temp3Enabled);
    EXPECT_TRUE(f.m_LogEnabled);
    EXPECT_EQ(f.m_AUX, 0x14);
    EXPECT_EQ(f.m_Recv2, 0x4C);
    EXPECT_TRUE(f.m_GForceEnabled);
    EXPECT_TRUE(f.m_PValveEnabled);
    EXPECT_TRUE(f.m_LambdaEnabled);
    EXPECT_TRUE(f.m_InfraredEnabled);
    EXPECT_FALSE(f.m_TPMSEnabled);
    EXPECT_FALSE(f.m_BatteryEnabled);
    EXPECT_FALSE(f.m_GPSEnabled);
    EXPECT_EQ(f.m_AUXSerialNo, 0);
    EXPECT_EQ(f.m_WheelMagnets, 6);
    EXPECT_EQ(f.m_Recv2SerialNo, 106);
    EXPECT_EQ(f.m_WheelSize, 1050);
    EXPECT_DOUBLE_EQ(f.m_TempPoint2, 212.0);
    EXPECT_DOUBLE_EQ(f.m_LastMaxTemp1, 122.0);
    EXPECT_EQ(f.m_TempString, QString::fromUtf8("\u00B0F"));
    EXPECT_DOUBLE_EQ(f.m_LastMaxSpeed, 100.0);
    EXPECT_EQ(f.m_SpeedString, QString("mph"));
    EXPECT_EQ(f.m_LaptimerModel, 5261);
    EXPECT_EQ(f.m_VersionNo, 130);
    EXPECT_EQ(f.m_DeltaRPM, 0xABCD);
    EXPECT_EQ(f.m_ManuTime, QDate(2019, 6, 15));
    EXPECT_EQ(f.m_LastLap, 0);
    EXPECT_EQ(f.m_NumSplitsInFile, 6);
    EXPECT_EQ(f.m_Runs, 0);
}

// Bytes 0..32 of a lap record whose every field holds a distinct value:
//   temperatures (high bit first): MaxTemp1 1000, MinTemp1 95, MaxTemp2 8190, MinTemp2 8191,
//   MaxTemp3 12345, MinTemp3 200; infrared max/min 1/127, 64/0, 100/5, 42/99 (bytes 15 and 16
//   then also read as battery 0x55 and 0x63); ambient 111 steps of 0.2; speeds 0xABC and 0x123;
//   time 6123; minimum RPM 0x1234 with the new-run bit; maximum RPM 0x7FFF with bit 15 set;
//   wheel 0xBEEF; log end page 0x202, offset 0x0F0; tyre 3, engine 2.
constexpr int kRecord[33] = {
    0x1F, 0x40, 0x17, 0xFF, 0xFD, 0xFF, 0xFC, 0x0E, 0x40, 0xC8, // temperatures
    0x03, 0xFE, 0x00, 0x0C, 0x81, 0x55, 0x63, // infrared
    111, // ambient
    0xBC, 0x23, // speeds, low bytes
    0xEB, 0x17, // time 6123
    0x34, 0x92, // minimum RPM | new run
    0xFF, 0xFF, // maximum RPM, bit 15 ignored
    0xEF, 0xBE, // wheel pulses
    0x02, 0xA2, // page 0x202, minimum speed bits 11..8 = 0xA
    0xF0, 0x1C, // offset 0x0F0, maximum speed bits 11..8 = 1, bits 3..2 unused
    0x41, // tyre 3, engine 2
};

TEST(LapFileHandBytes, SplitRecordBitFields)
{
    HandImage img;
    img.Setting(0x7F04, {1}); // one split point: a lap takes records 3L..3L+2
    img.Setting(0x7F9A, {0x00, 0x01}); // one lap
    img.Setting(0x7FA8, {0x12, 0xCF}); // Mirel: 264-byte pages
    img.Setting(0x7FAE, {0x00, 0x76}); // older log format
    img.At(3 * 33, kRecord); // lap 1, split 0
    img.At(4 * 33, kRecord); // lap 1, sector 1
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(img.Bytes()));
    ASSERT_EQ(f.m_LastLap, 1);

    for (int spl : {0, 1}) {
        SCOPED_TRACE(spl);
        const TSplitData* s = f.Split(1, spl);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_Laptime, 6123);
        EXPECT_DOUBLE_EQ(s->m_MaxTemp1, 100.0);
        EXPECT_DOUBLE_EQ(s->m_MinTemp1, 9.5);
        EXPECT_DOUBLE_EQ(s->m_MaxTemp2, 819.0);
        EXPECT_DOUBLE_EQ(s->m_MinTemp2, 0.0); // 819.1 is out of range
        EXPECT_DOUBLE_EQ(s->m_MaxTemp3, 0.0); // 1234.5 is out of range
        EXPECT_DOUBLE_EQ(s->m_MinTemp3, 20.0);
        EXPECT_DOUBLE_EQ(s->m_MaxInfra1, 1.0);
        EXPECT_DOUBLE_EQ(s->m_MinInfra1, 127.0);
        EXPECT_DOUBLE_EQ(s->m_MaxInfra2, 64.0);
        EXPECT_DOUBLE_EQ(s->m_MinInfra2, 0.0);
        EXPECT_DOUBLE_EQ(s->m_MaxInfra3, 100.0);
        EXPECT_DOUBLE_EQ(s->m_MinInfra3, 5.0);
        EXPECT_DOUBLE_EQ(s->m_MaxInfra4, 42.0);
        EXPECT_DOUBLE_EQ(s->m_MinInfra4, 99.0);
        EXPECT_EQ(s->m_MinBatt, 0x55);
        EXPECT_EQ(s->m_MaxBatt, 0x63);
        EXPECT_NEAR(s->m_EnvTemp, 22.2, 1e-12);
        EXPECT_DOUBLE_EQ(s->m_MinKmh, 274.8); // 0xABC tenths
        EXPECT_DOUBLE_EQ(s->m_MaxKmh, 29.1); // 0x123 tenths
        EXPECT_EQ(s->m_MaxRPM, 0x7FFF);
        EXPECT_EQ(s->m_MinRPM, 0x1234);
        EXPECT_EQ(s->m_Wheel, 0xBEEF);
        EXPECT_EQ(s->m_Page, 0x202);
        EXPECT_EQ(s->m_Offset, 0x0F0);
        EXPECT_EQ(s->m_Tire, 3);
        EXPECT_EQ(s->m_Engine, 2);
        EXPECT_TRUE(s->m_Enabled);
        // Every split of lap 1 restarts the run counter, so lap 1's new-run bit opens no run.
        EXPECT_EQ(s->m_RunNo, 1);
    }
    const TSplitData* lap = f.Split(1, 0);
    EXPECT_TRUE(lap->m_NewRun);
    // Log end 0x202 * 264 + 0xF0; the window from 67,584 is cut to 612 tenths of 12 bytes.
    const int end = 0x202 * 264 + 0xF0;
    EXPECT_EQ(lap->m_LogEnd, end);
    EXPECT_EQ(lap->m_LogStart, end - 612 * 12);
    EXPECT_EQ(f.m_Runs, 1);
    EXPECT_EQ(f.m_StartRun[1], 1);
    EXPECT_EQ(f.m_EndRun[1], 1);
}

// One lap of the older log: three 12-byte samples, then the first sample of whatever follows.
TEST(LapFileHandBytes, OlderLogThreeSamplesInFahrenheit)
{
    HandImage img;
    img.Setting(0x7F04, {0});
    img.Setting(0x7F11, {0}); // Fahrenheit: every temperature word is converted
    img.Setting(0x7F12, {1});
    img.Setting(0x7F2C, {1});
    img.Setting(0x7F86, {0x03, 0xE8}); // wheel 1000 mm
    img.Setting(0x7F9A, {0x00, 0x01});
    img.Setting(0x7FA8, {0x12, 0xCF}); // Mirel
    img.Setting(0x7FAE, {0x00, 0x78}); // version 120: still the older format
    // Lap 1's record (record 1 without split points): 30 hundredths, 6 pulses, log end at
    // page 256, offset 36 (image offset 67,620: three samples after 67,584).
    img.At(33 + 20, {0x1E, 0x00});
    img.At(33 + 22, {0x40, 0x1F, 0x68, 0x20});
    img.At(33 + 26, {0x06, 0x00, 0x00, 0x01, 0x24, 0x00});
    //                 -  -     time        pulses      RPM         temp word   speed
    img.At(kLogArea, {0, 0, 0x00, 0x00, 0x00, 0x00, 0x40, 0x1F, 0x64, 0x40, 0xF4, 0x01}); // T2 10.0 C
    img.At(kLogArea + 12, {0, 0, 0x0A, 0x00, 0x03, 0x00, 0xA4, 0x1F, 0xC8, 0x00, 0x08, 0x02}); // T1 20.0 C
    img.At(kLogArea + 24, {0, 0, 0x14, 0x00, 0x06, 0x00, 0x08, 0x20, 0xFA, 0xC0, 0x1C, 0x02}); // env 25.0 C
    img.At(kLogArea + 36, {0, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x96, 0x80, 0x00, 0x00}); // T3 15.0 C

    TLapFile f;
    ASSERT_TRUE(f.LoadImage(img.Bytes()));
    ASSERT_EQ(f.m_LastLap, 1);
    const TLapRecording& r = *f.Lap(1);
    ASSERT_EQ(r.m_SpeedCount, 4);
    ASSERT_EQ(r.m_RPM.size(), 4u);
    EXPECT_EQ(r.m_Lap_LogStart, uint32_t(kLogArea));
    EXPECT_EQ(r.m_Lap_LogEnd, uint32_t(kLogArea + 36));
    EXPECT_EQ(r.m_Lap_LogCount, 4u);

    // Sample 0 takes RPM and speed from the first logged sample and one temperature word from
    // each of the first four; samples 1..3 are the three logged samples.
    const uint16_t time[] = {0, 0, 10, 20};
    const uint32_t position[] = {0, 0, 3000, 6000};
    const uint16_t rpm[] = {8000, 8000, 8100, 8200};
    const uint16_t speed[] = {500, 500, 520, 540};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.m_Laptime[i], time[i]);
        EXPECT_EQ(r.m_LapNo[i], 1);
        EXPECT_EQ(r.m_Position[i], position[i]);
        EXPECT_EQ(r.m_RPM[i], rpm[i]);
        EXPECT_EQ(r.m_Speed[i], speed[i]);
        EXPECT_EQ(r.m_Temp2[i], 500); // 10.0 C = 50.0 F
        EXPECT_NEAR(r.m_Slip[i], 1000 * 0.0006 * rpm[i] / (speed[i] + 0.00001), 1e-3);
        EXPECT_EQ(r.m_Temp1[i], 680); // 20.0 C = 68.0 F, held from sample 0 on
    }
    EXPECT_EQ(r.m_Temp3[0], 590); // 15.0 C = 59.0 F, from the word after the lap
    EXPECT_EQ(r.m_TempEnv[0], 770); // 25.0 C = 77.0 F
    EXPECT_EQ(r.m_TempEnv[3], 770);
    EXPECT_EQ(r.m_Temp3[3], 590);
    EXPECT_NEAR(r.m_AccBrake[0], 20 / 3.6, 1e-5);
    EXPECT_NEAR(r.m_AccBrake[1], 20 / 3.6, 1e-5);
    EXPECT_NEAR(r.m_AccBrake[2], 20 / 3.6, 1e-5);
    EXPECT_NEAR(r.m_AccBrake[3], 20 / 3.6, 1e-5);
    EXPECT_DOUBLE_EQ(r.m_AvgRPM, 8075.0);
    EXPECT_DOUBLE_EQ(r.m_AvgKMH, 51.5);
    EXPECT_DOUBLE_EQ(r.m_AvgTemp2, 50.0);
    EXPECT_DOUBLE_EQ(r.m_AvgTemp3, 59.0);
    EXPECT_DOUBLE_EQ(r.m_AvgInfra1, 0.0);
    EXPECT_NEAR(r.m_LengthOfLap, 6.0, 1e-6);
    EXPECT_DOUBLE_EQ(r.m_TimeOfLap, 0.3);
}

// Lap 1 of the newer log: a lap header, the full record of slot 1 and the 6-byte records of
// slots 2 to 5, on 528-byte pages. `headerAt` is where the header lies; `moved` gives the
// bytes 8..11 of an image that starts "MOVED" (empty: an image without the marker).
void CheckNewerLog(int headerAt, std::initializer_list<int> moved)
{
    HandImage img;
    img.Setting(0x7F04, {0});
    img.Setting(0x7F2C, {1});
    img.Setting(0x7F86, {0x03, 0xE8});
    img.Setting(0x7F9A, {0x00, 0x01});
    img.Setting(0x7FA8, {0x15, 0x0C}); // Ulvar: 528-byte pages
    img.Setting(0x7FAE, {0x00, 0x79}); // version 121: the newer format
    if (moved.size() > 0) {
        img.At(0, {'M', 'O', 'V', 'E', 'D'});
        img.At(8, moved);
    }
    const int b = headerAt;
    const int e = b + 54;
    img.At(33 + 20, {0x32, 0x00});
    img.At(33 + 28, {(e / 528) & 0xFF, (e / 528) >> 8, (e % 528) & 0xFF, (e % 528) >> 8});
    // Header: RPM 0x1234 with brake, 100 pulses, speed 0x123 with lap-number bits 9..6 = 0xB,
    // then low bit first T1 1000, T2 2000, T3 3000, lap-number bits 5..0 = 5, T4 300, T5 400,
    // T6 500, T7 600; ambient 215 in bytes 17 and 18; tyre 3 and engine 2 in byte 19.
    img.At(
        b,
        {0x34, 0x92, 0x64, 0x00, 0x23, 0xB1, 0xE8, 0x03, 0xF4, 0x81, 0xBB, 0x14, 0x2C, 0x41, 0x46, 0x1F, 0x96, 0xD7});
    // Slot 1: (header bytes 18, 19), time 10, 110 pulses, RPM 0x1300, T3 3010, speed 0x130, selector 5.
    img.At(b + 18, {0x00, 0x41, 0x0A, 0x00, 0x6E, 0x00, 0x00, 0x13, 0xC2, 0x0B, 0x30, 0x51});
    // Slot 2: RPM 0x1310 with brake, speed 0x135, 21 more pulses (5 + 16), T1 1010.
    img.At(b + 30, {0x10, 0x93, 0x35, 0x51, 0xF2, 0x43});
    // Slot 3: T2 2020. Slot 4: ambient 220. Slot 5: battery 0x88 (also the header's battery).
    img.At(b + 36, {0x20, 0x13, 0x40, 0x01, 0xE4, 0x07});
    img.At(b + 42, {0x30, 0x13, 0x50, 0x01, 0xDC, 0x00});
    img.At(b + 48, {0x40, 0x13, 0x60, 0x01, 0x88, 0x00});

    TLapFile f;
    ASSERT_TRUE(f.LoadImage(img.Bytes()));
    ASSERT_EQ(f.m_LastLap, 1);
    const TLapRecording& r = *f.Lap(1);
    EXPECT_EQ(r.m_Lap_LogStart, uint32_t(b));
    EXPECT_EQ(r.m_Lap_LogEnd, uint32_t(e));
    EXPECT_EQ(r.m_RPM.size(), 9u); // (E - B) div 6 entries
    ASSERT_EQ(r.m_SpeedCount, 6);

    EXPECT_EQ(r.m_LapNo[0], 0xB * 64 + 5 + 1);
    EXPECT_EQ(r.m_LapNo[1], 0);
    const uint16_t time[] = {0, 10, 20, 30, 40, 50};
    const uint16_t rpm[] = {0x1234, 0x1300, 0x1310, 0x1320, 0x1330, 0x1340};
    const uint8_t brake[] = {1, 0, 1, 0, 0, 0};
    const uint16_t speed[] = {0x123, 0x130, 0x135, 0x140, 0x150, 0x160};
    const uint32_t position[] = {100000, 110000, 131000, 131000, 131000, 131000};
    const uint16_t t1[] = {1000, 1000, 1010, 1010, 1010, 1010};
    const uint16_t t2[] = {2000, 2000, 2000, 2020, 2020, 2020};
    const uint16_t t3[] = {3000, 3010, 3010, 3010, 3010, 3010};
    const uint16_t env[] = {215, 215, 215, 215, 220, 220};
    const uint8_t selector[] = {0, 5, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.m_Laptime[i], time[i]);
        EXPECT_EQ(r.m_RPM[i], rpm[i]);
        EXPECT_EQ(r.m_Brake[i], brake[i]);
        EXPECT_EQ(r.m_Speed[i], speed[i]);
        EXPECT_EQ(r.m_Position[i], position[i]);
        EXPECT_EQ(r.m_Temp1[i], t1[i]);
        EXPECT_EQ(r.m_Temp2[i], t2[i]);
        EXPECT_EQ(r.m_Temp3[i], t3[i]);
        EXPECT_EQ(r.m_Temp4[i], 300);
        EXPECT_EQ(r.m_Temp5[i], 400);
        EXPECT_EQ(r.m_Temp6[i], 500);
        EXPECT_EQ(r.m_Temp7[i], 600);
        EXPECT_EQ(r.m_TempEnv[i], env[i]);
        EXPECT_EQ(r.m_TempInput[i], selector[i]);
        EXPECT_EQ(r.m_Tire[i], 3);
        EXPECT_EQ(r.m_Engine[i], 2);
        EXPECT_EQ(r.m_Battery[i], 0x88);
        if (i < 5) {
            EXPECT_NEAR(r.m_AccBrake[i], (speed[i + 1] - speed[i]) / 3.6, 1e-5);
        }
    }
    EXPECT_EQ(r.m_AccBrake[5], 0.0f);
    EXPECT_EQ(r.m_Speed[6], 0);
    EXPECT_DOUBLE_EQ(r.m_AvgInfra1, 30.0);
    EXPECT_DOUBLE_EQ(r.m_AvgInfra4, 60.0);
    EXPECT_DOUBLE_EQ(r.m_AvgTemp3, (3000 + 5 * 3010) / 6.0 / 10.0);
}

TEST(LapFileHandBytes, NewerLogFromTheFirstHeaderPosition)
{
    CheckNewerLog(67632, {});
}

TEST(LapFileHandBytes, NewerLogWhereTheMovedMarkerPoints)
{
    CheckNewerLog(67632, {0x00, 0x01, 0x08, 0x30}); // 1 * 65,536 + 2,096
    CheckNewerLog(130 * 528 + 48, {0x00, 0x01, 0x0C, 0x50}); // 68,688
}

// The newer log's next header after a lap that ended at (page, offset) of record f.
TEST(LapFileHandBytes, NextHeaderAfterThePreviousLapsEnd)
{
    struct Case
    {
        int model;
        int page;
        int offset;
        int headerPage;
        int headerOffset;
    };
    const Case cases[] = {
        {5388, 200, 445, 201, 48},  {5388, 200, 444, 200, 444}, {5388, 200, 379, 200, 444}, {5388, 200, 378, 200, 378},
        {5388, 200, 49, 200, 114},  {5388, 200, 48, 200, 48},   {5388, 200, 0, 200, 48},    {4815, 300, 181, 301, 48},
        {4815, 300, 180, 300, 180}, {4815, 300, 115, 300, 180}, {4815, 300, 114, 300, 114}, {4815, 300, 48, 300, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.page << ":" << c.offset);
        QByteArray image(400000, char(0xFF));
        auto put = [&](int at, int v) { image[at] = char(uint8_t(v)); };
        // Record 1 (lap 1) ends at (page, offset); record 2 (lap 2) has a time and a far log end.
        put(33 + 28, c.page & 0xFF);
        put(33 + 29, c.page >> 8);
        put(33 + 30, c.offset & 0xFF);
        put(33 + 31, c.offset >> 8);
        put(66 + 20, 100);
        put(66 + 21, 0);
        put(66 + 28, 0xFF);
        put(66 + 29, 0x02); // page 0x2FF
        put(66 + 30, 0);
        put(66 + 31, 0);
        const uint32_t pageSize = c.model == 5388 ? 528 : 264;
        const ByteView view(reinterpret_cast<const uint8_t*>(image.constData()), size_t(image.size()));
        const TLapLogWindow w =
            TLapRecording::FindLogWindow(LapDecodeContext{uint16_t(c.model), 130, 0, 0, 0, 0}, view, 2);
        EXPECT_EQ(w.start, uint32_t(c.headerPage) * pageSize + uint32_t(c.headerOffset));
    }
}

} // namespace
