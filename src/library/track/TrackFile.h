// The ".vtr" track file: its named values as one plain record, the writer and the readers of both container forms.
#pragma once

#include "library/track/TrackLabelRec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// One label of a track file as read: its record and font entries, either of which may be missing.
struct TTrackFileLabel
{
    std::optional<TTrackLabelRec> Record; // none: no entry, or an empty one (the label stays off)
    std::optional<TTrackLabelFont> Font; // none: no entry (the label keeps the font it has)
    bool operator==(const TTrackFileLabel&) const = default;
};

// Which container a track file was read from.
enum class TTrackFileFormat { Zip, Older };

// Every named value of a track file, in the order they are written.
struct TTrackFileData
{
    static constexpr int kLabelCount = 30;

    std::optional<uint32_t> TrackColor; // Windows colour 0x00BBGGRR; none in older files or when no colour
    QString Version = QStringLiteral("1.00");
    QString Name; // the track name
    QString Author;
    QString FileName; // the g-force file the track was built from, without folder
    int32_t LapNo = 0; // the lap the track was built from
    double LapLength = 0; // metres the curve was fitted to
    std::optional<QByteArray> Background; // the background picture file; none: no entry; empty: no picture
    int32_t Rotation = 0; // hundredths of a radian
    int32_t Calibration = 0; // g-force scale, thousandths
    int32_t TrackWidth = 0; // line width, pixels
    bool JoinEnds = false;
    bool AlignVectors = false;
    bool SwapXY = false;
    bool MirrorX = false;
    bool MirrorY = false;
    bool Tile = false; // tile the background picture
    bool Stretch = false; // stretch the background picture
    QByteArray Snapshot; // the editor's chart as a bitmap file ("BackGround1")
    QByteArray Thumbnail; // the JPEG thumbnail
    QByteArray Track; // the reference track's ".ref" text; empty: none
    std::array<TTrackFileLabel, kLabelCount> Labels; // labels 1 to 30

    TTrackFileFormat Format = TTrackFileFormat::Zip; // set by the readers

    bool operator==(const TTrackFileData&) const = default;
};

// The entry names in the order a track file is written: "TrackColor" to "Track", then
// "LabelRec1", "Font1", ... "LabelRec30", "Font30" (81 names).
QStringList TrackFileEntryNames();

// Writes the track file in one piece through a temporary file: every entry in the order of
// `TrackFileEntryNames`, a missing background as an empty entry, a missing label as a free
// label slot (mode off, hidden, no icon) and a missing font as 96 zero bytes. On failure the
// file that was there is left whole and `error` says why.
bool WriteTrackFile(const QString& path, const TTrackFileData& data, QString* error = nullptr);

// Reads a track file: a ZIP container, else the older container. Entry names are matched
// without regard to letter case, so "FileName" finds "Filename". A missing value gives its
// empty value; numbers with "." or "," read the same. None with `error` set when the file is
// missing, neither container form can open it, or an entry that is there cannot be read
// (the picture entries aside: an unreadable background counts as no picture, an unreadable
// snapshot or thumbnail as empty), so a damaged file is never taken in part.
std::optional<TTrackFileData> ReadTrackFile(const QString& path, QString* error = nullptr);
