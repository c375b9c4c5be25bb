// The grid layout file: stored and restored column order, visibility, widths, sorting and grouping; missing and deleted files.
#include "platform/grid/GridLayoutFile.h"
#include "support/TestFiles.h"
#include "GridTestGrid.h"
#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ColumnState
{
    QString name;
    bool visible;
    int width;
    GridSortOrder sortOrder;
    int sortIndex, groupIndex;

    bool operator==(const ColumnState&) const = default;
};

std::vector<ColumnState> StateOf(TestGrid& t)
{
    std::vector<ColumnState> state;
    for (const int c : t.View().VisualColumnOrder()) {
        const GridColumn& col = t.Model().Column(c);
        state.push_back({col.name, col.visible, col.width, col.sortOrder, col.sortIndex, col.groupIndex});
        EXPECT_EQ(t.View().isColumnHidden(c), !col.visible) << col.name.toStdString();
        if (col.visible) {
            EXPECT_EQ(t.View().columnWidth(c), col.width) << col.name.toStdString();
        }
    }
    return state;
}

TEST(GridLayoutFileTest, LayoutRoundTrip)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    TestGrid a = MakeTestGrid();
    a.Fill({"c", "a", "b"});
    a.View().SetVisualColumnOrder({a.name, a.date, a.length, a.key});
    a.View().setColumnWidth(a.name, 210);
    a.Model().Column(a.key).visible = false;
    a.View().SortByColumn(a.length, GridSortOrder::Descending, false);
    a.View().SortByColumn(a.name, GridSortOrder::Ascending, true);
    a.View().GroupByColumn(a.date);
    a.View().ApplyColumns();
    QString error;
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, a.View(), &error)) << error.toStdString();

    TestGrid b = MakeTestGrid();
    b.Fill({"c", "a", "b"});
    TIndstillinger::SaetGridIndstillingerFil(file, b.View());
    EXPECT_EQ(StateOf(b), StateOf(a));
    EXPECT_EQ(b.Names(), a.Names());
    EXPECT_EQ(b.Model().Column(b.length).sortIndex, 0);
    EXPECT_EQ(b.Model().Column(b.name).sortIndex, 1);

    // Stored anew: a second store leaves no trace of the first.
    b.View().SetVisualColumnOrder({b.key, b.name});
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, b.View()));
    const IniFile ini(file);
    EXPECT_EQ(ReadGridLayout(ini, "cxTracksView").columns.size(), 4u);
    EXPECT_EQ(ini.ReadString("cxTracksView", "Column1", ""), "cxTracksView_Key");
}

TEST(GridLayoutFileTest, MissingFileLeavesTheViewAsSetUp)
{
    QTemporaryDir dir;
    TestGrid t = MakeTestGrid();
    const std::vector<ColumnState> before = StateOf(t);
    TIndstillinger::SaetGridIndstillingerFil(QDir(dir.path()).filePath("missing.ini"), t.View());
    EXPECT_EQ(StateOf(t), before);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("missing.ini")));
}

// A layout file cut in the middle of a UTF-16 character is no layout: the view keeps its set-up, the reason names
// the file, and the store at close leaves the file byte for byte as it was.
TEST(GridLayoutFileTest, RefusedFileLeavesTheViewAndTheFileAsTheyAre)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    const QByteArray cut = Utf16CutInACharacter("[cxTracksView]\r\nColumn0=cxTracksView_Key\r\n");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(cut);
    }
    TestGrid t = MakeTestGrid();
    t.View().setColumnWidth(t.name, 123);
    const std::vector<ColumnState> before = StateOf(t);
    QString error;
    EXPECT_FALSE(TIndstillinger::SaetGridIndstillingerFil(file, t.View(), &error));
    EXPECT_TRUE(error.contains(file) && error.contains("middle of a character")) << error.toStdString();
    EXPECT_EQ(StateOf(t), before);

    EXPECT_FALSE(TIndstillinger::GemGridIndstillingerFil(file, t.View()));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), cut);
}

TEST(GridLayoutFileTest, ReadAndMissingFilesAreNoFailure)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    TestGrid t = MakeTestGrid();
    QString error;
    EXPECT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, t.View(), &error)); // missing
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, t.View()));
    EXPECT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, t.View(), &error)); // read
    EXPECT_TRUE(error.isEmpty());
}

