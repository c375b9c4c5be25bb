// libFuzzer target: the track file reader (both container forms) on arbitrary bytes, its labels and embedded track read.
// Covers: src/library/track/TrackFile.cpp src/library/track/TrackLabelRec.cpp
#include "library/track/TrackFile.h"
#include "model/track/ReferenceTrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.vtr").arg(QCoreApplication::applicationPid());
    {
        // The QFile lives only inside this block, so it is closed and its bytes flushed before
        // ReadTrackFile opens the same path.
        QFile file(path);
        // Truncate matters here because the path is reused for every input; without it a short
        // input would keep the tail of a longer earlier one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    const auto track = ReadTrackFile(path, &error);
    if (!track)
        return 0;
    // Summing sizes makes the fuzzer touch every buffer the reader filled: name, background, each
    // label's record and font and their re-encoding. The total is thrown away.
    size_t sum = size_t(track->Name.size()) + size_t(track->Background.value_or(QByteArray()).size());
    for (const TTrackFileLabel& label : track->Labels) {
        if (label.Record)
            sum += size_t(label.Record->ToBytes().size() + label.Record->Caption.size());
        if (label.Font)
            sum += size_t(label.Font->ToBytes().size() + label.Font->FaceName.size());
    }
    if (!track->Track.isEmpty()) {
        TReferenceTrack reference;
        // A track the reference loader refuses is allowed here. Only a track that loads has its
        // curve samples counted.
        if (reference.LoadFromBytes(track->Track, QStringLiteral("Track"), &error))
            sum += reference.GetNumCurveSamples();
    }
    (void)sum;
    return 0;
}
