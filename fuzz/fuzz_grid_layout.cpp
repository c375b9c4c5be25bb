// libFuzzer target: the grid layout reader on arbitrary bytes read as a layout file, every column read back.
// Covers: src/platform/grid/GridLayout.cpp
#include "FuzzRequire.h"
#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool SameColumn(const GridLayoutColumn& a, const GridLayoutColumn& b)
{
    return a.name == b.name && a.caption == b.caption && a.fieldName == b.fieldName && a.visible == b.visible
        && a.width == b.width && a.sortOrder == b.sortOrder && a.sortIndex == b.sortIndex
        && a.groupIndex == b.groupIndex;
}

bool Same(const GridLayout& a, const GridLayout& b)
{
    return a.columns.size() == b.columns.size()
        && std::equal(a.columns.begin(), a.columns.end(), b.columns.begin(), SameColumn);
}

bool HoldsLineBreak(const GridLayout& layout)
{
    const auto breaks = [](const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); };
    return std::any_of(layout.columns.begin(), layout.columns.end(), [&](const GridLayoutColumn& c) {
        return breaks(c.name) || breaks(c.caption) || breaks(c.fieldName);
    });
}

GridLayout WrittenAndRead(const QString& view, const GridLayout& layout)
{
    IniFile copy{QString()};
    WriteGridLayout(copy, view, layout);
    return ReadGridLayout(copy, view);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The view names the program uses, and whatever section the input names first.
    QStringList views = {QStringLiteral("cxTracksView")};
    const QStringList sections = ini.ReadSections();
    if (!sections.isEmpty())
        views << sections.first();
    for (const QString& view : views) {
        const GridLayout layout = ReadGridLayout(ini, view);
        FuzzRequire(layout.columns.size() <= size_t(kMaxGridLayoutColumns), "at most the column limit");
        for (const GridLayoutColumn& c : layout.columns) {
            FuzzRequire(!c.name.isEmpty() && c.width >= 0 && c.width <= kMaxGridColumnWidth && c.sortIndex >= -1
                            && c.sortIndex <= kMaxGridLayoutColumns && c.groupIndex >= -1
                            && c.groupIndex <= kMaxGridLayoutColumns && int(c.sortOrder) >= 0 && int(c.sortOrder) <= 2,
                        "every column within bounds");
        }
        // What was read writes back and reads again the same. An INI value is one line, so the
        // writer turns a line break inside a text into a blank (the reader keeps a lone carriage
        // return); such a layout reads the same from its second write on.
        const GridLayout again = WrittenAndRead(view, layout);
        if (!HoldsLineBreak(layout))
            FuzzRequire(Same(again, layout), "a layout read writes back and reads again the same");
        FuzzRequire(Same(WrittenAndRead(view, again), again), "a layout written once writes back the same");
    }
    return 0;
}
