// libFuzzer target: the reference-track text reader on arbitrary bytes, then saved and reloaded.
// Covers: src/model/track/ReferenceTrackFile.cpp src/model/track/RefNumberText.cpp
//
// A refused file changes nothing; an accepted one holds finite values for every point, saves,
// loads again and saves to the same bytes.
#include "FuzzRequire.h"
#include "model/track/ReferenceTrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Load and Save take the name without extension and use "<name>.ref".
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-ref-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    const QString input = folder + QStringLiteral("/input");
    {
        QFile file(input + QStringLiteral(".ref"));
        if (!made || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    TReferenceTrack track;
    track.m_Driver = QStringLiteral("unchanged");
    QString error;
    FuzzRequire(!TReferenceTrack().Load(folder + QStringLiteral("/missing"), &error) && !error.isEmpty(),
                "a missing file is refused with a reason");
    FuzzRequire(!TReferenceTrack().Save(folder + QStringLiteral("/empty"), &error),
                "a track without a curve is not saved");
    if (!track.Load(input, &error)) {
        FuzzRequire(!error.isEmpty(), "a refused file says why");
        FuzzRequire(track.m_Driver == QStringLiteral("unchanged") && track.m_NumPathParts == 0
                        && track.m_LapCurveGenerator.aPositionX.empty(),
                    "a refused file changes nothing");
        return 0;
    }

    const TLapCurveGenerator& g = track.m_LapCurveGenerator;
    FuzzRequire(g.m_numSamples + 1 <= TLapCurveGenerator::MaxCurvePoints, "the curve has at most its points");
    for (const std::vector<double>* a :
         {&g.aAccLongitude, &g.aAccLatitude, &g.aSpeed, &g.aPositionX, &g.aPositionY, &g.aTime, &g.aDistance}) {
        FuzzRequire(a->size() == size_t(g.m_numSamples + 1), "every curve value exists for every point");
        for (double v : *a)
            FuzzRequire(std::isfinite(v), "a curve value is a finite number");
    }
    FuzzRequire(size_t(track.m_NumPathParts) == track.m_PathPartStart.size(), "one start per part");
    double sum = track.GetCurveLength();
    for (int part = 0; part < track.GetNumPathParts(); ++part)
        sum += track.GetPathPartStart(part) + track.GetPathPartStop(part) + track.GetPathPartType(part);
    (void)sum;

    // Saved, it loads again, and saving that gives the same bytes: the file is stable.
    if (!g.aPositionX.empty()) {
        const QString first = folder + QStringLiteral("/first"), second = folder + QStringLiteral("/second");
        FuzzRequire(track.Save(first, &error), "an accepted track can be saved");
        TReferenceTrack reloaded;
        FuzzRequire(reloaded.Load(first, &error), "a saved track loads");
        FuzzRequire(reloaded.Save(second, &error), "a reloaded track can be saved");
        FuzzRequire(ReadWhole(first + QStringLiteral(".ref")) == ReadWhole(second + QStringLiteral(".ref")),
                    "saving a reloaded track writes the same file");
    }
    return 0;
}
