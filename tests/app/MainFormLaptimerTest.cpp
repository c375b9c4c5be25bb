// Tests of the lap timer through the real main window (offscreen) and the simulated timer: poll, download to opened laps, cancel, loss, clear, error box, split point wizard.
#include "MainFormFixture.h"

#include "app/DriverSlots.h"
#include "app/LapsRollOutPanel.h"
#include "app/StatusBar.h"
#include "library/driver/DriverFile.h"
#include "library/driver/SaveLapFileForm.h"
#include "link/LaptimerSetupBlock.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/LapImageBuilder.h"
#include "support/ScriptedFileDialog.h"
#include "support/SimulatedLaptimer.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Frame = SimulatedLaptimer::Frame;
const QString ExampleBase = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA");

QByteArray Bytes(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// The example image with the g-force sensor on AUX port 1 and the infrared box on port 2, their memory
// sizes set to the example's sensor files.
std::vector<uint8_t> ExampleTimerImage(const QByteArray& gfc, const QByteArray& ifr)
{
    const QByteArray lap = ReadFileBytes(ExampleBase + ".lap");
    std::vector<uint8_t> image(lap.begin(), lap.end());
    const size_t block = image.size() - 32768;
    const auto units = [](const QByteArray& b) { return uint16_t((b.size() + 127) / 128); };
    image[block + LaptimerAux1Address] = LaptimerSensorGForce;
    image[block + LaptimerAux2Address] = LaptimerSensorInfrared;
    image[block + LaptimerAux1SizeAddress] = uint8_t(units(gfc) >> 8);
    image[block + LaptimerAux1SizeAddress + 1] = uint8_t(units(gfc) & 0xFF);
    image[block + LaptimerAux2SizeAddress] = uint8_t(units(ifr) >> 8);
    image[block + LaptimerAux2SizeAddress + 1] = uint8_t(units(ifr) & 0xFF);
    return image;
}

// What the timer sends of a sensor memory: whole units of 128 bytes, the rest 0xFF.
QByteArray Padded(const QByteArray& memory)
{
    return memory + QByteArray((128 - memory.size() % 128) % 128, char(0xFF));
}

class MainFormLaptimerTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        gfc = ReadFileBytes(ExampleBase + ".gfc");
        ifr = ReadFileBytes(ExampleBase + ".ifr");
        image = ExampleTimerImage(gfc, ifr);
        timer.SetImage(image);
        timer.SetAuxMemory(1, std::vector<uint8_t>(gfc.begin(), gfc.end()));
        timer.SetAuxMemory(2, std::vector<uint8_t>(ifr.begin(), ifr.end()));
        linkDevice = &timer;
        fileDialog = &files;
    }
    void TearDown() override
    {
        if (form)
            form->hide();
        MainFormTest::TearDown();
    }
    void StartShown()
    {
        Start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        dialog.calls.clear(); // the first start's "New install..." notice
    }
    bool Enabled(QLatin1StringView command) const { return form->Ribbon()->IsEnabled(command); }
    QString Message() const { return form->Status()->Message().Text(); }
    // Frame numbers as the timer took them (-1 for the preamble).
    std::vector<int> Commands() const
    {
        std::vector<int> numbers;
        for (const Frame& frame : timer.Frames())
            numbers.push_back(frame.kind == SimulatedLaptimer::FrameKind::Preamble ? -1 : frame.cmd);
        return numbers;
    }
    QStringList ScratchLeft() const { return QDir(SettingsFolder).entryList({"received.*"}, QDir::Files); }
    // Clicks "Store in Lapfile" as soon as the save-lap dialog is up.
    void StoreWhenAsked()
    {
        auto* clicker = new QTimer(form.get());
        clicker->setInterval(5);
        QObject::connect(clicker, &QTimer::timeout, [this, clicker] {
            TSaveLapFileForm* dialog = form->Windows().SaveLapFileForm;
            if (dialog && dialog->isVisible()) {
                clicker->stop();
                saveLapShown = true;
                proposedDriver = dialog->DriverNameCombo->currentText();
                QTest::mouseClick(dialog->SaveLapfileBtn, Qt::LeftButton);
            }
        });
        clicker->start();
    }

    SimulatedLaptimer timer;
    ScriptedFileDialog files;
    QByteArray gfc, ifr;
    std::vector<uint8_t> image;
    bool saveLapShown = false;
    QString proposedDriver;
};

