// Tests of the setup comparison's table: headings and columns, rows by panel, values by kind, copying, widths.
#include "library/setup/SetupCompareTable.h"

#include <gtest/gtest.h>

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);

SetupCompareSheet Sheet(const QString& driver)
{
    SetupCompareSheet s;
    s.values.SetCombo(SetupFieldId::DriverNameCombo, driver);
    s.values.SetCombo(SetupFieldId::RaceNameCombo, "Spring Cup");
    s.values.SetCombo(SetupFieldId::GearingRearCombo, "82");
    s.values.toeIn = -3;
    s.values.date = QDate(2024, 4, 30);
    s.values.time = QTime(11, 12, 13);
    s.readOuts.insert("SetupLapsLabel", "27");
    s.readOuts.insert("SetupAUXLabel", "G-Force sensor");
    s.readOuts.insert("lblAUXSerial", "4711");
    s.readOuts.insert("SetupRECV2Label", "nothing");
    s.readOuts.insert("lblREC2VSerial", "0");
    return s;
}

const SetupCompareGroup& Group(const SetupCompareTable& t, const QString& panel)
{
    for (const SetupCompareGroup& g : t.groups)
        if (g.panel == panel)
            return g;
    ADD_FAILURE() << "no group " << panel.toStdString();
    static const SetupCompareGroup none;
    return none;
}

} // namespace

TEST(SetupCompareTable, ColumnsAndHeadingsFollowTheOpenSlots)
{
    struct Case
    {
        int slotCount;
        int gridColumns;
        QStringList headings;
    };
    const Case cases[] = {
        {0, 3, {"Setup\nParameter"}},
        {2, 5, {"Setup\nParameter", "Driver 1\nAda", "Driver 2\nBo"}},
        {3, 6, {"Setup\nParameter", "Driver 1\nAda", "Driver 2\nBo", "Driver 3"}}, // slot 3's sheet has no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slotCount);
        std::vector<std::optional<SetupCompareSheet>> sheets = {Sheet("Ada"), Sheet("Bo"), Sheet("")};
        sheets.resize(size_t(c.slotCount));
        const SetupCompareTable t = BuildSetupCompareTable(sheets, kGerman);
        EXPECT_EQ(t.GridColumnCount(), c.gridColumns);
        EXPECT_EQ(t.headings, c.headings);
        EXPECT_EQ(t.SlotCount(), c.slotCount);
        // Every row has a value per slot, and the captions are there even without a slot.
        for (const SetupCompareGroup& g : t.groups)
            for (const SetupCompareRow& r : g.rows) {
                EXPECT_EQ(r.values.size(), c.slotCount);
                EXPECT_FALSE(r.caption.isEmpty()) << g.panel.toStdString();
            }
    }
}

TEST(SetupCompareTable, GroupsComeInThePanelOrderWithTheirCaptions)
{
    const SetupCompareTable t = BuildSetupCompareTable({}, kGerman);
    ASSERT_EQ(t.groups.size(), SetupComparePanels().size());
    for (size_t i = 0; i < t.groups.size(); ++i)
        EXPECT_EQ(t.groups[i].panel, SetupComparePanels()[qsizetype(i)]);
    EXPECT_EQ(t.groups.front().caption, "Race");
    EXPECT_EQ(Group(t, "CasterPanel").caption, "Caster & Camber");
    EXPECT_EQ(t.groups.back().caption, "Last Lap");
    // Captions lose their colon; the race panel holds name, class, session, date and time by their rows.
    const QStringList race = {"Name", "Class", "Session", "Date", "Time"};
    ASSERT_EQ(Group(t, "RacePanel").rows.size(), race.size());
    for (qsizetype i = 0; i < race.size(); ++i)
        EXPECT_EQ(Group(t, "RacePanel").rows[size_t(i)].caption, race[i]);
}

