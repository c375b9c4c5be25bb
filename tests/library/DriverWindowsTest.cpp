// Tests of the driver manager and the save-lap dialog offscreen, the dialog's entry point for a download included.
#include "SetupWindowFixture.h"
#include "library/driver/DriverFile.h"
#include "library/driver/DriverManagerForm.h"
#include "library/driver/SaveLapFileForm.h"
#include "platform/PictureCodec.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray PngPicture(QColor colour)
{
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct DriverManagerTest : ::testing::Test, SetupWindowFixture
{
    TDriverManagerForm form{&owner, context};
};

TEST_F(DriverManagerTest, NewDriverWithPictureIsSavedAndLoadedBack)
{
    EXPECT_EQ(form.windowTitle(), "Driver Manager");
    EXPECT_FALSE(form.SaveBtn->isEnabled());
    EXPECT_FALSE(form.PictureShown());
    QTest::keyClicks(form.DriverNameCombo, "Ada Lind");
    EXPECT_TRUE(form.SaveBtn->isEnabled());
    QTest::keyClicks(form.DriverHeightCombo, "172 cm");
    QTest::keyClicks(form.DriverWeightCombo, "61 kg");
    QTest::keyClicks(form.ExtraWeightCombo, "4");
    QTest::keyClicks(form.LaptimerSerialCombo, "4711");
    const QByteArray picture = PngPicture(Qt::red);
    const QString pictureFile = dir.filePath("ada.png");
    ASSERT_TRUE(WriteFileBytes(pictureFile, picture));
    files.QueueAnswer(pictureFile);
    QTest::mouseClick(form.AddPictureBtn, Qt::LeftButton);
    EXPECT_EQ(files.Requests().back().title, "Open Driver Picture...");
    EXPECT_TRUE(form.PictureShown());
    QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
    const QString saved = context.folders.drivers + "Ada Lind.vdr";
    EXPECT_EQ(form.FileName(), saved);
    const std::optional<DriverRecord> read = DriverFile::Read(saved, true);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (DriverRecord{"Ada Lind", "172 cm", "61 kg", "4", "4711", picture}));

    // "New Driver" empties everything; "Load Driver" brings the file back with its picture.
    QTest::mouseClick(form.NewDriverBtn, Qt::LeftButton);
    EXPECT_EQ(form.DriverNameCombo->text(), "");
    EXPECT_FALSE(form.PictureShown());
    EXPECT_FALSE(form.SaveBtn->isEnabled());
    files.QueueAnswer(saved);
    QTest::mouseClick(form.LoadBtn, Qt::LeftButton);
    EXPECT_EQ(files.Requests().back().title, "Open Driver...");
    EXPECT_EQ(files.Requests().back().filter, "Driver file (*.vdr)|*.vdr|All files (*.*)|*.*");
    EXPECT_EQ(files.Requests().back().startFile, saved);
    EXPECT_EQ(form.DriverNameCombo->text(), "Ada Lind");
    EXPECT_EQ(form.LaptimerSerialCombo->text(), "4711");
    EXPECT_TRUE(form.PictureShown());
    EXPECT_EQ(form.PictureBytes(), picture);
    EXPECT_TRUE(form.SaveBtn->isEnabled());

    // "Delete" takes the picture away; saved again, the file's picture entry is empty.
    QTest::mouseClick(form.DeletePictureBtn, Qt::LeftButton);
    EXPECT_FALSE(form.PictureShown());
    QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
    EXPECT_TRUE(DriverFile::Read(saved, true)->Picture.isEmpty());
    EXPECT_TRUE(dialog.Calls().empty());
}