TEST_F(MainFormLaptimerTest, ThePollAnnouncesATimerOnceWhenPluggedInAndOnceWhenPulledOut)
{
    StartShown();
    QLabel* found = form->findChild<QLabel*>("btnLaptimerFound");
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_FALSE(Enabled(Cmd::QuorvaBarBtn));
    EXPECT_FALSE(found->isVisible());
    // The real tick: the start-up timer starts the poll a second after the show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Enabled(Cmd::LaptimerBarBtn); }, 4000));
    EXPECT_TRUE(Enabled(Cmd::QuorvaBarBtn));
    EXPECT_TRUE(found->isVisible());
    EXPECT_EQ(found->text(), "Laptimer found");
    EXPECT_EQ(Message(), "Your Laptimer is plugged in and ready to use");
    EXPECT_EQ(form->Status()->Message().Image(), 63);
    form->Status()->ClearStatusText();
    form->DevicePoll();
    EXPECT_EQ(Message(), QString()); // announced once

    timer.Unplug();
    form->DevicePoll();
    EXPECT_FALSE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_FALSE(Enabled(Cmd::QuorvaBarBtn));
    EXPECT_FALSE(found->isVisible());
    EXPECT_EQ(Message(), "The Veltra Laptimer is now unplugged");
    EXPECT_EQ(form->Status()->Message().Image(), 76);
    form->Status()->ClearStatusText();
    form->DevicePoll();
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(timer.CallCount(SimulatedLaptimer::Op::Open), 0u); // the poll only counts
}

// The tick brings back a laps panel whose tab was hidden, before it polls.
TEST_F(MainFormLaptimerTest, TheTickShowsAHiddenLapsPanelTabAgain)
{
    StartShown();
    LapsRollOutPanel* panel = form->LapsPanel();
    QWidget* tab = panel->Tab(panel->OnLeft());
    ASSERT_TRUE(tab->isVisible());
    tab->hide();
    // The real tick: the start-up timer starts it a second after the show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab->isVisible(); }, 4000));
    EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn)); // and the poll ran
}

