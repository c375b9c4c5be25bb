// Tests of the setup sheets of a session: a sheet per slot, the lap file's block in and out, OK, the "Setup" command.
#include "library/setup/SetupSheets.h"
#include "SetupWindowFixture.h"
#include "library/setup/SetupForm.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "support/KartSetupPrinter.h"
#include "support/LapImageBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A lap file image of `size` bytes with laps in `runs` runs and `sheet` in its free area (when it has one).
QByteArray Image(uint32_t size, const KartSetupData& sheet, int runs = 1)
{
    LapImageBuilder b(size);
    for (int r = 0; r < runs; ++r) {
        LapSpec lap = LapImageBuilder::MakeLap(30, 100.0, 1000, 1, r);
        lap.newRun = true;
        b.AddLap(lap);
    }
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(b.Build()));
    KartSetupBlock::Write(sheet, f);
    return f.Image();
}

KartSetupData Sheet(const QString& driver, int camberTop, const QString& rearGearing)
{
    KartSetupData d;
    d.SetCombo(SetupFieldId::DriverNameCombo, driver);
    d.SetCombo(SetupFieldId::GearingRearCombo, rearGearing);
    d.camberTop = camberTop;
    d.camberBottom = 8 - camberTop;
    d.notes = driver + " notes\nline 2";
    d.date = QDate(2024, 4, 30);
    d.time = QTime(11, 12, 13, 140);
    return d;
}

struct SetupSheetsTest : ::testing::Test, SetupWindowFixture
{
    SetupSheets sheets{context, &owner};

    // The slot holds the lap file as an open does: the objects, the flags, the sheet from the block.
    void Open(int slot, const QByteArray& image)
    {
        session.RenewSlotObjects(slot);
        ASSERT_TRUE(session.DriverLapFile(slot)->LoadImage(image));
        session.Slot(slot)->Open = true;
        session.Slot(slot)->FileName = dir.filePath(QStringLiteral("slot%1.lap").arg(slot));
        session.RecomputeOpenDriverCount();
        session.SetSelectedDriver(slot);
        sheets.LoadSetupFromLapFile(slot, *session.DriverLapFile(slot));
    }
};

TEST_F(SetupSheetsTest, EachSlotKeepsItsOwnSheet)
{
    EXPECT_EQ(sheets.SetupForms(1), nullptr);
    const KartSetupData first = Sheet("Ada", 2, "82");
    const KartSetupData second = Sheet("Bo", 6, "79");
    Open(1, Image(LapImageBuilder::kMediumImage, first));
    Open(2, Image(LapImageBuilder::kLargeImage, second));
    ASSERT_NE(sheets.SetupForms(1), nullptr);
    ASSERT_NE(sheets.SetupForms(2), nullptr);
    EXPECT_NE(sheets.SetupForms(1), sheets.SetupForms(2));
    EXPECT_EQ(sheets.SetupForms(3), nullptr);
    EXPECT_EQ(session.SlotSetup(1), first);
    EXPECT_EQ(session.SlotSetup(2), second);
    EXPECT_EQ(sheets.SetupForms(1)->Data(), first);
    EXPECT_EQ(sheets.SetupForms(2)->Data(), second);
    EXPECT_EQ(session.DriverName(2), "Bo");

    // Saving slot 1 after opening slot 2 writes slot 1's own values, its camber pictures among them.
    TLapFile& lapFile = *session.DriverLapFile(1);
    KartSetupData edited = first;
    edited.camberTop = 5;
    session.SetSlotSetup(1, edited);
    EXPECT_EQ(sheets.SetupForms(1)->CamberTopIndex(), 5);
    sheets.SaveSetupToLapFile(1, lapFile);
    EXPECT_EQ(KartSetupBlock::Read(lapFile, clock.Now()), edited);
    EXPECT_EQ(KartSetupBlock::Read(*session.DriverLapFile(2), clock.Now()), second);

    // A closed slot's sheet is hidden and keeps its values; the next open replaces them all.
    sheets.HideSetupSheet(2);
    EXPECT_FALSE(sheets.SetupForms(2)->isVisible());
    EXPECT_EQ(sheets.SetupForms(2)->Data(), second);
    TSetupForm* kept = sheets.SetupForms(2);
    const KartSetupData third = Sheet("Cy", 0, "80");
    Open(2, Image(LapImageBuilder::kMediumImage, third));
    EXPECT_EQ(sheets.SetupForms(2), kept);
    EXPECT_EQ(kept->Data(), third);
}

