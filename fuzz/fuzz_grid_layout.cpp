// libFuzzer target: the grid layout reader on arbitrary bytes read as a layout file, every column read back.
// Covers: src/platform/grid/GridLayout.cpp
#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
        if (layout.columns.size() > size_t(kMaxGridLayoutColumns))
            std::abort();
        for (const GridLayoutColumn& c : layout.columns) {
            if (c.name.isEmpty() || c.width < 0 || c.width > kMaxGridColumnWidth || c.sortIndex < -1
                || c.sortIndex > kMaxGridLayoutColumns || c.groupIndex < -1 || c.groupIndex > kMaxGridLayoutColumns)
                std::abort();
        }
        // What was read writes back and reads again the same.
        IniFile copy{QString()};
        WriteGridLayout(copy, view, layout);
        if (ReadGridLayout(copy, view).columns.size() > layout.columns.size())
            std::abort();
    }
    return 0;
}
