// Tests of the setup sheets, the driver manager and the save-lap dialog through the real main window (offscreen).
#include "SlotTestFiles.h"
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/StartupFolders.h"
#include "library/driver/DriverDirectory.h"
#include "library/driver/DriverFile.h"
#include "library/setup/SetupSheets.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "platform/CommandBar.h"
#include "platform/Timer.h"
#include "session/Session.h"
#include "support/KartSetupPrinter.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Always returns 17 May 2024, 14:30, so the general sheet's starting date can be checked exactly
// (see the check of `general->Data().date` below).
class FixedClock : public Clock
{
public:
    QDateTime Now() const override { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 0)); }
};

// Builds a sheet that differs between slots in driver, race, top camber and notes. Date and time
// stay fixed, so reading the sheet back from a file must give an equal value, the two-line notes
// included.
KartSetupData Sheet(const QString& driver, const QString& race, int camberTop)
{
    KartSetupData d;
    d.SetCombo(SetupFieldId::DriverNameCombo, driver);
    d.SetCombo(SetupFieldId::RaceNameCombo, race);
    d.camberTop = camberTop;
    d.notes = race + "\nsecond line";
    d.date = QDate(2024, 4, 30);
    d.time = QTime(11, 12, 13);
    return d;
}

// A lap file image with `sheet` in its free area.
QByteArray ImageWith(const KartSetupData& sheet, uint32_t size = LapImageBuilder::kMediumImage)
{
    // Two laps give the file something to open. Unlike `kSmallImage` (see the no-free-area test),
    // the default size has room for the setup block.
    LapImageBuilder b(size);
    b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1, 0));
    b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1, 1));
    TLapFile f;
    // This is EXPECT and not ASSERT because the helper returns a value. A load failure is
    // recorded, but the image is still returned.
    EXPECT_TRUE(f.LoadImage(b.Build()));
    // Writes the block into the loaded file, so `Image()` returns the lap data together with the
    // sheet.
    KartSetupBlock::Write(sheet, f);
    return f.Image();
}

std::optional<KartSetupData> SheetInFile(const QString& fileName)
{
    TLapFile f;
    // A file that will not load gives `nullopt`, so comparisons with a sheet then fail instead of
    // crashing.
    if (!f.LoadFile(fileName))
        return std::nullopt;
    return KartSetupBlock::Read(f, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

class MainFormSetupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the program's paths at the temporary roots for the whole test, before `Start`
        // reads them.
        active = std::make_unique<ScopedActivePaths>(Paths(temp.roots));
        // Any question without a queued answer is answered Yes, so a modal message never blocks
        // the test.
        dialog.SetDefaultAnswer(MessageResultYes);
    }
    void Start(const QStringList& arguments = {})
    {
        const Paths paths(temp.roots);
        // The folder globals are set and the folders made before the localizer is given
        // `SettingsFolder` and `LanguageFolder`.
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.clock = &clock;
        context.fileDialog = &files;
        // URLs are reported as opened without opening anything.
        context.openUrl = [](const QUrl&) { return true; };
        context.arguments = arguments;
        context.version = "2.0.0";
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
        form->Data().SetTimeAxis(true); // the test files have no wheel sensor question to answer
        form->show();
        form->TipEnable = false; // the start-up tick would otherwise show the tip of the day modally
    }
    QString Docs(const QString& name) const { return temp.roots.documentsBase + "/VELTRA/" + name; }
    // A lap file in the documents root, before the program has made the folder.
    bool WriteDoc(const QString& name, const QByteArray& bytes) const
    {
        // `mkpath` runs first because the program has not made the documents folder yet. A failed
        // `mkpath` skips the write and returns false.
        return QDir().mkpath(Docs(QString())) && WriteFileBytes(Docs(name), bytes);
    }
    // Counts how often a message with this caption was shown; each matching call adds 1 through
    // the bool-to-int conversion.
    int Count(const QString& caption) const
    {
        int n = 0;
        for (const auto& call : dialog.Calls())
            n += call.caption == caption;
        return n;
    }

    TempPathRoots temp;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    FixedClock clock;
    // Kept as a pointer so a test can destroy the window and call `Start` again on the same
    // folders.
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormSetupsTest, EachSlotsSheetShowsEditsSavesIntoItsLapFileAndReadsBackAfterReopening)
{
    const KartSetupData first = Sheet("Ada", "Spring Cup", 2);
    const KartSetupData second = Sheet("Bo", "Club Race", 6);
    ASSERT_TRUE(WriteDoc("a.lap", ImageWith(first)));
    ASSERT_TRUE(WriteDoc("b.lap", ImageWith(second)));
    Start({"a.lap", "b.lap"});
    Session& session = form->Data();
    ASSERT_EQ(session.OpenDriverCount(), 2);
    SetupSheets& setups = form->Setups();
    ASSERT_NE(setups.SetupForms(1), nullptr);
    ASSERT_NE(setups.SetupForms(2), nullptr);
    EXPECT_EQ(setups.SetupForms(1)->Data(), first);
    EXPECT_EQ(setups.SetupForms(2)->Data(), second);
    EXPECT_EQ(form->DriverNameButton(1)->text(), "Ada");
    EXPECT_EQ(form->DriverNameButton(2)->text(), "Bo");

    // Slot 1 selected in the driver bar, "Setup" shows its sheet modally; an edit and OK.
    QTest::mouseClick(form->DriverNameButton(1), Qt::LeftButton);
    ASSERT_EQ(session.SelectedDriver(), 1);
    TSetupForm* sheet = setups.SetupForms(1);
    QWidget* shown = nullptr;
    // The zero-delay timer fires inside the modal loop that `Click` starts. It records the modal
    // widget, edits the sheet and presses OK. Without it, `Click` would not return.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        sheet->Combo(SetupFieldId::RaceNameCombo)->setEditText("Summer Cup");
        // One click on the top camber control takes the value from 2 to 3, the `camberTop`
        // expected in the file after saving.
        QTest::mouseClick(sheet->CamberTop, Qt::LeftButton);
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click("SetupToolBtn");
    EXPECT_EQ(shown, sheet);
    EXPECT_TRUE(session.SlotModified(1));
    EXPECT_FALSE(session.SlotModified(2));
    // OK alone leaves the file as it was.
    EXPECT_EQ(SheetInFile(Docs("a.lap")), first);

    // Save writes the sheet into the lap file first.
    form->Ribbon()->Click("SaveBarBtn");
    EXPECT_FALSE(session.SlotModified(1));
    KartSetupData edited = first;
    edited.SetCombo(SetupFieldId::RaceNameCombo, "Summer Cup");
    edited.camberTop = 3;
    EXPECT_EQ(SheetInFile(Docs("a.lap")), edited);
    EXPECT_EQ(SheetInFile(Docs("b.lap")), second);

    // Re-opened, the file gives the sheet its saved values, whatever the sheet held meanwhile.
    session.SetSlotSetup(1, Sheet("Someone", "Else", 7));
    ASSERT_TRUE(form->Slots().OpenFile(Docs("a.lap"), 1));
    EXPECT_EQ(setups.SetupForms(1), sheet);
    EXPECT_EQ(sheet->Data(), edited);
    EXPECT_EQ(setups.SetupForms(2)->Data(), second);
    // No "Data modified..." question comes up anywhere in the test, not even for the reopen.
    EXPECT_EQ(Count("Data modified..."), 0);
}

