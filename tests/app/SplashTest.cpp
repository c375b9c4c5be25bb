// Tests of the splash window: fade sequences, the picture, the two text lines, modal dialogs and About.
#include "app/Splash.h"

#include <QDialog>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds an inclusive arithmetic sequence, and the sign of the step picks the stop test:
// Range(250, 0, -5) counts down to 0 and gives 51 values.
std::vector<int> Range(int from, int to, int step)
{
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(v);
    return values;
}

// Appends a final target to a copy of the sequence, for steps that do not land on it: Range(10,
// 250, 10) stops at 250 and Then adds 255.
std::vector<int> Then(std::vector<int> values, int last)
{
    values.push_back(last);
    return values;
}

// Counts the pixels in the box, both edges included, whose gray level is over 128, so light ink on
// a black text box counts and zero means nothing was drawn there.
int WhiteIn(const QImage& image, const QRect& box)
{
    int white = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) > 128)
                ++white;
    return white;
}

// Finds a live splash by its object name among the top-level widgets; null means none exists,
// which the About test uses to see that the splash was freed.
TSplashForm* ShownSplash()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("SplashForm"))
            return static_cast<TSplashForm*>(widget);
    return nullptr;
}

// Pixel boxes of the two text lines in the shipped picture; Line1Box spans x 793 to 854 and y 233
// to 247.
const QRect Line1Box(793, 233, 62, 15);
const QRect Line2Box(818, 245, 10, 15);

} // namespace

// Each sequence must be non-empty, at most 256 long, within 0 to 255, move only toward its target
// and end exactly on it; a case with an expected list is also compared value by value.
TEST(Splash, FadeSequencesEndExactlyAtTheirTargetForAnyStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double step;
        bool fadeIn;
        std::vector<int> alphas;
    };
    // Stepping by 10 upward reaches 250, and 260 would overshoot, so 255 is appended; downward
    // from 255 the first value is 245. A step of 254.7 rounds to 255 and the target follows,
    // giving {255, 255}. Steps of 255 or more, infinite, NaN, zero or negative collapse to the
    // target alone.
    const Case cases[] = {
        {5, true, Range(5, 255, 5)}, // 51 steps ending at 255
        {10, true, Then(Range(10, 250, 10), 255)},
        {5, false, Range(250, 0, -5)},
        {10, false, Then(Range(245, 5, -10), 0)},
        // Halves round to even: 2.5 shows 2, 7.5 shows 8.
        {2.5, true, {}},
        // Below one level every level shows once; a tiny step must not take for ever.
        {0.25, true, Range(1, 255, 1)},
        {1e-12, true, Range(1, 255, 1)},
        {1e-300, false, Range(254, 0, -1)},
        {254.7, true, {255, 255}},
        {255, true, {255}},
        {300, true, {255}},
        {300, false, {0}},
        {inf, true, {255}},
        {inf, false, {0}},
        {nan, true, {255}},
        {nan, false, {0}},
        {0, true, {255}},
        {-3, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.fadeIn ? " in" : " out"));
        const std::vector<int> alphas = TSplashForm::FadeSteps(c.step, c.fadeIn);
        ASSERT_FALSE(alphas.empty());
        EXPECT_EQ(alphas.back(), c.fadeIn ? 255 : 0);
        EXPECT_LE(alphas.size(), 256u);
        for (size_t i = 0; i < alphas.size(); ++i) {
            EXPECT_GE(alphas[i], 0);
            EXPECT_LE(alphas[i], 255);
            if (i > 0)
                EXPECT_TRUE(c.fadeIn ? alphas[i] >= alphas[i - 1] : alphas[i] <= alphas[i - 1]);
        }
        if (!c.alphas.empty())
            EXPECT_EQ(alphas, c.alphas);
    }
    // The 2.5 case had no expected list, so its first values are checked here: 2.5, 5.0 and 7.5
    // round to even as 2, 5 and 8.
    const std::vector<int> halves = TSplashForm::FadeSteps(2.5, true);
    ASSERT_GE(halves.size(), 3u);
    EXPECT_EQ(halves[0], 2);
    EXPECT_EQ(halves[1], 5);
    EXPECT_EQ(halves[2], 8);
}

