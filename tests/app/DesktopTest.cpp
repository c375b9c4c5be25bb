// Tests of the main window on the desktop: the error log without a system tray (offscreen has none), the title.
#include "MainFormFixture.h"

#include "app/Startup.h"
#include "platform/CommandBar.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

TEST_F(MainFormTest, WithoutATrayTheApplicationMenuOffersTheErrorLog)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    Start();
    form->show();
    QAction* item = nullptr;
    for (QAction* a : form->Ribbon()->ApplicationMenu()->actions())
        if (a->text() == "Show errorlog")
            item = a;
    ASSERT_NE(item, nullptr);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->windowTitle();
            modal->close();
        }
    });
    item->trigger();
    EXPECT_EQ(shown, "System errorlog");
}

TEST_F(MainFormTest, TheMainWindowTitleEndsWithTheApplicationTitleSoItShowsOnce)
{
    const QString name = QCoreApplication::applicationName();
    const QString display = QGuiApplication::applicationDisplayName();
    SetApplicationNames(*qApp);
    Start();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "VELTRA Trelvik");
    // The desktop adds the application's title to every window title that does not end with it.
    EXPECT_TRUE(form->windowTitle().endsWith(QGuiApplication::applicationDisplayName()));
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setApplicationDisplayName(display);
}
