// Reading and writing the sections of a screen layout file, every value kept within its field's range.
#include "library/layout/LayoutFile.h"
#include "model/files/BoundedRead.h"
#include "model/text/Tr.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSetup = QStringLiteral("SETUP");
const QString kLayout = QStringLiteral("Layout");

// Why the INI text `ini` holds no layout, or empty when it does: a NUL character never stands in text (the file is
// binary data, or damaged, whatever lines it may seem to hold), and every layout has its section "SETUP".
QString NoLayoutText(const IniFile& ini)
{
    if (ini.ToText().contains(QChar(0)))
        return Tr("it holds binary data, not text");
    if (!ini.SectionExists(kSetup))
        return Tr("it has no [SETUP] section");
    return QString();
}

constexpr int kWordMax = 65535;
constexpr int kByteMax = 255;
constexpr int kPlaceMax = 65535; // pixels either way from the desktop's origin

// The keys of one section looked up by name without regard to letter case, read once from the file.
class SetupReader
{
public:
    SetupReader(const IniFile& ini, const QString& section) : m_Values(ini.SectionValues(section)) {}
    int Int(const QString& key, int def) const
    {
        const auto at = m_Values.constFind(key.toCaseFolded());
        int value = 0;
        return at != m_Values.cend() && IniFile::ParseInteger(*at, &value) ? value : def;
    }
    // A value outside its range is damage: the key reads as missing.
    int Int(const QString& key, int def, int low, int high) const
    {
        const int value = Int(key, def);
        return value < low || value > high ? def : value;
    }
    int Place(const QString& key) const { return Int(key, 10, -kPlaceMax, kPlaceMax); }
    int Side(const QString& key, int def) const { return Int(key, def, LayoutFile::kMinWindowSide, kWordMax); }
    bool Bool(const QString& key, bool def) const { return Int(key, def ? 1 : 0) != 0; }
    QString String(const QString& key, const QString& def) const { return m_Values.value(key.toCaseFolded(), def); }

    void Tool(const QString& prefix, LayoutToolWindow& w) const
    {
        w.Left = Place(prefix + "Left");
        w.Top = Place(prefix + "Top");
        w.Width = Side(prefix + "Width", 300);
        w.Height = Side(prefix + "Height", 300);
        w.Show = Bool(prefix + "Show", false);
    }
    void Child(const QString& prefix, LayoutChildWindow& w) const
    {
        w.Enable = Bool(prefix + "Enable", false);
        w.State = Int(prefix + "State", 0);
        if (w.State < 0 || w.State > LayoutStateMaximised)
            w.State = LayoutStateNormal; // no state of a window
        // A maximised window has no place in a layout (the writer leaves it out), so it reads the default place
        // whatever place keys the file holds: what was read then saves and reads again alike.
        if (w.State == LayoutStateMaximised)
            return;
        w.Left = Place(prefix + "Left");
        w.Top = Place(prefix + "Top");
        w.Width = Side(prefix + "Width", 300);
        w.Height = Side(prefix + "Height", 300);
    }

private:
    QHash<QString, QString> m_Values;
};

// The keys of section "SETUP" gathered in their order and written in one pass.
class SetupWriter
{
public:
    void Int(const QString& key, int value) { m_Values.append({key, QString::number(value)}); }
    void Bool(const QString& key, bool value) { Int(key, value ? 1 : 0); }
    void String(const QString& key, const QString& value) { m_Values.append({key, value}); }
    void WriteTo(IniFile& ini) const { ini.WriteStrings(kSetup, m_Values); }

    void Tool(const QString& prefix, const LayoutToolWindow& w, bool withShow)
    {
        Int(prefix + "Left", w.Left);
        Int(prefix + "Top", w.Top);
        Int(prefix + "Width", w.Width);
        Int(prefix + "Height", w.Height);
        if (withShow)
            Bool(prefix + "Show", w.Show);
    }
    void Child(const QString& prefix, const LayoutChildWindow& w)
    {
        Bool(prefix + "Enable", w.Enable);
        Int(prefix + "State", w.State);
        if (w.State != LayoutStateMaximised) {
            Int(prefix + "Left", w.Left);
            Int(prefix + "Top", w.Top);
            Int(prefix + "Width", w.Width);
            Int(prefix + "Height", w.Height);
        }
    }

private:
    QList<std::pair<QString, QString>> m_Values;
};

