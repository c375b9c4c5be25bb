// libFuzzer target: the reference-track text reader on arbitrary bytes, then its curve and parts walked.
#include "model/track/ReferenceTrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Load takes the name without extension and reads "<name>.ref".
    static const QString base =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1").arg(QCoreApplication::applicationPid());
    {
        QFile file(base + QStringLiteral(".ref"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TReferenceTrack track;
    QString error;
    if (!track.Load(base, &error))
        return 0;
    double sum = 0;
    for (uint16_t i = 0; i < track.GetNumCurveSamples(); ++i)
        sum += track.GetCurveX(i) + track.GetCurveY(i);
    for (int part = 0; part < track.GetNumPathParts(); ++part)
        sum += track.GetPathPartStart(part) + track.GetPathPartStop(part) + track.GetPathPartType(part);
    sum += track.GetCurveLength();
    (void)sum;
    return 0;
}
