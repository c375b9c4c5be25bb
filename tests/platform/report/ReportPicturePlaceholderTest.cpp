// The stand-ins of report pictures: drawn at the picture's size up to a bound, alike ones shared, and no more pixels
// drawn for one report than its budget allows, however many huge pictures a template holds.
#include "platform/report/ReportPicturePlaceholder.h"

#include <gtest/gtest.h>

namespace {

const ReportPlaceholderTexts kTexts{QStringLiteral("Speed graph"), QStringLiteral("Open this window.")};

bool Uniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// A hint longer than the picture is wide wraps at its blanks rather than being left out; only a picture too narrow
// for a word, or too low for the lines, shows the light box alone.
TEST(ReportStandIns, TheirTextsWrapToThePictureAndAreLeftOutOnlyWhereTheyCannotFit)
{
    const ReportPlaceholderTexts italian{QStringLiteral("Mappa pista"),
                                         QStringLiteral("Apri questa finestra per stamparne qui l'immagine.")};
    const struct
    {
        QSize size;
        bool texts;
    } cases[] = {
        {{718, 198}, true}, {{336, 255}, true}, {{150, 255}, true}, {{32, 255}, false}, {{336, 12}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        const QImage image = DrawReportPlaceholder(c.size, italian);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(!Uniform(image), c.texts);
    }
}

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
        EXPECT_EQ(standIns.For(c.asked, kTexts).size(), c.drawn) << c.asked.width() << " x " << c.asked.height();
    }
    ReportStandIns standIns;
    EXPECT_TRUE(standIns.For(QSize(0, 40), kTexts).isNull());
}

TEST(ReportStandIns, AlikeOnesShareOneImageAndTheBudgetEndsTheDrawing)
{
    ReportStandIns standIns;
    const QImage first = standIns.For({400, 300}, kTexts);
    EXPECT_EQ(standIns.For({400, 300}, kTexts).cacheKey(), first.cacheKey());
    EXPECT_NE(standIns.For({400, 300}, {kTexts.title, QStringLiteral("other")}).cacheKey(), first.cacheKey());
    // Pictures of ever other sizes: drawing stops within the budget, the alike one is still given.
    qint64 drawn = 2 * 400 * 300;
    int given = 0;
    for (int i = 0; i < 1000; ++i) {
        const QImage image = standIns.For({ReportStandIns::kMaxStandInSide - i % 100, 700 + i / 100}, kTexts);
        if (!image.isNull()) {
            drawn += qint64(image.width()) * image.height();
            ++given;
        }
    }
    EXPECT_GT(given, 10);
    EXPECT_LT(given, 1000);
    EXPECT_LE(drawn, ReportStandIns::kMaxStandInPixels);
    EXPECT_EQ(standIns.For({400, 300}, kTexts).cacheKey(), first.cacheKey());
}

} // namespace
