// Tests of the setup database opener: the shipped file opens, a missing one is never created, a damaged one is refused.
#include "app/SetupDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path comes from the build-defined staged data folder.
QString ShippedDatabase()
{
    return QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Database/Trelvik.ABS");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SetupDatabase, ShippedFileOpensWithItsSetupTableAndCloses)
{
    QTemporaryDir dir;
    // The tests open a copy in a temporary folder, so the staged file itself is never opened or
    // changed.
    const QString copy = dir.filePath("Trelvik.ABS");
    ASSERT_TRUE(QFile::copy(ShippedDatabase(), copy)) << ShippedDatabase().toStdString();
    TSetupDatabase db;
    EXPECT_EQ(db.Open(copy), TSetupDatabase::OpenResult::Opened) << db.ErrorText().toStdString();
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(db.TableName(), "setup");
    EXPECT_EQ(db.DatabaseName(), "trelvik_db");
    db.Close();
    EXPECT_FALSE(db.Connected());
}

TEST(SetupDatabase, MissingFileIsReportedAndNotCreated)
{
    QTemporaryDir dir;
    // The DataBase subfolder does not exist; Open must neither create it nor create the file.
    const QString path = dir.filePath("DataBase/Trelvik.ABS");
    TSetupDatabase db;
    EXPECT_EQ(db.Open(path), TSetupDatabase::OpenResult::Missing);
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(db.ErrorText(), "Database file does not exist");
    EXPECT_FALSE(QFileInfo::exists(path));
    // Also when the folder exists.
    const QString inRoot = dir.filePath("Trelvik.ABS");
    EXPECT_EQ(db.Open(inRoot), TSetupDatabase::OpenResult::Missing);
    EXPECT_FALSE(QFileInfo::exists(inRoot));
}

TEST(SetupDatabase, DamagedFilesAreRefusedAndLeftUntouched)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The 16-byte SQLite magic string is followed by 84 bytes of 0xFF, filling a 100-byte SQLite
    // header; the file starts like a database but its header fields are unusable.
    QByteArray sqliteHeaderOnly("SQLite format 3\0", 16);
    sqliteHeaderOnly.append(84, '\xff');
    const Case cases[] = {
        {"text file", QByteArray("this is no database\n")},
        {"empty file", QByteArray()},
        {"header then garbage", sqliteHeaderOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Trelvik.ABS");
        WriteBytes(path, c.bytes);
        TSetupDatabase db;
        EXPECT_EQ(db.Open(path), TSetupDatabase::OpenResult::Unreadable);
        EXPECT_FALSE(db.Connected());
        EXPECT_FALSE(db.ErrorText().isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are read back after the refusal to show that Open wrote nothing to a damaged
        // file.
        EXPECT_EQ(f.readAll(), c.bytes);
    }
}

TEST(SetupDatabase, FolderInPlaceOfTheFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Trelvik.ABS");
    // A folder at the database path exists but is not a file, so Open reports Unreadable rather
    // than Missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Trelvik.ABS"));
    TSetupDatabase db;
    EXPECT_EQ(db.Open(path), TSetupDatabase::OpenResult::Unreadable);
    EXPECT_FALSE(db.Connected());
}
