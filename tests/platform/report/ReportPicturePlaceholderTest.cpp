// The stand-ins of report pictures: drawn at the picture's size up to a bound, alike ones shared, and no more pixels
// drawn for one report than its budget allows, however many huge pictures a template holds.
#include "platform/report/ReportPicturePlaceholder.h"

#include <gtest/gtest.h>

namespace {

const ReportPlaceholderTexts kTexts{QStringLiteral("Speed graph"), QStringLiteral("Open this window.")};

TEST(ReportStandIns, AreDrawnAtThePicturesSizeUpToTheBoundKeepingTheirShape)
{
    const int max = ReportStandIns::kMaxStandInSide;
    const struct
    {
        QSize asked, drawn;
    } cases[] = {
        {{340, 257}, {340, 257}},
        {{max, 10}, {max, 10}},
        {{7559, 7559}, {max, max}},
        {{7559, 1890}, {max, 200}},
        {{30000, 1}, {max, 1}},
    };
    for (const auto& c : cases) {
        ReportStandIns standIns;
        EXPECT_EQ(standIns.For(c.asked, kTexts).image.size(), c.drawn) << c.asked.width() << " x " << c.asked.height();
    }
    ReportStandIns standIns;
    EXPECT_TRUE(standIns.For(QSize(0, 40), kTexts).image.isNull());
}

TEST(ReportStandIns, AlikeOnesShareOneImageAndTheBudgetEndsTheDrawing)
{
    ReportStandIns standIns;
    const QImage first = standIns.For({400, 300}, kTexts).image;
    EXPECT_EQ(standIns.For({400, 300}, kTexts).image.cacheKey(), first.cacheKey());
    EXPECT_NE(standIns.For({400, 300}, {kTexts.title, QStringLiteral("other")}).image.cacheKey(), first.cacheKey());
    // Pictures of ever other sizes: drawing stops within the budget, the alike one is still given.
    qint64 drawn = 2 * 400 * 300;
    int given = 0;
    for (int i = 0; i < 1000; ++i) {
        const QImage image = standIns.For({ReportStandIns::kMaxStandInSide - i % 100, 700 + i / 100}, kTexts).image;
        if (!image.isNull()) {
            drawn += qint64(image.width()) * image.height();
            ++given;
        }
    }
    EXPECT_GT(given, 10);
    EXPECT_LT(given, 1000);
    EXPECT_LE(drawn, ReportStandIns::kMaxStandInPixels);
    EXPECT_EQ(standIns.For({400, 300}, kTexts).image.cacheKey(), first.cacheKey());
}

} // namespace
