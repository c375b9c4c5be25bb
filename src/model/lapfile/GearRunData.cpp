// Per-run gear estimation state: scaling, floating-gear histogram and gear boundaries.
#include "model/lapfile/GearRunData.h"

#include <algorithm>
#include <cmath>

void TGearRunData::initialize()
{
    maxSpeed = 0;
    RpmAtMaxSpeed = 0;
    scaleFactor = 0;
    maxInInterval = 0;
    histogram.fill(0);
    histogramFiltered.fill(0);
    gearSplits.fill(0);
}

void TGearRunData::SetMaxSpeedOfLap(uint16_t maxS, uint16_t rpmAtMaxS)
{
    if (maxS > maxSpeed) {
        maxSpeed = maxS;
        RpmAtMaxSpeed = rpmAtMaxS;
    }
}

void TGearRunData::ChooseGearScaling()
{
    // A sample at the run's top speed and its RPM gets the floating gear value 6.
    scaleFactor = maxSpeed == 0 ? 1.0f : float(double(RpmAtMaxSpeed) * 6.0 / (double(maxSpeed) / 10.0));
}

void TGearRunData::UpdateHistogramWithInterval(std::span<const float> values, int first, int last)
{
    const int count = last - first + 1;
    if (count < 4 || first < 0 || last >= int(values.size()))
        return;
    double q = 0;
    for (int k = first + 1; k <= last - 1; ++k)
        q = std::max(q, 2.0 * values[k] + values[k - 1] + values[k + 1]);
    q /= 4.0;
    const double scaled = q * 10.0;
    if (!(scaled < double(kBins) - 0.5)) // also refuses NaN before any conversion
        return;
    const long bin = std::lrint(scaled); // half to even
    if (bin >= 0 && bin < kBins)
        histogram[bin] += uint32_t(count);
}

void TGearRunData::ChooseGearSplitValues(uint8_t numLaps)
{
    const uint32_t drop = numLaps > 2 ? 3u : 1u;
    std::array<uint32_t, kBins> h = histogram;
    for (auto& v : h)
        v = v > drop ? v - drop : 0;
    histogram = h;
    histogramFiltered.fill(0);
    for (int i = 1; i <= kBins - 2; ++i)
        histogramFiltered[i] = (h[i - 1] + h[i + 1]) / 2 + h[i];

    int pos = kBins - 1;
    for (int j = kGears - 1; j >= 1; --j) {
        // Climb to the next peak towards lower bins, then descend into the valley below it.
        while (pos > 0 && histogramFiltered[pos - 1] >= histogramFiltered[pos])
            --pos;
        while (pos > 0 && histogramFiltered[pos - 1] <= histogramFiltered[pos])
            --pos;
        gearSplits[j] = uint32_t(pos);
    }
}

uint8_t TGearRunData::DetermineGear(std::span<const float> values, int first, int last) const
{
    if (gearSplits[5] == 0)
        return 100;
    double x = 0;
    for (int k = std::max(first, 0); k <= last && k < int(values.size()); ++k)
        x = std::max(x, double(values[k]));
    x *= 10.0;
    for (int n = kGears - 1; n >= 1; --n)
        if (double(gearSplits[n]) <= x)
            return uint8_t(n + 1);
    return 1;
}
