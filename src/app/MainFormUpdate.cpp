// The main window's work with the update server: the version check at start, "Check for Update" with the update
// wizard, the silent update's status, and the download of a missing setup database.
#include "app/MainForm.h"

#include "app/AppFolders.h"
#include "app/DatabaseDownload.h"
#include "app/DialogPlacement.h"
#include "app/Localizer.h"
#include "app/StartupFolders.h"
#include "app/StatusBar.h"
#include "app/UpdateWizard.h"
#include "app/VersionCheck.h"
#include "model/files/Paths.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/HttpFetcher.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"

#include <QFileInfo>
#include <QProgressBar>

#include <limits>

namespace {

// The maker's update server; the paths on it are fixed.
const QUrl DefaultUpdateServer(QStringLiteral("https://www.veltra.dk"));
constexpr int UpdateTimeoutMs = 30000; // a request without data for this long has failed

} // namespace

void TMainForm::BuildUpdateCommands()
{
    m_Ribbon->SetHandler(Cmd::CheckUpdateToolBtn, [this] { CheckUpdateToolBtnClick(); });
    DownloadSetupDatabase = [this](const QString& folder) { DownloadDatabase(folder); };
}

HttpFetcher& TMainForm::Fetcher()
{
    if (!m_Fetcher) {
        m_Fetcher = std::make_unique<HttpFetcher>();
        m_Fetcher->SetBaseUrl(m_Context.updateServer.isEmpty() ? DefaultUpdateServer : m_Context.updateServer);
        m_Fetcher->SetTimeout(UpdateTimeoutMs);
    }
    return *m_Fetcher;
}

void TMainForm::StartVersionCheck()
{
    if (!m_VersionCheck)
        m_VersionCheck = std::make_unique<VersionCheck>(Fetcher(), *m_StatusBar, *m_Context.dialog, SettingsFolder,
                                                        m_Context.version);
    m_VersionCheck->Start();
}

void TMainForm::CheckUpdateToolBtnClick()
{
    const Paths& paths = Paths::Active();
    TrelvikMkDir(paths.UpdateHandOverFolder());
    SilentUpdate = false;
    WebUpdateSetup setup;
    setup.server = Fetcher().BaseUrl();
    setup.timeoutMs = UpdateTimeoutMs;
    setup.scratchFolder = SettingsFolder;
    setup.handOverFolder = paths.UpdateHandOverFolder();
    setup.targets.documentsRoot = DocumentsRoot;
    setup.targets.programFolder = paths.ProgramFolder();
    setup.targets.programFileName = QFileInfo(paths.Roots().programFile).fileName();
    setup.programVersion = m_Context.version;

    // The wizard speaks the pressed language that has a language file (Danish, German, Italian), else its built-in
    // English.
    const QString extension = WizardLanguageExtension(
        ChooseWizardLanguage([this](const QString& command) { return m_Ribbon->Down(command); }));
    auto language = std::make_shared<Localizer>();
    language->Start(LanguageFolder);
    UpdateWizard::Texts texts;
    if (!extension.isEmpty() && language->SwitchToExt(extension))
        texts = [language](const QString& key, const QString& builtIn) {
            return language->Template(QStringLiteral("WebUpdateWizard"), key, builtIn);
        };
    UpdateWizard wizard(setup, texts, this);
    wizard.Update().onStatus = [this](const QString& text, int code, int error) { WebUpdateStatus(text, code, error); };
    wizard.adjustSize();
    CentreOnOwner(&wizard);
    wizard.exec();
}

void TMainForm::WebUpdateStatus(const QString& StatusStr, int StatusCode, int ErrCode)
{
    Q_UNUSED(StatusStr);
    Q_UNUSED(ErrCode);
    // Only a silent update reports here; the wizard's own pages tell the user otherwise.
    if (!SilentUpdate)
        return;
    if (StatusCode == UpdateStatusNewVersion) {
        m_StatusBar->StatusBarStatusText(Tr("A new version is available for download"), 63, 120);
        m_Context.dialog->ShowMessageDialog(Tr("New Version"),
                                            Tr("A new version of Trelvik is available for download. "
                                               "Please press \"Check for Update\" from the Help menu."),
                                            1, QString(), Tr("OK"));
        m_StatusBar->ClearStatusText();
    } else if (StatusCode == UpdateStatusNoNewVersion) {
        m_StatusBar->StatusBarStatusText(Tr("No new version found!"), 76, 20);
    }
}

void TMainForm::DownloadDatabase(const QString& folder)
{
    // The start-up tick must not run inside the wait; it comes a second after the download instead.
    const bool tickPending = m_OpstartTimer && m_OpstartTimer->Enabled();
    if (tickPending)
        m_OpstartTimer->SetEnabled(false);
    QProgressBar* bar = m_StatusBar->ProgressItem();
    // Saved under the name the start opens, so the next start finds it.
    DownloadDatabaseFile(Fetcher(), *m_StatusBar, WithTrailingSlash(folder) + QFileInfo(DatabaseFile).fileName(),
                         [bar](qint64 done, qint64 total) {
                             if (!bar || total <= 0)
                                 return;
                             constexpr qint64 Max = std::numeric_limits<int>::max();
                             bar->setMaximum(int(std::min(total, Max)));
                             bar->setValue(int(std::min(done, Max)));
                         });
    if (tickPending)
        m_OpstartTimer->SetEnabled(true);
}
