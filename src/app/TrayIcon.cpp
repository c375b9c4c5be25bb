// Tray icon with error balloons, falling back to the status bar without a system tray.
#include "app/TrayIcon.h"

#include "platform/Pictures.h"
#include "platform/SmallImages.h"
#include "platform/StatusText.h"

#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(StatusText& fallback, QObject* parent) : QObject(parent), m_Fallback(fallback)
{
    // The menu has no parent, so the destructor deletes it. It is built even without a tray, so
    // its error-log action always exists.
    m_Menu = new QMenu();
    m_Menu->setObjectName(QStringLiteral("pmTray"));
    QAction* item = m_Menu->addAction(QStringLiteral("Show errorlog"));
    item->setObjectName(QStringLiteral("pmnuErrorLog"));
    item->setIcon(SmallImage(SmallImageMagnifier));
    connect(item, &QAction::triggered, this, &TrayIcon::ShowErrorLogClicked);
    // Without a system tray, m_Tray stays null and Show does nothing, so every balloon goes to the
    // status bar fallback.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_Tray = new QSystemTrayIcon(this);
        m_Tray->setObjectName(QStringLiteral("tiTray"));
        m_Tray->setIcon(ProgramPicture());
        m_Tray->setToolTip(QStringLiteral("Trelvik"));
        m_Tray->setContextMenu(m_Menu);
    }
}

TrayIcon::~TrayIcon()
{
    delete m_Menu;
}

void TrayIcon::Show()
{
    if (m_Tray)
        m_Tray->show();
}

void TrayIcon::ShowBalloon(const QString& title, const QString& text)
{
    // A balloon needs a tray that exists, is shown and supports messages. Otherwise the title and
    // text go to the fallback as one line with the error picture, for 10 seconds.
    if (m_Tray && m_Tray->isVisible() && QSystemTrayIcon::supportsMessages()) {
        m_Tray->showMessage(title, text, QSystemTrayIcon::Critical);
        return;
    }
    m_Fallback.StatusBarStatusText(title + QStringLiteral(": ") + text, StatusImageError, 10);
}

void TrayIcon::ShowErrorLogClicked()
{
    if (m_OnShowErrorLog)
        m_OnShowErrorLog();
}
