// The 24 display channels of the lap viewed in one driver slot, on a time or a distance axis.
#include "model/channels/ViewingLap.h"

#include "model/companion/GfcLapRecording.h"
#include "model/companion/InfraredLapRecording.h"
#include "model/companion/LambdaLapRecording.h"
#include "model/companion/PValveLapRecording.h"
#include "model/lapfile/LapRecording.h"
#include "model/numeric/SmoothingSpline.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// A source array with the count of its samples that may be read.
template <typename Array>
auto Samples(const Array& a, size_t count)
{
    using T = typename Array::value_type;
    return std::span<const T>(a.data(), std::min(a.size(), count));
}

template <typename T>
double ValueOf(T v)
{
    return double(v);
}

// Time axis: one value per sample.
template <typename T>
void CopyTime(TViewingData& channel, std::span<const T> source, double factor, const QString& name, double lapTime)
{
    const auto n = std::uint32_t(source.size());
    channel.SetSize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        channel.SetValue(i, float(factor * ValueOf(source[i])));
    channel.m_CurveName = name;
    const double resolution = n > 0 ? lapTime / n : 0.0;
    if (n > 0 && std::isfinite(resolution))
        channel.m_resolution = float(resolution);
}

// Brake-style on/off samples on the time axis.
void CopyTimeFlags(TViewingData& channel, std::span<const std::uint8_t> source, const QString& name, double lapTime)
{
    const auto n = std::uint32_t(source.size());
    channel.SetSize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        channel.SetValue(i, source[i] ? 1.0f : 0.0f);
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
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(t)) {
        p.last = n <= 1;
        return p;
    }
    const double q = t / interval;
    if (q >= double(n - 1)) {
        p.last = true;
        p.k = n - 1;
        return p;
    }
    p.k = q > 0 ? size_t(q) : 0;
    p.d = t - double(p.k) * interval;
    p.e = interval - p.d;
    return p;
}

// What a source without samples gives on the distance axis.
enum class EmptySource {
    EmptyChannel, // no values: the windows that show the channel draw nothing
    Zeros, // a value of 0 at every distance step
};

// Distance axis: the value at each distance step's lap time, on a straight line between
// the two neighbouring samples.
template <typename T>
void Resample(TViewingData& channel, std::span<const T> source, double factor, double interval,
              std::span<const double> times, const QString& name, EmptySource empty = EmptySource::EmptyChannel)
{
    const size_t n = source.size();
    channel.SetSize(n == 0 && empty == EmptySource::EmptyChannel ? 0 : std::uint32_t(times.size()));
    channel.m_CurveName = name;
    if (n == 0) {
        for (std::uint32_t j = 0; j < channel.GetLength(); ++j)
            channel.SetValue(j, 0.0f);
        return;
    }
    for (size_t j = 0; j < times.size(); ++j) {
        const SamplePosition p = Locate(times[j], interval, n);
        double value = 0;
        if (p.last) {
            value = factor * ValueOf(source[p.k]);
        } else {
            const double sum = p.d + p.e;
            value = sum != 0 ? factor * (ValueOf(source[p.k]) * p.e + ValueOf(source[p.k + 1]) * p.d) / sum
                             : factor * ValueOf(source[p.k]);
        }
        channel.SetValue(std::uint32_t(j), float(value));
    }
}

void ResampleFlags(TViewingData& channel, std::span<const std::uint8_t> source, double interval,
                   std::span<const double> times, const QString& name)
{
    const size_t n = source.size();
    channel.SetSize(n == 0 ? 0 : std::uint32_t(times.size()));
    channel.m_CurveName = name;
    if (n == 0)
        return;
    for (size_t j = 0; j < times.size(); ++j) {
        const SamplePosition p = Locate(times[j], interval, n);
        const bool on = p.last ? source[p.k] != 0 : (source[p.k] != 0 || source[p.k + 1] != 0);
        channel.SetValue(std::uint32_t(j), on ? 1.0f : 0.0f);
    }
}

} // namespace

