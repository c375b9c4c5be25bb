// Tests of the splash window: fade sequences and the two text lines written into its picture.
#include "app/Splash.h"
#include "app/SplashGuard.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(Splash, FadeSequencesEndExactlyAtTheirTarget)
{
    const auto in5 = TSplashForm::FadeSteps(5, true);
    ASSERT_EQ(in5.size(), 51u);
    EXPECT_EQ(in5.front(), 5);
    EXPECT_EQ(in5.back(), 255);

    const auto in10 = TSplashForm::FadeSteps(10, true);
    ASSERT_EQ(in10.size(), 26u); // 10, 20, ..., 250 and then 255
    EXPECT_EQ(in10[24], 250);
    EXPECT_EQ(in10.back(), 255);

    const auto out10 = TSplashForm::FadeSteps(10, false);
    ASSERT_EQ(out10.size(), 26u); // 245, 235, ..., 5 and then 0
    EXPECT_EQ(out10.front(), 245);
    EXPECT_EQ(out10[24], 5);
    EXPECT_EQ(out10.back(), 0);

    for (double bad : {0.0, -3.0}) {
        EXPECT_EQ(TSplashForm::FadeSteps(bad, true), std::vector<int>{255});
        EXPECT_EQ(TSplashForm::FadeSteps(bad, false), std::vector<int>{0});
    }
}

TEST(Splash, FadesLeaveTheWindowAtFullOrNoAlpha)
{
    TSplashForm splash;
    EXPECT_EQ(splash.Alpha(), 0);
    splash.FadeIn(5);
    EXPECT_EQ(splash.Alpha(), 255);
    splash.FadeOut(5);
    EXPECT_EQ(splash.Alpha(), 0);
}

TEST(Splash, TextLinesDrawInTheirBoxesAndOverwrite)
{
    TSplashForm splash;
    auto whiteInBox = [&](const QRect& box) {
        int white = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(splash.Picture().pixel(x, y)) > 128)
                    ++white;
        return white;
    };
    const QRect line1(793, 233, 62, 12);
    EXPECT_EQ(whiteInBox(line1), 0);
    splash.UpdateText("2.0.0", 1);
    EXPECT_GT(whiteInBox(line1), 0);
    EXPECT_EQ(splash.Alpha(), 255);
    splash.UpdateText(QString(), 1);
    EXPECT_EQ(whiteInBox(line1), 0);

    const QImage before = splash.Picture();
    splash.UpdateText("x", 3); // no such line: nothing drawn
    EXPECT_EQ(splash.Picture(), before);
}

TEST(Splash, AModalDialogEndsTheSplashSoThatNoDialogOpensUnderIt)
{
    TSplashForm splash;
    splash.FadeIn(255);
    ASSERT_TRUE(splash.isVisible());
    SplashGuard guard(&splash);
    // A window that asks nothing leaves the splash up.
    QWidget main;
    main.show();
    EXPECT_TRUE(splash.isVisible());
    QDialog question(&main);
    question.setModal(true);
    question.show();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(question.isVisible());
}
