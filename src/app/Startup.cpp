// The program start before the message loop and the orderly end after it.
#include "app/Startup.h"

#include "app/AppFolders.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/MessageTranslator.h"
#include "app/RemoteControl.h"
#include "app/Settings.h"
#include "app/Splash.h"
#include "app/StartupFolders.h"
#include "app/WindowTranslator.h"
#include "platform/WindowOnScreen.h"
#include "link/DemoLaptimer.h"
#include "model/files/Paths.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// The install data folder: the one of Paths when it exists, else (a program started from its build tree) the copy
// the build staged beside it.
PathRoots MachineRoots()
{
    PathRoots roots = Paths::SystemRoots();
    if (qEnvironmentVariableIsEmpty("TRELVIK_DATA_DIR") && !QFileInfo(roots.installData).isDir()
        && QFileInfo(QStringLiteral(TRELVIK_STAGED_DATA_DIR)).isDir())
        roots.installData = QStringLiteral(TRELVIK_STAGED_DATA_DIR);
    return roots;
}

} // namespace

void SetApplicationNames(QApplication& app)
{
    app.setApplicationName(QStringLiteral("trelvik"));
    app.setApplicationDisplayName(QStringLiteral("VELTRA Trelvik"));
    app.setApplicationVersion(QStringLiteral(TRELVIK_VERSION));
    // A window of the system's (a file or print dialog) carries the program's own icon, never the toolkit's.
    app.setWindowIcon(ProgramPicture());
}

int RunProgram(QApplication& app)
{
    // 1. The application's title.
    SetApplicationNames(app);

    const Paths paths(MachineRoots());
    Paths::SetActive(paths);
    // 2. The localiser keeps its files in the settings folder.
    Localizer localizer;
    localizer.SetFolder(paths.SettingsFolder());
    // 3. The folder globals.
    SetFolderGlobals(paths);
    // 4.-6. First start, installation copies, update hand-over. ("/NoStartCheck" is accepted and ignored: the
    // program runs from wherever it is installed.)
    PrepareFolders(paths);
    // 9. The localiser on the Language folder.
    localizer.Start(LanguageFolder);
    // The language of "Sprog.ini" from the start, so that the texts built with the windows speak it too (the main
    // window's show handler switches to it once more and presses its command).
    if (const auto language = LanguageForCode(ReadLanguageCode(SettingsFolder + LanguageSettingsFileName)))
        localizer.SwitchToExt(language->m_Extension);
    // Messages and windows follow the localiser's language from here on, whichever layer shows them.
    MessageTranslator messages(localizer);
    app.installTranslator(&messages);
    WindowTranslator windows(localizer);
    app.installEventFilter(&windows);
    // Every window and dialog opens wholly on its screen, its buttons within reach.
    WindowsOnScreen onScreen;
    app.installEventFilter(&onScreen);

    // 10. The main window (its creation handler runs now).
    TMainFormContext context;
    context.localizer = &localizer;
    context.arguments = app.arguments().mid(1);
    context.version = QStringLiteral(TRELVIK_VERSION);
    // For demonstrations without a timer: TRELVIK_DEMO_LAPTIMER names a lap file that a timer of our own serves.
    std::unique_ptr<DemoLaptimerDevice> demoLaptimer;
    if (const QString demoFile = qEnvironmentVariable("TRELVIK_DEMO_LAPTIMER"); !demoFile.isEmpty()) {
        QString error;
        demoLaptimer = DemoLaptimerDevice::Load(demoFile, &error);
        if (demoLaptimer)
            context.linkDevice = demoLaptimer.get();
        else
            qWarning("TRELVIK_DEMO_LAPTIMER: %s; the USB link is used instead", qPrintable(error));
    }
    // For demonstrations without the internet: TRELVIK_UPDATE_SERVER names the update server to use instead.
    if (const QString server = qEnvironmentVariable("TRELVIK_UPDATE_SERVER"); !server.isEmpty())
        context.updateServer = QUrl(server);
    auto mainForm = std::make_unique<TMainForm>(context);

    // 11.-12. The splash, when the settings ask for it.
    std::unique_ptr<TSplashForm> splash;
    if (ReadShowSplash(SettingsFolder + MainSettingsFileName)) {
        splash = std::make_unique<TSplashForm>();
        splash->FadeIn(5);
        splash->UpdateText(context.version, 1);
    }
    // 13. The other windows, once, in their order.
    mainForm->CreateStartupWindows();
    // Scripted control for demonstrations and screenshots, only when TRELVIK_REMOTE names a socket.
    RemoteControl remote(*mainForm);
    remote.Start();
    // 14. The main window is shown (its show handler runs now) and paints at once.
    mainForm->show();
    mainForm->repaint();
    // 15. The splash goes.
    if (splash) {
        if (splash->isVisible()) {
            splash->UpdateText(QString(), 1);
            splash->FadeOut(5);
        }
        splash.reset();
    }
    // 16. The message loop; the close handler has run when it ends, the destroy handler runs with the window.
    const int result = app.exec();
    mainForm.reset();
    return result;
}
