// Tests of the status message lifetime and the status bar's panels and progress item.
#include "app/StatusBar.h"
#include "app/StatusMessage.h"
#include "app/StatusPanelsLayout.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"

#include "support/FakeClock.h"
#include "support/ShownText.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

class StatusMessageTest : public ::testing::Test
{
protected:
    StatusMessageTest()
    {
        message.SetOnExpired([this] { ++expired; });
    }
    FakeClock clock;
    FakeTimer timer{clock};
    StatusMessage message{timer};
    int expired = 0;
};

TEST_F(StatusMessageTest, MessageClearsAfterItsLifetime)
{
    message.StatusBarStatusText("Transfer complete", StatusImageFinished, 3);
    EXPECT_EQ(message.Text(), "Transfer complete");
    EXPECT_EQ(message.Image(), StatusImageFinished);
    clock.Advance(2999);
    EXPECT_EQ(message.Text(), "Transfer complete");
    clock.Advance(1);
    EXPECT_EQ(message.Text(), "");
    EXPECT_EQ(message.Image(), StatusImageNone);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(expired, 1);
}

TEST_F(StatusMessageTest, NewMessageRestartsTheFullLifetime)
{
    message.StatusBarStatusText("first", StatusImageInformation, 3);
    clock.Advance(1000);
    message.StatusBarStatusText("second", StatusImageError, 10);
    clock.Advance(9999);
    EXPECT_EQ(message.Text(), "second");
    clock.Advance(1);
    EXPECT_EQ(message.Text(), "");
    EXPECT_EQ(expired, 1);
}

TEST_F(StatusMessageTest, SameLifetimeAgainStillRestarts)
{
    message.StatusBarStatusText("a", 63, 3);
    clock.Advance(2000);
    message.StatusBarStatusText("b", 63, 3);
    clock.Advance(2000);
    EXPECT_EQ(message.Text(), "b");
    clock.Advance(1000);
    EXPECT_EQ(message.Text(), "");
}

TEST_F(StatusMessageTest, LifetimeZeroStaysUntilTheNextMessage)
{
    message.StatusBarStatusText("a", 63, 5);
    message.StatusBarStatusText("stays", 63, 0);
    clock.Advance(3600 * 1000);
    EXPECT_EQ(message.Text(), "stays");
    EXPECT_EQ(expired, 0);
}

TEST_F(StatusMessageTest, ClearStopsTheTimerWithoutTheExpiryAction)
{
    message.StatusBarStatusText("Now press 0..9 to select the layout", StatusImageKeyPrompt, 3);
    message.ClearStatusText();
    EXPECT_EQ(message.Text(), "");
    clock.Advance(5000);
    EXPECT_EQ(expired, 0);
}

TEST(StatusBar, ShowsTheMessageInItsPanelAndRunsTheProgressItem)
{
    FakeClock clock;
    FakeTimer timer(clock);
    StatusBar bar(nullptr, &timer);
    bar.StatusBarStatusText("Please wait. Opening file...", StatusImageWorking, 60);
    EXPECT_EQ(bar.MessageLabel()->text(), "Please wait. Opening file...");
    EXPECT_FALSE(bar.MessagePicture()->pixmap().isNull());
    clock.Advance(60000);
    EXPECT_EQ(bar.MessageLabel()->text(), "");

    EXPECT_TRUE(bar.ProgressItem()->isHidden());
    bar.ProgressItem()->setValue(40);
    bar.ShowProgressItem();
    EXPECT_FALSE(bar.ProgressItem()->isHidden());
    EXPECT_EQ(bar.ProgressItem()->value(), 0);
    EXPECT_EQ(bar.ProgressItem()->toolTip(), "Transfer progress");
    bar.HideProgressItem();
    EXPECT_TRUE(bar.ProgressItem()->isHidden());
}

