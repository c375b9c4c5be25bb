// Layout pictures and names: fitting a capture into a box, screenshot files, captures without pixels, numbered names,
// keeping tool windows on the desktop.
#include "library/layout/LayoutPictures.h"
#include "library/layout/LayoutDesktop.h"
#include "library/layout/LayoutNames.h"
#include "platform/PictureCodec.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LayoutPictures, ACaptureIsFittedByItsHeightOrItsWidth)
{
    struct Case
    {
        QSize source;
        QSize box;
        QSize expected;
    };
    const Case cases[] = {
        {{1000, 750}, {191, 144}, {192, 144}}, // high enough: by the height, one pixel wider than the box
        {{1000, 750}, {480, 361}, {481, 361}},
        {{1600, 900}, {480, 361}, {480, 270}}, // wide: by the width
        {{800, 400}, {191, 144}, {191, 96}}, // 95.5 rounds up
        {{191, 144}, {191, 144}, {191, 144}}, // a scale of exactly 1 keeps the size
        {{3, 4000}, {191, 144}, {1, 144}}, // a side never drops below one pixel
        {{0, 750}, {191, 144}, {}}, // nothing captured
        {{1000, 750}, {0, 144}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedSize(c.source, c.box.width(), c.box.height()), c.expected)
            << c.source.width() << "x" << c.source.height();
        QImage source(c.source, QImage::Format_RGB32);
        if (!source.isNull())
            source.fill(Qt::darkCyan);
        const QImage fitted = ResizeImage(source, c.box.width(), c.box.height());
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(fitted.isNull());
        } else {
            EXPECT_EQ(fitted.size(), c.expected);
        }
    }
}

TEST(LayoutPictures, AScreenshotIsWrittenAsPictureAndThumbnail)
{
    QTemporaryDir dir;
    QImage capture(1000, 750, QImage::Format_RGB32);
    capture.fill(Qt::red);
    const QString name = dir.filePath("Screenshot");
    ASSERT_EQ(LayoutThumbnailName(name), dir.filePath("Screenshot_tn"));
    ASSERT_TRUE(WriteLayoutScreenShot(capture, name, LayoutThumbnailName(name), 100, true, true));
    EXPECT_EQ(QImage(name + ".bmp").size(), QSize(481, 361));
    EXPECT_EQ(QImage(name + "_tn.bmp").size(), QSize(192, 144));
    EXPECT_EQ(QImage(name + ".jpg").size(), QSize(481, 361));
    EXPECT_EQ(QImage(name + "_tn.jpg").size(), QSize(192, 144));
    // BMP only.
    const QString bmpOnly = dir.filePath("Only");
    ASSERT_TRUE(WriteLayoutScreenShot(capture, bmpOnly, LayoutThumbnailName(bmpOnly), 100, false, true));
    EXPECT_TRUE(QFileInfo::exists(bmpOnly + ".bmp"));
    EXPECT_FALSE(QFileInfo::exists(bmpOnly + ".jpg"));
}

TEST(LayoutPictures, ACaptureOfAnyScreenIsStoredAtTheBoxSizesByTheFastResampler)
{
    // The files go with the layout to other machines: a dense screen (device pixel ratio 2) writes them at the same
    // sizes as any other. One-pixel stripes: the fast resampler keeps them pure black and white, a smoothing one
    // would blend them grey.
    for (const qreal ratio : {1.0, 2.0}) {
        QTemporaryDir dir;
        QImage capture(QSize(1000, 750) * ratio, QImage::Format_RGB32);
        for (int x = 0; x < capture.width(); ++x)
            for (int y = 0; y < capture.height(); ++y)
                capture.setPixel(x, y, (x + y / 3) % 2 ? 0xFFFFFFFF : 0xFF000000);
        capture.setDevicePixelRatio(ratio);
        const QString name = dir.filePath("Screenshot");
        ASSERT_TRUE(WriteLayoutScreenShot(capture, name, LayoutThumbnailName(name), 100, true, true));
        const QImage thumbnail = QImage(name + "_tn.bmp").convertToFormat(QImage::Format_RGB32);
        const QImage picture = QImage(name + ".bmp").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(thumbnail.size(), QSize(192, 144)) << ratio;
        EXPECT_EQ(picture.size(), QSize(481, 361)) << ratio;
        EXPECT_EQ(QImage(name + "_tn.jpg").size(), QSize(192, 144)) << ratio;
        EXPECT_EQ(QImage(name + ".jpg").size(), QSize(481, 361)) << ratio;
        QImage plain = capture;
        plain.setDevicePixelRatio(1.0);
        EXPECT_EQ(thumbnail, ResizeImageFast(plain, 192, 144)) << ratio;
        EXPECT_EQ(picture, ResizeImageFast(plain, 481, 361)) << ratio;
        int grey = 0;
        for (int x = 0; x < thumbnail.width(); ++x)
            for (int y = 0; y < thumbnail.height(); ++y)
                grey += (thumbnail.pixel(x, y) & 0xFFFFFF) != 0 && (thumbnail.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_EQ(grey, 0) << ratio;
        // Shown again, the thumbnail fills the usual box as it is.
        const QPixmap shown = LayoutPictureFile(name + "_tn.bmp", LayoutThumbnailWidth, LayoutThumbnailHeight);
        EXPECT_EQ(shown.devicePixelRatio(), 1.0);
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(192, 144));
    }
}

