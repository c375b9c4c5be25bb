// Scripted control of the running program: the local socket and the few requests it answers.
#include "app/RemoteControl.h"

#include "app/MainForm.h"
#include "platform/CommandBar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cstdio>

namespace {

QWidget* FindVisible(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->objectName() == name)
            return top;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
    }
    // Else a window or child window whose title holds the name.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->windowTitle().contains(name))
            return top;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && w->isWindow() == false && w->windowTitle().contains(name)
                && w->inherits("QMdiSubWindow"))
                return w;
    }
    return nullptr;
}

} // namespace

RemoteControl::RemoteControl(TMainForm& form, QObject* parent) : QObject(parent), m_Form(form) {}

namespace {

void Refuse(const QString& why)
{
    std::fputs(qPrintable(QStringLiteral("Trelvik: the remote control (TRELVIK_REMOTE) is not started: %1\n").arg(why)),
               stderr);
}

// The file a socket name stands for, as the local server and socket place it: an absolute path as it is, any other
// name (with folders or without) under the temporary folder. Checked anywhere else, a socket found beside the
// working folder would let the start remove the user's file of that name in the temporary folder.
QString SocketFile(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name;
}

} // namespace

bool RemoteControl::Start()
{
    const QString path = qEnvironmentVariable("TRELVIK_REMOTE");
    if (path.isEmpty())
        return false;
    // Only a socket left by an earlier run is taken away: anything else at that path (a user's file, a folder) is
    // kept and the control is not started, and a socket another program still listens on is left to it.
    const QString file = SocketFile(path);
    struct stat st = {};
    if (::lstat(QFile::encodeName(file).constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            Refuse(QStringLiteral("\"%1\" is there and is no socket; it is left as it is.").arg(path));
            return false;
        }
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            Refuse(QStringLiteral("another program listens on \"%1\".").arg(path));
            return false;
        }
        QFile::remove(file); // the very socket looked at, nothing else
    }
    m_Server = new QLocalServer(this);
    // The control runs any command of the user's program: only the user who started it may connect.
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_Server->listen(path)) {
        Refuse(m_Server->errorString());
        return false;
    }
    connect(m_Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_Server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void RemoteControl::Read(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QString request = QString::fromUtf8(socket->readLine()).trimmed();
        socket->write((Answer(request) + QLatin1Char('\n')).toUtf8());
        socket->flush();
    }
}

QString RemoteControl::Answer(const QString& request)
{
    const qsizetype space = request.indexOf(QLatin1Char(' '));
    const QString verb = space < 0 ? request : request.left(space);
    const QString argument = space < 0 ? QString() : request.mid(space + 1).trimmed();
    CommandBar& ribbon = *m_Form.Ribbon();
    if (verb == QLatin1String("command")) {
        // The main window's commands, else those of a shown tool window with a command bar of its own.
        CommandBar* bar = ribbon.HasCommand(argument) ? &ribbon : nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!bar && top->isVisible())
                for (CommandBar* other : top->findChildren<CommandBar*>())
                    if (!bar && other->HasCommand(argument))
                        bar = other;
        if (!bar)
            return QStringLiteral("error no command ") + argument;
        QTimer::singleShot(0, bar, [bar, argument] { bar->Click(argument); });
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("page")) {
        // "page NAME INDEX": a page of a shown tab widget.
        const QStringList parts = argument.split(QLatin1Char(' '));
        auto* pages = parts.size() == 2 ? qobject_cast<QTabWidget*>(FindVisible(parts[0])) : nullptr;
        bool ok = false;
        const int index = parts.size() == 2 ? parts[1].toInt(&ok) : -1;
        if (!pages || !ok || index < 0 || index >= pages->count())
            return QStringLiteral("error no such page ") + argument;
        pages->setCurrentIndex(index);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("tab")) {
        if (!ribbon.Tabs().contains(argument))
            return QStringLiteral("error no tab ") + argument;
        ribbon.SetCurrentTab(argument);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("rect")) {
        const QWidget* w = FindVisible(argument);
        if (!w)
            return QStringLiteral("error nothing shown named ") + argument;
        const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
        return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(w->width()).arg(w->height());
    }
    if (verb == QLatin1String("modal")) {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal ? modal->windowTitle() : QStringLiteral("none");
    }
    if (verb == QLatin1String("dismiss")) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return QStringLiteral("error no modal window");
        QTimer::singleShot(0, modal, [modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        return QStringLiteral("ok");
    }
    return QStringLiteral("error unknown request ") + verb;
}
