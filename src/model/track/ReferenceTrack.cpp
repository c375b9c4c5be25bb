// A reference track: remapping with new options, fitting to a length and reading the resampled curve.
#include "model/track/ReferenceTrack.h"

#include <algorithm>
#include <cmath>

namespace {

// Absurd inputs (a damaged file, a sensor gone wild) can overflow the geometry; the curve
// never carries not-a-number or infinite values out of a remap.
void ZeroNonFinite(std::vector<double>& values)
{
    for (double& v : values) {
        if (!std::isfinite(v))
            v = 0.0;
    }
}

} // namespace

// The fields come back in the struct's order, so RemapReferenceLap(CurveOptions()) rebuilds with
// exactly the options last used; AdjustTrackLength relies on this.
TrackCurveOptions TReferenceTrack::CurveOptions() const
{
    return {m_GfcScale,     m_DoAlignBeginAndEnd, m_DoConnectBeginAndEnd, m_DoAdjustCurveLength,
            m_UseBeizerFit, m_CurveRotation};
}

void TReferenceTrack::RemapReferenceLap(const TrackCurveOptions& options)
{
    // A non-finite scale or rotation is stored as 0, so CurveOptions never hands a non-finite
    // value to a later remap.
    m_GfcScale = std::isfinite(options.GfcScale) ? options.GfcScale : 0.0;
    m_DoAlignBeginAndEnd = options.AlignBeginAndEnd;
    m_DoConnectBeginAndEnd = options.ConnectBeginAndEnd;
    m_DoAdjustCurveLength = options.AdjustCurveLength;
    m_UseBeizerFit = options.UseBezierFit;
    m_CurveRotation = std::isfinite(options.CurveRotation) ? options.CurveRotation : 0.0;

    TLapCurveGenerator& g = m_LapCurveGenerator;
    // The stored inputs are integrated again with one scale for both speed and acceleration. The
    // steps below then run in this fixed order, each on the curve the previous step left: align,
    // join, fit length, rotate, Bezier fit, resample.
    g.CalculatePositionFromAccelometerData(m_GfcScale, m_GfcScale, m_LapTime);
    if (m_DoAlignBeginAndEnd)
        g.ConnectBeginAndEndVectors();
    if (m_DoConnectBeginAndEnd)
        g.ConnectBeginAndEndPoints();
    if (m_DoAdjustCurveLength)
        g.AdjustLengthOfCurve(m_LapFileCurveLen);
    g.SetCurveRotation(m_CurveRotation);
    if (m_UseBeizerFit)
        g.CreateBezierApprox();
    // Only distance-calibrated tracks get the fixed-distance resampling that GetCurveX, GetCurveY
    // and GetNumCurveSamples read.
    if (m_IsDistanceCalibratedData)
        g.RemapToFixedDistanceBetweenSamples(m_AdjustedDistanceResolution, m_NumSamplesWithDistanceMapping,
                                             m_UseBeizerFit);
    // The closing pass sets any non-finite value in the position, distance and resampled arrays to
    // 0.
    for (std::vector<double>* a :
         {&g.aPositionX, &g.aPositionY, &g.aDistance, &g.aRemappedPositionX, &g.aRemappedPositionY, &g.aRemappedTime})
        ZeroNonFinite(*a);
}

void TReferenceTrack::AdjustTrackLength(float newLength, const TReferenceTrack* refLapDef)
{
    if (!refLapDef || !std::isfinite(newLength))
        return;
    const int points = refLapDef->GetNumCurveSamples(); // read first: the reference may be this track
    if (points < 2)
        return;
    // A reference with 201 points and a newLength of 100 gives 200 steps of 0.5 m each.
    m_NumSamplesWithDistanceMapping = points - 1;
    m_LapFileCurveLen = newLength;
    m_AdjustedDistanceResolution = float(double(newLength) / (points - 1));
    // Only the length, step count and resolution change; every other option is kept.
    RemapReferenceLap(CurveOptions());
}

double TReferenceTrack::GetCurveX(std::uint16_t index) const
{
    const auto& a = m_LapCurveGenerator.aRemappedPositionX;
    // The index is unsigned, so only the upper bound needs a check; an index past the array gives
    // 0.
    return index < a.size() ? a[index] : 0.0;
}

double TReferenceTrack::GetCurveY(std::uint16_t index) const
{
    const auto& a = m_LapCurveGenerator.aRemappedPositionY;
    return index < a.size() ? a[index] : 0.0;
}

std::uint16_t TReferenceTrack::GetNumCurveSamples() const
{
    const int m = m_LapCurveGenerator.m_numRemappedSamples;
    // M of 0 or less reports no points. Otherwise the count is the smallest of the three array
    // sizes and M + 1, capped at 65534; for example, M = 70000 reports 65534.
    if (m <= 0)
        return 0;
    // The resampled arrays always hold M + 1 points; never report more than they hold.
    const size_t held =
        std::min({m_LapCurveGenerator.aRemappedPositionX.size(), m_LapCurveGenerator.aRemappedPositionY.size(),
                  m_LapCurveGenerator.aRemappedTime.size(), size_t(m) + 1});
    return std::uint16_t(std::min<size_t>(held, TLapCurveGenerator::MaxCurvePoints));
}

double TReferenceTrack::GetCurveLength() const
{
    return m_LapCurveGenerator.m_LapLength;
}

int TReferenceTrack::GetNumPathParts() const
{
    return m_NumPathParts;
}

int TReferenceTrack::GetPathPartStart(int part) const
{
    // The count and the three vectors are separate fields, so the index is checked against both.
    return part >= 0 && part < m_NumPathParts && size_t(part) < m_PathPartStart.size() ? m_PathPartStart[size_t(part)]
                                                                                       : 0;
}

int TReferenceTrack::GetPathPartStop(int part) const
{
    return part >= 0 && part < m_NumPathParts && size_t(part) < m_PathPartStop.size() ? m_PathPartStop[size_t(part)]
                                                                                      : 0;
}

int TReferenceTrack::GetPathPartType(int part) const
{
    return part >= 0 && part < m_NumPathParts && size_t(part) < m_PathPartType.size() ? m_PathPartType[size_t(part)]
                                                                                      : 0;
}

double TReferenceTrack::Atan2(double y, double x)
{
    // Angle takes (dx, dy), so the arguments are swapped to keep atan2's (y, x) order; the zero
    // vector gives pi/2.
    return TLapCurveGenerator::Angle(x, y);
}
