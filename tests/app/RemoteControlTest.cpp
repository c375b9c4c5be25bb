// Tests of the scripted control's requests over the real main window.
#include "app/RemoteControl.h"
#include "MainFormFixture.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QPushButton>

namespace {

using RemoteControlTest = MainFormTest;

} // namespace

TEST_F(RemoteControlTest, RequestsRunCommandsShowTabsAndFindWindows)
{
    Start();
    form->show();
    RemoteControl remote(*form);
    CommandBar& bar = *form->Ribbon();

    struct Case
    {
        const char* request;
        const char* answerStart;
    };
    const Case cases[] = {
        {"tab Window", "ok"},
        {"tab Nowhere", "error no tab"},
        {"command NoSuchBtn", "error no command"},
        {"rect NoSuchWidget", "error nothing shown"},
        {"page Driver1AllBtn 0", "error no such page"},
        {"modal", "none"},
        {"dismiss", "error no modal window"},
        {"dance", "error unknown request"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(remote.Answer(c.request).startsWith(c.answerStart)) << c.request;
    EXPECT_EQ(bar.CurrentTab(), "Window");

    // A command runs once the answer is given, as a click would.
    ASSERT_FALSE(bar.Down(Cmd::SpeedToolBtn));
    EXPECT_EQ(remote.Answer("command SpeedToolBtn"), "ok");
    EXPECT_FALSE(bar.Down(Cmd::SpeedToolBtn));
    QApplication::processEvents();
    EXPECT_TRUE(bar.Down(Cmd::SpeedToolBtn));

    // Rectangles of a shown control and of a window found by its title, in screen coordinates. The laps panel
    // starts rolled in: a lap caption rolls it out.
    EXPECT_TRUE(remote.Answer("rect Driver1AllBtn").startsWith("error nothing shown"));
    form->DriverLapBarBtnClick(1);
    const QWidget* all = form->findChild<QPushButton*>("Driver1AllBtn");
    ASSERT_NE(all, nullptr);
    const QPoint at = all->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(remote.Answer("rect Driver1AllBtn"),
              QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(all->width()).arg(all->height()));
    EXPECT_FALSE(remote.Answer("rect Speed Graph").startsWith("error"));
}

TEST_F(RemoteControlTest, DismissClosesTheModalWindowInFrontAsEscapeDoes)
{
    Start();
    form->show();
    RemoteControl remote(*form);

    // A question shown modally, as the program's messages are: the control names it, closes it as Escape would
    // (its reject answer) and then finds no modal window.
    QDialog question(form.get());
    question.setWindowTitle("New install...");
    QStringList answers;
    QTimer::singleShot(0, [&] {
        answers << remote.Answer("modal");
        answers << remote.Answer("dismiss");
    });
    QTimer::singleShot(10000, &question, [&] { question.done(42); }); // ends the test should nothing close it
    const int result = question.exec();
    EXPECT_EQ(answers, QStringList({"New install...", "ok"}));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(remote.Answer("modal"), "none");
    EXPECT_EQ(remote.Answer("dismiss"), "error no modal window");
}
