// The "Lap Data" and "Split Data" tables: columns by the file's channels, rows per lap and sector, texts and marks.
#include "views/tables/LapFigureTable.h"

#include "TableTestFiles.h"
#include "platform/ColourScheme.h"
#include "views/tables/TableColumnFit.h"

#include <QFontMetrics>
#include <QSet>
#include <algorithm>

namespace {

using Kind = LapFigureTable::Kind;
// The default style of every table built here; its grid colour is the background of an unmarked
// cell and its font the colour of an unmarked text in the mark tests below.
const TableStyle kBlue = TableStyle::ForScheme(SchemeBlue);
// Captions of the first, second and third temperature channel, which the tables use to name the
// "Water", "Exhaust" and "Oil" columns.
const TemperatureNames kNames{{"Water", "Exhaust", "Oil"}};

// Builds every table with the same temperature names, so a test gives only the kind, the file and,
// where it checks another scheme, the style.
std::unique_ptr<LapFigureTable> Build(Kind kind, const TLapFile& f, const TableStyle& style = kBlue)
{
    return LapFigureTable::Build(kind, f, style, kNames);
}

// The channel flags a lap file may carry.
enum Channels : unsigned {
    // Each flag is a distinct bit, so a case combines them with | and a mask of 0 leaves every
    // optional channel off.
    Speed = 1,
    Temp1 = 2,
    Temp2 = 4,
    Temp3 = 8,
    Infrared = 16,
    Battery = 32,
    PValve = 64,
};

// One table kind and set of enabled channels, with the captions expected in row 0; each caption
// holds its two header lines split by \r, and their count is also the expected column count.
struct ColumnCase
{
    const char* what;
    Kind kind;
    unsigned channels;
    QStringList captions;
};

class FigureColumns : public ::testing::TestWithParam<ColumnCase>
{};

// The file has one lap and one split point; only the channel switches vary from case to case.
TEST_P(FigureColumns, FollowTheEnabledChannels)
{
    const ColumnCase& c = GetParam();
    auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}});
    // Masking leaves the flag's bit or 0, which converts to true or false for the channel switch.
    f->m_SpeedEnabled = c.channels & Speed;
    f->m_Temp1Enabled = c.channels & Temp1;
    f->m_Temp2Enabled = c.channels & Temp2;
    f->m_Temp3Enabled = c.channels & Temp3;
    f->m_InfraredEnabled = c.channels & Infrared;
    f->m_BatteryEnabled = c.channels & Battery;
    f->m_PValveEnabled = c.channels & PValve;
    const auto t = Build(c.kind, *f);
    EXPECT_EQ(RowTexts(*t, 0), c.captions) << c.what;
    EXPECT_EQ(t->ColumnCount(), c.captions.size());
}

