// The main window: command bar, child-window area, laps panel place, status bar, timers, keys, start and stop.
#pragma once

#include "app/CommandLine.h"
#include "app/HelpTopics.h"
#include "app/HostedPopups.h"
#include "app/RefusalNotices.h"
#include "app/Settings.h"
#include "app/SetupDatabase.h"
#include "app/StartupWindows.h"
#include "platform/chart/ChartTypes.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class MainWindowPlace;
class CommandBar;
class DriverSlots;
class FileDialog;
class LapListWidget;
class QLabel;
class QMenu;
class TGraphForm;
class QToolButton;
class ErrorLog;
class ExceptionHandler;
class TrayIcon;
class Clock;
class Localizer;
class MessageDialog;
class ModalDialogsOnTop;
class QComboBox;
class LapsRollOutPanel;
class QSpinBox;
enum class LapNavigationCommand;
enum class GraphOptionsPage : int;
class QMdiArea;
class StatusBar;
class Timer;
class ChannelSetup;
class ChannelSetupDialog;
class GraphWindowFactory;
class ViewHost;
class ViewManager;
class MultiGraphPanel;
class MultiGraphHost;
class PendingFeatures;
class TableWindows;
class ChartWindows;
class GraphToolWindows;
class Session;
class SessionNotifier;
class ViewReceiver;
class DriverDirectory;
class SetupSheets;
class SetupSheetHost;
class ReportCommands;
class ReportPictureProvider;
class LinkDevice;
class TransferClock;
class HttpFetcher;
class VersionCheck;
class SchemeLogos;

