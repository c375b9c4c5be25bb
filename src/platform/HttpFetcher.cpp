// HTTP downloads on Qt Network into temporary files that are renamed only when complete.
#include "platform/HttpFetcher.h"

#include "model/text/Tr.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

HttpFetcher::HttpFetcher(QObject* parent) : QObject(parent), m_Manager(std::make_unique<QNetworkAccessManager>())
{
    // Requests go directly to the server, ignoring any system proxy.
    m_Manager->setProxy(QNetworkProxy::NoProxy);
}

HttpFetcher::~HttpFetcher()
{
    // Requests still running end silently: their owners are going away with this fetcher.
    for (QNetworkReply* reply : m_Manager->findChildren<QNetworkReply*>()) {
        // Disconnecting first keeps abort() from running the finished handler, which would call a
        // completion and touch this half-destroyed fetcher.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

void HttpFetcher::SetTimeout(int milliseconds)
{
    // Zero or less restores the default, since a transfer time-out of 0 would disable it.
    m_TimeoutMs = milliseconds > 0 ? milliseconds : 30000;
}

void HttpFetcher::Fetch(const QString& path, const QString& target, Completion done, Progress progress, qint64 maxBytes)
{
    QUrl url = m_BaseUrl;
    // Joins with exactly one slash: base path "/updates/" or "/updates" with "a.zip" or "/a.zip"
    // gives "/updates/a.zip".
    url.setPath(url.path().endsWith(QLatin1Char('/')) ? url.path() + path.mid(path.startsWith('/') ? 1 : 0)
                                                      : url.path() + (path.startsWith('/') ? path : '/' + path));
    QNetworkRequest request(url);
    request.setTransferTimeout(m_TimeoutMs);
    // Redirects are followed, except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // QSaveFile writes to a temporary name and renames on commit: a failed fetch never leaves a partial file.
    auto file = std::make_shared<QSaveFile>(target);
    // Fails before any request starts, so Running() is not raised.
    if (!file->open(QIODevice::WriteOnly)) {
        Result r;
        r.error = Tr("Cannot write %1").arg(target);
        if (done)
            done(r);
        return;
    }
    QNetworkReply* reply = m_Manager->get(request);
    ++m_Running;
    // The body as it arrives; a body beyond `maxBytes` ends the request (a small file that grew without bound).
    struct Received
    {
        qint64 bytes = 0;
        bool tooLarge = false;
    };
    auto received = std::make_shared<Received>();
    // Shared by readyRead and finished. With maxBytes 1000, chunks of 600 and 600 reach 1200: the
    // second is not written and the request is aborted.
    auto take = [reply, file, received, maxBytes] {
        if (received->tooLarge)
            return;
        const QByteArray chunk = reply->readAll();
        received->bytes += chunk.size();
        if (maxBytes > 0 && received->bytes > maxBytes) {
            received->tooLarge = true;
            reply->abort();
            return;
        }
        file->write(chunk);
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, this, [progress](qint64 d, qint64 t) { progress(d, t); });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, file, received, take, maxBytes, done = std::move(done)] {
                --m_Running;
                Result r;
                // A reply without a status attribute gives 0.
                r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // Drains bytes that arrived after the last readyRead before the file is committed.
                take();
                // Checked before the reply's error, since the abort for size also sets one.
                if (received->tooLarge)
                    r.error = Tr("The reply is larger than %1 bytes").arg(maxBytes);
                else if (reply->error() != QNetworkReply::NoError)
                    r.error = reply->errorString();
                else if (r.httpStatus < 200 || r.httpStatus > 299)
                    r.error = Tr("HTTP status %1").arg(r.httpStatus);
                else if (!file->commit())
                    r.error = file->errorString();
                else
                    r.ok = true;
                // The temporary file is discarded so the target stays as it was.
                if (!r.ok)
                    file->cancelWriting();
                // Deleted later because this handler runs inside the reply's own signal.
                reply->deleteLater();
                if (done)
                    done(r);
            });
}

void HttpFetcher::CancelAll()
{
    // Only running replies are aborted; each one's finished handler then reports the cancellation
    // as a failure.
    for (QNetworkReply* reply : m_Manager->findChildren<QNetworkReply*>())
        if (reply->isRunning())
            reply->abort();
}
