// The track library's items, the scan of the Tracks folder and the texts of its cells.
#include "library/track/TrackList.h"
#include "model/text/Tr.h"

#include "library/track/TrackFile.h"
#include "library/track/TrackCurve.h"
#include "library/track/TrackNames.h"
#include "model/containers/SfdsReader.h"
#include "model/containers/SingleFileWrapper.h"
#include "model/files/Paths.h"
#include "model/files/StdRutines.h"
#include "model/text/ShownNumber.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

QString LapLengthText(double metres)
{
    // A NaN or infinite length shows as an empty cell.
    return std::isfinite(metres) ? ShownFormat(QStringLiteral("%1.1f m"), {metres}) : QString();
}

// The positive `size` / `unit` with at most two decimals, trailing zeros dropped: rounded to
// hundredths, halves up, in whole-number arithmetic so that no size rounds the wrong way.
QString Hundredths(int64_t size, int64_t unit)
{
    // The 128-bit product keeps size * 100 from overflowing for any int64 size, and adding half
    // the unit before dividing rounds halves up. For 1536 / 1024: (153600 + 512) / 1024 = 150
    // hundredths.
    const unsigned __int128 hundredths = ((unsigned __int128)size * 100 + uint64_t(unit) / 2) / uint64_t(unit);
    QString text = QString::number(uint64_t(hundredths / 100));
    // 150 hundredths gives "1" and fraction 50, written "1.50" and chopped to "1.5". A nonzero
    // two-digit fraction can end in at most one zero, so one chop is enough.
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return text;
}

} // namespace

TTrackFile* TTrackList::FindTrack(const QString& aTrackNavn) const
{
    for (const auto& item : m_Items) {
        if (item->fNavn == aTrackNavn)
            return item.get();
    }
    return nullptr;
}

void TTrackList::ClearTracks()
{
    m_Items.clear();
}

TTrackFile* TTrackList::Add(const QString& name)
{
    auto item = std::make_unique<TTrackFile>();
    item->fNavn = name;
    m_Items.push_back(std::move(item));
    return m_Items.back().get();
}

TTrackFile* TTrackList::Item(int index) const
{
    return index >= 0 && index < Count() ? m_Items[size_t(index)].get() : nullptr;
}

void ScanTrackFolder(const QString& tracksFolder, TTrackList& list)
{
    // The list is cleared first, so the items of an earlier scan, and any pointers to them, are
    // gone even when the folder is empty or unnamed.
    list.ClearTracks();
    if (tracksFolder.isEmpty())
        return;
    const QString folder = WithTrailingSlash(tracksFolder);
    int pictures = 0;
    for (const QString& fileName : TStdRutines::GetFolderContent(folder)) {
        // A file name without "." is skipped. Name and extension split at the last ".", so
        // "a.b.VTR" is track "a.b" with extension ".vtr".
        const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
        if (point < 0)
            continue;
        const QString ext = fileName.mid(point).toLower();
        const bool picture = ext == QLatin1String(".jpg");
        if (!picture && ext != QLatin1String(".vtr"))
            continue;
        const QString name = fileName.left(point);
        if (!IsValidTrackName(name))
            continue;
        // A picture and a track file of exactly the same name meet in one item, whichever the
        // folder lists first.
        TTrackFile* item = list.FindTrack(name);
        if (!item)
            item = list.Add(name);
        const QString path = folder + fileName;
        if (picture) {
            item->fBillede = path;
            // Pictures are numbered in the order the folder content lists them, across all tracks.
            item->fTrackNo = ++pictures;
            item->fBilledDato = TrackFileDate(path);
        } else {
            item->fTrackFile = path;
            // The track file's cells and its load error both come from a full read of the file.
            const TTrackListInfo info = ReadTrackListInfo(path);
            item->fOrginalFileName = info.originalFileName;
            item->fLapLength = info.lapLength;
            item->fLapNo = info.lapNo;
            item->fError = info.error;
        }
    }
}

TTrackListInfo ReadTrackListInfo(const QString& trackFile)
{
    TTrackListInfo info;
    // Read whole as a load would, its track too, so that a file the track selection cannot load is marked before it
    // is chosen (a damaged track would otherwise be taken as the selected one and fail only then).
    if (const auto file = ReadTrackFile(trackFile, &info.error))
        ReadTrackCurve(trackFile, *file, &info.error);
    else if (info.error.isEmpty())
        info.error = trackFile;
    // The single-file wrapper is tried first. When it opens, the SFDS reader is not used at all.
    if (const auto zip = TSingleFileWrapper::Initialize(trackFile, false)) {
        info.originalFileName = zip->ReadString(QStringLiteral("FileName"));
        info.lapLength = LapLengthText(zip->ReadDouble(QStringLiteral("LapLength")));
        info.lapNo = zip->ReadString(QStringLiteral("LapNo"));
        return info;
    }
    const auto sfds = TSFDSFileReader::Create(trackFile);
    if (!sfds)
        return info;
    if (const auto name = sfds->OpenStream(QStringLiteral("FileName")))
        info.originalFileName = FromWin1252(*name);
    // LapLength is eight little-endian bytes copied bit for bit into a double. A shorter or
    // missing stream leaves the cell empty.
    if (const auto length = sfds->OpenStream(QStringLiteral("LapLength")); length && length->size() >= 8) {
        const uint64_t bits = qFromLittleEndian<uint64_t>(length->constData());
        double metres;
        std::memcpy(&metres, &bits, sizeof metres);
        info.lapLength = LapLengthText(metres);
    }
    // LapNo is four little-endian bytes read as a signed 32-bit number.
    if (const auto lap = sfds->OpenStream(QStringLiteral("LapNo")); lap && lap->size() >= 4)
        info.lapNo = QString::number(qFromLittleEndian<int32_t>(lap->constData()));
    return info;
}

QString TrackFileDate(const QString& path, const QDateTime& now)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    // An invalid modification time falls back to `now`, which defaults to the current time.
    return (modified.isValid() ? modified : now).toString(QStringLiteral("dd/MM/yy"));
}

QString FormatFileSize(int64_t size)
{
    // Binary units: 1023 gives "1023 bytes", and 1,048,576 is exactly 100 hundredths of a
    // megabyte, shown as "1 Mb".
    constexpr int64_t kb = 1024, mb = kb * 1024, gb = mb * 1024;
    if (size < kb)
        return QString::number(size) + QStringLiteral(" bytes");
    if (size < mb)
        return Hundredths(size, kb) + QStringLiteral(" Kb");
    if (size < gb)
        return Hundredths(size, mb) + QStringLiteral(" Mb");
    return Hundredths(size, gb) + QStringLiteral(" Gb");
}

bool DeleteTrackFiles(const TTrackFile& track, QString* error)
{
    bool ok = true;
    // Both files are tried even after one fails, so `error` ends up naming the last file that
    // stayed.
    for (const QString& path : {track.fTrackFile, track.fBillede}) {
        // An empty path (the item has no such file), or a file already gone, is passed over and
        // does not count as a failure.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        if (!QFile::remove(path)) {
            ok = false;
            if (error)
                *error = Tr("Cannot delete \"%1\".").arg(path);
        }
    }
    return ok;
}

QString TrackDeleteQuestion(const QString& name)
{
    // The name is HTML-escaped because the question is markup (it holds <br>).
    return Tr("Are you sure you want to delete this track (%1)?<br>This cannot be undone!")
        .arg(name.toHtmlEscaped());
}