QString GraphPrefix(int i)
{
    return QStringLiteral("Ch%1").arg(i);
}
QString TablePrefix(int j)
{
    return QStringLiteral("Tb%1").arg(j);
}
QString ChartPrefix(int k)
{
    return QStringLiteral("Chart%1").arg(k);
}

} // namespace

namespace LayoutFile {

std::optional<IniFile> Open(const QString& fileName, QString* error)
{
    const QFileInfo info(fileName);
    if (info.exists()) {
        if (!info.isFile() || !info.isReadable()) {
            if (error)
                *error = Tr("The layout file %1 cannot be read").arg(fileName);
            return std::nullopt;
        }
        if (info.size() > kMaxFileSize) {
            if (error)
                *error = Tr("The file %1 is too large to be a layout").arg(fileName);
            return std::nullopt;
        }
    }
    std::optional<IniFile> ini(std::in_place, fileName);
    // A file that is no INI text (damaged UTF-16) is kept as it is: nothing is read from it or written over it.
    if (ini->Refused()) {
        if (error)
            *error = Tr("The layout file %1 cannot be read: %2").arg(fileName, ini->Refusal());
        return std::nullopt;
    }
    // Binary data is no layout (a NUL character never stands in text): its lines are not kept, or the file written
    // back would be refused as binary data too.
    if (ini->ToText().contains(QChar(0)))
        ini->LoadFromBytes(QByteArray());
    return ini;
}

std::optional<IniFile> OpenToLoad(const QString& fileName, QString* error)
{
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = Tr("The file \"%1\" is not a screen layout that can be loaded: %2.").arg(fileName, why);
        return std::nullopt;
    };
    const QFileInfo info(fileName);
    if (!info.isFile())
        return refuse(Tr("it does not exist"));
    if (info.size() > kMaxFileSize)
        return refuse(Tr("it is too large to be a layout"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(Tr("it cannot be read (%1)").arg(file.errorString()));
    const QByteArray bytes = ReadAtMost(file, kMaxFileSize);
    IniFile ini{QString()};
    if (!ini.LoadFromBytes(bytes))
        return refuse(ini.Refusal());
    if (const QString why = NoLayoutText(ini); !why.isEmpty())
        return refuse(why);
    QStringList missing;
    for (const QString& key : {QStringLiteral("Name"), QStringLiteral("Version")})
        if (!ini.ValueExists(kLayout, key))
            missing.append(key);
    if (missing.size() == 2)
        return refuse(Tr("its [Layout] section has no %1 and no %2").arg(missing[0], missing[1]));
    if (!missing.isEmpty())
        return refuse(Tr("its [Layout] section has no %1").arg(missing[0]));
    return std::optional<IniFile>(std::move(ini));
}

std::optional<IniFile> OpenToSave(const QString& fileName, QString* error)
{
    const QFileInfo info(fileName);
    // Nothing there, or something that cannot be read as a file: as Open has it (an empty file, or none).
    if (!info.isFile() || !info.isReadable())
        return Open(fileName, error);
    std::optional<IniFile> ini(std::in_place, fileName);
    // A layout text keeps its lines, so that keys of other names stay; "Name" and "Version", which it may lack, are
    // what every save writes. Whatever else the loader refuses is replaced whole: merged into its lines, the layout
    // would be refused again at its next load.
    if (info.size() > kMaxFileSize || ini->Refused() || !NoLayoutText(*ini).isEmpty())
        ini->LoadFromBytes(QByteArray());
    return ini;
}

QString Problem(const QString& fileName)
{
    QString error;
    return OpenToLoad(fileName, &error) ? QString() : error;
}

ScreenLayout ReadSetup(const IniFile& ini)
{
    const SetupReader r(ini, kSetup);
    ScreenLayout l;
    l.ColorScheme = r.String("ColorScheme", l.ColorScheme);
    l.MainLeft = r.Place("MainLeft");
    l.MainTop = r.Place("MainTop");
    l.MainWidth = r.Side("MainWidth", 900);
    l.MainHeight = r.Side("MainHeight", 600);
    // Only 0 (restore) and 2 (maximise) change the main window's state; any other value leaves it, as 1 does.
    l.MainState = r.Int("MainState", 0);
    if (l.MainState != LayoutStateNormal && l.MainState != LayoutStateMaximised)
        l.MainState = LayoutStateMinimised;
    r.Tool("Magnify", l.Magnify);
    l.MagnifyZoom = r.Int("MagnifyZoom", 400, 0, kWordMax);
    l.MagnifyAlpha = r.Int("MagnifyAlpha", 230, 0, kByteMax);
    r.Tool("TrackMap", l.TrackMap);
    l.TrackMapAlpha = r.Int("TrackMapAlpha", 230, 0, kByteMax);
    l.TrackWidth = r.Int("TrackWidth", 10, 0, kByteMax);
    r.Tool("Compare", l.Compare);
    r.Tool("DataInfo", l.DataInfo);
    r.Tool("SetupCompare", l.SetupCompare);
    const char* tyres[] = {"FRButton", "FLButton", "RRButton", "RLButton"};
    for (size_t t = 0; t < 4; ++t)
        l.TyreButtons[t] = r.Bool(QLatin1String(tyres[t]), false);
    l.MultiGraphZoomMode = r.Int("MultiGraphZoomMode", 2, 0, kByteMax);
    l.MultiLeftPanelWidth = r.Int("MultiLeftPanelWidth", 300, 0, kWordMax);
    l.MultiBottomPanelHeight = r.Int("MultiBottomPanelHeight", 20, 0, kWordMax);
    l.MultiGraphShow = r.Bool("MultiGraphShow", false);
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        const QString p = GraphPrefix(i);
        LayoutGraphWindow& g = l.Graphs[size_t(i)];
        r.Child(p, g);
        g.Grid = r.Int(p + "Grid", 0, 0, 3);
        g.ZoomMode = r.Int(p + "ZoomMode", 1, 0, kByteMax);
        g.XAuto = r.Bool(p + "XAuto", true);
        g.YAuto = r.Bool(p + "YAuto", true);
        g.SmoothEnable = r.Bool(p + "SmoothEnable", false);
        g.SmoothFactor = r.Int(p + "SmoothFactor", 0, 0, 25000);
        g.Accelerating = r.Bool(p + "Accelerating", false);
        g.Zeroline = r.Bool(p + "Zeroline", false);
    }
    for (int j = 1; j <= LayoutTableWindows; ++j)
        r.Child(TablePrefix(j), l.Tables[size_t(j)]);
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        const QString p = ChartPrefix(k);
        LayoutChartWindow& c = l.Charts[size_t(k)];
        r.Child(p, c);
        c.ChartType = r.Int(p + "ChartType", 24, 0, kByteMax);
        c.DataType = r.Int(p + "DataType", 0, 0, kByteMax);
        c.Bars = r.Int(p + "Bars", 500, 0, kWordMax);
        c.ShowLines = r.Bool(p + "ShowLines", true);
        c.ShowValues = r.Bool(p + "ShowValues", true);
        c.ShowAverage = r.Bool(p + "ShowAverage", true);
        c.ShowMarkers = r.Bool(p + "ShowMarkers", true);
        c.Accelerating = r.Bool(p + "Accelerating", true);
        // Written as "Autoscale"; the keys match without regard to letter case, so "AutoScale" finds it.
        c.Autoscale = r.Bool(p + "AutoScale", true);
    }
    return l;
}

