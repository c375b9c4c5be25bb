// Tick positions and tick texts of the chart's scales and grid.
#include "platform/chart/ChartAxis.h"

#include "model/text/ShownNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound on the ticks of one axis. The refining loop stops before a step would exceed it, and
// a final step that still exceeds it yields no ticks at all.
constexpr size_t MaxTicks = 1000;

// Returns the smallest of 1, 2, 5 or 10 times a power of ten that is not below raw. For example,
// raw 0.37 gives mag 0.1 and norm 3.7, so the result is 0.5. The caller only passes a positive
// finite raw.
double NiceStepAtLeast(double raw)
{
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    if (norm <= 1)
        return mag;
    if (norm <= 2)
        return 2 * mag;
    if (norm <= 5)
        return 5 * mag;
    return 10 * mag;
}

// The next smaller round step: 10 -> 5 -> 2 -> 1.
double SmallerStep(double step)
{
    // The 1e-9 keeps an exact power of ten, whose log10 may come out a hair under the whole
    // number, in its own decade. Examples: 10 gives 5, 5 gives 2, 2 gives 1, and 1 gives 0.5.
    const double mag = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double norm = std::round(step / mag);
    if (norm >= 5)
        return 2 * mag;
    if (norm >= 2)
        return mag;
    return 0.5 * mag;
}

// Returns the decimals that show a step exactly, clamped to 0..9. Step 0.2 gives 1, 0.05 gives 2,
// and 100 gives -2, which is clamped to 0.
int AutoDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 9);
}

} // namespace

// Needs minTicks - 1 gaps of one last-decimal unit. For example, decimals 1 and minTicks 5 give 4
// × 0.1 = 0.4. Automatic (negative) decimals impose no minimum.
double ChartMinLabelledSpan(int decimals, int minTicks)
{
    if (decimals < 0)
        return 0;
    return std::max(1, minTicks - 1) * std::pow(10.0, -std::min(decimals, 9));
}

ChartTicks ChartComputeTicks(double lo, double hi, double pixels, double minSpacing, int minTicks, bool timeAxis,
                             int decimals)
{
    // One unit of the last shown decimal is the lower bound for the step; with automatic decimals
    // there is no bound.
    const double finest = decimals >= 0 ? std::pow(10.0, -std::min(decimals, 9)) : 0.0;
    ChartTicks ticks;
    if (lo > hi)
        std::swap(lo, hi);
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span) || !(pixels > 0))
        return ticks;
    // The number of intervals that fit at minSpacing, at least 1. For example, 400 pixels at 50
    // gives 8.
    const double target = std::max(1.0, std::floor(pixels / std::max(1.0, minSpacing)));
    double step = NiceStepAtLeast(span / target);
    // Counts the multiples of s inside [lo, hi]. With lo 0.3, hi 37 and s 5, that is 7 - 1 + 1 =
    // 7.
    auto count = [&](double s) { return std::floor(hi / s) - std::ceil(lo / s) + 1; };
    // Moves to finer round steps while there are fewer than minTicks ticks. It stops after 12
    // rounds, before a step that would give more than MaxTicks, or before one finer than finest;
    // the tolerance absorbs rounding in that comparison.
    for (int guard = 0; guard < 12 && count(step) < minTicks && count(SmallerStep(step)) <= MaxTicks
         && SmallerStep(step) >= finest * (1 - 1e-9);
         ++guard)
        step = SmallerStep(step);
    if (step < finest)
        step = finest;
    // Only steps above ten seconds are replaced: the first clock step at least the raw interval
    // that still gives min(minTicks, 2) ticks. For example, a span of 1000 with target 8 gives raw
    // 125; 300 is chosen, giving 4 ticks over [0, 1000]. If no clock step qualifies, the round
    // step stays.
    if (timeAxis && step > 10) {
        static const double clockSteps[] = {15,   30,   60,   120,   300,   600,   900,
                                            1800, 3600, 7200, 10800, 21600, 43200, 86400};
        const double raw = span / target;
        double chosen = 0;
        for (double s : clockSteps)
            if (s >= raw && count(s) >= std::min(minTicks, 2)) {
                chosen = s;
                break;
            }
        if (chosen > 0)
            step = chosen;
    }
    if (!(step > 0) || !std::isfinite(step) || count(step) > MaxTicks)
        return ticks;
    ticks.Step = step;
    // Counted by an integer: far from zero, k + 1 == k in doubles and a loop on k would never end.
    const double k0 = std::ceil(lo / step);
    const auto n = static_cast<size_t>(std::max(0.0, count(step)));
    for (size_t j = 0; j < n; ++j) {
        double v = (k0 + double(j)) * step;
        // The tolerance is relative to the step, so a rounding residue such as -1e-17 on a step of
        // 0.1 becomes exactly 0.
        if (std::fabs(v) < step * 1e-9)
            v = 0; // no "-0"
        // Far from zero, neighbouring products can round to the same double, so only strictly
        // increasing values are kept.
        if (ticks.Values.empty() || v > ticks.Values.back())
            ticks.Values.push_back(v);
    }
    return ticks;
}

QString ChartFormatTick(double value, double step, const ChartScale& scale)
{
    const int decimals = scale.Decimals >= 0 ? std::min(scale.Decimals, 9) : AutoDecimals(step);
    if (!std::isfinite(value))
        return QString();
    // Values of 1e12 and above fall back to plain numbers. Rounding before the split keeps the
    // seconds below 60: 59.96 at one decimal becomes "1:00.0" rather than "0:60.0". The minus sign
    // is only shown when the rounded total is not zero.
    if (scale.LabelType == ChartLabelType::Time && std::fabs(value) < 1e12) {
        const bool negative = value < 0;
        const double scaleFactor = std::pow(10.0, decimals);
        const double total = std::round(std::fabs(value) * scaleFactor) / scaleFactor;
        const auto minutes = static_cast<long long>(std::floor(total / 60.0));
        const double seconds = total - double(minutes) * 60.0;
        const int width = decimals > 0 ? decimals + 3 : 2;
        return QStringLiteral("%1%2:%3")
            .arg(negative && total > 0 ? QStringLiteral("-") : QString())
            .arg(minutes)
            .arg(ShownFormat(QStringLiteral("%.*f"), {decimals, seconds}), width, QLatin1Char('0'));
    }
    return ShownFormat(QStringLiteral("%.*f"), {decimals, value});
}

// Works greedily from the left. The first label with a width is always drawn, and lastRight holds
// the right edge of the last drawn label. For example, with widths 40, gap 4 and centres 0, 30 and
// 50, the first is drawn (right edge 20), the second is skipped (left 10 < 24), and the third is
// drawn (left 30). Centres without a matching width stay false.
std::vector<bool> ChartLabelsThatFit(const std::vector<double>& centres, const std::vector<double>& widths, double gap)
{
    std::vector<bool> drawn(centres.size(), false);
    bool any = false;
    double lastRight = 0;
    for (size_t i = 0; i < centres.size() && i < widths.size(); ++i) {
        const double left = centres[i] - widths[i] / 2;
        if (any && left < lastRight + gap)
            continue;
        drawn[i] = true;
        any = true;
        lastRight = centres[i] + widths[i] / 2;
    }
    return drawn;
}