TEST_F(DriverManagerTest, PictureThatCannotBeShownIsKeptByteForByte)
{
    DriverRecord driver{"Bo", "", "", "", "", QByteArray("\x00\x01not a picture", 15)};
    const QString file = context.folders.drivers + "Bo.vdr";
    ASSERT_TRUE(DriverFile::Write(file, driver));
    files.QueueAnswer(file);
    form.LoadBtnClick();
    EXPECT_FALSE(form.PictureShown());
    form.SaveBtnClick();
    EXPECT_EQ(DriverFile::Read(file, true)->Picture, driver.Picture);
    // "Add" refuses a file that is no picture and keeps the one it had.
    const QString junk = dir.filePath("junk.jpg");
    ASSERT_TRUE(WriteFileBytes(junk, "junk"));
    files.QueueAnswer(junk);
    form.AdvGlowButton1Click();
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Open Driver Picture...");
    EXPECT_EQ(form.PictureBytes(), driver.Picture);
}

TEST_F(DriverManagerTest, FailuresAreToldAndChangeNoFile)
{
    for (const char* name : {"../escape", "a/b", "back\\slash"}) {
        form.NewDriverBtnClick();
        form.DriverNameCombo->setText(QString::fromUtf8(name));
        dialog.ClearCalls();
        form.SaveBtnClick();
        ASSERT_EQ(dialog.Calls().size(), 1u) << name;
        EXPECT_EQ(dialog.Calls()[0].caption, "Save Driver");
        EXPECT_EQ(form.FileName(), "");
    }
    EXPECT_TRUE(QDir(context.folders.drivers).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("escape.vdr")));

    // A file that is no driver leaves the boxes empty and the last driver read as it was.
    ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "Cy.vdr", {"Cy", "1", "2", "3", "9", {}}));
    files.QueueAnswer(context.folders.drivers + "Cy.vdr");
    form.LoadBtnClick();
    const QString broken = dir.filePath("broken.vdr");
    ASSERT_TRUE(WriteFileBytes(broken, "not a driver"));
    files.QueueAnswer(broken);
    dialog.ClearCalls();
    form.LoadBtnClick();
    EXPECT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(form.DriverNameCombo->text(), "");
    EXPECT_EQ(form.Driver().Name, "Cy");
}

// A driver file with an entry that cannot be read is refused whole, naming the entry and the reason: read with that
// value empty, "Save Driver" would write the loss into the file for good.
TEST_F(DriverManagerTest, DamagedDriverIsRefusedAndNoSaveCanMakeTheLossPermanent)
{
    const QString file = context.folders.drivers + "Dee.vdr";
    const DriverRecord dee{"Dee", "175 cm", "66 kg", "3", "5150", PngPicture(Qt::blue)};
    for (const char* entry : {"Weight", "Serial", "Picture"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(DriverFile::Write(file, dee));
        QByteArray bytes = ReadFileBytes(file);
        const qsizetype data = ZipEntryDataOffset(bytes, entry);
        ASSERT_GT(data, 0);
        bytes[data] = char(bytes[data] ^ 0x5A);
        ASSERT_TRUE(WriteFileBytes(file, bytes));

        form.NewDriverBtnClick();
        dialog.ClearCalls();
        files.QueueAnswer(file);
        QTest::mouseClick(form.LoadBtn, Qt::LeftButton);
        ASSERT_EQ(dialog.Calls().size(), 1u);
        EXPECT_EQ(dialog.Calls()[0].caption, "Open Driver...");
        EXPECT_TRUE(dialog.Calls()[0].htmlText.startsWith(
            QStringLiteral("The entry &quot;%1&quot; of &quot;Dee.vdr&quot; is damaged: ").arg(entry)))
            << dialog.Calls()[0].htmlText.toStdString();
        // Nothing of the file is shown, so nothing of it can be saved back.
        EXPECT_EQ(form.DriverNameCombo->text(), "");
        EXPECT_EQ(form.DriverWeightCombo->text(), "");
        EXPECT_FALSE(form.PictureShown());
        EXPECT_FALSE(form.SaveBtn->isEnabled());
        QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
        EXPECT_EQ(ReadFileBytes(file), bytes);
        // Closing the manager rescans the folder and writes nothing either.
        form.OkBtnClick();
        EXPECT_EQ(ReadFileBytes(file), bytes);
    }
}

TEST_F(DriverManagerTest, ClosingRebuildsTheDriverList)
{
    EXPECT_FALSE(drivers.DriverUpdate());
    form.DriverNameCombo->setText("Dan");
    form.SaveBtnClick();
    EXPECT_EQ(drivers.DriverCount(), 0); // saving alone does not list the driver
    QTimer::singleShot(0, [&] { QTest::mouseClick(form.OkBtn, Qt::LeftButton); });
    form.exec();
    EXPECT_TRUE(drivers.DriverUpdate());
    EXPECT_EQ(drivers.Names(), QStringList{"Dan"});
}

struct SaveLapDialogTest : ::testing::Test, SetupWindowFixture
{
    TSaveLapFileForm form{&owner, context};

    void SetUp() override
    {
        ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "a.vdr", {"Ada", "170", "60", "5", "4711", {}}));
        ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "b.vdr",
                                      {"Bo", "180", "80", "0", "815", PngPicture(Qt::blue)}));
        ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "c.vdr", {"Cy", "175", "70", "2", "815", {}}));
        ASSERT_TRUE(WriteFileBytes(context.folders.tracks + "Vojens.vtr", "x"));
        ASSERT_TRUE(WriteFileBytes(context.folders.tracks + "Vojens.jpg", PngPicture(Qt::green)));
        ASSERT_TRUE(WriteFileBytes(context.folders.tracks + "Padborg.vtr", "x"));
        for (const char* name : {"received.lap", "received.gfc", "received.pwv"})
            ASSERT_TRUE(WriteFileBytes(context.folders.settings + name, "scratch"));
    }
    QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

