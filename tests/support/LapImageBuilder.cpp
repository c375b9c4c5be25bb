// Encoder of lap timer memory images from structured data: settings block, split records and both log formats.
#include "LapImageBuilder.h"

#include "BitWriter.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kRecordBytes = 33;
constexpr uint32_t kRecords = 2048;
// 2,048 records of 33 bytes end at exactly 67,584, which is 0x10800.
constexpr uint32_t kLogStart = 0x10800; // the log area follows the 2,048 records
// A frame is one 12-byte full record plus nine 6-byte short records: 12 + 9 × 6 = 66.
constexpr uint32_t kFrameBytes = 66; // newer format: ten samples a frame
constexpr uint32_t kHeaderBytes = 18; // a lap header fills the last 18 bytes before a frame
// Relative to the EEPROM offset, as PutSettings adds it.
constexpr uint32_t kSetupBlock = 0x7E00; // inside the last 32 KB of the image

uint16_t Clamp16(uint32_t v, uint32_t max = 0xFFFF)
{
    // Saturates rather than wrapping: Clamp16(5000, 0x0FFF) gives 4095.
    return uint16_t(std::min(v, max));
}

// Header positions of the newer log lie 18 bytes before a frame. A timer starts the next
// lap at the first such position at or after the previous lap's end; past the second-to-last
// position of a page it moves to the next page's first.
uint32_t NextLapHeader(uint32_t logEnd, uint32_t pageSize)
{
    const uint32_t page = logEnd / pageSize;
    const uint32_t offset = logEnd % pageSize;
    // With 264-byte pages there are 4 frames, and the loop tries offsets 48, 114 and 180; the
    // page's last header position, 246, is skipped. An offset of 120 gives 180 on the same page,
    // while 181 gives 48 on the next.
    const uint32_t framesPerPage = pageSize / kFrameBytes;
    for (uint32_t k = 1; k + 1 <= framesPerPage; ++k) {
        const uint32_t position = k * kFrameBytes - kHeaderBytes;
        if (position >= offset)
            return page * pageSize + position;
    }
    return (page + 1) * pageSize + (kFrameBytes - kHeaderBytes);
}

} // namespace

LapImageBuilder::LapImageBuilder(uint32_t imageSize) : m_Size(imageSize) {}

void LapImageBuilder::SetLogFormat(LogFormat format)
{
    // BuildImpl uses the newer layout when versionNo is above 120.
    m_Settings.versionNo = format == LogFormat::Older ? 118 : 130;
}

void LapImageBuilder::OverrideRecord(uint32_t recordIndex, const SplitRecordFields& fields)
{
    // Overrides are written after the laps, so they replace that record; for a repeated index the
    // last one wins.
    m_Overrides.emplace_back(recordIndex, fields);
}

uint32_t LapImageBuilder::EEPROMOffset() const
{
    // For the four known image sizes the settings area is the last 32 KB; any other size puts it
    // at offset 0.
    switch (m_Size) {
    case kSmallImage:
    case kMediumImage:
    case kLargeImage:
    case kHugeImage: return m_Size - 32768;
    default: return 0;
    }
}

uint32_t LapImageBuilder::FreeOffset() const
{
    switch (m_Size) {
    // An area below the settings is kept free of log data; 0 means no such limit.
    case kMediumImage: return m_Size - 32768 - 24576;
    case kLargeImage: return m_Size - 32768 - 16384;
    case kHugeImage: return m_Size - 32768 - 32768;
    default: return 0;
    }
}

uint32_t LapImageBuilder::PageSize() const
{
    return (m_Settings.laptimerModel == 5261 || m_Settings.laptimerModel == 5388) ? 528 : 264;
}

uint8_t LapImageBuilder::EffectiveSplitCount() const
{
    // With the high bit set, the count comes from magnetCount - 1; a magnetCount of 0 wraps to
    // 255, which the 0x0F mask in BuildImpl turns into 15.
    if (m_Settings.splitCount & 0x80)
        return uint8_t(m_Settings.magnetCount - 1);
    return m_Settings.splitCount;
}

