// The setup database's download: one request, waited for in a local event loop, with its own completion.
#include "app/DatabaseDownload.h"

#include "model/text/Tr.h"
#include "platform/HttpFetcher.h"
#include "platform/StatusText.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

bool DownloadDatabaseFile(HttpFetcher& fetcher, StatusText& status, const QString& targetFile,
                          const std::function<void(qint64 done, qint64 total)>& progress, int deadlineMs)
{
    status.StatusBarStatusText(Tr("Downloading file from internet!"), 63, 60);
    QDir().mkpath(QFileInfo(targetFile).absolutePath());
    QEventLoop loop;
    bool finished = false;
    HttpFetcher::Result result;
    fetcher.Fetch(
        DatabaseDownloadPath, targetFile,
        [&](const HttpFetcher::Result& r) {
            result = r;
            finished = true;
            loop.quit();
        },
        [&](qint64 done, qint64 total) {
            if (progress)
                progress(done, total);
        },
        DatabaseDownloadMaxBytes);
    // The fetcher's time-out ends a transfer that stalls, the deadline one that trickles: this wait is bounded.
    if (!finished) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&fetcher] { fetcher.CancelAll(); });
        deadline.start(deadlineMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (result.ok)
        status.StatusBarStatusText(Tr("File downloaded"), 63, 10);
    else
        status.StatusBarStatusText(Tr("Not possible to connect to the internet!"), 72, 20);
    return result.ok;
}
