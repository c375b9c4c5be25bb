// Tests of the track library: the folder scan, its cells, file sizes and dates, deleting, and the grid's table model.
#include "library/track/TrackList.h"
#include "TrackTestSupport.h"
#include "library/track/TrackListModel.h"
#include "library/track/TrackLoad.h"
#include "model/containers/SingleFileWrapper.h"
#include "platform/PictureCodec.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString OldFixture(const char* name)
{
    return QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/") + QString::fromLatin1(name);
}

void WriteTrack(const QString& path, const QString& fileName, double lapLength, int lapNo)
{
    TTrackFileData values;
    values.FileName = fileName;
    values.LapLength = lapLength;
    values.LapNo = lapNo;
    ASSERT_TRUE(WriteTrackFile(path, values));
}

void SetModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// One row of the scan as text: name|picture|track file|number|date|original|length|lap (paths without folder).
QString RowText(const TTrackFile& t)
{
    return QStringList{t.fNavn,
                       QFileInfo(t.fBillede).fileName(),
                       QFileInfo(t.fTrackFile).fileName(),
                       QString::number(t.fTrackNo),
                       t.fBilledDato,
                       t.fOrginalFileName,
                       t.fLapLength,
                       t.fLapNo}
        .join('|');
}

TEST(TrackList, ScanListsOneItemPerNameWithItsCells)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    WriteTrack(f + "Ring.vtr", "RUN1.GFC", 1234.56, 7);
    ASSERT_TRUE(WriteFileBytes(f + "Ring.jpg", "jpeg"));
    ASSERT_TRUE(WriteFileBytes(f + "Alone.JPG", "jpeg")); // a picture without track file
    WriteTrack(f + "Bare.Vtr", "B.GFC", 80.75, 12); // a track file without picture
    ASSERT_TRUE(WriteFileBytes(f + "Broken.vtr", "neither container")); // unreadable: empty cells
    ASSERT_TRUE(QFile::copy(OldFixture("track-old.vtr"), f + "Old.vtr"));
    ASSERT_TRUE(WriteFileBytes(f + "notes.txt", "other files are skipped"));
    ASSERT_TRUE(WriteFileBytes(f + "noextension", ""));
    ASSERT_TRUE(WriteFileBytes(f + "v1.2.vtr", "")); // the name runs to the last point
    ASSERT_TRUE(QDir(dir.path()).mkpath("Folder.vtr")); // folders are not tracks
    WriteTrack(f + "ring.vtr", "OTHER.GFC", 1.0, 1); // differs from "Ring" in letter case only
    const QDateTime day(QDate(2024, 3, 9), QTime(14, 5));
    for (const char* picture : {"Ring.jpg", "Alone.JPG"})
        SetModified(f + picture, day);

    TTrackList list;
    list.Add("stale item"); // a scan starts afresh
    ScanTrackFolder(dir.path(), list);
    QStringList rows;
    for (int i = 0; i < list.Count(); ++i)
        rows << RowText(*list.Item(i));
    const QStringList expected{
        "Alone|Alone.JPG||1|09/03/24|||",
        "Bare||Bare.Vtr|0||B.GFC|80.8 m|12",
        "Broken||Broken.vtr|0||||",
        "Old||Old.vtr|0||RUN7.GFC|1234.5 m|7",
        "Ring|Ring.jpg|Ring.vtr|2|09/03/24|RUN1.GFC|1234.6 m|7", // names differing in case only: apart
        "ring||ring.vtr|0||OTHER.GFC|1.0 m|1",
        "v1.2||v1.2.vtr|0||||",
    };
    EXPECT_EQ(rows.join('\n').toStdString(), expected.join('\n').toStdString());

    // Lookups by name are exact.
    ASSERT_TRUE(list.FindTrack("Ring"));
    EXPECT_EQ(list.FindTrack("Ring")->fOrginalFileName, "RUN1.GFC");
    EXPECT_EQ(list.FindTrack("ring")->fOrginalFileName, "OTHER.GFC");
    EXPECT_EQ(list.FindTrack("RING"), nullptr);
    EXPECT_EQ(list.Item(list.Count()), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    list.ClearTracks();
    EXPECT_TRUE(list.IsEmpty());
    ScanTrackFolder(dir.filePath("missing"), list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TrackList, CellsOfTheTwoContainerForms)
{
    QTemporaryDir dir;
    // The ZIP form's lap is its text as stored, its length a number with either separator.
    auto zip = TSingleFileWrapper::Initialize(dir.filePath("a.vtr"), true);
    zip->WriteString("FILENAME", "X.GFC");
    zip->WriteFile("LapLength", QByteArray("99,96"));
    zip->WriteFile("LapNo", QByteArray("0012"));
    ASSERT_TRUE(zip->Close());
    const TTrackListInfo a = ReadTrackListInfo(dir.filePath("a.vtr"));
    EXPECT_EQ(a.originalFileName, "X.GFC");
    EXPECT_EQ(a.lapLength, "100.0 m");
    EXPECT_EQ(a.lapNo, "0012");

    const TTrackListInfo old = ReadTrackListInfo(OldFixture("track-old.vtr"));
    EXPECT_EQ(old.originalFileName, "RUN7.GFC");
    EXPECT_EQ(old.lapLength, "1234.5 m");
    EXPECT_EQ(old.lapNo, "7");

    // A damaged older file still gives the cells it can.
    const TTrackListInfo damaged = ReadTrackListInfo(OldFixture("track-old-damaged.vtr"));
    EXPECT_EQ(damaged.lapNo, "7");
    const TTrackListInfo none = ReadTrackListInfo(dir.filePath("missing.vtr"));
    EXPECT_TRUE(none.originalFileName.isEmpty() && none.lapLength.isEmpty() && none.lapNo.isEmpty());
}

// The scan marks every track file the track selection cannot load, with the reason the load would give: a file in
// neither container form, one without a track, and one whose track (its ".ref" text) is damaged, which the
// container alone does not show.
TEST(TrackList, ATrackThatCannotBeLoadedCarriesTheLoadsReason)
{
    QTemporaryDir dir;
    TTrackFileData values = SampleValues();
    values.Track = BuiltTrack().SaveToBytes();
    ASSERT_FALSE(values.Track.isEmpty());
    ASSERT_TRUE(WriteTrackFile(dir.filePath("Sound.vtr"), values));
    values.Track = "4\r\nnot a number\r\n";
    ASSERT_TRUE(WriteTrackFile(dir.filePath("Curve.vtr"), values));
    values.Track.clear();
    ASSERT_TRUE(WriteTrackFile(dir.filePath("Empty.vtr"), values));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Text.vtr"), "just some text"));
    for (const char* name : {"Sound.vtr", "Curve.vtr", "Empty.vtr", "Text.vtr"}) {
        SCOPED_TRACE(name);
        QString loadError;
        const bool loads = ReadLoadedTrack(dir.filePath(name), &loadError).has_value();
        const TTrackListInfo info = ReadTrackListInfo(dir.filePath(name));
        EXPECT_EQ(loads, std::string(name) == "Sound.vtr");
        EXPECT_EQ(info.error.toStdString(), loadError.toStdString());
        if (!loads) {
            EXPECT_TRUE(info.error.contains(QLatin1String(name))) << info.error.toStdString();
        }
    }
    // The damaged track keeps the cells its container gives.
    EXPECT_EQ(ReadTrackListInfo(dir.filePath("Curve.vtr")).originalFileName, "RUN7.GFC");
}

TEST(TrackList, FormatFileSizeAtItsBoundaries)
{
    struct Case
    {
        int64_t size;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 Kb"},
        {1536, "1.5 Kb"},
        {1024 + 128, "1.13 Kb"}, // exactly 1.125: halves round up
        {1024 + 10, "1.01 Kb"},
        {1048575, "1024 Kb"}, // just below 1 Mb: 1023.999 rounds to 1024
        {1048576, "1 Mb"},
        {1048576 + 1048576 / 4, "1.25 Mb"},
        {1073741823, "1024 Mb"},
        {1073741824, "1 Gb"},
        {5LL * 1073741824 + 1073741824 / 10, "5.1 Gb"},
        {INT64_MAX, "8589934592 Gb"},
        {-5, "-5 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.size), c.text) << c.size;
}

TEST(TrackList, DatesAndDeleting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("a.jpg"), "x"));
    SetModified(dir.filePath("a.jpg"), QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    EXPECT_EQ(TrackFileDate(dir.filePath("a.jpg")), "31/12/99");
    EXPECT_EQ(TrackFileDate(dir.filePath("gone.jpg"), QDateTime(QDate(2025, 1, 2), QTime(8, 0))), "02/01/25");

    WriteTrack(dir.filePath("Ring.VTR"), "", 0, 0);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Ring.Jpg"), "x"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("ring.jpg"), "another track's picture"));
    TTrackList list;
    ScanTrackFolder(dir.path(), list);
    const TTrackFile* ring = list.FindTrack("Ring");
    ASSERT_TRUE(ring);
    QString error;
    EXPECT_TRUE(DeleteTrackFiles(*ring, &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.jpg", "ring.jpg"}));
    EXPECT_TRUE(DeleteTrackFiles(*ring)); // already gone: no error
    EXPECT_EQ(TrackDeleteQuestion("Ring"),
              "Are you sure you want to delete this track (Ring)?<br>This cannot be undone!");
}

TEST(TrackListModel, ColumnsRowsAndLookups)
{
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray jpeg = EncodeJpegImage(picture, 100);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Ring.jpg"), jpeg));
    WriteTrack(dir.filePath("Ring.vtr"), "R.GFC", 500, 3);
    WriteTrack(dir.filePath("Bare.vtr"), "B.GFC", 80, 1);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Bad.jpg"), "not a picture"));
    TTrackList list;
    ScanTrackFolder(dir.path(), list);

    TTrackListModel model;
    model.Fill(list);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 7);
    QStringList fields, captions;
    for (const TTrackGridColumn& c : TTrackListModel::Columns()) {
        fields << c.fieldName;
        captions << model.headerData(int(fields.size() - 1), Qt::Horizontal).toString();
    }
    EXPECT_EQ(fields,
              (QStringList{"Key", "Thumpnail", "TrackName", "TrackFileDate", "OriginalFile", "OriginalLength",
                           "OriginalLap"}));
    EXPECT_EQ(captions,
              (QStringList{"Key", "Thumpnail", "TrackName", "Track File Date", "Original File", "Original Length",
                           "Original Lap"}));
    EXPECT_FALSE(TTrackListModel::Columns()[0].visible);
    EXPECT_FALSE(TTrackListModel::Columns()[1].visible);
    EXPECT_EQ(TTrackListModel::Columns()[0].width, 60);
    EXPECT_EQ(TTrackListModel::Columns()[1].width, 100);
    EXPECT_EQ(TTrackListModel::Columns()[6].width, 120);

    // Rows in scan order: Bad (picture 1), Bare (no picture), Ring (picture 2).
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role);
    };
    EXPECT_EQ(cell(0, TTrackListModel::TrackNameColumn).toString(), "Bad");
    EXPECT_EQ(cell(0, TTrackListModel::KeyColumn).toInt(), 1);
    EXPECT_TRUE(cell(0, TTrackListModel::OriginalFileColumn).toString().isEmpty());
    EXPECT_FALSE(cell(0, TTrackListModel::ThumbnailColumn, Qt::DecorationRole).isValid()); // unreadable picture
    EXPECT_EQ(cell(1, TTrackListModel::KeyColumn).toInt(), 0);
    EXPECT_TRUE(cell(1, TTrackListModel::ThumbnailColumn, TTrackListModel::PictureBytesRole).toByteArray().isEmpty());
    EXPECT_TRUE(cell(1, TTrackListModel::TrackFileDateColumn).toString().isEmpty());
    EXPECT_EQ(cell(1, TTrackListModel::OriginalLengthColumn).toString(), "80.0 m");
    EXPECT_EQ(cell(2, TTrackListModel::OriginalLapColumn).toString(), "3");
    EXPECT_EQ(cell(2, TTrackListModel::ThumbnailColumn, TTrackListModel::PictureBytesRole).toByteArray(), jpeg);
    const QImage shown = cell(2, TTrackListModel::ThumbnailColumn, Qt::DecorationRole).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(Qt::Alignment(cell(2, TTrackListModel::KeyColumn, Qt::TextAlignmentRole).toInt()) & Qt::AlignRight,
              Qt::AlignRight);

    EXPECT_EQ(model.RowOfTrack("Ring"), 2);
    EXPECT_EQ(model.RowOfTrack("ring"), -1); // exact, as the grid compares
    EXPECT_EQ(model.KeyOfRow(2), 2);
    EXPECT_EQ(model.KeyOfRow(9), -1);
    EXPECT_EQ(model.RowOfKey(1), 0);
    EXPECT_EQ(model.RowOfKey(7), -1);
}

// A row keeps its picture's bytes for as long as the grid shows it: they take memory for the picture, not for the
// largest picture file the grid would show (each row held 64 MB of reserved memory, a library of 30 tracks 2 GB).
TEST(TrackListModel, ARowsPictureTakesMemoryForWhatTheFileHolds)
{
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray jpeg = EncodeJpegImage(picture, 100);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("Ring.jpg"), jpeg));
    WriteTrack(dir.filePath("Ring.vtr"), "R.GFC", 500, 3);
    TTrackList list;
    ScanTrackFolder(dir.path(), list);
    const std::vector<TTrackGridRow> rows = TrackGridRows(list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].thumbnail, jpeg);
    EXPECT_LT(rows[0].thumbnail.capacity(), jpeg.size() + 4096);
}

} // namespace
