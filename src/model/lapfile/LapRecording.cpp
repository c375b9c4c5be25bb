// Decoding of one lap's logged samples (both log formats), its averages and the per-lap gear steps.
#include "model/lapfile/LapRecording.h"

#include "model/lapfile/Common.h"
#include "model/lapfile/GearRunData.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Old-format samples are 12-byte records: lap time at byte 2, wheel pulses at 4, RPM at 6, a
// tagged temperature word at 8 and speed at 10.
constexpr uint32_t kOldSampleSize = 12;
constexpr uint32_t kHeaderSize = 18;
constexpr uint32_t kFullRecordSize = 12;
constexpr uint32_t kShortRecordSize = 6;
// A new-format frame is one 12-byte full record (slot 1) followed by nine 6-byte short records
// (slots 2..10), after which slot 1 comes round again.
constexpr int kSlotsPerFrame = 10;

// Reads at a signed offset: anything before the image reads as 0, like anything after it.
uint16_t WordAt(const ByteView& image, int64_t offset)
{
    return offset < 0 ? 0 : image.U16LE(size_t(offset));
}

uint32_t PositionMm(uint32_t pulses, uint16_t wheelSize, uint8_t wheelMagnets)
{
    // Metres are never negative, so adding a half and truncating rounds like lround (and is cheaper).
    return uint32_t(double(TCommon::Count2Meter(pulses, wheelSize, wheelMagnets)) * 1000.0 + 0.5);
}

// Ratio of wheel size times RPM to speed; the tiny addend keeps a speed of 0 from dividing by
// zero. Example: wheel 1000, rpm 10000, speed 600 gives 1000 * 0.0006 * 10000 / 600 = 10.
float Slip(uint16_t wheelSize, uint16_t rpm, uint16_t speed)
{
    return float(double(wheelSize) * 0.0006 * double(rpm) / (double(speed) + 0.00001));
}

// The next lap header position in the newer format after a lap that ended at (page, offset).
uint32_t NextHeaderPosition(uint32_t page, uint32_t offset, uint32_t pageSize)
{
    // Headers sit at fixed offsets 66 bytes apart inside a page; the next header goes to the first
    // of these above the offset where the lap ended. Example with 528-byte pages: offset 200 lies
    // above 180 but not above 246, so the header is at page * 528 + 246; offset 500 moves to the
    // next page at 48.
    static constexpr uint32_t kLarge[] = {444, 378, 312, 246, 180, 114, 48};
    static constexpr uint32_t kSmall[] = {180, 114, 48};
    const uint32_t* bounds = pageSize == 528 ? kLarge : kSmall;
    const size_t n = pageSize == 528 ? std::size(kLarge) : std::size(kSmall);
    if (offset > bounds[0])
        return (page + 1) * pageSize + 48;
    for (size_t i = 1; i < n; ++i)
        if (offset > bounds[i])
            return page * pageSize + bounds[i - 1];
    return page * pageSize + 48;
}

} // namespace

