// Tests of the main window's update server work and web links (offscreen, local server on 127.0.0.1): "Check for
// Update" with the wizard, the silent update's status, the setup database download at start, the link commands.
#include "MainFormFixture.h"

#include "app/DatabaseDownload.h"
#include "app/StatusBar.h"
#include "app/VersionCheck.h"
#include "app/WebUpdate.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/HttpFetcher.h"
#include "support/LocalHttpServer.h"
#include "support/StatusRecorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// Fixture that adds a local HTTP server to the main-window fixture and, before each test, stores
// the server's base URL as the update server.
class MainFormUpdateTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // A server that failed to bind stops the test here, before any request could go to its
        // address.
        ASSERT_TRUE(server.isListening());
        updateServer = server.BaseUrl();
    }
    // Starts and shows the window, turns tips off and clears the recorded dialog calls, so each
    // test counts only the dialogs its own actions raise, not those of the start.
    void StartShown()
    {
        Start();
        form->show();
        form->TipEnable = false;
        dialog.calls.clear();
    }
    // Presses "Check for Update" and waits in the modal wizard until the check has ended; gives the wizard's title
    // and text, then closes it.
    std::pair<QString, QString> CheckForUpdate()
    {
        std::pair<QString, QString> seen;
        // The timer is started before the click because the click blocks inside the wizard's modal
        // loop. Its timeouts still run there and are the only way to read and close the wizard.
        QTimer poll;
        int rounds = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* update = modal ? modal->findChild<QLabel*>("UpdateInfoLabel") : nullptr;
            // At 20 ms per round, 500 rounds give the 10 s limit. Closing without filling seen
            // returns a pair of empty strings, so the caller's comparison fails instead of the
            // test hanging.
            if (++rounds > 500 && modal) { // 10 s: give up
                modal->close();
                return;
            }
            // While the label still shows the English or German searching text, the check has not
            // ended, so the poll waits for a later round.
            if (!update || update->text().startsWith("Looking") || update->text().startsWith("Suche"))
                return;
            seen = {modal->windowTitle(), update->text()};
            EXPECT_EQ(modal->objectName(), "WebUpdateWizard");
            modal->close();
        });
        poll.start(20);
        form->Ribbon()->Click(Cmd::CheckUpdateToolBtn);
        // poll is destroyed on return, so it cannot fire into a later check.
        return seen;
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(MainFormUpdateTest, CheckForUpdateRunsTheWizardInThePressedLanguage)
{
    StartShown();
    const QString handOver = Paths::Active().UpdateHandOverFolder();
    // Removing the hand-over folder first lets the isDir check below prove that the check itself
    // created it.
    QDir(handOver).removeRecursively();
    form->SilentUpdate = true;
    server.Serve(VersionFilePath, "[update]\nnewversion=2.0.0.0\n"); // the program's own version
    EXPECT_EQ(CheckForUpdate(), std::make_pair(QString("Trelvik Update"), QString("No new version found!")));
    EXPECT_TRUE(QFileInfo(handOver).isDir());
    EXPECT_FALSE(form->SilentUpdate); // so the wizard's pages report, not the status bar
    EXPECT_TRUE(dialog.calls.empty());
    // The answer shows only in the wizard, so the status bar must not carry the same text.
    EXPECT_NE(form->Status()->Message().Text(), "No new version found!");
    EXPECT_FALSE(QFileInfo::exists(SettingsFolder + UpdateScratchName));

    // German pressed: the wizard's texts come from the German language file.
    Touch(LanguageFolder + "Trelvik.DE",
          "[WebUpdateWizard]\nCaption=Trelvik aktualisieren\n"
          "NewVersion=Version %1 ist da:\n");
    form->Ribbon()->SetDown(Cmd::GermanToolBtn, true);
    // A newer version with one listed file: the wizard offers it, but nothing is fetched until
    // asked.
    server.Serve(VersionFilePath, "[update]\nnewversion=2.0.0.1\n[files]\nF1=Help/a.txt\n");
    EXPECT_EQ(CheckForUpdate(), std::make_pair(QString("Trelvik aktualisieren"), QString("Version 2.0.0.1 ist da:")));
    EXPECT_TRUE(QDir(handOver).isEmpty()); // nothing downloaded unless asked

    // Danish and Italian pressed (German released): their own files; Spanish has none and stays English.
    form->Ribbon()->SetDown(Cmd::GermanToolBtn, false);
    struct Case
    {
        QLatin1StringView command;
        QString extension;
        QString caption;
    };
    const Case cases[] = {{Cmd::DanishToolBtn, "DAN", "Opdater Trelvik"},
                          {Cmd::ItalianToolBtn, "ITA", "Aggiorna Trelvik"},
                          {Cmd::SpanishToolBtn, "ESN", "Trelvik Update"}};
    // Each case presses only its own language. Spanish gets no language file, so its caption falls
    // back to the English default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        if (c.extension != "ESN")
            Touch(LanguageFolder + "Trelvik." + c.extension, "[WebUpdateWizard]\nCaption=" + c.caption.toUtf8() + "\n");
        form->Ribbon()->SetDown(c.command, true);
        EXPECT_EQ(CheckForUpdate().first, c.caption);
        // Released again so the next case has exactly one language pressed.
        form->Ribbon()->SetDown(c.command, false);
    }
}