TEST_F(MainFormSetupsTest, ClosingAModifiedSlotOffersToSaveItsSheetAndKeepsTheSheet)
{
    ASSERT_TRUE(WriteDoc("a.lap", ImageWith(Sheet("Ada", "Spring Cup", 2))));
    Start({"a.lap"});
    Session& session = form->Data();
    TSetupForm* sheet = form->Setups().SetupForms(1);
    ASSERT_NE(sheet, nullptr);
    QTimer::singleShot(0, [&] {
        sheet->Combo(SetupFieldId::WeatherCombo)->setEditText("Rain");
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click("SetupToolBtn");
    ASSERT_TRUE(session.SlotModified(1));
    // The Yes for the close question saves the sheet's "Rain" into `a.lap` before the slot closes.
    dialog.QueueAnswer(MessageResultYes);
    form->Ribbon()->Click("CloseDriver1BarBtn");
    EXPECT_EQ(Count("Data modified..."), 1);
    EXPECT_FALSE(session.SlotOpen(1));
    EXPECT_EQ(SheetInFile(Docs("a.lap"))->Combo(SetupFieldId::WeatherCombo), "Rain");
    // The closed slot's sheet is hidden but keeps its values.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->Combo(SetupFieldId::WeatherCombo)->currentText(), "Rain");
    // The driver name of the closed slot is still reported.
    EXPECT_EQ(session.DriverName(1), "Ada");
}

TEST_F(MainFormSetupsTest, SetupWithoutAnOpenSlotShowsTheGeneralSheet)
{
    Start();
    TSetupForm* general = form->Windows().SetupForm;
    ASSERT_EQ(general, form->Setups().SetupForm());
    QString caption;
    // The caption is read only if the general sheet is the modal widget. Otherwise it stays empty
    // and the caption check fails. Cancel always closes the sheet so `Click` returns.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == general)
            caption = general->windowTitle();
        general->CancelBtnClick();
    });
    form->Ribbon()->Click("SetupToolBtn");
    EXPECT_EQ(caption, "Setup - General");
    // The general sheet starts at the present date and time.
    EXPECT_EQ(general->Data().date, QDate(2024, 5, 17));
    // Each showing keeps the sheet as "backup.set" in the settings folder.
    EXPECT_TRUE(QFile::exists(SettingsFolder + "backup.set"));
}

