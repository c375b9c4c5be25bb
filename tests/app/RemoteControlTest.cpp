// Tests of the scripted control's requests over the real main window.
#include "app/RemoteControl.h"
#include "MainFormFixture.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include "support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using RemoteControlTest = MainFormTest;

} // namespace

TEST_F(RemoteControlTest, RequestsRunCommandsShowTabsAndFindWindows)
{
    Start();
    form->show();
    RemoteControl remote(*form);
    CommandBar& bar = *form->Ribbon();

    struct Case
    {
        const char* request;
        const char* answerStart;
    };
    const Case cases[] = {
        {"tab Window", "ok"},
        {"tab Nowhere", "error no tab"},
        {"command NoSuchBtn", "error no command"},
        {"rect NoSuchWidget", "error nothing shown"},
        {"page Driver1AllBtn 0", "error no such page"},
        {"modal", "none"},
        {"dismiss", "error no modal window"},
        {"dance", "error unknown request"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(remote.Answer(c.request).startsWith(c.answerStart)) << c.request;
    EXPECT_EQ(bar.CurrentTab(), "Window");

    // A command runs once the answer is given, as a click would.
    ASSERT_FALSE(bar.Down(Cmd::SpeedToolBtn));
    EXPECT_EQ(remote.Answer("command SpeedToolBtn"), "ok");
    EXPECT_FALSE(bar.Down(Cmd::SpeedToolBtn));
    QApplication::processEvents();
    EXPECT_TRUE(bar.Down(Cmd::SpeedToolBtn));

    // Rectangles of a shown control and of a window found by its title, in screen coordinates. The laps panel
    // starts rolled in: a lap caption rolls it out.
    EXPECT_TRUE(remote.Answer("rect Driver1AllBtn").startsWith("error nothing shown"));
    form->DriverLapBarBtnClick(1);
    const QWidget* all = form->findChild<QPushButton*>("Driver1AllBtn");
    ASSERT_NE(all, nullptr);
    const QPoint at = all->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(remote.Answer("rect Driver1AllBtn"),
              QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(all->width()).arg(all->height()));
    EXPECT_FALSE(remote.Answer("rect Speed Graph").startsWith("error"));
}

TEST_F(RemoteControlTest, DismissClosesTheModalWindowInFrontAsEscapeDoes)
{
    Start();
    form->show();
    RemoteControl remote(*form);

    // A question shown modally, as the program's messages are: the control names it, closes it as Escape would
    // (its reject answer) and then finds no modal window.
    QDialog question(form.get());
    question.setWindowTitle("New install...");
    QStringList answers;
    QTimer::singleShot(0, [&] {
        answers << remote.Answer("modal");
        answers << remote.Answer("dismiss");
    });
    QTimer::singleShot(10000, &question, [&] { question.done(42); }); // ends the test should nothing close it
    const int result = question.exec();
    EXPECT_EQ(answers, QStringList({"New install...", "ok"}));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(remote.Answer("modal"), "none");
    EXPECT_EQ(remote.Answer("dismiss"), "error no modal window");
}

namespace {

// TRELVIK_REMOTE set for one test and taken away after it.
struct RemoteVariable
{
    explicit RemoteVariable(const QString& path) { qputenv("TRELVIK_REMOTE", QFile::encodeName(path)); }
    ~RemoteVariable() { qunsetenv("TRELVIK_REMOTE"); }
};

// A socket file that nothing listens on any more, as a run that was killed leaves it.
bool MakeStaleSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// Starts a control on TRELVIK_REMOTE = `name`: whether it started, and what it said on the error stream.
std::pair<bool, std::string> StartOn(TMainForm& form, const QString& name)
{
    RemoteVariable variable(name);
    RemoteControl remote(form);
    testing::internal::CaptureStderr();
    const bool started = remote.Start();
    return {started, testing::internal::GetCapturedStderr()};
}

} // namespace

TEST_F(RemoteControlTest, TheSocketIsTheUsersAloneAndAnythingElseAtItsPathIsKept)
{
    Start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // A socket of the user's own, answering; no other user may read or write it.
        const QString path = dir.filePath("remote");
        RemoteVariable variable(path);
        RemoteControl remote(*form);
        ASSERT_TRUE(remote.Start());
        struct stat st = {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << (st.st_mode & 0777);
        QLocalSocket client;
        client.connectToServer(path);
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write("modal\n");
        client.flush();
        QByteArray answer;
        for (int i = 0; i < 200 && !answer.contains('\n'); ++i) {
            QApplication::processEvents();
            client.waitForReadyRead(10);
            answer += client.readAll();
        }
        EXPECT_EQ(answer, "none\n");
    }
    // Something at the path that is no socket: a regular file and a folder survive, the control says why it does not
    // start.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        const QString path = dir.filePath(folder ? "folder" : "notes.txt");
        if (folder)
            ASSERT_TRUE(QDir().mkpath(path + "/inside"));
        else
            ASSERT_TRUE(WriteFileBytes(path, "the user's notes"));
        RemoteVariable variable(path);
        RemoteControl remote(*form);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(remote.Start());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("is no socket"), std::string::npos) << said;
        if (folder)
            EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
        else
            EXPECT_EQ(ReadFileBytes(path), "the user's notes");
    }
}

// A link at the path is no socket, whatever it points to: the link and its target are kept. A socket left by an
// earlier run is taken over.
TEST_F(RemoteControlTest, ALinkAtThePathIsKeptAndAStaleSocketIsTakenOver)
{
    Start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteFileBytes(dir.filePath("notes.txt"), "the user's notes"));
    ASSERT_TRUE(MakeStaleSocket(dir.filePath("old")));
    for (const char* target : {"notes.txt", "old"}) {
        SCOPED_TRACE(target);
        const QString link = dir.filePath(QStringLiteral("link-") + QLatin1String(target));
        ASSERT_TRUE(QFile::link(dir.filePath(target), link));
        const auto [started, said] = StartOn(*form, link);
        EXPECT_FALSE(started);
        EXPECT_NE(said.find("is no socket"), std::string::npos) << said;
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    EXPECT_EQ(ReadFileBytes(dir.filePath("notes.txt")), "the user's notes");
    const auto [started, said] = StartOn(*form, dir.filePath("old"));
    EXPECT_TRUE(started) << said;
}

// A name that is no absolute path names a socket in the temporary folder, also when it holds a folder: a socket of
// that name beside the working folder is not the one looked at, and the user's file in the temporary folder stays.
TEST_F(RemoteControlTest, ARelativeNameIsLookedAtInTheTemporaryFolder)
{
    Start();
    QTemporaryDir inTemp; // made in the temporary folder
    QTemporaryDir work;
    ASSERT_TRUE(inTemp.isValid() && work.isValid());
    const QString folder = QFileInfo(inTemp.path()).fileName();
    const QString name = folder + "/remote";
    ASSERT_TRUE(WriteFileBytes(inTemp.filePath("remote"), "the user's notes"));
    ASSERT_TRUE(QDir(work.path()).mkpath(folder));
    ASSERT_TRUE(MakeStaleSocket(work.filePath(name)));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const auto [started, said] = StartOn(*form, name);
    QDir::setCurrent(before);
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("is no socket"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(inTemp.filePath("remote")), "the user's notes");
}
