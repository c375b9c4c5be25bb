// libFuzzer target: the multi-channel graph's keys read from arbitrary "Channels.ini" bytes, saved and read again.
// Covers: src/views/MultiChannelSettings.cpp src/views/MultiChannelTable.cpp
#include "FuzzRequire.h"
#include "platform/IniFile.h"
#include "views/MultiChannelTable.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Range ends are written with 15 significant digits.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    MultiChannelTable table;
    table.Load(ini);
    FuzzRequire(MultiChannelTable::IsChannelRow(table.MultiRow), "the selected row is a channel row");
    FuzzRequire(table.FirstShownRow() == 0 || !table.Rec(table.MultiRow).Hidden, "the selected row is shown");
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        FuzzRequire(table.Grid(row).Colour <= 0xFFFFFFu, "colours are 24-bit");
        FuzzRequire(std::isfinite(table.Rec(row).MinValue) && std::isfinite(table.Rec(row).MaxValue),
                    "range ends are numbers");
        (void)MultiGridValueText(row, table.Rec(row).MaxValue);
    }
    // Read again into the same table (as when the settings are read once more), the file changes nothing: hidden
    // rows keep what they hold, shown rows read the same values.
    MultiChannelTable twice = table;
    twice.Load(ini);
    FuzzRequire(twice.MultiRow == table.MultiRow, "a second reading keeps the selected row");
    for (int row = 1; row <= MultiChannelRowCount; ++row)
        FuzzRequire(twice.Rec(row).Hidden == table.Rec(row).Hidden && twice.Grid(row).Enabled == table.Grid(row).Enabled
                        && twice.Grid(row).Colour == table.Grid(row).Colour
                        && twice.Rec(row).MinValue == table.Rec(row).MinValue
                        && twice.Rec(row).MaxValue == table.Rec(row).MaxValue,
                    "a second reading of the same file changes nothing");
    IniFile saved{QString()};
    table.Save(saved);
    IniFile reread{QString()};
    reread.LoadFromBytes(saved.ToBytes());
    MultiChannelTable again;
    again.Load(reread);
    FuzzRequire(again.MultiRow == table.MultiRow, "the selected row reads back");
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        if (table.Rec(row).Hidden)
            continue;
        FuzzRequire(again.Grid(row).Enabled == table.Grid(row).Enabled
                        && again.Grid(row).Colour == table.Grid(row).Colour
                        && Near(again.Rec(row).MinValue, table.Rec(row).MinValue)
                        && Near(again.Rec(row).MaxValue, table.Rec(row).MaxValue),
                    "what was read saves and reads back alike");
    }
    return 0;
}
