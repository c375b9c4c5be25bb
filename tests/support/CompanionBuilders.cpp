// Builders of companion sensor files (.gfc, .pwv, .lmd, .ifr) from structured per-lap data.
#include "CompanionBuilders.h"
#include "support/TestFiles.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

// kPage is the page size used to split addresses. Each image starts with kGfcSampleArea or
// kSensorArea bytes of 0xFF holding the lap headers, and sample data are written after that area.
constexpr int kPage = 264;
constexpr int kGfcSampleArea = 16384;
constexpr int kSensorArea = 26400;

// Writes values of any bit width, high bit first, into consecutive bytes.
class MsbBitWriter
{
public:
    void Put(uint32_t value, int bits)
    {
        // Bits go out high first, and a zero byte is appended whenever a new byte begins. Example:
        // Put(5, 3) then Put(1, 2) gives bits 101 01, the single byte 0xA8.
        for (int b = bits - 1; b >= 0; --b) {
            if (m_Bit == 0)
                m_Bytes.append(char(0));
            if ((value >> b) & 1u)
                m_Bytes[m_Bytes.size() - 1] = char(uint8_t(m_Bytes.back()) | (0x80 >> m_Bit));
            m_Bit = (m_Bit + 1) % 8;
        }
    }
    const QByteArray& Bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
    int m_Bit = 0;
};

void Put(QByteArray& image, qsizetype at, const QByteArray& bytes)
{
    // Pads with 0xFF, the same filler the builders start their images with, so writing past the
    // end grows the image without leaving zero gaps.
    if (image.size() < at + bytes.size())
        image.append(QByteArray(at + bytes.size() - image.size(), char(0xFF)));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        image[at + i] = bytes[i];
}

QByteArray Le16(uint16_t v)
{
    QByteArray b(2, 0);
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}

// The 12-byte header of a power-valve, lambda or infrared lap.
QByteArray SensorHeader(uint16_t numSamples, uint16_t lapNo, uint16_t lapTime, uint32_t start, uint32_t end)
{
    // 2 + 2 + 2 + 3 + 3 bytes make the 12-byte header.
    return Le16(numSamples) + Le16(lapNo) + Le16(lapTime) + EncodeCompanionAddress(start) + EncodeCompanionAddress(end);
}

} // namespace

QByteArray EncodeCompanionAddress(uint32_t address)
{
    // The address is split into a 12-bit page number and an offset within the page. Example:
    // address 600 is page 2, offset 72, which encodes as 0x02, 0x80, 0x04.
    const uint32_t page = (address / kPage) & 0x0FFF;
    const uint32_t offset = address % kPage;
    QByteArray b(3, 0);
    b[0] = char(page & 0xFF);
    b[1] = char(((page >> 8) & 0x0F) | ((offset & 0x0F) << 4));
    b[2] = char(offset >> 4);
    return b;
}

// Each value is cut to 10 bits, so four of them fill exactly 40 bits, which is 5 bytes.
QByteArray Pack10(uint16_t v0, uint16_t v1, uint16_t v2, uint16_t v3)
{
    MsbBitWriter w;
    for (uint16_t v : {v0, v1, v2, v3})
        w.Put(v & 0x3FF, 10);
    return w.Bytes();
}

uint16_t GfcCountFromG(double g)
{
    // The g value is negated, scaled by 340 and clamped to ±2047, then kept as 12-bit two's
    // complement. Example: 1.0 g becomes -340, stored as 0xEAC.
    const long count = std::clamp(std::lround(-g * 340.0), -2047L, 2047L);
    return uint16_t(count & 0x0FFF);
}

QByteArray EncodeGfcSample(uint16_t xCount, uint16_t yCount)
{
    QByteArray b(3, 0);
    // Byte 0 holds x's low 8 bits. Byte 1 holds x's high nibble in its low half and y's low nibble
    // in its high half. Byte 2 holds y's high 8 bits.
    b[0] = char(xCount & 0xFF);
    b[1] = char(((xCount >> 8) & 0x0F) | ((yCount & 0x0F) << 4));
    b[2] = char((yCount >> 4) & 0xFF);
    return b;
}

bool WriteCompanionFile(const QString& path, const QByteArray& bytes)
{
    return WriteFileBytes(path, bytes);
}

GfcFileBuilder& GfcFileBuilder::AddLap(const GfcLapSpec& lap)
{
    m_Laps.push_back(lap);
    return *this;
}

GfcFileBuilder& GfcFileBuilder::AddLapG(uint16_t lapNo, uint16_t lapTime, const std::vector<double>& xG,
                                        const std::vector<double>& yG)
{
    GfcLapSpec lap;
    lap.lapNo = lapNo;
    lap.lapTime = lapTime;
    for (size_t i = 0; i < xG.size(); ++i) {
        lap.xCounts.push_back(GfcCountFromG(xG[i]));
        // The lap's sample count follows xG; missing y entries become 0 g.
        lap.yCounts.push_back(GfcCountFromG(i < yG.size() ? yG[i] : 0.0));
    }
    return AddLap(lap);
}

