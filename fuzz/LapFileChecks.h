// What the lap file fuzz targets do with a decoded image: every use a caller makes, checked.
#pragma once

#include "FuzzRequire.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageCheck.h"
#include "model/lapfile/LapImageLayout.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cstdint>

// The check every reader of lap files (the driver slots, the track manager) makes before decoding: on a file it
// reads as on bytes in memory, and an image it lets through is one a timer wrote by its size, its model and its
// split count, as the decoder reads them.
inline void CheckLapImage(const TLapFile& decoded, const QByteArray& image)
{
    const QString problem = LapImageProblem(image);
    QByteArray bytes = image;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    FuzzRequire(LapFileProblem(file) == problem, "a file is checked as its bytes are");
    if (!problem.isEmpty())
        return;
    constexpr std::array<qsizetype, 4> kSizes{98304, 327680, 589824, 2228224};
    constexpr std::array<uint16_t, 4> kModels{4815, 4937, 5261, 5388};
    FuzzRequire(std::find(kSizes.begin(), kSizes.end(), image.size()) != kSizes.end(),
                "an accepted image has a timer's memory size");
    FuzzRequire(std::find(kModels.begin(), kModels.end(), decoded.m_LaptimerModel) != kModels.end(),
                "an accepted image names a timer model");
    FuzzRequire(decoded.m_SplitCount <= LapImageLayout::kMaxSplitCount, "an accepted image has at most 8 splits");
}

// Checks the image as the readers do before decoding (above), then
// uses everything a caller may touch after a load: laps, splits, runs, statistics, the
// enabled flags, the free area, one lap decoded again on its own and a copied lap.
// `freeOffset` and `fieldSize` pick where the free-area accessors look.
inline void ExerciseLapFile(TLapFile& file, const QByteArray& image, uint32_t freeOffset, uint16_t fieldSize)
{
    CheckLapImage(file, image);
    if (file.m_SplitCount > LapImageLayout::kMaxSplitCount)
        FuzzRequire(file.m_LastLap == 0, "a damaged split count leaves no laps");
    else
        FuzzRequire(file.m_LastLap <= LapImageLayout::MaxLapsInRecordArea(file.m_SplitCount),
                    "every lap's records lie in the record area");
    FuzzRequire(file.m_LapList.size() == size_t(file.m_LastLap) + 1, "one lap entry per lap");
    for (int r = 1; r <= file.m_Runs; ++r)
        FuzzRequire(file.m_StartRun[size_t(r)] >= 1 && file.m_EndRun[size_t(r)] <= file.m_LastLap,
                    "runs lie within the laps");
    for (int lap = 1; lap <= file.m_LastLap; ++lap) {
        const TLapRecording* rec = file.Lap(lap);
        FuzzRequire(rec != nullptr, "every lap exists");
        FuzzRequire(rec->m_SpeedCount <= rec->m_RPM.size(), "decoded samples fit the arrays");
        FuzzRequire(rec->m_Gear.size() == rec->m_RPM.size() && rec->m_Position.size() == rec->m_RPM.size(),
                    "a lap's arrays have one length");
        FuzzRequire(rec->m_Lap_LogEnd <= uint32_t(image.size()), "the log window ends inside the image");
        for (int s = 0; s <= file.m_SplitCount + 1; ++s)
            (void)file.GetTime(uint16_t(lap), uint8_t(s));
    }
    FuzzRequire(file.Lap(0) == nullptr && file.Lap(file.m_LastLap + 1) == nullptr, "no lap outside 1..last");
    FuzzRequire(file.Split(1, file.m_SplitCount + 2) == nullptr, "no split past the last sector");

    file.CalcMinMax();
    for (int lap = 1; lap <= file.m_LastLap; lap += 2)
        file.SetEnabled(uint16_t(lap), false);
    file.CalcMinMax();

    bool ok = false;
    const uint32_t freeSize = file.FreeAreaSize();
    (void)file.GetByte(freeOffset, &ok);
    FuzzRequire(ok == (freeOffset < freeSize), "a free-area byte is read only inside the free area");
    (void)file.GetString(freeOffset, fieldSize, &ok);
    (void)file.GetPChar(freeOffset, &ok);
    const QByteArray before = file.Image();
    if (file.PutString(QStringLiteral("Fuzz"), freeOffset, fieldSize)) {
        FuzzRequire(uint64_t(freeOffset) + fieldSize + 1 <= freeSize, "a text is stored only inside the free area");
        FuzzRequire(file.Image().size() == before.size(), "storing a text keeps the image size");
    } else {
        FuzzRequire(file.Image() == before, "a refused text store changes nothing");
    }
    if (file.PutByte(freeOffset, 0x5A)) {
        bool read = false;
        FuzzRequire(file.GetByte(freeOffset, &read) == 0x5A && read, "a stored byte reads back");
    }

    // One lap decoded on its own (as the viewing code does) and a copy of it.
    if (file.m_LastLap > 0) {
        const ByteView view(reinterpret_cast<const uint8_t*>(image.constData()), size_t(image.size()));
        const uint16_t lapNo = uint16_t(1 + freeOffset % file.m_LastLap);
        TLapRecording alone;
        alone.LoadLapRecording(file.DecodeContext(), view, lapNo);
        // In the file the laps share one sample budget, so a lap may keep fewer samples there.
        FuzzRequire(file.Lap(lapNo)->m_SpeedCount <= alone.m_SpeedCount, "a lap keeps no more samples in the file");
        TLapRecording copy;
        copy.SetFrom(alone);
        FuzzRequire(copy.m_SpeedCount == alone.m_SpeedCount && copy.m_RPM.size() == alone.m_RPM.size(),
                    "a copied lap keeps its samples");
    }
}
