// Seeded mutation test: damaged driver files (both container forms) are read within bounds or refused, never crash.
#include "library/driver/DriverFile.h"
#include "library/driver/DriverList.h"
#include "model/containers/SingleFileWrapper.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray Mutate(const QByteArray& base, std::mt19937& random)
{
    QByteArray bytes = base;
    switch (random() % 4) {
    case 0: bytes.truncate(qsizetype(random() % uint32_t(bytes.size() + 1))); break;
    case 1:
        for (int k = 0, n = 1 + int(random() % 12); k < n; ++k)
            bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
        break;
    case 2: { // boundary values over counts, sizes and offsets near either end
        const bool atEnd = random() % 2;
        for (int k = 0, n = 1 + int(random() % 4); k < n; ++k) {
            const uint32_t span = std::min<uint32_t>(120, uint32_t(bytes.size()));
            const qsizetype at = atEnd ? bytes.size() - 1 - qsizetype(random() % span) : qsizetype(random() % span);
            const char fill = random() % 2 ? '\xFF' : '\x00';
            for (qsizetype j = 0; j < 8 && at + j < bytes.size(); ++j)
                bytes[at + j] = fill;
        }
        break;
    }
    default: bytes.replace(qsizetype(random() % uint32_t(bytes.size())), 24, QByteArray(24, char(random()))); break;
    }
    return bytes;
}

TEST(DriverFileMutation, DamagedDriverFilesNeverCrash)
{
    QTemporaryDir dir;
    DriverRecord driver;
    driver.Name = QStringLiteral("Anna");
    driver.Height = QStringLiteral("168");
    driver.Weight = QStringLiteral("58");
    driver.ExtraWeight = QStringLiteral("2");
    driver.Serial = QStringLiteral("4711");
    driver.Picture = QByteArray(2000, '\x42');
    ASSERT_TRUE(DriverFile::Write(dir.filePath("zip.vdr"), driver));
    const QByteArray bases[] = {ReadFileBytes(dir.filePath("zip.vdr")),
                                ReadFileBytes(QStringLiteral(TRELVIK_TEST_DATA_DIR "/sfds/driver-old.vdr"))};
    ASSERT_FALSE(bases[0].isEmpty());
    ASSERT_FALSE(bases[1].isEmpty());
    std::mt19937 random(8128);
    const QString damaged = dir.filePath("drivers/damaged.vdr");
    ASSERT_TRUE(QDir(dir.path()).mkdir("drivers"));
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const QByteArray bytes = Mutate(bases[round % 2], random);
        ASSERT_TRUE(WriteFileBytes(damaged, bytes));
        const auto full = DriverFile::Read(damaged, true);
        const auto listed = SearchDrivers(dir.filePath("drivers"));
        ASSERT_LE(listed.size(), 1u);
        if (!listed.empty()) {
            EXPECT_LE(listed[0].Name.size(), kMaxDriverListText);
            EXPECT_LE(listed[0].Serial.size(), kMaxDriverListText);
            EXPECT_FALSE(listed[0].Name.isEmpty());
        }
        if (!full)
            continue;
        ++read;
        EXPECT_LE(full->Picture.size(), bytes.size() * 1100 + 4096); // no more than the data could inflate to
        // Read soundly: every entry of a ZIP driver that is there could be read, none was taken as empty.
        if (const auto archive = TSingleFileWrapper::Initialize(damaged, false)) {
            for (const char* entry : {"Name", "Height", "Weight", "ExtraWeight", "Serial", "Picture"})
                EXPECT_TRUE(!archive->HasEntry(entry) || archive->ReadFile(entry).has_value()) << entry;
        }
    }
    EXPECT_GT(read, 0); // some damage leaves a readable driver; those paths ran too
}

} // namespace
