// The main window's frame: construction, layout, creation handler, redraw lock and the small shell handlers.
#include "app/MainForm.h"
#include "app/MainWindowPlace.h"
#include "app/ModalDialogsOnTop.h"
#include "platform/CommandNames.h"

#include "app/LapsRollOutPanel.h"
#include "app/MainFormCharts.h"
#include "app/MainFormCompare.h"
#include "app/MainFormGraphTools.h"
#include "app/MainFormLaptimer.h"
#include "app/MainFormLayouts.h"
#include "app/MainFormReports.h"
#include "app/MainFormSlotsHost.h"
#include "app/MainFormTables.h"
#include "app/MainFormTracks.h"
#include "app/PendingFeatures.h"
#include "app/SchemeLogos.h"
#include "app/VersionCheck.h"
#include "library/driver/DriverDirectory.h"
#include "library/setup/SetupSheetHost.h"
#include "library/setup/SetupSheets.h"
#include "platform/FileDialog.h"
#include "platform/HttpFetcher.h"
#include "platform/Pictures.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/ChannelSetup.h"
#include "views/GraphView.h"
#include "views/MultiGraphHost.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include "app/AppFolders.h"
#include "app/Application.h"
#include "app/ErrorLog.h"
#include "app/ErrorLogForm.h"
#include "app/ExceptionHandler.h"
#include "app/StatusBar.h"
#include "app/TrayIcon.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

TMainForm::TMainForm(const TMainFormContext& context, QWidget* parent) : QMainWindow(parent), m_Context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    // The application's title: the desktop shows it once, as it adds that title to any window title that does
    // not end with it.
    setWindowTitle(QStringLiteral("VELTRA Trelvik"));
    setWindowIcon(ProgramPicture());
    m_Place = new MainWindowPlace(this);
    if (!m_Context.dialog) {
        m_OwnDialog = std::make_unique<ThemedMessageDialog>(this, [this] { return m_Ribbon->SchemeName(); });
        m_Context.dialog = m_OwnDialog.get();
    }
    // Its dialogs open above its tool windows that stay on top.
    m_ModalDialogsOnTop = std::make_unique<ModalDialogsOnTop>();
    if (!m_Context.clock) {
        m_OwnClock = std::make_unique<SystemClock>();
        m_Context.clock = m_OwnClock.get();
    }
    m_Notifier = std::make_unique<SessionNotifier>();
    m_Session = std::make_unique<Session>(*m_Notifier);
    m_Pending = std::make_unique<PendingFeatures>(*m_Context.dialog);
    CreateTimers();
    BuildWindow();
    BuildCommands();
    BuildDialogCommands();
    BuildDriverSlots();
    BuildGraphTools();
    BuildViews();
    BuildTables();
    BuildCharts();
    BuildNavigation();
    BuildWindowCommands();
    BuildTracks();
    BuildSetups();
    BuildCompare();
    BuildReports();
    BuildMultiGraph();
    BuildLayouts();
    BuildLaptimer();
    // F1 help: every command carries its topic; the window itself (its child-window area) the start page.
    ApplyCommandHelpContexts(*m_Ribbon);
    setProperty("HelpContext", HelpTopic::Start);
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    m_ExceptionHandler.reset();
    // The status bar's message runs on StatusBarTimer: it goes before the timers do.
    delete m_StatusBar;
    m_StatusBar = nullptr;
}

void TMainForm::BuildWindow()
{
    resize(1280, 860);
    m_Ribbon = new CommandBar(this);
    setMenuWidget(m_Ribbon);
    // The logos stay hidden until a colour scheme is applied.
    m_Logos = new SchemeLogos(m_Ribbon);
    m_Ribbon->AddTabRowWidget(m_Logos);

    m_ChildArea = new QMdiArea(this);
    m_ChildArea->setObjectName(QStringLiteral("ChildArea"));
    m_ChildArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ChildArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The laps panel rolls out of a tab at the edge of the child-window area; the lap lists go in here.
    m_LapsPanel = new LapsRollOutPanel(m_ChildArea, this);
    setCentralWidget(m_LapsPanel->Frame());

    m_StatusBar = new StatusBar(this, m_StatusBarTimer);
    setStatusBar(m_StatusBar);
    // The window is never narrower than the ribbon with all its groups collapsed, so that every command stays
    // reachable, nor than its status bar's panels need; the status bar, which spans the window, carries that
    // minimum for the window's layout.
    m_StatusBar->SetFloorWidth(m_Ribbon->NarrowestWidth());
    connect(m_Ribbon, &CommandBar::NarrowestWidthChanged, m_StatusBar,
            [this](int width) { m_StatusBar->SetFloorWidth(width); });
    // The "press 0..9" layout prompt lasts as long as its status text.
    m_StatusBar->Message().SetOnExpired([this] { JumpLayout = false; });
}

