// The multi-channel graph's rows: defaults, the keys in "Channels.ini", the selected row and the read-out texts.
#include "views/MultiChannelTable.h"
#include "platform/IniFile.h"
#include "views/ChannelSetup.h"

#include <gtest/gtest.h>

namespace {

// Builds an in-memory INI with no file path from raw bytes, so each case can state its keys as
// literal text.
IniFile IniOf(const QByteArray& text)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(text);
    return ini;
}

TEST(MultiChannelTableTest, AnEmptyFileGivesEveryKeysDefault)
{
    MultiChannelTable table;
    // A stale selection is set first so that the expected 1 shows Load resets the selected row
    // rather than keeping the previous value when the file has no key.
    table.MultiRow = 7;
    table.Load(IniOf(""));
    EXPECT_EQ(table.MultiRow, 1);
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        SCOPED_TRACE(row);
        // Each row's default colour and short name come from the channel set-up's default row that
        // the row's SetupRow points at.
        const ChannelSetupDefault& setup = ChannelSetupDefaultRow(MultiChannelRowInfo(row).SetupRow);
        EXPECT_FALSE(table.Grid(row).Enabled);
        EXPECT_EQ(table.Grid(row).Colour, setup.To);
        EXPECT_EQ(table.Grid(row).ShortName, QString::fromLatin1(setup.ShortName));
        // With no keys, the fixed range defaults to 0..17000 and auto-scale is on, so these bounds
        // are used only once auto-scale is turned off.
        EXPECT_EQ(table.Rec(row).MinValue, 0);
        EXPECT_EQ(table.Rec(row).MaxValue, 17000);
        EXPECT_TRUE(table.Rec(row).AutoScale);
        EXPECT_FALSE(table.Rec(row).Hidden);
        EXPECT_EQ(table.Rec(row).PosFormat, "%1.1n m");
    }
    // The rows share their sections with the channel set-up's rows of the same name.
    EXPECT_EQ(table.Rec(1).Name, "Engine RPM");
    EXPECT_EQ(table.Rec(16).Name, "Gear");
    // Row numbers and channel numbers differ: row 16 reads channel 22 and row 17 reads channel 23.
    EXPECT_EQ(table.Rec(16).Channel, 22);
    EXPECT_EQ(table.Rec(17).Channel, 23);
    EXPECT_EQ(table.Rec(1).ValueFormat, "%0.0n RPM");
}

TEST(MultiChannelTableTest, WhatIsSavedReadsBackAlikeAndAHiddenRowStaysHidden)
{
    MultiChannelTable table;
    table.Grid(2).Enabled = true;
    table.Grid(2).Colour = 0x123456;
    table.Rec(2).AutoScale = false;
    table.Rec(2).MinValue = -2.5;
    table.Rec(2).MaxValue = 140.25;
    table.Rec(4).Hidden = true;
    // Row 5 is selected, and row 4, the row just above it, is hidden; the reload must keep both.
    table.MultiRow = 5;
    IniFile ini{QString()};
    table.Save(ini);
    // Every row is written, hidden or not, each with the selected row.
    EXPECT_EQ(ini.ReadString("Temp 2", "MultiHidden", ""), "1");
    // The selected row is written into every row's section, so "Lambda" carries it too, not only
    // row 5's own section.
    EXPECT_EQ(ini.ReadString("Lambda", "MultiSelected", ""), "5");
    // "Speed" is row 2's section, and its maximum is written without trailing zeros.
    EXPECT_EQ(ini.ReadString("Speed", "MultiMax", ""), "140.25");

    MultiChannelTable next; // a new start
    next.Load(IniOf(ini.ToBytes()));
    EXPECT_TRUE(next.Grid(2).Enabled);
    EXPECT_EQ(next.Grid(2).Colour, 0x123456u);
    EXPECT_FALSE(next.Rec(2).AutoScale);
    EXPECT_EQ(next.Rec(2).MinValue, -2.5);
    EXPECT_EQ(next.Rec(2).MaxValue, 140.25);
    EXPECT_TRUE(next.Rec(4).Hidden);
    // Hiding row 4 must not hide its neighbour.
    EXPECT_FALSE(next.Rec(3).Hidden);
    EXPECT_EQ(next.MultiRow, 5);
}

TEST(MultiChannelTableTest, RangeEndsReadWithEitherSeparatorAndOtherTextGivesTheDefault)
{
    const struct
    {
        const char* text;
        double min, max;
    } cases[] = {
        {"12.5", 12.5, 12.5}, {"12,5", 12.5, 12.5}, {"-0,25", -0.25, -0.25},
        {"abc", 0, 17000},    {"", 0, 17000},       {"1.000,5", 0, 17000}, // thousands separators are no number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MultiChannelTable table;
        // The same text goes into both range ends of row 2 ("Speed"), so one expectation pair
        // checks both keys.
        table.Load(IniOf(QByteArray("[Speed]\nMultiMin=") + c.text + "\nMultiMax=" + c.text + "\n"));
        EXPECT_EQ(table.Rec(2).MinValue, c.min);
        EXPECT_EQ(table.Rec(2).MaxValue, c.max);
    }
}

// Values outside rows 1..17, non-numeric text, and a hidden row all fall back to the first row not
// hidden, e.g. rows 1 and 2 hidden gives 3.
TEST(MultiChannelTableTest, ASelectedRowTheGridDoesNotShowFallsBackToTheFirstShownRow)
{
    const struct
    {
        const char* file;
        int row;
    } cases[] = {
        {"[Speed]\nMultiSelected=3\n", 3},
        {"[Speed]\nMultiSelected=0\n", 1},
        {"[Speed]\nMultiSelected=18\n", 1},
        {"[Speed]\nMultiSelected=-4\n", 1},
        {"[Speed]\nMultiSelected=x\n", 1},
        {"[Engine RPM]\nMultiHidden=1\n[Speed]\nMultiSelected=99\n", 2},
        {"[Engine RPM]\nMultiHidden=1\n[Speed]\nMultiHidden=1\nMultiSelected=2\n", 3}, // a hidden row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MultiChannelTable table;
        table.Load(IniOf(c.file));
        EXPECT_EQ(table.MultiRow, c.row);
    }
}

TEST(MultiChannelTableTest, GridReadoutsUseEachRowsFormat)
{
    const struct
    {
        int row;
        double value;
        const char* text;
    } cases[] = {
        {1, 12345.4, "12,345"}, {2, 88.26, "88.3"}, {10, 21.04, "21.0"}, {11, 0.456, "0.46"},
        {15, 1.0, "1.00"},      {16, 3, "3"},       {17, 0.987, "0.99"},
    };
    // The decimals differ per row: row 1 groups thousands with no decimals (12345.4 gives
    // "12,345"), row 11 rounds to two (0.456 gives "0.46"), and row 16 shows a whole number.
    for (const auto& c : cases)
        EXPECT_EQ(MultiGridValueText(c.row, c.value), c.text) << c.row;
    // "%1.1n" rounds to one decimal and groups thousands, so 1234.56 gives "1,234.6".
    EXPECT_EQ(MultiReadoutText("%1.1n m", 1234.56), "1,234.6 m");
    EXPECT_EQ(MultiReadoutText("%0.0n RPM", 9876), "9,876 RPM");
}

} // namespace
