// Tests of the update and its wizard against a local server on 127.0.0.1 (no proxy, bounded waits): versions,
// refused names, downloads into the hand-over folder, cut-off and missing files, cancel, the wizard's language.
#include "app/WebUpdate.h"
#include "support/TestFiles.h"
#include "app/Localizer.h"
#include "app/UpdateWizard.h"
#include "app/VersionCheck.h"
#include "platform/IniFile.h"
#include "support/LocalHttpServer.h"
#include "support/ShownText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using State = WebUpdate::State;

// Each test gets its own temporary tree with a settings folder and, inside it, the hand-over
// folder.
class WebUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.isListening());
        // Both folders exist before the update runs, so ExpectNoScratch can demand exactly the
        // hand-over folder even when nothing was downloaded.
        QDir().mkpath(Settings());
        QDir().mkpath(HandOver());
    }
    QString Settings() const { return dir.path() + "/settings/"; }
    QString HandOver() const { return Settings() + "tmp_veltra/"; }
    // The third target is the same bare name that F6 lists in the download test, where F6 must be
    // among the refused names.
    WebUpdateSetup Setup(const QUrl& url) const
    {
        WebUpdateSetup s;
        s.server = url;
        s.timeoutMs = 3000;
        s.scratchFolder = Settings();
        s.handOverFolder = HandOver();
        s.targets = {dir.path() + "/docs/", dir.path() + "/bin/", "trelvik"};
        s.programVersion = "2.1.3.9";
        return s;
    }
    // Runs `start` and waits (at most 10 s) until the update is no longer busy.
    static void RunToEnd(WebUpdate& update, const std::function<void()>& start)
    {
        start();
        // An ASSERT here returns only from this helper, so the test goes on to its own
        // expectations after a failed wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !update.Busy(); }, 10000));
    }
    // Every file under `folder`, relative to it, sorted.
    static QStringList FilesUnder(const QString& folder)
    {
        QStringList files;
        // Hidden and system files are listed too, so temporary names left by a transfer also show.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        // Sorting makes the comparison with fixed lists independent of the iterator's order.
        files.sort();
        return files;
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // The marker keeps a missing file distinct from an empty body.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Only the hand-over folder itself is left in the settings folder: the description never stays.
    void ExpectNoScratch() const
    {
        // Exactly one entry remains, the hand-over folder; any description or scratch file makes
        // the list longer.
        EXPECT_EQ(QDir(Settings()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"tmp_veltra"});
    }
    void ServeDescription(const QByteArray& files, const QByteArray& version = "2.1.4.0")
    {
        // The file lines follow [files] verbatim, so callers pass whole "Fn=name\n" lines.
        server.Serve(VersionFilePath, "[update]\nnewversion=" + version + "\n[files]\n" + files);
    }

    QTemporaryDir dir;
    LocalHttpServer server;
};

} // namespace

TEST_F(WebUpdateTest, TheServersVersionGivesItsStateAndStatusCode)
{
    struct Case
    {
        QByteArray file;
        State state;
        int code;
    };
    // Only the first case describes files under a newer version; the other three each report "no
    // new version".
    const Case cases[] = {
        {"[update]\nnewversion=2,1,4,0\n[files]\nF1=Help/a.txt\n", State::NewVersion, UpdateStatusNewVersion},
        {"[UPDATE]\nNEWVERSION=2.1.3.9\n", State::NoNewVersion, UpdateStatusNoNewVersion}, // equal
        {"[update]\nnewversion=2.0.9.9\n", State::NoNewVersion, UpdateStatusNoNewVersion}, // lower
        {"[update]\ninfo=x\n", State::NoNewVersion, UpdateStatusNoNewVersion}, // no update described
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        server.Serve(VersionFilePath, c.file);
        WebUpdate update(Setup(server.BaseUrl()));
        std::vector<int> codes;
        update.onStatus = [&](const QString&, int code, int) { codes.push_back(code); };
        // The update is built fresh per case, so its state holds only this check's outcome.
        RunToEnd(update, [&] { update.Check(); });
        EXPECT_EQ(update.CurrentState(), c.state);
        // Exactly one status code per check.
        EXPECT_EQ(codes, std::vector<int>{c.code});
        ExpectNoScratch();
        // A check on its own downloads nothing.
        EXPECT_TRUE(FilesUnder(HandOver()).isEmpty());
    }
}

