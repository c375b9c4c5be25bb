// Tests of the main window's keyboard shortcuts, each through a real key event (offscreen).
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "app/StatusBar.h"
#include "library/track/TrackManagerForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "support/ScriptedFileDialog.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class ShortcutsTest : public MainFormTest
{
protected:
    void Show()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key pressed and released where the user's keys go: the widget with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key, mods);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyPress(target, key, mods);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyRelease(target, key, mods);
    }
    ScriptedFileDialog files;
};

} // namespace

TEST_F(ShortcutsTest, CtrlDigitsOpenTheSlotsCtrlSSavesAndCtrlF4ClosesTheHighestSlot)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950}));
    Touch(Docs("b.lap"), SlotTestImage({3000, 3050}));
    fileDialog = &files;
    Start();
    Show();
    files.QueueAnswer(Docs("a.lap"));
    Key(Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests().back().title, "Open reference driver...");
    ASSERT_TRUE(form->Data().SlotOpen(1));
    files.QueueAnswer(Docs("b.lap"));
    Key(Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(files.Requests().back().title, "Open compare driver 1...");
    ASSERT_TRUE(form->Data().SlotOpen(2));
    Key(Qt::Key_3, Qt::ControlModifier); // cancelled
    ASSERT_EQ(files.Requests().size(), 3u);
    EXPECT_EQ(files.Requests().back().title, "Open compare driver 2...");

    // Ctrl+S saves the selected slot (2); its file went away, so the user is asked for a name.
    ASSERT_EQ(form->Data().SelectedDriver(), 2);
    QFile::remove(Docs("b.lap"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(files.Requests().size(), 4u);
    EXPECT_EQ(files.Requests().back().title, "Save Lap file as...");

    // Ctrl+F4 closes the highest open slot only.
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(form->Data().SlotOpen(2));
    EXPECT_TRUE(form->Data().SlotOpen(1));
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(form->Data().SlotOpen(1));
}

TEST_F(ShortcutsTest, TheLayoutPromptEndsWithItsStatusText)
{
    Start();
    Show();
    form->LayoutCombo()->addItems({"default", "Racing"});
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(form->JumpLayout);
    // Another message cleared by hand leaves the prompt; the prompt's own text running out ends it.
    form->Status()->ClearStatusText();
    EXPECT_TRUE(form->JumpLayout);
    form->Status()->StatusBarStatusText("Now press 0..9 to select the layout", 106, 1); // a shorter lifetime
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Status()->Message().Text().isEmpty(); }, 3000));
    EXPECT_FALSE(form->JumpLayout);
    Key(Qt::Key_1);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "default"); // no prompt: the digit picks nothing
}

