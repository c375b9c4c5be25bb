// Per-run state of the gear estimation: top speed, floating-gear histogram and gear boundaries.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class TGearRunData
{
public:
    static constexpr int kBins = 70; // histogram bins: floating gear value * 10
    static constexpr int kGears = 6;

    uint16_t maxSpeed = 0; // the run's highest speed, tenths of km/h
    uint16_t RpmAtMaxSpeed = 0; // RPM one sample before that speed
    std::array<uint32_t, kBins> histogram{}; // samples per floating-gear bin
    std::array<uint32_t, kBins> histogramFiltered{}; // the smoothed histogram
    float maxInInterval = 0; // kept for the record layout; not used
    std::array<uint32_t, kGears> gearSplits{}; // entries 1..5: bins separating gears 1..6
    float scaleFactor = 0; // RPM * 6 per km/h at the run's top speed

    void initialize();
    // Keeps the pair when maxS is strictly above the speed kept so far.
    void SetMaxSpeedOfLap(uint16_t maxS, uint16_t rpmAtMaxS);
    void ChooseGearScaling();
    // Adds one interval [first, last] of non-zero floating gear values to the histogram.
    void UpdateHistogramWithInterval(std::span<const float> values, int first, int last);
    void UpdateHistogramWithInterval(const std::vector<float>& values, int first, int last)
    {
        UpdateHistogramWithInterval(std::span<const float>(values), first, last);
    }
    void ChooseGearSplitValues(uint8_t numLaps);
    // Gear 1..6 of an interval, or 100 (unknown) when no gear boundaries were found.
    uint8_t DetermineGear(std::span<const float> values, int first, int last) const;
    uint8_t DetermineGear(const std::vector<float>& values, int first, int last) const
    {
        return DetermineGear(std::span<const float>(values), first, last);
    }
};
