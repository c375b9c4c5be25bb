// The command bar's tabs in one row of one height: where not all groups fit, those that keep the most commands shown
// stay and the others collapse into drop-down buttons, whose drop-downs stay within the window; the page area keeps
// its height whichever tab is shown.
#include "platform/CommandBar.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QIcon Square(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// "Wide" has six groups of three to six commands, "Short" one group of one command.
void Fill(CommandBar& bar)
{
    for (int g = 0; g < 6; ++g) {
        for (int c = 0; c < 3 + g % 4; ++c) {
            CommandSpec s;
            s.name = QStringLiteral("Cmd%1x%2").arg(g).arg(c);
            s.tab = "Wide";
            s.group = QStringLiteral("Group %1").arg(g);
            s.caption = QStringLiteral("Command %1.%2").arg(g).arg(c);
            bar.AddCommand(s);
            bar.SetImage(s.name, Square(c == 0 ? Qt::red : Qt::blue));
        }
    }
    CommandSpec s;
    s.name = "Lonely";
    s.tab = "Short";
    s.group = "Only";
    s.caption = "Lonely";
    bar.AddCommand(s);
}

QToolButton* ButtonOf(const CommandBar& bar, const QString& name)
{
    return bar.findChild<QToolButton*>(name + "Button");
}