void LapImageBuilder::PutSettings(QByteArray& image, uint32_t eepromOffs, const LapImageSettings& s, uint16_t lastLap)
{
    BitWriter w(image);
    const size_t base = size_t(eepromOffs);
    auto at = [&](uint32_t address) { return base + address; };
    for (uint32_t i = 0; i < 25; ++i)
        w.PutU16BE(at(kSetupBlock + 2 * i), s.engineTimes[i]);
    for (uint32_t j = 0; j < 8; ++j)
        w.PutU16BE(at(0x7E4A + 2 * j), s.splitMeter[j]);
    for (uint32_t k = 0; k < 9; ++k) {
        // Each tyre counter is split into thousands and remainder: 123,456 is stored as 123 and
        // 456.
        w.PutU16BE(at(0x7E8E + 4 * k), uint16_t(s.tireCounters[k] / 1000));
        w.PutU16BE(at(0x7E90 + 4 * k), uint16_t(s.tireCounters[k] % 1000));
    }
    const std::pair<uint32_t, uint8_t> bytes[] = {
        {0x7F00, s.dispMode},      {0x7F01, s.stroke},      {0x7F02, s.engineNo},       {0x7F03, s.receiver},
        {0x7F04, s.splitCount},    {0x7F05, s.magnetCount}, {0x7F06, s.magnetDelay},    {0x7F07, s.tempInputs},
        {0x7F09, s.ledIntens},     {0x7F0A, s.connMode},    {0x7F0B, s.leftView},       {0x7F0C, s.rightView},
        {0x7F0E, s.manuYear},      {0x7F0F, s.error},       {0x7F10, s.tireNo},         {0x7F11, s.tempType},
        {0x7F12, s.speedType},     {0x7F13, s.showSplits},  {0x7F14, s.brakeThreshold}, {0x7F15, s.logEnabled},
        {0x7F29, s.aux},           {0x7F2A, s.recv2},       {0x7F2B, s.auxSerialNo},    {0x7F2C, s.wheelMagnets},
        {0x7F2D, s.recv2SerialNo},
    };
    for (const auto& [address, value] : bytes)
        w.PutU8(at(address), value);
    // lastLap comes in as a parameter, so the builder's lap count or the settings override lands
    // at 0x7F9A.
    const std::pair<uint32_t, uint16_t> words[] = {
        {0x7F82, s.loDelay},        {0x7F84, s.hiDelay},        {0x7F86, s.wheelSize},     {0x7F88, s.tempPoint1},
        {0x7F8A, s.tempPoint2},     {0x7F8C, s.rpmIndicator1},  {0x7F8E, s.rpmIndicator2}, {0x7F90, s.totalLaps},
        {0x7F92, s.totalPwr},       {0x7F94, s.lastMaxTemp1},   {0x7F96, s.lastMaxTemp2},  {0x7F98, s.lastMaxTemp3},
        {0x7F9A, lastLap},          {0x7F9C, s.powerOnTime},    {0x7F9E, s.tempPoint3},    {0x7FA0, s.newLaptimer},
        {0x7FA2, s.oldBattTime},    {0x7FA4, s.battTime},       {0x7FA6, s.lastBatt},      {0x7FA8, s.laptimerModel},
        {0x7FAA, s.serialNo},       {0x7FAC, s.manuDate},       {0x7FAE, s.versionNo},     {0x7FB0, s.dispVersionNo},
        {0x7FB2, s.battOffset},     {0x7FB4, s.battGain},       {0x7FB6, s.envOffset},     {0x7FB8, s.msbTotalTire},
        {0x7FBA, s.lsbTotalTire},   {0x7FBC, s.lastMaxRpm},     {0x7FBE, s.lastMaxSpeed},  {0x7FC0, s.deltaRpm},
        {0x7FD0, s.aux1MemorySize}, {0x7FD2, s.aux2MemorySize},
    };
    for (const auto& [address, value] : words)
        w.PutU16BE(at(address), value);
}

