// The main window's show, start-up timer, close and destroy handlers: settings, database, command line, welcome.
#include "app/MainForm.h"
#include "app/MainFormLayouts.h"
#include "platform/CommandNames.h"

#include "app/AppFolders.h"
#include "app/Application.h"
#include "app/DriverSlots.h"
#include "app/ErrorLog.h"
#include "app/LapsRollOutPanel.h"
#include "app/Localizer.h"
#include "app/MainFormGraphTools.h"
#include "app/MainFormReports.h"
#include "app/MainFormTracks.h"
#include "app/Settings.h"
#include "app/StatusBar.h"
#include "app/TipTexts.h"
#include "library/setup/SetupCompareForm.h"
#include "library/track/TrackManagerForm.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/MessageDialog.h"
#include "platform/PlainText.h"
#include "platform/Timer.h"
#include "views/ChannelSetupDialog.h"
#include "views/MultiGraphPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QTimeEdit>

namespace {

const QLatin1StringView ShownLanguageCommands[] = {Cmd::EnglishToolBtn, Cmd::DanishToolBtn, Cmd::GermanToolBtn,
                                                   Cmd::ItalianToolBtn};
const QLatin1StringView HiddenLanguageCommands[] = {Cmd::DutchToolBtn, Cmd::FinnishToolBtn, Cmd::FrenchToolBtn,
                                                    Cmd::SpanishToolBtn, Cmd::PortugueseToolBtn};

void Place(QWidget* window, const WindowPlacement& placement, bool withSize)
{
    if (!window)
        return;
    window->move(placement.m_Left, placement.m_Top);
    if (withSize && placement.m_Width > 0 && placement.m_Height > 0)
        window->resize(placement.m_Width, placement.m_Height);
}

WindowPlacement PlacementOf(const QWidget* window)
{
    return {window->x(), window->y(), window->width(), window->height()};
}

} // namespace

void TMainForm::ApplyLanguage(bool pressCommand)
{
    Localizer& localizer = *m_Context.localizer;
    const auto language = LanguageForCode(ReadLanguageCode(SettingsFolder + LanguageSettingsFileName));
    if (!language)
        return; // an unknown code switches nothing and presses nothing
    // A language whose file is missing leaves the built-in English in force, and English is the command pressed (the
    // update wizard, too, follows the pressed command).
    const auto inForce =
        localizer.SwitchToExt(language->m_Extension) ? language : LanguageForCode(QStringLiteral("EN"));
    if (pressCommand && inForce)
        m_Ribbon->SetDown(inForce->m_Command, true);
    for (const QString& name : m_Ribbon->CommandNames())
        m_Ribbon->SetCaption(name, localizer.Text(objectName(), name, m_Ribbon->Caption(name)));
    localizer.Retranslate(this);
    // The general setup sheet lends its captions to the setup comparison before it is ever shown.
    if (m_Windows.SetupForm)
        localizer.Retranslate(m_Windows.SetupForm);
}

void TMainForm::ReportRefusedStartFiles()
{
    QList<std::pair<QString, QString>> refused = RefusedSettingsFiles(SettingsFolder);
    const Localizer& localizer = *m_Context.localizer;
    const auto language = LanguageForCode(ReadLanguageCode(SettingsFolder + LanguageSettingsFileName));
    const QString languageFile = language ? localizer.LanguageFile(language->m_Extension) : QString();
    const QString languageRefusal = language ? localizer.Refusal(language->m_Extension) : QString();
    if (!languageRefusal.isEmpty())
        refused.append({languageFile, languageRefusal});
    for (const auto& [file, reason] : refused)
        ReportRefusal(file, reason);
    // A chosen language whose file is missing or holds no texts starts in English: say so, rather than leave the
    // user wondering why the choice did not hold. "Sprog.ini" keeps the choice, for when the file is back.
    if (language && languageRefusal.isEmpty() && localizer.CurrentExt() != language->m_Extension) {
        const QString text = QFileInfo::exists(languageFile)
            ? Tr("The language file \"%1\" cannot be read or holds no texts. Trelvik uses English.")
            : Tr("The language file \"%1\" is missing. Trelvik uses English.");
        Ask(Tr("Translation"), text.arg(PlainHtml(languageFile)), MessagePictureNotice, QString(), Tr("OK"));
    }
}

void TMainForm::ReportRefusal(const QString& file, const QString& reason)
{
    if (m_Shown && m_Refusals.ToTell(file, reason))
        Ask(Tr("File Damaged..."), RefusedFileMessage(file, reason), MessagePictureError, QString(), Tr("OK"));
}

