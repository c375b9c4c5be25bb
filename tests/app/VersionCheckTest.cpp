// Tests of the version check and the HTTP fetcher against a local server on 127.0.0.1 (no proxy, bounded waits).
#include "app/VersionCheck.h"
#include "support/TestFiles.h"
#include "platform/HttpFetcher.h"
#include "platform/VersionFile.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The new-version message must carry exactly this text; each newer case compares the dialog's
// htmlText with it character for character.
const QString NewVersionText = "A new version of Trelvik is available for download. Please press \"Check for "
                               "Update\" from the Help menu.";

// Each test gets a fresh temporary folder as the settings folder and a local server for the
// fetcher; the status recorder and the scripted dialog are read back afterwards to see what the
// check reported.
class VersionCheckTest : public ::testing::Test
{
protected:
    // An invalid folder or a server that is not listening would make every later expectation
    // meaningless, so both stop the test here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.isListening());
        // The fetcher must point at the server before any Run, because Run hands this same fetcher
        // to the check.
        fetcher.SetBaseUrl(server.BaseUrl());
        // 3000 ms keeps a stalled request well inside Run's 10 s wait, so a hung reply ends as a
        // failure report and not as a failed wait.
        fetcher.SetTimeout(3000);
    }
    // The trailing separator lets callers append a bare name, as in Folder() + "kept.bin".
    QString Folder() const { return dir.path() + "/"; }
    // Runs a check to its end (at most 10 s) and answers the messages it left.
    void Run(const QString& programVersion)
    {
        // The check lives only inside Run, so its whole run, including its cleanup, has to finish
        // before Run returns.
        VersionCheck check(fetcher, status, dialog, Folder(), programVersion);
        check.Start();
        // qWaitFor keeps the event loop turning while it polls, and that loop is what drives the
        // fetch; an ASSERT here returns only from Run, not from the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !check.Running(); }, 10000));
    }
    // Nothing is left behind in the settings folder.
    void ExpectFolderEmpty() const
    {
        // Hidden entries are listed too, so a leftover dot-file such as a temporary download name
        // also fails; the streamed message joins the names to show what stayed.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << QDir(dir.path())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                   .join(',')
                   .toStdString();
    }

    QTemporaryDir dir;
    LocalHttpServer server;
    HttpFetcher fetcher;
    StatusRecorder status;
    ScriptedMessageDialog dialog;
};

} // namespace

TEST_F(VersionCheckTest, TheServersVersionAgainstTheProgramsGivesItsMessage)
{
    struct Case
    {
        QByteArray file;
        QString program;
        bool newer;
    };
    const Case cases[] = {
        {"[update]\r\nnewversion=2,1,4,0\r\n", "2.1.3.9", true},
        {"[UPDATE]\nNEWVERSION=2.1.4.0\n", "2.1.3.9", true}, // names in any letter case
        {"[update]\nnewversion=2.1.3.9\n", "2.1.3.9", false}, // equal
        {"[update]\nnewversion=2.0.9.9\n", "2.1.3.9", false}, // lower
        {"[update]\ninfo=x\n", "2.1.3.9", false}, // missing key
        {"[update]\nnewversion=9.0.0.0\n", "", false}, // a program without a version
    };
    // The server and the dialog persist across cases, so dialog calls are counted from callsBefore
    // while the status is cleared each round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " / " + c.program.toStdString());
        // Serve replaces the reply at VersionFilePath, so each round fetches its own file.
        server.Serve(VersionFilePath, c.file);
        status.Clear();
        const size_t callsBefore = dialog.Calls().size();
        Run(c.program);
        ASSERT_FALSE(status.Entries().empty());
        // The checking notice with image 63 comes first whatever the outcome.
        EXPECT_EQ(status.Entries().front().text, "Checking for new Trelvik version on the internet");
        EXPECT_EQ(status.Entries().front().image, 63);
        if (c.newer) {
            // A newer version opens exactly one dialog, and the status runs checking, new version
            // available, then a final cleared entry.
            ASSERT_EQ(dialog.Calls().size(), callsBefore + 1);
            EXPECT_EQ(dialog.Calls().back().caption, "New Version");
            EXPECT_EQ(dialog.Calls().back().htmlText, NewVersionText);
            EXPECT_EQ(dialog.Calls().back().picture, 1);
            EXPECT_EQ(dialog.Calls().back().noCaption, "OK");
            ASSERT_GE(status.Entries().size(), 3u);
            EXPECT_EQ(status.Entries()[1].text, "A new version is available for download");
            EXPECT_TRUE(status.Last().cleared);
        } else {
            // A version that is not newer opens no dialog, and the last status stays for 10
            // seconds.
            EXPECT_EQ(dialog.Calls().size(), callsBefore);
            EXPECT_EQ(status.Last().text, "No new version available!");
            EXPECT_EQ(status.Last().seconds, 10);
        }
        // Newer or not, the fetched version file is removed.
        ExpectFolderEmpty();
    }
}

