// Tests that the error log can be opened on a desktop without a system tray (offscreen has none).
#include "MainFormFixture.h"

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
