// One lap's logged samples decoded from the lap file image as parallel arrays, with averages and gears.
#pragma once

#include "model/files/ByteView.h"
#include "model/lapfile/LapImageLayout.h"
#include "model/lapfile/SampleArray.h"

#include <cstdint>

class TGearRunData;

// Where a lap's samples lie in the image and how many arrays entries the lap decodes to.
struct TLapLogWindow
{
    uint32_t start = 0, end = 0; // image offsets
    uint32_t samples = 0; // entries of every array; 0 for a lap without a record
};

// What decoding a lap needs from the image's settings block.
struct LapDecodeContext
{
    uint16_t laptimerModel = 0; // 4815 Mirel, 4937 Sovan, 5261 Tiber, 5388 Ulvar
    uint16_t versionNo = 0; // above 120: the newer log format
    uint16_t wheelSize = 0; // circumference, mm
    uint8_t wheelMagnets = 0;
    uint8_t tempType = 0; // 0 Fahrenheit
    uint8_t splitCount = 0; // split points of every lap
};

class TLapRecording
{
public:
    double m_LengthOfLap = 0; // metres
    double m_TimeOfLap = 0; // seconds
    double m_AvgRPM = 0;
    double m_AvgKMH = 0; // km/h
    double m_AvgTemp1 = 0, m_AvgTemp2 = 0, m_AvgTemp3 = 0; // degrees
    double m_AvgInfra1 = 0, m_AvgInfra2 = 0, m_AvgInfra3 = 0, m_AvgInfra4 = 0; // temperatures 4..7, degrees
    uint32_t m_Lap_LogStart = 0, m_Lap_LogEnd = 0; // image offsets of the lap's log window
    uint32_t m_Lap_LogCount = 0; // number of samples
    uint16_t m_SpeedCount = 0; // decoded samples: the valid length of every array

    // All arrays have the same length; entries at and past m_SpeedCount stay 0.
    TSampleArray<uint16_t> m_Laptime; // hundredths of a second since the lap start
    TSampleArray<uint16_t> m_LapNo; // older format: every sample; newer format: sample 0 only
    TSampleArray<uint32_t> m_Position; // millimetres since the lap start
    TSampleArray<uint16_t> m_RPM;
    TSampleArray<uint16_t> m_Speed; // tenths of km/h
    TSampleArray<uint16_t> m_Temp1, m_Temp2, m_Temp3, m_Temp4, m_Temp5, m_Temp6, m_Temp7; // tenths of a degree
    TSampleArray<uint16_t> m_TempEnv; // ambient; older format tenths of a degree, newer as stored
    TSampleArray<float> m_PValve; // filled from the power-valve file, 0 here
    TSampleArray<float> m_Slip; // wheel slip ratio
    TSampleArray<float> m_AccBrake; // m/s^2, negative when braking
    TSampleArray<uint8_t> m_Tire, m_Engine;
    TSampleArray<uint8_t> m_TempInput; // 3-bit input selector of the newer format
    TSampleArray<uint8_t> m_Battery;
    TSampleArray<uint8_t> m_Brake; // 1 while braking
    TSampleArray<float> m_GearData; // floating gear value
    TSampleArray<uint8_t> m_Gear; // estimated gear 0..6

    // Bytes one sample takes over all arrays.
    static constexpr size_t kBytesPerSample = 12 * sizeof(uint16_t) + sizeof(uint32_t) + 4 * sizeof(float) + 6;

    // The log window of lap `lapNo` and the number of entries its arrays get.
    static TLapLogWindow FindLogWindow(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo);

    // Decodes lap `lapNo` from `buffer` (a bounded view of the whole image).
    void LoadLapRecording(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo);
    // The same decode into storage shared with other laps: `block` holds zeroed room for
    // `totalSamples` entries of every array, array by array in the order the storage is laid
    // out, and this lap's entries begin at entry `firstSample`. `window` is this lap's
    // FindLogWindow. The arrays keep the block alive.
    void LoadLapRecording(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo,
                          const TLapLogWindow& window, const TSampleBlock& block, size_t totalSamples,
                          size_t firstSample);
    // Copies every real, the log window, the counts and every array.
    void SetFrom(const TLapRecording& source);

    void UpdateMaxSpeedInGearData(TGearRunData& gearData) const;
    void CalcFloatingGear(const TGearRunData& gearData);
    void UpdateGearDataHistogram(TGearRunData& gearData) const;
    void SetFinalGear(uint8_t perviousGear, const TGearRunData& gearData);
    uint8_t GetLastGear() const;

private:
    // Keeps the shared storage of the arrays alive. A copied recording's arrays own their
    // values, so a copy holds no storage.
    class TStorageHold
    {
    public:
        TStorageHold() = default;
        explicit TStorageHold(TSampleBlock block) : m_Block(std::move(block)) {}
        TStorageHold(const TStorageHold&) {}
        TStorageHold(TStorageHold&&) noexcept = default;
        TStorageHold& operator=(const TStorageHold& other)
        {
            if (this != &other)
                m_Block = TSampleBlock();
            return *this;
        }
        TStorageHold& operator=(TStorageHold&&) noexcept = default;

    private:
        TSampleBlock m_Block;
    };

    // Points every array at its `n` entries inside `block`, laid out array by array.
    void AttachSamples(const TSampleBlock& block, size_t totalSamples, size_t firstSample, uint32_t n);
    void Decode(const LapDecodeContext& context, const ByteView& buffer, uint16_t lapNo, const TLapLogWindow& window);
    void DecodeOldFormat(uint16_t wheelSize, uint8_t wheelMagnets, uint8_t tempType, const ByteView& buffer,
                         uint16_t lapNo);
    void DecodeNewFormat(uint16_t wheelSize, uint8_t wheelMagnets, const ByteView& buffer);
    void CalcAverages(bool newFormat);

    TStorageHold m_Storage;
};