void TMainForm::FormShow()
{
    // 1. Language from "Sprog.ini". A settings or language file that is not what it claims is named with its
    // reason; the program goes on with the defaults and leaves the file as it is.
    ApplyLanguage(true);
    ReportRefusedStartFiles();
    // 2. The Quorva commands stay hidden.
    m_Ribbon->SetVisible(Cmd::QuorvaToolBtn, false);
    m_Ribbon->SetGroupVisible(QStringLiteral("Laptimer"), QStringLiteral("Quorva"), false);
    if (m_Windows.SaveLapFileForm)
        m_Windows.SaveLapFileForm->ClearQuorvaCheck->setVisible(false);
    // 3. The one-shot start-up timer.
    m_OpstartTimer->SetInterval(1000);
    m_OpstartTimer->SetEnabled(true);
    NewInstall = false;
    // 4. and 5. The settings, with the first start's default layout right after the layout name.
    ApplySettings();
    // 7. The setup database.
    OpenSetupDatabase();
    // 9. The ribbon options just read.
    RibbonFormToolBtnClick();
    ApplicationBtnToolBtnClick();
    VisibleToolBtnClick();
    // 12. The general setup sheet starts at the present date and time.
    if (m_Windows.SetupForm) {
        const QDateTime now = m_Context.clock->Now();
        m_Windows.SetupForm->TimeEdit->setTime(now.time());
        m_Windows.SetupForm->DateEdit->setDate(now.date());
    }
    // 13. The lap files of the command line, each with its driver slot.
    m_CommandLineFiles = CommandLineLapFiles(m_Context.arguments, DocumentsRoot);
    OpenCommandLineFiles();
    // 14. The split point wizard's command.
    m_Ribbon->SetVisible(Cmd::SplitWizardToolBtn, true);
    m_Ribbon->SetEnabled(Cmd::SplitWizardToolBtn, true);
    // 15. The language once more, then exactly four language commands.
    ApplyLanguage(false);
    for (QLatin1StringView name : ShownLanguageCommands)
        m_Ribbon->SetVisible(name, true);
    for (QLatin1StringView name : HiddenLanguageCommands)
        m_Ribbon->SetVisible(name, false);
    // 16. The first start stores the default channel set-up, unless "Channels.ini" holds the user's channels already.
    if (NewInstall && m_ChannelsDialog)
        m_ChannelsDialog->StoreDefaults();
    // 17. Welcome.
    m_StatusBar->StatusBarStatusText(Tr("Welcome to VELTRA Trelvik V2.  This is version %1").arg(m_Context.version), 63,
                                     30);
    // 18. Painting resumes; the two status bars show.
    setUpdatesEnabled(true);
    SetRedrawLock(false);
    m_StatusBar->ToolPanel()->setVisible(true);
    m_StatusBar->DriverPanel()->setVisible(true);
}

