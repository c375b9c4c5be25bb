// Tests of the laps panel's pop-up menu on the real lap list control (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/LapListWidget.h"
#include "session/Session.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Chooses "Current Run" > "Select All" in the pop-up menu once it is open.
void ChooseSelectRunWhenOpen(int& menusOpened)
{
    QTimer::singleShot(0, [&menusOpened] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        ++menusOpened;
        for (QAction* action : menu->actions())
            if (action->text() == "Current Run")
                for (QAction* item : action->menu()->actions())
                    if (item->text() == "Select All")
                        item->trigger();
        menu->close();
    });
}

} // namespace

TEST_F(MainFormTest, AfterAChoiceFromTheLapsMenuTheNextClicksActAgain)
{
    // Two runs: laps 1 and 2, then laps 3 and 4.
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050, 3000}, {2}));
    Start({"a.lap"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    LapListWidget& list = *form->LapList(1);
    LapLists& lists = form->Slots().Laps();
    // Rows: heading, lap 1, lap 2, heading, lap 3, lap 4.
    ASSERT_EQ(list.count(), 6);
    const QPoint lap3 = list.visualItemRect(list.item(4)).center() + QPoint(40, 0);
    const QPoint lap1 = list.visualItemRect(list.item(1)).center() + QPoint(40, 0);

    int menusOpened = 0;
    // Lap 3 is chosen, then the menu opened over it acts on its run.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, lap3);
    ChooseSelectRunWhenOpen(menusOpened);
    QTest::mousePress(list.viewport(), Qt::RightButton, Qt::NoModifier, lap3);
    ASSERT_EQ(menusOpened, 1);
    EXPECT_TRUE(form->Data().Laps().LapChecked(1, 3));
    EXPECT_TRUE(form->Data().Laps().LapChecked(1, 4));
    EXPECT_EQ(lists.LapSelectMode(1), LapLists::ModeIdle); // the menu took the release: the press ended anyway

    // The next left click chooses a lap as usual.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, lap1);
    EXPECT_TRUE(form->Data().Laps().LapChecked(1, 1));
    EXPECT_FALSE(form->Data().Laps().LapChecked(1, 3));
    // And the next right click opens the menu again.
    ChooseSelectRunWhenOpen(menusOpened);
    QTest::mousePress(list.viewport(), Qt::RightButton, Qt::NoModifier, lap1);
    EXPECT_EQ(menusOpened, 2);
    EXPECT_TRUE(form->Data().Laps().LapChecked(1, 2));
}
