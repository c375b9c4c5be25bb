// The split point wizard's curve: the speed of one lap of slot 1 over its distance, and where it accelerates.
#include "link/SplitWizardLapCurve.h"

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/lapfile/LapFile.h"
#include "session/Session.h"

#include <cmath>

namespace {
constexpr int SpeedChannel = 1;
constexpr int AccelerationChannel = 14;
constexpr double SampleInterval = 0.1; // seconds between two lap samples
constexpr double GfcInterval = 0.025; // seconds between two g-force samples
constexpr double DistanceResolution = 0.5; // metres asked for; the lap's length decides the step used
} // namespace

SplitLapCurve BuildSplitLapCurve(Session& session, int lap)
{
    SplitLapCurve curve;
    const TLapFile* lapFile = session.DriverLapFile(1);
    if (!lapFile || lap <= 0 || lap > lapFile->m_LastLap)
        return curve;
    const TLapRecording* speedLap = lapFile->Lap(lap);
    if (!speedLap || !(speedLap->m_LengthOfLap > 0))
        return curve;
    const TGfcFile* gfcFile = session.SlotGfcFile(1);
    const TGfcLapRecording* gfcLap = gfcFile && gfcFile->NumLaps() > 0 ? gfcFile->Lap(lap) : nullptr;

    // A view of the lap of our own, on the lap's own length.
    TViewingLap view;
    view.SetLap(uint16_t(lap), gfcLap ? GfcInterval : 0.0, gfcLap, session.GForceScale(), SampleInterval, *speedLap,
                SampleInterval, DistanceResolution, speedLap->m_LengthOfLap);
    view.SetViewDataWithDistRef(*speedLap, gfcLap, nullptr, nullptr, nullptr);

    const TViewingData& speed = view.m_GraphData[SpeedChannel];
    const TViewingData& acceleration = view.m_GraphData[AccelerationChannel];
    const double step = view.GetDistanceResolution();
    if (!(step > 0) || !std::isfinite(step) || speed.GetLength() == 0)
        return curve;
    curve.lap = uint16_t(lap);
    curve.step = step;
    curve.speed.reserve(speed.GetLength());
    curve.accelerating.reserve(speed.GetLength());
    for (uint32_t i = 0; i < speed.GetLength(); ++i) {
        curve.speed.push_back(speed.GetValue(i));
        curve.accelerating.push_back(acceleration.GetValue(i) > 0);
    }
    return curve;
}
