// The 24 display channels of the lap viewed in one driver slot, on a time or a distance axis.
#include "model/channels/ViewingLap.h"

#include "model/companion/GfcLapRecording.h"
#include "model/companion/InfraredLapRecording.h"
#include "model/companion/LambdaLapRecording.h"
#include "model/companion/PValveLapRecording.h"
#include "model/lapfile/LapRecording.h"
#include "model/numeric/SmoothingSpline.h"
#include "model/track/LapDistanceSteps.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// A source array with the count of its samples that may be read.
template <typename Array>
auto Samples(const Array& a, size_t count)
{
    using T = typename Array::value_type;
    // The span never reaches past the array, so a count larger than the stored samples reads only
    // what exists; a count of 0 gives an empty span.
    return std::span<const T>(a.data(), std::min(a.size(), count));
}

template <typename T>
double ValueOf(T v)
{
    // Turns a sample of any arithmetic type into double for the scaling below.
    return double(v);
}

float Finite(float value)
{
    // Keeps NaN and infinities out of the channels, as SetValue would; AccumulateStatistics relies
    // on that.
    return std::isfinite(value) ? value : 0.0f;
}

// The channels a fill wrote, whose statistics are then accumulated side by side.
class FilledChannels
{
public:
    void Add(TViewingData& channel)
    {
        // Room for twice the number of display channels; a channel added past that is not counted
        // in the statistics.
        if (m_Count < m_Channels.size())
            m_Channels[m_Count++] = &channel;
    }
    // The statistics are computed when the fill's scope ends, so they cover every channel the fill
    // wrote, in one side-by-side pass.
    ~FilledChannels() { TViewingData::AccumulateStatistics(m_Channels.data(), m_Count); }

private:
    std::array<TViewingData*, 2 * kDisplayChannelCount> m_Channels{};
    size_t m_Count = 0;
};

// Time axis: one value per sample.
template <typename T>
void CopyTime(FilledChannels& filled, TViewingData& channel, std::span<const T> source, double factor,
              const QString& name, double lapTime)
{
    const auto n = std::uint32_t(source.size());
    // SetSize resets the statistics and the resolution before the values are written straight into
    // m_Data.
    channel.SetSize(n);
    float* out = channel.m_Data.data();
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = Finite(float(factor * ValueOf(source[i])));
    filled.Add(channel);
    channel.m_CurveName = name;
    // Seconds per value: a 60 s lap of 600 samples gives 0.1; with no samples, the resolution
    // stays at SetSize's 1.0.
    const double resolution = n > 0 ? lapTime / n : 0.0;
    if (n > 0 && std::isfinite(resolution))
        channel.m_resolution = float(resolution);
}

// Brake-style on/off samples on the time axis.
void CopyTimeFlags(FilledChannels& filled, TViewingData& channel, std::span<const std::uint8_t> source,
                   const QString& name, double lapTime)
{
    const auto n = std::uint32_t(source.size());
    channel.SetSize(n);
    float* out = channel.m_Data.data();
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = source[i] ? 1.0f : 0.0f;
    filled.Add(channel);
    channel.m_CurveName = name;
    const double resolution = n > 0 ? lapTime / n : 0.0;
    if (n > 0 && std::isfinite(resolution))
        channel.m_resolution = float(resolution);
}

// Where distance step j's lap time t falls between two samples `interval` apart.
struct SamplePosition
{
    size_t k = 0; // sample before t
    double d = 0; // time from sample k to t
    double e = 0; // time from t to sample k + 1
    bool last = false; // t at or beyond the last sample
};

SamplePosition Locate(double t, double interval, size_t n)
{
    SamplePosition p;
    // Without a usable interval or time, every step maps to sample 0; it is treated as the last
    // sample only when there is at most one.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(t)) {
        p.last = n <= 1;
        return p;
    }
    const double q = t / interval;
    // Times at or past the last sample take that sample's value: with interval 0.1 and 10 samples,
    // t = 0.95 gives q = 9.5 and k = 9.
    if (q >= double(n - 1)) {
        p.last = true;
        p.k = n - 1;
        return p;
    }
    // A negative time keeps k at 0 with d negative, so the value extends the line through samples
    // 0 and 1 backwards.
    p.k = q > 0 ? size_t(q) : 0;
    // For interval 0.1 and t = 0.25: q = 2.5, k = 2, d = 0.05 and e = 0.05.
    p.d = t - double(p.k) * interval;
    p.e = interval - p.d;
    return p;
}

