// The main window's command bar at the widths users meet: one height on every tab, so that the child area never
// moves, and every command reachable, shown in its group or in its collapsed group's drop-down.
#include "MainFormFixture.h"

#include "platform/CommandBar.h"

#include <QMdiArea>
#include <QTest>
#include <QToolButton>

TEST_F(MainFormTest, EveryTabHasOneHeightAndEveryCommandIsReachableAtEveryWidth)
{
    Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    CommandBar& bar = *form->Ribbon();
    int ribbonHeight = -1;
    int childTop = -1;
    int collapsedSeen = 0;
    // 0: as narrow as the window goes, which is as narrow as the ribbon with every group collapsed.
    for (int width : {0, 800, 1000, 1280, 1600}) {
        // After the show: a first start's default layout sizes the window as that layout says.
        form->resize(std::max(width, 1), 750);
        QCoreApplication::processEvents();
        if (width > 0)
            ASSERT_EQ(form->width(), width) << "the window can be made this narrow";
        else
            EXPECT_LT(form->width(), 800);
        int shown = 0;
        for (const QString& tab : bar.Tabs()) {
            SCOPED_TRACE((tab + QStringLiteral(" at %1 px").arg(width)).toStdString());
            bar.SetCurrentTab(tab);
            QCoreApplication::processEvents();
            if (ribbonHeight < 0) {
                ribbonHeight = bar.height();
                childTop = form->ChildArea()->mapTo(form.get(), QPoint(0, 0)).y();
            }
            EXPECT_EQ(bar.height(), ribbonHeight);
            EXPECT_EQ(form->ChildArea()->mapTo(form.get(), QPoint(0, 0)).y(), childTop) << "the child area moved";
            for (const QString& group : bar.Groups(tab)) {
                if (!bar.GroupVisible(tab, group))
                    continue;
                const bool collapsed = bar.GroupCollapsed(tab, group);
                QWidget* area = &bar;
                if (collapsed) {
                    ++collapsedSeen;
                    QToolButton* button = bar.GroupButton(tab, group);
                    ASSERT_NE(button, nullptr);
                    EXPECT_TRUE(button->isVisible());
                    EXPECT_FALSE(button->icon().isNull()) << group.toStdString();
                    const QRect at(button->mapTo(&bar, QPoint(0, 0)), button->size());
                    EXPECT_LE(at.right(), bar.width()) << group.toStdString();
                    QTest::mouseClick(button, Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
                for (const QString& name : bar.CommandsIn(tab, group)) {
                    if (!bar.IsVisible(name))
                        continue;
                    SCOPED_TRACE(name.toStdString());
                    QWidget* control = bar.Widget(name);
                    if (!control)
                        control = bar.findChild<QToolButton*>(name + "Button");
                    ASSERT_NE(control, nullptr);
                    EXPECT_TRUE(control->isVisible());
                    if (collapsed)
                        area = control->window();
                    const QRect at(control->mapTo(area, QPoint(0, 0)), control->size());
                    EXPECT_GE(at.left(), 0);
                    EXPECT_LE(at.right(), area->width());
                    EXPECT_LE(at.bottom(), area->height());
                    // The caption is shown whole, beside the command's icon.
                    if (auto* button = qobject_cast<QToolButton*>(control)) {
                        EXPECT_GE(button->width(), button->sizeHint().width());
                        EXPECT_FALSE(button->icon().isNull());
                    }
                    ++shown;
                }
                if (collapsed) {
                    EXPECT_NE(area, bar.window()) << "dropped down in a window of its own";
                    area->hide();
                    QCoreApplication::processEvents();
                }
            }
        }
        EXPECT_GT(shown, 60);
    }
    EXPECT_GT(collapsedSeen, 0) << "the narrow widths collapse groups";
    // The Home tab of the default window fits in one row below a fifth of the window's height.
    EXPECT_LT(ribbonHeight, 750 / 5 + 40);
}

// The groups and controls of the Home tab stand in the order their windows' descriptions give: the lap number box
// beside the lap navigation, the report list between "Preview" and "New"; the large buttons are large.
TEST_F(MainFormTest, HomeGroupsTheReportListAndTheLargeButtonsStandAsDescribed)
{
    Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(1600, 750); // after the show, where a first start's layout sets its own size
    CommandBar& bar = *form->Ribbon();
    const QStringList groups = bar.Groups("Home");
    const qsizetype navigation = groups.indexOf("Navigation");
    ASSERT_GE(navigation, 0);
    EXPECT_EQ(groups.value(navigation + 1).toStdString(), "Select");
    EXPECT_EQ(groups.value(navigation + 2).toStdString(), "Table Management");

    bar.SetCurrentTab("Home");
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar.GroupCollapsed("Home", "Report"));
    // Down the columns of the group, three to a column.
    QList<QWidget*> controls;
    for (const char* name : {"PrintBarBtn", "PreviewBarBtn"})
        controls << bar.findChild<QToolButton*>(QString(name) + "Button");
    controls << bar.Widget("ReportCombo");
    for (const char* name : {"NewReportBarBtn", "EditReportBarBtn", "DelReportBarBtn"})
        controls << bar.findChild<QToolButton*>(QString(name) + "Button");
    // The transfer and statistics-chart commands are large buttons.
    for (const char* name : {"LaptimerBarBtn", "SplitTimeChartToolBtn", "MinMaxChartToolBtn", "DistiChartToolBtn"}) {
        auto* button = bar.findChild<QToolButton*>(QString(name) + "Button");
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
    }
    EXPECT_EQ(bar.findChild<QToolButton*>("TimingToolBtnButton")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    for (int i = 1; i < controls.size(); ++i) {
        ASSERT_NE(controls[i - 1], nullptr);
        ASSERT_NE(controls[i], nullptr);
        const QPoint before = controls[i - 1]->mapTo(&bar, QPoint(0, 0));
        const QPoint here = controls[i]->mapTo(&bar, QPoint(0, 0));
        if (i % 3 == 0)
            EXPECT_GT(here.x(), before.x()) << i << ": a new column";
        else
            EXPECT_TRUE(here.x() == before.x() && here.y() > before.y()) << i << ": below the one before";
    }
}

namespace {

// The frame of a group: the parent of its first command's button or control.
QWidget* GroupFrame(const CommandBar& bar, const QString& tab, const QString& group)
{
    for (const QString& name : bar.CommandsIn(tab, group)) {
        QWidget* control = bar.Widget(name);
        if (!control)
            control = bar.findChild<QToolButton*>(name + "Button");
        if (control && control->parentWidget() && control->parentWidget()->objectName() == group)
            return control->parentWidget();
    }
    return nullptr;
}

} // namespace

// At the widths users meet, in English and in Italian (the longest captions): the groups left expanded fit, no
// collapsed group would fit in the room the row leaves, and every drop-down stands within the window and the screen.
TEST_F(MainFormTest, NoGroupStaysCollapsedThatTheRoomLeftWouldHoldAndDropDownsStayOnTheScreen)
{
    QDir().mkpath(roots.installData + "/Language");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/Trelvik.ITA"),
                            roots.installData + "/Language/Trelvik.ITA"));
    Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    CommandBar& bar = *form->Ribbon();
    for (const char* language : {"NTV", "ITA"}) {
        ASSERT_TRUE(localizer.SwitchToExt(language));
        localizer.Retranslate(form.get());
        QCoreApplication::processEvents();
        if (QString(language) == "ITA") {
            ASSERT_EQ(bar.TabCaption("Window"), "Finestra");
        }
        for (int width : {1000, 1280, 1600}) {
            form->resize(width, 750);
            QCoreApplication::processEvents();
            ASSERT_EQ(form->width(), width);
            for (const QString& tab : bar.Tabs()) {
                SCOPED_TRACE(QStringLiteral("%1, %2 at %3 px").arg(language, tab).arg(width).toStdString());
                bar.SetCurrentTab(tab);
                QCoreApplication::processEvents();
                int rightEnd = 0; // px, in the row
                const QWidget* row = nullptr;
                std::vector<std::pair<QString, int>> collapsed; // group, px it needs beyond its button
                for (const QString& group : bar.Groups(tab)) {
                    if (!bar.GroupVisible(tab, group))
                        continue;
                    QToolButton* button = bar.GroupButton(tab, group);
                    QWidget* frame = GroupFrame(bar, tab, group);
                    ASSERT_NE(button, nullptr);
                    if (!frame)
                        continue; // a group without a command shown
                    row = button->parentWidget();
                    const QWidget* there = bar.GroupCollapsed(tab, group) ? static_cast<QWidget*>(button) : frame;
                    rightEnd = std::max(rightEnd, there->geometry().right() + 1);
                    if (bar.GroupCollapsed(tab, group))
                        collapsed.emplace_back(group, frame->sizeHint().width() - button->sizeHint().width());
                }
                if (!row)
                    continue;
                const int room = row->width() - 2 - rightEnd; // the row's margin is 2 px
                EXPECT_GE(room, 0) << "the row fits";
                for (const auto& [group, extra] : collapsed) {
                    EXPECT_GT(extra, room) << group.toStdString() << " stays collapsed with " << room << " px free";
                    // Its drop-down: within the window across, and on the screen.
                    bar.DropDownGroup(tab, group);
                    QCoreApplication::processEvents();
                    QWidget* frame = GroupFrame(bar, tab, group);
                    QWidget* dropDown = frame->window();
                    ASSERT_NE(dropDown, form.get()) << group.toStdString();
                    const QRect placed = dropDown->geometry();
                    const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
                    const QRect screen = form->screen()->availableGeometry();
                    EXPECT_LE(placed.width(), std::min(window.width(), screen.width())) << group.toStdString();
                    EXPECT_TRUE(screen.contains(placed)) << group.toStdString();
                    if (screen.contains(window)) {
                        EXPECT_GE(placed.left(), window.left()) << group.toStdString();
                        EXPECT_LE(placed.right(), window.right()) << group.toStdString();
                    }
                    for (const QToolButton* b : frame->findChildren<QToolButton*>())
                        if (b->isVisible()) {
                            EXPECT_TRUE(dropDown->rect().contains(QRect(b->mapTo(dropDown, QPoint(0, 0)), b->size())))
                                << b->objectName().toStdString();
                        }
                    dropDown->hide();
                    QCoreApplication::processEvents();
                }
            }
        }
    }
}
