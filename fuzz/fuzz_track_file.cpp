// libFuzzer target: the track file reader (both container forms) on arbitrary bytes, its labels and embedded track read, written back alike.
// Covers: src/library/track/TrackFile.cpp src/library/track/TrackLabelRec.cpp
#include "FuzzRequire.h"
#include "library/track/TrackFile.h"
#include "model/text/NumberText.h"
#include "model/track/ReferenceTrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A face name as the writer stores it: a name that filled the whole field without a terminating
// zero reads whole, and keeps one character less when written, so that the zero fits.
QString WrittenFaceName(const QString& name)
{
    return name.left(TTrackLabelFont::kFaceNameChars - 1);
}

// What a track read from any file reads as once the program has saved it: the ZIP form, the lap
// length to the digits that form keeps, a colour and a background entry always there, every label
// slot and font written (a free slot as a default label record, a missing font as a default font).
TTrackFileData AsSaved(TTrackFileData d)
{
    d.Format = TTrackFileFormat::Zip;
    // The named-value form stores a real as text of 15 significant digits.
    d.LapLength = StrToFloatAnySep(FloatToStrGeneral(d.LapLength));
    d.TrackColor = d.TrackColor.value_or(0);
    d.Background = d.Background.value_or(QByteArray());
    for (TTrackFileLabel& label : d.Labels) {
        if (!label.Record)
            label.Record = TTrackLabelRec();
        if (!label.Font)
            label.Font = TTrackLabelFont();
        label.Font->FaceName = WrittenFaceName(label.Font->FaceName);
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.vtr").arg(QCoreApplication::applicationPid());
    static const QString saved =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1-saved.vtr").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    const auto track = ReadTrackFile(path, &error);
    if (!track) {
        FuzzRequire(!error.isEmpty(), "a refused track file says why");
        return 0;
    }
    FuzzRequire(std::isfinite(track->LapLength), "the lap length is a number");
    for (const TTrackFileLabel& label : track->Labels) {
        if (label.Record) {
            FuzzRequire(label.Record->Caption.size() <= TTrackLabelRec::kMaxCaption, "a caption fits its field");
            FuzzRequire(TTrackLabelRec::FromBytes(label.Record->ToBytes()) == *label.Record,
                        "a label record writes back as it was read");
        }
        if (label.Font) {
            FuzzRequire(label.Font->FaceName.size() <= TTrackLabelFont::kFaceNameChars, "a face name fits its field");
            TTrackLabelFont written = *label.Font;
            written.FaceName = WrittenFaceName(written.FaceName);
            FuzzRequire(TTrackLabelFont::FromBytes(label.Font->ToBytes()) == written,
                        "a label font writes back as it was read");
        }
    }
    if (!track->Track.isEmpty()) {
        TReferenceTrack reference;
        if (reference.LoadFromBytes(track->Track, QStringLiteral("Track"), &error))
            (void)reference.GetNumCurveSamples();
    }
    // The track manager saves what it read; the saved file reads back alike.
    QFile::remove(saved);
    FuzzRequire(WriteTrackFile(saved, *track, &error), "a track read saves again");
    const auto again = ReadTrackFile(saved, &error);
    FuzzRequire(again && *again == AsSaved(*track), "a saved track reads back as it was");
    return 0;
}
