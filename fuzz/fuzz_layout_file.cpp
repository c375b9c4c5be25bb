// libFuzzer target: arbitrary bytes loaded as a screen layout (refused whole, or read within bounds), and read as a
// layout to update and as a bar-state file, checked, written and read again.
// Covers: src/library/layout/LayoutFile.cpp
// Covers: src/library/layout/LayoutBars.cpp
#include "FuzzRequire.h"
#include "library/layout/LayoutBars.h"
#include "library/layout/LayoutFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool WithinBounds(const ScreenLayout& l)
{
    bool ok = l.MainState >= 0 && l.MainState <= 2 && l.MainWidth >= 0 && l.MainWidth <= 65535 && l.MainHeight >= 0
        && l.MainHeight <= 65535 && l.MagnifyAlpha >= 0 && l.MagnifyAlpha <= 255 && l.TrackMapAlpha >= 0
        && l.TrackMapAlpha <= 255;
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        const LayoutGraphWindow& g = l.Graphs[size_t(i)];
        ok = ok && g.State >= 0 && g.State <= 2 && g.Width >= 0 && g.Width <= 65535 && g.Height >= 0
            && g.Height <= 65535 && g.Grid >= 0 && g.Grid <= 3 && g.ZoomMode >= 0 && g.ZoomMode <= 255
            && g.SmoothFactor >= 0 && g.SmoothFactor <= 25000;
    }
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        const LayoutChartWindow& c = l.Charts[size_t(k)];
        ok = ok && c.ChartType >= 0 && c.ChartType <= 255 && c.DataType >= 0 && c.DataType <= 255 && c.Bars >= 0
            && c.Bars <= 65535;
    }
    return ok;
}

// Texts the INI rules change on the way back: quotes around them go, a line break inside becomes a blank.
bool Quoted(const QString& s)
{
    return s.startsWith(u'"') || s.startsWith(u'\'')
        || std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.lay").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // Loading: a file that is no layout is refused with its reason and stays as it is; one that loads is read within
    // every field's bounds.
    QString error;
    if (const std::optional<IniFile> loaded = LayoutFile::OpenToLoad(path, &error)) {
        FuzzRequire(WithinBounds(LayoutFile::ReadSetup(*loaded)), "a loaded layout lies within its fields");
        FuzzRequire(LayoutFile::ReadInfo(*loaded).Description.size() <= LayoutFile::kMaxDescriptionLines,
                    "a loaded layout's description is bounded");
        FuzzRequire(LayoutFile::Problem(path).isEmpty(), "a layout that loads has no problem");
    } else {
        FuzzRequire(!error.isEmpty() && error.contains(path), "a refused layout names the file and the reason");
        FuzzRequire(LayoutFile::Problem(path) == error, "the layout picker gives the same reason");
    }
    {
        QFile file(path);
        FuzzRequire(file.open(QIODevice::ReadOnly) && file.readAll() == input, "loading never writes the file");
    }

    // Updating (a save over an existing layout): only a file larger than a layout can be, or one that is no INI text
    // (damaged UTF-16), is refused; a refused file is never written over.
    IniFile text{QString()};
    const bool isText = text.LoadFromBytes(input);
    std::optional<IniFile> ini = LayoutFile::Open(path);
    FuzzRequire(ini.has_value() == (qint64(size) <= LayoutFile::kMaxFileSize && isText),
                "only oversized files and files that are no text are refused");
    if (!ini)
        return 0;
    const ScreenLayout layout = LayoutFile::ReadSetup(*ini);
    const LayoutInfo info = LayoutFile::ReadInfo(*ini, QStringLiteral("1.0.0"));
    const LayoutBarState bars = LayoutBars::Read(*ini);
    FuzzRequire(WithinBounds(layout), "every layout value lies within its field");
    FuzzRequire(info.Description.size() <= LayoutFile::kMaxDescriptionLines, "the description is bounded");
    FuzzRequire(bars.CurrentTab.size() <= 100, "the tab name is bounded");
    FuzzRequire(LayoutBars::Holds(*ini) || bars == LayoutBarState{}, "a file without bars reads the default bars");

    // What was read writes back and reads again alike (but for the texts the INI rules change).
    IniFile out{QString()};
    LayoutFile::WriteInfo(out, info);
    LayoutFile::WriteSetup(out, layout);
    LayoutBars::Write(out, bars);
    IniFile back{QString()};
    back.LoadFromBytes(out.ToBytes());
    ScreenLayout layoutBack = LayoutFile::ReadSetup(back);
    if (Quoted(layout.ColorScheme))
        layoutBack.ColorScheme = layout.ColorScheme;
    FuzzRequire(layoutBack == layout, "a layout read writes back and reads again alike");
    LayoutBarState barsBack = LayoutBars::Read(back);
    if (Quoted(bars.CurrentTab))
        barsBack.CurrentTab = bars.CurrentTab;
    FuzzRequire(barsBack == bars, "a bar state read writes back and reads again alike");
    FuzzRequire(LayoutFile::ReadInfo(back).Description.size() == info.Description.size(),
                "the description keeps its lines");
    // Written over the file it was read from (as a save over a layout does), a description leaves none of the file's
    // further lines behind, so a damaged line count cannot bring them back.
    LayoutFile::WriteInfo(*ini, info);
    const QString line = QStringLiteral("Description");
    for (const QString& key : ini->ReadSection(QStringLiteral("Layout"))) {
        bool isNumber = false;
        const int n = key.mid(line.size()).toInt(&isNumber);
        FuzzRequire(!key.startsWith(line, Qt::CaseInsensitive) || !isNumber
                        || key.mid(line.size()) != QString::number(n) || n < info.Description.size(),
                    "no line beyond the description is left in the file");
    }
    return 0;
}
