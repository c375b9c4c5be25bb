// Remembering and restoring a grid view's focused row and top row across a refill.
#include "platform/grid/GridPosition.h"
#include "GridTestGrid.h"

#include <gtest/gtest.h>

namespace {

// Three-digit padding ("Track 001") makes the names sort as text in the same order as their keys.
QStringList Names(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Track %1").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// The key value of the focused record, -1 when none is focused.
int FocusedKey(TestGrid& t)
{
    // FocusedRecord is a model record index, not a view row, so the key is read from the record
    // itself.
    const int record = t.View().FocusedRecord();
    return record < 0 ? -1 : t.Model().Value(record, t.key).toInt();
}

TEST(GridPositionTest, NothingRememberedGoesToTheFirstOrLastRowAndFitsUnsizedColumns)
{
    for (const bool goToFirst : {true, false}) {
        TestGrid t = MakeTestGrid();
        // Setting every column to the default width marks them all as unsized, so the restore fits
        // them. The long first name then forces a width other than the default.
        for (const int c : {t.key, t.name, t.length, t.date}) {
            t.Model().Column(c).width = DefaultGridColumnWidth;
            t.View().setColumnWidth(c, DefaultGridColumnWidth);
        }
        t.Fill({"a much longer name than eighty pixels hold", "b", "c"});
        TUpdListe list;
        // With nothing remembered, goToFirst chooses the first row (key 1) or the last row (key
        // 3).
        RestoreGridPosition(list, t.View(), goToFirst, false);
        EXPECT_EQ(FocusedKey(t), goToFirst ? 1 : 3);
        EXPECT_NE(t.Model().Column(t.name).width, DefaultGridColumnWidth) << "every column was 80: fitted";
    }
}

TEST(GridPositionTest, SizedColumnsStayUnlessAlwaysFitted)
{
    TestGrid t = MakeTestGrid(); // widths 60 and 120
    t.Fill({"a much longer name than a hundred and twenty pixels can hold", "b"});
    TUpdListe list;
    // The last argument false leaves sized columns alone. True at the next call fits them even
    // though they were sized.
    RestoreGridPosition(list, t.View(), true, false);
    EXPECT_EQ(t.Model().Column(t.name).width, 120);
    RestoreGridPosition(list, t.View(), true, true);
    EXPECT_GT(t.Model().Column(t.name).width, 120);
}

TEST(GridPositionTest, RememberedRecordIsFocusedAtItsDistanceFromTheTop)
{
    TestGrid t = MakeTestGrid();
    t.form->show();
    t.Fill(Names(60));
    // Focusing row 29 with row 25 on top is remembered as key 30 at distance 29 - 25 = 4 from the
    // top.
    t.View().FocusRow(29); // key 30
    t.View().SetTopRowIndex(25);
    ASSERT_EQ(t.View().TopRowIndex(), 25);
    TUpdListe list;
    RememberGridPosition(list, t.View(), t.key, FocusedKey(t));
    ASSERT_EQ(list.Count(), 1);
    // Looked up with the view name upper-cased and the form name lower-cased, so the lookup
    // ignores case.
    const TUpdInstruks* item = list.FindInstruks("CXTRACKSVIEW", "trackselectform");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fValg, 30);
    EXPECT_EQ(item->fVisibleRowIndex, 4);
    EXPECT_EQ(item->fNogleIndex, t.key);

    // Refilled with two more tracks in front: key 30 is now in row 31.
    QStringList names = Names(60);
    // After both prepends the list begins "Track 0000", "Track 000". These get keys 100 and 101,
    // and every later record gets its index minus one.
    names.prepend("Track 000");
    names.prepend("Track 0000");
    t.Model().BeginUpdate();
    t.Model().SetRecordCount(0);
    for (int i = 0; i < names.size(); ++i) {
        const int r = t.Model().AppendRecord();
        t.Model().SetValue(r, t.key, i < 2 ? 100 + i : i - 1);
        t.Model().SetValue(r, t.name, names[i]);
    }
    t.Model().EndUpdate();
    // Key 30 is found in row 31, and the top row becomes 31 - 4 = 27. The item is used up, so the
    // list ends empty.
    RestoreGridPosition(list, t.View(), true, false);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(FocusedKey(t), 30);
    EXPECT_EQ(t.View().FocusedRow(), 31);
    EXPECT_EQ(t.View().TopRowIndex(), 27);
}

TEST(GridPositionTest, RememberedKeyThatIsGoneGoesToTheFirstRow)
{
    TestGrid t = MakeTestGrid();
    t.Fill(Names(5));
    t.View().FocusRow(4);
    TUpdListe list;
    RememberGridPosition(list, t.View(), t.key, FocusedKey(t));
    t.Fill(Names(3));
    // Key 5 no longer exists after refilling three tracks, so goToFirst lands on key 1.
    RestoreGridPosition(list, t.View(), true, false);
    EXPECT_EQ(FocusedKey(t), 1);
}

TEST(GridPositionTest, RememberedRecordIsFoundWhereverTheSortPutsIt)
{
    TestGrid t = MakeTestGrid();
    t.Fill(Names(6));
    t.View().FocusRow(1); // key 2
    TUpdListe list;
    RememberGridPosition(list, t.View(), t.key, FocusedKey(t));
    // Sorted descending by name, six tracks run from Track 006 down to Track 001. Key 2 therefore
    // ends in row 4 once the sort is applied again after the refill.
    t.View().SortByColumn(t.name, GridSortOrder::Descending, false);
    t.Fill(Names(6));
    RestoreGridPosition(list, t.View(), true, false);
    RefreshGridSortOrder(t.View());
    EXPECT_EQ(FocusedKey(t), 2);
    EXPECT_EQ(t.View().FocusedRow(), 4);
}

TEST(GridPositionTest, EveryRememberAddsAnItemAndRestoreTakesTheOldest)
{
    TestGrid t = MakeTestGrid();
    t.Fill(Names(5));
    TUpdListe list;
    t.View().FocusRow(1);
    RememberGridPosition(list, t.View(), t.key, FocusedKey(t));
    t.View().FocusRow(3);
    RememberGridPosition(list, t.View(), t.key, FocusedKey(t));
    EXPECT_EQ(list.Count(), 2);
    // Restore takes the item remembered first (key 2) and removes it. The second call then takes
    // key 4.
    RestoreGridPosition(list, t.View(), false, false);
    EXPECT_EQ(FocusedKey(t), 2);
    EXPECT_EQ(list.Count(), 1);
    RestoreGridPosition(list, t.View(), false, false);
    EXPECT_EQ(FocusedKey(t), 4);
}

TEST(GridPositionTest, PositionsBelongToTheirViewAndForm)
{
    TestGrid a = MakeTestGrid("TrackSelectForm");
    TestGrid b = MakeTestGrid("OtherForm");
    a.Fill(Names(5));
    b.Fill(Names(5));
    TUpdListe list;
    a.View().FocusRow(3);
    RememberGridPosition(list, a.View(), a.key, FocusedKey(a));
    EXPECT_EQ(list.FindInstruks("cxTracksView", "OtherForm"), nullptr);
    // View b's form has no item, so b falls back to its first row and a's item stays in the list
    // for a to take.
    RestoreGridPosition(list, b.View(), true, false);
    EXPECT_EQ(FocusedKey(b), 1);
    EXPECT_EQ(list.Count(), 1);
    RestoreGridPosition(list, a.View(), true, false);
    EXPECT_EQ(FocusedKey(a), 4);
}

TEST(GridPositionTest, NoFocusedRowIsRememberedAsNone)
{
    TestGrid t = MakeTestGrid();
    t.Fill(Names(3));
    TUpdListe list;
    // A key of -1 stores a visible row index of -1. The later restore then behaves as if nothing
    // was remembered and goes to the last row.
    RememberGridPosition(list, t.View(), t.key, -1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindInstruks("cxTracksView", "TrackSelectForm")->fVisibleRowIndex, -1);
    RestoreGridPosition(list, t.View(), false, false);
    EXPECT_EQ(FocusedKey(t), 3);
}

} // namespace
