// Seeded mutation test of the grid layout reader: damaged, truncated and extreme layout files restore within bounds.
#include "GridTestGrid.h"
#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridLayoutFile.h"
#include "support/DamagedFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// Writes a three-column layout under the "cxTracksView" section into an in-memory ini and returns
// its bytes. Each column has width 111, ascending sort and sort index 0. Both tests damage these
// bytes.
QByteArray ValidLayout()
{
    IniFile ini{QString()};
    GridLayout layout;
    for (const char* name : {"cxTracksView_TrackName", "cxTracksView_Key", "cxTracksView_OriginalLength"}) {
        GridLayoutColumn c;
        c.name = name;
        c.width = 111;
        c.sortOrder = GridSortOrder::Ascending;
        c.sortIndex = 0;
        layout.columns.push_back(c);
    }
    WriteGridLayout(ini, "cxTracksView", layout);
    return ini.ToBytes();
}

// These are the limits any restored layout must keep: no more than kMaxGridLayoutColumns columns,
// no empty names, widths from 0 to kMaxGridColumnWidth, sort and group indexes from -1 to
// kMaxGridLayoutColumns, and a sort order value no higher than 2.
void CheckBounds(const GridLayout& layout)
{
    EXPECT_LE(layout.columns.size(), size_t(kMaxGridLayoutColumns));
    for (const GridLayoutColumn& c : layout.columns) {
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_GE(c.width, 0);
        EXPECT_LE(c.width, kMaxGridColumnWidth);
        EXPECT_GE(c.sortIndex, -1);
        EXPECT_LE(c.sortIndex, kMaxGridLayoutColumns);
        EXPECT_GE(c.groupIndex, -1);
        EXPECT_LE(c.groupIndex, kMaxGridLayoutColumns);
        EXPECT_LE(int(c.sortOrder), 2);
    }
}

// Reads the bytes as a layout file and restores a view from it.
void Exercise(const QByteArray& bytes, const QString& file, const char* what)
{
    SCOPED_TRACE(what);
    IniFile ini{QString()};
    ini.LoadFromBytes(bytes);
    // The reader is checked on its own first, and then again through the file path that the view
    // restore takes.
    CheckBounds(ReadGridLayout(ini, "cxTracksView"));
    QFile out(file);
    // Truncate matters because every call reuses the same file. Without it, the tail of a longer
    // earlier write would linger after a shorter one.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    TestGrid t = MakeTestGrid();
    t.Fill({"b", "a"});
    TIndstillinger::SaetGridIndstillingerFil(file, t.View());
    // The test grid has four columns of its own, so a layout may add at most kMaxGridLayoutColumns
    // more. The two records must survive whatever the file holds.
    EXPECT_LE(t.Model().ColumnCount(), 4 + kMaxGridLayoutColumns);
    EXPECT_EQ(t.View().RowCount(), 2);
}

} // namespace