// Finds where a lap's samples lie in the log: the end comes from this lap's first record, the
// start from lap 1's fixed place or from the end stored for the lap before. A lap time of 0xFFFF
// marks a lap that was never recorded, and the window is then returned as it was constructed.
TLapLogWindow TLapRecording::FindLogWindow(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo)
{
    const uint16_t laptimerModel = context.laptimerModel;
    const uint16_t versionNo = context.versionNo;
    const uint8_t splitCount = context.splitCount;
    TLapLogWindow window;
    const uint32_t recC = LapImageLayout::RecordIndex(lapNo, 0, splitCount);
    const uint32_t recF = lapNo > 0 ? LapImageLayout::RecordIndex(lapNo - 1, 0, splitCount) : 0;
    const uint16_t time = buffer.U16LE(size_t(recC) * LapImageLayout::kRecordSize + 20);
    if (time == 0xFFFF)
        return window;

    // The window never reaches past the image.
    const uint32_t imageEnd = uint32_t(buffer.Size());
    // The stored end is clamped to the image size, so every later read that stays below `e` stays
    // inside the image.
    const uint32_t e = std::min(LapImageLayout::RecordLogEnd(buffer, recC, laptimerModel), imageEnd);
    uint32_t b;
    if (versionNo > LapImageLayout::kLastOldFormatVersion) {
        if (lapNo <= 1) {
            b = LapImageLayout::kFirstHeaderNewFormat;
            // An image that begins with the bytes "MOVED" holds lap 1's header position in two
            // big-endian words: high word * 65536 + low word.
            static constexpr uint8_t kMoved[] = {'M', 'O', 'V', 'E', 'D'};
            bool moved = true;
            for (size_t i = 0; i < sizeof kMoved; ++i)
                moved = moved && buffer.U8(i) == kMoved[i];
            if (moved)
                b = uint32_t(buffer.U16BE(8)) * 65536u + buffer.U16BE(10);
        } else {
            const size_t rec = size_t(recF) * LapImageLayout::kRecordSize;
            const uint32_t page = buffer.U16LE(rec + 28) & 0x0FFF;
            const uint32_t offset = buffer.U16LE(rec + 30) & 0x03FF;
            b = NextHeaderPosition(page, offset, LapImageLayout::PageSize(laptimerModel));
        }
        if (b == 0)
            b = e;
        // Counted in 6-byte short records. The clamp keeps at least the header sample even when
        // the start lies past the end, and never more samples than a 16-bit chart index can
        // address.
        const uint32_t n = b <= e ? (e - b) / kShortRecordSize : 0;
        window.samples = std::clamp<uint32_t>(n, 1, LapImageLayout::kMaxSamplesPerLap);
    } else {
        if (lapNo <= 1)
            b = LapImageLayout::kLogAreaStart;
        else if (LapImageLayout::PageSize(laptimerModel) == 528)
            b = LapImageLayout::RecordLogEnd(buffer, (recC + 0xFFFF) & 0xFFFF, laptimerModel);
        else
            b = LapImageLayout::RecordLogEnd(buffer, recF, laptimerModel);
        if (b == 0)
            b = e;
        uint32_t k = 0;
        if (b <= e) {
            // Samples are 0.1 s apart, so a lap of `time` hundredths holds time / 10 samples. When
            // the log holds more than that, the start moves up to keep only the last ones.
            // Example: time 6000 gives 600 samples; a 12000-byte window holds 1000, so b becomes e
            // - 7200.
            if (uint32_t(time / 10) < (e - b) / kOldSampleSize)
                b = e - uint32_t(time / 10) * kOldSampleSize;
            k = std::min((e - b) / kOldSampleSize, LapImageLayout::kMaxSamplesPerLap - 1);
        }
        // One more than the logged samples, because sample 0 is built from the record before the
        // lap.
        window.samples = k + 1;
    }
    window.start = b;
    window.end = e;
    return window;
}

// The block holds one column per array, each `totalSamples` elements long, and this lap views `n`
// elements of each column starting at `firstSample`. A block without data gives views with a null
// pointer.
void TLapRecording::AttachSamples(const TSampleBlock& block, size_t totalSamples, size_t firstSample, uint32_t n)
{
    // Widest elements first, so every array starts on a boundary of its element size.
    std::byte* next = block.Data();
    // After each array the cursor skips its whole column. Example: with 1000 samples, the 4-byte
    // positions take 4000 bytes before the next column begins.
    auto place = [&](auto& array) {
        using T = typename std::remove_reference_t<decltype(array)>::value_type;
        array.View(next ? reinterpret_cast<T*>(next) + firstSample : nullptr, n);
        if (next)
            next += totalSamples * sizeof(T);
    };
    place(m_Position);
    place(m_PValve);
    place(m_Slip);
    place(m_AccBrake);
    place(m_GearData);
    place(m_Laptime);
    place(m_LapNo);
    place(m_RPM);
    place(m_Speed);
    place(m_Temp1);
    place(m_Temp2);
    place(m_Temp3);
    place(m_Temp4);
    place(m_Temp5);
    place(m_Temp6);
    place(m_Temp7);
    place(m_TempEnv);
    place(m_Tire);
    place(m_Engine);
    place(m_TempInput);
    place(m_Battery);
    place(m_Brake);
    place(m_Gear);
    // Holding the block keeps the shared storage alive for as long as this lap views into it.
    m_Storage = TStorageHold(block);
}

