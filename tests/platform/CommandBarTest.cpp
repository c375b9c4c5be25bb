// Tests of the command bar: command state by name, exclusive groups, clicks, quick access, recent files.
#include "platform/CommandBar.h"
#include "platform/PlainText.h"
#include "support/ShownText.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds a spec on tab "Home" in group "G" whose caption and hint come from the name, so "Print"
// gets "Print caption" and "Print hint"; the tests leave the exclusive and parent strings empty
// when a command has neither.
CommandSpec Spec(const char* name, CommandKind kind = CommandKind::Button, const char* exclusive = "",
                 const char* parent = "", bool down = false)
{
    CommandSpec s;
    s.name = name;
    s.tab = "Home";
    s.group = "G";
    s.caption = QString(name) + " caption";
    s.hint = QString(name) + " hint";
    s.kind = kind;
    s.exclusiveGroup = exclusive;
    s.parentMenu = parent;
    s.down = down;
    return s;
}

TEST(CommandBar, StateByNameAndNoSecondCommandOfOneName)
{
    CommandBar bar;
    ASSERT_NE(bar.AddCommand(Spec("OpenRefBarBtn")), nullptr);
    EXPECT_EQ(bar.AddCommand(Spec("openrefbarbtn")), nullptr);
    EXPECT_EQ(bar.Caption("OpenRefBarBtn"), "OpenRefBarBtn caption");
    EXPECT_EQ(bar.Hint("OpenRefBarBtn"), "OpenRefBarBtn hint");
    bar.SetEnabled("OpenRefBarBtn", false);
    bar.SetVisible("OpenRefBarBtn", false);
    bar.SetCaption("OpenRefBarBtn", "Open");
    bar.SetHint("OpenRefBarBtn", "Open a file");
    EXPECT_FALSE(bar.IsEnabled("OpenRefBarBtn"));
    EXPECT_FALSE(bar.IsVisible("OpenRefBarBtn"));
    EXPECT_EQ(bar.Caption("OpenRefBarBtn"), "Open");
    EXPECT_EQ(bar.Hint("OpenRefBarBtn"), "Open a file");
    // Out of strict mode unknown names read as nothing and change nothing.
    bar.SetStrictNames(false);
    EXPECT_FALSE(bar.Down("Nope"));
    EXPECT_FALSE(bar.IsEnabled("Nope"));
    bar.SetDown("Nope", true);
    bar.Click("Nope");
    EXPECT_EQ(bar.CommandNames(), QStringList{"OpenRefBarBtn"});
}

// A command without a hint of its own shows its caption as its tip; a caption made from outside text (a channel's
// short name) has its "&" doubled for the button, and the tip must show the same characters, never markup.
TEST(CommandBar, ATipTakenFromTheCaptionShowsTheCaptionAsTyped)
{
    CommandBar bar;
    CommandSpec spec = Spec("SpeedToolBtn");
    // With no hint of its own, the tooltip follows the caption through every SetCaption below.
    spec.hint.clear();
    bar.AddCommand(spec);
    // These strings hold tags, an entity and an image tag next to a plain word; each must come
    // back exactly as typed from both the button text and the tooltip, so "a&amp;b" must not come
    // back as "a&b".
    for (const QString& typed : {QStringLiteral("<b>R&D</b>"), QStringLiteral("a&amp;b"), QStringLiteral("Speed"),
                                 QStringLiteral("<img src=x>")}) {
        bar.SetCaption("SpeedToolBtn", PlainCaption(typed));
        EXPECT_EQ(ShownCaption(bar.Action("SpeedToolBtn")->text()), typed);
        EXPECT_EQ(ShownToolTip(bar.Action("SpeedToolBtn")->toolTip()), typed);
    }
    // A hint of its own stays when the caption changes.
    bar.SetHint("SpeedToolBtn", "Speed graph");
    bar.SetCaption("SpeedToolBtn", PlainCaption("<i>v</i>"));
    // Once a hint is set, the tooltip is compared raw, not through ShownToolTip, because it no
    // longer comes from the caption.
    EXPECT_EQ(bar.Action("SpeedToolBtn")->toolTip(), "Speed graph");
}

TEST(CommandBar, ExclusiveGroupKeepsOneDown)
{
    CommandBar bar;
    // Only Blue starts down, so DownInGroup reports it before any click.
    bar.AddCommand(Spec("Blue", CommandKind::Toggle, "Scheme", "", true));
    bar.AddCommand(Spec("Black", CommandKind::Toggle, "Scheme"));
    bar.AddCommand(Spec("Silver", CommandKind::Toggle, "Scheme"));
    EXPECT_EQ(bar.DownInGroup("Scheme"), "Blue");
    // Setting one member of "Scheme" down releases the member that was down.
    bar.SetDown("Black", true);
    EXPECT_FALSE(bar.Down("Blue"));
    EXPECT_TRUE(bar.Down("Black"));
    bar.Click("Silver");
    EXPECT_EQ(bar.DownInGroup("Scheme"), "Silver");
    // Pressing the down one again keeps it down but still runs its handler.
    int clicks = 0;
    bar.SetHandler("Silver", [&] { ++clicks; });
    bar.Click("Silver");
    EXPECT_TRUE(bar.Down("Silver"));
    EXPECT_EQ(clicks, 1);
    // Programmatic release leaves none down.
    bar.SetDown("Silver", false);
    EXPECT_EQ(bar.DownInGroup("Scheme"), "");
}

