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

// A stand-in says as much as its box holds: both texts, wrapped where a line is wider than the box (the session
// report's track map in Italian is 336 pixels wide, its hint longer), else the name alone, else nothing.
TEST(ReportStandIns, TheirTextsWrapToTheBoxAndGiveWayNameLast)
{
    const ReportPlaceholderTexts italian{QStringLiteral("Mappa pista"),
                                         QStringLiteral("Apri questa finestra per stamparne qui l'immagine.")};
    const ReportPlaceholderTexts nameOnly{italian.title, QString()};
    enum Shows { Both, Name, Nothing };
    const struct
    {
        QSize size;
        Shows shows;
    } cases[] = {
        {{336, 257}, Both}, // the hint wraps
        {{800, 60}, Both}, // each text on a line of its own
        {{336, 18}, Name}, // one line high
        {{32, 257}, Nothing}, // a colour scale: no word fits across
        {{336, 8}, Nothing}, // lower than a line
    };
    for (const auto& c : cases) {
        const QImage image = DrawReportPlaceholder(c.size, italian);
        const QImage name = DrawReportPlaceholder(c.size, nameOnly);
        const std::string at = std::to_string(c.size.width()) + " x " + std::to_string(c.size.height());
        EXPECT_EQ(image.size(), c.size) << at;
        EXPECT_EQ(Uniform(image), c.shows == Nothing) << at;
        EXPECT_EQ(image == name, c.shows != Both) << at;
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