TEST_F(VersionCheckTest, FailuresReportNoConnectionAndLeaveNothingBehind)
{
    // 404 and another non-2xx status.
    server.Serve(VersionFilePath, "[update]\nnewversion=9.9.9.9\n", 500);
    // 500 is a non-2xx status other than 404, and it is reported the same way as a failed
    // connection.
    Run("2.1.3.9");
    EXPECT_EQ(status.Last().text, "Not possible to connect to the internet!");
    // Failures show image 72, not the 63 of the checking notice.
    EXPECT_EQ(status.Last().image, 72);
    // The status is not cleared in between, so Last() is the report of this second run.
    server.Serve(VersionFilePath, "", 404);
    Run("2.1.3.9");
    EXPECT_EQ(status.Last().text, "Not possible to connect to the internet!");
    ExpectFolderEmpty();
    // No failure opens a dialog, not even one whose body names a newer version.
    EXPECT_TRUE(dialog.Calls().empty());

    // A server that never answers: the short time-out ends the wait.
    server.SetSilent(true);
    // With a silent server only the 300 ms time-out ends the request, long before Run's 10 s
    // limit.
    fetcher.SetTimeout(300);
    Run("2.1.3.9");
    EXPECT_EQ(status.Last().text, "Not possible to connect to the internet!");
    ExpectFolderEmpty();

    // A refused connection: a port where nothing listens any more.
    const QUrl gone = server.BaseUrl();
    // Closing the listener frees the port, so the saved URL now gets a refused connection.
    server.close();
    fetcher.SetBaseUrl(gone);
    status.Clear();
    Run("2.1.3.9");
    EXPECT_EQ(status.Last().text, "Not possible to connect to the internet!");
    ExpectFolderEmpty();
}

// Fetch is called directly with an explicit target to see what becomes of an existing file there.
TEST_F(VersionCheckTest, AFailedFetchKeepsAnEarlierFileAtTheTargetName)
{
    // The fetcher renames only a complete 2xx reply onto its target.
    const QString target = Folder() + "kept.bin";
    {
        // The earlier content is the marker that a failed fetch must leave in place.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    bool done = false;
    HttpFetcher::Result result;
    // The callback is the only completion signal; it copies the result and sets done for the wait
    // below.
    fetcher.Fetch("/missing", target, [&](const HttpFetcher::Result& r) {
        result = r;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(result.ok);
    // A path the server never served answers 404, and the result carries that status.
    EXPECT_EQ(result.httpStatus, 404);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier");
    // Exactly one file, the target itself, so no partial or temporary file stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    server.Serve("/file", "new body");
    done = false;
    fetcher.Fetch("/file", target, [&](const HttpFetcher::Result& r) {
        result = r;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_TRUE(result.ok);
    // The reads are taken again from the start of the file now at the target name, which must hold
    // the new body.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new body");
}

TEST_F(VersionCheckTest, AVersionFileLargerThanAnyIsRefusedAndLeavesNothing)
{
    const QByteArray head = "[update]\nnewversion=9.9.9.9\n";
    struct Case
    {
        qint64 size;
        bool read;
    };
    // Exactly MaxVersionFileBytes is read, while one byte more or 4 MiB is refused.
    const Case cases[] = {{MaxVersionFileBytes, true}, {MaxVersionFileBytes + 1, false}, {4 * 1024 * 1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Lines without "=" are no keys: the padding changes nothing of what the file says.
        server.Serve(VersionFilePath, head + QByteArray(int(c.size) - head.size(), ';'));
        const size_t callsBefore = dialog.Calls().size();
        Run("2.1.3.9");
        if (c.read) {
            EXPECT_EQ(dialog.Calls().size(), callsBefore + 1);
        } else {
            EXPECT_EQ(dialog.Calls().size(), callsBefore);
            // An oversized file is reported as no connection, not as damaged.
            EXPECT_EQ(status.Last().text, "Not possible to connect to the internet!");
        }
        ExpectFolderEmpty();
    }
}

// A version file that is no INI text (UTF-16 cut in a character, NUL characters) or no version file (a captive
// portal's login page, without [update]) is named with its reason, never taken for "no new version", and removed like
// every fetched version file.
TEST_F(VersionCheckTest, ARefusedVersionFileIsNamedAndLeavesNothing)
{
    struct Case
    {
        QByteArray bytes;
        const char* reason;
    };
    // Three refusals: UTF-16 cut inside a character, NUL bytes after a valid INI body, and HTML
    // without an [update] section.
    const Case cases[] = {
        {Utf16CutInACharacter("[update]\r\nnewversion=9.9.9.9\r\n"), "middle of a character"},
        {QByteArray("[update]\r\nnewversion=1.0.0.0\r\n") + QByteArray(4, '\0'), "binary data"},
        {"<html><head><title>Guest network</title></head><body><a href=\"/login\">Log in</a></body></html>\n",
         "no [update] section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        server.Serve(VersionFilePath, c.bytes);
        const size_t before = dialog.Calls().size();
        Run("2.1.3.9");
        // Each refused file opens exactly one dialog and no new-version message.
        ASSERT_EQ(dialog.Calls().size(), before + 1);
        const ScriptedMessageDialog::Call& call = dialog.Calls().back();
        EXPECT_EQ(call.caption, "File Damaged...");
        // The message must name both the version file and the reason, so either missing fails the
        // case.
        EXPECT_TRUE(call.htmlText.contains(VersionFileName) && call.htmlText.contains(c.reason))
            << call.htmlText.toStdString();
        EXPECT_EQ(call.picture, MessagePictureError);
        EXPECT_EQ(call.noCaption, "OK");
        // No entry may claim there is no new version, since the file was never read as a version
        // file.
        for (const StatusRecorder::Entry& entry : status.Entries())
            EXPECT_NE(entry.text, "No new version available!");
        EXPECT_TRUE(status.Last().cleared);
        ExpectFolderEmpty();
    }
}