TEST(GridLayoutMutationTest, DamagedLayoutsRestoreWithinBounds)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("layout.ini");
    const QByteArray base = ValidLayout();
    Exercise(base, file, "intact");
    // Prefixes in steps of 7 from the empty one. A 50-byte base gives cuts 0, 7, ... 49, which is
    // eight files.
    for (qsizetype cut = 0; cut < base.size(); cut += 7)
        Exercise(base.left(cut), file, "truncated");

    // The fixed seed makes the damaged bytes the same on every run.
    std::mt19937 rng(20240715);
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = base;
        // One to eight bytes are overwritten per round. The positions may repeat, so fewer
        // distinct bytes can change.
        const int flips = 1 + int(rng() % 8);
        for (int k = 0; k < flips; ++k)
            bytes[qsizetype(rng() % uint32_t(bytes.size()))] = char(rng() & 0xFF);
        Exercise(bytes, file, "random bytes");
    }

    // Extreme values and counts.
    QByteArray extreme = "[cxTracksView]\n";
    // This writes 50 more column entries than the limit allows. Taking the name number modulo 300
    // makes entry 301 name "Col1" again, should the count reach it.
    for (int k = 1; k <= kMaxGridLayoutColumns + 50; ++k)
        extreme += "Column" + QByteArray::number(k) + "=Col" + QByteArray::number(k % 300) + "\n";
    // Extremes of int for Width and GroupIndex, a negative SortOrder and an index far above the
    // column limit.
    extreme += "[cxTracksView.Col1]\nWidth=2147483647\nSortOrder=-5\nSortIndex=99999\nGroupIndex=-2147483648\n";
    // A negative width, a hex-style number and a Visible value that is not a boolean.
    extreme += "[cxTracksView.Col2]\nWidth=-1\nSortOrder=2\nSortIndex=$7FFFFFFF\nVisible=banana\n";
    Exercise(extreme, file, "extreme values");
    // An empty column name, and one name repeated in a different case.
    Exercise("[cxTracksView]\nColumn1=\nColumn2=cxTracksView_Key\nColumn3=CXTRACKSVIEW_KEY\n", file,
             "empty and repeated");
    // Only opening brackets, so no section header ever closes.
    Exercise(QByteArray(5000, '['), file, "brackets");
}

// The shared table of damaged files, as the track selection meets them: restored when it opens, stored when it
// closes. A refused file leaves the grid as it was set up and is never stored over.
TEST(GridLayoutMutationTest, DamagedLayoutFilesAreRefusedWholeOrAppliedWithinBounds)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("layout.ini");
    // Describes the grid as it is shown: each column in visual order as its name, width and
    // visibility. Two grid states compare equal when these lists match.
    const auto columns = [](TestGrid& t) {
        QStringList shown;
        for (const int c : t.View().VisualColumnOrder())
            shown << QStringLiteral("%1 %2 %3").arg(t.Model().Column(c).name).arg(t.Model().Column(c).width)
                         .arg(t.Model().Column(c).visible);
        return shown;
    };
    for (const DamagedFile& damaged : DamagedVariants(ValidLayout(), 4107, IniFile::kMaxFileSize)) {
        SCOPED_TRACE(damaged.what.toStdString());
        ASSERT_TRUE(WriteFileBytes(file, damaged.bytes));
        TestGrid t = MakeTestGrid();
        t.Fill({"b", "a"});
        const QStringList before = columns(t);
        QString error;
        // A refused file must name the path in the error and leave the columns untouched. Storing
        // afterwards must also be refused, so the damaged bytes stay on disk unchanged.
        if (!TIndstillinger::SaetGridIndstillingerFil(file, t.View(), &error)) {
            EXPECT_TRUE(error.contains(file)) << error.toStdString();
            EXPECT_EQ(columns(t), before);
            EXPECT_FALSE(TIndstillinger::GemGridIndstillingerFil(file, t.View()));
            EXPECT_EQ(ReadFileBytes(file), damaged.bytes);
            continue;
        }
        EXPECT_LE(t.Model().ColumnCount(), 4 + kMaxGridLayoutColumns);
        EXPECT_EQ(t.Model().RecordCount(), 2);
        // Variants encoded as UTF-16 with a BOM must restore exactly what the intact file
        // restores. The intact layout goes to a separate file so the damaged one is not replaced.
        if (damaged.what.startsWith("UTF-16") && damaged.what.contains("with BOM")) {
            TestGrid intact = MakeTestGrid();
            ASSERT_TRUE(WriteFileBytes(file + ".intact", ValidLayout()));
            ASSERT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file + ".intact", intact.View()));
            EXPECT_EQ(columns(t), columns(intact));
        }
        // Stored at the close and restored at the next open, the grid comes back as it was.
        ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, t.View()));
        TestGrid next = MakeTestGrid();
        ASSERT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, next.View()));
        EXPECT_EQ(columns(next), columns(t));
    }
}