// Every distance step's place among a source's samples; most channels share their source's interval and length,
// so the places are found once for all of them.
class StepPositions
{
public:
    explicit StepPositions(std::span<const double> times) : m_Times(times) {}
    std::span<const SamplePosition> For(double interval, size_t n)
    {
        // The table is rebuilt only when the interval or the sample count changes; a channel with
        // another interval or length causes a rebuild, and the next channel back on the first one
        // rebuilds it again.
        if (!m_Valid || interval != m_Interval || n != m_N) {
            m_Positions.resize(m_Times.size());
            for (size_t j = 0; j < m_Times.size(); ++j)
                m_Positions[j] = Locate(m_Times[j], interval, n);
            m_Interval = interval;
            m_N = n;
            m_Valid = true;
        }
        // The returned span may be overwritten by the next For call with other arguments.
        return m_Positions;
    }
    size_t Steps() const { return m_Times.size(); }

private:
    std::span<const double> m_Times;
    std::vector<SamplePosition> m_Positions;
    double m_Interval = 0;
    size_t m_N = 0;
    bool m_Valid = false;
};

// What a source without samples gives on the distance axis.
enum class EmptySource {
    EmptyChannel, // no values: the windows that show the channel draw nothing
    Zeros, // a value of 0 at every distance step
};

// Distance axis: the value at each distance step's lap time, on a straight line between
// the two neighbouring samples.
template <typename T>
void Resample(FilledChannels& filled, TViewingData& channel, std::span<const T> source, double factor, double interval,
              StepPositions& steps, const QString& name, EmptySource empty = EmptySource::EmptyChannel)
{
    const size_t n = source.size();
    // With no samples, EmptyChannel gives a channel of length 0, and Zeros gives one value per
    // step, all 0 from SetSize.
    channel.SetSize(n == 0 && empty == EmptySource::EmptyChannel ? 0 : std::uint32_t(steps.Steps()));
    channel.m_CurveName = name;
    // Added before the empty check, so even an empty source gets its statistics accumulated: mean
    // 0 and max 0, and with Zeros also min 0.
    filled.Add(channel);
    if (n == 0)
        return; // zeros already, when the channel has values at all
    const std::span<const SamplePosition> at = steps.For(interval, n);
    float* out = channel.m_Data.data();
    for (size_t j = 0; j < at.size(); ++j) {
        const SamplePosition& p = at[j];
        double value = 0;
        if (p.last) {
            value = factor * ValueOf(source[p.k]);
        } else {
            const double sum = p.d + p.e;
            // A straight-line blend weighted by the distance to the other sample: with d = 0.03
            // and e = 0.07 the value is 70% sample k and 30% sample k + 1; a zero sum, from an
            // unusable interval, takes sample k alone.
            value = sum != 0 ? factor * (ValueOf(source[p.k]) * p.e + ValueOf(source[p.k + 1]) * p.d) / sum
                             : factor * ValueOf(source[p.k]);
        }
        out[j] = Finite(float(value));
    }
}

void ResampleFlags(FilledChannels& filled, TViewingData& channel, std::span<const std::uint8_t> source, double interval,
                   StepPositions& steps, const QString& name)
{
    const size_t n = source.size();
    // An empty source always gives an empty channel here, and that channel is not added for
    // statistics, so they stay as SetSize reset them.
    channel.SetSize(n == 0 ? 0 : std::uint32_t(steps.Steps()));
    channel.m_CurveName = name;
    if (n == 0)
        return;
    filled.Add(channel);
    const std::span<const SamplePosition> at = steps.For(interval, n);
    float* out = channel.m_Data.data();
    for (size_t j = 0; j < at.size(); ++j) {
        const SamplePosition& p = at[j];
        // Between two samples, the step is on if either neighbour is on, so a single braking
        // sample marks the steps on both sides of it.
        const bool on = p.last ? source[p.k] != 0 : (source[p.k] != 0 || source[p.k + 1] != 0);
        out[j] = on ? 1.0f : 0.0f;
    }
}

} // namespace

