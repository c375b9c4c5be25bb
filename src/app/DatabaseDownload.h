// The setup database fetched from the update server when it is missing at start, waiting for the transfer.
#pragma once

#include <QString>

#include <functional>

class HttpFetcher;
class StatusText;

inline const QString DatabaseDownloadPath = QStringLiteral("/userfiles/update2/Trelvik.abs");

// Fetches the database into `targetFile` and returns when the transfer has ended, with its own status: "Downloading
// file from internet!" at the start, "File downloaded" on success, "Not possible to connect to the internet!" on any
// failure. The file is written under a temporary name and renamed only when complete, so a failure leaves nothing.
// `progress` gets the bytes done and the total (-1 while unknown). True when the file arrived.
// The start waits for this transfer, so it is bounded as a whole, not only between data: a body above
// `DatabaseDownloadMaxBytes` or a transfer still running after `deadlineMs` fails like no connection (a server that
// sends a byte now and then would otherwise hold the start for ever). Every request of `fetcher` ends at the
// deadline; the start runs no other while it waits.
inline constexpr qint64 DatabaseDownloadMaxBytes = 256LL * 1024 * 1024;
inline constexpr int DatabaseDownloadDeadlineMs = 5 * 60 * 1000;
bool DownloadDatabaseFile(HttpFetcher& fetcher, StatusText& status, const QString& targetFile,
                          const std::function<void(qint64 done, qint64 total)>& progress,
                          int deadlineMs = DatabaseDownloadDeadlineMs);