void LapImageBuilder::PutSplitRecord(QByteArray& image, uint32_t recordIndex, const SplitRecordFields& f)
{
    BitWriter w(image);
    // Records are 33 bytes from offset 0; the temperatures take 4 × 13 + 2 × 14 = 80 bits, exactly
    // bytes 0..9.
    const size_t r = size_t(recordIndex) * kRecordBytes;
    // Bytes 0..9: six temperatures, high bit first.
    w.PutHighFirst(r, 0, 13, f.maxTemp1);
    w.PutHighFirst(r, 13, 13, f.minTemp1);
    w.PutHighFirst(r, 26, 13, f.maxTemp2);
    w.PutHighFirst(r, 39, 13, f.minTemp2);
    w.PutHighFirst(r, 52, 14, f.maxTemp3);
    w.PutHighFirst(r, 66, 14, f.minTemp3);
    // Bytes 10..16: eight 7-bit infrared values, high bit first, max before min per sensor.
    for (unsigned k = 0; k < 4; ++k) {
        w.PutHighFirst(r + 10, 14 * k, 7, f.maxInfra[k]);
        w.PutHighFirst(r + 10, 14 * k + 7, 7, f.minInfra[k]);
    }
    // Bytes 15 and 16 also hold the last infrared bits; a battery value set here replaces them.
    if (f.minBatt)
        w.PutU8(r + 15, *f.minBatt);
    if (f.maxBatt)
        w.PutU8(r + 16, *f.maxBatt);
    w.PutU8(r + 17, f.envTemp);
    w.PutU8(r + 18, uint8_t(f.minSpeed & 0xFF));
    w.PutU8(r + 19, uint8_t(f.maxSpeed & 0xFF));
    w.PutU16LE(r + 20, f.time);
    // newRun travels in bit 15 of the minimum-RPM word.
    w.PutU16LE(r + 22, uint16_t((f.minRpm & 0x7FFF) | (f.newRun ? 0x8000 : 0)));
    w.PutU16LE(r + 24, uint16_t(f.maxRpm & 0x7FFF));
    w.PutU16LE(r + 26, f.wheel);
    // The 12-bit page is split across bytes: page 0x123 puts 0x23 in byte 28 and 1 in the low
    // nibble of byte 29, whose high nibble holds minSpeed's top four bits.
    w.PutU8(r + 28, uint8_t(f.page & 0xFF));
    w.PutBitsOfByte(r + 29, 3, 0, (f.page >> 8) & 0x0F);
    w.PutBitsOfByte(r + 29, 7, 4, (f.minSpeed >> 8) & 0x0F);
    // The 10-bit offset, enough for a 528-byte page, goes in byte 30 and bits 0..1 of byte 31;
    // bits 2..3 are cleared.
    w.PutU8(r + 30, uint8_t(f.offset & 0xFF));
    w.PutBitsOfByte(r + 31, 1, 0, (f.offset >> 8) & 0x03);
    w.PutBitsOfByte(r + 31, 3, 2, 0);
    w.PutBitsOfByte(r + 31, 7, 4, (f.maxSpeed >> 8) & 0x0F);
    // Tyre and engine are stored minus one, so 1 becomes 0 and 0 wraps to 7 or 31.
    w.PutBitsOfByte(r + 32, 7, 5, uint32_t(f.tyre - 1) & 0x07);
    w.PutBitsOfByte(r + 32, 4, 0, uint32_t(f.engine - 1) & 0x1F);
}

void LapImageBuilder::PutOldSample(QByteArray& image, uint32_t offset, const LapSample& s, int tempChannel)
{
    BitWriter w(image);
    // The caller passes i % 4, so the temperature channel rotates by sample; channel 3 carries the
    // ambient value, and the channel number goes in the top two bits of the word at +8.
    const uint16_t value = tempChannel == 3 ? s.env : s.temps[size_t(tempChannel)];
    w.PutU16LE(offset, 0);
    w.PutU16LE(offset + 2, s.time);
    w.PutU16LE(offset + 4, uint16_t(s.pulses));
    w.PutU16LE(offset + 6, s.rpm);
    w.PutU16LE(offset + 8, uint16_t((uint32_t(tempChannel & 3) << 14) | (value & 0x3FFF)));
    w.PutU16LE(offset + 10, s.speed);
}