// A new splash is visible at alpha 0, and each fade has reached its end when the call returns,
// with windowOpacity following alpha/255.
TEST(Splash, FadesLeaveTheWindowAtFullOrNoAlpha)
{
    TSplashForm splash;
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.Alpha(), 0);
    splash.FadeIn(5);
    EXPECT_EQ(splash.Alpha(), 255);
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 1.0);
    splash.FadeOut(5);
    EXPECT_EQ(splash.Alpha(), 0);
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 0.0);
}

TEST(Splash, TheShippedPictureHasPerPixelAlphaAndBlackBoxesForItsLines)
{
    const QImage picture = LoadSplashPicture(SplashPictureName);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.hasAlphaChannel());
    // Both line boxes must lie inside the picture so that the pixel reads below stay in range.
    EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(Line1Box.united(Line2Box)));
    // Rounded corners: see-through at the very corner, opaque inside.
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);
    // ASSERT stops at the first wrong pixel and prints its coordinates, instead of reporting every
    // pixel of a wrong box.
    for (const QRect& box : {Line1Box, Line2Box})
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_EQ(picture.pixel(x, y), qRgba(0, 0, 0, 255)) << x << "," << y;

    // The default splash loads the same shipped picture and sizes its window to it.
    TSplashForm splash;
    EXPECT_EQ(splash.size(), picture.size());
    EXPECT_EQ(splash.Picture(), picture);
}

TEST(Splash, AMissingOrBrokenPictureShowsNothingAndDoesNotCrash)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath("broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A PNG signature followed by junk, so the loader sees a PNG header but cannot decode the
        // rest.
        file.write("\x89PNG\r\n\x1a\n this is not a picture");
    }
    // Three ways of failing: a resource that does not exist, a corrupt file and a file that is
    // absent.
    for (const QString& name : {QStringLiteral(":/NO-SUCH-PICTURE"), broken, dir.filePath("missing.png")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(LoadSplashPicture(name).isNull());
        // With no picture the splash is never shown, and every later call leaves it hidden with
        // empty line texts.
        TSplashForm splash(name);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_TRUE(splash.Picture().isNull());
        splash.FadeIn(5);
        splash.UpdateText("2.0.0", 1);
        splash.UpdateText("3", 2);
        splash.FadeOut(5);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_TRUE(splash.LineText(1).isEmpty());
    }
}

TEST(Splash, TextLinesDrawInTheirBoxesOnlyAndOverwrite)
{
    TSplashForm splash;
    // The untouched picture is the baseline for each later comparison.
    const QImage plain = splash.Picture();
    EXPECT_EQ(WhiteIn(splash.Picture(), Line1Box), 0);
    splash.UpdateText("2.0.0", 1);
    EXPECT_GT(WhiteIn(splash.Picture(), Line1Box), 0);
    EXPECT_EQ(splash.Alpha(), 255);
    EXPECT_EQ(splash.LineText(1), "2.0.0");
    // Nothing outside the box changed.
    QImage outside = splash.Picture();
    for (int y = Line1Box.top(); y <= Line1Box.bottom(); ++y)
        for (int x = Line1Box.left(); x <= Line1Box.right(); ++x)
            outside.setPixel(x, y, plain.pixel(x, y));
    EXPECT_EQ(outside, plain);
    // Empty text repaints the box in the picture's own black, so the image equals the baseline
    // again.
    splash.UpdateText(QString(), 1);
    EXPECT_EQ(splash.Picture(), plain);

    // "3", "2", "1" on line 2 leave exactly what "1" alone leaves.
    for (const char* digit : {"3", "2", "1"})
        splash.UpdateText(digit, 2);
    TSplashForm fresh;
    fresh.UpdateText("1", 2);
    EXPECT_GT(WhiteIn(fresh.Picture(), Line2Box), 0);
    EXPECT_EQ(splash.Picture(), fresh.Picture());

    const QImage before = splash.Picture();
    splash.UpdateText("x", 3); // no such line: nothing drawn
    splash.UpdateText("x", 0);
    EXPECT_EQ(splash.Picture(), before);
}