void WriteSetup(IniFile& ini, const ScreenLayout& l)
{
    SetupWriter w;
    w.String("ColorScheme", l.ColorScheme);
    w.Int("MainLeft", l.MainLeft);
    w.Int("MainTop", l.MainTop);
    w.Int("MainWidth", l.MainWidth);
    w.Int("MainHeight", l.MainHeight);
    w.Int("MainState", l.MainState);
    w.Tool("Magnify", l.Magnify, true);
    w.Int("MagnifyZoom", l.MagnifyZoom);
    w.Int("MagnifyAlpha", l.MagnifyAlpha);
    w.Tool("TrackMap", l.TrackMap, false);
    w.Int("TrackMapAlpha", l.TrackMapAlpha);
    w.Int("TrackWidth", l.TrackWidth);
    w.Bool("TrackMapShow", l.TrackMap.Show);
    w.Tool("Compare", l.Compare, true);
    w.Tool("DataInfo", l.DataInfo, true);
    w.Tool("SetupCompare", l.SetupCompare, true);
    const char* tyres[] = {"FRButton", "FLButton", "RRButton", "RLButton"};
    for (size_t t = 0; t < 4; ++t)
        w.Bool(QLatin1String(tyres[t]), l.TyreButtons[t]);
    w.Int("MultiGraphZoomMode", l.MultiGraphZoomMode);
    w.Int("MultiLeftPanelWidth", l.MultiLeftPanelWidth);
    w.Int("MultiBottomPanelHeight", l.MultiBottomPanelHeight);
    w.Bool("MultiGraphShow", l.MultiGraphShow);
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        const QString p = GraphPrefix(i);
        const LayoutGraphWindow& g = l.Graphs[size_t(i)];
        w.Child(p, g);
        w.Int(p + "Grid", g.Grid);
        w.Int(p + "ZoomMode", g.ZoomMode);
        w.Bool(p + "XAuto", g.XAuto);
        w.Bool(p + "YAuto", g.YAuto);
        w.Bool(p + "SmoothEnable", g.SmoothEnable);
        w.Int(p + "SmoothFactor", g.SmoothFactor);
        w.Bool(p + "Accelerating", g.Accelerating);
        w.Bool(p + "Zeroline", g.Zeroline);
    }
    for (int j = 1; j <= LayoutTableWindows; ++j)
        w.Child(TablePrefix(j), l.Tables[size_t(j)]);
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        const QString p = ChartPrefix(k);
        const LayoutChartWindow& c = l.Charts[size_t(k)];
        w.Child(p, c);
        w.Int(p + "ChartType", c.ChartType);
        w.Int(p + "DataType", c.DataType);
        w.Int(p + "Bars", c.Bars);
        w.Bool(p + "ShowLines", c.ShowLines);
        w.Bool(p + "ShowValues", c.ShowValues);
        w.Bool(p + "ShowAverage", c.ShowAverage);
        w.Bool(p + "ShowMarkers", c.ShowMarkers);
        w.Bool(p + "Accelerating", c.Accelerating);
        w.Bool(p + "Autoscale", c.Autoscale);
    }
    w.WriteTo(ini);
}