// Whatever channels are on, the optional columns keep fixed places: speed and lap length after the
// RPM pair, temperatures, tyres, battery and power valve after the ambient temperature, and the
// average RPM last; split data adds "Spl no." second and shows the tyres' maxima only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureColumns,
    ::testing::Values(
        ColumnCase{"lap data, no optional channel",
                   Kind::LapData,
                   0,
                   {"Lap\rno.", "Run\rno.", "Lap\rtime", "RPM\rmin.", "RPM\rmax.", "Engine\rno.", "Tire\rno.",
                    "Amb.\rTemp", "Avg.\rRPM"}},
        ColumnCase{"lap data, every channel",
                   Kind::LapData,
                   Speed | Temp1 | Temp2 | Temp3 | Infrared | Battery | PValve,
                   {"Lap\rno.",      "Run\rno.",      "Lap\rtime",     "RPM\rmin.",      "RPM\rmax.",
                    "Speed\rmin.",   "Speed\rmax.",   "Lap-\rlength",  "Engine\rno.",    "Tire\rno.",
                    "Amb.\rTemp",    "Water\rmin.",   "Water\rmax.",   "Exhaust\rmin.",  "Exhaust\rmax.",
                    "Oil\rmin.",     "Oil\rmax.",     "Temp FR\rmax.", "Temp FR\ravg.",  "Temp FL\rmax.",
                    "Temp FL\ravg.", "Temp RL\rmax.", "Temp RL\ravg.", "Temp RR\rmax.",  "Temp RR\ravg.",
                    "Battery\rmin.", "Battery\rmax.", "P-Valve\rmin.", "P-Valve.\rmax.", "Avg.\rRPM"}},
        ColumnCase{"lap data, second temperature and power valve",
                   Kind::LapData,
                   Temp2 | PValve,
                   {"Lap\rno.", "Run\rno.", "Lap\rtime", "RPM\rmin.", "RPM\rmax.", "Engine\rno.", "Tire\rno.",
                    "Amb.\rTemp", "Exhaust\rmin.", "Exhaust\rmax.", "P-Valve\rmin.", "P-Valve.\rmax.", "Avg.\rRPM"}},
        ColumnCase{"split data, speed and infrared: the tyres' maxima only",
                   Kind::SplitData,
                   Speed | Infrared,
                   {"Lap\rno.", "Spl\rno.", "Run\rno.", "Lap\rtime", "RPM\rmin.", "RPM\rmax.", "Speed\rmin.",
                    "Speed\rmax.", "Lap-\rlength", "Engine\rno.", "Tire\rno.", "Amb.\rTemp", "Temp FR\rmax.",
                    "Temp FL\rmax.", "Temp RL\rmax.", "Temp RR\rmax.", "Avg.\rRPM"}},
        ColumnCase{"split data, first temperature and battery",
                   Kind::SplitData,
                   Temp1 | Battery,
                   {"Lap\rno.", "Spl\rno.", "Run\rno.", "Lap\rtime", "RPM\rmin.", "RPM\rmax.", "Engine\rno.",
                    "Tire\rno.", "Amb.\rTemp", "Water\rmin.", "Water\rmax.", "Battery\rmin.", "Battery\rmax.",
                    "Avg.\rRPM"}}));

// As the cases use a lap, its third field ends a run and its fourth hides the lap.
struct RowCase
{
    const char* what;
    Kind kind;
    uint8_t splitCount;
    std::vector<TableLap> laps;
    QStringList lapColumn, splitColumn; // row 0 included; splitColumn only for split data
};

class FigureRows : public ::testing::TestWithParam<RowCase>
{};

// Hidden laps give no rows, and each split-data lap takes one row more than its sectors.
TEST_P(FigureRows, OneRowPerShownLapAndSector)
{
    const RowCase& c = GetParam();
    const auto f = MakeTableLapFile(c.splitCount, c.laps);
    const auto t = Build(c.kind, *f);
    EXPECT_EQ(ColumnTexts(*t, 0), c.lapColumn) << c.what;
    if (c.kind == Kind::SplitData) {
        EXPECT_EQ(ColumnTexts(*t, 1), c.splitColumn) << c.what;
    }
}

// A split-data lap is a whole-lap row with an empty sector text, then one row per split point,
// then "L": two split points give "", "1", "2", "L", and none give "" and "L".
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureRows,
    ::testing::Values(
        RowCase{"lap data skips hidden laps",
                Kind::LapData,
                1,
                {{6000, {3000, 3000}}, {6100, {3000, 3100}, false, true}, {6200, {3100, 3100}}},
                {"Lap\rno.", "1", "3"},
                {}},
        RowCase{"split data, two split points: four rows a lap",
                Kind::SplitData,
                2,
                {{6000, {2000, 2000, 2000}}, {6100, {2000, 2100, 2000}, false, true}, {6200, {2100, 2100, 2000}}},
                {"Lap\rno.", "1", "1", "1", "1", "3", "3", "3", "3"},
                {"Spl\rno.", "", "1", "2", "L", "", "1", "2", "L"}},
        RowCase{"split data without split points: the lap and its only sector",
                Kind::SplitData,
                0,
                {{5000}, {5100}},
                {"Lap\rno.", "1", "1", "2", "2"},
                {"Spl\rno.", "", "L", "", "L"}},
        RowCase{"every lap hidden: the captions alone",
                Kind::SplitData,
                1,
                {{6000, {3000, 3000}, false, true}},
                {"Lap\rno."},
                {"Spl\rno."}}));