TEST(CommandBar, ACommandWithoutAHandlerRunsTheFallbackAndAToggleGoesBack)
{
    CommandBar bar;
    bar.AddCommand(Spec("Print"));
    bar.AddCommand(Spec("Info", CommandKind::Toggle));
    bar.AddCommand(Spec("Blue", CommandKind::Toggle, "Scheme", "", true));
    bar.AddCommand(Spec("Black", CommandKind::Toggle, "Scheme"));
    bar.AddCommand(Spec("Silver", CommandKind::Toggle, "Scheme"));
    bar.AddCommand(Spec("Export", CommandKind::SubMenu));
    bar.AddCommand(Spec("Built"));
    QStringList fallbacks;
    bar.SetFallbackHandler([&](const QString& name) { fallbacks << name; });
    int built = 0;
    bar.SetHandler("Built", [&] { ++built; });

    bar.Click("Print");
    bar.Click("Info");
    // A toggle that is handled only by the fallback is put back to its earlier state.
    EXPECT_FALSE(bar.Down("Info")); // it took no effect: it stays up
    bar.Click("Black");
    EXPECT_EQ(bar.DownInGroup("Scheme"), "Blue"); // the choice before it comes back
    // Triggering the action directly takes the same path as Click, so it also goes to the fallback
    // and Blue comes back.
    bar.Action("Silver")->trigger(); // as from a menu
    EXPECT_EQ(bar.DownInGroup("Scheme"), "Blue");
    bar.Action("Blue")->trigger(); // pressing the down one of an optional group releases it: it comes back
    EXPECT_EQ(bar.DownInGroup("Scheme"), "Blue");
    bar.SetDown("Blue", false);
    // With none down beforehand, restoring after Black leaves none down.
    bar.Click("Black");
    EXPECT_EQ(bar.DownInGroup("Scheme"), ""); // none was down before
    bar.Click("Export");
    bar.Click("Built");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(fallbacks, (QStringList{"Print", "Info", "Black", "Silver", "Blue", "Black"}));
    EXPECT_FALSE(bar.HasHandler("Print"));
    EXPECT_TRUE(bar.HasHandler("Built"));
}

TEST(CommandBar, ClickRunsTheHandlerButSettingStateDoesNot)
{
    CommandBar bar;
    bar.AddCommand(Spec("TimeToolBtn", CommandKind::Toggle));
    // The spy records one CommandTriggered per click that reaches the handler, with the command
    // name as the first argument.
    QSignalSpy triggered(&bar, &CommandBar::CommandTriggered);
    bool downSeenByHandler = false;
    int calls = 0;
    bar.SetHandler("TimeToolBtn", [&] {
        ++calls;
        downSeenByHandler = bar.Down("TimeToolBtn");
    });
    // SetDown changes the state without calling the handler, so calls stays 0.
    bar.SetDown("TimeToolBtn", true);
    EXPECT_EQ(calls, 0);
    // The state flips before the handler runs: from down, the first click lets the handler see up,
    // and the second click lets it see down.
    bar.Click("TimeToolBtn"); // releases it
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(downSeenByHandler);
    bar.Click("TimeToolBtn");
    EXPECT_TRUE(downSeenByHandler);
    ASSERT_EQ(triggered.count(), 2);
    EXPECT_EQ(triggered.at(0).at(0).toString(), "TimeToolBtn");
    bar.SetEnabled("TimeToolBtn", false);
    // A disabled command ignores the click, so calls stays at 2.
    bar.Click("TimeToolBtn");
    EXPECT_EQ(calls, 2);
}

