// The "Split Times" table: columns, shown laps, marks, the summary rows and the split difference read-out.
#include "views/tables/SplitTimesTable.h"

#include "TableTestFiles.h"
#include "platform/ColourScheme.h"

namespace {

// Default style for these tests; plain-cell expectations compare against its grid, font and
// fixed-column colours.
const TableStyle kBlue = TableStyle::ForScheme(SchemeBlue);
// Sector time that marks a sector as untimed; read as 65535 hundredths it would show as 10:55:35,
// which the table must not show.
constexpr uint16_t kNone = 0xFFFF;

std::unique_ptr<SplitTimesTable> Build(const TLapFile& f, const TableStyle& style = kBlue)
{
    return SplitTimesTable::Build(f, style);
}

struct ShapeCase
{
    const char* what;
    uint8_t splitCount;
    // Each lap gives its lap time, its sector times, then two flags: as the cases use them, the
    // first ends a run and the second hides the lap.
    std::vector<TableLap> laps;
    QStringList captions;
    QStringList firstColumn; // row 0 included
};

class SplitTimesShape : public ::testing::TestWithParam<ShapeCase>
{};

TEST_P(SplitTimesShape, ColumnsRowsAndSummaryRows)
{
    const ShapeCase& c = GetParam();
    const auto f = MakeTableLapFile(c.splitCount, c.laps);
    const auto t = Build(*f);
    EXPECT_EQ(RowTexts(*t, 0), c.captions);
    EXPECT_EQ(ColumnTexts(*t, 0), c.firstColumn);
    // Caption and summary rows hold no number, so toInt() gives 0 and LapNumberInRow must report 0
    // for them; lap rows must report their real lap number, hidden laps' gaps included.
    for (int row = 0; row < t->RowCount(); ++row)
        EXPECT_EQ(LapNumberInRow(*t, row), c.firstColumn[row].toInt()) << row;
}

// Columns are lap, run and lap time, then one per sector (split points plus one), the last
// captioned "Split L"; the three summary rows appear only with split points. For example, 8 split
// points give 9 sector columns, 12 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTimesShape,
    ::testing::Values(ShapeCase{"no split points: three columns and no summary rows",
                                0,
                                {{5000}, {5100}},
                                {"Lap\rno.", "Run\rno.", "Lap\rtime"},
                                {"Lap\rno.", "1", "2"}},
                      ShapeCase{
                          "two split points",
                          2,
                          {{6000, {2000, 2000, 2000}}, {6100, {2000, 2100, 2000}}},
                          {"Lap\rno.", "Run\rno.", "Lap\rtime", "Split 1\rtime", "Split 2\rtime", "Split L\rtime"},
                          {"Lap\rno.", "1", "2", "Theo. best lap", "Best rolling lap", "Split difference"}},
                      ShapeCase{"hidden laps leave no gap and the summary rows follow the last shown lap",
                                1,
                                {{6000, {3000, 3000}, false, true},
                                 {6100, {3000, 3100}},
                                 {6200, {3100, 3100}, false, true},
                                 {6050, {3050, 3000}},
                                 {6300, {3100, 3200}, false, true}},
                                {"Lap\rno.", "Run\rno.", "Lap\rtime", "Split 1\rtime", "Split L\rtime"},
                                {"Lap\rno.", "2", "4", "Theo. best lap", "Best rolling lap", "Split difference"}},
                      ShapeCase{"every lap hidden: captions and the summary rows",
                                1,
                                {{6000, {3000, 3000}, false, true}, {6100, {3000, 3100}, false, true}},
                                {"Lap\rno.", "Run\rno.", "Lap\rtime", "Split 1\rtime", "Split L\rtime"},
                                {"Lap\rno.", "Theo. best lap", "Best rolling lap", "Split difference"}},
                      ShapeCase{"eight split points",
                                8,
                                {{9000, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}}},
                                {"Lap\rno.", "Run\rno.", "Lap\rtime", "Split 1\rtime", "Split 2\rtime", "Split 3\rtime",
                                 "Split 4\rtime", "Split 5\rtime", "Split 6\rtime", "Split 7\rtime", "Split 8\rtime",
                                 "Split L\rtime"},
                                {"Lap\rno.", "1", "Theo. best lap", "Best rolling lap", "Split difference"}}));

