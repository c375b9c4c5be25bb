// Tests of holding the commands off during a long operation: what was enabled is disabled, and exactly that returns.
#include "app/CommandHold.h"
#include "platform/CommandBar.h"
#include "platform/Timer.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

CommandSpec Spec(const char* name, bool enabled)
{
    CommandSpec s;
    s.name = name;
    s.tab = "Home";
    s.group = "G";
    s.caption = name;
    s.enabled = enabled;
    return s;
}

} // namespace

TEST(CommandHold, WhatWasEnabledIsHeldOffAndOnlyThatComesBack)
{
    CommandBar bar;
    bar.AddCommand(Spec("OnBtn", true));
    bar.AddCommand(Spec("OffBtn", false));
    auto* combo = new QComboBox;
    bar.AddWidget("ReportCombo", "Home", "G", combo);
    int clicks = 0;
    bar.SetHandler("OnBtn", [&] { ++clicks; });
    QPushButton shown, greyed;
    greyed.setEnabled(false);
    Timer poll;
    poll.SetInterval(1000);
    poll.SetEnabled(true);
    {
        const ScopedCommandHold hold(bar, {&shown, &greyed}, &poll);
        for (const char* name : {"OnBtn", "OffBtn", "ReportCombo"})
            EXPECT_FALSE(bar.IsEnabled(name)) << name;
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_FALSE(shown.isEnabled());
        EXPECT_FALSE(poll.Enabled());
        bar.Click("OnBtn");
        EXPECT_EQ(clicks, 0) << "a held command does not run";
    }
    EXPECT_TRUE(bar.IsEnabled("OnBtn"));
    EXPECT_TRUE(bar.IsEnabled("ReportCombo"));
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(bar.IsEnabled("OffBtn")) << "a command disabled before stays disabled";
    EXPECT_TRUE(shown.isEnabled());
    EXPECT_FALSE(greyed.isEnabled());
    EXPECT_TRUE(poll.Enabled());

    // A timer that did not run before is not started by the hold's end.
    poll.SetEnabled(false);
    {
        const ScopedCommandHold hold(bar, {}, &poll);
    }
    EXPECT_FALSE(poll.Enabled());
}
