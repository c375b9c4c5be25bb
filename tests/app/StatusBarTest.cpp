// Tests of the status message lifetime and the status bar's panels and progress item.
#include "app/StatusBar.h"
#include "app/StatusMessage.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"

#include "support/FakeClock.h"
#include "support/ShownText.h"

#include <QLabel>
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
    EXPECT_EQ(bar.ToolPanel()->minimumWidth(), 320);
    EXPECT_EQ(bar.DriverPanel()->minimumWidth(), 518);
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
            .arg(QString(40, QLatin1Char('x')));
    bar.StatusBarStatusText(longText, StatusImageInformation, 0);
    ElidedLabel& label = *bar.MessageLabel();
    EXPECT_EQ(label.text(), longText);
    EXPECT_LE(label.width(), 1000 - 320 - 518);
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