// Stand-alone path: finds the window itself and allocates a block sized for this lap alone.
void TLapRecording::LoadLapRecording(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo)
{
    const TLapLogWindow window = FindLogWindow(context, buffer, lapNo);
    const TSampleBlock block = TSampleBlock::Allocate(size_t(window.samples) * kBytesPerSample);
    AttachSamples(block, window.samples, 0, window.samples);
    Decode(context, buffer, lapNo, window);
}

// Shared path: the caller has already found the window and allocated one block for all laps, and
// this lap's samples start at `firstSample` in every column.
void TLapRecording::LoadLapRecording(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo,
                                     const TLapLogWindow& window, const TSampleBlock& block, size_t totalSamples,
                                     size_t firstSample)
{
    AttachSamples(block, totalSamples, firstSample, window.samples);
    Decode(context, buffer, lapNo, window);
}

void TLapRecording::Decode(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo,
                           const TLapLogWindow& window)
{
    const uint16_t versionNo = context.versionNo;
    const uint16_t wheelSize = context.wheelSize;
    const uint8_t wheelMagnets = context.wheelMagnets;
    const uint8_t tempType = context.tempType;
    // Everything is reset first, so a lap whose window holds no samples ends with zero averages
    // and counts.
    m_AvgRPM = m_AvgKMH = 0;
    m_AvgTemp1 = m_AvgTemp2 = m_AvgTemp3 = 0;
    m_AvgInfra1 = m_AvgInfra2 = m_AvgInfra3 = m_AvgInfra4 = 0;
    m_SpeedCount = 0;
    m_Lap_LogCount = 0;
    m_Lap_LogStart = window.start;
    m_Lap_LogEnd = window.end;
    if (window.samples == 0)
        return;

    // The arrays are fresh zeroed storage: the decoders write only what they decode.
    const bool newFormat = versionNo > LapImageLayout::kLastOldFormatVersion;
    if (newFormat)
        DecodeNewFormat(wheelSize, wheelMagnets, buffer);
    else
        DecodeOldFormat(wheelSize, wheelMagnets, tempType, buffer, lapNo);
    // The log count is the number of samples actually decoded, which can be below the window size.
    m_Lap_LogCount = m_SpeedCount;
    CalcAverages(newFormat);
}

