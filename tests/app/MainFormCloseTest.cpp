// Tests of what the close writes and says: a settings file it cannot write is named in a dialog before the window goes
// and in the error log; a file refused and named at start is kept as it is without a word more.
#include "app/MainForm.h"
#include "MainFormFixture.h"
#include "app/ErrorLog.h"
#include "platform/MessageDialog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

// A settings file the close cannot write is named with the reason in a dialog that stands while the window is still
// there (a status text would close with it unseen), and in the error log. A folder in the file's place cannot be
// written over by anyone, root included.
TEST_F(MainFormTest, ASettingsSaveThatFailsAtCloseIsShownBeforeTheWindowGoesAndLogged)
{
    Start();
    form->show();
    QFile::remove(Settings("Trelvik.ini"));
    ASSERT_TRUE(QDir().mkpath(Settings("Trelvik.ini") + "/in the way"));
    dialog.calls.clear();
    bool visibleWhileShown = false;
    dialog.whileShown = [&](const DialogCall& call) {
        if (call.caption == "Save failed...")
            visibleWhileShown = form->isVisible();
    };
    form->close();
    dialog.whileShown = nullptr;
    ASSERT_EQ(dialog.Count("Save failed..."), 1);
    const DialogCall& call = dialog.calls.front();
    EXPECT_TRUE(call.text.startsWith("The settings could not be saved: ")) << call.text.toStdString();
    EXPECT_TRUE(call.text.contains(Settings("Trelvik.ini"))) << call.text.toStdString();
    EXPECT_EQ(call.picture, MessagePictureError);
    EXPECT_TRUE(call.yes.isEmpty());
    EXPECT_EQ(call.no, "OK");
    EXPECT_TRUE(visibleWhileShown);
    EXPECT_FALSE(form->isVisible());
    const QStringList log = ErrorLog(Settings("ErrorLog.txt"), clock).Lines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("17.05.2024 kl.14:30, The settings could not be saved: ")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(Settings("Trelvik.ini"))) << log[0].toStdString();
}

// Each settings file the close writes ("Channels.ini" with the multi-channel graph's set-up, then "Trelvik.ini") is
// named when it cannot be written, both in one dialog and each in a line of the error log (when the log can be
// written). A file refused and named at start is kept as it is on purpose: the close says nothing more of it. One
// refused only while the program ran was never named, and is.
TEST_F(MainFormTest, TheCloseNamesEachSettingsFileItCannotWriteButNoneRefusedAndNamedAtStart)
{
    const QByteArray settings = "[Layout]\r\nSelectedText=Racing\r\n"; // no first start in the way
    const QByteArray binary = settings + QByteArray(8, '\0');
    const QByteArray channels = "[Speed]\r\nShortName=Velocity\r\n";
    const QByteArray cutChannels = Utf16CutInACharacter(channels);
    const auto inTheWay = [this](const char* name) {
        QFile::remove(Settings(name));
        ASSERT_TRUE(QDir().mkpath(Settings(name) + "/in the way"));
    };
    // A file where the settings folder was: nothing can be written into it, root included.
    const QString folder = Settings("");
    const auto folderGone = [&] {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(WriteFileBytes(QDir::cleanPath(folder), "no folder"));
    };
    struct Case
    {
        const char* what;
        QByteArray settingsAtStart, channelsAtStart;
        std::function<void()> duringTheRun;
        QStringList named; // the files the close's dialog names; none: no dialog
        bool logged = true; // each named file has its line in the error log
    };
    const Case cases[] = {
        {"Trelvik.ini refused at start", binary, channels, nullptr, {}},
        {"Channels.ini refused at start", settings, cutChannels, nullptr, {}},
        {"both refused at start", binary, cutChannels, nullptr, {}},
        {"Trelvik.ini refused during the run", settings, channels, [&] { Touch(Settings("Trelvik.ini"), binary); },
         {"Trelvik.ini"}},
        {"Channels.ini refused during the run", settings, channels,
         [&] { Touch(Settings("Channels.ini"), cutChannels); }, {"Channels.ini"}},
        {"Channels.ini a folder", settings, channels, [&] { inTheWay("Channels.ini"); }, {"Channels.ini"}},
        {"both folders", settings, channels,
         [&] {
             inTheWay("Channels.ini");
             inTheWay("Trelvik.ini");
         },
         {"Channels.ini", "Trelvik.ini"}},
        {"the settings folder gone", settings, channels, folderGone, {"Channels.ini", "Trelvik.ini"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QFileInfo(QDir::cleanPath(folder)).isFile())
            QFile::remove(QDir::cleanPath(folder));
        for (const char* name : {"Trelvik.ini", "Channels.ini"})
            QDir(Settings(name)).removeRecursively();
        QFile::remove(Settings("ErrorLog.txt"));
        Touch(Settings("Trelvik.ini"), c.settingsAtStart);
        Touch(Settings("Channels.ini"), c.channelsAtStart);
        Start();
        form->show();
        if (c.duringTheRun)
            c.duringTheRun();
        const QByteArray settingsBefore = ReadFileBytes(Settings("Trelvik.ini"));
        const QByteArray channelsBefore = ReadFileBytes(Settings("Channels.ini"));
        dialog.calls.clear();
        form->close();
        form.reset();
        const QStringList log = ErrorLog(Settings("ErrorLog.txt"), clock).Lines();
        EXPECT_EQ(dialog.Count("Save failed..."), c.named.isEmpty() ? 0 : 1);
        const qsizetype lines = c.logged ? c.named.size() : 0;
        EXPECT_EQ(log.size(), lines);
        for (int i = 0; i < c.named.size() && !dialog.calls.empty(); ++i) {
            const QString file = Settings(c.named[i]);
            EXPECT_TRUE(dialog.calls.front().text.contains(file)) << dialog.calls.front().text.toStdString();
            // Newest first: the file written last stands first.
            if (log.size() == lines && lines > 0) {
                EXPECT_TRUE(log[lines - 1 - i].contains(file)) << log.join('\n').toStdString();
            }
        }
        // A refused file stays as it was, byte for byte.
        if (settingsBefore == binary) {
            EXPECT_EQ(ReadFileBytes(Settings("Trelvik.ini")), binary);
        }
        if (channelsBefore == cutChannels) {
            EXPECT_EQ(ReadFileBytes(Settings("Channels.ini")), cutChannels);
        }
    }
}