TEST(SetupCompareTable, ValuesByKindStandInTheirRows)
{
    const std::vector<std::optional<SetupCompareSheet>> sheets = {Sheet("Ada")};
    const SetupCompareTable t = BuildSetupCompareTable(sheets, kGerman);
    const SetupCompareGroup& race = Group(t, "RacePanel");
    EXPECT_EQ(race.rows[0].values, QStringList{"Spring Cup"});
    EXPECT_EQ(race.rows[3].values, QStringList{"30.04.24"}); // the short date format
    EXPECT_EQ(race.rows[4].values, QStringList{"11:12:13"}); // the long time format, without a time zone
    // The toe-in stands in the first row of its group.
    const SetupCompareGroup& toe = Group(t, "ToePanel");
    EXPECT_EQ(toe.caption, "Toe-in/out");
    ASSERT_EQ(toe.rows.size(), 1u);
    EXPECT_EQ(toe.rows[0].caption, "In [mm]");
    EXPECT_EQ(toe.rows[0].values, QStringList{"-3"});
    // A cleared sheet's toe-in box shows no text, and neither does its cell.
    std::vector<std::optional<SetupCompareSheet>> cleared = sheets;
    cleared[0]->values.Clear();
    EXPECT_EQ(Group(BuildSetupCompareTable(cleared, kGerman), "ToePanel").rows[0].values, QStringList{QString()});
    EXPECT_EQ(Group(t, "GearingPanel").rows[1].values, QStringList{"82"});
    EXPECT_EQ(Group(t, "LastLapPanel").rows[0].values, QStringList{"27"});
    // The camber pictures are no rows: the caster group holds the two eccentric values only.
    EXPECT_EQ(Group(t, "CasterPanel").rows.size(), 2u);
}

TEST(SetupCompareTable, AccessoriesGiveEachCaptionItsOwnRowAndValue)
{
    const std::vector<std::optional<SetupCompareSheet>> sheets = {Sheet("Ada")};
    const SetupCompareTable t = BuildSetupCompareTable(sheets, kGerman);
    const SetupCompareGroup& g = Group(t, "AccessoriesPanel");
    ASSERT_EQ(g.rows.size(), 4u);
    const QStringList captions = {"AUX input", "AUX serial number", "RECV2 input", "RECV2 serial number"};
    const QStringList values = {"G-Force sensor", "4711", "nothing", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.rows[size_t(i)].caption, captions[i]);
        EXPECT_EQ(g.rows[size_t(i)].values, QStringList{values[i]});
    }
}

TEST(SetupCompareTable, ASlotWithoutASheetGivesAnEmptyColumn)
{
    const std::vector<std::optional<SetupCompareSheet>> sheets = {Sheet("Ada"), std::nullopt};
    const SetupCompareTable t = BuildSetupCompareTable(sheets, kGerman);
    EXPECT_EQ(t.headings, (QStringList{"Setup\nParameter", "Driver 1\nAda", "Driver 2"}));
    int filled = 0;
    for (const SetupCompareGroup& g : t.groups)
        for (const SetupCompareRow& r : g.rows) {
            EXPECT_TRUE(r.values[1].isEmpty()) << r.caption.toStdString();
            filled += !r.values[0].isEmpty();
        }
    EXPECT_GT(filled, 8); // slot 1's own values are there
}

TEST(SetupCompareTable, CopiesAsHtmlAndTextWithEscapedValues)
{
    SetupCompareSheet sheet = Sheet("Ada <fast>");
    const std::vector<std::optional<SetupCompareSheet>> sheets = {sheet};
    const SetupCompareTable t = BuildSetupCompareTable(sheets, kGerman);
    const QString all = t.ToHtml();
    EXPECT_TRUE(all.startsWith("<table"));
    EXPECT_TRUE(all.contains("<th>Setup<br>Parameter</th><th>Driver 1<br>Ada &lt;fast&gt;</th>"));
    EXPECT_TRUE(
        all.contains("<tr><td colspan=\"2\"><b>Toe-in/out</b></td></tr>\n<tr><td><b>In [mm]</b></td><td>-3</td>"));
    // A selection: only its rows, under their group's caption.
    const QString some = t.ToHtml({{6, 0}});
    EXPECT_TRUE(some.contains("<b>In [mm]</b>"));
    EXPECT_FALSE(some.contains("Spring Cup"));
    EXPECT_EQ(t.ToText({{6, 0}}), "Setup Parameter\tDriver 1 Ada <fast>\nToe-in/out\nIn [mm]\t-3\n");
    // Out-of-range picks are left out.
    EXPECT_EQ(t.ToText({{99, 0}, {6, 5}}), "Setup Parameter\tDriver 1 Ada <fast>\n");
}

TEST(SetupCompareTable, FreeWidthIsSpreadButContentsAreNeverCut)
{
    struct Case
    {
        std::vector<int> content;
        int gridWidth;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{100, 50, 50}, 400, {158, 108, 108}}, // 400 - 260 - 25 = 115, 38 each
        {{100, 50, 50}, 285, {120, 70, 70}}, // exactly full
        {{300, 200}, 300, {320, 220}}, // narrower than its contents: fitted widths stay
        {{}, 500, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadSetupCompareWidths(c.content, c.gridWidth), c.expected);
}