// With one split point each lap takes three split-data rows, so lap 2 is rows 4 to 6.
TEST(LapFigureTableTest, EveryRowOfALapShowsTheLapsOwnRun)
{
    // Lap 2 closes run 1: its sector entries already carry run 2.
    const auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6100, {3000, 3100}, true}, {6200, {3100, 3100}}});
    // The whole-lap entry of lap 2 carries run 1 while both its sector entries carry run 2.
    ASSERT_EQ(f->Split(2, 0)->m_RunNo, 1);
    ASSERT_EQ(f->Split(2, 1)->m_RunNo, 2);
    ASSERT_EQ(f->Split(2, 2)->m_RunNo, 2);
    const auto splitData = Build(Kind::SplitData, *f);
    // All three rows of lap 2 show run 1, the whole-lap entry's, not the sectors' run 2.
    EXPECT_EQ(ColumnTexts(*splitData, 2), (QStringList{"Run\rno.", "1", "1", "1", "1", "1", "1", "2", "2", "2"}));
    const auto lapData = Build(Kind::LapData, *f);
    EXPECT_EQ(ColumnTexts(*lapData, 1), (QStringList{"Run\rno.", "1", "1", "2"}));
}

TEST(LapFigureTableTest, FigureTextsAndTyresByTheDisplayChannels)
{
    // One lap with no split points; its time of 6123 shows as "1:01:23".
    auto f = MakeTableLapFile(0, {{6123}});
    f->m_SpeedEnabled = f->m_Temp1Enabled = f->m_InfraredEnabled = f->m_BatteryEnabled = true;
    f->m_Temp2Enabled = f->m_Temp3Enabled = f->m_PValveEnabled = false;
    TSplitData& e = *f->Split(1, 0);
    e.m_MinRPM = 2345;
    e.m_MaxRPM = 12345;
    e.m_MinKmh = 35.2;
    e.m_MaxKmh = 123.4;
    e.m_Wheel = 1234; // pulses; a 1000 mm wheel with one magnet
    e.m_Engine = 7;
    e.m_Tire = 3;
    e.m_EnvTemp = 21.4;
    e.m_MinTemp1 = 55.5;
    e.m_MaxTemp1 = 91.0;
    e.m_MaxInfra1 = 11;
    e.m_MaxInfra2 = 22;
    e.m_MaxInfra3 = 33;
    e.m_MaxInfra4 = 44;
    e.m_AvgInfra1 = 1.5f;
    e.m_AvgInfra2 = 2.5f;
    e.m_AvgInfra3 = 3.5f;
    e.m_AvgInfra4 = 4.5f;
    // Shown rounded with a thousands separator: 9876.6 becomes "9,877".
    e.m_AvgRPM = 9876.6f;
    const QString c = QStringLiteral(" \u00B0C");
    const auto t = Build(Kind::LapData, *f);
    // Sensor 3 is the rear right tyre and sensor 4 the rear left, as on the display channels.
    EXPECT_EQ(RowTexts(*t, 0),
              (QStringList{"Lap\rno.",      "Run\rno.",      "Lap\rtime",     "RPM\rmin.",     "RPM\rmax.",
                           "Speed\rmin.",   "Speed\rmax.",   "Lap-\rlength",  "Engine\rno.",   "Tire\rno.",
                           "Amb.\rTemp",    "Water\rmin.",   "Water\rmax.",   "Temp FR\rmax.", "Temp FR\ravg.",
                           "Temp FL\rmax.", "Temp FL\ravg.", "Temp RL\rmax.", "Temp RL\ravg.", "Temp RR\rmax.",
                           "Temp RR\ravg.", "Battery\rmin.", "Battery\rmax.", "Avg.\rRPM"}));
    // The wheel's 1234 pulses at 1000 mm each give "1,234 m"; the infrared maxima show with one
    // decimal and in FR, FL, RL, RR order, so sensor 4's 44 comes before sensor 3's 33.
    EXPECT_EQ(RowTexts(*t, 1),
              (QStringList{"1",       "1",        "1:01:23",  "2,345",    "12,345",   "35.2",     "123.4",   "1,234 m",
                           "7",       "3",        "21.4" + c, "55.5" + c, "91.0" + c, "11.0" + c, "1.5" + c, "22.0" + c,
                           "2.5" + c, "44.0" + c, "4.5" + c,  "33.0" + c, "3.5" + c,  "",         "",        "9,877"}));
}