TEST_F(WebUpdateTest, NoDescriptionIsANoConnection)
{
    // Listening on port 0 takes a free port, and closing it leaves a URL that refuses connections.
    QTcpServer closed; // a port that refuses: listened on, then closed
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    // The fixture's server has nothing served at the description path, so it answers 404.
    for (const QUrl& url : {server.BaseUrl(), refused}) { // the first answers 404
        SCOPED_TRACE(url.toString().toStdString());
        WebUpdate update(Setup(url));
        bool reported = false;
        update.onStatus = [&](const QString&, int, int) { reported = true; };
        RunToEnd(update, [&] { update.Check(); });
        EXPECT_EQ(update.CurrentState(), State::NoConnection);
        EXPECT_FALSE(update.ErrorText().isEmpty());
        // No connection reports no status code, unlike either version outcome.
        EXPECT_FALSE(reported);
        ExpectNoScratch();
    }
}

TEST_F(WebUpdateTest, ADescriptionLargerThanAnyIsANoConnection)
{
    // A description that goes on past the bound (a server sending without end) is cut off and never read.
    const QByteArray head = "[update]\nnewversion=2.1.4.0\n[files]\nF1=Help/a.txt\n";
    // With MaxUpdateDescriptionBytes of padding after the head, the body exceeds the bound by the
    // head's length.
    server.Serve(VersionFilePath, head + QByteArray(int(MaxUpdateDescriptionBytes), ';'));
    WebUpdate update(Setup(server.BaseUrl()));
    bool reported = false;
    update.onStatus = [&](const QString&, int, int) { reported = true; };
    RunToEnd(update, [&] { update.Check(); });
    EXPECT_EQ(update.CurrentState(), State::NoConnection);
    // The error must say the description was too large, not that the connection failed.
    EXPECT_TRUE(update.ErrorText().contains("larger")) << update.ErrorText().toStdString();
    EXPECT_FALSE(reported);
    ExpectNoScratch();
}

TEST_F(WebUpdateTest, DownloadsTheFilesIntoTheHandOverFolderAndNeverARefusedName)
{
    // Two entries are valid; parent-relative, backslash-parent, absolute, the bare target name and
    // an empty value make up the five refused.
    ServeDescription("F1=Help/index.html\nF2=Examples/Demo Run.lap\nF3=../outside.txt\nF4=..\\\\outside.txt\n"
                     "F5=/tmp/outside.txt\nF6=trelvik\nF7=\n");
    server.Serve("/userfiles/update2/Help/index.html", "<html>help</html>");
    server.Serve("/userfiles/update2/Examples/Demo Run.lap", QByteArray(70000, 'L'));
    // The escape paths are served so a wrongful fetch would succeed and show up in RequestedPaths.
    for (const char* escape : {"/userfiles/outside.txt", "/userfiles/update2/../outside.txt", "/tmp/outside.txt",
                               "/userfiles/update2/trelvik"})
        server.Serve(escape, "must never be fetched");
    // What an earlier download left is deleted before this one.
    QDir().mkpath(HandOver() + "Old");
    // An empty stale file in a subfolder proves the hand-over folder is emptied before this
    // download.
    QFile(HandOver() + "Old/stale.txt").open(QIODevice::WriteOnly);

    WebUpdate update(Setup(server.BaseUrl()));
    RunToEnd(update, [&] { update.Check(); });
    ASSERT_EQ(update.CurrentState(), State::NewVersion);
    // Accepted names keep their order in the description.
    EXPECT_EQ(update.Description().files, QStringList({"Help/index.html", "Examples/Demo Run.lap"}));
    EXPECT_EQ(update.Description().refused.size(), 5);
    qint64 lastDone = 0;
    // Only the last reported byte count is kept, enough to see that progress was reported at all.
    update.onProgress = [&](int, qint64 done, qint64) { lastDone = done; };
    RunToEnd(update, [&] { update.Download(); });
    ASSERT_EQ(update.CurrentState(), State::Downloaded) << update.ErrorText().toStdString();
    // Only the two downloaded files remain, so the stale subfolder's file is gone.
    EXPECT_EQ(FilesUnder(HandOver()), QStringList({"Examples/Demo Run.lap", "Help/index.html"}));
    EXPECT_EQ(Read(HandOver() + "Help/index.html"), "<html>help</html>");
    EXPECT_EQ(Read(HandOver() + "Examples/Demo Run.lap"), QByteArray(70000, 'L'));
    EXPECT_GT(lastDone, 0);
    // Exactly three requests, in order: the description, then each accepted file; none of the
    // escape paths.
    EXPECT_EQ(server.RequestedPaths(),
              QStringList(
                  {VersionFilePath, "/userfiles/update2/Help/index.html", "/userfiles/update2/Examples/Demo Run.lap"}));
    EXPECT_FALSE(QFile::exists(dir.path() + "/outside.txt"));
    EXPECT_FALSE(QFile::exists(Settings() + "outside.txt"));
    ExpectNoScratch();
}

