// The grid set-up routines: column names, columns by field type, view options, sorting and the popup menu's entries.
#include "GridTestGrid.h"
#include "platform/grid/GridPopup.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

TEST(GridRoutinesTest, ColumnNamesFoldDanishLetters)
{
    TestGrid t = MakeTestGrid();
    struct Case
    {
        const char* field;
        const char* name;
    };
    // Setting names are the view name, an underscore and the field name with Danish letters
    // folded: ø to o, Æ to AE and å to aa.
    for (const Case c : {Case{"Løb", "cxTracksView_Lob"}, Case{"TrackName", "cxTracksView_TrackName"},
                         Case{"Æble", "cxTracksView_AEble"}, Case{"Går", "cxTracksView_Gaar"}})
        EXPECT_EQ(GridSettingName(t.View(), QString::fromUtf8(c.field)), QString::fromUtf8(c.name)) << c.field;
    // The columns set up by MakeTestGrid are named the same way.
    EXPECT_EQ(t.Model().Column(t.name).name, "cxTracksView_TrackName");
}

TEST(GridRoutinesTest, ColumnsByFieldType)
{
    TestGrid t = MakeTestGrid();
    struct Case
    {
        int fieldType;
        GridValueKind kind;
        Qt::Alignment alignment;
        QVariant value;
        QString shown;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // Strings and memos are left-aligned, and memos keep their line breaks. An unknown field type
    // is shown as text but right-aligned. Field types 6 and 37 show two decimals, so 1234.5678
    // becomes 1234.57 and 2 becomes 2.00. Date text is only checked to be non-empty.
    const std::vector<Case> cases = {
        {FieldTypeString, GridValueKind::Text, left, QStringLiteral("Padborg"), QStringLiteral("Padborg")},
        {FieldTypeUnknown, GridValueKind::Text, right, QStringLiteral("x"), QStringLiteral("x")},
        {FieldTypeInteger, GridValueKind::Integer, right, 42, QStringLiteral("42")},
        {FieldTypeMemo, GridValueKind::Memo, left, QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {6, GridValueKind::Number, right, 1234.5678, QStringLiteral("1234.57")}, // float fields
        {37, GridValueKind::Number, right, 2, QStringLiteral("2.00")},
        {FieldTypeDateTime, GridValueKind::DateTime, left, QDateTime(QDate(2024, 5, 1), QTime(12, 0)), QString()},
    };
    // One record, so every new column can take a value in row 0.
    t.Model().SetRecordCount(1);
    for (const Case& c : cases) {
        const int column = SetupGridColumns(t.View(), "F" + QString::number(c.fieldType), "Cap", c.fieldType, 90);
        const GridColumn& col = t.Model().Column(column);
        EXPECT_EQ(col.kind, c.kind) << c.fieldType;
        EXPECT_EQ(col.alignment, c.alignment) << c.fieldType;
        EXPECT_EQ(col.width, 90);
        EXPECT_EQ(t.View().columnWidth(column), 90);
        t.Model().SetValue(0, column, c.value);
        if (c.kind != GridValueKind::DateTime) {
            EXPECT_EQ(t.Model().DisplayText(0, column), c.shown) << c.fieldType;
        } else {
            EXPECT_FALSE(t.Model().DisplayText(0, column).isEmpty());
        }
    }
    // The image column is named by the same rule as the others, with the field name spelled as it
    // stands.
    const int picture = SetupImageColumn(t.View(), "Thumpnail", "Thumpnail", true, 100);
    EXPECT_EQ(t.Model().Column(picture).kind, GridValueKind::Image);
    EXPECT_TRUE(t.Model().Column(picture).stretchImage);
    EXPECT_EQ(t.Model().Column(picture).name, "cxTracksView_Thumpnail");
}

TEST(GridRoutinesTest, ViewOptionsAndDeletingColumns)
{
    TestGrid t = MakeTestGrid();
    ASSERT_EQ(t.Model().ColumnCount(), 4);
    // The third argument false keeps the four columns while filtering and automatic cell height
    // are switched on. At the later call, true deletes every column.
    SetupGridView(*t.grid, true, true, false);
    EXPECT_EQ(t.Model().ColumnCount(), 4);
    EXPECT_TRUE(t.View().ColumnFiltering());
    EXPECT_TRUE(t.View().CellAutoHeight());
    EXPECT_EQ(t.View().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(t.View().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(t.View().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(t.View().tabKeyNavigation());
    EXPECT_EQ(t.View().CustomizeDropDownRows(), 10);
    SetupGridView(*t.grid, false, false, true);
    EXPECT_EQ(t.Model().ColumnCount(), 0);
    EXPECT_FALSE(t.View().ColumnFiltering());
}

TEST(GridRoutinesTest, RefillKeepsTheSortOrder)
{
    TestGrid t = MakeTestGrid();
    // The name sort ignores case, so "A" comes before "b".
    t.Fill({"b", "A", "c"});
    t.View().SortByColumn(t.name, GridSortOrder::Ascending, false);
    EXPECT_EQ(t.Names(), (QStringList{"A", "b", "c"}));
    t.Fill({"delta", "bravo", "alpha", "charlie"});
    // The refill's new records are put back in name order only once the sort order is refreshed.
    RefreshGridSortOrder(t.View());
    EXPECT_EQ(t.Names(), (QStringList{"alpha", "bravo", "charlie", "delta"}));
    // Numbers sort as numbers, descending when asked.
    t.View().SortByColumn(t.length, GridSortOrder::Descending, false);
    EXPECT_EQ(t.Names(), (QStringList{"charlie", "alpha", "bravo", "delta"}));
    EXPECT_EQ(t.Model().Column(t.name).sortOrder, GridSortOrder::None);
}

TEST(GridRoutinesTest, GroupingComesBeforeTheSortAndKeepsEqualRowsInOrder)
{
    TestGrid t = MakeTestGrid();
    // Keys 1 to 5 with lengths 100 to 500. Sorted by length descending, the keys run 5, 4, 3, 2,
    // 1.
    t.Fill({"x", "y", "x", "z", "y"});
    t.View().SortByColumn(t.length, GridSortOrder::Descending, false);
    t.View().GroupByColumn(t.name);
    EXPECT_EQ(t.Names(), (QStringList{"x", "x", "y", "y", "z"}));
    QStringList keys;
    for (int row = 0; row < t.View().RowCount(); ++row)
        keys << t.Model().DisplayText(t.View().RecordOfRow(row), t.key);
    // Grouping by name keeps the length order inside each group: x holds keys 3 and 1, y holds 5
    // and 2, and z holds 4.
    EXPECT_EQ(keys, (QStringList{"3", "1", "5", "2", "4"}));
    t.View().GroupByColumn(-1);
    // A group column of -1 removes the grouping, and the plain length order returns.
    EXPECT_EQ(t.Names(), (QStringList{"y", "z", "x", "y", "x"}));
}

TEST(GridRoutinesTest, ColumnFilterKeepsRowsOfTheChosenValues)
{
    TestGrid t = MakeTestGrid();
    t.Fill({"x", "y", "x"});
    t.View().Proxy().SetColumnFilter(t.name, {"x"});
    EXPECT_EQ(t.Names(), (QStringList{"x", "x"}));
    // Turning filtering off shows every row again, even though the filter for the name column is
    // still set.
    t.View().SetColumnFiltering(false);
    EXPECT_EQ(t.Names(), (QStringList{"x", "y", "x"}));
}

TEST(GridPopupTest, EntriesInOrderAndPrintSettingsKept)
{
    TestGrid t = MakeTestGrid();
    QMenu* menu = CreateGridPopupMenu(*t.grid, "USR", "NoSuchPrinter");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(t.grid->PopupMenu(), menu);
    // The menu is parented to the grid and stored on it, together with the print header text and
    // the printer name given here.
    EXPECT_EQ(menu->parent(), t.grid);
    QStringList entries;
    for (const QAction* a : menu->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries,
              (QStringList{"P&rint preview", "&Print", "-", "&Adjust columns", "&Toggle grouping", "-",
                           "&Copy data to clipboard"}));
    EXPECT_EQ(t.grid->PrintHeaderText(), "USR");
    EXPECT_EQ(t.grid->PrinterName(), "NoSuchPrinter");
    EXPECT_EQ(GridReportTitle(*t.grid), "Track Select");
}

TEST(GridPopupTest, ToggleGroupingRespectsTheViewsTag)
{
    TestGrid t = MakeTestGrid();
    QMenu* menu = CreateGridPopupMenu(*t.grid, "", "");
    // Index 4 counts the separator at index 2.
    QAction* toggle = menu->actions().at(4);
    ASSERT_EQ(toggle->text(), "&Toggle grouping");
    // With tag 1 the trigger leaves the group box hidden. With tag 0 each trigger flips it.
    t.View().SetTag(1);
    toggle->trigger();
    EXPECT_FALSE(t.grid->GroupByBoxVisible());
    t.View().SetTag(0);
    toggle->trigger();
    EXPECT_TRUE(t.grid->GroupByBoxVisible());
    toggle->trigger();
    EXPECT_FALSE(t.grid->GroupByBoxVisible());
}

TEST(GridPopupTest, AdjustAndCopy)
{
    TestGrid t = MakeTestGrid();
    t.Fill({"A rather long track name that needs room", "b"});
    // The date column is hidden both in the view and in the model.
    t.View().setColumnHidden(t.date, true);
    t.Model().Column(t.date).visible = false;
    QMenu* menu = CreateGridPopupMenu(*t.grid, "", "");
    // Adjusting fits the long name beyond its set width of 120 and copies the new view width into
    // the model.
    menu->actions().at(3)->trigger(); // "&Adjust columns"
    EXPECT_GT(t.View().columnWidth(t.name), 120);
    EXPECT_EQ(t.Model().Column(t.name).width, t.View().columnWidth(t.name));
    // Screen order: name before key.
    t.View().SetVisualColumnOrder({t.name, t.key, t.length, t.date});
    t.View().SortByColumn(t.key, GridSortOrder::Descending, false);
    // Only the visible columns are copied, in screen order and tab-separated. Each row ends with a
    // newline, and rows follow the key-descending sort, so "b" (key 2) comes first.
    EXPECT_EQ(GridClipboardText(t.View()), "b\t2\t200.00\nA rather long track name that needs room\t1\t100.00\n");
    // Index 6 is the copy entry, after two separators.
    menu->actions().at(6)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), GridClipboardText(t.View()));
}

} // namespace