TEST_F(ShortcutsTest, KeysOverTheActiveGraphMoveTheCursorTheRangeTheHighlightAndPan)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    Show();
    form->Slots().Laps().AllLaps(1);
    form->Ribbon()->Click(Cmd::RPMToolBtn);
    auto* rpm = dynamic_cast<TGraphForm*>(form->Views().GraphForms[1].Form);
    ASSERT_NE(rpm, nullptr);
    // The mouse over the active graph.
    QEnterEvent enter(QPointF(50, 50), QPointF(50, 50), rpm->RChart().mapToGlobal(QPointF(50, 50)));
    QApplication::sendEvent(&rpm->RChart(), &enter);
    ASSERT_EQ(form->Views().InChartGraphChannel, 1);
    form->Views().SendToAllChildren(ViewMessage::SetCursor, 4, GraphTag(1, 2, 4));
    ASSERT_EQ(rpm->CursorTag(), GraphTag(1, 2, 4));

    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int sample; // the cursor's sample afterwards
    };
    const Step steps[] = {{Qt::Key_Right, Qt::NoModifier, 5},
                          {Qt::Key_Left, Qt::NoModifier, 4},
                          {Qt::Key_Right, Qt::AltModifier, 14},
                          {Qt::Key_Left, Qt::AltModifier, 4}};
    for (const Step& s : steps) {
        Key(s.key, s.mods);
        EXPECT_EQ(TagSample(rpm->CursorTag()), s.sample) << s.key << " " << s.mods;
    }
    // Up and Down move the Y range by a hundredth.
    const ChartRange before = rpm->RChart().RangeY(1);
    Key(Qt::Key_Up);
    const ChartRange up = rpm->RChart().RangeY(1);
    EXPECT_NEAR(up.Lo - before.Lo, -(before.Hi - before.Lo) / 100.0, 1e-9);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_NEAR(rpm->RChart().RangeY(1).Lo, before.Lo, 1e-9);

    // Shift+Ctrl+Right moves the highlighted lap half a unit.
    form->Data().Laps().SetHighlightedLap(1, 2);
    form->Data().Laps().SetHighLightDriver(1);
    Key(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->Data().GraphOffset(), 0.5);

    // Ctrl held pans the chart until it is released.
    const ChartMouseAction own = rpm->RChart().MouseAction();
    Press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(rpm->RChart().MouseAction(), ChartMouseAction::Pan);
    Release(Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(rpm->RChart().MouseAction(), own);

    // I held over a snapping graph shows the data window; released, hides it.
    Press(Qt::Key_I, Qt::NoModifier);
    EXPECT_TRUE(form->Windows().DataForm->isVisible());
    Release(Qt::Key_I, Qt::NoModifier);
    EXPECT_FALSE(form->Windows().DataForm->isVisible());
}

TEST_F(ShortcutsTest, F1OverTheWindowOpensTheHelpPagesOrSaysTheyAreMissing)
{
    Start();
    Show();
    QCursor::setPos(form->mapToGlobal(form->rect().center()));
    ASSERT_NE(QApplication::widgetAt(QCursor::pos()), nullptr);

    Key(Qt::Key_F1);
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(form->Status()->Message().Image(), 72);
    EXPECT_TRUE(form->Status()->Message().Text().contains("help pages are missing"));

    Touch(HelpFolder + "index.html", "<html></html>");
    Key(Qt::Key_F1, Qt::ControlModifier); // only F1 alone asks for help
    EXPECT_TRUE(openedUrls.empty());
    Key(Qt::Key_F1);
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(HelpFolder + "index.html"));
}

