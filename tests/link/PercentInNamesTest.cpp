// Names from outside that hold "%1" or "%2" come back in file names and messages as they were given: a value put
// into a text before the next one must never be searched for the next value's place.
#include "link/SplitPointFile.h"
#include "model/lapfile/LapFile.h"
#include "model/track/ReferenceTrack.h"
#include "platform/report/ReportJpegWriter.h"
#include "platform/report/ReportTemplateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A file of the given size without writing its bytes (the system leaves a hole).
bool MakeSizedFile(const QString& path, qint64 size)
{
    // QFile::resize on the newly opened, empty file extends it to `size`; the && skips the resize
    // when the open fails, so a false result means either step failed.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// Each case names one route by which a name from outside reaches a message or a file name, and
// what must survive that route unchanged.
struct MessageCase
{
    // Passed to SCOPED_TRACE, so a failing expectation names its case.
    const char* what;
    QString name;                                              // the name from outside, placed in a temporary folder
    std::function<QString(const QString& path)> message;       // what the program says or makes of it
    std::function<QString(const QString& path)> expectedPiece; // a piece the message must hold unchanged
    QString mustNotHold;                                       // what a chained substitution leaves behind
};

// Every name holds at least one of "%1" or "%2", and every expected piece quotes that name as it
// was given.
TEST(PercentInNames, ReachMessagesAndFileNamesUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The two report page cases expect the page number to go in front of the extension as
    // "_<page>": "Kart%1.jpg" with page 1 becomes "Kart%1_1.jpg", and "Lap %2 of %1.jpeg" with
    // page 12 becomes "Lap %2 of %1_12.jpeg".
    const std::vector<MessageCase> cases = {
        {"report page picture", QStringLiteral("Kart%1.jpg"),
         [](const QString& path) { return ReportJpegPageFile(path, 1); },
         [&](const QString&) { return QDir(dir.path()).filePath(QStringLiteral("Kart%1_1.jpg")); },
         QStringLiteral("%3")},
        {"report page picture, %2 before the page", QStringLiteral("Lap %2 of %1.jpeg"),
         [](const QString& path) { return ReportJpegPageFile(path, 12); },
         [&](const QString&) { return QDir(dir.path()).filePath(QStringLiteral("Lap %2 of %1_12.jpeg")); },
         QStringLiteral("%3")},
        {"split point file of the wrong size", QStringLiteral("Race 100%1.spf"),
         [](const QString& path) {
             // The 33 zero bytes are refused for their size alone, and the message quotes only the
             // file name, not the folder.
             SplitPointSet set;
             QString error;
             EXPECT_FALSE(ParseSplitPointFile(QByteArray(33, '\0'), QFileInfo(path).fileName(), set, &error));
             return error;
         },
         [](const QString&) { return QStringLiteral("\"Race 100%1.spf\" is not a split point file: it holds 33 bytes"); },
         QStringLiteral("%2")},
        {"split point file counting too many", QStringLiteral("Race %1%2.spf"),
         [](const QString& path) {
             // A 32-byte file whose count word is 9 is refused because it holds more than eight
             // points.
             QByteArray bytes(SplitPointFileSize, '\0');
             bytes[0] = char(9);
             SplitPointSet set;
             QString error;
             EXPECT_FALSE(ParseSplitPointFile(bytes, QFileInfo(path).fileName(), set, &error));
             // This name holds both "%1" and "%2", so neither marker can be checked for absence;
             // mustNotHold stays empty and the check below is skipped.
             return error;
         },
         [](const QString&) { return QStringLiteral("\"Race %1%2.spf\" is not a split point file: it holds 9 split"); },
         QString()},
        {"lap file too large", QStringLiteral("Run %1.lap"),
         [](const QString& path) {
             // 3 * 1024 * 1024 = 3145728 bytes, the number the expected piece quotes after the
             // full path.
             EXPECT_TRUE(MakeSizedFile(path, 3 * 1024 * 1024));
             TLapFile lap;
             QString error;
             EXPECT_FALSE(lap.LoadFile(path, &error));
             return error;
         },
         [](const QString& path) { return path + QStringLiteral(" is 3145728 bytes"); }, QStringLiteral("%3")},
        {"track of an unknown version", QStringLiteral("Ring %1"),
         [](const QString& path) {
             TReferenceTrack track;
             QString error;
             // The bytes "9\r\n" give a version line of 9, and the ".ref" name passed in is the
             // one the message must quote.
             EXPECT_FALSE(track.LoadFromBytes("9\r\n", path + QStringLiteral(".ref"), &error));
             return error;
         },
         [](const QString& path) { return path + QStringLiteral(".ref has version 9,"); }, QStringLiteral("%2")},
        {"report template too large", QStringLiteral("Session %1.fr3"),
         [](const QString& path) {
             // One byte over kMaxReportTemplateBytes is enough for the refusal; the message quotes
             // the file name in quotes, not the path.
             EXPECT_TRUE(MakeSizedFile(path, kMaxReportTemplateBytes + 1));
             ReportTemplate report;
             QString error;
             EXPECT_FALSE(LoadReportTemplate(path, &report, &error));
             return error;
         },
         [](const QString&) { return QStringLiteral("\"Session %1.fr3\" is larger than 32 MB"); }, QStringLiteral("%2")},
    };
    // Each case builds its path in the temporary folder, so the files that cases create are
    // removed with the folder.
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(dir.path()).filePath(c.name);
        const QString message = c.message(path);
        // The whole message is printed on failure, so a changed "%1" can be seen directly.
        EXPECT_TRUE(message.contains(c.expectedPiece(path))) << message.toStdString();
        // An empty mustNotHold means that every marker could legitimately appear in the name
        // itself.
        if (!c.mustNotHold.isEmpty()) {
            EXPECT_FALSE(message.contains(c.mustNotHold)) << message.toStdString();
        }
    }
}

} // namespace
