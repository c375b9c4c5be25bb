// Tests of the split point file: its bytes, the refusal of files that are none, the round trip on disk, seeded mutations.
#include "link/SplitPointFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>

namespace {

SplitPointSet Set(uint8_t count, std::array<uint16_t, 8> distances)
{
    SplitPointSet set;
    set.count = count;
    set.distances = distances;
    return set;
}

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

TEST(SplitPointFile, ThreePointsAreByteExact)
{
    const SplitPointSet set = Set(3, {100, 200, 300, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    EXPECT_EQ(SplitPointFileBytes(set),
              Hex("0300"
                  "6400c8002c01ffffffffffffffffffff"
                  "0300030003000300030003000300"));
}

TEST(SplitPointFile, SlotsAreWrittenSortedWithEmptySlotsLast)
{
    const SplitPointSet set = Set(8, {853, 284, 569, 12, 65534, 1000, 999, 0});
    EXPECT_EQ(SplitPointFileBytes(set),
              Hex("0800"
                  "00000c001c0139025503e703e803feff"
                  "0800080008000800080008000800"));
    EXPECT_EQ(SplitPointFileBytes(Set(0, SplitPointSet{}.distances)),
              Hex("0000ffffffffffffffffffffffffffffffff0000000000000000000000000000"));
}

TEST(SplitPointFile, ParseKeepsTheStoredOrderAndRefusesWhatIsNoSplitPointFile)
{
    struct Case
    {
        QByteArray bytes;
        bool accepted;
        uint8_t count;
        QString error;
    };
    const QByteArray good = Hex("0200f401640064000000ffffffffffffffff0200020002000200020002000200");
    const Case cases[] = {
        {good, true, 2, {}},
        {Hex("0801") + good.mid(2), true, 8, {}}, // the count is the low byte
        {Hex("0900") + good.mid(2), false, 0,
         "\"x.spl\" is not a split point file: it holds 9 split points, a split point file at most 8."},
        {Hex("ff00") + good.mid(2), false, 0,
         "\"x.spl\" is not a split point file: it holds 255 split points, a split point file at most 8."},
        {good.left(31), false, 0, "\"x.spl\" is not a split point file: it holds 31 bytes, a split point file 32."},
        {good + '\0', false, 0, "\"x.spl\" is not a split point file: it holds 33 bytes, a split point file 32."},
        {QByteArray(), false, 0, "\"x.spl\" is not a split point file: it holds 0 bytes, a split point file 32."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        SplitPointSet set = Set(5, {1, 2, 3, 4, 5, 6, 7, 8});
        QString error;
        EXPECT_EQ(ParseSplitPointFile(c.bytes, QStringLiteral("x.spl"), set, &error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            EXPECT_EQ(set.count, c.count);
            EXPECT_EQ(set.distances,
                      (std::array<uint16_t, 8>{500, 100, 100, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})); // as stored
        } else {
            EXPECT_EQ(set, Set(5, {1, 2, 3, 4, 5, 6, 7, 8})); // untouched
        }
    }
}

TEST(SplitPointFile, SaveAndLoadOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Monza.spl"));
    const SplitPointSet set = Set(3, {150, 420, 777, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    QString error;
    ASSERT_TRUE(SaveSplitPointFile(path, set, &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), SplitPointFileBytes(set));
    SplitPointSet loaded;
    ASSERT_TRUE(LoadSplitPointFile(path, loaded, &error));
    EXPECT_EQ(loaded, set);

    // A large file is refused after reading one byte more than a split point file.
    const QString big = dir.filePath(QStringLiteral("big.spl"));
    ASSERT_TRUE(WriteFileBytes(big, QByteArray(1 << 20, '\x01')));
    EXPECT_FALSE(LoadSplitPointFile(big, loaded, &error));
    EXPECT_EQ(error,
              QStringLiteral("\"big.spl\" is not a split point file: it holds 33 bytes, a split point file 32."));
    EXPECT_EQ(loaded, set);

    EXPECT_FALSE(LoadSplitPointFile(dir.filePath(QStringLiteral("missing.spl")), loaded, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("\"missing.spl\" cannot be read: ")));
    // A save into a folder that does not exist fails and says so.
    EXPECT_FALSE(SaveSplitPointFile(dir.filePath(QStringLiteral("no/such/folder/x.spl")), set, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Seeded mutations: truncations, random bytes, boundary sizes, appended bytes. A file is taken
// exactly when it has 32 bytes and a count of at most 8, and then reads as stored.
TEST(SplitPointFileMutation, AcceptedExactlyWhenSizeAndCountAreRight)
{
    const QByteArray base = SplitPointFileBytes(Set(5, {10, 20, 30, 40, 50, 0xFFFF, 0xFFFF, 0xFFFF}));
    const qsizetype boundaries[] = {0, 1, 2, 17, 18, 31, 32, 33, 64};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        for (int round = 0; round < 500; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            QByteArray bytes = base;
            switch (random() % 5) {
            case 0: bytes.truncate(qsizetype(random() % 33)); break;
            case 1: bytes.resize(boundaries[random() % std::size(boundaries)], char(random())); break;
            case 2:
                for (int i = int(random() % 6); i >= 0; --i)
                    bytes[qsizetype(random() % 32)] = char(random());
                break;
            case 3: bytes[0] = char(random() % 16); break; // counts around the limit
            default: bytes.append(QByteArray(qsizetype(random() % 40), char(random()))); break;
            }
            SplitPointSet set;
            QString error;
            const bool accepted = ParseSplitPointFile(bytes, QStringLiteral("m.spl"), set, &error);
            const bool expected = bytes.size() == 32 && uint8_t(bytes[0]) <= 8;
            ASSERT_EQ(accepted, expected);
            EXPECT_EQ(error.isEmpty(), accepted);
            if (!accepted)
                continue;
            EXPECT_EQ(set.count, uint8_t(bytes[0]));
            for (int j = 0; j < 8; ++j)
                EXPECT_EQ(set.distances[size_t(j)], uint8_t(bytes[2 + 2 * j]) | (uint8_t(bytes[3 + 2 * j]) << 8));
        }
    }
}

} // namespace
