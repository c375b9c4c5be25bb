// Tests of the checks a lap file passes before it is decoded: length, timer model, split count.
#include "model/lapfile/LapImageCheck.h"
#include "support/LapImageBuilder.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <random>

namespace {

// Builds a sound image with the given size, timer model and split count. Each lap passes its index
// as the last argument, so the laps differ from one another.
QByteArray Image(uint32_t size, uint16_t model, int laps, uint8_t splits = 0)
{
    LapImageBuilder b(size);
    b.SetModel(model);
    b.SetSplitCount(splits);
    for (int i = 0; i < laps; ++i)
        b.AddLap(LapImageBuilder::MakeLap(150, 500.0, 1000, 1, i));
    return b.Build();
}

// A fixed seed makes the noise, and any failure it causes, repeat on every run. Only the low byte
// of each 32-bit draw is kept.
QByteArray Noise(int size, uint32_t seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random() & 0xFF);
    return bytes;
}

// 4 sizes × 4 models × 0 or 2 laps gives 32 images, all with 3 splits. An empty string means the
// check found no problem.
TEST(LapImageCheck, SoundImagesOfEverySizeAndModelPassAlsoWithoutLaps)
{
    for (uint32_t size : {LapImageBuilder::kSmallImage, LapImageBuilder::kMediumImage, LapImageBuilder::kLargeImage,
                          LapImageBuilder::kHugeImage})
        for (uint16_t model : {4815, 4937, 5261, 5388})
            for (int laps : {0, 2}) {
                SCOPED_TRACE(testing::Message() << size << " " << model << " " << laps);
                EXPECT_EQ(LapImageProblem(Image(size, model, laps, 3)), QString());
            }
}

TEST(LapImageCheck, EachRefusalSaysWhy)
{
    const QByteArray sound = Image(LapImageBuilder::kMediumImage, 5388, 2);
    QByteArray magnetSplits = sound;
    magnetSplits[294912 + 0x7F04] = char(0x80); // splits from the magnet count, which is 0: 255 splits
    magnetSplits[294912 + 0x7F05] = char(0);
    QByteArray zeroModel = sound;
    // Zeroing the big-endian model word at 0x7FA8/0x7FA9 leaves the rest of the image sound, so
    // only the model check can fail.
    zeroModel[294912 + 0x7FA8] = char(0);
    zeroModel[294912 + 0x7FA9] = char(0);
    struct Case
    {
        const char* what;
        QByteArray image;
        const char* reason;
    };
    // A short file is measured against the smallest memory size that is larger than it: 1 and 5000
    // bytes against 98304, 100000 against 327680, and 2228223 against 2228224. Anything over
    // 2228224 is too long.
    const Case cases[] = {
        {"empty", QByteArray(), "The file is empty."},
        {"one byte", QByteArray(1, '\0'),
         "The file is cut short at byte 1 of the 98304 bytes of a lap timer's memory."},
        {"cut", sound.left(100000),
         "The file is cut short at byte 100000 of the 327680 bytes of a lap timer's memory."},
        {"one byte short", Image(LapImageBuilder::kHugeImage, 4815, 1).left(2228223),
         "The file is cut short at byte 2228223 of the 2228224 bytes of a lap timer's memory."},
        {"too long", QByteArray(2228225, '\0'),
         "The file is 2228225 bytes, larger than any lap timer memory (2228224 bytes)."},
        {"random bytes", Noise(5000, 1),
         "The file is cut short at byte 5000 of the 98304 bytes of a lap timer's memory."},
        {"erased memory", QByteArray(327680, char(0xFF)),
         "It is not a lap file of any timer model: its settings name the model 65535."},
        {"no model", zeroModel, "It is not a lap file of any timer model: its settings name the model 0."},
        {"split byte", magnetSplits, "Its header is damaged: it names 255 split points, a timer holds at most 8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LapImageProblem(c.image), QString(c.reason));
    }
    // Random bytes of a memory size fail on the model word.
    EXPECT_TRUE(LapImageProblem(Noise(327680, 2)).startsWith("It is not a lap file of any timer model"));
}

// Forty cut points drawn with seed 11 from [0, size). Every prefix must give some reason, and a
// cut of 0 gives the empty-file message.
TEST(LapImageCheck, EveryTruncationOfASoundFileIsRefusedAndTheFileIsReadWhole)
{
    const QByteArray sound = Image(LapImageBuilder::kLargeImage, 5261, 3, 2);
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const auto cut = qsizetype(random() % uint32_t(sound.size()));
        SCOPED_TRACE(cut);
        EXPECT_FALSE(LapImageProblem(sound.left(cut)).isEmpty());
    }
    // Through a device: the whole file is read, and a file longer than any memory is refused by its size.
    QByteArray bytes = sound;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(LapFileProblem(device), QString());
    QByteArray huge(2228224 + 4096, '\0');
    QBuffer big(&huge);
    ASSERT_TRUE(big.open(QIODevice::ReadOnly));
    // The quoted length is 2228224 + 4096 = 2232320, the whole buffer, so the device check sees
    // the full file size.
    EXPECT_EQ(LapFileProblem(big), "The file is 2232320 bytes, larger than any lap timer memory (2228224 bytes).");
}

} // namespace