// The width is shared so: every panel its minimum, then the driver panel up to its width, then the tool panel up to
// its own, the message the rest; below the minimums the message gives way, then the tool panel, never the driver
// panel.
TEST(StatusBar, PanelsShareTheWidthDriverBarLastToGiveWay)
{
    const StatusPanelNeed tool{170, 320}, message{50, 50}, driver{350, 520};
    struct Case
    {
        int width;
        StatusPanelWidths expected;
    };
    const Case cases[] = {
        {1212, {320, 360, 520}}, // room for all: the message takes the rest
        {902, {320, 50, 520}}, // exactly the preferred widths
        {800, {218, 50, 520}}, // the tool panel's spare room goes first
        {732, {170, 50, 500}}, // then the driver panel's, down to its minimum
        {582, {170, 50, 350}}, // exactly the minimums
        {560, {170, 28, 350}}, // below: the message gives way, then the tool panel
        {350, {0, 0, 350}},      {300, {0, 0, 350}}, {0, {0, 0, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const StatusPanelWidths w = FitStatusPanels(c.width, 12, tool, message, driver);
        EXPECT_EQ(w.tool, c.expected.tool);
        EXPECT_EQ(w.message, c.expected.message);
        EXPECT_EQ(w.driver, c.expected.driver);
    }
    // A panel that needs more than its width keeps what it needs.
    EXPECT_EQ(FitStatusPanels(1000, 0, {400, 400}, message, driver), (StatusPanelWidths{400, 80, 520}));
}

// The tool and driver panels are as wide as their controls and the message takes all the rest (no room stands empty
// in a panel while the message beside it is cut); narrower, the panels give way as shared above; a hidden panel takes
// no room and the driver panel stays at the right end. The bar is never narrower than the floor it is given, nor than
// its panels need.
TEST(StatusBar, PanelsAreAsWideAsTheirControlsAndTheMessageTakesTheRest)
{
    FakeClock clock;
    FakeTimer timer(clock);
    StatusBar bar(nullptr, &timer);
    auto* button = new QWidget(bar.ToolPanel());
    button->setFixedSize(150, 20);
    bar.ToolPanel()->layout()->addWidget(button);
    auto* names = new QWidget(bar.DriverPanel());
    names->setFixedSize(400, 20);
    bar.DriverPanel()->layout()->addWidget(names);
    bar.resize(1200, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(bar.ToolPanel()->width(), 150);
    EXPECT_EQ(bar.DriverPanel()->width(), 400);
    const QWidget* messagePanel = bar.MessageLabel()->parentWidget();
    EXPECT_GE(messagePanel->width(), 1200 - 150 - 400 - 30) << "the free width goes to the message";
    const auto rightEnd = [&bar] { return bar.DriverPanel()->mapTo(&bar, QPoint(bar.DriverPanel()->width(), 0)).x(); };
    const int margin = bar.width() - rightEnd();
    EXPECT_LT(margin, 10);
    bar.resize(bar.minimumSizeHint().width(), 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.ToolPanel()->width(), 150);
    EXPECT_EQ(bar.DriverPanel()->width(), 400);
    EXPECT_EQ(rightEnd(), bar.width() - margin);
    // A hidden tool panel gives its room to the message.
    const int toolLeft = bar.ToolPanel()->mapTo(&bar, QPoint(0, 0)).x();
    bar.ToolPanel()->hide();
    bar.resize(1200, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.MessageLabel()->parentWidget()->mapTo(&bar, QPoint(0, 0)).x(), toolLeft);
    EXPECT_EQ(rightEnd(), bar.width() - margin);
    // The floor holds the bar wider than its panels need.
    const int needed = bar.minimumSizeHint().width();
    bar.SetFloorWidth(needed + 100);
    EXPECT_EQ(bar.minimumSizeHint().width(), needed + 100);
    bar.SetFloorWidth(10);
    EXPECT_EQ(bar.minimumSizeHint().width(), needed);
}

// A command's hint shows in the message's place while every panel stays in view (the lap buttons under the mouse that
// raised the hint stay clickable); once the mouse leaves, the message comes back with its picture.
TEST(StatusBar, AHintTakesTheMessagesPlaceAndThePanelsStayInView)
{
    FakeClock clock;
    FakeTimer timer(clock);
    QMainWindow window;
    auto* bar = new StatusBar(&window, &timer);
    window.setStatusBar(bar);
    auto* next = new QPushButton(QStringLiteral("Next lap"), bar->ToolPanel());
    bar->ToolPanel()->layout()->addWidget(next);
    window.resize(1000, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->StatusBarStatusText("Welcome", StatusImageInformation, 0);

    QStatusTipEvent hint(QStringLiteral("Shows the next lap"));
    QCoreApplication::sendEvent(&window, &hint);
    // Not hidden for a moment either: hidden, the panels could come back only when the layout next runs, and the
    // click on the lap button under the mouse would meanwhile be lost.
    EXPECT_TRUE(bar->ToolPanel()->isVisible()) << "hidden as the hint shows";
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->ToolPanel()->isVisible());
    EXPECT_TRUE(bar->DriverPanel()->isVisible());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(bar->MessageLabel()->text(), "Shows the next lap");
    EXPECT_TRUE(bar->MessagePicture()->pixmap().isNull());
    int clicked = 0;
    QObject::connect(next, &QPushButton::clicked, [&clicked] { ++clicked; });
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);

    // A message that arrives while the hint shows waits behind it.
    bar->StatusBarStatusText("Layout loaded!", StatusImageInformation, 0);
    EXPECT_EQ(bar->MessageLabel()->text(), "Shows the next lap");
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(&window, &gone);
    EXPECT_EQ(bar->MessageLabel()->text(), "Layout loaded!");
    EXPECT_FALSE(bar->MessagePicture()->pixmap().isNull());
}

// Each status picture is the small image of its number, drawn by the program (never a toolkit icon): the
// delta-time read-out's 132 to 134 are the driver-name buttons' pictures, and the kinds of message look apart.
TEST(StatusBar, EachStatusPictureIsTheSmallImageOfItsNumber)
{
    std::set<QString> seen;
    for (int image : {StatusImageInformation, StatusImageError, StatusImageWorking, StatusImageFinished,
                      StatusImageLaptimer, StatusImageExport, StatusImageKeyPrompt, StatusImageDriverSlotBase + 1,
                      StatusImageDriverSlotBase + 2, StatusImageDriverSlotBase + 3}) {
        const QString id = PictureId(StatusIcon(image));
        EXPECT_FALSE(id.isEmpty()) << image;
        EXPECT_EQ(id, PictureId(SmallImage(image))) << image;
        EXPECT_TRUE(seen.insert(id).second) << image << " looks like another status picture";
    }
    EXPECT_TRUE(StatusIcon(StatusImageNone).isNull());
}

TEST(StatusBar, OwnTimerClearsTheMessageOnTheEventLoop)
{
    StatusBar bar;
    bar.StatusBarStatusText("short", StatusImageInformation, 1);
    EXPECT_EQ(bar.MessageLabel()->text(), "short");
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.MessageLabel()->text().isEmpty(); }, 5000));
}

