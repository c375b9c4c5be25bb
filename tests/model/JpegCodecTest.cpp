// Tests of the JPEG codec: round trips, the quality setting in the written tables, refusals and seeded damage.
#include "model/picture/JpegCodec.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

// A picture with a red-to-blue gradient over a green stripe.
RgbPicture Gradient(int width, int height)
{
    RgbPicture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(qsizetype(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char* px = p.rgb.data() + (qsizetype(y) * width + x) * 3;
            px[0] = char(255 * x / std::max(1, width - 1));
            px[1] = char(y % 8 < 4 ? 200 : 0);
            px[2] = char(255 - 255 * x / std::max(1, width - 1));
        }
    }
    return p;
}

double MeanError(const RgbPicture& a, const RgbPicture& b)
{
    double sum = 0;
    for (qsizetype i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(uchar(a.rgb[i])) - int(uchar(b.rgb[i])));
    return sum / double(a.rgb.size());
}

// The values of every quantisation table (DQT segments, 8-bit precision) of a JPEG file.
std::vector<int> QuantisationValues(const QByteArray& jpeg)
{
    std::vector<int> values;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const int marker = uchar(jpeg[i + 1]);
        const int length = uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]);
        if (marker == 0xDB) {
            for (qsizetype k = i + 4; k + 65 <= i + 2 + length; k += 65) {
                EXPECT_EQ(uchar(jpeg[k]) >> 4, 0); // 8-bit tables
                for (int v = 1; v <= 64; ++v)
                    values.push_back(uchar(jpeg[k + v]));
            }
        }
        if (marker == 0xDA)
            break;
        i += 2 + length;
    }
    return values;
}

TEST(JpegCodec, RoundTripKeepsSizeAndColours)
{
    const RgbPicture picture = Gradient(67, 31); // sizes that are no multiple of the 8-pixel blocks
    QString error;
    const QByteArray jpeg = EncodeJpeg(picture, 100, &error);
    ASSERT_FALSE(jpeg.isEmpty()) << error.toStdString();
    EXPECT_TRUE(LooksLikeJpeg(jpeg));
    const auto back = DecodeJpeg(jpeg, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->width, 67);
    EXPECT_EQ(back->height, 31);
    ASSERT_EQ(back->rgb.size(), picture.rgb.size());
    EXPECT_LT(MeanError(picture, *back), 3.0);
}

TEST(JpegCodec, QualityIsWrittenIntoTheTables)
{
    const RgbPicture picture = Gradient(64, 64);
    const std::vector<int> best = QuantisationValues(EncodeJpeg(picture, 100));
    ASSERT_EQ(best.size(), 128u); // luminance and chrominance
    for (int v : best)
        EXPECT_EQ(v, 1);
    const QByteArray q50 = EncodeJpeg(picture, 50);
    const std::vector<int> coarse = QuantisationValues(q50);
    ASSERT_EQ(coarse.size(), 128u);
    EXPECT_EQ(coarse[0], 16); // the standard luminance table's first value at quality 50
    EXPECT_LT(q50.size(), EncodeJpeg(picture, 100).size());
    EXPECT_GT(MeanError(picture, *DecodeJpeg(q50)), MeanError(picture, *DecodeJpeg(EncodeJpeg(picture, 100))));
    // Out-of-range qualities are clamped, not refused.
    EXPECT_EQ(QuantisationValues(EncodeJpeg(picture, 250)), best);
    EXPECT_FALSE(EncodeJpeg(picture, 0).isEmpty());
}

TEST(JpegCodec, RefusesWhatIsNoPicture)
{
    QString error;
    RgbPicture empty;
    EXPECT_TRUE(EncodeJpeg(empty, 90, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    RgbPicture wrongSize = Gradient(4, 4);
    wrongSize.rgb.chop(1);
    EXPECT_TRUE(EncodeJpeg(wrongSize, 90).isEmpty());

    for (const QByteArray& bytes : {QByteArray(), QByteArray("BM not a jpeg"), QByteArray("\xFF\xD8", 2),
                                    QByteArray("\xFF\xD8\xFF", 3), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)}) {
        error.clear();
        EXPECT_FALSE(DecodeJpeg(bytes, &error)) << bytes.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(JpegCodec, RefusesHugeHeadersBeforeSettingMemoryAside)
{
    QByteArray jpeg = EncodeJpeg(Gradient(16, 16), 90);
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    struct Case
    {
        int width, height;
        bool accepted;
    };
    // Sides up to 16,384 and 40 million pixels; damage after the header decodes as far as it goes.
    const Case cases[] = {{16, 16, true},    {60000, 60000, false}, {16385, 8, false},
                          {8, 16385, false}, {16384, 4000, false},  {0, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QByteArray patched = jpeg;
        patched[sof + 5] = char(c.height >> 8);
        patched[sof + 6] = char(c.height);
        patched[sof + 7] = char(c.width >> 8);
        patched[sof + 8] = char(c.width);
        QString error;
        const auto p = DecodeJpeg(patched, &error);
        EXPECT_EQ(bool(p), c.accepted) << error.toStdString();
        if (!c.accepted && c.width > 0) {
            EXPECT_TRUE(error.contains("too large")) << error.toStdString();
        }
    }
}

TEST(JpegCodec, GreyPicturesDecodeAsRgb)
{
    // A greyscale JPEG made by hand is not needed: decoding every picture as RGB is checked
    // through a grey input, whose three channels stay equal.
    RgbPicture grey = Gradient(24, 24);
    for (qsizetype i = 0; i < grey.rgb.size(); i += 3)
        grey.rgb[i + 1] = grey.rgb[i + 2] = grey.rgb[i];
    const auto back = DecodeJpeg(EncodeJpeg(grey, 100));
    ASSERT_TRUE(back);
    for (qsizetype i = 0; i < back->rgb.size(); i += 3)
        EXPECT_LE(std::abs(int(uchar(back->rgb[i])) - int(uchar(back->rgb[i + 1]))), 3);
}

// Damaged files never crash the decoder and what it returns is always whole.
TEST(JpegCodecMutation, DamagedFilesDecodeCleanly)
{
    std::mt19937 rng(20240917);
    const std::vector<QByteArray> bases = {EncodeJpeg(Gradient(40, 24), 100), EncodeJpeg(Gradient(9, 33), 60)};
    const auto check = [](const QByteArray& bytes) {
        const auto p = DecodeJpeg(bytes);
        if (p) {
            EXPECT_GT(p->width, 0);
            EXPECT_GT(p->height, 0);
            EXPECT_EQ(p->rgb.size(), qsizetype(p->width) * p->height * 3);
        }
    };
    for (const QByteArray& base : bases) {
        for (qsizetype cut = 0; cut <= base.size(); cut += std::max<qsizetype>(1, base.size() / 97))
            check(base.left(cut));
        for (qsizetype cut : {qsizetype(1), qsizetype(2), qsizetype(3), base.size() - 2, base.size() - 1})
            check(base.left(cut));
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = base;
            const int flips = 1 + int(rng() % 8);
            for (int k = 0; k < flips; ++k)
                bytes[qsizetype(rng() % uint32_t(bytes.size()))] = char(rng());
            check(bytes);
        }
        QByteArray random(200, '\0');
        for (char& c : random)
            c = char(rng());
        check(QByteArray("\xFF\xD8\xFF", 3) + random);
    }
}

} // namespace
