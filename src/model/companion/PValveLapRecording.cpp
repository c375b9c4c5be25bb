// One lap of a power-valve file: raw 10-bit valve readings, their calibrated values and percent.
#include "model/companion/PValveLapRecording.h"

#include "model/companion/CompanionFileData.h"

#include <algorithm>

// Fourteen calibration pairs, X rising and Y falling; EnterPValveCalibration fits them, and
// ReadLap evaluates the fit at its x.
const double PValveCalibrationX[kPValveCalibrationPoints] = {0,  6,   11,  16,  22,  32,  45,
                                                             65, 106, 140, 191, 266, 400, 515};
const double PValveCalibrationY[kPValveCalibrationPoints] = {70, 30, 24, 21, 19, 17, 15, 13, 11, 10, 9, 8, 7, 6};

void EnterPValveCalibration(SmoothingSpline& fit)
{
    fit.Reset();
    fit.SetFactor(0.0);
    for (int i = 0; i < kPValveCalibrationPoints; ++i)
        fit.AddPoint(PValveCalibrationX[i], PValveCalibrationY[i]);
    // Fit must follow the last AddPoint; Evaluate in ReadLap relies on the fitted curve.
    fit.Fit();
}

void TPValveLapRecording::ReadLap(const ByteView& buffer, uint16_t lapNo, const SmoothingSpline& fit,
                                  uint32_t sampleBudget)
{
    m_Max = 0;
    m_Min = 65535;
    // Percent range starts at 100000 and 0 so the first calibrated value sets both.
    m_MinPer = 100000.0;
    m_MaxPer = 0.0;
    m_SampleWord.clear();
    m_SampleReal.clear();
    m_SampleRealPer.clear();
    ReadLapHeader(buffer, lapNo);
    LimitToFile(std::min(CompanionSamplesFrom(buffer.Size(), m_StartAddr, kPValveValuesPerBlock, kPValveBlockBytes),
                         sampleBudget));
    if (m_NumSamples == 0)
        return;
    const size_t size = size_t(m_NumSamples) + 10;
    m_SampleWord.assign(size, 0);
    m_SampleReal.assign(size, 0.0);
    m_SampleRealPer.assign(size, 0.0);

    // Values whose first byte lies in [start, end], both bytes inside the file.
    uint32_t count = 0;
    for (uint32_t a = m_StartAddr; a <= m_EndAddr && count < m_NumSamples; ++a) {
        // Both bytes of a value must lie inside the buffer.
        if (size_t(a) + 1 >= buffer.Size())
            break;
        const uint32_t r = (a - kSensorDataStart) % kPValveBlockBytes;
        // After the block's 4 leading bytes come 5-byte groups of four values: r = 4, 5, 6 and 7
        // start values, r = 8 does not, and r = 9 starts the next group.
        if (r > 3 && (r - 4) % 5 <= 3) {
            const uint16_t raw = Unpack10(buffer, a, int((r - 4) % 5));
            m_SampleWord[count++] = raw;
            m_Min = std::min(m_Min, raw);
            m_Max = std::max(m_Max, raw);
        }
        // Stops the loop before a would wrap round to 0 when the end address is UINT32_MAX.
        if (a == UINT32_MAX)
            break;
    }
    m_DecodedSamples = uint16_t(count);

    bool calibrated = true;
    for (uint32_t i = 0; i < count; ++i) {
        const int raw = m_SampleWord[i];
        int x;
        // Example: min 510, max 800, raw 700 gives x = 700 - 510 = 190; min 300, max 512, raw 400
        // gives x = 514 - 400 = 114.
        if (m_Max > 525)
            x = raw - std::min<int>(m_Min, 514);
        else if (m_Min < 505)
            x = std::max<int>(m_Max, 514) - raw;
        else {
            // The band test does not depend on i, so it fails at the first sample: nothing is
            // evaluated, and the percent range keeps 100000 and 0.
            calibrated = false;
            break;
        }
        const double value = fit.Evaluate(double(x));
        m_SampleReal[i] = value;
        m_MinPer = std::min(m_MinPer, value);
        m_MaxPer = std::max(m_MaxPer, value);
    }
    if (!calibrated)
        return; // the valve never left its rest band: values and percent stay 0
    // The highest calibrated value maps to 0 percent and the lowest to 100: min 10, max 30 and
    // value 15 give (30 - 15) * 100 / 20 = 75. A span of 0 gives 0 everywhere.
    const double span = m_MaxPer - m_MinPer;
    for (uint32_t i = 0; i < count; ++i)
        m_SampleRealPer[i] = span != 0.0 ? (m_MaxPer - m_SampleReal[i]) * 100.0 / span : 0.0;
}

void TPValveLapRecording::SetFrom(const TPValveLapRecording& source)
{
    if (&source == this)
        return;
    CopyLapFields(source);
    m_SampleWord = source.m_SampleWord;
    m_SampleReal = source.m_SampleReal;
    m_SampleRealPer = source.m_SampleRealPer;
}

void TPValveLapRecording::Clear()
{
    // Range and percent fields keep their values; ReadLap resets them before it decodes.
    ClearLapFields();
    m_SampleWord.clear();
    m_SampleReal.clear();
    m_SampleRealPer.clear();
}