void TLapRecording::DecodeOldFormat(uint16_t wheelSize, uint8_t wheelMagnets, uint8_t tempType, const ByteView& buffer,
                                    uint16_t lapNo)
{
    // Index of the last sample; sample 0 does not come from the window's first record.
    const uint32_t k = uint32_t(m_Laptime.size()) - 1;
    // The top two bits of the word pick the channel (0..2 are Temp1..Temp3, 3 is the ambient
    // sensor) and the low 14 bits hold the value, which is converted to Fahrenheit when tempType
    // is 0.
    auto applyTemp = [&](uint32_t i, uint16_t word) {
        uint16_t value = word & 0x3FFF;
        if (tempType == 0)
            value = TCommon::Cel2Fah(value);
        switch (word >> 14) {
        case 0: m_Temp1[i] = value; break;
        case 1: m_Temp2[i] = value; break;
        case 2: m_Temp3[i] = value; break;
        default: m_TempEnv[i] = value; break;
        }
    };

    const int64_t base = int64_t(m_Lap_LogStart);
    const bool firstLap = lapNo <= 1;
    // Lap 1 takes sample 0 from its first record; later laps take it from the record just before
    // the window.
    const int64_t first = firstLap ? base : base - int64_t(kOldSampleSize);
    m_Laptime[0] = 0;
    m_LapNo[0] = lapNo;
    m_Position[0] = 0;
    m_RPM[0] = WordAt(buffer, first + 6);
    m_Speed[0] = WordAt(buffer, first + 10);
    // Four tagged temperature words are read so that sample 0 can start with every channel filled:
    // lap 1 reads the first four records, later laps read the four before the start.
    for (int t = 0; t < 4; ++t) {
        const int64_t at = firstLap ? base + t * int64_t(kOldSampleSize) : base - (t + 1) * int64_t(kOldSampleSize);
        applyTemp(0, WordAt(buffer, at + 8));
    }
    m_Slip[0] = Slip(wheelSize, m_RPM[0], m_Speed[0]);
    m_SpeedCount = 1;

    if (k >= 2) {
        for (uint32_t j = 0; j < k; ++j) {
            const uint32_t i = j + 1;
            // Sample i comes from record i - 1 of the window; each sample carries over the
            // previous temperatures and overwrites only the channel its word names.
            const int64_t at = base + int64_t(j) * kOldSampleSize;
            m_Laptime[i] = WordAt(buffer, at + 2);
            m_LapNo[i] = lapNo;
            m_Position[i] = PositionMm(WordAt(buffer, at + 4), wheelSize, wheelMagnets);
            m_RPM[i] = WordAt(buffer, at + 6);
            m_Speed[i] = WordAt(buffer, at + 10);
            m_Temp1[i] = m_Temp1[i - 1];
            m_Temp2[i] = m_Temp2[i - 1];
            m_Temp3[i] = m_Temp3[i - 1];
            m_TempEnv[i] = m_TempEnv[i - 1];
            applyTemp(i, WordAt(buffer, at + 8));
            m_Slip[i] = Slip(wheelSize, m_RPM[i], m_Speed[i]);
            ++m_SpeedCount;
        }
    }

    // Acceleration from speed differences of 0.1 s (tenths of km/h per tenth of a second).
    const double next0 = WordAt(buffer, firstLap ? base + 12 + 10 : base + 10);
    // Speeds are tenths of km/h taken 0.1 s apart, so the difference / 3.6 is m/s². Example: 500
    // then 510 gives 2.78.
    m_AccBrake[0] = float((next0 - m_Speed[0]) / 3.6);
    if (m_SpeedCount > 1)
        m_AccBrake[1] = float((double(WordAt(buffer, base + 12 + 10)) - m_Speed[0]) / 3.6);
    for (uint32_t i = 2; i < m_SpeedCount; ++i)
        m_AccBrake[i] = float((double(m_Speed[i]) - m_Speed[i - 1]) / 3.6);
}