TEST(SplitTimesTableTest, DamagedSplitCountShowsNoSplitColumns)
{
    // A split count above what a timer holds is a damaged file: it loads without laps, and the
    // table shows neither sector columns nor summary rows (nor reads statistics of sectors that do not exist).
    for (const uint8_t count : {9, 12, 15}) {
        // The damaged count is written into the image itself, so it goes through LoadImage like a
        // real file.
        LapImageBuilder b;
        b.Settings().splitCount = count;
        b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1));
        TLapFile f;
        ASSERT_TRUE(f.LoadImage(b.Build()));
        // The loader keeps the count as it is, so the table has to cope with it.
        EXPECT_EQ(f.m_SplitCount, count);
        f.CalcMinMax();
        const auto t = Build(f);
        // Only the lap number, run and lap time columns remain, and only the caption row since the
        // file loads without laps; SelectRows then reports no change.
        EXPECT_EQ(t->ColumnCount(), 3) << int(count);
        EXPECT_EQ(t->RowCount(), 1) << int(count);
        EXPECT_FALSE(t->SelectRows(0, 0));
    }
}

TEST(SplitTimesTableTest, TimesRunsAndEmptySectors)
{
    // Times are hundredths shown as m:ss:hh, e.g. 6123 as "1:01:23"; lap 2's third field is true,
    // so the run number steps to 2 at lap 3.
    const auto f = MakeTableLapFile(1, {{6123, {3000, 3123}}, {6200, {kNone, 3100}, true}, {6000, {3000, 3000}}});
    const auto t = Build(*f);
    EXPECT_EQ(RowTexts(*t, 1), (QStringList{"1", "1", "1:01:23", "0:30:00", "0:31:23"}));
    // Lap 2 closes run 1; lap 3 is in run 2. The untimed sector is empty, not 10:55:35.
    EXPECT_EQ(RowTexts(*t, 2), (QStringList{"2", "1", "1:02:00", "", "0:31:00"}));
    EXPECT_EQ(RowTexts(*t, 3), (QStringList{"3", "2", "1:00:00", "0:30:00", "0:30:00"}));
}

TEST(SplitTimesTableTest, BestWorstAndPlainCellColours)
{
    // The rolling lap is lap 1 alone: its first sector is blue, its best last sector green into blue.
    const auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6200, {3100, 3100}}, {6100, {2900, 3200}}});
    const auto t = Build(*f);
    // Marked cells take these light colours with black text, whatever the scheme.
    const QColor green = BestMarkColour(), red = WorstMarkColour(), blue = RollingMarkColour();
    struct Case
    {
        int row, column;
        QColor background, font;
    };
    // Lap times: 6000 best, 6200 worst, 6100 plain. Sector 1: lap 3's 2900 best, lap 2's 3100
    // worst. Last sector: lap 3's 3200 worst, lap 2's 3100 plain. The run column is plain and the
    // lap number column takes the fixed colours.
    for (const Case c : {Case{1, 2, green, Qt::black}, Case{2, 2, red, Qt::black}, Case{3, 2, kBlue.grid, kBlue.font},
                         Case{3, 3, green, Qt::black}, Case{2, 3, red, Qt::black}, Case{1, 3, blue, Qt::black},
                         Case{2, 4, kBlue.grid, kBlue.font}, Case{1, 4, green, Qt::black}, Case{3, 4, red, Qt::black},
                         Case{1, 1, kBlue.grid, kBlue.font}, Case{1, 0, kBlue.fixedBackground, kBlue.fixedFont}}) {
        const TableCell cell = t->Cell(c.row, c.column);
        EXPECT_EQ(cell.background, c.background) << c.row << "," << c.column;
        EXPECT_EQ(cell.font, c.font) << c.row << "," << c.column;
    }
}

TEST(SplitTimesTableTest, ASingleShownLapIsBestAndWorstAndEndsGreen)
{
    // Lap 2 is hidden, so lap 1 is alone: it is both best and worst, and the best mark wins.
    const auto f = MakeTableLapFile(0, {{5000}, {5100, {}, false, true}});
    const auto t = Build(*f);
    ASSERT_EQ(t->RowCount(), 2);
    EXPECT_EQ(t->Cell(1, 2).background, BestMarkColour());
}