// The whole road: "Laptimer", the save-lap dialog with the timer's driver, the files under the chosen name,
// the laps opened into slot 1, the driver's data in the sheet and in the file, the track loaded.
TEST_F(MainFormLaptimerTest, ADownloadEndsWithTheLapsOpenedAndTheDriverInTheLapFile)
{
    StartShown();
    DriverRecord ada;
    ada.Name = "Ada";
    ada.Height = "172";
    ada.Weight = "64";
    ada.ExtraWeight = "6";
    ada.Serial = "4127"; // the example timer's serial number
    ASSERT_TRUE(DriverFile::Write(DriversFolder + "ada.vdr", ada));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Tracks/Example Circuit.vtr"),
                            TracksFolder + "Example Circuit.vtr"));
    form->Windows().SaveLapFileForm->TrackName = "example circuit"; // found in any letter case
    const QString chosen = Docs("Session 1.03.lap");
    files.QueueAnswer(chosen);
    form->DevicePoll();
    ASSERT_TRUE(Enabled(Cmd::LaptimerBarBtn));
    StoreWhenAsked();

    form->Ribbon()->Click(Cmd::LaptimerBarBtn);

    EXPECT_TRUE(saveLapShown);
    EXPECT_EQ(proposedDriver, "Ada");
    // The timer's image and sensor memories, as received and under the chosen name ("x.03.lap" keeps ".03").
    EXPECT_EQ(Commands(), (std::vector<int>{-1, 1, 15, 16}));
    EXPECT_TRUE(ReadFileBytes(SettingsFolder + "received.lap") == Bytes(image));
    EXPECT_TRUE(ReadFileBytes(Docs("Session 1.03.gfc")) == Padded(gfc));
    EXPECT_TRUE(ReadFileBytes(Docs("Session 1.03.ifr")) == Padded(ifr));
    EXPECT_FALSE(QFileInfo::exists(Docs("Session 1.03.pwv"))); // no power valve on this timer
    // The laps are open in slot 1, with both sensor files and no notice of a missing or damaged one.
    Session& session = form->Data();
    ASSERT_TRUE(session.SlotOpen(1));
    EXPECT_EQ(session.SlotFileName(1), chosen);
    EXPECT_GT(session.DriverLapFile(1)->m_LastLap, 5);
    EXPECT_GT(session.SlotGfcFile(1)->NumLaps(), 0);
    EXPECT_GT(session.SlotInfraredFile(1)->NumLaps(), 0);
    for (const DialogCall& call : dialog.calls)
        ADD_FAILURE() << "unexpected dialog " << call.caption.toStdString() << ": " << call.text.toStdString();
    // The sheet has the present date and time and the driver's data; the lap file was saved with them, and only
    // its setup block differs from the image received.
    const KartSetupData& sheet = session.SlotSetup(1);
    EXPECT_EQ(sheet.Combo(SetupFieldId::DriverNameCombo), "Ada");
    EXPECT_EQ(sheet.Combo(SetupFieldId::DriverWeightCombo), "64");
    EXPECT_EQ(sheet.date, QDate(2024, 5, 17));
    EXPECT_EQ(sheet.time, QTime(14, 30, 0));
    TLapFile saved;
    ASSERT_TRUE(saved.LoadFile(chosen));
    const std::optional<KartSetupData> inFile = KartSetupBlock::Read(saved, QDateTime(QDate(2000, 1, 1), QTime()));
    ASSERT_TRUE(inFile.has_value());
    EXPECT_EQ(inFile->Combo(SetupFieldId::DriverNameCombo), "Ada");
    EXPECT_EQ(inFile->Combo(SetupFieldId::DriverHeightCombo), "172");
    EXPECT_EQ(inFile->Combo(SetupFieldId::ExtraWeightCombo), "6");
    EXPECT_EQ(inFile->date, QDate(2024, 5, 17));
    TLapFile received;
    ASSERT_TRUE(received.LoadImage(Bytes(image)));
    KartSetupBlock::Write(*inFile, received);
    EXPECT_TRUE(received.Image() == ReadFileBytes(chosen));
    EXPECT_FALSE(session.SlotModified(1));
    // The dialog's track is the reference track; the poll runs again and the commands are back.
    EXPECT_EQ(session.TrackSelected().toLower(), "example circuit");
    EXPECT_TRUE(form->Timer1Sec()->Enabled());
    EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_TRUE(Enabled(Cmd::SplitWizardToolBtn));
    EXPECT_FALSE(form->Windows().TransferForm->isVisible());
    EXPECT_FALSE(form->Status()->ProgressItem()->isVisible());
    EXPECT_FALSE(timer.IsOpen());
}

// Images the lap file refuses (one without laps, one cut short inside its last block) are still stored under the
// chosen name as received and offered for saving; opening them follows the lap file's rules: refused with a
// message, the slot left empty, the stored file not written again, the poll and the commands back.
TEST_F(MainFormLaptimerTest, AnImageTheLapFileRefusesIsStoredAsReceivedAndNotOpened)
{
    const QByteArray example = ReadFileBytes(ExampleBase + ".lap");
    const struct
    {
        const char* name;
        QByteArray image;
    } cases[] = {
        {"no laps", LapImageBuilder(LapImageBuilder::kMediumImage).Build()},
        {"last block of 20,000 bytes", example.left(example.size() - 32768 + 20000)},
    };
    StartShown();
    form->DevicePoll();
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timer.SetImage(std::vector<uint8_t>(c.image.begin(), c.image.end()));
        const QString chosen = Docs(QStringLiteral("refused%1.lap").arg(++round));
        files.QueueAnswer(chosen);
        dialog.calls.clear();
        saveLapShown = false;
        StoreWhenAsked();
        form->Ribbon()->Click(Cmd::LaptimerBarBtn);

        EXPECT_TRUE(saveLapShown);
        EXPECT_TRUE(ReadFileBytes(chosen) == c.image);
        EXPECT_FALSE(form->Data().SlotOpen(1));
        ASSERT_FALSE(dialog.calls.empty()); // the open says why
        EXPECT_TRUE(form->Timer1Sec()->Enabled());
        EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn));
        EXPECT_FALSE(timer.IsOpen());
    }
}