void LapImageBuilder::PutNewHeader(QByteArray& image, uint32_t offset, const LapSample& s, uint16_t lapNumberBits,
                                   uint8_t tyre, uint8_t engine)
{
    BitWriter w(image);
    w.PutU16LE(offset, uint16_t((s.rpm & 0x7FFF) | (s.brake ? 0x8000 : 0)));
    w.PutU16LE(offset + 2, uint16_t(s.pulses));
    // The 10-bit lap number is split: lap 70 puts 70 >> 6 = 1 in the speed word's top nibble and
    // 70 & 0x3F = 6 in packed bits 42..47.
    w.PutU16LE(offset + 4, uint16_t((s.speed & 0x0FFF) | (((lapNumberBits >> 6) & 0x0F) << 12)));
    const size_t packed = offset + 6;
    w.PutLowFirst(packed, 0, 14, s.temps[0]);
    w.PutLowFirst(packed, 14, 14, s.temps[1]);
    w.PutLowFirst(packed, 28, 14, s.temps[2]);
    w.PutLowFirst(packed, 42, 6, lapNumberBits & 0x3F);
    w.PutLowFirst(packed, 48, 10, s.temps[3]);
    w.PutLowFirst(packed, 58, 10, s.temps[4]);
    w.PutLowFirst(packed, 68, 10, s.temps[5]);
    w.PutLowFirst(packed, 78, 10, s.temps[6]);
    // The packed fields take 3 × 14 + 6 + 4 × 10 = 88 bits, bytes 6..16, so the ambient value
    // follows at 17.
    w.PutU16LE(offset + 17, s.env);
    w.PutBitsOfByte(offset + 19, 7, 5, uint32_t(tyre - 1) & 0x07);
    w.PutBitsOfByte(offset + 19, 4, 0, uint32_t(engine - 1) & 0x1F);
    // Byte 52 is also the low channel byte of the first frame's slot-5 short record (frame at 18,
    // slot 5 at 48, channel at +4).
    w.PutU8(offset + 52, s.battery);
}

void LapImageBuilder::PutFullRecord(QByteArray& image, uint32_t offset, const LapSample& s)
{
    BitWriter w(image);
    // Bytes 0 and 1 carry nothing of this sample (at a lap's first frame: the header's).
    w.PutU16LE(offset + 2, s.time);
    w.PutU16LE(offset + 4, uint16_t(s.pulses));
    w.PutU16LE(offset + 6, uint16_t((s.rpm & 0x7FFF) | (s.brake ? 0x8000 : 0)));
    w.PutU16LE(offset + 8, uint16_t(s.temps[2] & 0x3FFF));
    w.PutU16LE(offset + 10, uint16_t(s.speed & 0x0FFF));
    // tempInput sits in bits 12..14 of the speed word, so it must be written after that word.
    w.PutBitsOfByte(offset + 11, 6, 4, s.tempInput & 0x07);
}

void LapImageBuilder::PutShortRecord(QByteArray& image, uint32_t offset, const LapSample& s, int slot,
                                     uint8_t pulseIncrement)
{
    BitWriter w(image);
    w.PutU16LE(offset, uint16_t((s.rpm & 0x7FFF) | (s.brake ? 0x8000 : 0)));
    w.PutU16LE(offset + 2, uint16_t(s.speed & 0x0FFF));
    // The 6-bit increment is split into four bits above the 12-bit speed and two bits above the
    // 14-bit channel; each bit write follows the word it shares a byte with.
    w.PutBitsOfByte(offset + 3, 7, 4, pulseIncrement & 0x0F);
    uint16_t channel = 0;
    switch (slot) {
    case 2: channel = s.temps[0]; break;
    case 3: channel = s.temps[1]; break;
    case 4: channel = s.env; break;
    case 5: channel = s.battery; break;
    case 6: channel = s.temps[2]; break;
    // Slot 1 is written by PutFullRecord, so this default covers only slots 7..10, which map to
    // temps[3..6].
    default: channel = s.temps[size_t(slot - 4)]; break; // slots 7..10: temperatures 4..7
    }
    w.PutU16LE(offset + 4, uint16_t(channel & 0x3FFF));
    w.PutBitsOfByte(offset + 5, 7, 6, (pulseIncrement >> 4) & 0x03);
}

QByteArray LapImageBuilder::Build() const
{
    return BuildImpl(nullptr);
}

size_t LapImageBuilder::FittedLaps() const
{
    size_t fitted = 0;
    // Builds the whole image only to learn how many laps fit.
    BuildImpl(&fitted);
    return fitted;
}