void TViewingLap::SetViewDataWithTimeRef(const TLapRecording& lap, const TGfcLapRecording* gfc,
                                         const TPValveLapRecording* pValve, const TLambdaLapRecording* lambda,
                                         const TInfraredLapRecording* infrared, double lapTime)
{
    auto& c = m_GraphData;
    // All smoothed marks are cleared, including those of channels this fill leaves untouched when
    // their companion lap is missing.
    m_Smoothed.reset();
    // Its destructor at the end of this method computes the statistics of every channel filled
    // below.
    FilledChannels filled;
    // m_SpeedCount bounds every array of the lap file, as entries past it hold no decoded samples.
    const size_t s = lap.m_SpeedCount;
    const auto name = [](int channel, bool ir = false) { return DisplayChannelName(channel, false, ir); };

    CopyTime(filled, c[0], Samples(lap.m_RPM, s), 1.0, name(0), lapTime);
    CopyTime(filled, c[1], Samples(lap.m_Speed, s), 0.1, name(1), lapTime);
    CopyTime(filled, c[2], Samples(lap.m_Temp1, s), 0.1, name(2), lapTime);
    CopyTime(filled, c[3], Samples(lap.m_Temp2, s), 0.1, name(3), lapTime);
    CopyTime(filled, c[4], Samples(lap.m_Temp3, s), 0.1, name(4), lapTime);
    // Unlike the distance axis, an infrared lap replaces channels 5 to 8 here only when it holds
    // samples; its values are used unscaled.
    if (infrared && infrared->m_NumSamples > 0) {
        const size_t n = infrared->m_NumSamples;
        for (int k = 0; k < 4; ++k)
            CopyTime(filled, c[size_t(5 + k)], Samples(infrared->SampleReal(k + 1), n), 1.0, name(5 + k, true),
                     lapTime);
    } else {
        CopyTime(filled, c[5], Samples(lap.m_Temp4, s), 0.1, name(5), lapTime);
        CopyTime(filled, c[6], Samples(lap.m_Temp5, s), 0.1, name(6), lapTime);
        CopyTime(filled, c[7], Samples(lap.m_Temp6, s), 0.1, name(7), lapTime);
        CopyTime(filled, c[8], Samples(lap.m_Temp7, s), 0.1, name(8), lapTime);
    }
    CopyTime(filled, c[9], Samples(lap.m_TempEnv, s), 0.1, name(9), lapTime);
    // Without a gfc, pValve or lambda lap, channels 10 and 11, 12 or 23 keep their previous
    // contents.
    if (gfc) {
        const size_t n = gfc->m_NumSamples;
        CopyTime(filled, c[10], Samples(gfc->m_SampleFiltY, n), 1.0, name(10), lapTime);
        CopyTime(filled, c[11], Samples(gfc->m_SampleFiltX, n), 1.0, name(11), lapTime);
    }
    if (pValve)
        CopyTime(filled, c[12], Samples(pValve->m_SampleReal, pValve->m_NumSamples), 1.0, name(12), lapTime);
    CopyTime(filled, c[13], Samples(lap.m_Slip, s), 1.0, name(13), lapTime);
    CopyTime(filled, c[14], Samples(lap.m_AccBrake, s), 1.0, name(14), lapTime);
    CopyTime(filled, c[15], Samples(lap.m_Tire, s), 1.0, name(15), lapTime);
    CopyTime(filled, c[16], Samples(lap.m_Engine, s), 1.0, name(16), lapTime);
    CopyTime(filled, c[17], Samples(lap.m_TempInput, s), 1.0, name(17), lapTime);
    CopyTime(filled, c[18], Samples(lap.m_Battery, s), 1.0, name(18), lapTime);
    CopyTimeFlags(filled, c[19], Samples(lap.m_Brake, s), name(19), lapTime);
    // Position is stored in millimetres; the factor 0.001 gives metres.
    CopyTime(filled, c[20], Samples(lap.m_Position, s), 0.001, name(20), lapTime);
    CopyTime(filled, c[21], Samples(lap.m_GearData, s), 1.0, name(21), lapTime);
    CopyTime(filled, c[22], Samples(lap.m_Gear, s), 1.0, name(22), lapTime);
    if (lambda)
        CopyTime(filled, c[23], Samples(lambda->m_SampleReal, lambda->m_NumSamples), 1.0, name(23), lapTime);
}

void TViewingLap::SetViewDataWithDistRef(const TLapRecording& lap, const TGfcLapRecording* gfc,
                                         const TPValveLapRecording* pValve, const TLambdaLapRecording* lambda,
                                         const TInfraredLapRecording* infrared)
{
    const TLapCurveGenerator& g = m_RefTrack.m_LapCurveGenerator;
    // Clamped to the remapped time array, so a count above its size cannot read past it.
    const size_t points = std::min<size_t>(size_t(g.GetNumRemappedSamplePointsPlusOne()), g.aRemappedTime.size());
    FillAtSteps(std::span<const double>(g.aRemappedTime.data(), points), g.m_GfcTimeInterval, lap, gfc, pValve, lambda,
                infrared);
}

