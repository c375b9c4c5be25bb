// The program's tray icon: error balloons and the "Show errorlog" menu.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class StatusText;

// Shows error balloons on the tray icon where the desktop has a tray, else as a status
// message; its menu holds "Show errorlog".
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // `fallback` receives the balloon as a status message when there is no tray.
    TrayIcon(StatusText& fallback, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Makes the icon visible (where a tray exists).
    void Show();
    void ShowBalloon(const QString& title, const QString& text);
    void SetOnShowErrorLog(std::function<void()> handler) { m_OnShowErrorLog = std::move(handler); }
    // Runs the "Show errorlog" item as the user would.
    void ShowErrorLogClicked();
    QMenu* Menu() const { return m_Menu; }
    bool HasTray() const { return m_Tray != nullptr; }

private:
    StatusText& m_Fallback;
    QSystemTrayIcon* m_Tray = nullptr;
    QMenu* m_Menu = nullptr;
    std::function<void()> m_OnShowErrorLog;
};
