// Tests of the lap file's settings block: every field's offset, units, sensor flags and image geometry.
#include "model/lapfile/LapFile.h"
#include "support/BitWriter.h"
#include "support/LapImageBuilder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The medium image size, and the offset of its EEPROM area (its last 32,768 bytes). Each settings
// address is added to this offset.
constexpr uint32_t kMedium = 327680;
constexpr uint32_t kMediumEEPROM = 294912;

// One settings field: the value written at a timer address, and how to read the parsed member back
// as a double so that every type compares alike.
struct SettingRow
{
    uint32_t address; // timer address, 0x7E00..0x7FFF
    int width; // 1 byte or 2 (big-endian word)
    uint16_t value;
    std::function<double(const TLapFile&)> field;
    double expected;
};

// Wraps a member access in a lambda so that each row can name a TLapFile field directly.
#define ROW(addr, width, value, member, expected)                                                                      \
    SettingRow                                                                                                         \
    {                                                                                                                  \
        addr, width, value, [](const TLapFile& f) { return double(f.member); }, double(expected)                       \
    }

} // namespace

TEST(LapFileSettingsTest, EveryFieldIsReadFromItsOffset)
{
    // Distinct values at every offset at once, so a field read from a neighbour's offset shows.
    std::vector<SettingRow> rows = {
        ROW(0x7F00, 1, 11, m_DispMode, 11),
        ROW(0x7F01, 1, 12, m_Stroke, 12),
        ROW(0x7F02, 1, 13, m_EngineNo, 13),
        ROW(0x7F03, 1, 14, m_Receiver, 14),
        ROW(0x7F04, 1, 3, m_SplitCount, 3),
        ROW(0x7F05, 1, 16, m_MagnetCount, 16),
        ROW(0x7F06, 1, 17, m_MagnetDelay, 17),
        ROW(0x7F07, 1, 0x05, m_TempInputs, 5),
        ROW(0x7F09, 1, 19, m_LedIntens, 19),
        ROW(0x7F0A, 1, 20, m_ConnMode, 20),
        ROW(0x7F0B, 1, 21, m_LeftView, 21),
        ROW(0x7F0C, 1, 22, m_RightView, 22),
        ROW(0x7F0E, 1, 23, m_ManuYear, 23),
        ROW(0x7F0F, 1, 24, m_Error, 24),
        ROW(0x7F10, 1, 25, m_TireNo, 25),
        ROW(0x7F11, 1, 26, m_TempType, 26),
        ROW(0x7F12, 1, 27, m_SpeedType, 27),
        ROW(0x7F13, 1, 28, m_ShowSplits, 28),
        ROW(0x7F14, 1, 29, m_BrakeThreshold, 29),
        ROW(0x7F15, 1, 30, m_LogEnabled, 1),
        ROW(0x7F29, 1, 0x44, m_AUX, 0x44),
        ROW(0x7F2A, 1, 0x12, m_Recv2, 0x12),
        ROW(0x7F2B, 1, 33, m_AUXSerialNo, 33),
        ROW(0x7F2C, 1, 4, m_WheelMagnets, 4),
        ROW(0x7F2D, 1, 35, m_Recv2SerialNo, 35),
        ROW(0x7F82, 2, 1001, m_LoDelay, 1001),
        ROW(0x7F84, 2, 1002, m_HiDelay, 1002),
        ROW(0x7F86, 2, 1003, m_WheelSize, 1003),
        ROW(0x7F88, 2, 1004, m_TempPoint1, 1004),
        ROW(0x7F8A, 2, 1005, m_TempPoint2, 1005),
        ROW(0x7F8C, 2, 1006, m_RPMIndicator1, 1006),
        ROW(0x7F8E, 2, 1007, m_RPMIndicator2, 1007),
        ROW(0x7F90, 2, 1008, m_TotalLaps, 1008),
        ROW(0x7F92, 2, 1009, m_TotalPwr, 1009),
        ROW(0x7F94, 2, 1010, m_LastMaxTemp1, 101.0),
        ROW(0x7F96, 2, 1011, m_LastMaxTemp2, 101.1),
        ROW(0x7F98, 2, 1012, m_LastMaxTemp3, 101.2),
        ROW(0x7F9A, 2, 0, m_LastLap, 0),
        ROW(0x7F9C, 2, 1014, m_PowerOnTime, 1014),
        ROW(0x7F9E, 2, 1015, m_TempPoint3, 1015),
        ROW(0x7FA0, 2, 1016, m_NewLaptimer, 1016),
        ROW(0x7FA2, 2, 1017, m_OldBattTime, 1017),
        ROW(0x7FA4, 2, 1018, m_BattTime, 1018),
        ROW(0x7FA6, 2, 1019, m_LastBatt, 1019),
        ROW(0x7FA8, 2, 5261, m_LaptimerModel, 5261),
        ROW(0x7FAA, 2, 1021, m_SerialNo, 1021),
        ROW(0x7FAC, 2, 1224, m_ManuDate, 1224),
        ROW(0x7FAE, 2, 1023, m_VersionNo, 1023),
        ROW(0x7FB0, 2, 1024, m_DispVersionNo, 1024),
        ROW(0x7FB2, 2, 1025, m_BattOffset, 1025),
        ROW(0x7FB4, 2, 1026, m_BattGain, 1026),
        ROW(0x7FB6, 2, 1027, m_EnvOffset, 1027),
        ROW(0x7FB8, 2, 1028, m_MSBTotalTire, 1028),
        ROW(0x7FBA, 2, 1029, m_LSBTotalTire, 1029),
        ROW(0x7FBC, 2, 1030, m_LastMaxRPM, 1030),
        ROW(0x7FBE, 2, 1031, m_LastMaxSpeed, 103.1),
        ROW(0x7FC0, 2, 0x8034, m_DeltaRPM, 0x8034),
    };
    // 25 engine-time words start at 0x7E00. Their values count up from 2000 so that no two
    // addresses hold the same word.
    for (uint32_t i = 0; i < 25; ++i)
        rows.push_back({0x7E00 + 2 * i, 2, uint16_t(2000 + i),
                        [i](const TLapFile& f) { return double(f.m_EngineTimes[i]); }, 2000.0 + i});
    // Eight split-distance words start at 0x7E4A.
    for (uint32_t j = 0; j < 8; ++j)
        rows.push_back({0x7E4A + 2 * j, 2, uint16_t(3000 + j),
                        [j](const TLapFile& f) { return double(f.m_SplitMeter[j]); }, 3000.0 + j});
    // Each tire counter spans two words 4 bytes apart. The first word counts thousands, and the
    // counter is high * 1000 + low: for k = 0 that is 40 * 1000 + 500 = 40,500.
    for (uint32_t k = 0; k < 9; ++k) {
        rows.push_back({0x7E8E + 4 * k, 2, uint16_t(40 + k), nullptr, 0});
        rows.push_back({0x7E90 + 4 * k, 2, uint16_t(500 + k),
                        [k](const TLapFile& f) { return double(f.m_TireCounters[k]); }, (40.0 + k) * 1000 + 500 + k});
    }

    // The image is all zero except for the rows written. A medium-sized image makes the loader
    // read the settings at kMediumEEPROM.
    QByteArray image(kMedium, '\0');
    BitWriter w(image);
    for (const auto& row : rows) {
        if (row.width == 1)
            w.PutU8(kMediumEEPROM + row.address, uint8_t(row.value));
        else
            w.PutU16BE(kMediumEEPROM + row.address, row.value);
    }
    TLapFile file;
    ASSERT_TRUE(file.LoadImage(image));
    for (const auto& row : rows) {
        if (row.field) {
            EXPECT_DOUBLE_EQ(row.field(file), row.expected) << "address 0x" << std::hex << row.address;
        }
    }

    // Derived settings of the same image.
    EXPECT_EQ(file.m_ManuTime, QDate(2023, 12, 24));
    EXPECT_TRUE(file.m_HasSplits);
    EXPECT_FALSE(file.m_MagnetSplit);
    EXPECT_TRUE(file.m_Temp1Enabled);
    EXPECT_FALSE(file.m_Temp2Enabled);
    EXPECT_TRUE(file.m_Temp3Enabled);
    // The degree sign followed by C, chosen by the nonzero m_TempType.
    EXPECT_EQ(file.m_TempString, QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(file.m_SpeedString, QStringLiteral("km/h"));
}

TEST(LapFileSettingsTest, SensorFlagsFollowBothAuxPorts)
{
    using Flags = std::array<bool, 7>; // TPMS, battery, g-force, lambda, power valve, GPS, infrared
    auto flags = [](const TLapFile& f) {
        return Flags{f.m_TPMSEnabled,   f.m_BatteryEnabled, f.m_GForceEnabled,  f.m_LambdaEnabled,
                     f.m_PValveEnabled, f.m_GPSEnabled,     f.m_InfraredEnabled};
    };
    struct Case
    {
        uint8_t aux;
        uint8_t recv2;
        Flags expected;
    };
    // Each bit of aux sets the flag of its position. The same bits in recv2 do too, except that
    // 0x04 and 0x20 set nothing there. The value 255 in both bytes counts as unset memory.
    const Case cases[] = {
        {0x01, 0, {1, 0, 0, 0, 0, 0, 0}},    {0x02, 0, {0, 1, 0, 0, 0, 0, 0}},
        {0x04, 0, {0, 0, 1, 0, 0, 0, 0}},    {0x08, 0, {0, 0, 0, 1, 0, 0, 0}},
        {0x10, 0, {0, 0, 0, 0, 1, 0, 0}},    {0x20, 0, {0, 0, 0, 0, 0, 1, 0}},
        {0x40, 0, {0, 0, 0, 0, 0, 0, 1}},    {0, 0x01, {1, 0, 0, 0, 0, 0, 0}},
        {0, 0x02, {0, 1, 0, 0, 0, 0, 0}},    {0, 0x04, {0, 0, 0, 0, 0, 0, 0}}, // no g-force sensor on port 2
        {0, 0x08, {0, 0, 0, 1, 0, 0, 0}},    {0, 0x10, {0, 0, 0, 0, 1, 0, 0}},
        {0, 0x20, {0, 0, 0, 0, 0, 0, 0}}, // nor GPS
        {0, 0x40, {0, 0, 0, 0, 0, 0, 1}},    {255, 255, {0, 0, 0, 0, 0, 0, 0}}, // erased bytes mean no sensors
        {0x04, 0x50, {0, 0, 1, 0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        LapImageBuilder b;
        b.Settings().aux = c.aux;
        b.Settings().recv2 = c.recv2;
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        EXPECT_EQ(flags(f), c.expected) << "aux " << int(c.aux) << " recv2 " << int(c.recv2);
    }
    // A reload starts every flag afresh.
    LapImageBuilder on, off;
    on.Settings().aux = 0x7F;
    TLapFile f;
    ASSERT_TRUE(f.LoadImage(on.Build()));
    // The second image has no sensor bits at all. Every flag must be false again, so none of them
    // may remain from the previous load.
    ASSERT_TRUE(f.LoadImage(off.Build()));
    EXPECT_EQ(flags(f), Flags{});
}

TEST(LapFileSettingsTest, FieldRulesOfTheSettingsBlock)
{
    struct Case
    {
        const char* what;
        std::function<void(LapImageSettings&)> set;
        std::function<void(const TLapFile&)> check;
    };
    const std::vector<Case> cases = {
        {"split at the magnets",
         [](auto& s) {
             // The top bit 0x80 selects splitting at the magnets. With the low part 3 and 5
             // magnets, the split count comes out as 4, not 3.
             s.splitCount = 0x83;
             s.magnetCount = 5;
         },
         [](const TLapFile& f) {
             EXPECT_TRUE(f.m_MagnetSplit);
             EXPECT_EQ(f.m_SplitCount, 4);
         }},
        {"erased serial numbers",
         [](auto& s) {
             // The value 255 reads as unset memory and becomes serial number 0.
             s.auxSerialNo = 255;
             s.recv2SerialNo = 255;
         },
         [](const TLapFile& f) {
             EXPECT_EQ(f.m_AUXSerialNo, 0);
             EXPECT_EQ(f.m_Recv2SerialNo, 0);
         }},
        {"no wheel magnets", [](auto& s) { s.wheelMagnets = 0; },
         [](const TLapFile& f) { EXPECT_EQ(f.m_WheelMagnets, 6); }},
        {"too many wheel magnets", [](auto& s) { s.wheelMagnets = 9; },
         [](const TLapFile& f) { EXPECT_EQ(f.m_WheelMagnets, 6); }},
        {"Fahrenheit",
         [](auto& s) {
             // A temperature type of 0 selects Fahrenheit. Settings and maxima convert as C * 9 /
             // 5 + 32: 100 gives 212, tenths 1000 (100.0) give 212, and 0 gives 32.
             s.tempType = 0;
             s.tempPoint2 = 100;
             s.lastMaxTemp1 = 1000;
         },
         [](const TLapFile& f) {
             EXPECT_DOUBLE_EQ(f.m_TempPoint2, 212.0);
             EXPECT_DOUBLE_EQ(f.m_LastMaxTemp1, 212.0);
             EXPECT_DOUBLE_EQ(f.m_TempPoint1, 32.0);
             EXPECT_EQ(f.m_TempString, QString::fromUtf8("\u00B0F"));
         }},
        {"miles per hour",
         [](auto& s) {
             s.speedType = 0;
             // 1600 tenths is 160.0 km/h, which is read as 100.0 when the speed type 0 selects
             // mph.
             s.lastMaxSpeed = 1600;
         },
         [](const TLapFile& f) {
             EXPECT_DOUBLE_EQ(f.m_LastMaxSpeed, 100.0);
             EXPECT_EQ(f.m_SpeedString, QStringLiteral("mph"));
         }},
        {"invalid manufacturing date", [](auto& s) { s.manuDate = 1345; },
         [](const TLapFile& f) { EXPECT_EQ(f.m_ManuTime, QDate::currentDate()); }},
        {"no laps",
         [](auto& s) {
             s.splitCount = 2;
             s.lastLap = 0;
         },
         [](const TLapFile& f) {
             EXPECT_EQ(f.m_LastLap, 0);
             // Without laps, the split count 2 still sets four split records per lap. No run
             // opens, and the run table stays untouched.
             EXPECT_EQ(f.m_NumSplitsInFile, 4);
             EXPECT_EQ(f.m_Runs, 0);
             EXPECT_EQ(f.m_EndRun[0], 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LapImageBuilder b;
        c.set(b.Settings());
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        c.check(f);
    }
}

TEST(LapFileSettingsTest, ImageSizeSelectsTheAreas)
{
    struct Case
    {
        uint32_t size;
        uint32_t eeprom;
        uint32_t free;
        uint32_t freeSize;
    };
    const Case cases[] = {
        {98304, 65536, 0, 0},
        {327680, 294912, 270336, 24576},
        {589824, 557056, 540672, 16384},
        {2228224, 2195456, 2162688, 32768},
        {100000, 0, 0, 0},
        {2228225, 0, 0, 0},
    };
    for (const auto& c : cases) {
        QByteArray image(qsizetype(c.size), '\0');
        BitWriter w(image);
        // The serial number is written where the settings would be for this size. It is read back
        // only if the loader picked that same EEPROM offset.
        w.PutU16BE(c.eeprom + 0x7FAA, 4321); // the serial number shows where the settings were read
        TLapFile f;
        // Sizes the loader does not know still load. Their EEPROM and free offsets fall back to 0,
        // and the serial is read from address 0x7FAA.
        ASSERT_TRUE(f.LoadImage(image)) << c.size;
        EXPECT_EQ(f.m_EEPROMOffs, c.eeprom) << c.size;
        EXPECT_EQ(f.m_FreeOffs, c.free) << c.size;
        EXPECT_EQ(f.FreeAreaSize(), c.freeSize) << c.size;
        EXPECT_EQ(f.m_SerialNo, 4321) << c.size;
        EXPECT_EQ(f.GetSize(), int(c.size));
    }
}