// Cancel in the transfer window: no file is left anywhere, no dialog comes; meanwhile a second download and
// closing the window are refused.
TEST_F(MainFormLaptimerTest, CancelLeavesNothingAndNothingElseRunsMeanwhile)
{
    StartShown();
    form->DevicePoll();
    timer.SetReadChunks(std::vector<uint32_t>(20, 16384));
    int preamblesSeenMidway = -1;
    bool closedMidway = true;
    int progressMidway = -1;
    auto* canceller = new QTimer(form.get());
    canceller->setInterval(0);
    QObject::connect(canceller, &QTimer::timeout, [&] {
        TTransferForm* window = form->Windows().TransferForm;
        if (!window->isVisible() || timer.BytesDelivered() < 65536)
            return;
        canceller->stop();
        progressMidway = window->Progress->value();
        EXPECT_TRUE(form->Status()->ProgressItem()->isVisible());
        EXPECT_TRUE(form->LaptimerBusy());
        form->LaptimerBarBtnClick(); // refused while one runs
        form->close(); // refused while one runs
        closedMidway = !form->isVisible();
        const std::vector<int> commands = Commands();
        preamblesSeenMidway = int(std::count(commands.begin(), commands.end(), -1));
        QTest::mouseClick(window->CancelBtn, Qt::LeftButton);
    });
    canceller->start();

    form->Ribbon()->Click(Cmd::LaptimerBarBtn);

    EXPECT_GT(progressMidway, 0);
    EXPECT_EQ(preamblesSeenMidway, 1);
    EXPECT_FALSE(closedMidway);
    EXPECT_TRUE(ScratchLeft().isEmpty());
    EXPECT_TRUE(QDir(Docs("")).entryList({"*.lap"}, QDir::Files).isEmpty());
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_FALSE(form->Windows().SaveLapFileForm->isVisible());
    EXPECT_FALSE(form->Data().SlotOpen(1));
    EXPECT_TRUE(form->Timer1Sec()->Enabled());
    EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_FALSE(form->Windows().TransferForm->isVisible());
    EXPECT_FALSE(form->LaptimerBusy());
}

// A timer pulled out mid-transfer: no half set, the poll running, the commands back once it is seen again.
TEST_F(MainFormLaptimerTest, ATimerPulledOutMidTransferLeavesNoFilesAndThePollRunning)
{
    StartShown();
    form->DevicePoll();
    timer.UnplugAfter(100000);
    form->Ribbon()->Click(Cmd::LaptimerBarBtn);

    EXPECT_TRUE(ScratchLeft().isEmpty());
    EXPECT_FALSE(form->Windows().SaveLapFileForm->isVisible());
    EXPECT_TRUE(form->Timer1Sec()->Enabled());
    EXPECT_FALSE(Enabled(Cmd::LaptimerBarBtn)); // until the poll sees a timer again
    // The disabled commands already say that no timer is ready: the pulled-out timer is not announced.
    form->DevicePoll();
    EXPECT_NE(Message(), "The Veltra Laptimer is now unplugged");
    timer.PlugIn();
    form->DevicePoll();
    EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_EQ(Message(), "Your Laptimer is plugged in and ready to use");
}

TEST_F(MainFormLaptimerTest, ClearQuorvaSendsItsTwoFramesAndClosesTheDevice)
{
    StartShown();
    form->DevicePoll();
    form->Ribbon()->Click(Cmd::QuorvaBarBtn);
    const std::vector<Frame> frames = timer.CommandFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].cmd, 0);
    EXPECT_EQ(frames[1].cmd, 15);
    EXPECT_EQ(frames[1].addr, 0x2405);
    EXPECT_EQ(timer.LoggerClears(), 1);
    EXPECT_FALSE(timer.IsOpen());
    EXPECT_TRUE(dialog.calls.empty());
}

