// The g-force companion file (".gfc") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/GfcFile.h"

#include "model/companion/CompanionFileData.h"
#include "model/threads/SideBySide.h"

#include <atomic>

namespace {

// A helper thread pays off from about this many samples to filter on: each sample costs two windows of each of the
// two axes a few tens of nanoseconds, a thread's start some tens of microseconds.
constexpr size_t kSamplesPerThread = 8192;

} // namespace

bool TGfcFile::LoadFile(const QString& fileName, Fft& fft, uint16_t numLaps, QString* error)
{
    if (!ReadWhole(fileName, error))
        return false;
    Decode(fft, numLaps);
    return true;
}

bool TGfcFile::LoadBytes(const QByteArray& bytes, Fft& fft, uint16_t numLaps, QString* error)
{
    if (!TakeWhole(bytes, error))
        return false;
    Decode(fft, numLaps);
    return true;
}

void TGfcFile::Decode(Fft& fft, uint16_t numLaps)
{
    fft.SetNumPoints(kGfcFilterPoints); // as filtering lap by lap with it would leave it
    DecodeLaps(numLaps,
               CompanionSampleBudget(m_Size, uint32_t(kGfcSamplesPerBlock * kGfcBlocksPerPage), kCompanionPageBytes),
               [&](auto& recording, const ByteView& bytes, uint16_t lap, uint32_t budget) {
                   recording.ReadLapSamples(bytes, lap, budget);
               });
    FilterLaps();
}

void TGfcFile::FilterLaps()
{
    // The laps are independent of one another once read: each thread takes the next lap and filters it with a
    // transform of its own, so the values are those of one thread filtering lap after lap.
    size_t samples = 0;
    for (const TGfcLapRecording& lap : m_LapData)
        samples += lap.m_NumSamples;
    std::atomic<size_t> next{0};
    RunSideBySide(SideBySideThreads(samples, kSamplesPerThread), [&](size_t) {
        GfcLowPassFilter filter;
        for (size_t lap = next++; lap < m_LapData.size(); lap = next++)
            m_LapData[lap].FilterLap(filter);
    });
}