// Three laps with one split point whose RPM and speed figures are set by hand.
std::unique_ptr<TLapFile> MarkedFile(bool hideLap2)
{
    // One split point: sector 0 of each lap holds the whole-lap figures, sectors 1 and 2 its two
    // parts.
    auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6100, {3000, 3100}}, {6200, {3100, 3100}}});
    struct Whole
    {
        uint16_t minRpm, maxRpm;
        double minKmh, maxKmh;
    };
    // For each column the highest value is best and the lowest worst: RPM min runs 5000, 6000,
    // 5500, so lap 2 is best, lap 1 worst and lap 3 unmarked.
    const Whole whole[] = {{5000, 12000, 40.0, 100.0}, {6000, 11000, 45.5, 98.5}, {5500, 12000, 40.0, 99.0}};
    for (int lap = 1; lap <= 3; ++lap) {
        TSplitData& e = *f->Split(lap, 0);
        e.m_MinRPM = whole[lap - 1].minRpm;
        e.m_MaxRPM = whole[lap - 1].maxRpm;
        e.m_MinKmh = whole[lap - 1].minKmh;
        e.m_MaxKmh = whole[lap - 1].maxKmh;
        // Every sector value lies strictly between the whole-lap extremes, so sector rows carry no
        // mark except where the two overrides below meet an extreme.
        for (int j = 1; j <= 2; ++j) {
            TSplitData& s = *f->Split(lap, j);
            s.m_MinRPM = 5800;
            s.m_MaxRPM = 11500;
            s.m_MinKmh = 42.0;
            s.m_MaxKmh = 99.5;
        }
    }
    f->Split(3, 1)->m_MinRPM = 6000; // equals the best whole-lap minimum
    f->Split(1, 2)->m_MaxKmh = 98.5; // equals the worst whole-lap maximum
    // Lap 2 is hidden before the extremes are computed, so its figures take no part in them.
    if (hideLap2)
        f->SetEnabled(2, false);
    f->CalcMinMax();
    return f;
}

TEST(LapFigureTableTest, RpmAndSpeedMarksAgainstTheWholeLapExtremes)
{
    const auto f = MarkedFile(false);
    const auto t = Build(Kind::LapData, *f);
    ASSERT_EQ(RowTexts(*t, 0).mid(3, 4), (QStringList{"RPM\rmin.", "RPM\rmax.", "Speed\rmin.", "Speed\rmax."}));
    // Best, worst and unmarked backgrounds.
    const QColor g = BestMarkColour(), r = WorstMarkColour(), p = kBlue.grid;
    // Rows laps 1..3; columns RPM min, RPM max, speed min, speed max. Equal worst and best values all carry the mark.
    const QColor expected[3][4] = {{r, g, r, g}, {g, r, g, r}, {p, g, r, p}};
    for (int row = 1; row <= 3; ++row) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(t->Cell(row, 3 + k).background, expected[row - 1][k]) << "lap " << row << " column " << 3 + k;
    }
    // A marked cell takes a black font; an unmarked one the style's font.
    EXPECT_EQ(t->Cell(1, 3).font, QColor(Qt::black));
    EXPECT_EQ(t->Cell(3, 3).font, kBlue.font);
}