TEST(LayoutPictures, APictureLargerThanItsBoxIsShownFittedIntoIt)
{
    // A thumbnail written at twice the box (by another build, on a dense screen) fills the box instead of spilling.
    QTemporaryDir dir;
    QImage large(384, 288, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(dir.filePath("Old_tn.bmp")));
    const QPixmap shown = LayoutPictureFile(dir.filePath("Old_tn.bmp"), LayoutThumbnailWidth, LayoutThumbnailHeight);
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(192, 144));
    EXPECT_TRUE(LayoutPictureFile(dir.filePath("Missing_tn.bmp"), 191, 144).isNull());
}

TEST(LayoutPictures, ThePictureRatioIsReadBackFromTheSideThatDecidedTheFit)
{
    EXPECT_EQ(LayoutPictureRatio({192, 144}, 191, 144), 1.0);
    EXPECT_EQ(LayoutPictureRatio({384, 288}, 191, 144), 2.0);
    EXPECT_EQ(LayoutPictureRatio({382, 192}, 191, 144), 2.0); // wide: by the width
    EXPECT_EQ(LayoutPictureRatio({100, 50}, 191, 144), 1.0); // smaller than the box: shown as it is
    EXPECT_EQ(LayoutPictureRatio({}, 191, 144), 1.0);
}

TEST(LayoutPictures, ACaptureWithoutPixelsWritesNothingAndSaysSo)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("Screenshot");
    for (const QImage& capture : {QImage(), QImage(QSize(0, 20), QImage::Format_RGB32)}) {
        QString error;
        EXPECT_FALSE(WriteLayoutScreenShot(capture, name, LayoutThumbnailName(name), 100, true, true, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(LayoutPictures, ACaptureWithoutPixelsLeavesNoEarlierPictureUnderItsNames)
{
    // A scratch screenshot of an earlier save must not pass for this one's.
    QTemporaryDir dir;
    const QString name = dir.filePath("Screenshot");
    QImage earlier(QSize(400, 300), QImage::Format_RGB32);
    earlier.fill(Qt::red);
    ASSERT_TRUE(WriteLayoutScreenShot(earlier, name, LayoutThumbnailName(name), 100, true, true));
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    EXPECT_FALSE(WriteLayoutScreenShot(QImage(), name, LayoutThumbnailName(name), 100, true, true));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(LayoutNames, NumberedNamesTakeTheFirstNumberWithoutAPicture)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Layouts/sub"); // made on the way
    EXPECT_EQ(MakeLayoutFileName(folder, "Plain"), folder + "/Plain");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(MakeLayoutFileName(folder, "Shot%D"), folder + "/Shot01");
    ASSERT_TRUE(WriteFileBytes(folder + "/Shot01.bmp", "x"));
    EXPECT_EQ(MakeLayoutFileName(folder, "Shot%D"), folder + "/Shot02");
    ASSERT_TRUE(WriteFileBytes(folder + "/Shot02.jpg", "x"));
    EXPECT_EQ(MakeLayoutFileName(folder, "Shot%d"), folder + "/Shot03"); // any letter case
    // The name is no format: other "%" sequences stay as they are, and every "%D" takes the number.
    EXPECT_EQ(MakeLayoutFileName(folder, "100%s %n %D-%D"), folder + "/100%s %n 01-01");
    EXPECT_TRUE(LayoutPictureExists(folder + "/Shot01"));
    EXPECT_FALSE(LayoutPictureExists(folder + "/Shot03"));
}

TEST(LayoutNames, SideFilesAndSafeNames)
{
    EXPECT_EQ(LayoutNames::LayoutFile("/l/", "Race"), "/l/Race.lay");
    EXPECT_EQ(LayoutNames::LayoutFile("/l", "Race"), "/l/Race.lay");
    EXPECT_EQ(LayoutNames::BarFile("/l/", "Race"), "/l/RaceSBar.lay");
    EXPECT_EQ(LayoutNames::Picture("/l/", "Race"), "/l/Race.bmp");
    EXPECT_EQ(LayoutNames::Thumbnail("/l/", "Race"), "/l/Race_tn.bmp");
    EXPECT_EQ(LayoutNames::NameOfFile("/l/v1.2.lay"), "v1.2");
    for (const char* name : {"", "   ", "../up", "a/b", "a\\b", "..", "bell\a"})
        EXPECT_FALSE(LayoutNames::IsSafe(QString::fromUtf8(name))) << name;
    for (const char* name : {"default", "Race 2", "v1.2", "100%D"})
        EXPECT_TRUE(LayoutNames::IsSafe(QString::fromUtf8(name))) << name;
}

TEST(LayoutDesktop, ToolWindowsComeBackOntoTheDesktop)
{
    const QRect desktop(0, 0, 1920, 1080);
    struct Case
    {
        LayoutToolWindow window;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 50, 300, 200, false}, {100, 50, 300, 200}},
        {{-500, 50, 300, 200, false}, {0, 50, 300, 200}}, // left of the desktop
        {{2500, 50, 300, 200, false}, {1620, 50, 300, 200}}, // beyond its right edge: the right sides meet
        {{1800, 50, 300, 200, false}, {1800, 50, 300, 200}}, // partly off the desktop stays
        {{1920, 50, 300, 200, false}, {1920, 50, 300, 200}}, // exactly at the right edge stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnDesktop(c.window, desktop), c.expected) << c.window.Left;
    // A desktop that does not start at 0.
    EXPECT_EQ(KeepOnDesktop({-10, 0, 300, 300, false}, QRect(-1280, 0, 3200, 1080)).left(), -10);
    EXPECT_EQ(KeepOnDesktop({-2000, 0, 300, 300, false}, QRect(-1280, 0, 3200, 1080)).left(), -1280);
}

} // namespace