void TMainForm::ApplySettings()
{
    // A "Trelvik.ini" that is there but refused (named by ReportRefusedStartFiles) gives every default, but it is no
    // first start: the user's default layout and channel set-up are kept, not written over with factory values.
    QString settingsRefusal;
    m_Settings = LoadSettingsFile(SettingsFolder + MainSettingsFileName, &settingsRefusal);
    const bool settingsRefused = !settingsRefusal.isEmpty();
    const TrelvikSettings& s = m_Settings;
    TipEnable = s.m_TipEnable;
    SplashEnable = s.m_SplashEnable;
    UpdateEnable = s.m_UpdateEnable;
    // The four model commands form one group: the last one stored as down wins, as when pressed in that order.
    const std::pair<QLatin1StringView, bool> models[] = {{Cmd::LaptimerMirelToolBtn, s.m_LaptimerMirel},
                                                         {Cmd::LaptimerSovanToolBtn, s.m_LaptimerSovan},
                                                         {Cmd::LaptimerTiberToolBtn, s.m_LaptimerTiber},
                                                         {Cmd::LaptimerUlvarToolBtn, s.m_LaptimerUlvar}};
    for (const auto& [name, down] : models)
        m_Ribbon->SetDown(name, down);
    m_Ribbon->SetDown(Cmd::RibbonFormToolBtn, s.m_RibbonForm);
    m_Ribbon->SetDown(Cmd::ApplicationBtnToolBtn, s.m_ApplicationButton);
    m_Ribbon->SetDown(Cmd::VisibleToolBtn, s.m_VisibleButton);
    m_Ribbon->SetQuickAccessPosition(ClampedQuickAccess(s.m_QuickAccess) == 1 ? CommandBar::QuickAccessPosition::Below
                                                                              : CommandBar::QuickAccessPosition::Above);
    RibbonResize();
    if (m_Windows.SaveLapFileForm) {
        m_Windows.SaveLapFileForm->ClearQuorvaCheck->setChecked(s.m_ClearQuorva);
        m_Windows.SaveLapFileForm->TrackName = s.m_SaveLapTrackName;
        m_Windows.SaveLapFileForm->DriverName = s.m_SaveLapDriverName;
    }
    m_MultiGraph->MultiGridX = s.m_MultiGridX;
    m_MultiGraph->MultiGridY = s.m_MultiGridY;
    m_MultiGraph->MultiZeroline = s.m_MultiZeroline;
    TipNumber = StartTipNumber(s.m_TipNumber); // each start shows the next tip
    m_Ribbon->SetTabGroupsVisible(s.m_ShowMainTabs);
    Place(m_Windows.SetupForm, s.m_Setup, false);
    Place(m_Windows.ChannelsForm, s.m_Channels, true);
    Place(m_Windows.SetupCompareForm, s.m_SetupCompare, true);
    Place(m_Windows.TrackManagerForm, s.m_TrackManager, true);

    // Where each slot's open dialog starts.
    for (int n = 1; n <= 3; ++n)
        m_Session->SetLapFilePath(n, s.m_LapFilePath[n - 1]);

    // The track windows' keys come before the layout's name, so that a layout's track map settings win.
    m_Tracks->ApplySettings(s);
    // The graph options, before a layout's graph windows draw with them.
    m_GraphTools->ApplySettings(s);
    // The picker lists the layouts into the layout box; the box's text then loads its layout.
    m_Layouts->ApplySettings(s);
    m_Layouts->FormShowPrepare();
    m_LayoutCombo->setEditText(s.m_SelectedLayout);
    if (!m_LayoutCombo->currentText().isEmpty())
        LayoutComboChange();
    if (m_LayoutCombo->currentText().isEmpty() && !settingsRefused) {
        // A first start. A "default" layout the user already has (the settings file was lost or cut short, the
        // layouts were not) is loaded as it is: made again, it would be written over with the factory arrangement.
        // One the loader refuses is named with its reason and kept, as any refused layout is: a layout with a key
        // missing, or damaged in a few bytes, would otherwise lose the user's windows without a word.
        const bool make = m_Layouts->HoldsNoLayoutFile(QStringLiteral("default"));
        Ask(Tr("New install..."),
            make ? Tr("This is the first time the application is started. Making a default screen layout, "
                      "called \"default\"!")
                 : Tr("This is the first time the application is started. Using the existing screen layout, "
                      "called \"default\"!"),
            MessagePictureInformation, QString(), Tr("OK"));
        if (make)
            m_Layouts->DefaultLayout();
        NewInstall = true;
        m_LayoutCombo->setEditText(QStringLiteral("default"));
        LayoutComboChange();
    }
    // A layout applies its scheme whole; without one that loads, the scheme in force is applied the same way.
    if (!m_SchemeApplied)
        SetColorScheme(m_Ribbon->SchemeName());
    m_Ribbon->SetRecentFiles(ExistingRecentFiles(s.m_RecentFiles));
    m_LapsPanel->SetOnLeft(s.m_LapsRollOutLeft);
    m_LapsPanel->SetPinned(s.m_LapsRollOut);
    // 6. The report list, with the report chosen last.
    m_Reports->ApplySettings(s);
}

void TMainForm::OpenSetupDatabase()
{
    switch (m_DataBase.Open(DatabaseFile)) {
    case TSetupDatabase::OpenResult::Opened: break;
    case TSetupDatabase::OpenResult::Missing:
        if (Ask(Tr("DataBase Missing..."),
                Tr("The DataBase file needed is not found! Do you want to download it from the internet?"),
                MessagePictureFile, Tr("Yes"), Tr("No"))
                == MessageResultYes
            && DownloadSetupDatabase) {
            m_StatusBar->ShowProgressItem();
            DownloadSetupDatabase(DataBaseFolder);
            m_StatusBar->HideProgressItem();
        }
        // The database is not opened in this start.
        break;
    case TSetupDatabase::OpenResult::Unreadable:
        // A damaged database must not stop the start: say so and go on without it.
        Ask(Tr("DataBase Error..."),
            Tr("%1<br><br>Trelvik goes on without the setup database.").arg(m_DataBase.ErrorText().toHtmlEscaped()),
            MessagePictureError, QString(), Tr("OK"));
        break;
    }
}

void TMainForm::OpstartTimerTimer()
{
    m_Timer1Sec->SetEnabled(true);
    m_OpstartTimer->SetEnabled(false);
    if (TipEnable)
        ShowTipOfDay();
    if (UpdateEnable)
        StartVersionCheck();
}