TEST_F(SaveLapDialogTest, StoreInLapfileGivesTheChosenNameSlotDriverAndTrack)
{
    form.TrackName = "Vojens";
    form.DriverName = "Ada";
    QStringList tracks, names;
    bool trackPicture = false, driverPicture = true;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        tracks = Items(form.TrackNameCombo);
        names = Items(form.DriverNameCombo);
        trackPicture = !form.TrackPicture->pixmap().isNull();
        // The timer's serial 815 names Bo and Cy: the last one is proposed.
        driverPicture = !form.DriverPicture->pixmap().isNull();
        form.DriverNameCombo->setEditText("Bo");
        // The first "Store in Lapfile" is cancelled in the save dialog: the dialog stays.
        QTest::mouseClick(form.SaveLapfileBtn, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        files.QueueAnswer(context.folders.documents + "Race 1.lap");
        QTest::mouseClick(form.SaveLapfileBtn, Qt::LeftButton);
    });
    const std::optional<SaveLapChoice> choice = form.ExecuteForDownload(815);
    EXPECT_EQ(tracks, (QStringList{"Padborg", "Vojens"}));
    EXPECT_EQ(names, (QStringList{"Ada", "Bo", "Cy"}));
    EXPECT_TRUE(trackPicture);
    EXPECT_FALSE(driverPicture); // Cy has no picture
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->baseName, context.folders.documents + "Race 1");
    EXPECT_EQ(choice->slot, 1); // no slot open
    EXPECT_EQ(choice->driverName, "Bo");
    EXPECT_EQ(choice->trackName, "Vojens");
    EXPECT_EQ(form.DriverName, "Bo");
    EXPECT_EQ(session.LapFilePath(1), context.folders.documents + "Race 1.lap");
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(files.Requests()[0].title, "Save Lap file as...");
    EXPECT_EQ(files.Requests()[0].filter, "Lap file (*.lap)|*.lap|All files (*.*)|*.*");
    EXPECT_EQ(files.Requests()[0].startFile, context.folders.documents + "default.lap");
    // The scratch files stay for the download to copy; no sheet was touched.
    EXPECT_TRUE(QFile::exists(context.folders.settings + "received.lap"));
    EXPECT_EQ(session.SlotSetup(1), KartSetupData());
}

