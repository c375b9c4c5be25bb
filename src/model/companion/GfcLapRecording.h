// One lap of a g-force file: header fields, X/Y accelerations, their low-pass and validity.
#pragma once

#include "model/companion/GfcFilter.h"
#include "model/files/ByteView.h"
#include "model/numeric/Fft.h"

#include <cstdint>
#include <vector>

// Where the g-force file's lap headers and samples lie.
constexpr size_t kGfcHeaderBytes = 32; // one header per lap, at lap number * 32
constexpr size_t kGfcSampleAreaStart = 16384; // file offset of the sample pages
constexpr int kGfcSamplesPerBlock = 16; // 3 bytes each, then 4 more bytes
constexpr int kGfcBlockBytes = 52;
constexpr int kGfcBlocksPerPage = 5; // after a 4-byte page header
constexpr int kGfcPageHeaderBytes = 4;
constexpr double kGfcCountsPerG = 340.0;
constexpr int kGfcInvalidTrailingZeros = 6; // this many (X, Y) = (0, 0) at the end: no sensor data

// File offset of sample i (1-based) of a lap whose first sample is at startAddr.
size_t GfcSampleOffset(uint32_t startAddr, uint32_t i);

// How many samples (1, 2, ...) of a lap starting at startAddr begin inside a file of
// fileSize bytes; at most 65,535.
uint32_t GfcSamplesInFile(uint32_t startAddr, size_t fileSize);

// The acceleration of one 12-bit sample count, in g: minus the two's-complement value
// over 340, where the count 0x800 reads as 0. Zero is always +0.
double GfcCountToG(uint16_t count12);

class TGfcLapRecording
{
public:
    // Decodes lap `lapNo` of a g-force file from its bytes; `fft` does the low-pass.
    // The lap claims at most `sampleBudget` samples (what the file's earlier laps left of
    // its budget) and at most six beyond the last sample that begins inside the file:
    // samples past the end read 0, and six of them already make the lap invalid, so a
    // larger count would change nothing but the memory taken.
    void ReadLap(const ByteView& buffer, uint16_t lapNo, Fft& fft, uint32_t sampleBudget = UINT32_MAX);
    // ReadLap in two steps, so that a file's laps can be filtered side by side: the header and samples (a lap
    // without sensor data zeroed and marked), then the low-pass of a lap with sensor data.
    void ReadLapSamples(const ByteView& buffer, uint16_t lapNo, uint32_t sampleBudget = UINT32_MAX);
    void FilterLap(GfcLowPassFilter& filter);
    // Copies lap number, time, length, speeds, mode, sample count, validity and every sample array.
    void SetFrom(const TGfcLapRecording& source);
    // Lap number, length, speeds and sample count 0 (the lap time stays); arrays emptied.
    void Clear();

    uint32_t m_StartAddr = 0; // byte address of the first sample (page * 264 + offset)
    uint32_t m_EndAddr = 0; // byte address of the lap's end
    uint16_t m_LapNo = 0; // 0xFFFF: empty
    uint16_t m_LapTime = 0; // hundredths of a second; 0xFFFF: empty
    uint16_t m_LapLength = 0; // as stored
    uint16_t m_StartSpeed = 0; // as stored
    uint16_t m_EndSpeed = 0; // as stored
    uint16_t m_NumSamples = 0;
    uint8_t m_Mode = 0;
    // Accelerations in g, sample i at index i (1..m_NumSamples), index 0 holds 0;
    // m_NumSamples + 10 entries.
    std::vector<double> m_SampleX;
    std::vector<double> m_SampleY;
    std::vector<double> m_SampleFiltX; // low-passed
    std::vector<double> m_SampleFiltY;
    // False when the lap ends in 6 or more samples whose X and Y are both 0: the sensor
    // gave no data, and every sample of the lap is 0.
    bool m_validDataInLap = false;
    bool m_PastFileEnd = false; // the lap's header or samples lie past the end of the file (cut short)
};
