// Builders of companion sensor files (.gfc, .pwv, .lmd, .ifr) from structured per-lap data.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// These encoders pack bytes straight from the files' record tables (headers, page
// addresses, sample blocks) into a 0xFF-filled image, without any decoder code, so a
// misreading in a decoder cannot hide behind the same misreading here. Each lap's data
// starts at a fresh block; the header's addresses are computed from where the data was
// put. Optional fields override what the builder would write, to make damaged or
// unusual files.

// A 3-byte page address: page = address / 264 in 12 bits, offset = address % 264.
QByteArray EncodeCompanionAddress(uint32_t address);
// Four 10-bit values packed high bit first into 5 bytes.
QByteArray Pack10(uint16_t v0, uint16_t v1, uint16_t v2, uint16_t v3);
// A g-force acceleration (g) as the sensor's 12-bit count (value = -count / 340).
uint16_t GfcCountFromG(double g);
// 3 bytes of one g-force sample from two 12-bit counts.
QByteArray EncodeGfcSample(uint16_t xCount, uint16_t yCount);
// Writes bytes to a file (false on failure).
bool WriteCompanionFile(const QString& path, const QByteArray& bytes);

struct GfcLapSpec
{
    uint8_t mode = 0;
    uint16_t lapNo = 0; // 0xFFFF: empty lap
    uint16_t lapTime = 0; // hundredths of a second; 0xFFFF: empty lap
    uint16_t lapLength = 0;
    uint16_t startSpeed = 0;
    uint16_t endSpeed = 0;
    std::vector<uint16_t> xCounts; // 12-bit counts, one per sample
    std::vector<uint16_t> yCounts; // same length as xCounts
    std::optional<uint16_t> numSamples; // default: xCounts.size()
    std::optional<uint32_t> startAddr; // default: the next free block
};

class GfcFileBuilder
{
public:
    // Appends the header of the next lap (lap numbers in the file count from 0).
    GfcFileBuilder& AddLap(const GfcLapSpec& lap);
    // Laps given as accelerations in g.
    GfcFileBuilder& AddLapG(uint16_t lapNo, uint16_t lapTime, const std::vector<double>& xG,
                            const std::vector<double>& yG);
    QByteArray Build() const;

private:
    std::vector<GfcLapSpec> m_Laps;
};

struct PValveLapSpec
{
    uint16_t lapNo = 0;
    uint16_t lapTime = 0;
    std::vector<uint16_t> raw; // 10-bit readings
    std::optional<uint16_t> numSamples; // default: raw.size()
};

// Power-valve laps from lap 1 on; data in 44-byte blocks from offset 26,400.
class PValveFileBuilder
{
public:
    PValveFileBuilder& AddLap(const PValveLapSpec& lap);
    QByteArray Build() const;

private:
    std::vector<PValveLapSpec> m_Laps;
};

struct LambdaLapSpec
{
    uint16_t lapNo = 0;
    uint16_t lapTime = 0;
    std::vector<uint8_t> bytes; // lambda * 100, one per sample
    std::optional<uint16_t> numSamples; // default: bytes.size()
};

// Lambda laps from lap 1 on; data in 44-byte blocks (samples in bytes 6..43) from 26,400.
class LambdaFileBuilder
{
public:
    LambdaFileBuilder& AddLap(const LambdaLapSpec& lap);
    QByteArray Build() const;

private:
    std::vector<LambdaLapSpec> m_Laps;
};

struct InfraredLapSpec
{
    uint16_t lapNo = 0; // 10 bits; 1023: empty lap
    uint16_t lapTime = 0; // 0xFFFF: empty lap
    uint8_t mode1 = 3, mode2 = 3, mode3 = 3, mode4 = 3;
    std::vector<uint16_t> ch1, ch2, ch3, ch4; // 10-bit readings, equal lengths
    std::optional<uint16_t> numSamples; // default: ch1.size()
};

// Infrared laps from lap 1 on; data in 66-byte blocks from 26,400: the lap's mode byte
// is byte 4 of its first block, sample groups from byte 6 (channels 2, 1, 4, 3).
class InfraredFileBuilder
{
public:
    InfraredFileBuilder& AddLap(const InfraredLapSpec& lap);
    QByteArray Build() const;

private:
    std::vector<InfraredLapSpec> m_Laps;
};
