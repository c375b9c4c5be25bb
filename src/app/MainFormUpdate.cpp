// The main window's version check on the update server, started once by the start-up tick.
#include "app/MainForm.h"

#include "app/AppFolders.h"
#include "app/StatusBar.h"
#include "app/VersionCheck.h"
#include "platform/HttpFetcher.h"

namespace {

// The maker's update server; the version file's path on it is fixed.
const QUrl DefaultUpdateServer(QStringLiteral("https://www.veltra.dk"));
constexpr int UpdateTimeoutMs = 30000; // a request without data for this long has failed

} // namespace

void TMainForm::StartVersionCheck()
{
    if (!m_Fetcher) {
        m_Fetcher = std::make_unique<HttpFetcher>();
        m_Fetcher->SetBaseUrl(m_Context.updateServer.isEmpty() ? DefaultUpdateServer : m_Context.updateServer);
        m_Fetcher->SetTimeout(UpdateTimeoutMs);
    }
    if (!m_VersionCheck)
        m_VersionCheck = std::make_unique<VersionCheck>(*m_Fetcher, *m_StatusBar, *m_Context.dialog, SettingsFolder,
                                                        m_Context.version);
    m_VersionCheck->Start();
}