TEST_F(SaveLapDialogTest, TheSelectedOpenSlotIsTheTargetAndItsFolderTheStart)
{
    for (int slot : {1, 2}) {
        session.RenewSlotObjects(slot);
        session.Slot(slot)->Open = true;
    }
    session.RecomputeOpenDriverCount();
    session.SetSelectedDriver(2);
    session.SetLapFilePath(2, context.folders.documents + "old/b.lap");
    // Replacing an existing file is asked first; "No" keeps the dialog open.
    ASSERT_TRUE(WriteFileBytes(context.folders.documents + "taken.lap", "x"));
    QTimer::singleShot(0, [&] {
        files.QueueAnswer(context.folders.documents + "taken.lap");
        dialog.QueueAnswer(MessageResultNo);
        form.SaveLapfileBtnClick();
        EXPECT_TRUE(form.isVisible());
        files.QueueAnswer(context.folders.documents + "taken.lap");
        dialog.QueueAnswer(MessageResultYes);
        form.SaveLapfileBtnClick();
    });
    const std::optional<SaveLapChoice> choice = form.ExecuteForDownload(1);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->slot, 2);
    EXPECT_EQ(files.Requests()[0].startFile, context.folders.documents + "old/default.lap");
    EXPECT_EQ(dialog.Calls().size(), 2u);
    EXPECT_EQ(session.LapFilePath(2), context.folders.documents + "taken.lap");
}

TEST_F(SaveLapDialogTest, CancelLeavesNoScratchFiles)
{
    ASSERT_TRUE(WriteFileBytes(context.folders.settings + "Trelvik.ini", "[Setup]\n"));
    for (bool byButton : {true, false}) {
        ASSERT_TRUE(WriteFileBytes(context.folders.settings + "received.lmd", "scratch"));
        QTimer::singleShot(0, [&] {
            if (byButton)
                QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
            else
                form.close(); // the window's own close is a cancel too
        });
        EXPECT_FALSE(form.ExecuteForDownload(4711).has_value());
        EXPECT_EQ(QDir(context.folders.settings).entryList(QDir::Files), QStringList{"Trelvik.ini"});
    }
    // The driver with the timer's serial number was proposed all the same.
    EXPECT_EQ(form.DriverName, "Ada");
}

TEST_F(SaveLapDialogTest, DriverBoxMatchesExactlyAndClearButtonsEmptyTheBoxes)
{
    drivers.SearchDrivers();
    form.FormShow();
    form.DriverNameCombo->setEditText("Bo");
    EXPECT_FALSE(form.DriverPicture->pixmap().isNull());
    EXPECT_EQ(form.DriverName, "Bo");
    // Letter case counts here: "bo" names no driver and changes nothing, so Bo's picture stays.
    form.DriverNameCombo->setEditText("bo");
    EXPECT_FALSE(form.DriverPicture->pixmap().isNull());
    EXPECT_EQ(form.DriverName, "Bo");
    // A named driver without a picture shows none.
    form.DriverNameCombo->setEditText("Cy");
    EXPECT_TRUE(form.DriverPicture->pixmap().isNull());
    EXPECT_EQ(form.DriverName, "Cy");
    // A listed driver whose file can no longer be read shows no picture, and its name is still the one chosen.
    form.DriverNameCombo->setEditText("Bo");
    ASSERT_TRUE(WriteFileBytes(context.folders.drivers + "c.vdr", "no driver file"));
    form.DriverNameCombo->setEditText("Cy");
    EXPECT_TRUE(form.DriverPicture->pixmap().isNull());
    EXPECT_EQ(form.DriverName, "Cy");
    form.TrackNameCombo->setEditText("Vojens");
    EXPECT_FALSE(form.TrackPicture->pixmap().isNull());
    EXPECT_EQ(form.TrackName, "Vojens");
    // A track without a picture shows none.
    form.TrackNameCombo->setEditText("Padborg");
    EXPECT_TRUE(form.TrackPicture->pixmap().isNull());
    QTest::mouseClick(form.ClearTrackBtn, Qt::LeftButton);
    QTest::mouseClick(form.ClearDriverBtn, Qt::LeftButton);
    EXPECT_EQ(form.TrackNameCombo->currentText(), "");
    EXPECT_EQ(form.DriverNameCombo->currentText(), "");
    EXPECT_TRUE(form.TrackPicture->pixmap().isNull());
    EXPECT_FALSE(form.StoreDataBaseBtn->isEnabled());
}

} // namespace
