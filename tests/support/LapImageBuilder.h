// Encoder of lap timer memory images (lap files) from structured data, for tests, benchmarks and example sessions.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The lap timer's settings block, field by field, in the units the timer stores them.
struct LapImageSettings
{
    std::array<uint16_t, 25> engineTimes{};
    std::array<uint16_t, 8> splitMeter{}; // split point distances, metres
    std::array<uint32_t, 9> tireCounters{}; // stored as value / 1000 and value % 1000
    uint8_t dispMode = 0, stroke = 2, engineNo = 1, receiver = 0;
    uint8_t splitCount = 0; // the raw byte: bit 7 set means "split at the magnets"
    uint8_t magnetCount = 0, magnetDelay = 0;
    uint8_t tempInputs = 0x07; // bit 0..2: temperature inputs 1..3 in use
    uint8_t ledIntens = 5, connMode = 0, leftView = 0, rightView = 0;
    uint8_t manuYear = 19; // years after 2000
    uint8_t error = 0, tireNo = 1;
    uint8_t tempType = 1; // 0 Fahrenheit
    uint8_t speedType = 1; // 0 mph
    uint8_t showSplits = 1, brakeThreshold = 20, logEnabled = 1;
    uint8_t aux = 0, recv2 = 0, auxSerialNo = 0;
    uint8_t wheelMagnets = 1, recv2SerialNo = 0;
    uint16_t loDelay = 0, hiDelay = 0;
    uint16_t wheelSize = 1000; // circumference, mm
    uint16_t tempPoint1 = 0, tempPoint2 = 0, tempPoint3 = 0; // whole degrees Celsius
    uint16_t rpmIndicator1 = 0, rpmIndicator2 = 0, totalLaps = 0, totalPwr = 0;
    uint16_t lastMaxTemp1 = 0, lastMaxTemp2 = 0, lastMaxTemp3 = 0; // tenths of a degree Celsius
    std::optional<uint16_t> lastLap; // default: the number of laps added
    uint16_t powerOnTime = 0, newLaptimer = 0, oldBattTime = 0, battTime = 0, lastBatt = 0;
    uint16_t laptimerModel = 5388; // 4815 Mirel, 4937 Sovan, 5261 Tiber, 5388 Ulvar
    uint16_t serialNo = 1234;
    uint16_t manuDate = 615; // month * 100 + day
    uint16_t versionNo = 130; // above 120: the newer log format
    uint16_t dispVersionNo = 0, battOffset = 0, battGain = 0, envOffset = 0;
    uint16_t msbTotalTire = 0, lsbTotalTire = 0, lastMaxRpm = 0;
    uint16_t lastMaxSpeed = 0; // tenths of km/h
    uint16_t deltaRpm = 0;
    uint16_t aux1MemorySize = 0, aux2MemorySize = 0; // units of 128 bytes
};

// The raw content of one 33-byte split record.
struct SplitRecordFields
{
    uint16_t time = 0xFFFF; // hundredths; 0xFFFF = empty record
    uint16_t maxTemp1 = 0, minTemp1 = 0, maxTemp2 = 0, minTemp2 = 0; // 13 bits, tenths of a degree
    uint16_t maxTemp3 = 0, minTemp3 = 0; // 14 bits
    std::array<uint8_t, 4> maxInfra{}, minInfra{}; // 7 bits each
    std::optional<uint8_t> minBatt, maxBatt; // share bytes 15 and 16 with the infrared values
    uint8_t envTemp = 0; // steps of 0.2 degree
    uint16_t minSpeed = 0, maxSpeed = 0; // 12 bits, tenths of km/h
    uint16_t minRpm = 0, maxRpm = 0; // 15 bits
    bool newRun = false;
    uint16_t wheel = 0; // wheel pulses
    uint16_t page = 0, offset = 0; // log end: 12-bit page, 10-bit offset
    uint8_t tyre = 1, engine = 1; // 1..8, 1..32
};

// One logged sample, in the units the timer logs.
struct LapSample
{
    uint16_t time = 0; // hundredths since the lap start
    uint32_t pulses = 0; // wheel pulses since the lap start
    uint16_t rpm = 0;
    uint16_t speed = 0; // tenths of km/h
    bool brake = false;
    std::array<uint16_t, 7> temps{}; // tenths of a degree Celsius (4..7 only in the newer format)
    uint16_t env = 0; // ambient temperature
    uint8_t battery = 0;
    uint8_t tempInput = 0; // 3-bit input selector
};

// One lap to encode.
struct LapSpec
{
    std::vector<LapSample> samples; // the lap's logged samples in time order
    std::vector<uint16_t> sectorTimes; // one per sector when the image has split points
    std::optional<uint16_t> lapTime; // default: sum of the sectors, else 10 per sample
    bool newRun = false; // this lap closes its run
    bool empty = false; // write an empty lap record (time 0xFFFF)
    uint8_t tyre = 1, engine = 1;
    std::optional<uint16_t> headerLapNumber; // newer format; default the lap number - 1
};