// A line stands by its font's ascent, so the ink of its figures starts below the box's top row; a text wider than
// its box is drawn whole, past the box.
TEST(Splash, TextLinesStandByTheirAscentAndLongTextsShowWhole)
{
    TSplashForm splash;
    splash.UpdateText("2.0.0", 1);
    EXPECT_GT(WhiteIn(splash.Picture(), Line1Box), 0);
    // A one-pixel strip on the box's top row; no white there shows that the figures start below
    // it.
    EXPECT_EQ(WhiteIn(splash.Picture(), QRect(Line1Box.left(), Line1Box.top(), Line1Box.width(), 1)), 0);
    const QString version = QStringLiteral("12.345.6789 (build 2026-12-13)");
    splash.UpdateText(version, 1);
    // Strips 60 pixels wide on each side of the box; ink in both shows the long text is drawn past
    // the box and not clipped to it.
    const QRect leftOfBox(Line1Box.left() - 60, Line1Box.top(), 60, Line1Box.height());
    const QRect rightOfBox(Line1Box.right() + 1, Line1Box.top(), 60, Line1Box.height());
    EXPECT_GT(WhiteIn(splash.Picture(), leftOfBox), 0);
    EXPECT_GT(WhiteIn(splash.Picture(), rightOfBox), 0);
}

// The splash is disabled; a press on it only beeps.
TEST(Splash, APressOnTheSplashBeeps)
{
    TSplashForm splash;
    // The press is sent straight to the disabled splash; the test expects each press to add one
    // beep, whichever button is used.
    ASSERT_FALSE(splash.isEnabled());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&splash, &press);
    EXPECT_EQ(splash.Beeps(), 1);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&splash, &right);
    EXPECT_EQ(splash.Beeps(), 2);
}

TEST(Splash, AModalDialogNeverOpensUnderTheSplash)
{
    TSplashForm splash;
    splash.FadeIn(5);
    splash.UpdateText("2.0.0", 1);
    ASSERT_TRUE(splash.isVisible());
    QDialog question;
    // It starts true, so a timer that never fired fails the check.
    bool splashShownWithQuestion = true;
    // A zero-time timer fires inside exec's own event loop while the dialog is open, records
    // whether the splash is still visible, then rejects so that exec returns.
    QTimer::singleShot(0, &question, [&] {
        splashShownWithQuestion = splash.isVisible();
        question.reject();
    });
    question.exec();
    EXPECT_FALSE(splashShownWithQuestion);
    EXPECT_TRUE(splash.Dismissed());
    // The rest of the start-up's sequence runs on without bringing it back.
    splash.UpdateText(QString(), 1);
    splash.FadeOut(5);
    EXPECT_FALSE(splash.isVisible());

    // A window that is not modal leaves the splash alone.
    TSplashForm other;
    // A plain window shown without modality is the control case.
    QWidget plain;
    plain.show();
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(other.Dismissed());
}

TEST(Splash, AboutCountsDownThreeTwoOneASecondEachThenGoes)
{
    struct Seen
    {
        int ms;
        QString line1, line2;
        int alpha;
    };
    std::vector<Seen> seen;
    // The callback stands in for each wait and is passed its length in milliseconds; at each call
    // it records what the splash shows, and three waits of 1000 ms are expected, each after one
    // digit of the countdown.
    ShowAboutSplash("2.0.0", [&](int ms) {
        const TSplashForm* splash = ShownSplash();
        // ASSERT inside the lambda returns only from the lambda, so a missing splash also shows up
        // as a wrong count below.
        ASSERT_NE(splash, nullptr);
        seen.push_back({ms, splash->LineText(1), splash->LineText(2), splash->Alpha()});
    });
    ASSERT_EQ(seen.size(), 3u);
    const char* digits[] = {"3", "2", "1"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].ms, 1000);
        EXPECT_EQ(seen[i].line1, "2.0.0");
        EXPECT_EQ(seen[i].line2, digits[i]);
        EXPECT_EQ(seen[i].alpha, 255);
    }
    EXPECT_EQ(ShownSplash(), nullptr); // freed at the end
}
