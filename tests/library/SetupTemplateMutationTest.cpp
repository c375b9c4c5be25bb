// Seeded mutation tests: damaged setup templates load within the sheet's bounds or are refused whole, never crash.
#include "library/setup/SetupTemplate.h"
#include "support/KartSetupPrinter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(SetupTemplateMutation, DamagedTemplatesLoadWithinBounds)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.set");
    KartSetupData sheet;
    for (int i = 0; i < kSetupComboCount; ++i)
        sheet.combos[size_t(i)] = QStringLiteral("value %1").arg(i);
    sheet.notes = QStringLiteral("a\nb\nc\nd");
    sheet.engineComment = QStringLiteral("e\nf");
    sheet.toeIn = 5;
    sheet.camberTop = 3;
    sheet.camberBottom = 4;
    sheet.date = QDate(2024, 1, 2);
    sheet.time = QTime(3, 4, 5);
    ASSERT_TRUE(SetupTemplate::Save(good, sheet, {"Bottom"}));
    const QByteArray base = ReadFileBytes(good);
    // Values a damaged file might hold where numbers belong.
    const QByteArray numbers[] = {"2147483647", "-2147483648", "99999999999", "$FFFFFFFF", "0x7fffffff", "-0",
                                  "",           "\xFF\xFE",    "1e9"};
    std::mt19937 random(31337);
    const QString damaged = dir.filePath("damaged.set");
    for (int round = 0; round < 240; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes = base;
        switch (round % 4) {
        case 0: bytes.truncate(qsizetype(random() % uint32_t(bytes.size() + 1))); break;
        case 1:
            for (int k = 0, n = 1 + int(random() % 20); k < n; ++k)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
            break;
        case 2: { // a number key's value replaced
            const char* keys[] = {"MemoCount=", "Top=", "Bottom=", "Position=", "Year="};
            const QByteArray key = keys[random() % 5];
            const qsizetype at = bytes.indexOf(key);
            if (at >= 0) {
                const qsizetype end = bytes.indexOf('\n', at);
                bytes.replace(at + key.size(), (end < 0 ? bytes.size() : end) - at - key.size(),
                              numbers[random() % std::size(numbers)]);
            }
            break;
        }
        default:
            bytes.insert(qsizetype(random() % uint32_t(bytes.size() + 1)),
                         QByteArray(1 + random() % 40, char(random())));
            break;
        }
        ASSERT_TRUE(WriteFileBytes(damaged, bytes));
        KartSetupData loaded = sheet;
        QString error;
        if (!SetupTemplate::Load(damaged, loaded, {"Bottom"}, &error)) {
            // Damage that leaves no template (the section's heading hit, a NUL byte) refuses the file whole.
            EXPECT_TRUE(error.contains(damaged)) << error.toStdString();
            EXPECT_EQ(loaded, sheet);
            continue;
        }
        EXPECT_FALSE(bytes.contains('\0'));
        EXPECT_TRUE(loaded.camberTop >= 0 && loaded.camberTop <= 8);
        EXPECT_TRUE(loaded.camberBottom >= 0 && loaded.camberBottom <= 8);
        EXPECT_GE(loaded.toeIn, KartSetupData::kToeInMin);
        EXPECT_LE(loaded.toeIn, KartSetupData::kToeInMax);
        EXPECT_LE(SetupTemplate::MemoLines(loaded.notes).size(), SetupTemplate::kMaxMemoLines);
        EXPECT_LE(SetupTemplate::MemoLines(loaded.engineComment).size(), SetupTemplate::kMaxMemoLines);
        EXPECT_EQ(loaded.date, sheet.date);
        EXPECT_EQ(loaded.time, sheet.time);
        // Saving what was loaded and loading it again gives the same sheet. (Memos of thousands of
        // lines, from a damaged count, are left out here: writing them is slow, not wrong.)
        if (loaded.notes.count(QLatin1Char('\n')) + loaded.engineComment.count(QLatin1Char('\n')) > 100)
            continue;
        const QString again = dir.filePath("again.set");
        QFile::remove(again);
        ASSERT_TRUE(SetupTemplate::Save(again, loaded, {"Bottom"}));
        KartSetupData reloaded = loaded;
        ASSERT_TRUE(SetupTemplate::Load(again, reloaded, {"Bottom"}));
        EXPECT_EQ(reloaded, loaded);
    }
}

TEST(SetupTemplateMutation, RandomBytesAndOtherFilesAreRefusedAndTheSheetStays)
{
    QTemporaryDir dir;
    KartSetupData sheet;
    for (int i = 0; i < kSetupComboCount; ++i)
        sheet.combos[size_t(i)] = QStringLiteral("kept %1").arg(i);
    sheet.notes = QStringLiteral("notes");
    sheet.engineComment = QStringLiteral("engine");
    sheet.toeIn = -3;
    sheet.camberTop = 2;
    sheet.camberBottom = 6;
    sheet.date = QDate(2025, 5, 6);
    sheet.time = QTime(7, 8, 9);
    std::mt19937 random(4711);
    const QString path = dir.filePath("broken.set");
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes;
        switch (round % 4) {
        case 0: // random bytes of every size up to a few kilobytes
            bytes.resize(qsizetype(random() % 6000));
            for (char& b : bytes)
                b = char(random());
            break;
        case 1: // printable noise: text, but no template
            bytes.resize(1 + qsizetype(random() % 3000));
            for (char& b : bytes)
                b = char(32 + random() % 95);
            break;
        case 2: { // another INI file: a sheet's key in any section but "Setup", or a layout's "SETUP" section
            const char* sections[] = {"Layout", "Memo", "Caster", "Setups", "Set up"};
            bytes = random() % 3 == 0
                ? QByteArray("[Layout]\nName=race\n[SETUP]\nMainLeft=10\nCh1Enable=1\n")
                : QByteArray("[") + sections[random() % std::size(sections)] + "]\nRaceNameCombo=x\nTop=3\n";
            break;
        }
        default: // a template followed or preceded by binary data
            bytes = "[Setup]\nRaceNameCombo=x\n";
            bytes.insert(qsizetype(random() % uint32_t(bytes.size() + 1)), QByteArray(1 + random() % 8, '\0'));
            break;
        }
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        KartSetupData loaded = sheet;
        QString error;
        EXPECT_FALSE(SetupTemplate::Load(path, loaded, {"Bottom"}, &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(loaded, sheet);
    }
}

} // namespace