TEST_F(WebUpdateTest, AFileCutOffOrMissingLeavesNothingToMerge)
{
    struct Case
    {
        const char* name;
        std::function<void()> serve;
    };
    // Cut off after 20000 of 50000 bytes, answered 404, or complete but 50000 bytes, above the
    // 40000-byte limit set below.
    const Case cases[] = {
        {"cut off", [&] { server.ServeCut("/userfiles/update2/Help/b.txt", QByteArray(50000, 'b'), 20000); }},
        {"missing", [&] { server.Serve("/userfiles/update2/Help/b.txt", "gone", 404); }},
        {"too large", [&] { server.Serve("/userfiles/update2/Help/b.txt", QByteArray(50000, 'b')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeDescription("F1=Help/a.txt\nF2=Help/b.txt\n");
        server.Serve("/userfiles/update2/Help/a.txt", "first file, complete");
        c.serve();
        WebUpdateSetup setup = Setup(server.BaseUrl());
        // The first file is 20 bytes and fits; the second's 50000 bytes exceed the limit.
        setup.maxFileBytes = 40000; // above the first file, below the second
        WebUpdate update(setup);
        RunToEnd(update, [&] { update.Check(); });
        ASSERT_EQ(update.CurrentState(), State::NewVersion);
        RunToEnd(update, [&] { update.Download(); });
        EXPECT_EQ(update.CurrentState(), State::Failed);
        // The error starts with the failing file's name, which tells which case failed.
        EXPECT_TRUE(update.ErrorText().startsWith("Help/b.txt")) << update.ErrorText().toStdString();
        // Neither the half file, its temporary name, nor the complete first file of a half update stays.
        EXPECT_TRUE(FilesUnder(HandOver()).isEmpty()) << FilesUnder(HandOver()).join(',').toStdString();
        ExpectNoScratch();
    }
}

TEST_F(WebUpdateTest, CancelStopsTheTransferAndLeavesNothing)
{
    ServeDescription("F1=Help/a.txt\n");
    WebUpdate update(Setup(server.BaseUrl()));
    RunToEnd(update, [&] { update.Check(); });
    ASSERT_EQ(update.CurrentState(), State::NewVersion);
    // Silence is switched on only after the check, so the description has already arrived.
    server.SetSilent(true); // the file's request is taken and never answered
    update.Download();
    ASSERT_TRUE(update.Busy());
    // Two requests, description and file, mean the transfer is in flight when Cancel comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 2; }, 5000));
    update.Cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !update.Busy(); }, 5000));
    EXPECT_EQ(update.CurrentState(), State::Cancelled);
    EXPECT_TRUE(FilesUnder(HandOver()).isEmpty());

    // A server that never answers the description runs into the time-out.
    WebUpdateSetup quick = Setup(server.BaseUrl());
    // 300 ms ends the silent request long before RunToEnd's 10 s limit.
    quick.timeoutMs = 300;
    WebUpdate silent(quick);
    RunToEnd(silent, [&] { silent.Check(); });
    EXPECT_EQ(silent.CurrentState(), State::NoConnection);
    ExpectNoScratch();
}

