// A small HTTP server on 127.0.0.1 with an ephemeral port for the tests of web requests: fixed replies per path,
// 404 for any other, replies cut off part-way, or no answer at all.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class LocalHttpServer : public QTcpServer
{
public:
    LocalHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }
    // The reply to a path: status and body.
    void Serve(const QString& path, const QByteArray& body, int status = 200) { m_Replies[path] = {status, body}; }
    // A 200 reply that announces all of `body` but closes the connection after its first `sentBytes` bytes.
    void ServeCut(const QString& path, const QByteArray& body, int sentBytes)
    {
        m_Replies[path] = {200, body, sentBytes};
    }
    // A 200 reply that announces all of `body` and sends one byte of it every `intervalMs` (a server that never
    // stalls long enough for a time-out but never finishes either).
    void ServeTrickle(const QString& path, const QByteArray& body, int intervalMs)
    {
        m_Replies[path] = {200, body, -1, intervalMs};
    }
    // The paths asked for, decoded, in order.
    const QStringList& RequestedPaths() const { return m_Paths; }
    // Requests are taken but never answered (for time-outs).
    void SetSilent(bool silent) { m_Silent = silent; }
    int Requests() const { return m_Requests; }

private:
    struct Reply
    {
        int status;
        QByteArray body;
        int sentBytes = -1; // -1: the whole body
        int trickleMs = 0; // above 0: one byte at a time, this far apart
    };
    void Answer(QTcpSocket* socket)
    {
        m_Buffer[socket] += socket->readAll();
        const QByteArray& request = m_Buffer[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        ++m_Requests;
        const QByteArray path = request.split(' ').value(1);
        m_Buffer.remove(socket);
        m_Paths << QUrl::fromPercentEncoding(path);
        if (m_Silent)
            return;
        const Reply reply = m_Replies.value(QUrl::fromPercentEncoding(path), Reply{404, "not found"});
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status)
            + " X\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (reply.trickleMs > 0) {
            socket->write(head);
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket, body = reply.body, sent = qsizetype(0)]() mutable {
                if (sent < body.size())
                    socket->write(body.mid(sent++, 1));
            });
            timer->start(reply.trickleMs);
            return;
        }
        const QByteArray sent = reply.sentBytes < 0 ? reply.body : reply.body.left(reply.sentBytes);
        socket->write(head + sent);
        socket->disconnectFromHost();
    }
    QHash<QString, Reply> m_Replies;
    QHash<QTcpSocket*, QByteArray> m_Buffer;
    QStringList m_Paths;
    bool m_Silent = false;
    int m_Requests = 0;
};