void TLapRecording::DecodeNewFormat(uint16_t wheelSize, uint8_t wheelMagnets, const ByteView& buffer)
{
    const uint32_t n = uint32_t(m_Laptime.size());
    const uint32_t e = m_Lap_LogEnd;

    // Sample 0: the lap header (and three bytes of the frame that follows it).
    const size_t h = m_Lap_LogStart;
    const uint16_t rpmWord = buffer.U16LE(h);
    // Reads `width` bits, least significant first, starting at bit `firstBit` of the bit field
    // that begins at byte 6 of the header. Example: firstBit 14 starts at bit 6 of byte h + 7.
    auto headerBits = [&](unsigned firstBit, unsigned width) {
        uint32_t v = 0;
        for (unsigned k = 0; k < width; ++k) {
            const unsigned bit = firstBit + k;
            v |= uint32_t((buffer.U8(h + 6 + bit / 8) >> (bit % 8)) & 1u) << k;
        }
        return v;
    };
    uint32_t pulses = buffer.U16LE(h + 2);

    uint16_t* laptime = m_Laptime.data();
    uint32_t* position = m_Position.data(); // wheel pulses until converted below
    uint16_t* rpm = m_RPM.data();
    uint16_t* speed = m_Speed.data();
    uint16_t* temp1 = m_Temp1.data();
    uint16_t* temp2 = m_Temp2.data();
    uint16_t* temp3 = m_Temp3.data();
    uint16_t* temp4 = m_Temp4.data();
    uint16_t* temp5 = m_Temp5.data();
    uint16_t* temp6 = m_Temp6.data();
    uint16_t* temp7 = m_Temp7.data();
    uint16_t* tempEnv = m_TempEnv.data();
    uint8_t* tire = m_Tire.data();
    uint8_t* engine = m_Engine.data();
    uint8_t* tempInput = m_TempInput.data();
    uint8_t* battery = m_Battery.data();
    uint8_t* brake = m_Brake.data();

    laptime[0] = 0;
    rpm[0] = rpmWord & 0x7FFF;
    brake[0] = uint8_t(rpmWord >> 15);
    position[0] = pulses;
    speed[0] = buffer.U16LE(h + 4) & 0x0FFF;
    // The lap number is split: the high nibble of byte 5 supplies the bits above 6, and header
    // bits 42..47 the low six. Example: nibble 2 and low bits 5 give 2 * 64 + 5 + 1 = 134.
    const uint32_t lapBits = (uint32_t(buffer.U8(h + 5)) >> 4) * 64u + headerBits(42, 6);
    m_LapNo[0] = uint16_t(lapBits + 1);
    // Values a sample does not carry are those of the sample before.
    uint16_t t1 = uint16_t(headerBits(0, 14));
    uint16_t t2 = uint16_t(headerBits(14, 14));
    uint16_t t3 = uint16_t(headerBits(28, 14));
    uint16_t t4 = uint16_t(headerBits(48, 10));
    uint16_t t5 = uint16_t(headerBits(58, 10));
    uint16_t t6 = uint16_t(headerBits(68, 10));
    uint16_t t7 = uint16_t(headerBits(78, 10));
    uint16_t env = buffer.U16LE(h + 17);
    const uint8_t tyreEngine = buffer.U8(h + 19);
    // Byte 19 packs the tyre (top 3 bits) and the engine (low 5 bits), each stored as one less
    // than its number.
    const uint8_t tyre = uint8_t((tyreEngine >> 5) + 1);
    const uint8_t eng = uint8_t((tyreEngine & 0x1F) + 1);
    uint8_t batt = buffer.U8(h + 52);
    temp1[0] = t1;
    temp2[0] = t2;
    temp3[0] = t3;
    temp4[0] = t4;
    temp5[0] = t5;
    temp6[0] = t6;
    temp7[0] = t7;
    tempEnv[0] = env;
    tire[0] = tyre;
    engine[0] = eng;
    battery[0] = batt;

    size_t pos = h + kHeaderSize;
    int slot = 1;
    uint32_t i = 1;
    uint16_t time = 0;
    // The decode loop is written once and takes a fetch function, either reading in place or
    // copying through bounds-checked byte reads. It stops at the window end or when the arrays are
    // full.
    auto decode = [&](auto fetch) {
        while (pos < e && i < n) {
            const size_t length = slot == 1 ? kFullRecordSize : kShortRecordSize;
            const uint8_t* rec = fetch(pos, length);
            auto word = [rec](size_t k) { return uint16_t(rec[k] | (rec[k + 1] << 8)); };
            if (slot == 1) {
                // A full record carries the absolute lap time and pulse count, so drift from the
                // short records resets at every frame.
                time = word(2);
                pulses = word(4);
                const uint16_t r = word(6);
                rpm[i] = r & 0x7FFF;
                brake[i] = uint8_t(r >> 15);
                t3 = word(8) & 0x3FFF;
                speed[i] = word(10) & 0x0FFF;
                tempInput[i] = uint8_t((rec[11] >> 4) & 0x07);
            } else {
                time = uint16_t(time + 10);
                rpm[i] = word(0) & 0x7FFF;
                brake[i] = uint8_t(rec[1] >> 7);
                speed[i] = word(2) & 0x0FFF;
                // A 6-bit pulse increment: the high nibble of byte 3 gives bits 0..3 and the top
                // two bits of byte 5 give bits 4..5. Example: 0x30 and 0x40 give 3 + 16 = 19.
                pulses += (rec[3] >> 4) | ((rec[5] >> 6) << 4);
                const uint16_t value = word(4) & 0x3FFF;
                // Each short slot refreshes one rotating channel; slot 5 carries the battery as a
                // raw byte instead of a 14-bit value.
                switch (slot) {
                case 2: t1 = value; break;
                case 3: t2 = value; break;
                case 4: env = value; break;
                case 5: batt = rec[4]; break;
                case 6: t3 = value; break;
                case 7: t4 = value; break;
                case 8: t5 = value; break;
                case 9: t6 = value; break;
                default: t7 = value; break;
                }
            }
            laptime[i] = time;
            position[i] = pulses;
            temp1[i] = t1;
            temp2[i] = t2;
            temp3[i] = t3;
            temp4[i] = t4;
            temp5[i] = t5;
            temp6[i] = t6;
            temp7[i] = t7;
            tempEnv[i] = env;
            tire[i] = tyre;
            engine[i] = eng;
            battery[i] = batt;
            pos += length;
            ++i;
            slot = slot == kSlotsPerFrame ? 1 : slot + 1;
        }
    };
    const uint8_t* data = buffer.Data();
    // Every record starts below `e` and is at most 12 bytes long, so when e + 12 fits in the image
    // no read can run past it.
    if (size_t(e) + kFullRecordSize <= buffer.Size()) {
        // No record of the window reaches past the image: read it in place.
        decode([data](size_t at, size_t) { return data + at; });
    } else {
        uint8_t copy[kFullRecordSize];
        decode([&buffer, &copy](size_t at, size_t length) {
            for (size_t k = 0; k < length; ++k)
                copy[k] = buffer.U8(at + k);
            return static_cast<const uint8_t*>(copy);
        });
    }
    m_SpeedCount = uint16_t(i);

    // Values derived from the decoded samples, one simple loop each.
    const uint32_t count = i;
    for (uint32_t j = 0; j < count; ++j)
        position[j] = PositionMm(position[j], wheelSize, wheelMagnets);
    float* slip = m_Slip.data();
    for (uint32_t j = 0; j < count; ++j)
        slip[j] = Slip(wheelSize, rpm[j], speed[j]);
    float* acc = m_AccBrake.data();
    // Each acceleration is stored at the earlier sample's index, so the last sample's entry keeps
    // its zero.
    for (uint32_t j = 1; j < count; ++j)
        acc[j - 1] = float((double(speed[j]) - speed[j - 1]) / 3.6);
}