QByteArray LapImageBuilder::BuildImpl(size_t* fitted) const
{
    // Bytes never written keep 0xFF.
    QByteArray image(qsizetype(m_Size), char(0xFF));
    BitWriter w(image);
    const bool newer = m_Settings.versionNo > 120;
    const uint32_t pageSize = PageSize();
    const uint8_t splits = EffectiveSplitCount() & 0x0F;
    // Each lap takes its lap record plus splits + 1 sector records: with 3 splits that is 5
    // records, so lap 2 starts at record 10.
    const uint32_t perLap = splits > 0 ? splits + 2u : 1u;
    const uint32_t eeprom = EEPROMOffset();
    uint32_t logLimit = FreeOffset() ? FreeOffset() : (eeprom ? eeprom + kSetupBlock : m_Size);
    // Log positions must be reachable with 12-bit page numbers: with 264-byte pages, up to 4095 ×
    // 264 + 263 = 1,081,343.
    logLimit = std::min(logLimit, 4095 * pageSize + pageSize - 1); // 12-bit pages

    // The moved start is written as two big-endian halves in bytes 8..11, and only for the newer
    // layout.
    if (newer && m_MovedLogStart) {
        w.PutBytes(0, "MOVED", 5);
        w.PutU16BE(8, uint16_t(*m_MovedLogStart >> 16));
        w.PutU16BE(10, uint16_t(*m_MovedLogStart & 0xFFFF));
    }

    // Without splits, lap n takes record n, and its split-1 entry is n + 1.
    auto recordOf = [&](uint32_t lap, uint32_t split) { return splits > 0 ? lap * perLap + split : lap + split; };
    auto putLogEnd = [&](SplitRecordFields& f, uint32_t end) {
        f.page = uint16_t(end / pageSize);
        f.offset = uint16_t(end % pageSize);
    };

    // An empty first lap therefore points at the start of the log.
    uint32_t prevEnd = kLogStart;
    size_t lapsWritten = 0;
    for (size_t index = 0; index < m_Laps.size(); ++index) {
        const LapSpec& lap = m_Laps[index];
        const uint32_t lapNo = uint32_t(index + 1);
        // A lap without splits also lends its successor's record to its split-1 entry.
        const uint32_t lastRecord = splits > 0 ? recordOf(lapNo, splits + 1) : lapNo + 1;
        // The first lap whose records would pass 2,048 ends the build, and no later lap is written
        // or counted.
        if (lastRecord >= kRecords)
            break;

        SplitRecordFields lapRecord;
        lapRecord.tyre = lap.tyre;
        lapRecord.engine = lap.engine;
        lapRecord.newRun = lap.newRun;
        // An empty lap gets only its lap record, pointing at the previous end, and does not move
        // prevEnd.
        if (lap.empty || lap.samples.empty()) {
            putLogEnd(lapRecord, prevEnd);
            PutSplitRecord(image, recordOf(lapNo, 0), lapRecord);
            ++lapsWritten;
            continue;
        }

        // Lay the samples out and note where each one ends in the log.
        const size_t count = lap.samples.size();
        std::vector<uint32_t> endOf(count);
        uint32_t start;
        if (!newer) {
            // The older log is contiguous, 12 bytes a sample: three samples from 0x10800 end at
            // +12, +24 and +36.
            start = lapNo == 1 ? kLogStart : prevEnd;
            for (size_t i = 0; i < count; ++i)
                endOf[i] = start + 12 * uint32_t(i + 1);
        } else {
            start = lapNo == 1 ? (m_MovedLogStart ? *m_MovedLogStart : kLogStart + kFrameBytes - kHeaderBytes)
                               : NextLapHeader(prevEnd, pageSize);
            // The first sample lives in the header, so 12 samples end at +18, +30, then +36 to
            // +84, then +96; 11 samples fill one header and frame, 18 + 66 = 84.
            uint32_t pos = start + kHeaderBytes;
            endOf[0] = pos;
            for (size_t i = 1; i < count; ++i) {
                const int slot = int((i - 1) % 10) + 1;
                pos += slot == 1 ? 12 : 6;
                endOf[i] = pos;
            }
        }
        const uint32_t end = endOf.back();
        // A lap that does not fit ends the build; no later lap is tried.
        if (end > logLimit)
            break;

        if (!newer) {
            for (size_t i = 0; i < count; ++i)
                PutOldSample(image, start + 12 * uint32_t(i), lap.samples[i], int(i % 4));
        } else {
            // By default the header holds the zero-based lap number.
            const uint16_t lapBits = lap.headerLapNumber ? *lap.headerLapNumber : uint16_t(lapNo - 1);
            PutNewHeader(image, start, lap.samples[0], lapBits, lap.tyre, lap.engine);
            uint32_t pos = start + kHeaderBytes;
            // running follows the count a reader rebuilds: a full record resets it to the stored
            // 16 bits, and a short one adds an increment capped at 63. From 100, a sample at 180
            // stores 63 and reaches 163; a sample below running stores 0.
            uint32_t running = lap.samples[0].pulses;
            for (size_t i = 1; i < count; ++i) {
                const int slot = int((i - 1) % 10) + 1;
                const LapSample& s = lap.samples[i];
                if (slot == 1) {
                    PutFullRecord(image, pos, s);
                    running = s.pulses & 0xFFFF;
                    pos += 12;
                } else {
                    // Six bits of pulses a tenth of a second; the running count follows what was stored.
                    const uint32_t inc = std::min<uint32_t>(s.pulses > running ? s.pulses - running : 0, 63);
                    PutShortRecord(image, pos, s, slot, uint8_t(inc));
                    running += inc;
                    pos += 6;
                }
            }
            // The header's battery byte is also the first frame's slot-5 battery: keep the header's.
            if (count <= 5)
                w.PutU8(start + 52, lap.samples[0].battery);
        }

        // Split records: the lap record, then one per sector.
        auto summarise = [&](SplitRecordFields& f, size_t first, size_t last) {
            // Minimums start at 0xFFFF and maximums at 0. The clamps match the field widths of
            // PutSplitRecord, and ambient is halved from the range's last sample, so 215 gives
            // 107.
            uint16_t minRpm = 0xFFFF, maxRpm = 0, minSpeed = 0xFFFF, maxSpeed = 0;
            uint16_t t[3][2] = {{0xFFFF, 0}, {0xFFFF, 0}, {0xFFFF, 0}};
            for (size_t i = first; i <= last; ++i) {
                const LapSample& s = lap.samples[i];
                minRpm = std::min(minRpm, s.rpm);
                maxRpm = std::max(maxRpm, s.rpm);
                minSpeed = std::min(minSpeed, s.speed);
                maxSpeed = std::max(maxSpeed, s.speed);
                for (int c = 0; c < 3; ++c) {
                    t[c][0] = std::min(t[c][0], s.temps[size_t(c)]);
                    t[c][1] = std::max(t[c][1], s.temps[size_t(c)]);
                }
            }
            f.minRpm = minRpm;
            f.maxRpm = maxRpm;
            f.minSpeed = Clamp16(minSpeed, 0x0FFF);
            f.maxSpeed = Clamp16(maxSpeed, 0x0FFF);
            f.maxTemp1 = Clamp16(t[0][1], 0x1FFF);
            f.minTemp1 = Clamp16(t[0][0], 0x1FFF);
            f.maxTemp2 = Clamp16(t[1][1], 0x1FFF);
            f.minTemp2 = Clamp16(t[1][0], 0x1FFF);
            f.maxTemp3 = Clamp16(t[2][1], 0x3FFF);
            f.minTemp3 = Clamp16(t[2][0], 0x3FFF);
            f.envTemp = uint8_t(std::min<uint32_t>(lap.samples[last].env / 2u, 255));
            // The wheel count is the pulses since the sample before the range, or since zero for
            // the lap's start.
            f.wheel = uint16_t(lap.samples[last].pulses - (first > 0 ? lap.samples[first - 1].pulses : 0));
        };

        uint32_t lapTime = 0;
        // Without an explicit time or sector times, each sample counts 10 hundredths: 50 samples
        // give 500.
        if (lap.lapTime)
            lapTime = *lap.lapTime;
        else if (!lap.sectorTimes.empty())
            for (uint16_t st : lap.sectorTimes)
                lapTime += st;
        else
            lapTime = 10 * uint32_t(count);
        // Capped at 0xFFFE, below the 0xFFFF that marks a sector without a time.
        lapRecord.time = Clamp16(lapTime, 0xFFFE);
        summarise(lapRecord, 0, count - 1);
        putLogEnd(lapRecord, end);
        PutSplitRecord(image, recordOf(lapNo, 0), lapRecord);

        if (splits > 0) {
            uint32_t cumulative = 0;
            size_t first = 0;
            for (uint32_t s = 1; s <= uint32_t(splits) + 1; ++s) {
                // A missing sector time becomes 0xFFFF, leaving that record with only tyre and
                // engine.
                const uint16_t sectorTime = s - 1 < lap.sectorTimes.size() ? lap.sectorTimes[s - 1] : 0xFFFF;
                SplitRecordFields f;
                f.tyre = lap.tyre;
                f.engine = lap.engine;
                f.time = sectorTime;
                if (sectorTime != 0xFFFF)
                    cumulative += sectorTime;
                size_t last = first;
                // The sector runs to the last sample at or before the cumulative time: with
                // samples 10 apart and a cumulative time of 25, it ends at the sample timed 20.
                // The final sector always takes the rest.
                while (last + 1 < count && lap.samples[last + 1].time <= cumulative)
                    ++last;
                if (s == uint32_t(splits) + 1)
                    last = count - 1;
                if (sectorTime != 0xFFFF) {
                    // Clamping first keeps a sector that finds no samples left on the lap's last
                    // sample.
                    summarise(f, std::min(first, count - 1), last);
                    putLogEnd(f, endOf[last]);
                }
                PutSplitRecord(image, recordOf(lapNo, s), f);
                first = std::min(last + 1, count - 1);
            }
        }
        prevEnd = end;
        ++lapsWritten;
    }

    for (const auto& [index, fields] : m_Overrides)
        PutSplitRecord(image, index, fields);
    // The default counts both empty laps and laps with samples.
    const uint16_t lastLap = m_Settings.lastLap ? *m_Settings.lastLap : uint16_t(lapsWritten);
    PutSettings(image, eeprom, m_Settings, lastLap);
    // Pokes go last, so they can change any byte, the settings included.
    for (const auto& [offset, value] : m_Pokes)
        w.PutU8(offset, value);
    if (fitted)
        *fitted = lapsWritten;
    return image;
}