// A message longer than its panel is cut with "…" and whole in the tool tip; it never widens the window; a short
// one is shown whole without a tip.
TEST(StatusBar, LongMessageIsElidedWithTheWholeTextAsToolTip)
{
    FakeClock clock;
    FakeTimer timer(clock);
    StatusBar bar(nullptr, &timer);
    bar.resize(1000, 24);
    bar.show();
    const int narrowest = bar.minimumSizeHint().width();
    const QString longText =
        QStringLiteral("Welcome to the lap analysis: open a lap file, pick laps in the list and compare them <b>%1</b>")
            .arg(QString(160, QLatin1Char('x')));
    bar.StatusBarStatusText(longText, StatusImageInformation, 0);
    ElidedLabel& label = *bar.MessageLabel();
    EXPECT_EQ(label.text(), longText);
    EXPECT_LT(label.width(), 1000);
    const QString shown = label.ShownText();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longText.startsWith(shown.chopped(1)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_EQ(ShownToolTip(label.toolTip()), longText) << "the markup-like text is shown as typed";
    EXPECT_EQ(bar.minimumSizeHint().width(), narrowest);

    // Wide enough, the same text shows whole and the tip goes.
    bar.resize(label.fontMetrics().horizontalAdvance(longText) + 1000, 24);
    EXPECT_EQ(label.ShownText(), longText);
    EXPECT_TRUE(label.toolTip().isEmpty());

    bar.resize(1000, 24);
    bar.StatusBarStatusText("short", StatusImageInformation, 0);
    EXPECT_EQ(label.ShownText(), "short");
    EXPECT_TRUE(label.toolTip().isEmpty());
}

// A message holding line breaks (a file name or a reason may) stays on the panel's one line: the breaks show as
// blanks, the panel keeps its height, and the tool tip holds the whole text when it is cut.
TEST(StatusBar, AMessageWithLineBreaksStaysOnOneLine)
{
    FakeClock clock;
    FakeTimer timer(clock);
    StatusBar bar(nullptr, &timer);
    bar.resize(1000, 24);
    bar.show();
    ElidedLabel& label = *bar.MessageLabel();
    bar.StatusBarStatusText("one line", StatusImageInformation, 0);
    const int height = label.sizeHint().height();
    const int barHeight = bar.sizeHint().height();
    for (const QString& text : {QStringLiteral("first\nsecond"), QStringLiteral("first\r\nsecond"),
                                QStringLiteral("first") + QChar(QChar::LineSeparator) + QStringLiteral("second")}) {
        SCOPED_TRACE(text.toStdString());
        bar.StatusBarStatusText(text, StatusImageInformation, 0);
        EXPECT_EQ(label.text(), text);
        EXPECT_EQ(label.ShownText(), "first second");
        EXPECT_TRUE(label.toolTip().isEmpty());
        EXPECT_EQ(label.sizeHint().height(), height);
        EXPECT_EQ(label.minimumSizeHint().height(), height);
        EXPECT_EQ(bar.sizeHint().height(), barHeight);
    }
    const QString cut = QStringLiteral("Not readable:\n") + QString(200, QLatin1Char('x'));
    bar.StatusBarStatusText(cut, StatusImageError, 0);
    ASSERT_TRUE(label.ShownText().startsWith("Not readable: x"));
    EXPECT_TRUE(label.ShownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(ShownToolTip(label.toolTip()), cut);
}

} // namespace
