// The update on the update server: fetches the update description, compares versions and downloads the update's
// files into the hand-over folder, which the next start merges into the documents root.
#pragma once

#include "platform/UpdateDescription.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class HttpFetcher;

inline const QString UpdateFilesPath = QStringLiteral("/userfiles/update2/"); // the update's files on the server
inline const QString UpdateScratchName = QStringLiteral("trelvik_update.inf"); // the fetched description

// Status codes the update reports beside its own pages (a silent update acts on them).
constexpr int UpdateStatusNoNewVersion = 4;
constexpr int UpdateStatusNewVersion = 5;

struct WebUpdateSetup
{
    QUrl server; // the update server
    int timeoutMs = 30000; // a request without data for this long has failed
    QString scratchFolder; // where the description is fetched to and deleted again (the settings folder); ends "/"
    QString handOverFolder; // where the update's files go; ends with "/"
    UpdateTargets targets; // where the files end up at the next start, and what they must not replace
    QString programVersion; // the program's own file version
    qint64 maxFileBytes = 1024LL * 1024 * 1024; // a file of the update above this fails (a server sending no end)
};

class WebUpdate : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Idle,
        Checking,
        NoConnection, // the description could not be fetched
        NoNewVersion,
        NewVersion, // the files can be downloaded
        Downloading,
        Downloaded, // every file is in the hand-over folder
        Failed, // the description was refused, or a file could not be fetched (the hand-over folder is emptied)
        Cancelled, // the user stopped the transfer; the hand-over folder is emptied
    };

    explicit WebUpdate(WebUpdateSetup setup, QObject* parent = nullptr);
    ~WebUpdate() override;

    // Fetches the description and compares its version with the program's (Idle and after a result only).
    void Check();
    // Fetches the description's files one after another (NewVersion only). Whatever an earlier download left in the
    // hand-over folder is deleted first.
    void Download();
    // Stops the running transfer.
    void Cancel();

    State CurrentState() const { return m_State; }
    bool Busy() const { return m_State == State::Checking || m_State == State::Downloading; }
    const UpdateDescription& Description() const { return m_Description; }
    int FileIndex() const { return m_FileIndex; } // the file being fetched, from 0
    QString ErrorText() const { return m_Error; }

    std::function<void()> onStateChanged;
    std::function<void(int fileIndex, qint64 done, qint64 total)> onProgress; // bytes of the current file
    std::function<void(const QString& statusText, int statusCode, int errorCode)> onStatus;

private:
    void SetState(State state);
    void DescriptionFetched(bool ok, const QString& error);
    void FetchNext();
    void EmptyHandOverFolder() const;

    WebUpdateSetup m_Setup;
    std::unique_ptr<HttpFetcher> m_Fetcher;
    State m_State = State::Idle;
    UpdateDescription m_Description;
    int m_FileIndex = 0;
    bool m_Cancelling = false;
    QString m_Error;
};
