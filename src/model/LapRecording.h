// One lap's logged samples decoded from the lap file image as parallel arrays, with averages and gears.
#pragma once

#include "model/ByteView.h"
#include "model/LapImageLayout.h"

#include <cstdint>
#include <vector>

class TGearRunData;

class TLapRecording {
public:
    double m_LengthOfLap = 0;   // metres
    double m_TimeOfLap = 0;     // seconds
    double m_AvgRPM = 0;
    double m_AvgKMH = 0;        // km/h
    double m_AvgTemp1 = 0, m_AvgTemp2 = 0, m_AvgTemp3 = 0;  // degrees
    double m_AvgInfra1 = 0, m_AvgInfra2 = 0, m_AvgInfra3 = 0, m_AvgInfra4 = 0;  // temperatures 4..7, degrees
    uint32_t m_Lap_LogStart = 0, m_Lap_LogEnd = 0;  // image offsets of the lap's log window
    uint32_t m_Lap_LogCount = 0;  // number of samples
    uint16_t m_SpeedCount = 0;    // decoded samples: the valid length of every array

    // All arrays have the same length; entries at and past m_SpeedCount stay 0.
    std::vector<uint16_t> m_Laptime;    // hundredths of a second since the lap start
    std::vector<uint16_t> m_LapNo;      // older format: every sample; newer format: sample 0 only
    std::vector<uint32_t> m_Position;   // millimetres since the lap start
    std::vector<uint16_t> m_RPM;
    std::vector<uint16_t> m_Speed;      // tenths of km/h
    std::vector<uint16_t> m_Temp1, m_Temp2, m_Temp3, m_Temp4, m_Temp5, m_Temp6, m_Temp7;  // tenths of a degree
    std::vector<uint16_t> m_TempEnv;    // ambient; older format tenths of a degree, newer as stored
    std::vector<float> m_PValve;        // filled from the power-valve file, 0 here
    std::vector<float> m_Slip;          // wheel slip ratio
    std::vector<float> m_AccBrake;      // m/s^2, negative when braking
    std::vector<uint8_t> m_Tire, m_Engine;
    std::vector<uint8_t> m_TempInput;   // 3-bit input selector of the newer format
    std::vector<uint8_t> m_Battery;
    std::vector<uint8_t> m_Brake;       // 1 while braking
    std::vector<float> m_GearData;      // floating gear value
    std::vector<uint8_t> m_Gear;        // estimated gear 0..6

    // Decodes lap `lapNo` from `buffer` (a bounded view of the whole image).
    void LoadLapRecording(uint16_t laptimerModel, uint16_t versionNo, uint16_t wheelSize, uint8_t wheelMagnets,
                          uint8_t tempType, uint8_t splitCount, uint8_t recv2, const ByteView& buffer,
                          uint16_t lapNo);
    // Copies every real, the log window, the counts and every array.
    void SetFrom(const TLapRecording& source);

    void UpdateMaxSpeedInGearData(TGearRunData& gearData) const;
    void CalcFloatingGear(const TGearRunData& gearData);
    void UpdateGearDataHistogram(TGearRunData& gearData) const;
    void SetFinalGear(uint8_t perviousGear, const TGearRunData& gearData);
    uint8_t GetLastGear() const;

private:
    void Resize(uint32_t n);
    void DecodeOldFormat(uint16_t laptimerModel, uint16_t wheelSize, uint8_t wheelMagnets, uint8_t tempType,
                         const ByteView& buffer, uint16_t lapNo, uint32_t recC, uint32_t recF);
    void DecodeNewFormat(uint16_t laptimerModel, uint16_t wheelSize, uint8_t wheelMagnets, const ByteView& buffer,
                         uint16_t lapNo, uint32_t recC, uint32_t recF);
    void CalcAverages(bool newFormat);
};