void TMainForm::GatherSettings()
{
    TrelvikSettings& s = m_Settings;
    s.m_LaptimerMirel = m_Ribbon->Down(Cmd::LaptimerMirelToolBtn);
    s.m_LaptimerSovan = m_Ribbon->Down(Cmd::LaptimerSovanToolBtn);
    s.m_LaptimerTiber = m_Ribbon->Down(Cmd::LaptimerTiberToolBtn);
    s.m_LaptimerUlvar = m_Ribbon->Down(Cmd::LaptimerUlvarToolBtn);
    s.m_RibbonForm = m_Ribbon->Down(Cmd::RibbonFormToolBtn);
    s.m_ApplicationButton = m_Ribbon->Down(Cmd::ApplicationBtnToolBtn);
    s.m_VisibleButton = m_Ribbon->Down(Cmd::VisibleToolBtn);
    s.m_QuickAccess = m_Ribbon->GetQuickAccessPosition() == CommandBar::QuickAccessPosition::Below ? 1 : 0;
    s.m_TipEnable = TipEnable;
    s.m_SplashEnable = SplashEnable;
    s.m_UpdateEnable = UpdateEnable;
    if (m_Windows.SaveLapFileForm) {
        s.m_ClearQuorva = m_Windows.SaveLapFileForm->ClearQuorvaCheck->isChecked();
        s.m_SaveLapTrackName = m_Windows.SaveLapFileForm->TrackName;
        s.m_SaveLapDriverName = m_Windows.SaveLapFileForm->DriverName;
    }
    s.m_MultiGridX = m_MultiGraph->MultiGridX;
    s.m_MultiGridY = m_MultiGraph->MultiGridY;
    s.m_MultiZeroline = m_MultiGraph->MultiZeroline;
    s.m_TipNumber = TipNumber;
    s.m_ShowMainTabs = m_Ribbon->TabGroupsVisible();
    s.m_SelectedLayout = m_LayoutCombo->currentText();
    m_Layouts->GatherSettings(s);
    for (int n = 1; n <= 3; ++n)
        s.m_LapFilePath[n - 1] = m_Session->LapFilePath(n);
    if (m_Windows.SetupForm) {
        s.m_Setup = PlacementOf(m_Windows.SetupForm);
        s.m_Channels = PlacementOf(m_Windows.ChannelsForm);
        if (m_Windows.SetupCompareForm)
            s.m_SetupCompare = PlacementOf(m_Windows.SetupCompareForm);
        s.m_TrackManager = PlacementOf(m_Windows.TrackManagerForm);
    }
    const QStringList recent = m_Ribbon->RecentFiles();
    if (!recent.isEmpty())
        s.m_RecentFiles = recent;
    s.m_ExeVersion = m_Context.version;
    m_Tracks->GatherSettings(s);
    m_GraphTools->GatherSettings(s);
    s.m_LapsRollOut = m_LapsPanel->IsPinned();
    s.m_LapsRollOutLeft = m_LapsPanel->OnLeft();
    m_Reports->GatherSettings(s);
}

void TMainForm::FormClose()
{
    if (m_Closed)
        return;
    m_Closed = true;
    // The multi-channel graph's set-up, then "Trelvik.ini". A file refused and named already is kept as it is on
    // purpose, so its close is no failure to tell again.
    QStringList failures;
    QString error;
    QString refusal;
    const QString channelsFile = SettingsFolder + ChannelsFileName;
    if (!m_MultiGraph->SaveMultiChannels(channelsFile, &error, &refusal) && !RefusalTold(channelsFile, refusal))
        failures.append(error);
    GatherSettings();
    const QString settingsFile = SettingsFolder + MainSettingsFileName;
    if (!SaveSettingsFile(settingsFile, m_Settings, &error, &refusal) && !RefusalTold(settingsFile, refusal))
        failures.append(error);
    if (!failures.isEmpty())
        ReportSettingsNotSaved(failures);
    // The open driver slots close from the highest down, each offering to save its changes.
    CloseDriverSlotsAtEnd();
}

bool TMainForm::RefusalTold(const QString& file, const QString& refusal)
{
    return !refusal.isEmpty() && !m_Refusals.ToTell(file, refusal);
}

void TMainForm::ReportSettingsNotSaved(const QStringList& errors)
{
    // A status text would go with the closing window unseen: the dialog stands before the window goes, and the error
    // log keeps each reason for later.
    QStringList reasons;
    for (const QString& error : errors) {
        m_ErrorLog->AddEntry(Tr("The settings could not be saved: %1").arg(error));
        reasons.append(PlainHtml(error));
    }
    Ask(Tr("Save failed..."), Tr("The settings could not be saved: %1").arg(reasons.join(QStringLiteral("<br>"))),
        MessagePictureError, QString(), Tr("OK"));
}

void TMainForm::FormDestroy()
{
    if (m_Destroyed)
        return;
    m_Destroyed = true;
    qApp->removeEventFilter(this);
    if (auto* app = qobject_cast<TrelvikApplication*>(qApp))
        app->SetExceptionHandler({});
    if (m_DataBase.Connected())
        m_DataBase.Close();
}