// A timer that sends nothing: the message after the two seconds of "Waiting for data", the commands back, no
// dialog; the shortcut Ctrl+R starts the download.
TEST_F(MainFormLaptimerTest, ASilentTimerIsReportedAndTheCommandsComeBack)
{
    FakeClock fake;
    FakeTransferClock time(fake);
    timer.SetTime(&time);
    transferClock = &time;
    timer.SetAnswerDelay(1000000);
    StartShown();
    form->DevicePoll();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Message(), "Laptimer is not responding. Please make sure it is turned on!");
    EXPECT_GE(fake.ElapsedMs(), 2000);
    EXPECT_TRUE(Enabled(Cmd::LaptimerBarBtn));
    EXPECT_TRUE(ScratchLeft().isEmpty());
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_TRUE(form->Timer1Sec()->Enabled());
}

// The link's error box: an open refused for lack of permission is always shown; a failed call in the wizard's
// exchange is shown once a poll tick has passed during it (the tick switches the box on again).
TEST_F(MainFormLaptimerTest, LinkErrorsReachTheErrorBoxAsTheShowErrorsFlagSays)
{
    FakeClock fake;
    FakeTransferClock time(fake);
    timer.SetTime(&time);
    transferClock = &time;
    StartShown();
    form->DevicePoll();
    timer.FailNext(SimulatedLaptimer::Op::Open, LinkStatus::AccessDenied);
    form->Ribbon()->Click(Cmd::LaptimerBarBtn);
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].caption, "Error");
    EXPECT_TRUE(dialog.calls[0].text.startsWith("FT_Open - Access Denied")) << dialog.calls[0].text.toStdString();
    EXPECT_EQ(dialog.calls[0].yes, "OK");
    EXPECT_EQ(dialog.calls[0].no, QString());
    EXPECT_EQ(Message(), "No Laptimer found");

    // The wizard's read: no answer for a while; a poll tick passes, then the queue query fails.
    dialog.calls.clear();
    timer.SetAnswerDelay(1000000);
    int served = 0;
    time.onEvents = [&] {
        if (++served == 3) {
            form->DevicePoll();
            timer.FailNext(SimulatedLaptimer::Op::QueueStatus, LinkStatus::IoError);
        }
    };
    QTimer::singleShot(0, [&] {
        TSplitWizardForm* wizard = form->Windows().SplitWizardForm;
        wizard->AdvOfficePager1->setCurrentIndex(int(SplitWizardPage::Save));
        QTest::mouseClick(wizard->FindLaptimerBtn, Qt::LeftButton);
        QTest::mouseClick(wizard->CancelBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click(Cmd::SplitWizardToolBtn);
    time.onEvents = nullptr;
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].text, "FT_GetQueueStatus - General IO Error...");
}