void TLapRecording::CalcAverages(bool newFormat)
{
    // With no samples the averages keep the zeros that Decode set.
    const uint32_t m = m_SpeedCount;
    if (m == 0)
        return;
    // Integer sums are exact and let the compiler vectorise the loops.
    auto sum = [m](const TSampleArray<uint16_t>& v) {
        uint64_t total = 0;
        for (uint32_t i = 0; i < m; ++i)
            total += v[i];
        return double(total);
    };
    // Speeds and temperatures are stored in tenths. Example: speeds 500 and 600 average to 1100 /
    // 2 / 10 = 55.0 km/h.
    m_AvgKMH = sum(m_Speed) / m / 10.0;
    m_AvgRPM = sum(m_RPM) / m;
    m_AvgTemp1 = sum(m_Temp1) / m / 10.0;
    m_AvgTemp2 = sum(m_Temp2) / m / 10.0;
    m_AvgTemp3 = sum(m_Temp3) / m / 10.0;
    // Only the new format logs the four extra channels; in the old format these averages stay 0.
    if (newFormat) {
        m_AvgInfra1 = sum(m_Temp4) / m / 10.0;
        m_AvgInfra2 = sum(m_Temp5) / m / 10.0;
        m_AvgInfra3 = sum(m_Temp6) / m / 10.0;
        m_AvgInfra4 = sum(m_Temp7) / m / 10.0;
    }
}

void TLapRecording::SetFrom(const TLapRecording& source)
{
    // Copying onto itself is skipped; any other source replaces every member.
    if (&source != this)
        *this = source;
}

void TLapRecording::UpdateMaxSpeedInGearData(TGearRunData& gearData) const
{
    uint16_t best = 0;
    uint16_t rpm = 0;
    // The strict comparison keeps the first sample that reaches the top speed; its RPM is taken
    // from the sample before it.
    for (uint32_t i = 1; i < m_SpeedCount; ++i) {
        if (m_Speed[i] > best) {
            best = m_Speed[i];
            rpm = m_RPM[i - 1];
        }
    }
    gearData.SetMaxSpeedOfLap(best, rpm);
}

