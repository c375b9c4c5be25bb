// Seeded mutation test of the multi-channel keys in "Channels.ini": damaged, truncated and extreme files read within
// bounds, and what was read saves and reads back alike.
#include "platform/IniFile.h"
#include "views/MultiChannelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

QByteArray ValidFile()
{
    MultiChannelTable table;
    for (int row = 1; row <= MultiChannelRowCount; row += 3) {
        table.Grid(row).Enabled = true;
        table.Rec(row).AutoScale = false;
        table.Rec(row).MinValue = -row * 1.5;
        table.Rec(row).MaxValue = row * 1000.25;
    }
    table.Rec(4).Hidden = true;
    table.MultiRow = 6;
    IniFile ini{QString()};
    table.Save(ini);
    return ini.ToBytes();
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

// Reads the bytes, checks what any file must give, then saves and reads again.
void Exercise(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(bytes);
    MultiChannelTable table;
    table.Load(ini);
    ASSERT_TRUE(MultiChannelTable::IsChannelRow(table.MultiRow));
    if (table.FirstShownRow() != 0)
        EXPECT_FALSE(table.Rec(table.MultiRow).Hidden);
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        EXPECT_LE(table.Grid(row).Colour, 0xFFFFFFu);
        EXPECT_TRUE(std::isfinite(table.Rec(row).MinValue));
        EXPECT_TRUE(std::isfinite(table.Rec(row).MaxValue));
    }
    IniFile saved{QString()};
    table.Save(saved);
    IniFile reread{QString()};
    reread.LoadFromBytes(saved.ToBytes());
    MultiChannelTable again;
    again.Load(reread);
    EXPECT_EQ(again.MultiRow, table.MultiRow);
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        // A hidden row's other keys are not read again, as at a start with that file.
        if (table.Rec(row).Hidden)
            continue;
        EXPECT_EQ(again.Grid(row).Enabled, table.Grid(row).Enabled);
        EXPECT_EQ(again.Grid(row).Colour, table.Grid(row).Colour);
        EXPECT_EQ(again.Rec(row).AutoScale, table.Rec(row).AutoScale);
        // Range ends are written with 15 significant digits.
        EXPECT_TRUE(Near(again.Rec(row).MinValue, table.Rec(row).MinValue));
        EXPECT_TRUE(Near(again.Rec(row).MaxValue, table.Rec(row).MaxValue));
    }
}

TEST(MultiChannelSettingsMutation, DamagedFilesReadWithinBoundsAndSaveAlike)
{
    const QByteArray valid = ValidFile();
    std::mt19937 random(20261212);
    for (int n = 0; n < 300; ++n) {
        QByteArray bytes = valid;
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits; ++e)
            bytes[int(random() % uint32_t(bytes.size()))] = char(random() % 256);
        SCOPED_TRACE(n);
        Exercise(bytes);
    }
    for (int cut = 0; cut < valid.size(); cut += 7)
        Exercise(valid.left(cut));
}

TEST(MultiChannelSettingsMutation, ExtremeValuesStayWithinBounds)
{
    for (const char* value : {"1e308", "-1e308", "1e400", "nan", "inf", "-0", "0x7FFFFFFF", "-2147483648",
                              "99999999999999999999", "$FFFFFFFF", "1.5e-320",
                              // Above the largest number whose 15 digits read back: read as no number.
                              "1.7976931348623157e308", "-1.7976931348623157e308", "1.79769313486231e308"}) {
        SCOPED_TRACE(value);
        QByteArray file;
        for (const char* section : {"Engine RPM", "Speed", "Lambda"})
            file += QByteArray("[") + section + "]\nMultiMin=" + value + "\nMultiMax=" + value + "\nMultiColor=" + value
                + "\nMultiSelected=" + value + "\nMultiHidden=" + value + "\n";
        Exercise(file);
    }
}

TEST(MultiChannelSettingsMutation, ReadingTheSameFileAgainGivesTheSameTable)
{
    // The panel reads the file into its table each time it is shown. Sections that disagree on the selection, the
    // last one a hidden row's: every reading must give what the first gave.
    const QByteArray file = "[Engine RPM]\nMultiSelected=3\nMultiEnable=1\n[Speed]\nMultiHidden=1\nMultiMin=5\n"
                            "[Lambda]\nMultiHidden=1\nMultiSelected=5\n";
    IniFile ini{QString()};
    ini.LoadFromBytes(file);
    MultiChannelTable table;
    table.Load(ini);
    EXPECT_EQ(table.MultiRow, 5);
    const MultiChannelTable first = table;
    table.Load(ini);
    EXPECT_EQ(table.MultiRow, first.MultiRow);
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.Rec(row).Hidden, first.Rec(row).Hidden);
        EXPECT_EQ(table.Grid(row).Enabled, first.Grid(row).Enabled);
        EXPECT_EQ(table.Rec(row).MinValue, first.Rec(row).MinValue);
    }
}

} // namespace