TEST_F(MainFormUpdateTest, TheSilentStatusActsOnlyWhileSilent)
{
    StartShown();
    struct Case
    {
        bool silent;
        int code;
        QString status; // empty: the status bar is left as it was
        int image;
        bool dialogShown;
    };
    // Each case names the silent flag and the code passed in, then the expected status text, image
    // and dialog. A code other than the two named statuses leaves both the status bar and the
    // dialogs untouched.
    const Case cases[] = {
        {false, UpdateStatusNewVersion, "", 0, false},
        {false, UpdateStatusNoNewVersion, "", 0, false},
        {true, UpdateStatusNoNewVersion, "No new version found!", 76, false},
        {true, UpdateStatusNewVersion, "", 0, true}, // the new-version status is cleared after the dialog
        {true, 3, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every case starts from the same "before" text, so an unchanged status bar can be told
        // from a changed one.
        form->Status()->StatusBarStatusText("before", 63, 10);
        dialog.calls.clear();
        QString statusDuringDialog;
        form->SilentUpdate = c.silent;
        // No prepared answers: the new-version dialog, when shown, gets none, and the test only
        // checks its caption, picture and button.
        dialog.answers = {};
        form->WebUpdateStatus("status", c.code, 0);
        if (c.dialogShown) {
            ASSERT_EQ(dialog.calls.size(), 1u);
            EXPECT_EQ(dialog.calls[0].caption, "New Version");
            EXPECT_EQ(dialog.calls[0].picture, 1);
            EXPECT_EQ(dialog.calls[0].no, "OK");
            EXPECT_TRUE(form->Status()->Message().Text().isEmpty());
        } else {
            EXPECT_TRUE(dialog.calls.empty());
            EXPECT_EQ(form->Status()->Message().Text(), c.status.isEmpty() ? QString("before") : c.status);
            if (!c.status.isEmpty()) {
                EXPECT_EQ(form->Status()->Message().Image(), c.image);
            }
        }
    }
}

TEST_F(MainFormUpdateTest, AMissingDatabaseIsDownloadedWithItsOwnCompletion)
{
    // The installed database is removed so the start finds it missing and offers the download.
    QFile::remove(roots.installData + "/Database/Trelvik.ABS");
    QDir().mkpath(roots.dataHome + "/VELTRA");
    Touch(Settings("Trelvik.ini"), "[Layout]\nSelectedText=Racing\n"); // no first-start message in the way
    // 300000 bytes: large enough that the cut-off case, stopped after 100000 bytes, ends the
    // transfer midway.
    const QByteArray database(300000, 'D');
    struct Case
    {
        const char* name;
        std::function<void()> serve;
        bool arrives;
    };
    const Case cases[] = {
        {"good", [&] { server.Serve(DatabaseDownloadPath, database); }, true},
        {"missing", [&] { server.Serve(DatabaseDownloadPath, "gone", 404); }, false},
        {"cut off", [&] { server.ServeCut(DatabaseDownloadPath, database, 100000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        Start();
        // Whatever the previous case fetched is removed after Start and before show, since the
        // download only runs once the window is shown.
        QDir(DataBaseFolder).removeRecursively(); // what the case before fetched
        // The window's own download runs; right after it, before the start's welcome replaces it, its status and
        // the progress item are looked at.
        const auto download = form->DownloadSetupDatabase;
        ASSERT_TRUE(download);
        QString statusText;
        int statusImage = 0, progressMaximum = 0, progressValue = 0;
        bool progressShown = false;
        form->DownloadSetupDatabase = [&](const QString& folder) {
            download(folder);
            statusText = form->Status()->Message().Text();
            statusImage = form->Status()->Message().Image();
            progressShown = !form->Status()->ProgressItem()->isHidden();
            progressMaximum = form->Status()->ProgressItem()->maximum();
            progressValue = form->Status()->ProgressItem()->value();
        };
        // Yes to the missing-database question starts the download. Exactly one such question is
        // expected each round.
        dialog.answers = {MessageResultYes};
        form->show();
        ASSERT_EQ(dialog.Count("DataBase Missing..."), 1);
        dialog.calls.clear();
        EXPECT_TRUE(progressShown);
        if (c.arrives) {
            EXPECT_EQ(statusText, "File downloaded");
            EXPECT_EQ(statusImage, 63);
            // For the good case, the progress bar's maximum and value both equal the body size,
            // 300000.
            EXPECT_EQ(progressMaximum, database.size());
            EXPECT_EQ(progressValue, database.size());
            QFile file(DatabaseFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), database);
        } else {
            EXPECT_EQ(statusText, "Not possible to connect to the internet!");
            EXPECT_EQ(statusImage, 72);
        }
        // Nothing half-written or under a temporary name; the database is not opened in this start.
        EXPECT_EQ(QDir(DataBaseFolder).entryList(QDir::Files | QDir::Hidden),
                  c.arrives ? QStringList{"Trelvik.ABS"} : QStringList{});
        // Even a good download is not connected during this start.
        EXPECT_FALSE(form->SetupDatabase().Connected());
        EXPECT_TRUE(form->Status()->ProgressItem()->isHidden());
        form->close();
        // The window is destroyed so the next case starts a fresh one with its own wrapped hook.
        form.reset();
    }
}

TEST_F(MainFormUpdateTest, LinkCommandsOpenTheirPagesAndProductsDoesNothing)
{
    StartShown();
    const std::pair<QLatin1StringView, QString> links[] = {
        {Cmd::dxBarButton3, "https://www.veltra.dk"},
        {Cmd::dxBarButton4, "https://www.trelvik.dk/faq"},
        {Cmd::dxBarButton2, "https://www.veltra.dk/downloads"},
        {Cmd::dxBarLargeButton2, "https://www.veltra.dk/forum"},
    };
    for (const auto& [command, page] : links) {
        openedUrls.clear();
        form->Ribbon()->Click(command);
        // Each command must open exactly its one page; the command name is printed when it does
        // not.
        EXPECT_EQ(openedUrls, std::vector<QUrl>{QUrl(page)}) << std::string(command.data(), command.size());
    }
    openedUrls.clear();
    // This last command must neither open a page nor show any dialog.
    form->Ribbon()->Click(Cmd::dxBarButton6);
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(dialog.calls.empty()); // not even the not-implemented notice
}

// A local update server, a scratch folder and a fetcher pointed at the server.
class DatabaseDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(dir.isValid());
        fetcher.SetBaseUrl(server.BaseUrl());
        // 3000 ms time-out on the fetcher; the trickle test below relies on bytes arriving faster
        // than this.
        fetcher.SetTimeout(3000);
    }
    LocalHttpServer server;
    QTemporaryDir dir;
    HttpFetcher fetcher;
};

TEST_F(DatabaseDownload, ReportsItsOwnStartProgressAndEnd)
{
    const QByteArray database(200000, 'x');
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good);
        // The same body is served both times; only the status code decides between success and
        // failure.
        server.Serve(DatabaseDownloadPath, database, good ? 200 : 404);
        StatusRecorder status;
        // -1 marks a progress callback that never ran.
        qint64 lastDone = -1, lastTotal = -1;
        const QString target = dir.filePath("DataBase/Trelvik.ABS");
        EXPECT_EQ(DownloadDatabaseFile(fetcher, status, target,
                                       [&](qint64 done, qint64 total) {
                                           lastDone = done;
                                           lastTotal = total;
                                       }),
                  good);
        // Exactly two entries: one at the start and one at the end, with no progress text in
        // between.
        ASSERT_EQ(status.Entries().size(), 2u);
        EXPECT_EQ(status.Entries()[0].text, "Downloading file from internet!");
        EXPECT_EQ(status.Entries()[0].image, 63);
        EXPECT_EQ(status.Entries()[0].seconds, 60);
        EXPECT_EQ(status.Entries()[1].text, good ? "File downloaded" : "Not possible to connect to the internet!");
        EXPECT_EQ(status.Entries()[1].image, good ? 63 : 72);
        // Shown seconds differ by outcome: 60 while downloading, 10 after success, 20 after
        // failure.
        EXPECT_EQ(status.Entries()[1].seconds, good ? 10 : 20);
        EXPECT_EQ(QFileInfo::exists(target), good);
        if (good) {
            EXPECT_EQ(lastDone, database.size());
            EXPECT_EQ(lastTotal, database.size());
        }
        // Removed so the next round's existence check sees only its own result.
        QFile::remove(target);
    }
}

TEST_F(DatabaseDownload, AServerThatOnlyTricklesEndsAtTheDeadlineAndLeavesNoFile)
{
    // The fetcher's time-out is never reached: a byte comes every 50 ms.
    server.ServeTrickle(DatabaseDownloadPath, QByteArray(100000, 'x'), 50);
    StatusRecorder status;
    const QString target = dir.filePath("DataBase/Trelvik.ABS");
    QElapsedTimer clock;
    clock.start();
    // 400 is passed as the download's own deadline. The 100000-byte body at one byte per 50 ms
    // would take 5000 s, so only this deadline can end it.
    EXPECT_FALSE(DownloadDatabaseFile(fetcher, status, target, {}, 400));
    EXPECT_LT(clock.elapsed(), 30000); // bounded (the body alone would take 5000 s)
    ASSERT_EQ(status.Entries().size(), 2u);
    EXPECT_EQ(status.Entries()[1].text, "Not possible to connect to the internet!");
    EXPECT_FALSE(QFileInfo::exists(target));
    // The folder must also be free of hidden or temporary files from the aborted write.
    EXPECT_TRUE(QDir(dir.filePath("DataBase")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
