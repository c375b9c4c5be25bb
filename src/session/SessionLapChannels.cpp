// One display channel of many laps computed side by side: what a new graph window over a day of laps needs first.
#include "session/Session.h"

#include "model/threads/SideBySide.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::size_t kLapsPerThread = 4; // below this a thread costs more than it saves

} // namespace

std::vector<Session::FilledLapChannel> Session::FillLapChannels(int slot, std::span<const int> laps, int channel)
{
    std::vector<FilledLapChannel> out;
    DriverSlot* s = Slot(slot);
    if (!s || !s->LapFile || s->LapFile->GetSize() == 0 || channel < 0 || channel >= kDisplayChannelCount)
        return out;
    if (m_TimeAxis) {
        // On the time axis a lap's fill is a copy of its samples: nothing to share out.
        for (const int lap : laps) {
            FilledLapChannel filled;
            filled.Lap = lap;
            if (FillLapChannel(slot, lap, channel, filled.Values, filled.DistanceResolution))
                out.push_back(std::move(filled));
        }
        return out;
    }

    // What each lap is computed from is looked up here, on the session's thread: the power valve's unit is set on
    // its lap, and the kept steps are read. The threads only read the laps and write their own job.
    struct Job
    {
        const TLapRecording* LapData = nullptr;
        LapSources In;
        const LapDistanceSteps* Kept = nullptr; // the lap's kept steps, else they are computed into Computed
        LapDistanceSteps Computed;
    };
    const LapStepInputs inputs = StepInputs(slot);
    std::vector<Job> jobs;
    jobs.reserve(laps.size());
    out.reserve(laps.size());
    for (const int lap : laps) {
        const TLapRecording* lapData = lap > 0 ? s->LapFile->Lap(lap) : nullptr;
        if (!lapData)
            continue;
        Job job;
        job.LapData = lapData;
        job.In = SourcesOf(*s, lap);
        job.Kept = m_LapSteps.Find(slot, lap, inputs);
        jobs.push_back(std::move(job));
        FilledLapChannel filled;
        filled.Lap = lap;
        out.push_back(std::move(filled));
    }

    constexpr double speedInterval = 0.1;
    std::atomic<size_t> next{0};
    const auto work = [&](TLapCurveGenerator& stepScratch, TViewingLap& scratch) {
        for (size_t j = next++; j < jobs.size(); j = next++) {
            Job& job = jobs[j];
            if (!job.Kept)
                ComputeSteps(*job.LapData, job.In.Gfc, stepScratch, job.Computed);
            const LapDistanceSteps& steps = job.Kept ? *job.Kept : job.Computed;
            TViewingData& values = scratch.m_GraphData[size_t(channel)];
            values = TViewingData();
            scratch.SetChannelAtSteps(channel, uint16_t(out[j].Lap), speedInterval, steps, *job.LapData, job.In.Gfc,
                                      job.In.PValve, job.In.Lambda, job.In.Infrared);
            out[j].DistanceResolution = scratch.GetDistanceResolution();
            out[j].Values = std::move(values);
            values = TViewingData();
        }
    };
    RunSideBySide(SideBySideThreads(jobs.size(), kLapsPerThread), [&](size_t thread) {
        if (thread == 0) {
            work(m_StepScratch, m_ChannelScratch);
            return;
        }
        TLapCurveGenerator stepScratch;
        TViewingLap scratch;
        work(stepScratch, scratch);
    });

    // The steps computed are kept in the order of the laps, as one fill after another keeps them.
    for (size_t j = 0; j < jobs.size(); ++j)
        if (!jobs[j].Kept)
            m_LapSteps.Keep(slot, out[j].Lap, inputs, std::move(jobs[j].Computed));
    return out;
}