TEST_F(ShortcutsTest, F1OpensTheHelpTopicOfTheCommandOrControlUnderTheMouse)
{
    Start();
    Show();
    // Wide enough for the file commands' group to stand expanded in the row (the status bar is looked at later in
    // the width the window had, where it lies on the screen).
    const QSize shown = form->size();
    form->resize(1600, 750);
    QCoreApplication::processEvents();
    Touch(HelpFolder + "index.html", "<html></html>");
    Touch(HelpFolder + "10010.html", "<html></html>"); // the file commands' page
    const auto pointAt = [](QWidget* widget) {
        QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
        return QApplication::widgetAt(QCursor::pos());
    };
    const auto button = [&](const char* command) {
        auto* b = form->Ribbon()->findChild<QToolButton*>(QString::fromLatin1(command) + "Button");
        EXPECT_NE(b, nullptr) << command;
        return b;
    };
    const auto opened = [&] {
        return openedUrls.empty() ? std::string() : openedUrls.back().toLocalFile().toStdString();
    };
    const auto page = [](const char* name) { return (HelpFolder + name).toStdString(); };

    // A command with its topic's page; a command whose topic has no page yet opens the start page.
    ASSERT_EQ(pointAt(button("OpenRefBarBtn")), button("OpenRefBarBtn"));
    Key(Qt::Key_F1);
    EXPECT_EQ(opened(), page("10010.html"));
    // (The same command once its page is gone: the ribbon may have folded other groups away at this width.)
    ASSERT_TRUE(QFile::remove(HelpFolder + "10010.html"));
    pointAt(button("OpenRefBarBtn"));
    Key(Qt::Key_F1);
    EXPECT_EQ(opened(), page("index.html"));
    ASSERT_EQ(openedUrls.size(), 2u);

    // A command whose help context is 0 opens nothing, and so does a control without a topic.
    form->Ribbon()->SetHelpContext("SaveBarBtn", 0);
    pointAt(button("SaveBarBtn"));
    Key(Qt::Key_F1);
    form->resize(shown);
    QCoreApplication::processEvents();
    QWidget* statusControl = pointAt(form->Status());
    ASSERT_NE(statusControl, nullptr);
    Key(Qt::Key_F1);
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_FALSE(form->Status()->Message().Text().contains("help pages"));

    // A control's Tag names its topic from 10,000 on.
    Touch(HelpFolder + "10103.html", "<html></html>");
    statusControl->setProperty("Tag", 9999);
    Key(Qt::Key_F1);
    EXPECT_EQ(openedUrls.size(), 2u);
    statusControl->setProperty("Tag", 10103);
    Key(Qt::Key_F1);
    EXPECT_EQ(opened(), page("10103.html"));

    // F1 over an entry of an open command menu: the menus close, then the entry's topic opens.
    Touch(HelpFolder + "10011.html", "<html></html>"); // reports and exports
    auto* menu = form->Ribbon()->findChild<QMenu*>("ExportBtnMenu");
    ASSERT_NE(menu, nullptr);
    menu->popup(button("ExportBtn")->mapToGlobal(QPoint(0, button("ExportBtn")->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* entry = form->Ribbon()->Action("ExportLoggedDataToolBtn");
    QCursor::setPos(menu->mapToGlobal(menu->actionGeometry(entry).center()));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(opened(), page("10011.html"));
}

// A tool window's own bar: F1 over its command opens that command's topic, here the track manager's "Edit Track".
TEST_F(ShortcutsTest, F1OverACommandOfAToolWindowsOwnBarOpensItsTopic)
{
    Start();
    Show();
    Touch(HelpFolder + "index.html", "<html></html>");
    Touch(HelpFolder + "10101.html", "<html></html>");
    TTrackManagerForm* manager = form->Windows().TrackManagerForm;
    ASSERT_NE(manager, nullptr);
    bool pressed = false;
    QTimer::singleShot(0, manager, [&] {
        const auto done = qScopeGuard([manager] { manager->accept(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
        // As wide as on a desktop (the test screen is narrower), so that no group of its command bar is collapsed.
        manager->resize(1600, manager->height());
        QCoreApplication::processEvents();
        auto* edit = manager->findChild<QToolButton*>("EditBtnButton");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        QCursor::setPos(edit->mapToGlobal(edit->rect().center()));
        ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), edit);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : manager, Qt::Key_F1);
        pressed = true;
    });
    form->Ribbon()->Click("dxBarLargeButton8");
    ASSERT_TRUE(pressed);
    ASSERT_FALSE(openedUrls.empty());
    EXPECT_EQ(openedUrls.back(), QUrl::fromLocalFile(HelpFolder + "10101.html"));
}

TEST_F(ShortcutsTest, SpaceInALapListTogglesTheCurrentLapOnceHowEverLongItIsHeld)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    Show();
    LapListWidget* list = form->LapList(1);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    const auto checkedLaps = [&] {
        std::vector<int> laps;
        for (int lap = 1; lap <= 3; ++lap)
            if (form->Data().Laps().LapChecked(1, lap))
                laps.push_back(lap);
        return laps;
    };
    const std::vector<int> before = checkedLaps();
    // The list's current row: the item of lap 2.
    int row = -1;
    const auto& items = form->Slots().Laps().List(1).items;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].heading && items[i].lap == 2)
            row = int(i);
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    const bool wasChecked = form->Data().Laps().LapChecked(1, 2);
    // Held: the first press and three auto-repeats (an even count: toggling at each would end where it began).
    QTest::keyPress(list, Qt::Key_Space);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(list, &again);
    }
    QTest::keyRelease(list, Qt::Key_Space);
    EXPECT_NE(form->Data().Laps().LapChecked(1, 2), wasChecked);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(form->Data().Laps().LapChecked(1, 2), wasChecked);
    EXPECT_EQ(checkedLaps().size(), before.size());
}