void TViewingLap::SetViewDataAtSteps(std::uint16_t lapNumber, double speedInterval, const LapDistanceSteps& steps,
                                     const TLapRecording& lap, const TGfcLapRecording* gfc,
                                     const TPValveLapRecording* pValve, const TLambdaLapRecording* lambda,
                                     const TInfraredLapRecording* infrared)
{
    // Lap number and speed interval are stored before the fill, which reads m_SpeedInterval as the
    // sample interval of the lap file's channels.
    m_LapNumber = lapNumber;
    m_SpeedInterval = speedInterval;
    m_RefTrack.m_AdjustedDistanceResolution = steps.Resolution;
    FillAtSteps(steps.Times, steps.GfcInterval, lap, gfc, pValve, lambda, infrared);
}

void TViewingLap::SetChannelAtSteps(int channel, std::uint16_t lapNumber, double speedInterval,
                                    const LapDistanceSteps& steps, const TLapRecording& lap,
                                    const TGfcLapRecording* gfc, const TPValveLapRecording* pValve,
                                    const TLambdaLapRecording* lambda, const TInfraredLapRecording* infrared)
{
    if (channel < 0 || channel >= kDisplayChannelCount)
        return;
    m_LapNumber = lapNumber;
    m_SpeedInterval = speedInterval;
    m_RefTrack.m_AdjustedDistanceResolution = steps.Resolution;
    // Only the requested channel's bit is set, so only that channel is refilled and only its
    // smoothed mark is cleared.
    std::bitset<kDisplayChannelCount> which;
    which.set(size_t(channel));
    FillAtSteps(steps.Times, steps.GfcInterval, lap, gfc, pValve, lambda, infrared, which);
}

void TViewingLap::FillAtSteps(std::span<const double> times, double gfcInterval, const TLapRecording& lap,
                              const TGfcLapRecording* gfc, const TPValveLapRecording* pValve,
                              const TLambdaLapRecording* lambda, const TInfraredLapRecording* infrared,
                              std::bitset<kDisplayChannelCount> which)
{
    auto& c = m_GraphData;
    // Only channels being refilled lose their smoothed mark; the others keep their smoothed
    // values.
    for (size_t k = 0; k < which.size(); ++k)
        if (which[k])
            m_Smoothed.reset(k);
    FilledChannels filled;
    StepPositions steps(times);
    const size_t s = lap.m_SpeedCount;
    // The lap file's channels are resampled at the speed interval, and the acceleration channels
    // at gfcInterval.
    const double dt = m_SpeedInterval;
    const auto name = [](int channel, bool ir = false) { return DisplayChannelName(channel, true, ir); };
    // The channels asked for (every one for a whole lap), each from its source.
    const auto resample = [&](int k, auto source, double factor, double interval,
                              EmptySource empty = EmptySource::EmptyChannel) {
        if (which[size_t(k)])
            Resample(filled, c[size_t(k)], source, factor, interval, steps, name(k, k >= 5 && k <= 8 && infrared),
                     empty);
    };

    resample(0, Samples(lap.m_RPM, s), 1.0, dt);
    resample(1, Samples(lap.m_Speed, s), 0.1, dt);
    resample(2, Samples(lap.m_Temp1, s), 0.1, dt);
    resample(3, Samples(lap.m_Temp2, s), 0.1, dt);
    resample(4, Samples(lap.m_Temp3, s), 0.1, dt);
    // An infrared lap, even one without samples, gives the four tyre channels (0 where it holds nothing); only
    // without one do the lap's own inputs 4 to 7 fill them.
    if (infrared) {
        const size_t n = infrared->m_NumSamples;
        for (int k = 0; k < 4; ++k)
            resample(5 + k, Samples(infrared->SampleReal(k + 1), n), 1.0, dt, EmptySource::Zeros);
    } else {
        resample(5, Samples(lap.m_Temp4, s), 0.1, dt);
        resample(6, Samples(lap.m_Temp5, s), 0.1, dt);
        resample(7, Samples(lap.m_Temp6, s), 0.1, dt);
        resample(8, Samples(lap.m_Temp7, s), 0.1, dt);
    }
    resample(9, Samples(lap.m_TempEnv, s), 0.1, dt);
    if (gfc) {
        const size_t n = gfc->m_NumSamples;
        resample(10, Samples(gfc->m_SampleFiltY, n), 1.0, gfcInterval);
        resample(11, Samples(gfc->m_SampleFiltX, n), 1.0, gfcInterval);
    }
    if (pValve) {
        // With m_Percent set, the power-valve channel uses the percentage samples.
        const auto& source = pValve->m_Percent ? pValve->m_SampleRealPer : pValve->m_SampleReal;
        resample(12, Samples(source, pValve->m_NumSamples), 1.0, dt);
    }
    resample(13, Samples(lap.m_Slip, s), 1.0, dt);
    resample(14, Samples(lap.m_AccBrake, s), 1.0, dt);
    resample(15, Samples(lap.m_Tire, s), 1.0, dt);
    resample(16, Samples(lap.m_Engine, s), 1.0, dt);
    resample(17, Samples(lap.m_TempInput, s), 1.0, dt);
    resample(18, Samples(lap.m_Battery, s), 1.0, dt);
    if (which[19])
        ResampleFlags(filled, c[19], Samples(lap.m_Brake, s), dt, steps, name(19));
    // Channel 20 holds each step's lap time itself, not a resampled source; on this axis it is
    // named "Time".
    if (which[20]) {
        c[20].SetSize(std::uint32_t(times.size()));
        for (size_t j = 0; j < times.size(); ++j)
            c[20].m_Data[j] = Finite(float(times[j]));
        filled.Add(c[20]);
        c[20].m_CurveName = name(20);
    }
    resample(21, Samples(lap.m_GearData, s), 1.0, dt);
    resample(22, Samples(lap.m_Gear, s), 1.0, dt);
    if (lambda)
        resample(23, Samples(lambda->m_SampleReal, lambda->m_NumSamples), 1.0, dt);
}

