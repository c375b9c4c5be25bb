// The track library: one item per track name found in the Tracks folder, the folder scan and the file sizes and dates it shows.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One track name of the Tracks folder: its picture and its track file, either of which may be missing.
class TTrackFile
{
public:
    QString fBillede; // full path of the picture ".jpg"; empty when there is none
    QString fNavn; // track name: the file name up to (not including) its last "."
    QString fTrackFile; // full path of the track file ".vtr"; empty when there is none
    int fTrackNo = 0; // running number of the picture in scan order, from 1; 0 without picture
    QString fBilledDato; // date of the picture file as "dd/mm/yy"
    QString fOrginalFileName; // the track file's "FileName": the g-force file it was built from
    QString fLapLength; // the track file's "LapLength" as "%1.1f m"
    QString fLapNo; // the track file's "LapNo" as text
    QString fError; // why the track file cannot be loaded (it names the file); empty for a sound file or none
};

// The list of tracks; it owns its items, which keep their addresses until the list is cleared.
class TTrackList
{
public:
    // The first item whose name is exactly `aTrackNavn` (letter case counts), or none.
    TTrackFile* FindTrack(const QString& aTrackNavn) const;
    void ClearTracks();
    TTrackFile* Add(const QString& name);

    int Count() const { return int(m_Items.size()); }
    TTrackFile* Item(int index) const; // none outside 0..Count() - 1
    bool IsEmpty() const { return m_Items.empty(); }

private:
    std::vector<std::unique_ptr<TTrackFile>> m_Items;
};

// Fills `list` anew from `tracksFolder`: every file whose extension is ".jpg" or ".vtr" in any
// letter case, in the order of names sorted without regard to case; a picture and a track
// file of exactly the same name share one item, so names differing only in letter case are
// listed apart. Pictures are numbered in that order and dated; each track file's original
// file, lap length and lap are read. A file that cannot be read leaves its cells empty; the
// reason why a file cannot be loaded (its container or its track unreadable) is kept with its item (`fError`), and
// the scan goes on. A name that cannot name a track (`IsValidTrackName`: empty, with "\" or
// control characters) is not listed, so every listed track can be selected.
void ScanTrackFolder(const QString& tracksFolder, TTrackList& list);

// The cells a track file gives its row: empty when the file cannot be read (or lacks the value).
struct TTrackListInfo
{
    QString originalFileName;
    QString lapLength; // "%1.1f m"
    QString lapNo;
    QString error; // why the file cannot be loaded as a track, naming it; empty for a sound file
};
TTrackListInfo ReadTrackListInfo(const QString& trackFile);

// The date of a picture file as its row shows it, "dd/mm/yy" of the file's local modification
// time; today's date when the file system gives none.
QString TrackFileDate(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

// A file size as text: below 1,024 the number and " bytes"; below 1,048,576 the size in Kb,
// below 1,073,741,824 in Mb, else in Gb, each with at most two decimals (trailing zeros
// dropped, halves rounded up) and "." as separator: 1536 gives "1.5 Kb".
QString FormatFileSize(int64_t size);

// Deletes the picture and the track file of `track` (those the scan found, whatever their
// letter case); a file that is already gone is no error. False with `error` set when a file
// stays.
bool DeleteTrackFiles(const TTrackFile& track, QString* error = nullptr);

// The question asked before a track is deleted (caption "Delete Track").
QString TrackDeleteQuestion(const QString& name);