TEST(CommandBarRow, TheGroupsThatShowTheMostCommandsStayAndTheOthersDropDown)
{
    CommandBar bar;
    Fill(bar);
    bar.resize(1800, 200);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    const QStringList groups = bar.Groups("Wide");
    ASSERT_EQ(groups.size(), 6);
    for (const QString& g : groups)
        EXPECT_FALSE(bar.GroupCollapsed("Wide", g)) << "wide enough: " << g.toStdString();

    // The second group is made the widest: at a middle width it collapses, and narrower groups right of it stay.
    bar.SetCaption("Cmd1x0", "A command caption much longer than every other caption of the tab");
    QCoreApplication::processEvents();
    int lastShown = 1000;
    int collapsedSeen = 0;
    bool expandedRightOfCollapsed = false;
    for (int width : {1200, 900, 600, 300, 120}) {
        SCOPED_TRACE(width);
        bar.resize(width, 200);
        QCoreApplication::processEvents();
        int shown = 0; // commands shown in the row
        int rightEnd = 0; // px, in the row, of the last group's right edge
        std::vector<int> extra; // px each collapsed group would need beyond its button
        bool collapsedBefore = false;
        const QWidget* row = bar.GroupButton("Wide", groups[0])->parentWidget();
        for (int i = 0; i < groups.size(); ++i) {
            const bool c = bar.GroupCollapsed("Wide", groups[i]);
            QToolButton* button = bar.GroupButton("Wide", groups[i]);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isVisible(), c);
            QToolButton* first = ButtonOf(bar, QStringLiteral("Cmd%1x0").arg(i));
            EXPECT_EQ(first->isVisible(), !c);
            const QWidget* frame = first->parentWidget();
            const QWidget* there = c ? static_cast<const QWidget*>(button) : frame;
            rightEnd = std::max(rightEnd, there->geometry().right() + 1);
            if (c) {
                extra.push_back(frame->sizeHint().width() - button->sizeHint().width());
                collapsedBefore = true;
                ++collapsedSeen;
            } else {
                shown += 3 + i % 4;
                expandedRightOfCollapsed = expandedRightOfCollapsed || collapsedBefore;
            }
        }
        const int room = row->width() - 2 - rightEnd; // the row's margin is 2 px
        if (extra.size() < size_t(groups.size())) {
            EXPECT_GE(room, 0) << "the expanded groups fit";
        }
        for (int e : extra)
            EXPECT_GT(e, room) << "a collapsed group would fit in the room left";
        EXPECT_LE(shown, lastShown) << "narrower never shows more commands";
        lastShown = shown;
    }
    EXPECT_EQ(lastShown, 0);
    EXPECT_GT(collapsedSeen, 0);
    EXPECT_TRUE(expandedRightOfCollapsed) << "the wide group collapsed while narrower ones right of it stayed";

    // A collapsed group's button: its name and its first command's picture; pressed, it drops the group down with
    // every command, and a command pressed there runs and closes the drop-down.
    QToolButton* button = bar.GroupButton("Wide", "Group 3");
    EXPECT_EQ(button->text(), "Group 3");
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(ButtonOf(bar, QStringLiteral("Cmd3x%1").arg(c))->isVisible()) << c;
    int runs = 0;
    bar.SetHandler("Cmd3x2", [&] { ++runs; });
    QTest::mouseClick(ButtonOf(bar, "Cmd3x2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ButtonOf(bar, "Cmd3x2")->isVisible()) << "the drop-down closed";

    // Wide again: the group is back in the row.
    bar.resize(1800, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.GroupCollapsed("Wide", "Group 3"));
    EXPECT_TRUE(ButtonOf(bar, "Cmd3x2")->isVisible());
    EXPECT_EQ(ButtonOf(bar, "Cmd3x2")->window(), bar.window());
}

// A collapsed group wider than the window drops down wrapped into rows of columns, within the window and the screen,
// every command whole in it; closed and expanded again, it stands in one row as before.
TEST(CommandBarRow, ADropDownWiderThanTheWindowWrapsWithinIt)
{
    CommandBar bar;
    for (int c = 0; c < 15; ++c) {
        CommandSpec s;
        s.name = QStringLiteral("Long%1").arg(c);
        s.tab = "Tab";
        s.group = "Long";
        s.caption = QStringLiteral("A rather long caption %1").arg(c);
        bar.AddCommand(s);
        bar.SetImage(s.name, Square(Qt::blue));
    }
    bar.SetLarge("Long4");
    bar.resize(2400, 200);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar.GroupCollapsed("Tab", "Long"));
    const QWidget* frame = ButtonOf(bar, "Long0")->parentWidget();
    const QSize inRow = frame->sizeHint();
    const int rowHeight = bar.sizeHint().height();
    const QRect screen = bar.screen()->availableGeometry();
    // Narrower than the group, and narrower than the screen, so that the window is the limit.
    const int narrow = std::min(inRow.width() / 2, screen.width() - 40);
    ASSERT_GT(narrow, 200);
    bar.resize(narrow, 200);
    bar.move(screen.left() + 20, screen.top());
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar.GroupCollapsed("Tab", "Long"));

    QTest::mouseClick(bar.GroupButton("Tab", "Long"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget* dropDown = ButtonOf(bar, "Long0")->window();
    ASSERT_NE(dropDown, bar.window());
    ASSERT_TRUE(dropDown->isVisible());
    const QRect window(bar.mapToGlobal(QPoint(0, 0)), bar.size());
    const QRect placed = dropDown->geometry();
    EXPECT_LE(placed.width(), window.width());
    EXPECT_GE(placed.left(), window.left());
    EXPECT_LE(placed.right(), window.right());
    EXPECT_TRUE(screen.contains(placed)) << "on the screen";
    EXPECT_GT(placed.height(), inRow.height() * 3 / 2) << "wrapped into more than one row";
    for (int c = 0; c < 15; ++c) {
        QToolButton* b = ButtonOf(bar, QStringLiteral("Long%1").arg(c));
        SCOPED_TRACE(c);
        EXPECT_TRUE(b->isVisible());
        const QRect at(b->mapTo(dropDown, QPoint(0, 0)), b->size());
        EXPECT_TRUE(dropDown->rect().contains(at));
        EXPECT_GE(b->width(), b->sizeHint().width()) << "the caption whole";
    }
    EXPECT_EQ(bar.sizeHint().height(), rowHeight) << "the wrapped group does not make the row taller";

    dropDown->hide();
    bar.resize(2400, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar.GroupCollapsed("Tab", "Long"));
    EXPECT_EQ(frame->sizeHint(), inRow) << "back in one row";
    EXPECT_EQ(frame->width(), inRow.width());
    EXPECT_EQ(ButtonOf(bar, "Long0")->window(), bar.window());
}

TEST(CommandBarRow, ThePageAreaKeepsItsHeightOnEveryTabAndWidth)
{
    CommandBar bar;
    Fill(bar);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    int height = -1;
    for (int width : {1800, 800, 300}) {
        bar.resize(width, 300);
        for (const QString& tab : bar.Tabs()) {
            SCOPED_TRACE((tab + QStringLiteral(" at %1").arg(width)).toStdString());
            bar.SetCurrentTab(tab);
            QCoreApplication::processEvents();
            if (height < 0)
                height = bar.sizeHint().height();
            EXPECT_EQ(bar.sizeHint().height(), height);
        }
    }
    // A command hidden and shown again, or a group hidden, leaves the height as it is.
    bar.SetVisible("Cmd3x5", false);
    bar.SetGroupVisible("Wide", "Group 5", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.sizeHint().height(), height);
    EXPECT_FALSE(bar.GroupButton("Wide", "Group 5")->isVisible());
}

// A control can be put in front of a command of its group, and a group of controls added late can be given its
// place in the row first: both stand where they are asked to, and the commands after them move on.
TEST(CommandBarRow, ControlsAndGroupsTakeThePlaceAskedFor)
{
    CommandBar bar;
    const auto add = [&bar](const QString& name, const QString& group) {
        CommandSpec s;
        s.name = name;
        s.tab = "Tab";
        s.group = group;
        s.caption = name;
        bar.AddCommand(s);
    };
    for (const char* name : {"a1", "a2", "a3", "a4"})
        add(name, "A");
    bar.AddGroup("Tab", "Controls");
    add("b1", "B");
    bar.AddGroup("Tab", "A"); // already there: stays first
    auto* box = new QComboBox;
    ASSERT_NE(bar.AddWidget("Box", "Tab", "A", box, "a3"), nullptr);
    auto* late = new QComboBox;
    ASSERT_NE(bar.AddWidget("Late", "Tab", "Controls", late), nullptr);
    auto* last = new QComboBox;
    ASSERT_NE(bar.AddWidget("Last", "Tab", "A", last, "NoSuchCommand"), nullptr);
    EXPECT_EQ(bar.Groups("Tab"), QStringList({"A", "Controls", "B"}));

    bar.resize(1800, 200);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    const auto at = [&bar](const QWidget* w) { return w->mapTo(&bar, QPoint(0, 0)); };
    QWidget* a1 = ButtonOf(bar, "a1");
    QWidget* a2 = ButtonOf(bar, "a2");
    QWidget* a3 = ButtonOf(bar, "a3");
    QWidget* a4 = ButtonOf(bar, "a4");
    // Three to a column: a1, a2, Box | a3, a4, Last.
    EXPECT_EQ(at(box).x(), at(a1).x());
    EXPECT_GT(at(box).y(), at(a2).y());
    EXPECT_GT(at(a3).x(), at(a1).x());
    EXPECT_EQ(at(a3).y(), at(a1).y());
    EXPECT_EQ(at(a4).x(), at(a3).x());
    EXPECT_GT(at(a4).y(), at(a3).y());
    EXPECT_EQ(at(last).x(), at(a3).x()) << "a name the group does not hold puts the control at its end";
    EXPECT_GT(at(last).y(), at(a4).y());
    // The groups side by side in the order asked for.
    EXPECT_LT(at(a3).x(), at(late).x());
    EXPECT_LT(at(late).x(), at(ButtonOf(bar, "b1")).x());
}

// A large button: its picture above its caption, a column of its group to itself; the buttons after it go on in
// the next column.
TEST(CommandBarRow, ALargeButtonTakesAColumnOfItsGroup)
{
    CommandBar bar;
    for (const char* name : {"s1", "s2", "Big", "s3"}) {
        CommandSpec s;
        s.name = name;
        s.tab = "Tab";
        s.group = "G";
        s.caption = name;
        bar.AddCommand(s);
        bar.SetImage(name, Square(Qt::blue));
    }
    bar.SetLarge("Big");
    bar.resize(1200, 200);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    QToolButton* s1 = ButtonOf(bar, "s1");
    QToolButton* s2 = ButtonOf(bar, "s2");
    QToolButton* big = ButtonOf(bar, "Big");
    QToolButton* s3 = ButtonOf(bar, "s3");
    const auto at = [&bar](const QWidget* w) { return w->mapTo(&bar, QPoint(0, 0)); };
    EXPECT_EQ(big->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(big->iconSize(), QSize(32, 32));
    EXPECT_EQ(s1->iconSize(), QSize(16, 16));
    EXPECT_EQ(at(s2).x(), at(s1).x());
    EXPECT_GT(at(big).x(), at(s1).x()) << "a column of its own, not the third cell below s2";
    EXPECT_EQ(at(big).y(), at(s1).y());
    EXPECT_GE(big->height(), 2 * s1->height());
    EXPECT_GT(at(s3).x(), at(big).x());
    EXPECT_EQ(at(s3).y(), at(s1).y());
}

} // namespace