void TMainForm::FormCreate()
{
    // 1. Unexpected exceptions of every event handler reach the exception handler; "Break" there closes normally.
    m_ErrorLog = std::make_unique<ErrorLog>(SettingsFolder + ErrorLogFileName, *m_Context.clock);
    m_ExceptionHandler = std::make_unique<ExceptionHandler>(*m_ErrorLog, *m_Context.dialog, *m_ResetErrorCounterTimer);
    m_ExceptionHandler->SetOnBreak([this] { close(); });
    if (auto* app = qobject_cast<TrelvikApplication*>(qApp))
        app->SetExceptionHandler([this](const QString& message) { m_ExceptionHandler->MyExceptionHandler(message); });
    // 2. Painting stays locked until the end of the show handler.
    setUpdatesEnabled(false);
    DownloadSize = 589824;
    GraphWindowCount = 0;
    // Every key of the window and its controls passes the window first.
    qApp->installEventFilter(this);
    setAcceptDrops(true);
    // 9. The tray icon with its error balloons and "Show errorlog".
    m_TrayIcon = new TrayIcon(*m_StatusBar, this);
    m_TrayIcon->SetOnShowErrorLog([this] { ErrorLogForm::ShowError(*m_ErrorLog, this); });
    m_ExceptionHandler->SetShowBalloon(
        [this](const QString& title, const QString& text) { m_TrayIcon->ShowBalloon(title, text); });
    m_TrayIcon->Show();
    // Without a system tray its menu cannot be reached: "Show errorlog" goes into the application menu.
    if (!m_TrayIcon->HasTray())
        m_Ribbon->ApplicationMenu()->addActions(m_TrayIcon->Menu()->actions());
}

void TMainForm::CreateStartupWindows()
{
    m_Windows.Create(this, *m_Setups, m_Tracks->Makers(), m_GraphTools->Makers(), m_Compare->Makers(),
                     m_Layouts->Makers(), m_Laptimer->WizardMaker());
}

void TMainForm::SetRedrawLock(bool lock)
{
    if (!isVisible())
        return;
    setUpdatesEnabled(!lock);
    if (!lock) {
        // Redraw the whole window with its children and frame.
        for (QWidget* child : findChildren<QWidget*>())
            child->update();
        update();
    }
}

void TMainForm::RibbonResize()
{
    const bool below = m_Ribbon->GetQuickAccessPosition() == CommandBar::QuickAccessPosition::Below;
    m_Ribbon->SetDown(below ? Cmd::BelowToolBtn : Cmd::AboveToolBtn, true);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_Ribbon)
        RibbonResize();
}

void TMainForm::ExitBarBtnClick()
{
    close();
}

int TMainForm::Ask(const QString& caption, const QString& text, int picture, const QString& yes, const QString& no)
{
    return m_Context.dialog->ShowMessageDialog(caption, text, picture, yes, no);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_Shown) {
        m_Shown = true;
        FormShow();
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // There is no close query: closing is refused only while a long export reads a slot's laps between events, or
    // while a transfer with the lap timer runs.
    if (ExportRunning()) {
        event->ignore();
        return;
    }
    if (LaptimerBusy()) {
        event->ignore();
        m_StatusBar->StatusBarStatusText(Tr("Please wait until the transfer with the Laptimer has ended."),
                                         StatusImageLaptimer, 5);
        return;
    }
    FormClose();
    event->accept();
}
