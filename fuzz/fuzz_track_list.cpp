// libFuzzer target: the track library's scan of a Tracks folder whose file names and track files come from the input.
// The input is up to six file names, one a line, then two NUL bytes and the bytes every file of the folder holds
// (a track file in either container, or anything). The scan lists each usable name once, reads every track file's
// cells or leaves them empty, and never writes a file.
// Covers: src/library/track/TrackList.cpp
#include "FuzzFiles.h"
#include "FuzzRequire.h"
#include "library/track/TrackList.h"
#include "library/track/TrackNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-tracks-%1").arg(QCoreApplication::applicationPid());
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf(QByteArray("\0\0", 2));
    const QByteArray names = split < 0 ? QByteArray() : input.left(split);
    const QByteArray body = split < 0 ? input : input.mid(split + 2);

    QDir folder(path);
    folder.removeRecursively();
    if (!QDir().mkpath(path))
        return 0;
    QStringList written;
    for (const QByteArray& line : names.split('\n')) {
        const QString name = QString::fromUtf8(line);
        // Names the file system cannot hold as one file in the folder are not the scan's to judge.
        if (written.size() == 6 || name.isEmpty() || name.contains(u'/') || name.contains(QChar(0))
            || name == QLatin1String(".") || name == QLatin1String("..") || line.size() > 200 || written.contains(name))
            continue;
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size())
            written << name;
    }

    TTrackList list;
    ScanTrackFolder(path, list);
    FuzzRequire(list.Count() <= written.size(), "no track without a file");
    QSet<QString> listed;
    int pictures = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TTrackFile* track = list.Item(i);
        FuzzRequire(track && IsValidTrackName(track->fNavn), "every listed name can name a track");
        FuzzRequire(!listed.contains(track->fNavn), "every name is listed once");
        listed.insert(track->fNavn);
        FuzzRequire(!track->fBillede.isEmpty() || !track->fTrackFile.isEmpty(), "every track has a file");
        FuzzRequire(list.FindTrack(track->fNavn) == track, "a listed track is found by its name");
        if (!track->fBillede.isEmpty()) {
            FuzzRequire(track->fTrackNo == ++pictures, "pictures are numbered in order");
            FuzzRequire(track->fBilledDato.size() == 8, "a picture's date is dd/mm/yy");
        } else {
            FuzzRequire(track->fTrackNo == 0, "a track without picture has no number");
        }
        if (!track->fTrackFile.isEmpty())
            FuzzRequire(track->fLapLength.isEmpty() || track->fLapLength.endsWith(QLatin1String(" m")),
                        "a lap length reads in metres");
        else
            FuzzRequire(track->fLapLength.isEmpty() && track->fLapNo.isEmpty() && track->fOrginalFileName.isEmpty(),
                        "a picture alone has no track cells");
    }
    for (const QString& name : written)
        FuzzRequire(ReadBack(folder.filePath(name)) == body, "the scan never writes a file");
    folder.removeRecursively();
    return 0;
}