TEST(SplitTimesTableTest, RollingLapMarksGradientAndSummaryRow)
{
    // Rolling lap from lap 1 sector 2 into lap 2 sector 1: 31.00 + 29.00.
    const auto f = MakeTableLapFile(1, {{6100, {3000, 3100}}, {6050, {2900, 3150}}});
    // Lap 1's last sector, 3100, plus lap 2's first, 2900.
    ASSERT_EQ(f->m_RollingLaptime, 6000);
    const auto t = Build(*f);
    // Both rolling sectors are also the best of their sector: green running into blue.
    for (const auto& [row, column] : {std::pair{1, 4}, std::pair{2, 3}}) {
        const TableCell cell = t->Cell(row, column);
        EXPECT_EQ(cell.background, BestMarkColour()) << row << "," << column;
        EXPECT_EQ(cell.gradientEnd, RollingMarkColour()) << row << "," << column;
        EXPECT_EQ(cell.font, QColor(Qt::black));
    }
    // Lap 1's first sector is not part of the rolling lap, so its gradient end is an invalid
    // QColor.
    EXPECT_FALSE(t->Cell(1, 3).gradientEnd.isValid());
    // Rows: 0 captions, 1 and 2 the laps, 3 theoretical best, 4 rolling, 5 difference.
    const int rolling = 4;
    // The rolling row puts each sector in its own column: sector 1 from lap 2 and the last sector
    // from lap 1, with the run column empty.
    EXPECT_EQ(RowTexts(*t, rolling), (QStringList{"Best rolling lap", "", "1:00:00", "0:29:00", "0:31:00"}));
    EXPECT_EQ(t->Cell(rolling, 3).background, RollingMarkColour());
    EXPECT_EQ(t->Cell(rolling, 4).background, RollingMarkColour());
    // Only the rolling sectors are marked; the row's lap time stays plain.
    EXPECT_EQ(t->Cell(rolling, 2).background, kBlue.grid);
}

TEST(SplitTimesTableTest, RollingSectorThatIsNotBestIsBlue)
{
    // Rolling lap: lap 2 sector 2 (30.00) into lap 3 sector 1 (30.00); the best sectors lie in laps 1 and 4.
    const auto f =
        MakeTableLapFile(1, {{6200, {2900, 3300}}, {6100, {3100, 3000}}, {6150, {3000, 3150}}, {6150, {3200, 2950}}});
    // Lap 2's last sector (3000) plus lap 3's first (3000), while the best sectors are lap 1's
    // 2900 and lap 4's 2950.
    ASSERT_EQ(f->m_RollingLaptime, 6000);
    ASSERT_EQ(f->m_RollingLapNo, 2);
    ASSERT_EQ(f->m_RollingSplit, 2);
    const auto t = Build(*f);
    // Plain rolling colour with no gradient, since neither sector is a best one.
    for (const auto& [row, column] : {std::pair{2, 4}, std::pair{3, 3}}) {
        EXPECT_EQ(t->Cell(row, column).background, RollingMarkColour()) << row << "," << column;
        EXPECT_FALSE(t->Cell(row, column).gradientEnd.isValid());
    }
    EXPECT_EQ(t->Cell(1, 3).background, BestMarkColour());
    EXPECT_EQ(t->Cell(4, 4).background, BestMarkColour());
}

TEST(SplitTimesTableTest, RollingSectorOfAHiddenLapStaysOutOfTheRollingRow)
{
    // Lap 2 is hidden, leaving the caption row, lap 1 and the three summary rows.
    const auto f = MakeTableLapFile(1, {{6100, {3000, 3100}}, {6050, {2900, 3150}, false, true}});
    const auto t = Build(*f);
    ASSERT_EQ(t->RowCount(), 5);
    // The rolling time still reads 1:00:00, but the hidden lap's first sector is blank and its
    // cell unmarked.
    EXPECT_EQ(RowTexts(*t, 3), (QStringList{"Best rolling lap", "", "1:00:00", "", "0:31:00"}));
    EXPECT_EQ(t->Cell(3, 3).background, kBlue.grid);
}

struct TheoCase
{
    const char* what;
    std::vector<TableLap> laps;
    QStringList row; // the "Theo. best lap" row
};

class TheoreticalBest : public ::testing::TestWithParam<TheoCase>
{};

TEST_P(TheoreticalBest, SumsTheBestSectors)
{
    const TheoCase& c = GetParam();
    const auto f = MakeTableLapFile(1, c.laps);
    const auto t = Build(*f);
    // The summary rows are the last three, theoretical best first.
    const int theo = t->RowCount() - 3;
    EXPECT_EQ(RowTexts(*t, theo), c.row) << c.what;
    // Both sector cells of that row carry the best mark, even when the sector is empty.
    EXPECT_EQ(t->Cell(theo, 3).background, BestMarkColour());
    EXPECT_EQ(t->Cell(theo, 4).background, BestMarkColour());
}

