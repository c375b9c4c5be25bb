// One lap of a power-valve file: raw 10-bit valve readings, their calibrated values and percent.
#pragma once

#include "model/companion/SensorLapRecording.h"
#include "model/files/ByteView.h"
#include "model/numeric/SmoothingSpline.h"

#include <cstdint>
#include <vector>

// The power-valve calibration: raw distance from the valve's rest reading -> value.
// Entered into the spline fitter with smoothing factor 0 (an interpolating curve);
// beyond the last point the curve continues as a straight line (see SmoothingSpline).
constexpr int kPValveCalibrationPoints = 14;
extern const double PValveCalibrationX[kPValveCalibrationPoints];
extern const double PValveCalibrationY[kPValveCalibrationPoints];
void EnterPValveCalibration(SmoothingSpline& fit);

constexpr uint32_t kPValveBlockBytes = 44; // 4 skipped bytes, then eight 5-byte groups
constexpr uint32_t kPValveValuesPerBlock = 32;

class TPValveLapRecording : public TSensorLapRecording
{
public:
    // Decodes lap `lapNo` from the file's bytes; `fit` must hold the fitted calibration.
    // The lap claims at most `sampleBudget` samples (what the file's earlier laps left of
    // its budget) and no more than the file could hold from its start address on.
    void ReadLap(const ByteView& buffer, uint16_t lapNo, const SmoothingSpline& fit,
                 uint32_t sampleBudget = UINT32_MAX);
    // Copies lap number, lap time, sample count and every sample array.
    void SetFrom(const TPValveLapRecording& source);
    // Lap number, lap time and sample count 0; arrays emptied.
    void Clear();

    uint16_t m_Min = 65535; // raw range of the decoded samples
    uint16_t m_Max = 0;
    double m_MinPer = 100000.0; // calibrated range
    double m_MaxPer = 0.0;
    bool m_Percent = false; // the display shows percent (set by the main window)
    // m_NumSamples + 10 entries from index 0. Samples the header counts but the file
    // does not hold stay 0 and are neither calibrated nor turned into percent.
    std::vector<uint16_t> m_SampleWord; // raw 10-bit readings
    std::vector<double> m_SampleReal; // calibrated
    std::vector<double> m_SampleRealPer; // percent of the calibrated range, the lowest value 100 %
};