// The split point wizard from its command: slot 1's points edited, the timer read, the new points written.
TEST_F(MainFormLaptimerTest, TheWizardReadsEditsAndWritesSplitPoints)
{
    Touch(Docs("a.lap"), ReadFileBytes(ExampleBase + ".lap"));
    for (const char* ext : {".gfc", ".pwv", ".lmd", ".ifr"})
        Touch(Docs(QStringLiteral("a") + ext), ReadFileBytes(ExampleBase + ext));
    StartShown();
    ASSERT_TRUE(form->Slots().OpenFile(Docs("a.lap"), 1));
    KartSetupData sheet = form->Data().SlotSetup(1);
    sheet.SetCombo(SetupFieldId::DriverNameCombo, QStringLiteral("Anna Berg"));
    form->Data().SetSlotSetup(1, sheet);
    const bool timeAxis = form->Data().TimeAxis();
    form->DevicePoll();
    QString caption;
    QStringList oldList;
    QTimer::singleShot(0, [&] {
        TSplitWizardForm* wizard = form->Windows().SplitWizardForm;
        caption = wizard->windowTitle();
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Select Lap
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Set Points
        wizard->DeleteNearestSplit(571); // 285 and 856 left
        wizard->AddSplitAt(700);
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Save
        QTest::mouseClick(wizard->FindLaptimerBtn, Qt::LeftButton);
        oldList << wizard->OldSplitListBox->text();
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Update
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Finish
    });
    form->Ribbon()->Click(Cmd::SplitWizardToolBtn);

    EXPECT_EQ(caption, "Split Point Wizard - Anna Berg");
    ASSERT_EQ(oldList.size(), 1);
    EXPECT_TRUE(oldList[0].contains("571 meters"));
    EXPECT_FALSE(form->Windows().SplitWizardForm->isVisible());
    EXPECT_EQ(timer.SetupByte(LaptimerSplitCountAddress), 3);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress), 285);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 2), 700);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 4), 856);
    EXPECT_EQ(timer.SetupWord(LaptimerSplitMeterAddress + 6), 0xFFFF);
    EXPECT_EQ(timer.SplitUpdatesEnded(), 1);
    EXPECT_EQ(Message(), "Split point setup complete");
    EXPECT_EQ(form->Data().TimeAxis(), timeAxis);
    // The lap file in slot 1 keeps its own split points: only the timer changed.
    EXPECT_EQ(form->Data().DriverLapFile(1)->m_SplitMeter[1], 571);
}

// The wizard's graphs open the main window's split menu, whose "Delete" and "Delete All" edit the wizard's points;
// a slot whose sheet names no driver gives the caption with the dash and no name.
TEST_F(MainFormLaptimerTest, TheMainWindowsSplitMenuEditsTheWizardsPoints)
{
    Touch(Docs("a.lap"), ReadFileBytes(ExampleBase + ".lap"));
    StartShown();
    ASSERT_TRUE(form->Slots().OpenFile(Docs("a.lap"), 1));
    dialog.calls.clear(); // the notices of the missing companion files
    // A sheet without a driver name: the caption ends with the dash.
    KartSetupData sheet = form->Data().SlotSetup(1);
    sheet.SetCombo(SetupFieldId::DriverNameCombo, QString());
    form->Data().SetSlotSetup(1, sheet);
    QString caption;
    QStringList afterDelete;
    QStringList afterDeleteAll;
    QMenu* menu = nullptr;
    QTimer::singleShot(0, [&] {
        TSplitWizardForm* wizard = form->Windows().SplitWizardForm;
        menu = wizard->SplitPopupMenu;
        caption = wizard->windowTitle();
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Select Lap
        QTest::mouseClick(wizard->NextBtn, Qt::LeftButton); // Set Points
        // The cursor next to the first point's marker: "Delete" takes that point.
        Chart* graph = wizard->SplitGraph2;
        const ChartRange range = graph->RangeY(1);
        QTest::mouseClick(graph, Qt::LeftButton, {},
                          graph->R2M(1, wizard->Points().fManualSplitBuf[0] + 3, (range.Lo + range.Hi) / 2).toPoint());
        form->Ribbon()->Click(Cmd::DeleteSplitPopup);
        for (int n = 1; n <= wizard->Points().fManualSplitNo; ++n)
            afterDelete << QString::number(wizard->Points().fManualSplitBuf[size_t(n - 1)]);
        form->Ribbon()->Click(Cmd::DeleteAllSplitPopup);
        for (int n = 1; n <= wizard->Points().fManualSplitNo; ++n)
            afterDeleteAll << QString::number(wizard->Points().fManualSplitBuf[size_t(n - 1)]);
        QTest::mouseClick(wizard->CancelBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click(Cmd::SplitWizardToolBtn);
    EXPECT_EQ(menu, form->SplitPopupMenu());
    EXPECT_EQ(caption, "Split Point Wizard - ");
    EXPECT_EQ(afterDelete, QStringList({"571", "856"}));
    EXPECT_TRUE(afterDeleteAll.isEmpty());
    EXPECT_TRUE(dialog.calls.empty()); // no not-implemented notice
}

} // namespace
