// Tests of the split point file: its bytes, the refusal of files that are none, the round trip on disk, seeded mutations.
#include "link/SplitPointFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <cstring>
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
    // Empty slots of 0 (a file saved without a lap file) stay behind the points, so the file reads again.
    const QByteArray zeros = SplitPointFileBytes(Set(2, {500, 100, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeros,
              Hex("0200"
                  "6400f401000000000000000000000000"
                  "0200020002000200020002000200"));
    SplitPointSet read;
    EXPECT_TRUE(ParseSplitPointFile(zeros, QStringLiteral("z.spl"), read));
}

TEST(SplitPointFile, ParseKeepsTheStoredOrderAndRefusesWhatIsNoSplitPointFile)
{
    struct Case
    {
        QByteArray bytes;
        bool accepted;
        QString error;
    };
    // Four points out of order (kept as stored), four empty slots, seven copies of the count.
    const QByteArray good = Hex("0400f401640064000000ffffffffffffffff0400040004000400040004000400");
    const auto with = [&good](qsizetype at, const char* hex) {
        QByteArray bytes = good;
        bytes.replace(at, qsizetype(std::strlen(hex) / 2), Hex(hex));
        return bytes;
    };
    const Case cases[] = {
        {good, true, {}},
        // Empty slots as a save without a lap file leaves them.
        {with(10, "0000000000000000"), true, {}},
        {with(10, "ffff0000ffff0000"), true, {}},
        {with(0, "0900"), false,
         "\"x.spl\" is not a split point file: it holds 9 split points, a split point file at most 8."},
        {with(0, "ff00"), false,
         "\"x.spl\" is not a split point file: it holds 255 split points, a split point file at most 8."},
        {good.left(31), false, "\"x.spl\" is not a split point file: it holds 31 bytes, a split point file 32."},
        {good + '\0', false, "\"x.spl\" is not a split point file: it holds 33 bytes, a split point file 32."},
        {QByteArray(), false, "\"x.spl\" is not a split point file: it holds 0 bytes, a split point file 32."},
        // What the file repeats disagrees.
        {with(0, "0401"), false, "\"x.spl\" is a damaged split point file: the high byte of its count is 1, not 0."},
        {with(18, "0500"), false, "\"x.spl\" is a damaged split point file: copy 1 of its count holds 5, not 4."},
        {with(30, "0480"), false, "\"x.spl\" is a damaged split point file: copy 7 of its count holds 32772, not 4."},
        {with(10, "ffbf"), false,
         "\"x.spl\" is a damaged split point file: slot 5 lies past its 4 points but holds 49151 (an empty slot "
         "holds 65535 or 0)."},
        {with(16, "0100"), false,
         "\"x.spl\" is a damaged split point file: slot 8 lies past its 4 points but holds 1 (an empty slot holds "
         "65535 or 0)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        SplitPointSet set = Set(5, {1, 2, 3, 4, 5, 6, 7, 8});
        QString error;
        EXPECT_EQ(ParseSplitPointFile(c.bytes, QStringLiteral("x.spl"), set, &error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            EXPECT_EQ(set.count, 4);
            for (int j = 0; j < 8; ++j) // as stored
                EXPECT_EQ(set.distances[size_t(j)], uint8_t(c.bytes[2 + 2 * j]) | (uint8_t(c.bytes[3 + 2 * j]) << 8));
            EXPECT_EQ(set.distances[0], 500);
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

// Whether `bytes` is a split point file that agrees with itself: 32 bytes, a count word of at most 8 stored eight
// times, every slot past the count empty (0xFFFF or 0). Worked out here word by word, apart from the reader.
bool SoundFile(const QByteArray& bytes)
{
    if (bytes.size() != 32)
        return false;
    const auto word = [&bytes](int at) { return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8)); };
    const uint16_t count = word(0);
    if (count > 8)
        return false;
    for (int at = 18; at < 32; at += 2) {
        if (word(at) != count)
            return false;
    }
    for (int j = count; j < 8; ++j) {
        if (word(2 + 2 * j) != 0xFFFF && word(2 + 2 * j) != 0)
            return false;
    }
    return true;
}

// Seeded mutations: truncations, random bytes, single bit flips, boundary sizes, appended bytes, counts around the
// limit. A file is taken exactly when it agrees with itself, and then reads as stored; a refused one says why and
// changes nothing.
TEST(SplitPointFileMutation, AcceptedExactlyWhenTheFileAgreesWithItself)
{
    const QByteArray bases[] = {SplitPointFileBytes(Set(5, {10, 20, 30, 40, 50, 0xFFFF, 0xFFFF, 0xFFFF})),
                                SplitPointFileBytes(Set(8, {900, 100, 300, 200, 800, 700, 600, 400})),
                                Hex("0000000000000000000000000000000000000000000000000000000000000000")};
    const qsizetype boundaries[] = {0, 1, 2, 17, 18, 31, 32, 33, 64};
    int accepted = 0, flippedPointsAccepted = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        for (int round = 0; round < 600; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            const QByteArray& base = bases[random() % std::size(bases)];
            QByteArray bytes = base;
            const int kind = int(random() % 6);
            switch (kind) {
            case 0: bytes.truncate(qsizetype(random() % 33)); break;
            case 1: bytes.resize(boundaries[random() % std::size(boundaries)], char(random())); break;
            case 2:
                for (int i = int(random() % 6); i >= 0; --i)
                    bytes[qsizetype(random() % 32)] = char(random());
                break;
            case 3: bytes[0] = char(random() % 16); break; // counts around the limit
            case 4: { // one bit flipped anywhere
                const uint32_t bit = random() % 256;
                bytes[qsizetype(bit / 8)] = char(bytes[qsizetype(bit / 8)] ^ (1 << (bit % 8)));
                break;
            }
            default: bytes.append(QByteArray(qsizetype(random() % 40), char(random()))); break;
            }
            SplitPointSet set = Set(7, {7, 7, 7, 7, 7, 7, 7, 0xFFFF});
            QString error;
            const bool taken = ParseSplitPointFile(bytes, QStringLiteral("m.spl"), set, &error);
            ASSERT_EQ(taken, SoundFile(bytes));
            EXPECT_EQ(error.isEmpty(), taken);
            if (!taken) {
                EXPECT_TRUE(error.startsWith(QStringLiteral("\"m.spl\" is "))) << error.toStdString();
                EXPECT_EQ(set, Set(7, {7, 7, 7, 7, 7, 7, 7, 0xFFFF}));
                continue;
            }
            ++accepted;
            EXPECT_EQ(set.count, uint8_t(bytes[0]));
            for (int j = 0; j < 8; ++j)
                EXPECT_EQ(set.distances[size_t(j)], uint8_t(bytes[2 + 2 * j]) | (uint8_t(bytes[3 + 2 * j]) << 8));
            // A flipped bit inside a point within the count cannot be told from a real point: read as stored.
            if (kind == 4 && bytes != base)
                ++flippedPointsAccepted;
        }
    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(flippedPointsAccepted, 10);
}

} // namespace
