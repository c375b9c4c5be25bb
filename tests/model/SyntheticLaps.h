// Lap recordings with closed-form samples for the track and display channel tests.
#pragma once

#include "model/companion/GfcLapRecording.h"
#include "model/lapfile/LapRecording.h"

#include <cmath>
#include <cstdint>

// A lap of `samples` samples 0.1 s apart at a constant speed (tenths of km/h), starting at
// position 0; its length and time are those of `samples` whole sample steps.
inline TLapRecording ConstantSpeedLap(std::uint16_t samples, std::uint16_t speedTenthsKmh)
{
    TLapRecording lap;
    const double metresPerSample = speedTenthsKmh / 36.0 * 0.1;
    const size_t n = samples;
    lap.m_SpeedCount = samples;
    lap.m_Laptime.resize(n);
    lap.m_LapNo.assign(n, 1);
    lap.m_Position.resize(n);
    lap.m_RPM.resize(n);
    lap.m_Speed.assign(n, speedTenthsKmh);
    for (auto* a : {&lap.m_Temp1, &lap.m_Temp2, &lap.m_Temp3, &lap.m_Temp4, &lap.m_Temp5, &lap.m_Temp6, &lap.m_Temp7,
                    &lap.m_TempEnv})
        a->assign(n, 0);
    for (auto* a : {&lap.m_PValve, &lap.m_Slip, &lap.m_AccBrake, &lap.m_GearData})
        a->assign(n, 0.0f);
    for (auto* a : {&lap.m_Tire, &lap.m_Engine, &lap.m_TempInput, &lap.m_Battery, &lap.m_Brake, &lap.m_Gear})
        a->assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        lap.m_Laptime[i] = std::uint16_t(10 * i);
        lap.m_Position[i] = std::uint32_t(std::llround(double(i) * metresPerSample * 1000.0));
        lap.m_RPM[i] = std::uint16_t(8000 + i % 100);
        lap.m_Temp1[i] = std::uint16_t(500 + i % 7);
        lap.m_Temp4[i] = 321;
        lap.m_TempEnv[i] = 215;
        lap.m_Gear[i] = std::uint8_t(1 + i % 6);
    }
    lap.m_LengthOfLap = double(samples) * metresPerSample;
    lap.m_TimeOfLap = samples * 0.1;
    return lap;
}

// A g-force lap of `samples` samples (index 0 holds 0, sample i at index i) with constant values in g.
inline TGfcLapRecording ConstantGfcLap(std::uint16_t samples, double lateral, double longitudinal)
{
    TGfcLapRecording gfc;
    gfc.m_NumSamples = samples;
    gfc.m_LapNo = 1;
    gfc.m_validDataInLap = true;
    const size_t size = size_t(samples) + 10;
    gfc.m_SampleX.assign(size, 0.0);
    gfc.m_SampleY.assign(size, 0.0);
    gfc.m_SampleFiltX.assign(size, 0.0);
    gfc.m_SampleFiltY.assign(size, 0.0);
    for (size_t i = 0; i <= samples; ++i) {
        gfc.m_SampleX[i] = lateral;
        gfc.m_SampleY[i] = longitudinal;
        gfc.m_SampleFiltX[i] = lateral;
        gfc.m_SampleFiltY[i] = longitudinal;
    }
    return gfc;
}