TEST_F(SetupSheetsTest, ImageWithoutFreeAreaShowsAndStoresNoSetup)
{
    const QByteArray small = Image(LapImageBuilder::kSmallImage, KartSetupData());
    Open(1, small);
    TSetupForm* sheet = sheets.SetupForms(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->NoSetupBlock());
    EXPECT_FALSE(sheet->NoSetupLabel->isHidden());
    EXPECT_FALSE(sheet->OkBtn->isEnabled());
    EXPECT_FALSE(sheet->Combo(SetupFieldId::RaceNameCombo)->isEnabled());
    // An empty sheet of today.
    KartSetupData expected;
    expected.date = clock.Now().date();
    expected.time = clock.Now().time();
    EXPECT_EQ(session.SlotSetup(1), expected);
    // Whatever the session holds for the slot, the image stays as it was.
    session.SetSlotSetup(1, Sheet("Ada", 2, "82"));
    sheets.SaveSetupToLapFile(1, *session.DriverLapFile(1));
    EXPECT_EQ(session.DriverLapFile(1)->Image(), small);
    // A file with room for the block makes the sheet usable again.
    Open(1, Image(LapImageBuilder::kMediumImage, KartSetupData()));
    EXPECT_FALSE(sheet->NoSetupBlock());
    EXPECT_TRUE(sheet->NoSetupLabel->isHidden());
    EXPECT_TRUE(sheet->Combo(SetupFieldId::RaceNameCombo)->isEnabled());
}

TEST_F(SetupSheetsTest, SetupCommandShowsTheSelectedSlotsSheetAndOkMarksTheSlot)
{
    Open(1, Image(LapImageBuilder::kMediumImage, Sheet("Ada", 2, "82"), 3));
    TSetupForm* sheet = sheets.SetupForms(1);
    QStringList runs;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == sheet;
        for (int i = 0; i < sheet->SetupRunComboBox->count(); ++i)
            runs << sheet->SetupRunComboBox->itemText(i);
        sheet->Combo(SetupFieldId::GearingRearCombo)->setEditText("84");
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
    });
    sheets.SetupToolBtnClick();
    EXPECT_TRUE(modal);
    const int runCount = session.DriverLapFile(1)->m_Runs;
    ASSERT_GE(runCount, 2);
    QStringList expectedRuns{"All runs"};
    for (int k = 1; k <= runCount; ++k)
        expectedRuns << QStringLiteral("Run %1").arg(k);
    EXPECT_EQ(runs, expectedRuns);
    EXPECT_TRUE(sheet->SetupRunComboBox->isEnabled());
    EXPECT_EQ(sheet->windowTitle(), "Setup - Ada");
    // OK marks the slot modified and hands the values to the session; the lap file waits for a save.
    EXPECT_TRUE(session.SlotModified(1));
    EXPECT_EQ(session.SlotSetup(1).Combo(SetupFieldId::GearingRearCombo), "84");
    EXPECT_EQ(KartSetupBlock::Read(*session.DriverLapFile(1), clock.Now())->Combo(SetupFieldId::GearingRearCombo),
              "82");
}