LayoutInfo ReadInfo(const IniFile& ini, const QString& versionDefault)
{
    const SetupReader r(ini, kLayout);
    LayoutInfo info;
    info.Name = r.String(QStringLiteral("Name"), QString());
    info.Version = r.String(QStringLiteral("Version"), versionDefault);
    const int count = std::clamp(r.Int(QStringLiteral("MemoCount"), 1), 0, kMaxDescriptionLines);
    for (int n = 0; n < count; ++n)
        info.Description.append(r.String(QStringLiteral("Description%1").arg(n), QString()));
    return info;
}

void WriteInfo(IniFile& ini, const LayoutInfo& info)
{
    QList<std::pair<QString, QString>> values = {{QStringLiteral("Name"), info.Name},
                                                 {QStringLiteral("Version"), info.Version}};
    const int count = int(std::min<qsizetype>(info.Description.size(), kMaxDescriptionLines));
    for (int n = 0; n < count; ++n)
        values.append({QStringLiteral("Description%1").arg(n), info.Description[n]});
    values.append({QStringLiteral("MemoCount"), QString::number(count)});
    ini.WriteStrings(kLayout, values);
    // Lines of an earlier, longer description would read again if the count were damaged: every line past the count
    // goes, also one after a gap in the numbers.
    const QString line = QStringLiteral("Description");
    for (const QString& key : ini.ReadSection(kLayout)) {
        if (!key.startsWith(line, Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const int n = key.mid(line.size()).toInt(&isNumber);
        if (isNumber && n >= count && key.mid(line.size()) == QString::number(n))
            ini.DeleteKey(kLayout, key);
    }
}

} // namespace LayoutFile