QByteArray GfcFileBuilder::Build() const
{
    QByteArray image(kGfcSampleArea, char(0xFF));
    int nextBlock = 0; // blocks counted across pages, five per page
    for (size_t lapIndex = 0; lapIndex < m_Laps.size(); ++lapIndex) {
        const GfcLapSpec& lap = m_Laps[lapIndex];
        // Where the lap starts: a page and a block within it (offset = 4 + 52 * block).
        uint32_t start;
        // An explicit startAddr lets a test place a lap anywhere. Without one, laps follow each
        // other block by block.
        if (lap.startAddr) {
            start = *lap.startAddr;
        } else {
            // Example: nextBlock 7 is page 1, block 2, so the start is 264 + 4 + 104 = 372.
            start = uint32_t((nextBlock / 5) * kPage + 4 + (nextBlock % 5) * 52);
        }
        const int page = int(start / kPage);
        // The block number is recovered from the address so both start paths share the placement
        // below. For start 372 this gives 1 * 5 + 108 / 52 = block 7.
        const int firstBlock = page * 5 + int((start % kPage) / 52);
        const size_t n = lap.xCounts.size();
        for (size_t i = 0; i < n; ++i) {
            const int block = firstBlock + int(i / 16);
            const int slot = int(i % 16);
            // Each block holds 16 samples of 3 bytes. Sample 20 of a lap starting at block 7 lands
            // in block 8, slot 4: 16384 + 264 + 4 + 156 + 12 = 16820. Header addresses omit the
            // kGfcSampleArea offset.
            const int at = kGfcSampleArea + (block / 5) * kPage + 4 + (block % 5) * 52 + slot * 3;
            Put(image, at, EncodeGfcSample(lap.xCounts[i], i < lap.yCounts.size() ? lap.yCounts[i] : 0));
        }
        const int usedBlocks = int((n + 15) / 16);
        // An empty lap still takes one block, so its end differs from its start and the next lap
        // starts after it.
        const int endBlock = firstBlock + std::max(usedBlocks, 1);
        const uint32_t end = uint32_t((endBlock / 5) * kPage + 4 + (endBlock % 5) * 52);
        // Taking the max keeps an explicit start that lies behind earlier laps from pulling later
        // laps back over them.
        nextBlock = std::max(nextBlock, endBlock);

        // Lap headers are 32 bytes each, at lapIndex * 32. Bytes not set below, such as byte 1 and
        // bytes 20 to 31, stay 0xFF.
        QByteArray header(32, char(0xFF));
        header[0] = char(lap.mode);
        header.replace(2, 2, Le16(lap.lapNo));
        header.replace(4, 2, Le16(lap.lapTime));
        header.replace(6, 2, Le16(lap.lapLength));
        // A numSamples override lets a test write a header count that differs from the samples
        // actually written.
        header.replace(8, 2, Le16(lap.numSamples.value_or(uint16_t(n))));
        header.replace(10, 2, Le16(lap.startSpeed));
        header.replace(12, 2, Le16(lap.endSpeed));
        header.replace(14, 3, EncodeCompanionAddress(start));
        header.replace(17, 3, EncodeCompanionAddress(end));
        Put(image, qsizetype(lapIndex) * 32, header);
    }
    return image;
}

PValveFileBuilder& PValveFileBuilder::AddLap(const PValveLapSpec& lap)
{
    m_Laps.push_back(lap);
    return *this;
}

QByteArray PValveFileBuilder::Build() const
{
    QByteArray image(kSensorArea, char(0xFF));
    int nextBlock = 0;
    for (size_t k = 0; k < m_Laps.size(); ++k) {
        const PValveLapSpec& lap = m_Laps[k];
        const size_t n = lap.raw.size();
        // A block is 4 prefix bytes plus 8 groups of 5 bytes, 44 in all, and holds 32 values.
        const int blocks = int((n + 31) / 32);
        // Each block: 4 header bytes (0xFF), then eight groups of four values.
        for (int b = 0; b < blocks; ++b) {
            QByteArray block(4, char(0xFF));
            for (int g = 0; g < 8; ++g) {
                uint16_t v[4];
                for (int j = 0; j < 4; ++j) {
                    const size_t i = size_t(b) * 32 + size_t(g) * 4 + size_t(j);
                    // Slots past the lap's last value are filled with 0x3FF, the largest 10-bit
                    // value.
                    v[j] = i < n ? lap.raw[i] : 0x3FF;
                }
                block += Pack10(v[0], v[1], v[2], v[3]);
            }
            Put(image, kSensorArea + (nextBlock + b) * 44, block);
        }
        // Start: first byte of the first value; end: first byte of the last value.
        const uint32_t start = uint32_t(kSensorArea + nextBlock * 44 + 4);
        uint32_t end = start;
        if (n > 0) {
            const size_t last = n - 1;
            // Value j of a group starts in its byte j, since it begins at bit 10j. Example: n = 40
            // gives last 39, block 1, group 1, byte 3, so end = kSensorArea + 44 + 4 + 5 + 3.
            end = uint32_t(kSensorArea + (nextBlock + int(last / 32)) * 44 + 4 + int((last % 32) / 4) * 5
                           + int(last % 4));
        }
        nextBlock += std::max(blocks, 1);
        const uint16_t lapNo = uint16_t(k + 1);
        // Headers sit at (k + 1) * 12, so bytes 0 to 11 stay 0xFF. The lap number written inside
        // the header comes from the spec and need not equal k + 1.
        Put(image, qsizetype(lapNo) * 12,
            SensorHeader(lap.numSamples.value_or(uint16_t(n)), lap.lapNo, lap.lapTime, start, end));
    }
    return image;
}