void TViewingLap::SetViewDataWithTimeRef(const TLapRecording& lap, const TGfcLapRecording* gfc,
                                         const TPValveLapRecording* pValve, const TLambdaLapRecording* lambda,
                                         const TInfraredLapRecording* infrared, double lapTime)
{
    auto& c = m_GraphData;
    const size_t s = lap.m_SpeedCount;
    const auto name = [](int channel, bool ir = false) { return DisplayChannelName(channel, false, ir); };

    CopyTime(c[0], Samples(lap.m_RPM, s), 1.0, name(0), lapTime);
    CopyTime(c[1], Samples(lap.m_Speed, s), 0.1, name(1), lapTime);
    CopyTime(c[2], Samples(lap.m_Temp1, s), 0.1, name(2), lapTime);
    CopyTime(c[3], Samples(lap.m_Temp2, s), 0.1, name(3), lapTime);
    CopyTime(c[4], Samples(lap.m_Temp3, s), 0.1, name(4), lapTime);
    if (infrared && infrared->m_NumSamples > 0) {
        const size_t n = infrared->m_NumSamples;
        for (int k = 0; k < 4; ++k)
            CopyTime(c[size_t(5 + k)], Samples(infrared->SampleReal(k + 1), n), 1.0, name(5 + k, true), lapTime);
    } else {
        CopyTime(c[5], Samples(lap.m_Temp4, s), 0.1, name(5), lapTime);
        CopyTime(c[6], Samples(lap.m_Temp5, s), 0.1, name(6), lapTime);
        CopyTime(c[7], Samples(lap.m_Temp6, s), 0.1, name(7), lapTime);
        CopyTime(c[8], Samples(lap.m_Temp7, s), 0.1, name(8), lapTime);
    }
    CopyTime(c[9], Samples(lap.m_TempEnv, s), 0.1, name(9), lapTime);
    if (gfc) {
        const size_t n = gfc->m_NumSamples;
        CopyTime(c[10], Samples(gfc->m_SampleFiltY, n), 1.0, name(10), lapTime);
        CopyTime(c[11], Samples(gfc->m_SampleFiltX, n), 1.0, name(11), lapTime);
    }
    if (pValve)
        CopyTime(c[12], Samples(pValve->m_SampleReal, pValve->m_NumSamples), 1.0, name(12), lapTime);
    CopyTime(c[13], Samples(lap.m_Slip, s), 1.0, name(13), lapTime);
    CopyTime(c[14], Samples(lap.m_AccBrake, s), 1.0, name(14), lapTime);
    CopyTime(c[15], Samples(lap.m_Tire, s), 1.0, name(15), lapTime);
    CopyTime(c[16], Samples(lap.m_Engine, s), 1.0, name(16), lapTime);
    CopyTime(c[17], Samples(lap.m_TempInput, s), 1.0, name(17), lapTime);
    CopyTime(c[18], Samples(lap.m_Battery, s), 1.0, name(18), lapTime);
    CopyTimeFlags(c[19], Samples(lap.m_Brake, s), name(19), lapTime);
    CopyTime(c[20], Samples(lap.m_Position, s), 0.001, name(20), lapTime);
    CopyTime(c[21], Samples(lap.m_GearData, s), 1.0, name(21), lapTime);
    CopyTime(c[22], Samples(lap.m_Gear, s), 1.0, name(22), lapTime);
    if (lambda)
        CopyTime(c[23], Samples(lambda->m_SampleReal, lambda->m_NumSamples), 1.0, name(23), lapTime);
}