// Builds a reference lap from this lap alone, with driver name "-", and gives it to the track with
// distance calibration on.
void TViewingLap::SetLap(std::uint16_t lapNumber, double gfcInterval, const TGfcLapRecording* gfcLap, double gfcScale,
                         double speedInterval, const TLapRecording& speedLap, double timeResolution,
                         double distanceResolution, double referenceLength)
{
    m_LapNumber = lapNumber;
    m_SpeedInterval = speedInterval;
    // The speed interval of the track is 0.1 s whatever the lap's own.
    TrackLapSource lap;
    lap.DriverName = QStringLiteral("-");
    lap.GfcInterval = gfcInterval;
    lap.GfcLap = gfcLap;
    lap.SpeedInterval = 0.1;
    lap.SpeedLap = &speedLap;
    lap.ReferenceLength = referenceLength;
    lap.UseDistanceCalibration = true;
    lap.DistanceResolution = distanceResolution;
    lap.TimeResolution = timeResolution;
    m_RefTrack.SetReferenceLap(lap, TrackCurveOptions{gfcScale, true, true, true, false, 0.0});
}

void TViewingLap::SetTrack(const TReferenceTrack& referenceTrack)
{
    // Read before SetFrom, so the remap uses the scale this view held before the copy.
    const double scale = m_RefTrack.m_GfcScale;
    // Copying is skipped when the argument is this view's own track; the remap runs either way.
    if (&referenceTrack != &m_RefTrack)
        m_RefTrack.SetFrom(referenceTrack);
    m_RefTrack.RemapReferenceLap(TrackCurveOptions{scale, true, true, true, false, 0.0});
}

void TViewingLap::Smoothing(std::uint8_t chNum, SmoothingSpline& curveFit, double smoothFactor)
{
    if (chNum >= kDisplayChannelCount)
        return;
    TViewingData& channel = m_GraphData[chNum];
    const size_t n = std::min<size_t>(channel.m_Length, channel.m_Data.size());
    // Skipped for an empty channel, for one whose mean is within 0.01 of 0, or for one whose range
    // is under 0.0001; m_Smoothed is then left unset.
    if (n == 0 || std::fabs(channel.m_Mean) < 0.01 || std::fabs(channel.m_Max - channel.m_Min) < 0.0001)
        return;
    curveFit.Reset();
    curveFit.SetFactor(smoothFactor);
    for (size_t i = 0; i < n; ++i)
        curveFit.AddPoint(double(i), channel.m_Data[i]);
    // An extra point at x = n repeats the last value; it is fitted but never evaluated.
    curveFit.AddPoint(double(n), channel.m_Data[n - 1]);
    if (!curveFit.Fit())
        return;
    // Marked as smoothed once the fit succeeds, before any value is replaced.
    m_Smoothed.set(chNum);
    for (size_t i = 0; i < n; ++i) {
        bool valid = false;
        const double value = curveFit.Evaluate(double(i), &valid);
        // Values where the fit gives no valid or finite result keep their raw value; min, max and
        // mean are not recomputed and still describe the raw data.
        if (valid && std::isfinite(value))
            channel.m_Data[i] = float(value);
    }
}
