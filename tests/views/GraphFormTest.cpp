// The graph window's cursor: a click sends the sample position and tag to every open view (offscreen Qt).
#include "FakeViewHost.h"

#include "platform/chart/Chart.h"
#include "views/ChannelSetup.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FormFactory : public GraphWindowFactory {
public:
    FormFactory(ViewManager& m, FakeViewHost& h, ChannelSetup& s) : manager(m), host(h), setup(s) {}
    GraphView* CreateGraphWindow(const GraphCreateArgs& args, TGraphWindowRec&) override
    {
        forms.push_back(std::make_unique<TGraphForm>(args, manager, host, setup));
        forms.back()->resize(600, 300);
        forms.back()->RChart().SetViewSize(QSize(600, 300));
        host.receivers.push_back(forms.back().get());
        return forms.back().get();
    }
    ViewManager& manager;
    FakeViewHost& host;
    ChannelSetup& setup;
    std::vector<std::unique_ptr<TGraphForm>> forms;
};

struct FormFixture : ::testing::Test {
    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host, setup};
    FormFactory factory{manager, host, setup};

    void SetUp() override
    {
        manager.SetFactory(&factory);
        host.Open(1, 2);
        host.Open(2, 2);
        host.driverSlots[1].checked = {1};
        host.driverSlots[2].checked = {2};
        manager.GraphButton(1, true);
        manager.GraphButton(2, true);
        ASSERT_EQ(factory.forms.size(), 2u);
    }
    void TearDown() override
    {
        manager.GraphForms = {};
        factory.forms.clear();
    }
};

TEST_F(FormFixture, SnapClickSendsTheCurvesSlotLapAndSampleToEveryView)
{
    TGraphForm& rpm = *factory.forms[0];
    // The pixel of slot 2's lap 2, sample 4 in the RPM window.
    const int item = FindItemByTag(rpm.RChart(), GraphTag(2, 2, 4));
    ASSERT_GE(item, 0);
    ChartItemParams p;
    ASSERT_TRUE(rpm.RChart().GetItemParams(item, p));
    const QPointF px = rpm.RChart().R2M(1, p.X, p.Y);

    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));

    EXPECT_EQ(manager.SnapDriver, 2);
    EXPECT_EQ(manager.SnapLap, 2);
    for (const auto& form : factory.forms) {
        EXPECT_EQ(form->CursorTag(), GraphTag(2, 2, 4)) << form->Channel();
        EXPECT_EQ(form->DataContainerIndex(), 4);
        ASSERT_TRUE(form->CursorMarkShown());
        EXPECT_DOUBLE_EQ(form->CursorMark().x(), 4 * 0.5);
        EXPECT_DOUBLE_EQ(form->RChart().CrossHair(1).X, 4 * 0.5);
    }
    // Window 2 marks its own curve's value at that sample (its lap 2 holds 200 + sample).
    EXPECT_DOUBLE_EQ(factory.forms[1]->CursorMark().y(), 204);
}

TEST_F(FormFixture, FreeClickSendsTheClampedPositionWithoutATag)
{
    host.timeAxis = true;
    for (const auto& form : factory.forms)
        form->SetZoomMode(ZoomModeFree);
    TGraphForm& speed = *factory.forms[1];
    struct Case {
        double x;
        double expectedX;
    };
    // 0.43 s is sample 4; left of 0 goes to 0; beyond the lap to the last sample (9).
    for (const Case c : {Case{0.43, 0.4}, Case{-3, 0}, Case{50, 0.9}}) {
        const QPointF px = speed.RChart().R2M(1, c.x, 100);
        speed.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, int(std::lround(px.x())), int(std::lround(px.y())));
        for (const auto& form : factory.forms) {
            EXPECT_NEAR(form->RChart().CrossHair(1).X, c.expectedX, 1e-9) << c.x;
            EXPECT_FALSE(form->CursorMarkShown());
        }
        EXPECT_EQ(manager.SnapDriver, 0);
    }
}

TEST_F(FormFixture, ClosingAWindowWritesItsRecordAndReleasesItsPlace)
{
    TGraphForm& rpm = *factory.forms[0];
    rpm.SetZoomMode(ZoomModePan);
    rpm.State().Zeroline = true;
    rpm.close();
    EXPECT_EQ(manager.GraphForms[1].Form, nullptr);
    EXPECT_EQ(manager.GraphForms[1].ZoomMode, ZoomModePan);
    EXPECT_TRUE(manager.GraphForms[1].Zeroline);
    EXPECT_EQ(manager.GraphWindowCount, 1);
    host.receivers.erase(host.receivers.begin());
    factory.forms.erase(factory.forms.begin()); // the pending delete-on-close goes with the object
}

} // namespace

TEST_F(FormFixture, CtrlPansTheActiveWindowUnderTheMouseUntilCtrlOrTheButtonIsReleased)
{
    TGraphForm& rpm = *factory.forms[0];
    TGraphForm& speed = *factory.forms[1];
    rpm.SetZoomMode(ZoomModeWindow);
    // Not over the active window: nothing pans.
    manager.GraphActivated(1);
    manager.InChartGraphChannel = 2;
    manager.StartCtrlPan();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(speed.RChart().MouseAction(), ChartMouseAction::None);

    // Released without the button held: the window's own action comes back at once.
    manager.InChartGraphChannel = 1;
    manager.StartCtrlPan();
    EXPECT_TRUE(manager.CtrlPan);
    EXPECT_EQ(manager.PanActivatedGraph, 1);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::Pan);
    manager.StartCtrlPan(); // a repeated key keeps the saved action
    manager.EndCtrlPan();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(manager.PanActivatedGraph, 0);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);

    // Released while the button is held: panning goes on until the button comes up.
    manager.StartCtrlPan();
    rpm.ChartMouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    EXPECT_TRUE(manager.LeftDown);
    manager.EndCtrlPan();
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::Pan);
    rpm.ChartMouseUp(Qt::LeftButton);
    EXPECT_FALSE(manager.LeftDown);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);
    EXPECT_EQ(manager.PanActivatedGraph, 0);

    // Leaving the chart ends panning and forgets the window under the mouse.
    manager.StartCtrlPan();
    rpm.ChartMouseLeave();
    EXPECT_FALSE(manager.CtrlPan);
    EXPECT_EQ(rpm.RChart().MouseAction(), ChartMouseAction::ZoomWindow);
    EXPECT_EQ(manager.InChartGraphChannel, 0);
    EXPECT_EQ(manager.GraphUnderMouse(), nullptr);
}
