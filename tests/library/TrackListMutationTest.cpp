// Seeded mutation test of the track library's scan: a Tracks folder holding every damaged form of a valid track file
// lists each track once, with its cells read soundly or left empty, beside the intact track; the scan writes nothing.
#include "TrackTestSupport.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackList.h"
#include "support/DamagedFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TrackListMutation, AFolderOfDamagedTrackFilesListsEachOnceAndKeepsTheIntactOne)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    TTrackFileData values = SampleValues();
    values.Track = BuiltTrack(400.0).SaveToBytes();
    values.FileName = QStringLiteral("Lydersholm.gfc");
    values.LapNo = 3;
    values.LapLength = 1234.5;
    ASSERT_TRUE(WriteTrackFile(folder.filePath("Intact.vtr"), values));
    const QByteArray valid = ReadFileBytes(folder.filePath("Intact.vtr"));
    // A huge file costs the scan no more than its container's directory: 64 MB is past every bound.
    const std::vector<DamagedFile> damaged = DamagedVariants(valid, 4101, 64 * 1024 * 1024);
    for (size_t i = 0; i < damaged.size(); ++i)
        ASSERT_TRUE(WriteFileBytes(folder.filePath(QStringLiteral("Damaged %1.vtr").arg(i)), damaged[i].bytes));
    // Damaged names beside them: one that cannot name a track, a picture that shares a track's name, one of another
    // letter case.
    ASSERT_TRUE(WriteFileBytes(folder.filePath("Bad\x01name.vtr"), valid));
    ASSERT_TRUE(WriteFileBytes(folder.filePath("Intact.jpg"), damaged[5].bytes));
    ASSERT_TRUE(WriteFileBytes(folder.filePath("INTACT.VTR"), damaged[30].bytes));

    TTrackList list;
    ScanTrackFolder(dir.path(), list);
    EXPECT_EQ(list.Count(), int(damaged.size()) + 2);
    EXPECT_EQ(list.FindTrack("Bad\x01name"), nullptr);
    const TTrackFile* intact = list.FindTrack("Intact");
    ASSERT_NE(intact, nullptr);
    EXPECT_EQ(intact->fOrginalFileName, "Lydersholm.gfc");
    EXPECT_EQ(intact->fLapLength, "1234.5 m");
    EXPECT_EQ(intact->fLapNo, "3");
    EXPECT_EQ(intact->fTrackNo, 1);
    EXPECT_FALSE(intact->fBillede.isEmpty());
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i].what.toStdString());
        const TTrackFile* track = list.FindTrack(QStringLiteral("Damaged %1").arg(i));
        ASSERT_NE(track, nullptr);
        EXPECT_FALSE(track->fTrackFile.isEmpty());
        EXPECT_EQ(track->fTrackNo, 0);
        EXPECT_TRUE(track->fLapLength.isEmpty() || track->fLapLength.endsWith(" m")) << track->fLapLength.toStdString();
        // A file that is no container leaves its cells empty.
        if (damaged[i].bytes.size() < 22)
            EXPECT_TRUE(track->fOrginalFileName.isEmpty() && track->fLapLength.isEmpty() && track->fLapNo.isEmpty());
        EXPECT_EQ(ReadFileBytes(track->fTrackFile), damaged[i].bytes);
    }
    EXPECT_EQ(ReadFileBytes(folder.filePath("Intact.vtr")), valid);
}

} // namespace
