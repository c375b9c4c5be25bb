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