TEST(LapFigureTableTest, HiddenLapsTakeNoPartInTheMarks)
{
    const auto f = MarkedFile(true);
    const auto t = Build(Kind::LapData, *f);
    ASSERT_EQ(ColumnTexts(*t, 0), (QStringList{"Lap\rno.", "1", "3"}));
    // Without lap 2 the highest minimum RPM is lap 3's 5,500.
    EXPECT_EQ(t->Cell(2, 3).background, BestMarkColour());
    // Lap 1's 5,000 is still the lowest minimum.
    EXPECT_EQ(t->Cell(1, 3).background, WorstMarkColour());
}

TEST(LapFigureTableTest, SectorRowsAreMarkedOnlyWhereTheyMeetTheWholeLapExtremes)
{
    const auto f = MarkedFile(false);
    const auto t = Build(Kind::SplitData, *f);
    // Rows: lap 1 at 1..3, lap 2 at 4..6, lap 3 at 7..9; columns: RPM min 4, RPM max 5, speed min 6, speed max 7.
    ASSERT_EQ(RowTexts(*t, 0).mid(4, 4), (QStringList{"RPM\rmin.", "RPM\rmax.", "Speed\rmin.", "Speed\rmax."}));
    // With one split point, lap 3 is rows 7 (whole lap), 8 (sector 1) and 9 (sector L).
    EXPECT_EQ(t->Cell(8, 4).background, BestMarkColour()); // lap 3 sector 1: 6,000
    EXPECT_EQ(t->Cell(3, 7).background, WorstMarkColour()); // lap 1 sector L: 98.5 km/h
    // Column 7 is left out because row 3 carries the worst speed-maximum mark there.
    for (const int row : {2, 3, 5, 6, 9}) {
        EXPECT_EQ(t->Cell(row, 4).background, kBlue.grid) << row;
        EXPECT_EQ(t->Cell(row, 5).background, kBlue.grid) << row;
        EXPECT_EQ(t->Cell(row, 6).background, kBlue.grid) << row;
    }
    EXPECT_EQ(t->Cell(1, 4).background, WorstMarkColour()); // lap 1's whole-lap row as in the lap-data table
}

TEST(LapFigureTableTest, SplitDataTimesCarryTheirSectorsMarks)
{
    // Lap 3's last sector time of 0xFFFF shows as an empty text; the other times show as 3000
    // giving "0:30:00".
    const auto f = MakeTableLapFile(1, {{6000, {3000, 3000}}, {6100, {2900, 3200}}, {6200, {3100, 0xFFFF}}});
    const auto t = Build(Kind::SplitData, *f);
    ASSERT_EQ(RowTexts(*t, 0)[3], "Lap\rtime");
    EXPECT_EQ(ColumnTexts(*t, 3),
              (QStringList{"Lap\rtime", "1:00:00", "0:30:00", "0:30:00", "1:01:00", "0:29:00", "0:32:00", "1:02:00",
                           "0:31:00", ""}));
    // Whole-lap rows are marked against each other: lap 1's 6000 is best and lap 3's 6200 worst.
    EXPECT_EQ(t->Cell(1, 3).background, BestMarkColour());
    EXPECT_EQ(t->Cell(7, 3).background, WorstMarkColour());
    // Sector rows are marked against the same sector of the other laps: 2900 is the lowest
    // sector-1 time, 3100 the highest.
    EXPECT_EQ(t->Cell(5, 3).background, BestMarkColour()); // sector 1 of lap 2
    EXPECT_EQ(t->Cell(8, 3).background, WorstMarkColour()); // sector 1 of lap 3
}