// 30000 + 35535 = 65535 equals kNone, yet as a sum it is a time; 40000 + 30000 = 70000 needs more
// than 16 bits and still shows in full as 11:40:00. With lap 2 hidden, its 2900 is ignored and the
// sum is 3000 + 3100 = 6100.
INSTANTIATE_TEST_SUITE_P(Cases, TheoreticalBest,
                         ::testing::Values(TheoCase{"best sectors of different laps",
                                                    {{6100, {3000, 3100}}, {6050, {2900, 3150}}},
                                                    {"Theo. best lap", "", "1:00:00", "0:29:00", "0:31:00"}},
                                           TheoCase{"a sum of exactly 655.35 s is a time, not a missing one",
                                                    {{65000, {30000, 35535}}},
                                                    {"Theo. best lap", "", "10:55:35", "5:00:00", "5:55:35"}},
                                           TheoCase{"a sum beyond 655.35 s does not wrap",
                                                    {{65000, {40000, 30000}}},
                                                    {"Theo. best lap", "", "11:40:00", "6:40:00", "5:00:00"}},
                                           TheoCase{"a sector without any time leaves the sum empty",
                                                    {{6100, {3000, kNone}}, {6050, {2900, kNone}}},
                                                    {"Theo. best lap", "", "", "0:29:00", ""}},
                                           TheoCase{"hidden laps do not count",
                                                    {{6100, {3000, 3100}}, {6050, {2900, 3050}, false, true}},
                                                    {"Theo. best lap", "", "1:01:00", "0:30:00", "0:31:00"}},
                                           TheoCase{
                                               "every lap hidden: empty, never a wrapped sum",
                                               {{6100, {3000, 3100}, false, true}, {6050, {2900, 3150}, false, true}},
                                               {"Theo. best lap", "", "", "", ""}}));

// Laps 1..4 with one split point; lap 3 hidden.
std::unique_ptr<TLapFile> DifferenceFile()
{
    // Rows show laps 1, 2 and 4, and lap 4's first sector is untimed; the best shown lap time and
    // both best sectors are lap 1's 6000 and 3000, since hidden lap 3's 5800 and 2800 do not
    // count.
    return MakeTableLapFile(
        1, {{6000, {3000, 3000}}, {6300, {3100, 3200}}, {5800, {2800, 3000}, false, true}, {6150, {kNone, 3050}}});
}

struct DifferenceCase
{
    const char* what;
    int top, bottom; // table rows: 1..3 laps 1, 2 and 4; 4..6 the summary rows
    QStringList row; // the last row afterwards
};

class SplitDifference : public ::testing::TestWithParam<DifferenceCase>
{};

TEST_P(SplitDifference, FillsTheLastRow)
{
    const DifferenceCase& c = GetParam();
    const auto f = DifferenceFile();
    auto t = Build(*f);
    ASSERT_EQ(t->RowCount(), 7);
    // Every selection here returns true, including one that lies inside the summary rows.
    EXPECT_TRUE(t->SelectRows(c.top, c.bottom));
    // Row 6, the last, is the read-out row.
    EXPECT_EQ(RowTexts(*t, 6), c.row) << c.what;
    for (int column = 1; column < t->ColumnCount(); ++column) {
        EXPECT_EQ(t->Cell(6, column).background, kBlue.grid);
        EXPECT_EQ(t->Cell(6, column).font, kBlue.font);
    }
}