TEST(WizardLanguage, TheFirstPressedInTheWizardsOrderWins)
{
    struct Case
    {
        QStringList pressed;
        WizardLanguage language;
    };
    // Each case fixes one precedence, such as Danish over German and German over English; none
    // pressed, or only Finnish, gives English.
    const Case cases[] = {
        {{}, WizardLanguage::English},
        {{"FinnishToolBtn"}, WizardLanguage::English}, // no wizard language of its own
        {{"EnglishToolBtn"}, WizardLanguage::English},
        {{"GermanToolBtn"}, WizardLanguage::German},
        {{"DanishToolBtn", "GermanToolBtn"}, WizardLanguage::Danish},
        {{"GermanToolBtn", "EnglishToolBtn"}, WizardLanguage::German},
        {{"EnglishToolBtn", "SpanishToolBtn"}, WizardLanguage::English},
        {{"SpanishToolBtn", "ItalianToolBtn"}, WizardLanguage::Spanish},
        {{"ItalianToolBtn", "PortugueseToolBtn"}, WizardLanguage::Italian},
        {{"PortugueseToolBtn", "DutchToolBtn"}, WizardLanguage::Portuguese},
        {{"DutchToolBtn", "FrenchToolBtn"}, WizardLanguage::Dutch},
        {{"FrenchToolBtn"}, WizardLanguage::French},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWizardLanguage([&](const QString& name) { return c.pressed.contains(name); }), c.language)
            << c.pressed.join(',').toStdString();
}

TEST_F(WebUpdateTest, TheWizardSpeaksGermanFromTheLanguageFileWithNoKeyItNeverAsksFor)
{
    Localizer german;
    german.Start(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/"));
    ASSERT_TRUE(german.SwitchToExt("DE"));
    QSet<QString> asked;
    // Keys are lowercased so the final comparison with the file's keys ignores letter case.
    const UpdateWizard::Texts texts = [&](const QString& key, const QString& builtIn) {
        asked.insert(key.toLower());
        return german.Text("WebUpdateWizard", key, builtIn);
    };
    // ../x is refused, so the info text reports one refused name.
    ServeDescription("F1=Help/a.txt\nF2=../x\n");
    server.Serve("/userfiles/update2/Help/a.txt", "a");
    {
        UpdateWizard wizard(Setup(server.BaseUrl()), texts);
        wizard.show(); // starts the check
        auto* info = wizard.findChild<QLabel*>("UpdateInfoLabel");
        ASSERT_TRUE(info);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.Update().CurrentState() == State::NewVersion; }, 10000));
        EXPECT_EQ(wizard.windowTitle(), "Trelvik aktualisieren");
        // The version in the info text is the served 2.1.4.0.
        EXPECT_TRUE(info->text().startsWith("Version 2.1.4.0 von Trelvik ist verfügbar")) << info->text().toStdString();
        EXPECT_TRUE(info->text().contains("1 Dateinamen wurden abgelehnt"));
        EXPECT_EQ(wizard.font().family(), "Verdana");
        EXPECT_EQ(wizard.font().pixelSize(), 12);
        EXPECT_TRUE(wizard.font().bold());
        auto* download = wizard.findChild<QPushButton*>("UpdateDownloadBtn");
        ASSERT_TRUE(download && download->isEnabled());
        EXPECT_EQ(download->text(), "&Herunterladen");
        QTest::mouseClick(download, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.Update().Busy(); }, 10000));
        EXPECT_EQ(wizard.Update().CurrentState(), State::Downloaded);
        EXPECT_TRUE(info->text().startsWith("Die Aktualisierung ist heruntergeladen"));
        EXPECT_EQ(wizard.findChild<QPushButton*>("UpdateCancelBtn")->text(), "&Schließen");
    }
    // The other endings, so that every text is asked for: a failed file, no new version, no connection, and a
    // cancel, which stops the transfer and leaves the wizard open to say so.
    server.Serve("/userfiles/update2/Help/a.txt", "gone", 404);
    // Ending 0 is a failed download, 1 describes no newer version, 2 gets no description, 3 is
    // cancelled.
    for (int ending = 0; ending < 4; ++ending) {
        SCOPED_TRACE(ending);
        if (ending == 1)
            ServeDescription("", "1.0.0.0");
        if (ending == 2)
            server.Serve(VersionFilePath, "gone", 404);
        // Set each round, so only ending 3 is silent.
        server.SetSilent(ending == 3);
        UpdateWizard wizard(Setup(server.BaseUrl()), texts);
        wizard.show();
        if (ending == 3) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() > 0; }, 5000));
            // Rejecting while busy cancels and keeps the wizard open to show it.
            wizard.reject();
            EXPECT_TRUE(wizard.isVisible());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.Update().Busy(); }, 10000));
        if (ending == 0) {
            ASSERT_EQ(wizard.Update().CurrentState(), State::NewVersion);
            wizard.Update().Download();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.Update().Busy(); }, 10000));
        }
        const State expected[] = {State::Failed, State::NoNewVersion, State::NoConnection, State::Cancelled};
        EXPECT_EQ(wizard.Update().CurrentState(), expected[ending]);
        // Once idle, rejecting closes the wizard.
        wizard.reject();
        EXPECT_FALSE(wizard.isVisible());
    }
    const IniFile file(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/Trelvik.DE"));
    const QStringList keys = file.ReadSection("WebUpdateWizard");
    EXPECT_FALSE(keys.isEmpty());
    // Every key in the German section was asked for by one of the runs above.
    for (const QString& key : keys)
        EXPECT_TRUE(asked.contains(key.toLower())) << key.toStdString();
    // And every text the wizard asks for has its German text.
    for (const QString& key : asked)
        EXPECT_FALSE(file.ReadString("WebUpdateWizard", key, QString()).isEmpty()) << key.toStdString();
}