// Writes a complete image from structured data. Everything is packed with BitWriter from
// the record tables of the format; nothing is shared with the decoder.
class LapImageBuilder
{
public:
    enum class LogFormat { Older, Newer };

    // Image sizes the timers write.
    static constexpr uint32_t kSmallImage = 98304;
    static constexpr uint32_t kMediumImage = 327680;
    static constexpr uint32_t kLargeImage = 589824;
    static constexpr uint32_t kHugeImage = 2228224;

    explicit LapImageBuilder(uint32_t imageSize = kMediumImage);

    LapImageSettings& Settings() { return m_Settings; }
    const LapImageSettings& Settings() const { return m_Settings; }
    void SetLogFormat(LogFormat format); // also sets a matching firmware version
    void SetModel(uint16_t laptimerModel) { m_Settings.laptimerModel = laptimerModel; }
    void SetSplitCount(uint8_t splitCount) { m_Settings.splitCount = splitCount; }
    // Start the newer log elsewhere and mark the image "MOVED".
    void SetMovedLogStart(uint32_t offset) { m_MovedLogStart = offset; }

    void AddLap(const LapSpec& lap) { m_Laps.push_back(lap); }
    size_t LapCount() const { return m_Laps.size(); }
    // Overrides a record after the laps are laid out (damaged or hand-made files).
    void OverrideRecord(uint32_t recordIndex, const SplitRecordFields& fields);
    // Arbitrary bytes written last (free area content, damage).
    void PokeByte(uint32_t offset, uint8_t value) { m_Pokes.emplace_back(offset, value); }

    // Companion files written beside the lap file by writeLapSet, e.g. AddCompanion("gfc", GfcFileBuilder()...Build()).
    void AddCompanion(const QString& extension, QByteArray bytes)
    {
        m_Companions.emplace_back(extension, std::move(bytes));
    }
    // Writes dir/base.lap (this image) and dir/base.<ext> for every companion; false when a file cannot be written.
    bool writeLapSet(const QString& dir, const QString& base) const;

    // The encoded image. Laps whose log or records do not fit are left out; FittedLaps tells how many fit.
    QByteArray Build() const;
    size_t FittedLaps() const;
    // Both at once: the image, and how many laps fit in `fittedLaps`.
    QByteArray Build(size_t* fittedLaps) const { return BuildImpl(fittedLaps); }

    // Where the areas begin for this image size (0 when the size is not one the timers write).
    uint32_t EEPROMOffset() const;
    uint32_t FreeOffset() const;
    uint32_t PageSize() const;

    // Encoders of the single structures, usable on their own.
    static void PutSettings(QByteArray& image, uint32_t eepromOffs, const LapImageSettings& s, uint16_t lastLap);
    static void PutSplitRecord(QByteArray& image, uint32_t recordIndex, const SplitRecordFields& f);
    static void PutOldSample(QByteArray& image, uint32_t offset, const LapSample& s, int tempChannel);
    static void PutNewHeader(QByteArray& image, uint32_t offset, const LapSample& s, uint16_t lapNumberBits,
                             uint8_t tyre, uint8_t engine);
    static void PutFullRecord(QByteArray& image, uint32_t offset, const LapSample& s);
    static void PutShortRecord(QByteArray& image, uint32_t offset, const LapSample& s, int slot,
                               uint8_t pulseIncrement);

    // A plausible lap: `count` samples at 10 Hz over a track of about `lengthM` metres.
    static LapSpec MakeLap(int count, double lengthM, uint16_t wheelSize, uint8_t wheelMagnets, int seed = 0);

private:
    QByteArray BuildImpl(size_t* fitted) const;
    uint8_t EffectiveSplitCount() const;

    uint32_t m_Size;
    LapImageSettings m_Settings;
    std::optional<uint32_t> m_MovedLogStart;
    std::vector<LapSpec> m_Laps;
    std::vector<std::pair<uint32_t, SplitRecordFields>> m_Overrides;
    std::vector<std::pair<uint32_t, uint8_t>> m_Pokes;
    std::vector<std::pair<QString, QByteArray>> m_Companions;
};

// A whole lap file set: the lap file and any companion files, written under one base name.
class LapSetWriter
{
public:
    explicit LapSetWriter(QByteArray lapImage) : m_LapImage(std::move(lapImage)) {}
    // A companion file such as "gfc", "pwv", "lmd" or "ifr" (their builders give the bytes).
    void AddCompanion(const QString& extension, QByteArray bytes)
    {
        m_Companions.emplace_back(extension, std::move(bytes));
    }
    // Writes dir/base.lap and dir/base.<ext> for each companion; false when a file cannot be written.
    bool writeLapSet(const QString& dir, const QString& base) const;

private:
    QByteArray m_LapImage;
    std::vector<std::pair<QString, QByteArray>> m_Companions;
};
