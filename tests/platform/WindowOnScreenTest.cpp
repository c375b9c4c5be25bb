// Tests of keeping windows and dialogs wholly on their screen.
#include "platform/MessageDialog.h"
#include "platform/WindowOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowOnScreen, AFrameIsMovedAndShrunkIntoTheArea)
{
    const QRect area(0, 0, 1600, 1000);
    struct Case
    {
        const char* what;
        QRect frame, expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"past the bottom", {606, 375, 1155, 657}, {445, 343, 1155, 657}},
        {"past the right and top", {900, -40, 800, 300}, {800, 0, 800, 300}},
        {"past the left", {-50, 10, 300, 200}, {0, 10, 300, 200}},
        {"higher than the screen", {300, 40, 900, 1030}, {300, 0, 900, 1000}},
        {"larger both ways", {-10, -10, 2000, 1200}, {0, 0, 1600, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitFrameInto(c.frame, area), c.expected);
    }
    // An area not at the origin (a second screen, a panel at the top).
    EXPECT_EQ(FitFrameInto({1500, 0, 400, 300}, {1600, 30, 1280, 1024}), QRect(1600, 30, 400, 300));
}

// A dialog larger than the screen and placed past its bottom opens wholly on it, as the report preview must.
TEST(WindowOnScreen, AShownDialogIsKeptOnItsScreen)
{
    WindowsOnScreen filter;
    qApp->installEventFilter(&filter);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The program's main window is framed already when a dialog first shows: its frame's margins stand in for the
    // dialog's own until the window system has framed the dialog.
    QWidget main;
    main.setGeometry(area.left() + 50, area.top() + 50, 300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QDialog dialog;
    dialog.resize(area.width() / 2, area.height() + 200);
    dialog.move(area.left() + 20, area.top() + 40);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on a screen " << area.width() << "x" << area.height();
    EXPECT_EQ(dialog.width(), area.width() / 2);
    qApp->removeEventFilter(&filter);
}

// The message dialog stands over the middle of its window, also when that window is not yet shown (the first
// start's notice comes before the main window appears).
TEST(WindowOnScreen, AMessageStandsOverItsWindowBeforeThatWindowShows)
{
    QWidget owner;
    owner.setGeometry(100, 80, 500, 400);
    ThemedMessageDialog themed(&owner);
    auto dialog = themed.BuildDialog("New install...", "Making a default screen layout", 1, "", "OK");
    EXPECT_EQ(dialog->parentWidget(), &owner);
    const QPoint centre = dialog->geometry().center();
    EXPECT_NEAR(centre.x(), owner.geometry().center().x(), 1);
    EXPECT_NEAR(centre.y(), owner.geometry().center().y(), 1);
}

} // namespace