TEST_F(SetupSheetsTest, OkRefusesATextTheLapFileCannotStoreAndKeepsWhatWasTyped)
{
    Open(1, Image(LapImageBuilder::kMediumImage, Sheet("Ada", 2, "82")));
    TSetupForm* sheet = sheets.SetupForms(1);
    const KartSetupData before = session.SlotSetup(1);
    const QString typed = QString::fromUtf8("x\xC4\x80yz");
    bool stillOpen = false;
    bool keptTyped = false;
    bool sessionUnchanged = false;
    QTimer::singleShot(0, [&] {
        sheet->Combo(SetupFieldId::ChassisCombo)->setEditText(typed);
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
        stillOpen = sheet->isVisible();
        keptTyped = sheet->Combo(SetupFieldId::ChassisCombo)->currentText() == typed;
        sessionUnchanged = session.SlotSetup(1) == before && !session.SlotModified(1);
        // Corrected, the sheet is taken.
        sheet->Combo(SetupFieldId::ChassisCombo)->setEditText(QString::fromUtf8("it\xE2\x80\x99s \xE2\x82\xAC" "5"));
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
    });
    sheets.SetupToolBtnClick();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(keptTyped);
    EXPECT_TRUE(sessionUnchanged);
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].picture, MessagePictureError);
    EXPECT_TRUE(dialog.Calls()[0].htmlText.contains("Kart: Chassis")) << dialog.Calls()[0].htmlText.toStdString();
    EXPECT_EQ(session.SlotSetup(1).Combo(SetupFieldId::ChassisCombo),
              QString::fromUtf8("it\xE2\x80\x99s \xE2\x82\xAC" "5"));
    EXPECT_NE(session.SlotSetup(1), before);
    // The lap file takes the corrected text at its save and reads it back as typed.
    TLapFile& lapFile = *session.DriverLapFile(1);
    sheets.SaveSetupToLapFile(1, lapFile);
    EXPECT_EQ(KartSetupBlock::Read(lapFile, clock.Now())->Combo(SetupFieldId::ChassisCombo),
              QString::fromUtf8("it\xE2\x80\x99s \xE2\x82\xAC" "5"));
}

TEST_F(SetupSheetsTest, SetupCommandShowsTheGeneralSheetWithoutASelectedOpenSlot)
{
    TSetupForm* general = sheets.CreateGeneralSheet(&owner);
    EXPECT_EQ(sheets.CreateGeneralSheet(&owner), general);
    Open(1, Image(LapImageBuilder::kMediumImage, Sheet("Ada", 2, "82")));
    session.SetSelectedDriver(0);
    QString caption;
    bool okEnabled = true;
    QTimer::singleShot(0, [&] {
        caption = QApplication::activeModalWidget() == general ? general->windowTitle() : QString();
        okEnabled = general->OkBtn->isEnabled();
        general->CancelBtnClick();
    });
    sheets.SetupToolBtnClick();
    EXPECT_EQ(caption, "Setup - General");
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(session.SlotModified(1));
}

TEST_F(SetupSheetsTest, OpeningALapFileNamesTheSlotsDriverOnItsButton)
{
    TSetupForm* general = sheets.CreateGeneralSheet(&owner);
    Open(1, Image(LapImageBuilder::kMediumImage, Sheet("Ada", 2, "82")));
    EXPECT_EQ(host.nameButtons[1], "Ada");
    EXPECT_EQ(host.screenTips[1], "slot1.lap");
    Open(2, Image(LapImageBuilder::kMediumImage, KartSetupData()));
    EXPECT_EQ(host.nameButtons[2], "Compare Driver 1");
    // The general sheet's caption follows the opened slot.
    session.NotifySlotOpened(2);
    EXPECT_EQ(general->windowTitle(), "Setup - Compare Driver 1");
    // Values the session gets from elsewhere (a download's driver) reach the slot's sheet.
    KartSetupData fromDownload = session.SlotSetup(2);
    fromDownload.SetCombo(SetupFieldId::DriverNameCombo, "Bo");
    session.SetSlotSetup(2, fromDownload);
    EXPECT_EQ(sheets.SheetDriverName(2), "Bo");
    EXPECT_EQ(sheets.SheetDriverName(3), "");
}

} // namespace