TEST_F(MainFormSetupsTest, LapFileWithoutFreeAreaShowsAndStoresNoSetup)
{
    // A small image with one lap has no free area for a setup block.
    LapImageBuilder b(LapImageBuilder::kSmallImage);
    b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1, 0));
    const QByteArray image = b.Build();
    ASSERT_TRUE(WriteDoc("small.lap", image));
    Start({"small.lap"});
    TSetupForm* sheet = form->Setups().SetupForms(1);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->NoSetupBlock());
    EXPECT_FALSE(sheet->NoSetupLabel->isHidden());
    // A save leaves the image as it was downloaded.
    form->Data().SetSlotModified(1, true);
    form->Ribbon()->Click("SaveBarBtn");
    EXPECT_EQ(ReadFileBytes(Docs("small.lap")), image);
}

TEST_F(MainFormSetupsTest, DriverManagerCommandSavesADriverTheSheetsThenFind)
{
    // A default sheet, so the only driver offered later is the one saved here.
    ASSERT_TRUE(WriteDoc("a.lap", ImageWith(KartSetupData())));
    Start({"a.lap"});
    TDriverManagerForm* manager = form->Windows().DriverManagerForm;
    QWidget* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        // The driver manager's fields named Combo are line edits set with `setText`.
        manager->DriverNameCombo->setText("Ada");
        manager->DriverHeightCombo->setText("172");
        QTest::mouseClick(manager->SaveBtn, Qt::LeftButton);
        QTest::mouseClick(manager->OkBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click("DriverManagerToolBtn");
    EXPECT_EQ(shown, manager);
    EXPECT_TRUE(QFile::exists(DriversFolder + "Ada.vdr"));
    EXPECT_EQ(form->Drivers().Names(), QStringList{"Ada"});
    // The slot's sheet lists the driver and takes the driver's height from its name.
    TSetupForm* sheet = form->Setups().SetupForms(1);
    QStringList names;
    QString height;
    QTimer::singleShot(0, [&] {
        QComboBox* name = sheet->Combo(SetupFieldId::DriverNameCombo);
        for (int i = 0; i < name->count(); ++i)
            names << name->itemText(i);
        // Typing lowercase "ada" still fills in 172 from the saved driver "Ada". The driver button
        // then shows the text as typed.
        QTest::keyClicks(name->lineEdit(), "ada");
        height = sheet->Combo(SetupFieldId::DriverHeightCombo)->currentText();
        QTest::mouseClick(sheet->OkBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click("SetupToolBtn");
    EXPECT_EQ(names, QStringList{"Ada"});
    EXPECT_EQ(height, "172");
    EXPECT_EQ(form->DriverNameButton(1)->text(), "ada");
    // Resets the modified flag left by the sheet edit.
    form->Data().SetSlotModified(1, false);
}

TEST_F(MainFormSetupsTest, CancelOfTheSaveLapDialogLeavesNoScratchFiles)
{
    Start();
    // The scratch files exist before the dialog runs, so their absence afterwards shows that
    // Cancel removed them.
    for (const char* name : {"received.lap", "received.gfc", "received.ifr"})
        ASSERT_TRUE(WriteFileBytes(SettingsFolder + name, "scratch"));
    TSaveLapFileForm* saveLap = form->Windows().SaveLapFileForm;
    QTimer::singleShot(0, [&] { QTest::mouseClick(saveLap->CancelBtn, Qt::LeftButton); });
    // Cancel pressed inside the modal loop makes the call return no value.
    EXPECT_FALSE(saveLap->ExecuteForDownload(4711).has_value());
    for (const QString& file : QDir(SettingsFolder).entryList(QDir::Files))
        EXPECT_FALSE(file.startsWith("received.")) << file.toStdString();
}

TEST_F(MainFormSetupsTest, SaveLapDialogNamesAreKeptInTheSettings)
{
    Start();
    // The names are set on the form object directly. Closing and destroying the window must keep
    // them in the settings for the next `Start`.
    form->Windows().SaveLapFileForm->TrackName = "Vojens";
    form->Windows().SaveLapFileForm->DriverName = "Ada";
    form->close();
    // The old window is destroyed before the second `Start` builds a new one on the same temporary
    // folders.
    form.reset();
    Start();
    EXPECT_EQ(form->Windows().SaveLapFileForm->TrackName, "Vojens");
    EXPECT_EQ(form->Windows().SaveLapFileForm->DriverName, "Ada");
}

} // namespace