void TViewingLap::SetViewDataWithDistRef(const TLapRecording& lap, const TGfcLapRecording* gfc,
                                         const TPValveLapRecording* pValve, const TLambdaLapRecording* lambda,
                                         const TInfraredLapRecording* infrared)
{
    auto& c = m_GraphData;
    const TLapCurveGenerator& g = m_RefTrack.m_LapCurveGenerator;
    const size_t points = std::min<size_t>(size_t(g.GetNumRemappedSamplePointsPlusOne()), g.aRemappedTime.size());
    const std::span<const double> times(g.aRemappedTime.data(), points);
    const size_t s = lap.m_SpeedCount;
    const double dt = m_SpeedInterval;
    const auto name = [](int channel, bool ir = false) { return DisplayChannelName(channel, true, ir); };

    Resample(c[0], Samples(lap.m_RPM, s), 1.0, dt, times, name(0));
    Resample(c[1], Samples(lap.m_Speed, s), 0.1, dt, times, name(1));
    Resample(c[2], Samples(lap.m_Temp1, s), 0.1, dt, times, name(2));
    Resample(c[3], Samples(lap.m_Temp2, s), 0.1, dt, times, name(3));
    Resample(c[4], Samples(lap.m_Temp3, s), 0.1, dt, times, name(4));
    // An infrared lap, even one without samples, gives the four tyre channels (0 where it holds nothing); only
    // without one do the lap's own inputs 4 to 7 fill them.
    if (infrared) {
        const size_t n = infrared->m_NumSamples;
        for (int k = 0; k < 4; ++k)
            Resample(c[size_t(5 + k)], Samples(infrared->SampleReal(k + 1), n), 1.0, dt, times, name(5 + k, true),
                     EmptySource::Zeros);
    } else {
        Resample(c[5], Samples(lap.m_Temp4, s), 0.1, dt, times, name(5));
        Resample(c[6], Samples(lap.m_Temp5, s), 0.1, dt, times, name(6));
        Resample(c[7], Samples(lap.m_Temp6, s), 0.1, dt, times, name(7));
        Resample(c[8], Samples(lap.m_Temp7, s), 0.1, dt, times, name(8));
    }
    Resample(c[9], Samples(lap.m_TempEnv, s), 0.1, dt, times, name(9));
    if (gfc) {
        const size_t n = gfc->m_NumSamples;
        Resample(c[10], Samples(gfc->m_SampleFiltY, n), 1.0, g.m_GfcTimeInterval, times, name(10));
        Resample(c[11], Samples(gfc->m_SampleFiltX, n), 1.0, g.m_GfcTimeInterval, times, name(11));
    }
    if (pValve) {
        const auto& source = pValve->m_Percent ? pValve->m_SampleRealPer : pValve->m_SampleReal;
        Resample(c[12], Samples(source, pValve->m_NumSamples), 1.0, dt, times, name(12));
    }
    Resample(c[13], Samples(lap.m_Slip, s), 1.0, dt, times, name(13));
    Resample(c[14], Samples(lap.m_AccBrake, s), 1.0, dt, times, name(14));
    Resample(c[15], Samples(lap.m_Tire, s), 1.0, dt, times, name(15));
    Resample(c[16], Samples(lap.m_Engine, s), 1.0, dt, times, name(16));
    Resample(c[17], Samples(lap.m_TempInput, s), 1.0, dt, times, name(17));
    Resample(c[18], Samples(lap.m_Battery, s), 1.0, dt, times, name(18));
    ResampleFlags(c[19], Samples(lap.m_Brake, s), dt, times, name(19));
    c[20].SetSize(std::uint32_t(times.size()));
    for (size_t j = 0; j < times.size(); ++j)
        c[20].SetValue(std::uint32_t(j), float(times[j]));
    c[20].m_CurveName = name(20);
    Resample(c[21], Samples(lap.m_GearData, s), 1.0, dt, times, name(21));
    Resample(c[22], Samples(lap.m_Gear, s), 1.0, dt, times, name(22));
    if (lambda)
        Resample(c[23], Samples(lambda->m_SampleReal, lambda->m_NumSamples), 1.0, dt, times, name(23));
}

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
    const double scale = m_RefTrack.m_GfcScale;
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
    if (n == 0 || std::fabs(channel.m_Mean) < 0.01 || std::fabs(channel.m_Max - channel.m_Min) < 0.0001)
        return;
    curveFit.Reset();
    curveFit.SetFactor(smoothFactor);
    for (size_t i = 0; i < n; ++i)
        curveFit.AddPoint(double(i), channel.m_Data[i]);
    curveFit.AddPoint(double(n), channel.m_Data[n - 1]);
    if (!curveFit.Fit())
        return;
    for (size_t i = 0; i < n; ++i) {
        bool valid = false;
        const double value = curveFit.Evaluate(double(i), &valid);
        if (valid && std::isfinite(value))
            channel.m_Data[i] = float(value);
    }
}