// One row gives its differences to the best: lap 2 is 6300 − 6000 = +0:03:00, 3100 − 3000 and 3200
// − 3000. A range gives highest minus lowest over every lap between its ends, hidden lap 3
// included: 6300 − 5800 = 500, sector 1 3100 − 2800 = 300 without lap 4's untimed sector, last
// sector 3200 − 3000 = 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDifference,
    ::testing::Values(
        DifferenceCase{"one lap against the best times",
                       2,
                       2,
                       {"Split difference [best]", "", "+0:03:00", "+0:01:00", "+0:02:00"}},
        DifferenceCase{
            "the best lap itself", 1, 1, {"Split difference [best]", "", "+0:00:00", "+0:00:00", "+0:00:00"}},
        DifferenceCase{
            "an untimed sector has no difference", 3, 3, {"Split difference [best]", "", "+0:01:50", "", "+0:00:50"}},
        DifferenceCase{"a range spans the hidden lap between its ends",
                       2,
                       3,
                       {"Split difference [range]", "", "+0:05:00", "+0:03:00", "+0:02:00"}},
        DifferenceCase{"untimed sectors are left out of a range",
                       1,
                       3,
                       {"Split difference [range]", "", "+0:05:00", "+0:03:00", "+0:02:00"}},
        DifferenceCase{"a range from a lap into the summary rows runs to the last lap",
                       2,
                       5,
                       {"Split difference [range]", "", "+0:05:00", "+0:03:00", "+0:02:00"}},
        DifferenceCase{
            "a selection inside the summary rows empties the read-out", 4, 5, {"Split difference", "", "", "", ""}}));

TEST(SplitTimesTableTest, DifferenceAfterAnotherSelectionReplacesTheRow)
{
    const auto f = DifferenceFile();
    auto t = Build(*f);
    // A range first, then a selection of only the read-out row, which empties it back to the plain
    // caption.
    t->SelectRows(1, 2);
    t->SelectRows(6, 6);
    EXPECT_EQ(RowTexts(*t, 6), (QStringList{"Split difference", "", "", "", ""}));
}

TEST(SplitTimesTableTest, ALapFasterThanOutdatedStatisticsShowsAMinusNotAWrappedTime)
{
    auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6300, {3100, 3200}}});
    // The statistics still hold 6000 as the best lap time, so this lap is 100 below it.
    f->Split(2, 0)->m_Laptime = 5900; // changed after the statistics were computed
    auto t = Build(*f);
    t->SelectRows(2, 2);
    // With two laps the read-out is row 5.
    EXPECT_EQ(RowTexts(*t, 5), (QStringList{"Split difference [best]", "", "-0:01:00", "+0:01:00", "+0:02:00"}));
}

TEST(SplitTimesTableTest, WithoutSplitsASelectionChangesNothing)
{
    const auto f = MakeTableLapFile(0, {{5000}, {5100}});
    auto t = Build(*f);
    const QStringList before = RowTexts(*t, 2);
    // Without split points there are no summary rows, so both selections return false and row 2,
    // lap 2, keeps its texts.
    EXPECT_FALSE(t->SelectRows(1, 1));
    EXPECT_FALSE(t->SelectRows(1, 2));
    EXPECT_EQ(RowTexts(*t, 2), before);
}

TEST(SplitTimesTableTest, BlackSchemeGivesBlackCellsWithWhiteTextAndLightMarks)
{
    // Plain cells follow the scheme, while marked cells keep their light colours and black text,
    // including the theoretical best sector in row 4; the read-out row 6 stays plain.
    const TableStyle black = TableStyle::ForScheme(SchemeBlack);
    EXPECT_EQ(black.grid, QColor(Qt::black));
    EXPECT_EQ(black.font, QColor(Qt::white));
    const auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6200, {3100, 3100}}, {6100, {3050, 3050}}});
    const auto t = Build(*f, black);
    EXPECT_EQ(t->Cell(3, 2).background, QColor(Qt::black));
    EXPECT_EQ(t->Cell(3, 2).font, QColor(Qt::white));
    EXPECT_EQ(t->Cell(3, 3).font, QColor(Qt::white));
    EXPECT_EQ(t->Cell(1, 2).background, BestMarkColour());
    EXPECT_EQ(t->Cell(1, 2).font, QColor(Qt::black));
    EXPECT_EQ(t->Cell(2, 3).background, WorstMarkColour());
    EXPECT_EQ(t->Cell(2, 3).font, QColor(Qt::black));
    EXPECT_EQ(t->Cell(4, 3).font, QColor(Qt::black)); // theoretical best sector
    EXPECT_EQ(t->Cell(6, 2).background, QColor(Qt::black)); // read-out row
}

TEST(SplitTimesTableTest, MarkColoursAreTheTablesLightColours)
{
    // Each mark is light: 255 in the channel it is named for and 210 in the other two.
    EXPECT_EQ(WorstMarkColour(), QColor(255, 210, 210));
    EXPECT_EQ(BestMarkColour(), QColor(210, 255, 210));
    EXPECT_EQ(RollingMarkColour(), QColor(210, 210, 255));
}

} // namespace
