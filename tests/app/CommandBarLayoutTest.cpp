// Tests that the main window's command bar shows every command of every tab at 1280 pixels (offscreen).
#include "MainFormFixture.h"

#include "platform/CommandBar.h"

#include <QTest>
#include <QToolButton>

TEST_F(MainFormTest, EveryCommandOfEveryTabIsShownAt1280Pixels)
{
    Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // After the show: a first start's default layout sizes the window as that layout says.
    form->resize(1280, 860);
    QCoreApplication::processEvents();
    CommandBar& bar = *form->Ribbon();
    int shown = 0;
    for (const QString& tab : bar.Tabs()) {
        bar.SetCurrentTab(tab);
        QCoreApplication::processEvents();
        for (const QString& group : bar.Groups(tab)) {
            if (!bar.GroupVisible(tab, group))
                continue;
            for (const QString& name : bar.CommandsIn(tab, group)) {
                if (!bar.IsVisible(name))
                    continue;
                SCOPED_TRACE((tab + " / " + name).toStdString());
                QWidget* control = bar.Widget(name);
                if (!control)
                    control = bar.findChild<QToolButton*>(name + "Button");
                ASSERT_NE(control, nullptr);
                EXPECT_TRUE(control->isVisible());
                const QRect at(control->mapTo(&bar, QPoint(0, 0)), control->size());
                EXPECT_GE(at.left(), 0);
                EXPECT_LE(at.right(), bar.width());
                EXPECT_LE(at.bottom(), bar.height());
                // The caption is shown whole, beside the command's icon.
                if (auto* button = qobject_cast<QToolButton*>(control)) {
                    EXPECT_GE(button->width(), button->sizeHint().width());
                    EXPECT_FALSE(button->icon().isNull());
                }
                ++shown;
            }
        }
    }
    EXPECT_GT(shown, 60);
}
