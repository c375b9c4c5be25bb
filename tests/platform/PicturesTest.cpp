// Tests of the built-in pictures and the small image list: every picture draws, sharp at every scale, in its accent.
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

QImage Drawn(const QIcon& icon, int size, qreal scale = 1.0)
{
    return icon.pixmap(QSize(size, size), scale).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(PicturesTest, EveryPictureDrawsAtSixteenAndThirtyTwoPixels)
{
    const QStringList names = PictureNames();
    ASSERT_GT(names.size(), 100);
    ASSERT_TRUE(names.contains("trelvik"));
    for (const QString& name : names) {
        const QIcon icon = Picture(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_EQ(PictureId(icon), name);
        for (int size : {16, 32}) {
            const QImage image = Drawn(icon, size);
            ASSERT_EQ(image.size(), QSize(size, size)) << name.toStdString();
            // Something is drawn, and not a filled square: the picture has a shape.
            const int opaque = OpaquePixels(image);
            EXPECT_GT(opaque, size * size / 10) << name.toStdString() << " at " << size;
        }
    }
}

TEST(PicturesTest, AScaledScreenGetsThePictureDrawnAtItsOwnPixels)
{
    // At a device pixel ratio of 2 a 16-pixel picture is drawn anew at 32 device pixels, not enlarged: it equals the
    // 32-pixel drawing.
    const QIcon icon = Picture("rpm");
    const QPixmap scaled = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(scaled.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(scaled.devicePixelRatio(), 2.0);
    EXPECT_EQ(scaled.toImage().convertToFormat(QImage::Format_ARGB32), Drawn(icon, 32));
    const QImage enlarged = Drawn(icon, 16).scaled(32, 32);
    EXPECT_NE(enlarged, Drawn(icon, 32));
}

TEST(PicturesTest, TwoNamesNeverDrawTheSamePicture)
{
    std::map<QByteArray, QString> seen;
    for (const QString& name : PictureNames()) {
        const QImage image = Drawn(Picture(name), 32);
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [it, added] = seen.emplace(bytes, name);
        EXPECT_TRUE(added) << name.toStdString() << " draws as " << it->second.toStdString();
    }
}

TEST(PicturesTest, TheAccentTakesTheGivenColourAndNamesIt)
{
    // A tyre corner: the corner's tyre in the colour given, the other tyres pale.
    const QIcon red = Picture("tyre-front-right", QColor(255, 0, 0));
    EXPECT_EQ(PictureId(red), "tyre-front-right#ff0000");
    const QImage image = Drawn(red, 16);
    EXPECT_EQ(image.pixelColor(13, 4), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 4), QColor(0xdd, 0xe6, 0xf0));
    EXPECT_NE(PictureId(Picture("tyre-front-right", QColor(0, 0, 255))), PictureId(red));
    // A picture without an accent stays as it is, and its id says so.
    EXPECT_EQ(PictureId(Picture("save", QColor(255, 0, 0))), "save");
    EXPECT_EQ(Drawn(Picture("save", QColor(255, 0, 0)), 16), Drawn(Picture("save"), 16));
}

TEST(PicturesTest, AnUnknownNameAndForeignIconsAreNoPictures)
{
    EXPECT_TRUE(Picture("no-such-picture").isNull());
    EXPECT_TRUE(PictureId(QIcon()).isEmpty());
    EXPECT_TRUE(PictureId(QApplication::style()->standardIcon(QStyle::SP_FileIcon)).isEmpty());
    QPixmap tile(16, 16);
    tile.fill(Qt::blue);
    EXPECT_TRUE(PictureId(QIcon(tile)).isEmpty());
}

TEST(PicturesTest, ADisabledPictureIsGreyAndFainter)
{
    const QIcon icon = Picture("lap-next");
    const QImage normal =
        icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage disabled =
        icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    bool fainter = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb d = disabled.pixel(x, y);
            EXPECT_TRUE(qRed(d) == qGreen(d) && qGreen(d) == qBlue(d)) << x << "," << y;
            EXPECT_LE(qAlpha(d), qAlpha(normal.pixel(x, y)));
            fainter = fainter || qAlpha(d) < qAlpha(normal.pixel(x, y));
        }
    EXPECT_TRUE(fainter);
}

// Drawn at 16 px on the window colour of each colour scheme, no dark outline melts into the ground: a dark pixel at
// a picture's edge that hardly differs from the ground (on the Black scheme) has a neighbour that clearly does.
TEST(PicturesTest, EveryEdgeStandsOutOnTheGroundOfEveryScheme)
{
    for (const QString& scheme : {SchemeBlue, SchemeBlack, SchemeSilver}) {
        const QColor ground = PaletteForScheme(scheme).color(QPalette::Window);
        for (const QString& name : PictureNames()) {
            const QImage drawn = Drawn(Picture(name), 16);
            QImage shown(drawn.size(), QImage::Format_ARGB32);
            shown.fill(ground);
            QPainter(&shown).drawImage(0, 0, drawn);
            // How far a pixel as shown stands from the ground: its largest difference in red, green or blue.
            const auto differs = [&](int x, int y) {
                const QRgb p = shown.pixel(x, y);
                return std::max({std::abs(qRed(p) - ground.red()), std::abs(qGreen(p) - ground.green()),
                                 std::abs(qBlue(p) - ground.blue())});
            };
            int melting = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // A dark pixel of the drawing (an outline, a dark line) that hardly differs from the ground.
                    const QRgb p = drawn.pixel(x, y);
                    if (qAlpha(p) < 128 || qGray(p) * 255 / qAlpha(p) >= 100 || differs(x, y) >= 40)
                        continue;
                    bool edge = false, clear = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if ((!dx && !dy) || nx < 0 || ny < 0 || nx > 15 || ny > 15)
                                continue;
                            edge = edge || qAlpha(drawn.pixel(nx, ny)) < 128;
                            clear = clear || differs(nx, ny) >= 60;
                        }
                    if (edge && !clear)
                        ++melting;
                }
            EXPECT_EQ(melting, 0) << name.toStdString() << " on " << scheme.toStdString();
        }
    }
}

TEST(SmallImagesTest, EachNumberHasItsOwnPictureAndTheSlotsTheirColours)
{
    std::set<QString> pictures;
    for (int index : SmallImageNumbers()) {
        const QIcon icon = SmallImage(index);
        ASSERT_FALSE(PictureId(icon).isEmpty()) << index;
        EXPECT_TRUE(PictureId(icon).startsWith(SmallImagePicture(index))) << index;
        EXPECT_TRUE(pictures.insert(PictureId(icon)).second)
            << "image " << index << " repeats " << PictureId(icon).toStdString();
    }
    // The images the windows and the status bar use.
    for (int index : {1,  2,   3,   9,   10,  14,  15,  29,  31,  33,  34,  43,  44,  45,  46,  47,  63,
                      65, 72, 73,  74,  76,  95,  106, 108, 114, 118, 132, 133, 134, 142, 143, 149, 151, 152, 157})
        EXPECT_FALSE(SmallImagePicture(index).isEmpty()) << index;
    EXPECT_TRUE(SmallImage(0).isNull());
    EXPECT_TRUE(SmallImagePicture(500).isEmpty());
    EXPECT_EQ(PictureId(SmallImage(132)), PictureId(Picture("driver", DriverSlotColour(1))));
    EXPECT_EQ(PictureId(SmallImage(43, QColor(0, 128, 0))), "rpm#008000");
}
