// Fetches files from the update server over HTTP: one completion per request, a finite time-out, no proxy.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

class HttpFetcher : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        bool ok = false;
        int httpStatus = 0; // 0 when no reply came
        QString error; // empty on success
    };
    using Completion = std::function<void(const Result&)>;
    using Progress = std::function<void(qint64 done, qint64 total)>; // bytes; total -1 while unknown

    explicit HttpFetcher(QObject* parent = nullptr);
    ~HttpFetcher() override;

    void SetBaseUrl(const QUrl& url) { m_BaseUrl = url; }
    const QUrl& BaseUrl() const { return m_BaseUrl; }
    // The longest a request may go without data before it fails; always finite.
    void SetTimeout(int milliseconds);
    int Timeout() const { return m_TimeoutMs; }

    // Fetches `path` on the base URL into the file `target`. The body goes to a temporary name beside it and is
    // renamed to `target` only after a complete 2xx reply; anything else (no connection, a time-out, another status)
    // leaves no file and reports failure. A body of more than `maxBytes` bytes (when above 0) fails likewise, without
    // being fetched further. `done` runs once, on the caller's thread.
    void Fetch(const QString& path, const QString& target, Completion done, Progress progress = {},
               qint64 maxBytes = 0);
    // Ends every running request; their completions report failure.
    void CancelAll();
    int Running() const { return m_Running; }

private:
    std::unique_ptr<QNetworkAccessManager> m_Manager;
    QUrl m_BaseUrl;
    int m_TimeoutMs = 30000;
    int m_Running = 0;
};
