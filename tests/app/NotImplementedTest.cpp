// Tests of the notice every command gives whose feature the program does not have yet (offscreen).
#include "MainFormFixture.h"

#include "app/DriverSlots.h"
#include "app/Notices.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

class NotImplementedTest : public MainFormTest
{
protected:
    // The calls of the not-implemented notice, each checked to be the notice and nothing else.
    int Notices() const
    {
        int n = 0;
        for (const DialogCall& c : dialog.calls) {
            if (c.caption != "Missing...")
                continue;
            EXPECT_EQ(c.text, "Sorry. This feature is not yet implemented in Trelvik.");
            EXPECT_EQ(c.picture, 0);
            EXPECT_TRUE(c.yes.isEmpty()); // one button, "OK", answering 7
            EXPECT_EQ(c.no, "OK");
            ++n;
        }
        return n;
    }
};

} // namespace

TEST_F(NotImplementedTest, EveryCommandWhoseFeatureIsNotBuiltShowsTheNotice)
{
    Start();
    form->show();
    dialog.calls.clear();
    CommandBar& bar = *form->Ribbon();
    // Commands of features the program does not have yet, as the user finds them enabled.
    const QLatin1StringView notBuilt[] = {Cmd::DragTimePopup, Cmd::StatisticsPopup, Cmd::ZoomPrevToolBtn,
                                          Cmd::dxBarButton43, Cmd::TorqueToolBtn};
    int expected = 0;
    for (QLatin1StringView name : notBuilt) {
        SCOPED_TRACE(name.data());
        bar.SetEnabled(name, true);
        const bool wasDown = bar.Down(name);
        bar.Click(name);
        EXPECT_EQ(Notices(), ++expected);
        if (name != Cmd::TorqueToolBtn) { // the torque window opens, then says it draws nothing
            EXPECT_EQ(bar.Down(name), wasDown); // a toggle shows no choice that took no effect
        }
    }
    EXPECT_TRUE(bar.Down(Cmd::BlueToolBtn)); // the colour scheme stayed
    EXPECT_TRUE(bar.Down(Cmd::EnglishToolBtn)); // and the language
    // Commands that only keep a choice, or that are built, give none.
    for (QLatin1StringView name :
         {Cmd::LaptimerTiberToolBtn, Cmd::AboveToolBtn, Cmd::TimeToolBtn, Cmd::dxBarButton3, Cmd::dxBarButton6})
        bar.Click(name);
    EXPECT_EQ(Notices(), expected);
    EXPECT_TRUE(bar.Down(Cmd::LaptimerTiberToolBtn));
}