TEST(CommandBar, TabsGroupsAndSubMenus)
{
    CommandBar bar;
    bar.AddCommand(Spec("ZoomModeToolBtn", CommandKind::SubMenu));
    bar.AddCommand(Spec("GraphPanPopup", CommandKind::Toggle, "", "ZoomModeToolBtn"));
    CommandSpec help = Spec("AboutToolBtn");
    help.tab = "Help";
    help.group = "Help";
    bar.AddCommand(help);
    // Tabs are listed in the order their first command was added.
    EXPECT_EQ(bar.Tabs(), (QStringList{"Home", "Help"}));
    EXPECT_EQ(bar.Groups("Help"), QStringList{"Help"});
    EXPECT_EQ(bar.CommandsIn("Home", "G"), QStringList{"ZoomModeToolBtn"});
    EXPECT_TRUE(bar.Action("ZoomModeToolBtn")->menu()->actions().contains(bar.Action("GraphPanPopup")));
    // Hiding a group affects only that tab and group pair, and "Home"/"G" stays visible.
    bar.SetGroupVisible("Help", "Help", false);
    EXPECT_FALSE(bar.GroupVisible("Help", "Help"));
    EXPECT_TRUE(bar.GroupVisible("Home", "G"));
    bar.SetCurrentTab("Help");
    EXPECT_EQ(bar.CurrentTab(), "Help");
    bar.SetTabGroupsVisible(false);
    EXPECT_FALSE(bar.TabGroupsVisible());
}

TEST(CommandBar, QuickAccessAboveOrBelow)
{
    CommandBar bar;
    bar.AddCommand(Spec("SaveBarBtn"));
    bar.AddToQuickAccess("SaveBarBtn");
    // Adding the same command twice keeps a single entry.
    bar.AddToQuickAccess("SaveBarBtn");
    EXPECT_EQ(bar.QuickAccessCommands(), QStringList{"SaveBarBtn"});
    // The bar is shown so that its children are laid out and their geometry can be compared.
    bar.show();
    auto* toolbar = bar.findChild<QWidget*>("QuickAccessToolbar");
    ASSERT_NE(toolbar, nullptr);
    auto* tabs = bar.findChild<QWidget*>("RibbonTabs");
    bar.SetQuickAccessPosition(CommandBar::QuickAccessPosition::Below);
    // adjustSize lays the bar out again after the move, so the tops reflect the new position.
    bar.adjustSize();
    EXPECT_EQ(bar.GetQuickAccessPosition(), CommandBar::QuickAccessPosition::Below);
    EXPECT_GT(toolbar->geometry().top(), tabs->geometry().top());
    bar.SetQuickAccessPosition(CommandBar::QuickAccessPosition::Above);
    bar.adjustSize();
    EXPECT_LT(toolbar->geometry().top(), tabs->geometry().top());
    bar.SetQuickAccessVisible(false);
    EXPECT_TRUE(toolbar->isHidden());
}

TEST(CommandBar, RecentFilesPaneAndApplicationMenu)
{
    CommandBar bar;
    CommandSpec exit = Spec("ExitBarBtn");
    // An empty tab together with ApplicationMenuGroup puts the command into the application menu.
    exit.tab.clear();
    exit.group = ApplicationMenuGroup;
    bar.AddCommand(exit);
    EXPECT_TRUE(bar.ApplicationMenu()->actions().contains(bar.Action("ExitBarBtn")));
    bar.SetRecentFiles({"/a.lap", "/b.lap"});
    // Adding /b.lap again moves it to the front without a duplicate, and /c.lap then goes before
    // it, which gives c, b, a.
    bar.AddRecentFile("/b.lap");
    bar.AddRecentFile("/c.lap");
    EXPECT_EQ(bar.RecentFiles(), (QStringList{"/c.lap", "/b.lap", "/a.lap"}));
    // The pane's entries show the stored paths, in order.
    const auto* recent = bar.findChild<QMenu*>("RecentLapFiles");
    ASSERT_NE(recent, nullptr);
    QStringList shown;
    for (const QAction* action : recent->actions())
        shown << action->text();
    EXPECT_EQ(shown, (QStringList{"/c.lap", "/b.lap", "/a.lap"}));
    QSignalSpy chosen(&bar, &CommandBar::RecentFileChosen);
    // Index 2 counts from zero and picks /a.lap; index 3 is past the end and emits nothing, so
    // only one signal arrives.
    bar.ChooseRecentFile(2);
    bar.ChooseRecentFile(3);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "/a.lap");
    bar.SetApplicationButtonVisible(false);
    EXPECT_FALSE(bar.ApplicationButtonVisible());
    bar.SetDocumentName("run.lap");
    EXPECT_EQ(bar.DocumentName(), "run.lap");
}

} // namespace

TEST(CommandBarDeathTest, StrictModeStopsOnAnUnknownName)
{
    // The threadsafe style runs the test binary again for each death statement instead of forking
    // from the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CommandBar bar;
    bar.AddCommand(Spec("OpenRefBarBtn"));
    bar.SetStrictNames(true);
    // HasCommand is the one query that strict mode never stops on.
    EXPECT_FALSE(bar.HasCommand("Nope")); // asking whether it exists is always allowed
    EXPECT_DEATH(bar.SetEnabled("Nope", false), "unknown command \"Nope\"");
    // "OpenRefBtn" is close to the added "OpenRefBarBtn" but not equal, so it stops too, and a
    // read stops just as a write does.
    EXPECT_DEATH((void)bar.Down("OpenRefBtn"), "unknown command");
}