TEST(GridLayoutFileTest, ColumnsTheFileNamesAreCreatedAndNoneDeleted)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    {
        IniFile ini(file);
        GridLayout layout;
        GridLayoutColumn extra;
        extra.name = "cxTracksView_OriginalLap";
        extra.caption = "Original Lap";
        extra.fieldName = "OriginalLap";
        extra.width = 90;
        GridLayoutColumn name;
        name.name = "cxTracksView_TrackName";
        name.width = 150;
        layout.columns = {extra, name};
        WriteGridLayout(ini, "cxTracksView", layout);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TestGrid t = MakeTestGrid();
    TIndstillinger::SaetGridIndstillingerFil(file, t.View());
    ASSERT_EQ(t.Model().ColumnCount(), 5);
    const int created = t.Model().FindColumn("cxTracksView_OriginalLap");
    ASSERT_GE(created, 0);
    EXPECT_EQ(t.Model().Column(created).caption, "Original Lap");
    EXPECT_EQ(t.View().VisualColumnOrder().front(), created);
    EXPECT_EQ(t.View().VisualColumnOrder()[1], t.name);
    EXPECT_EQ(t.View().columnWidth(t.name), 150);
    EXPECT_EQ(t.View().columnWidth(t.key), 60); // not named: as it was
}

// Each column name is written three times (its place in the order, its section and its default caption): a file
// holding a name of a few MB, read and saved unbounded, would be saved larger than any layout file may be and then
// refused at every later start. Names, captions and field names are cut, the columns the file names still created.
TEST(GridLayoutFileTest, LongNamesAndManyColumnsSaveFarBelowTheReadersBound)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    const QByteArray huge(6 * 1024 * 1024, 'n');
    ASSERT_TRUE(WriteFileBytes(file, "[cxTracksView]\r\nColumn1=" + huge + "\r\n"));
    TestGrid t = MakeTestGrid();
    QString error;
    ASSERT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, t.View(), &error)) << error.toStdString();
    ASSERT_EQ(t.Model().ColumnCount(), 5);
    const int created = t.View().VisualColumnOrder().front();
    EXPECT_EQ(t.Model().Column(created).name, QString(kMaxGridLayoutText, 'n'));
    EXPECT_EQ(t.Model().Column(created).caption, QString(kMaxGridLayoutText, 'n'));
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, t.View(), &error)) << error.toStdString();
    EXPECT_LT(QFileInfo(file).size(), 64 * 1024);
    EXPECT_FALSE(IniFile(file).Refused());

    // Many columns with long names, captions and field names: at most kMaxGridLayoutColumns are made, each cut.
    QByteArray many = "[cxTracksView]\r\n";
    const auto longText = [](char c, int k) { return QByteArray(3000, c) + QByteArray::number(k); };
    for (int k = 1; k <= kMaxGridLayoutColumns + 40; ++k)
        many += "Column" + QByteArray::number(k) + "=" + QByteArray::number(k) + longText('c', k) + "\r\n";
    for (int k = 1; k <= kMaxGridLayoutColumns + 40; ++k) {
        many += "[cxTracksView." + QByteArray::number(k) + longText('c', k) + "]\r\nCaption=" + longText('a', k)
            + "\r\nFieldName=" + longText('f', k) + "\r\nWidth=77\r\n";
    }
    ASSERT_TRUE(WriteFileBytes(file, many));
    TestGrid m = MakeTestGrid();
    ASSERT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, m.View(), &error)) << error.toStdString();
    ASSERT_EQ(m.Model().ColumnCount(), 4 + kMaxGridLayoutColumns);
    for (int c = 4; c < m.Model().ColumnCount(); ++c) {
        const GridColumn& column = m.Model().Column(c);
        EXPECT_EQ(column.name.size(), kMaxGridLayoutText);
        EXPECT_EQ(column.caption, QString(kMaxGridLayoutText, 'a')); // found under the name the file stores
        EXPECT_EQ(column.fieldName, QString(kMaxGridLayoutText, 'f'));
        EXPECT_EQ(column.width, 77);
    }
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, m.View(), &error)) << error.toStdString();
    const qint64 saved = QFileInfo(file).size();
    EXPECT_LT(saved, 1024 * 1024);
    // Read and saved again, the layout is the same file: it never grows from one start to the next.
    TestGrid again = MakeTestGrid();
    ASSERT_TRUE(TIndstillinger::SaetGridIndstillingerFil(file, again.View(), &error)) << error.toStdString();
    EXPECT_EQ(again.Model().ColumnCount(), m.Model().ColumnCount());
    const QByteArray first = ReadFileBytes(file);
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, again.View(), &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(file), first);
}

TEST(GridLayoutFileTest, DeleteRemovesTheFileAndIgnoresAMissingOne)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(TrackSelectGridLayoutFile);
    TestGrid t = MakeTestGrid();
    ASSERT_TRUE(TIndstillinger::GemGridIndstillingerFil(file, t.View()));
    ASSERT_TRUE(QFile::exists(file));
    TIndstillinger::SletGridIndstillingerFil(file);
    EXPECT_FALSE(QFile::exists(file));
    TIndstillinger::SletGridIndstillingerFil(file);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(GridLayoutFileTest, StoreIntoAnUnwritableFolderFails)
{
    TestGrid t = MakeTestGrid();
    QString error;
    EXPECT_FALSE(
        TIndstillinger::GemGridIndstillingerFil("/nonexistent-folder/x/Settings_TrackSelect.ini", t.View(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
