// Tests of the save-lap dialog's logic: Cancel's scratch-file deletion, the target slot, tracks, the sheet on OK.
#include "library/driver/SaveLapDialog.h"
#include "support/KartSetupPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only files whose base name is exactly "received" are deleted, with any extension, including an
// empty one after the dot, and in any letter case. "received" without a dot, "receivedlap" and "my
// received.lap" stay. The "received.folder" directory stays because only files are removed.
TEST(SaveLapDialog, CancelLeavesNoScratchFiles)
{
    QTemporaryDir dir;
    const QStringList scratch{"received.lap", "received.gfc", "received.pwv", "received.ifr",
                              "received.lmd", "RECEIVED.LAP", "received.set", "received."};
    const QStringList kept{"Trelvik.ini", "receivedlap", "my received.lap", "received"};
    for (const QString& name : scratch + kept)
        ASSERT_TRUE(WriteFileBytes(dir.filePath(name), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("received.folder"));
    EXPECT_TRUE(SaveLapDialog::DeleteReceivedFiles(dir.path()));
    // Hidden entries are included so that no leftover file can escape the comparison.
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected = kept + QStringList{"received.folder"};
    expected.sort();
    EXPECT_EQ(left, expected);
    // Nothing to delete is no failure.
    EXPECT_TRUE(SaveLapDialog::DeleteReceivedFiles(dir.path()));
    // A folder that does not exist also reports success.
    EXPECT_TRUE(SaveLapDialog::DeleteReceivedFiles(dir.filePath("missing")));
}

TEST(SaveLapDialog, TargetSlot)
{
    struct Case
    {
        int selected, open, slot;
    };
    // The selection is kept only from 1 up to the open count and not above 3; anything else gives
    // slot 1. So 3 of 3 stays 3, but 4 of 4 and -1 of 3 give 1.
    const Case cases[] = {{0, 0, 1}, {0, 2, 1}, {2, 2, 2}, {3, 2, 1}, {3, 3, 3}, {-1, 3, 1}, {4, 4, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SaveLapDialog::TargetSlot(c.selected, c.open), c.slot) << c.selected << " of " << c.open;
}

TEST(SaveLapDialog, TrackNamesAndPictures)
{
    QTemporaryDir dir;
    for (const char* name : {"Vojens.vtr", "aarhus.VTR", "Vojens.jpg", "Notes.txt", "Padborg.vtr"})
        ASSERT_TRUE(WriteFileBytes(dir.filePath(name), "x"));
    // Base names of ".vtr" files in any letter case, sorted without regard to case; other
    // extensions are skipped.
    EXPECT_EQ(SaveLapDialog::TrackNames(dir.path()), (QStringList{"aarhus", "Padborg", "Vojens"}));
    EXPECT_EQ(SaveLapDialog::TrackPictureFile(dir.path(), "Vojens"), dir.filePath("Vojens.jpg"));
    // No picture, an empty name, or a name with path parts ("../", "sub/") gives an empty string,
    // even when the file exists.
    EXPECT_EQ(SaveLapDialog::TrackPictureFile(dir.path(), "Padborg"), QString());
    EXPECT_EQ(SaveLapDialog::TrackPictureFile(dir.path(), ""), QString());
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("sub/Inner.jpg"), "x"));
    EXPECT_EQ(SaveLapDialog::TrackPictureFile(dir.filePath("sub"), "../Vojens"), QString());
    EXPECT_EQ(SaveLapDialog::TrackPictureFile(dir.path(), "sub/Inner"), QString());
}

TEST(SaveLapDialog, OkPutsTheDriverAndTheMomentOnTheSheet)
{
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::DriverHeightCombo, QStringLiteral("old"));
    sheet.SetCombo(SetupFieldId::ChassisCombo, QStringLiteral("kept"));
    DriverRecord driver;
    driver.Name = QStringLiteral("Kim");
    driver.Weight = QStringLiteral("70");
    driver.ExtraWeight = QStringLiteral("5");
    // The milliseconds in the moment must come through too, since QTime equality compares them.
    const QDateTime now(QDate(2024, 5, 1), QTime(14, 2, 3, 45));
    SaveLapDialog::ApplyDriverToSetup(sheet, driver, now);
    EXPECT_EQ(sheet.Combo(SetupFieldId::DriverNameCombo), QStringLiteral("Kim"));
    // The driver's height is unset, so the old height is replaced with an empty value, while the
    // chassis, which the driver does not touch, keeps its value.
    EXPECT_EQ(sheet.Combo(SetupFieldId::DriverHeightCombo), QString());
    EXPECT_EQ(sheet.Combo(SetupFieldId::DriverWeightCombo), QStringLiteral("70"));
    EXPECT_EQ(sheet.Combo(SetupFieldId::ExtraWeightCombo), QStringLiteral("5"));
    EXPECT_EQ(sheet.Combo(SetupFieldId::ChassisCombo), QStringLiteral("kept"));
    EXPECT_EQ(sheet.date, now.date());
    EXPECT_EQ(sheet.time, now.time());
}

} // namespace
