// The main window on temporary folders with a scripted message dialog and a fixed clock, for the main window's tests.
#pragma once

#include "app/AppFolders.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/StartupFolders.h"
#include "model/files/Paths.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"
#include "support/TempPathRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct DialogCall
{
    QString caption, text;
    int picture;
    QString yes, no;
};

// Answers the message dialog from a script (6 when the script is empty) and records every call.
class ScriptedDialog : public MessageDialog
{
public:
    int ShowMessageDialog(const QString& caption, const QString& htmlText, int picture, const QString& yesCaption,
                          const QString& noCaption, MessageDefault = MessageDefault::No) override
    {
        calls.push_back({caption, htmlText, picture, yesCaption, noCaption});
        if (whileShown)
            whileShown(calls.back());
        if (answers.empty())
            return MessageResultYes;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int Count(const QString& caption) const
    {
        return int(
            std::count_if(calls.begin(), calls.end(), [&](const DialogCall& c) { return c.caption == caption; }));
    }
    std::vector<DialogCall> calls;
    std::deque<int> answers;
    std::function<void(const DialogCall&)> whileShown; // runs while each dialog is up, before it answers
};

class FixedClock : public Clock
{
public:
    QDateTime Now() const override { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 0)); }
};

inline void Touch(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// A machine with empty user folders and an installation holding the shipped setup database.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(roots.installData + "/Database");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Database/Trelvik.ABS"),
                                roots.installData + "/Database/Trelvik.ABS"));
        Touch(roots.installData + "/Language/Trelvik.DAN", "[MainForm]\nExitBarBtn=Afslut\nVisibleToolBtn=Synlig\n");
        active = std::make_unique<ScopedActivePaths>(Paths(roots));
        // The start-up tick shows the tip of the day modally a second after the show. Tests that are not about
        // it have it closed as soon as it is up, so that a slow test never waits on it.
        tipCloser.setInterval(10);
        QObject::connect(&tipCloser, &QTimer::timeout, [this] {
            // Tests that are not about the tip keep it from coming up at all, so that it never takes the keys.
            if (!showTip && form)
                form->TipEnable = false;
            if (closeTips && form && form->Windows().TipForm && form->Windows().TipForm->isVisible()) {
                ++tipsClosed;
                form->Windows().TipForm->reject();
            }
        });
        tipCloser.start();
    }

    // The program start's folder work, then the main window and its start-up windows.
    void Start(const QStringList& arguments = {})
    {
        const Paths paths(roots);
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.sleep = [this](int ms) {
            if (whileAsleep)
                whileAsleep(ms);
        };
        context.dialog = &dialog;
        context.clock = &clock;
        context.fileDialog = fileDialog;
        context.openUrl = [this](const QUrl& url) {
            openedUrls.push_back(url);
            return true;
        };
        context.arguments = arguments;
        context.version = "2.0.0";
        context.linkDevice = linkDevice;
        context.restart = [this] {
            ++restarts;
            if (restartHook)
                restartHook();
        };
        context.updateServer = updateServer;
        context.transferClock = transferClock;
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
    }
    QString Settings(const QString& name) const { return roots.dataHome + "/VELTRA/" + name; }
    QString Docs(const QString& name) const { return roots.documentsBase + "/VELTRA/" + name; }

    TempPathRoots temp;
    QTemporaryDir& dir = temp.dir;
    PathRoots& roots = temp.roots;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedDialog dialog;
    FixedClock clock;
    FileDialog* fileDialog = nullptr; // null: the dialogs on screen
    LinkDevice* linkDevice = nullptr; // null: the USB chip through libftdi1
    TransferClock* transferClock = nullptr; // null: the event loop
    std::vector<QUrl> openedUrls; // what the main window asked the desktop to open
    int restarts = 0; // restarts the main window asked for
    std::function<void()> restartHook; // runs at each restart
    QUrl updateServer{QStringLiteral("http://127.0.0.1:9")}; // nothing listens there: never the internet
    std::function<void(int ms)> whileAsleep; // runs where the program would sleep
    QTimer tipCloser;
    bool showTip = false; // the start-up tick may show the tip of the day
    bool closeTips = true; // a tip that comes up is closed at once
    int tipsClosed = 0;
    std::unique_ptr<TMainForm> form;
};