LapSpec LapImageBuilder::MakeLap(int count, double lengthM, uint16_t wheelSize, uint8_t wheelMagnets, int seed)
{
    LapSpec lap;
    const double seconds = count * 0.1;
    // Samples are 0.1 s apart, and speed swings ±35 % around the average three times a lap. With
    // 600 samples over 1,000 m the average is 16.7 m/s (60 km/h, stored as 600), which is gear 4
    // and 11,000 rpm.
    const double avgMs = count > 0 ? lengthM / seconds : 0.0;
    // A magnet count of 0 or above 6 is taken as 6.
    const double magnets = (wheelMagnets == 0 || wheelMagnets > 6) ? 6.0 : wheelMagnets;
    double metres = 0;
    uint16_t previousSpeed = 0;
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * M_PI * 3.0 * i / std::max(count, 1) + seed * 0.7;
        const double ms = avgMs * (1.0 + 0.35 * std::sin(phase));
        const double kmh = ms * 3.6;
        const int gear = std::clamp(1 + int(kmh / 20.0), 1, 6);
        LapSample s;
        s.time = uint16_t(i * 10);
        // Pulses come from the distance covered before this sample, so the first is 0.
        s.pulses = uint32_t(std::lround(metres * 1000.0 * magnets / std::max<int>(wheelSize, 1)));
        s.speed = uint16_t(std::lround(kmh * 10.0)) & 0x0FFF;
        s.rpm = uint16_t(std::clamp(kmh * 600.0 / gear + 2000.0, 0.0, 32767.0));
        // Braking is flagged when speed drops by more than 5 units from the previous sample.
        s.brake = i > 0 && s.speed + 5 < previousSpeed;
        s.temps = {uint16_t(600 + (i + seed) % 40), uint16_t(550 + (i * 3 + seed) % 30),
                   uint16_t(900 + i % 25),          uint16_t(300 + i % 50),
                   uint16_t(310 + i % 50),          uint16_t(320 + i % 50),
                   uint16_t(330 + i % 50)};
        s.env = 215;
        s.battery = 130;
        s.tempInput = 1;
        lap.samples.push_back(s);
        previousSpeed = s.speed;
        metres += ms * 0.1;
    }
    return lap;
}

bool LapImageBuilder::writeLapSet(const QString& dir, const QString& base) const
{
    // The companion files are written beside the lap image under the same base name.
    LapSetWriter writer(Build());
    for (const auto& [extension, bytes] : m_Companions)
        writer.AddCompanion(extension, bytes);
    return writer.writeLapSet(dir, base);
}

bool LapSetWriter::writeLapSet(const QString& dir, const QString& base) const
{
    // Files are written in order, .lap first, and the first failed or short write stops the rest,
    // leaving earlier files in place.
    if (!QDir().mkpath(dir))
        return false;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(dir).filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    if (!write(base + ".lap", m_LapImage))
        return false;
    for (const auto& [extension, bytes] : m_Companions)
        if (!write(base + "." + extension, bytes))
            return false;
    return true;
}