// What the main window is given from outside, so that tests can run it on temporary folders with scripted dialogs.
struct TMainFormContext
{
    Localizer* localizer = nullptr; // required
    MessageDialog* dialog = nullptr; // null: the themed dialog on screen
    const Clock* clock = nullptr; // null: the system clock
    QStringList arguments; // the command line after the program name
    QString version; // the program's file version
    FileDialog* fileDialog = nullptr; // null: the open and save dialogs on screen
    std::function<bool(const QUrl&)> openUrl; // null: the desktop's browser or viewer
    std::function<void(int ms)> sleep; // null: the thread sleeps (the About countdown)
    LinkDevice* linkDevice = nullptr; // null: the lap timer's USB chip through libftdi1
    TransferClock* transferClock = nullptr; // null: transfers wait on the event loop
    // Runs after this window has closed normally; null: the program's own file is started again and this one ends.
    std::function<void()> restart;
    QUrl updateServer; // empty: the maker's update server
};

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const TMainFormContext& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows of the start-up list, created once in their order after the main window.
    void CreateStartupWindows();
    const TStartupWindows& Windows() const { return m_Windows; }

    // Handlers of the window's life, in the order they run.
    void FormCreate();
    void FormShow();
    void OpstartTimerTimer();
    void FormClose();
    void FormDestroy();

    // Shortcuts; the window previews every key of its own and its tool windows' controls.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The manual's page of a help topic (the start page when the topic has none), opened in the desktop's browser.
    void ShowHelp(int topic = HelpTopic::Start);
    // F1: the help topic of the command or control under the mouse.
    void HelpUnderMouse();
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);

    // Stops (true) or resumes (false) the window's redrawing; does nothing while the window is not shown.
    void SetRedrawLock(bool lock);
    bool RedrawLocked() const { return !updatesEnabled(); }
    void RibbonResize();
    void ExitBarBtnClick();
    void RibbonFormToolBtnClick();
    void ApplicationBtnToolBtnClick();
    void VisibleToolBtnClick();
    void AboveToolBtnClick();
    void BelowToolBtnClick();
    // The small dialogs (MainFormDialogs.cpp): tip of the day, options, revision notes, label text, About.
    void ShowTipOfDay(); // waits while another question is open
    void OptionsBtnClick();
    void RevisionNotesBtnClick();
    bool EditLabelCaption(QString& caption);
    void AboutToolBtnClick();
    // The update server and the web pages (MainFormUpdate.cpp, MainFormLinks.cpp).
    void CheckUpdateToolBtnClick();
    void WebUpdateStatus(const QString& StatusStr, int StatusCode, int ErrCode);
    void Browse(const QString& ASitePage);
    bool SilentUpdate = false; // the update's status is reported without the wizard

    // Parts of the window.
    CommandBar* Ribbon() const { return m_Ribbon; }
    // The maker's logo for each colour scheme, on the ribbon's tab row.
    SchemeLogos* Logos() const { return m_Logos; }
    QMdiArea* ChildArea() const { return m_ChildArea; }
    // The size of the child-window area that windows are placed in: the area as it is, or, while a layout is being
    // applied, the area the window will have once the state and size the layout gave it have taken effect (a
    // maximise is carried out by the window system later).
    QSize ChildPlacementArea() const;
    LapsRollOutPanel* LapsPanel() const { return m_LapsPanel; }
    StatusBar* Status() const { return m_StatusBar; }
    QComboBox* LayoutCombo() const { return m_LayoutCombo; }
    Timer* OpstartTimer() const { return m_OpstartTimer; }
    Timer* Timer1Sec() const { return m_Timer1Sec; }
    Timer* StatusBarTimer() const { return m_StatusBarTimer; }
    Timer* TimeoutTimer() const { return m_TimeoutTimer; }
    Timer* timResetErrorCounter() const { return m_ResetErrorCounterTimer; }
    ExceptionHandler* Exceptions() const { return m_ExceptionHandler.get(); }
    const TSetupDatabase& SetupDatabase() const { return m_DataBase; }
    const TrelvikSettings& Settings() const { return m_Settings; }
    // The lap files the command line named, with their driver slots (opened once the driver slots exist).
    const std::vector<TCommandLineFile>& CommandLineFiles() const { return m_CommandLineFiles; }

    // The session (the three driver slots' data), the driver slots' dialogs and lap lists, and their controls.
    Session& Data() const { return *m_Session; }
    SessionNotifier& Notifier() const { return *m_Notifier; }
    // The stand-ins of the windows the program does not have yet.
    PendingFeatures& Pending() const { return *m_Pending; }
    DriverSlots& Slots() const { return *m_DriverSlots; }
    LapListWidget* LapList(int slot) const { return slot >= 1 && slot <= 3 ? m_LapListWidgets[slot - 1] : nullptr; }
    QLabel* DriverFileLabel(int slot) const { return slot >= 1 && slot <= 3 ? m_DriverFileLabels[slot - 1] : nullptr; }
    // Shows the lap-list columns of slots 1..`count` (at least slot 1's) and hides the others.
    void ShowLapListColumns(int count);
    QToolButton* DriverNameButton(int slot) const
    {
        return slot >= 1 && slot <= 3 ? m_DriverNameButtons[slot - 1] : nullptr;
    }
    QToolButton* DriverLapButton(int slot) const
    {
        return slot >= 1 && slot <= 3 ? m_DriverLapButtons[slot - 1] : nullptr;
    }
    // Opens the command line's lap files into the driver slots.
    void OpenCommandLineFiles();

    // Kart setup sheets (the general one and one per slot), the driver list and the "Setup" and "Driver Manager"
    // commands (src/app/MainFormSetups.cpp). The save-lap dialog's entry point for a download is
    // `Windows().SaveLapFileForm->ExecuteForDownload`.
    SetupSheets& Setups() const { return *m_Setups; }
    DriverDirectory& Drivers() const { return *m_Drivers; }
    void SetupToolBtnClick();
    void DriverManagerToolBtnClick();

    // The analysis views: window records, graph windows and the channel set-up.
    ViewManager& Views() const { return *m_Views; }
    ChannelSetup& Channels() const { return *m_ChannelSetup; }
    // The lap-time table windows.
    TableWindows& Tables() const { return *m_Tables; }
    // The statistics chart windows (MainFormCharts.cpp).
    ChartWindows& Charts() const { return *m_Charts; }
    // The data information window, the magnifier and the graph options (MainFormGraphTools.cpp).
    GraphToolWindows& GraphTools() const { return *m_GraphTools; }
    // Draws the checked laps of a slot into every open graph window.
    void DrawAllChecked(int slot);
    // Reads "Channels.ini" for the colour scheme and applies it to the commands and the open windows.
    void GetChannels();
    // Applies a colour scheme to every window; the three scheme commands and the layout loader call it.
    void SetColorScheme(const QString& name);
    bool TimeAxisDown() const;
    // The "Channel Setup" dialog (made with the views, shown modally by its command).
    ChannelSetupDialog* ChannelsDialog() const { return m_ChannelsDialog; }
    void ChannelSetupToolBtnClick();
    // The active graph window (none while a table or chart is active, or none is open).
    TGraphForm* ActiveGraph() const;
    // The graph windows' pop-up menu, opened at a screen position (non-blocking).
    void OpenGraphPopup(QPoint globalPos);
    QMenu* GraphPopupMenu() const { return m_GraphPopup; }
    // Every open slot drawn again, slot 1 first.
    void RedrawAllSlots();
    // "Close All": closes every child window, the last made first.
    void CloseAllChildWindows();
    // "Close All" is offered only while a child window is open.
    void UpdateCloseAllCommand();

    // Screen layouts (MainFormLayouts.cpp): save, load, the default layout, the layout box, picker and save dialog.
    class LayoutWindows;
    LayoutWindows& Layouts() const { return *m_Layouts; }
    // The layout box's text chosen: that layout is loaded.
    void LayoutComboChange();

    // The track windows: the track map takes the children's messages while its command is down.
    ViewReceiver* TrackMapReceiver() const;
    // The track selection command: the chosen track loaded into the map.
    void TrackSelectCommand();

    // Lap navigation, the selected slot, hiding laps and the laps panel (MainFormNavigation.cpp).
    void NavigateLapCommand(LapNavigationCommand command);
    QSpinBox* LapSpinEdit() const { return m_LapSpinEdit; }
    void LapSpinEditChange();
    // The lap number box shows `lap` (range from the selected slot's file) without choosing it.
    void SetLapSpinEdit(int lap);
    void ShowLapNavigation();
    void HideLapNavigation();
    bool LapNavigationShown() const;
    void SelectDriverExecute(int slot);
    void HideSlowToolBtnClick();
    void HideLapToolBtnClick();
    void ShowAllToolBtnClick();
    // A slot's lap caption on the status bar clicked: the laps panel rolls out (or in).
    void DriverLapBarBtnClick(int slot);
    // The pop-up menus the main window hosts for the split point wizard and the setup comparison.
    QMenu* SplitPopupMenu() const { return m_SplitPopup; }
    QMenu* SetupComparePopupMenu() const { return m_SetupComparePopup; }
    SplitPopupHooks SplitPopup; // filled by the split point wizard
    SetupComparePopupHooks SetupComparePopup; // filled by the setup comparison
    // The graph options command ("Graph options", and "Properties" of the graph and multi-channel grid pop-ups): the
    // dialog on the page that fits; on OK the multi-channel row last right-clicked takes the page's values, and the
    // slots are drawn again when a graph window is active or such a row was named.
    void GraphBarCaptionButtons0Click();
    // The multi-channel graph panel (MainFormMultiGraph.cpp): shown over the child-window area by "Multi".
    MultiGraphPanel* MultiGraph() const { return m_MultiGraph; }
    bool MultiGraphShown() const;
    void MultiGraphSpeedBtnClick();
    // The panel's keys in "Channels.ini" read (at creation and each switch-on) or written (at close and switch-off).
    void LoadMultiChannels();
    void SaveMultiChannels();
    // A slot's close command: while the panel is shown the slot's laps are unchecked first.
    void CloseDriverCommand(int slot);
    // The graph options dialog on a page; true when it ended with OK. Filled by the graph options dialog; while
    // empty the command gives the not-implemented notice.
    std::function<bool(GraphOptionsPage page)> ShowGraphOptions;

    // Reports, spreadsheet exports and "Copy" (src/app/MainFormReports.cpp, MainFormPictures.cpp,
    // MainFormExports.cpp, MainFormCopy.cpp): the report list and commands, the windows' pictures for reports, and
    // whether a long export is running (its commands are held off meanwhile and the window does not close).
    ReportCommands& ReportCommandList() const;
    ReportPictureProvider& ReportPictures() const;
    bool ExportRunning() const;
    // The statistics chart windows' pictures, filled in by the chart windows: window `number` (1 timing, 2 min/max,
    // 3 distribution) with all its panes drawn through its chart's one paint path at `size` (empty: the window's own
    // size), in the "Silver" print colours when `printColours`; a null image while that window is not open. Reports
    // and "Copy" ask it; until it is filled in, no chart window gives a picture.
    std::function<QImage(int number, QSize size, bool printColours)> StatisticsChartPicture;

    // Places that later parts of the program fill in; each stays empty (and is skipped) until then.
    std::function<void(const QString& targetFolder)> DownloadSetupDatabase; // "DataBase Missing..." answered Yes
    std::function<void()> DevicePoll; // each Timer1Sec tick: the lap timer's device poll

    // The lap timer (src/app/MainFormLaptimer.cpp): "Laptimer" downloads, "Clear Quorva", "Split Wizard".
    void LaptimerBarBtnClick();
    void QuorvaBarBtnClick();
    void SplitWizardToolBtnClick();
    // A transfer with the timer is running; the window does not close meanwhile.
    bool LaptimerBusy() const;

    // Fields of the main window.
    bool TipEnable = true;
    bool SplashEnable = true;
    bool UpdateEnable = false;
    int TipNumber = 0;
    bool NewInstall = false;
    bool JumpLayout = false; // Ctrl+L was pressed: the next digit picks a layout
    int GraphWindowCount = 0;
    int OldZoom = 2; // the mouse mode of the graph window measured last, before measuring began
    int DownloadSize = 589824; // bytes of a memory download

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildCommands();
    void BuildSchemeCommands();
    void BuildLanguageCommands();
    void LanguageToolBtnClick(const QString& command);
    void Restart();
    void StartVersionCheck();
    void BuildUpdateCommands();
    void BuildLinkCommands();
    HttpFetcher& Fetcher();
    void DownloadDatabase(const QString& folder);
    void BuildDialogCommands();
    void CreateTimers();
    void Timer1SecTimer();
    void ApplyLanguage(bool pressCommand);
    // Names each settings file and the chosen language's file that was refused, with its reason, once at start, and
    // says so when the chosen language's file could not be used and English is in force instead.
    void ReportRefusedStartFiles();
    // Names a refused settings file with its reason ("File Damaged..."), once while it stays refused for that reason
    // (`m_Refusals`); an empty reason (the file was read) forgets it. Before the window shows nothing is said: the
    // start names the refused files then.
    void ReportRefusal(const QString& file, const QString& reason);
    // True when `file` is refused for `refusal` and the user was told so already (at start, or when it was read
    // again); a refusal not told yet is remembered as told now, and false is returned, so that the caller tells it.
    bool RefusalTold(const QString& file, const QString& refusal);
    // The settings files the close could not write: each named with its reason in one dialog ("Save failed...") and
    // in "ErrorLog.txt".
    void ReportSettingsNotSaved(const QStringList& errors);
    void ApplySettings();
    void GatherSettings();
    void OpenSetupDatabase();
    void BuildDriverSlots();
    void BuildLapLists();
    void CloseDriverSlotsAtEnd();
    int Ask(const QString& caption, const QString& text, int picture, const QString& yes, const QString& no);

    TMainFormContext m_Context;
    std::unique_ptr<MessageDialog> m_OwnDialog;
    std::unique_ptr<ModalDialogsOnTop> m_ModalDialogsOnTop;
    std::unique_ptr<Clock> m_OwnClock;
    CommandBar* m_Ribbon = nullptr;
    SchemeLogos* m_Logos = nullptr;
    // The style the panels' captions follow: the last of the three schemes applied.
    QString m_PanelStyle = QStringLiteral("Blue");
    bool m_SchemeApplied = false; // SetColorScheme ran once: the start applies the scheme when no layout did
    QMdiArea* m_ChildArea = nullptr;
    QSize m_PendingChildArea; // set while a layout is applied: the child area to come; invalid otherwise
    MainWindowPlace* m_Place = nullptr; // the window's frame place and restore place (a child object)
    LapsRollOutPanel* m_LapsPanel = nullptr;
    StatusBar* m_StatusBar = nullptr;
    QComboBox* m_LayoutCombo = nullptr;
    Timer* m_OpstartTimer = nullptr;
    Timer* m_Timer1Sec = nullptr;
    Timer* m_StatusBarTimer = nullptr;
    Timer* m_TimeoutTimer = nullptr;
    Timer* m_ResetErrorCounterTimer = nullptr;
    std::unique_ptr<ErrorLog> m_ErrorLog;
    std::unique_ptr<ExceptionHandler> m_ExceptionHandler;
    TrayIcon* m_TrayIcon = nullptr;
    TStartupWindows m_Windows;
    TSetupDatabase m_DataBase;
    TrelvikSettings m_Settings;
    std::vector<TCommandLineFile> m_CommandLineFiles;
    class SlotsHost;
    std::unique_ptr<SessionNotifier> m_Notifier;
    std::unique_ptr<Session> m_Session;
    std::unique_ptr<PendingFeatures> m_Pending;
    std::unique_ptr<FileDialog> m_OwnFileDialog;
    std::unique_ptr<SlotsHost> m_SlotsHost;
    std::unique_ptr<DriverSlots> m_DriverSlots;
    std::unique_ptr<HttpFetcher> m_Fetcher; // the update server's requests
    std::unique_ptr<VersionCheck> m_VersionCheck;
    LapListWidget* m_LapListWidgets[3] = {};
    QLabel* m_DriverFileLabels[3] = {};
    QWidget* m_LapListColumns[3] = {}; // label, buttons and list of one slot
    QToolButton* m_DriverNameButtons[3] = {};
    QToolButton* m_DriverLapButtons[3] = {};
    QToolButton* m_DriverBestButtons[3] = {};
    void BuildViews();
    void BuildGraphCommands();
    QMenu* m_GraphPopup = nullptr;
    ChartMouseAction m_BackupAction = ChartMouseAction::None; // a chart's mouse action while its highlighted lap moves
    QPointer<TGraphForm> m_HighlightMoving; // the graph whose highlighted lap the mouse drags, while it does
    // Gives that graph's chart its mouse back: all layers but the highlighted lap's, and its own mouse action.
    void EndMovingHighlight();
    void BuildNavigation();
    void BuildWindowCommands();
    // Drawn again after laps of the slot were hidden or shown: figures, tables, charts, the list, the graphs.
    void RefreshAfterHiding(int slot, bool redraw);
    QSpinBox* m_LapSpinEdit = nullptr;
    QMenu* m_SplitPopup = nullptr;
    QMenu* m_SetupComparePopup = nullptr;
    void BuildSetups();
    std::unique_ptr<DriverDirectory> m_Drivers;
    std::unique_ptr<SetupSheetHost> m_SetupsHost;
    std::unique_ptr<SetupSheets> m_Setups;
    std::unique_ptr<ChannelSetup> m_ChannelSetup;
    std::unique_ptr<ViewHost> m_ViewsHost;
    std::unique_ptr<ViewManager> m_Views;
    std::unique_ptr<GraphWindowFactory> m_GraphFactory;
    void BuildTables();
    std::unique_ptr<TableWindows> m_Tables;
    void BuildMultiGraph();
    std::unique_ptr<MultiGraphHost> m_MultiGraphHost;
    MultiGraphPanel* m_MultiGraph = nullptr; // child of the child-window area
    bool m_InfoHiddenByMulti = false; // the data information window was hidden when the panel was switched on
    ChannelSetupDialog* m_ChannelsDialog = nullptr; // child of the main window
    // The track windows' side of the main window; goes first, taking the track windows with it.
    class TrackWindows;
    void BuildTracks();
    std::unique_ptr<TrackWindows> m_Tracks;
    void BuildCharts();
    std::unique_ptr<ChartWindows> m_Charts;
    void BuildGraphTools();
    std::unique_ptr<GraphToolWindows> m_GraphTools;
    // The setup comparison and the driver comparison; goes first, taking their windows with it.
    class CompareWindows;
    void BuildCompare();
    std::unique_ptr<CompareWindows> m_Compare;
    // The reports' and exports' side of the main window.
    class Reports;
    void BuildReports();
    std::unique_ptr<Reports> m_Reports;
    void BuildLayouts();
    std::unique_ptr<LayoutWindows> m_Layouts;
    // The link to the lap timer and its windows' side of the main window.
    class LaptimerWindows;
    void BuildLaptimer();
    std::unique_ptr<LaptimerWindows> m_Laptimer;
    RefusalNotices m_Refusals; // the refused files named so far
    bool m_Shown = false;
    bool m_Closed = false;
    bool m_Destroyed = false;
};
