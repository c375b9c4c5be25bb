// The version check: fetch, compare, report.
#include "app/VersionCheck.h"

#include "model/text/Tr.h"
#include "model/text/VersionNumber.h"
#include "platform/HttpFetcher.h"
#include "platform/MessageDialog.h"
#include "platform/StatusText.h"
#include "platform/VersionFile.h"

#include <QFile>

VersionCheck::VersionCheck(HttpFetcher& fetcher, StatusText& status, MessageDialog& dialog, QString settingsFolder,
                           QString programVersion)
    : m_Fetcher(fetcher), m_Status(status), m_Dialog(dialog), m_SettingsFolder(std::move(settingsFolder)),
      m_ProgramVersion(std::move(programVersion))
{}

void VersionCheck::Start()
{
    if (m_Running)
        return;
    m_Running = true;
    m_Status.StatusBarStatusText(Tr("Checking for new Trelvik version on the internet"), 63, 120);
    // A version file left by an earlier run would otherwise be taken for this fetch's result.
    QFile::remove(m_SettingsFolder + VersionFileName);
    m_Fetcher.Fetch(
        VersionFilePath, m_SettingsFolder + VersionFileName, [this](const HttpFetcher::Result& r) { CopyDone(r.ok); },
        {}, MaxVersionFileBytes);
}

void VersionCheck::CopyDone(bool fetched)
{
    m_Running = false;
    QString refusal;
    const std::optional<QString> serverVersion =
        fetched ? ReadVersionFile(m_SettingsFolder + VersionFileName, &refusal) : std::nullopt;
    QFile::remove(m_SettingsFolder + VersionFileName);
    if (!serverVersion) {
        m_Status.StatusBarStatusText(Tr("Not possible to connect to the internet!"), 72, 20);
        return;
    }
    // A version file that is no INI text says nothing about versions: it is named with its reason, not taken for
    // "no new version".
    if (!refusal.isEmpty()) {
        m_Dialog.ShowMessageDialog(Tr("File Damaged..."), refusal.toHtmlEscaped(), MessagePictureError, QString(),
                                   Tr("OK"));
        m_Status.ClearStatusText();
        return;
    }
    if (IsNewerVersion(*serverVersion, m_ProgramVersion)) {
        m_Status.StatusBarStatusText(Tr("A new version is available for download"), 63, 120);
        m_Dialog.ShowMessageDialog(Tr("New Version"),
                                   Tr("A new version of Trelvik is available for download. Please press "
                                      "\"Check for Update\" from the Help menu."),
                                   1, QString(), Tr("OK"));
        m_Status.ClearStatusText();
        return;
    }
    m_Status.StatusBarStatusText(Tr("No new version available!"), 63, 10);
}