void TLapRecording::CalcFloatingGear(const TGearRunData& gearData)
{
    const uint32_t n = m_SpeedCount;
    for (uint32_t i = 0; i < n; ++i) {
        // Only samples after the first three, gaining speed without an upshift, keep a value.
        const bool keep = i >= 3 && (m_Speed[i] > m_Speed[i - 1] || m_Speed[i] > m_Speed[i - 2])
            && int(m_RPM[i - 1]) >= int(m_RPM[i - 2]) - 500;
        const uint16_t rpmRef = i >= 2 ? m_RPM[i - 1] : m_RPM[0];
        double value = 0;
        if (keep && rpmRef != 0)
            value = (double(m_Speed[i]) / 10.0) * gearData.scaleFactor / rpmRef;
        m_GearData[i] = std::isfinite(value) ? float(value) : 0.0f;
    }
}

void TLapRecording::UpdateGearDataHistogram(TGearRunData& gearData) const
{
    const int n = m_SpeedCount;
    int start = -1;
    // Runs of nonzero gear values go out as inclusive ranges, and the extra pass at i == n closes
    // a run that reaches the last sample. Example: 0, 3, 3, 0, 2 gives ranges 1..2 and 4..4.
    for (int i = 0; i <= n; ++i) {
        const bool nonZero = i < n && m_GearData[i] != 0.0f;
        if (nonZero && start < 0)
            start = i;
        else if (!nonZero && start >= 0) {
            gearData.UpdateHistogramWithInterval(m_GearData, start, i - 1);
            start = -1;
        }
    }
}

void TLapRecording::SetFinalGear(uint8_t perviousGear, const TGearRunData& gearData)
{
    const int n = m_SpeedCount;
    std::fill(m_Gear.begin(), m_Gear.end(), uint8_t(0));
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool nonZero = i < n && m_GearData[i] != 0.0f;
        if (nonZero && start < 0)
            start = i;
        else if (!nonZero && start >= 0) {
            // Every sample of a run gets the single gear DetermineGear picks for that run.
            const uint8_t gear = gearData.DetermineGear(m_GearData, start, i - 1);
            std::fill(m_Gear.begin() + start, m_Gear.begin() + i, gear);
            start = -1;
        }
    }

    // Carry the last known gear over samples without one; an unknown gear (100) ends as 0.
    uint8_t carried = perviousGear;
    for (int i = 0; i < n; ++i) {
        if (m_Gear[i] == 0)
            m_Gear[i] = carried;
        else
            carried = m_Gear[i];
    }
    // The unknown marker 100 is cleared only after carrying, so it is carried over gaps first and
    // then ends as 0 there too.
    for (int i = 0; i < n; ++i)
        if (m_Gear[i] == 100)
            m_Gear[i] = 0;

    // Fill short dips: a segment of at most 8 samples between a higher gear before it and
    // a higher gear after it takes the gear before it.
    int segStart = 0;
    uint8_t gearBefore = 0;
    // Segments are judged only where the gear changes, so the final segment is never filled.
    // Example: 3, 3, 2, 2, 3: at j = 4 the dip 2..3 lies between gear 3 and gear 3 and is 2
    // samples long, so it becomes 3.
    for (int j = 1; j < n; ++j) {
        if (m_Gear[j] == m_Gear[j - 1])
            continue;
        const uint8_t segGear = m_Gear[j - 1];
        if (gearBefore > segGear && segGear < m_Gear[j] && j - segStart <= 8)
            std::fill(m_Gear.begin() + segStart, m_Gear.begin() + j, gearBefore);
        gearBefore = m_Gear[j - 1];
        segStart = j;
    }
}

uint8_t TLapRecording::GetLastGear() const
{
    // A lap without samples reports gear 1; otherwise it reports the gear of the last decoded
    // sample.
    return m_SpeedCount == 0 ? 1 : m_Gear[m_SpeedCount - 1];
}