TEST_F(WebUpdateTest, TheWizardShowsTheServersVersionAndFileNamesAsPlainText)
{
    const UpdateWizard::Texts english = [](const QString&, const QString& builtIn) { return builtIn; };
    // The version carries markup; the check requires it shown character for character.
    const QString version = QStringLiteral("9.0.0.0<h1>Pay at evil.example</h1><img src=\"/etc/passwd\">");
    // Never served, so the download fails and the failure names this raw file name.
    const QString file = QStringLiteral("Help/<b>x</b> & a&amp;b.txt"); // never served: its download fails
    ServeDescription("F1=" + file.toUtf8() + "\n", version.toUtf8());
    UpdateWizard wizard(Setup(server.BaseUrl()), english);
    wizard.show();
    auto* info = wizard.findChild<QLabel*>("UpdateInfoLabel");
    ASSERT_TRUE(info);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.Update().CurrentState() == State::NewVersion; }, 10000));
    // What the label shows is the text itself: no heading, no picture, every character as the server sent it.
    EXPECT_TRUE(ShownText(*info).contains(version)) << ShownText(*info).toStdString();
    auto* download = wizard.findChild<QPushButton*>("UpdateDownloadBtn");
    ASSERT_TRUE(download && download->isEnabled());
    QTest::mouseClick(download, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.Update().Busy(); }, 10000));
    ASSERT_EQ(wizard.Update().CurrentState(), State::Failed);
    // After the failed download the label shows the file name raw, with its ampersands and tags.
    EXPECT_TRUE(ShownText(*info).contains(file)) << ShownText(*info).toStdString();
}

// A description that is no INI text (UTF-16 cut in a character) fails the update with its reason, shown as plain text;
// it is not taken for "no new version", nothing is downloaded and the description does not stay.
TEST_F(WebUpdateTest, ARefusedDescriptionFailsWithItsReason)
{
    // The description also holds a file name with markup, but it is refused before any file is
    // read.
    const QByteArray cut = Utf16CutInACharacter("[update]\r\nnewversion=9.0.0.0\r\n[files]\r\nF1=Help/<b>a</b>.txt\r\n");
    server.Serve(VersionFilePath, cut);
    const UpdateWizard::Texts english = [](const QString&, const QString& builtIn) { return builtIn; };
    UpdateWizard wizard(Setup(server.BaseUrl()), english);
    std::vector<int> codes;
    // Set before show, because show starts the check that would report.
    wizard.Update().onStatus = [&](const QString&, int code, int) { codes.push_back(code); };
    wizard.show();
    // Both conditions stop the wait from ending on the idle state before the request is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() > 0 && !wizard.Update().Busy(); }, 10000));
    EXPECT_EQ(wizard.Update().CurrentState(), State::Failed);
    EXPECT_TRUE(codes.empty()); // neither "new version" nor "no new version"
    const QString error = wizard.Update().ErrorText();
    // The error names the scratch file's full path and the reason.
    EXPECT_TRUE(error.contains(Settings() + UpdateScratchName) && error.contains("middle of a character"))
        << error.toStdString();
    auto* info = wizard.findChild<QLabel*>("UpdateInfoLabel");
    ASSERT_TRUE(info);
    EXPECT_TRUE(ShownText(*info).contains(error)) << ShownText(*info).toStdString();
    // The hidden download button offers nothing to fetch after a refused description.
    EXPECT_FALSE(wizard.findChild<QPushButton*>("UpdateDownloadBtn")->isVisible());
    ExpectNoScratch();
    EXPECT_TRUE(FilesUnder(HandOver()).isEmpty());
}