TEST(LapFigureTableTest, BlackSchemeColours)
{
    const TableStyle black = TableStyle::ForScheme(SchemeBlack);
    const auto f = MarkedFile(false);
    const auto t = Build(Kind::LapData, *f, black);
    // Under the black scheme an unmarked cell is white on black, while marked cells keep a black
    // font on the mark colour.
    EXPECT_EQ(t->Cell(3, 3).background, QColor(Qt::black));
    EXPECT_EQ(t->Cell(3, 3).font, QColor(Qt::white));
    EXPECT_EQ(t->Cell(3, 1).font, QColor(Qt::white));
    EXPECT_EQ(t->Cell(1, 3).background, WorstMarkColour());
    EXPECT_EQ(t->Cell(1, 3).font, QColor(Qt::black));
    EXPECT_EQ(t->Cell(2, 3).background, BestMarkColour());
    EXPECT_EQ(t->Cell(2, 3).font, QColor(Qt::black));
}

} // namespace

TEST(LapFigureTableTest, ColumnFitTakesEveryColumnsWidestText)
{
    // Figures of every width, digits narrow and wide ("1" and "8" differ in many fonts), negative values.
    std::vector<TableLap> laps;
    for (int i = 0; i < 40; ++i)
        laps.push_back({uint16_t(5000 + i * 1237 % 9000), {uint16_t(2500 + i * 37), uint16_t(2500 + i * 41)}});
    auto f = MakeTableLapFile(1, laps);
    f->m_SpeedEnabled = f->m_Temp1Enabled = f->m_Temp2Enabled = f->m_InfraredEnabled = true;
    for (int lap = 1; lap <= f->m_LastLap; ++lap)
        for (int s = 0; s <= 2; ++s) {
            TSplitData& e = *f->Split(uint16_t(lap), uint8_t(s));
            // Alternating values per lap give texts of different widths, including negative
            // temperatures.
            e.m_MinRPM = uint16_t(lap % 3 == 0 ? 11111 : 8888 + lap);
            e.m_MaxTemp1 = lap % 4 == 0 ? -11.1 : 88.8 + lap;
            e.m_MinKmh = lap % 5 == 0 ? 111.1 : 8.8 * lap;
            e.m_EnvTemp = lap % 2 ? 1.1 : -18.8;
        }
    const auto table = Build(Kind::SplitData, *f);
    QFont cellFont(QStringLiteral("Sans Serif"));
    cellFont.setPixelSize(11);
    QFont fixedFont = cellFont;
    fixedFont.setBold(true);
    // Row 0 and column 0 are measured with the bold font, every other cell with the plain one.
    const QFontMetrics cell(cellFont), fixed(fixedFont);
    const std::vector<int> widths = NaturalColumnWidths(*table, cell, fixed);
    ASSERT_EQ(int(widths.size()), table->ColumnCount());
    for (int c = 0; c < table->ColumnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < table->RowCount(); ++r) {
            const QString text = table->Cell(r, c).text;
            ASSERT_EQ(table->CellText(r, c), text) << r << " " << c;
            // A caption of two lines counts by its wider line, not by the whole text.
            for (const QString& line : text.split(QLatin1Char('\r')))
                widest = std::max(widest, (r == 0 || c == 0 ? fixed : cell).horizontalAdvance(line));
        }
        // The fitted width is the widest text plus a margin of 5 pixels.
        EXPECT_EQ(widths[size_t(c)], widest + 5) << c;
        // The fit sees each distinct text of the column, and only texts the column holds.
        QSet<QString> held, visited;
        // Row 0 is left out: only the column's figure texts are compared with what the visit sees.
        for (int r = 1; r < table->RowCount(); ++r)
            held.insert(table->CellText(r, c));
        table->VisitColumnTexts(c, [&visited](const QString& text) { visited.insert(text); });
        EXPECT_EQ(visited, held) << c;
    }
}
