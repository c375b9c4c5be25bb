// The update's steps: description, version comparison, downloads into the hand-over folder.
#include "app/WebUpdate.h"

#include "app/VersionCheck.h"
#include "model/text/VersionNumber.h"
#include "platform/HttpFetcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

WebUpdate::WebUpdate(WebUpdateSetup setup, QObject* parent)
    : QObject(parent), m_Setup(std::move(setup)), m_Fetcher(std::make_unique<HttpFetcher>())
{
    m_Fetcher->SetBaseUrl(m_Setup.server);
    m_Fetcher->SetTimeout(m_Setup.timeoutMs);
}

WebUpdate::~WebUpdate()
{
    // A transfer still running ends with its owner; what it fetched so far is never put in place.
    const bool downloading = m_State == State::Downloading;
    m_Fetcher.reset();
    QFile::remove(m_Setup.scratchFolder + UpdateScratchName);
    if (downloading)
        EmptyHandOverFolder();
}

void WebUpdate::SetState(State state)
{
    m_State = state;
    if (onStateChanged)
        onStateChanged();
}

void WebUpdate::Check()
{
    if (Busy())
        return;
    m_Description = {};
    m_Error.clear();
    m_Cancelling = false;
    SetState(State::Checking);
    const QString scratch = m_Setup.scratchFolder + UpdateScratchName;
    // A description left by an earlier run would otherwise be taken for this fetch's result.
    QFile::remove(scratch);
    m_Fetcher->Fetch(
        VersionFilePath, scratch, [this](const HttpFetcher::Result& r) { DescriptionFetched(r.ok, r.error); }, {},
        MaxUpdateDescriptionBytes);
}

void WebUpdate::DescriptionFetched(bool ok, const QString& error)
{
    const QString scratch = m_Setup.scratchFolder + UpdateScratchName;
    QString refusal;
    std::optional<UpdateDescription> description =
        ok ? ReadUpdateDescription(scratch, m_Setup.targets, &refusal) : std::nullopt;
    QFile::remove(scratch);
    if (!description) {
        m_Error = m_Cancelling ? QString() : error;
        SetState(m_Cancelling ? State::Cancelled : State::NoConnection);
        return;
    }
    // A description that is no INI text names no version and no files: the update fails with its reason instead of
    // reporting that there is no new version.
    if (!refusal.isEmpty()) {
        m_Error = refusal;
        SetState(State::Failed);
        return;
    }
    m_Description = std::move(*description);
    if (IsNewerVersion(m_Description.newVersion, m_Setup.programVersion)) {
        SetState(State::NewVersion);
        if (onStatus)
            onStatus(QStringLiteral("New version found"), UpdateStatusNewVersion, 0);
    } else {
        SetState(State::NoNewVersion);
        if (onStatus)
            onStatus(QStringLiteral("No new version found"), UpdateStatusNoNewVersion, 0);
    }
}

void WebUpdate::Download()
{
    if (m_State != State::NewVersion)
        return;
    m_Cancelling = false;
    m_Error.clear();
    m_FileIndex = 0;
    EmptyHandOverFolder();
    SetState(State::Downloading);
    FetchNext();
}

void WebUpdate::FetchNext()
{
    if (m_FileIndex >= m_Description.files.size()) {
        SetState(State::Downloaded);
        return;
    }
    const QString name = m_Description.files[m_FileIndex];
    const QString target = m_Setup.handOverFolder + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    const int index = m_FileIndex;
    m_Fetcher->Fetch(
        UpdateFilesPath + name, target,
        [this](const HttpFetcher::Result& r) {
            if (m_Cancelling || !r.ok) {
                // Half an update must not be merged at the next start.
                EmptyHandOverFolder();
                m_Error = m_Cancelling ? QString() : m_Description.files[m_FileIndex] + QStringLiteral(": ") + r.error;
                SetState(m_Cancelling ? State::Cancelled : State::Failed);
                return;
            }
            ++m_FileIndex;
            FetchNext();
        },
        [this, index](qint64 done, qint64 total) {
            if (onProgress)
                onProgress(index, done, total);
        },
        m_Setup.maxFileBytes);
}

void WebUpdate::Cancel()
{
    if (!Busy())
        return;
    m_Cancelling = true;
    m_Fetcher->CancelAll();
}

void WebUpdate::EmptyHandOverFolder() const
{
    QDir folder(m_Setup.handOverFolder);
    if (folder.exists())
        folder.removeRecursively();
    QDir().mkpath(m_Setup.handOverFolder);
}