LambdaFileBuilder& LambdaFileBuilder::AddLap(const LambdaLapSpec& lap)
{
    m_Laps.push_back(lap);
    return *this;
}

QByteArray LambdaFileBuilder::Build() const
{
    QByteArray image(kSensorArea, char(0xFF));
    int nextBlock = 0;
    for (size_t k = 0; k < m_Laps.size(); ++k) {
        const LambdaLapSpec& lap = m_Laps[k];
        const size_t n = lap.bytes.size();
        // Each 44-byte block holds 38 data bytes after a 6-byte prefix. An empty lap still takes
        // one block.
        const int blocks = std::max(int((n + 37) / 38), 1);
        const uint32_t start = uint32_t(kSensorArea + nextBlock * 44);
        for (size_t i = 0; i < n; ++i) {
            const int at = int(start) + int(i / 38) * 44 + 6 + int(i % 38);
            Put(image, at, QByteArray(1, char(lap.bytes[i])));
        }
        if (n % 38 != 0 || n == 0) // a partly filled last block: the image still covers all of it
            Put(image, qsizetype(start) + blocks * 44 - 1, QByteArray(1, char(0xFF)));
        // end is one past the lap's last block. Example: n = 40 needs 2 blocks, so end = start +
        // 88.
        const uint32_t end = start + uint32_t(blocks) * 44;
        nextBlock += blocks;
        const uint16_t lapNo = uint16_t(k + 1);
        Put(image, qsizetype(lapNo) * 12,
            SensorHeader(lap.numSamples.value_or(uint16_t(n)), lap.lapNo, lap.lapTime, start, end));
    }
    return image;
}

InfraredFileBuilder& InfraredFileBuilder::AddLap(const InfraredLapSpec& lap)
{
    m_Laps.push_back(lap);
    return *this;
}

QByteArray InfraredFileBuilder::Build() const
{
    QByteArray image(kSensorArea, char(0xFF));
    int nextBlock = 0;
    for (size_t k = 0; k < m_Laps.size(); ++k) {
        const InfraredLapSpec& lap = m_Laps[k];
        const size_t n = lap.ch1.size();
        // Each 66-byte block holds 12 groups of 5 bytes after a 6-byte prefix.
        const int blocks = std::max(int((n + 11) / 12), 1);
        const uint32_t start = uint32_t(kSensorArea + nextBlock * 66);
        auto at = [&](const std::vector<uint16_t>& ch, size_t i) { return i < ch.size() ? ch[i] : uint16_t(0); };
        for (int b = 0; b < blocks; ++b) {
            QByteArray block(6, char(0xFF));
            if (b == 0) {
                // Only the low two bits of each mode survive Put. The four 2-bit fields fill
                // exactly one byte, stored at byte 4 of the lap's first block only.
                MsbBitWriter modes; // channel 1, 3, 2, 4 from the high bits down
                modes.Put(lap.mode1, 2);
                modes.Put(lap.mode3, 2);
                modes.Put(lap.mode2, 2);
                modes.Put(lap.mode4, 2);
                block[4] = modes.Bytes()[0];
            }
            for (int g = 0; g < 12; ++g) {
                const size_t i = size_t(b) * 12 + size_t(g);
                if (i < n)
                    block += Pack10(at(lap.ch2, i), at(lap.ch1, i), at(lap.ch4, i), at(lap.ch3, i));
                else
                    block += QByteArray(5, char(0xFF));
            }
            Put(image, qsizetype(start) + b * 66, block);
        }
        // End: one past the last group, so the walk up to end - 1 takes every group.
        uint32_t end = start;
        if (n > 0)
            end = start + uint32_t((n - 1) / 12) * 66 + 6 + uint32_t((n - 1) % 12) * 5 + 5;
        nextBlock += blocks;
        const uint16_t lapNo = uint16_t(k + 1);
        Put(image, qsizetype(lapNo) * 12,
            SensorHeader(lap.numSamples.value_or(uint16_t(n)), lap.lapNo, lap.lapTime, start, end));
    }
    return image;
}
