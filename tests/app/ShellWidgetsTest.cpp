// Tests of the error log viewer, the not-implemented notice, the tray fallback and the command table.
#include "app/CommandCatalog.h"
#include "app/ErrorLog.h"
#include "app/ErrorLogForm.h"
#include "app/Notices.h"
#include "app/TrayIcon.h"

#include "support/FakeClock.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The log and its form are checked on disk as well as on screen, so the clear button must remove
// the file itself.
TEST(ErrorLogForm, ShowsTheLogAndClearDeletesIt)
{
    QTemporaryDir dir;
    FakeClock clock;
    // The log file lies in the temporary folder, which is deleted with it, and the fake clock
    // gives every entry the same time stamp.
    ErrorLog log(dir.filePath("ErrorLog.txt"), clock);
    ASSERT_TRUE(log.AddEntry("one"));
    ASSERT_TRUE(log.AddEntry("two"));
    ErrorLogForm form(log);
    EXPECT_EQ(form.windowTitle(), "System errorlog");
    EXPECT_TRUE(form.Memo()->isReadOnly());
    form.LoadErrorLog();
    // Both entries carry the same stamp, so only their order is tested here: the newest entry
    // comes first.
    EXPECT_EQ(form.Memo()->toPlainText(), "03.02.2013 kl.09:05, two\n03.02.2013 kl.09:05, one");
    // Clearing removes the file and also empties the memo already on screen.
    form.ClearButton()->click();
    EXPECT_FALSE(QFile::exists(log.FileName()));
    EXPECT_TRUE(form.Memo()->toPlainText().isEmpty());
    // A fresh form over the same log shows nothing, so the clear removed the data and not just the
    // view.
    ErrorLogForm reopened(log);
    reopened.LoadErrorLog();
    EXPECT_TRUE(reopened.Memo()->toPlainText().isEmpty());
}

TEST(Notices, NotImplementedIsAOneButtonNotice)
{
    ScriptedMessageDialog dialog;
    // The notice has only a "no" button captioned OK, so its answer is MessageResultNo.
    EXPECT_EQ(NotImplemented(dialog), MessageResultNo);
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Missing...");
    EXPECT_EQ(dialog.Calls()[0].htmlText, "Sorry. This feature is not yet implemented in Trelvik.");
    EXPECT_EQ(dialog.Calls()[0].picture, 0);
    // An empty yes caption is what leaves the notice with one button.
    EXPECT_TRUE(dialog.Calls()[0].yesCaption.isEmpty());
    EXPECT_EQ(dialog.Calls()[0].noCaption, "OK");
}

TEST(TrayIcon, WithoutATrayTheBalloonGoesToTheStatusBar)
{
    StatusRecorder status;
    TrayIcon tray(status);
    // The balloon falls back to the status bar only without a tray, so the test runs only on such
    // a system.
    if (tray.HasTray())
        GTEST_SKIP() << "a system tray is present";
    tray.ShowBalloon("Unexpected error occurred", "boom");
    ASSERT_EQ(status.Entries().size(), 1u);
    // The title and the text are joined with a colon and a space, and the entry shows the error
    // image.
    EXPECT_EQ(status.Last().text, "Unexpected error occurred: boom");
    EXPECT_EQ(status.Last().image, StatusImageError);
    int opened = 0;
    // The menu's one action calls the handler set here, and the counter shows that it ran exactly
    // once.
    tray.SetOnShowErrorLog([&] { ++opened; });
    ASSERT_EQ(tray.Menu()->actions().size(), 1);
    EXPECT_EQ(tray.Menu()->actions()[0]->text(), "Show errorlog");
    tray.Menu()->actions()[0]->trigger();
    EXPECT_EQ(opened, 1);
}

TEST(CommandCatalog, NamesAreUniqueParentsExistAndStartStatesHold)
{
    QSet<QString> names;
    for (const CommandSpec& spec : CommandCatalog()) {
        // Names are compared in lower case, so two commands that differ only in case count as
        // duplicates.
        EXPECT_FALSE(names.contains(spec.name.toLower())) << spec.name.toStdString();
        names.insert(spec.name.toLower());
    }
    CommandBar bar;
    PopulateCommandBar(bar);
    // Each catalog entry becomes one command on the bar, so the bar holds as many names as the
    // catalog has entries.
    EXPECT_EQ(bar.CommandNames().size(), static_cast<qsizetype>(CommandCatalog().size()));
    for (const CommandSpec& spec : CommandCatalog()) {
        if (!spec.parentMenu.isEmpty()) {
            // An entry with a parent menu must appear among the actions of that parent's drop-down
            // menu.
            EXPECT_TRUE(bar.Action(spec.parentMenu)->menu()->actions().contains(bar.Action(spec.name)))
                << spec.name.toStdString();
        }
    }
    // Start states: the button held down in each radio group, hidden and disabled commands, a
    // hint, and the order of the tabs and the Appearance groups.
    EXPECT_EQ(bar.DownInGroup(LaptimerModelGroup), "LaptimerSovanToolBtn");
    EXPECT_EQ(bar.DownInGroup(ColourSchemeGroup), "BlueToolBtn");
    EXPECT_FALSE(bar.IsVisible("QuorvaToolBtn"));
    EXPECT_FALSE(bar.IsEnabled("PrintBarBtn"));
    EXPECT_FALSE(bar.IsVisible("SpanishToolBtn"));
    EXPECT_TRUE(bar.IsVisible("ItalianToolBtn"));
    EXPECT_EQ(bar.Hint("ApplicationBtnToolBtn"), "Turn application button on/off");
    EXPECT_EQ(bar.Tabs(), (QStringList{"Home", "Laptimer", "Window", "Appearance", "Help"}));
    EXPECT_EQ(bar.Groups("Appearance"),
              (QStringList{"Color Scheme", "Ribbon Options", "Quick Access Toolbar", "Language", "Layout"}));
}

// The design captions of the graph commands that the channel set-up does not rename.
TEST(CommandCatalog, GraphCommandsCarryTheirDesignCaptions)
{
    CommandBar bar;
    PopulateCommandBar(bar);
    // Pairs of command name and expected caption.
    const std::pair<const char*, const char*> captions[] = {
        {"SpeedRPMToolBtn", "RPM vs Speed"}, {"PowerVRPMToolBtn", "Power Valve vs RPM"},
        {"LongitudeToolBtn", "Longitude"},   {"LatitudeToolBtn", "Latitude"},
        {"TireTempToolBtn", "Ext. Box"},     {"DeltaTimeToolBtn", "Delta Time"},
        {"TorqueToolBtn", "Torque"},         {"TempEnvToolBtn", "Temp Ambient"},
        {"blbFrictionCircle", "Friction circle"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(bar.Caption(name).toStdString(), caption) << name;
}

} // namespace
