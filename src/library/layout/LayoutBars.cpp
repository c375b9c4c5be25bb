// Reading and writing the bars' state file of a layout.
#include "library/layout/LayoutBars.h"

namespace {
// One section name shared by Read, Holds and Write.
const QString kBars = QStringLiteral("Bars");
}

namespace LayoutBars {

// Each key falls back to the matching default of a fresh LayoutBarState, so a missing key leaves
// that default.
LayoutBarState Read(const IniFile& ini)
{
    LayoutBarState b;
    b.QuickAccessBelow = ini.ReadBool(kBars, QStringLiteral("QuickAccessBelow"), b.QuickAccessBelow);
    b.QuickAccessVisible = ini.ReadBool(kBars, QStringLiteral("QuickAccessVisible"), b.QuickAccessVisible);
    b.ApplicationButton = ini.ReadBool(kBars, QStringLiteral("ApplicationButton"), b.ApplicationButton);
    b.ShowTabs = ini.ReadBool(kBars, QStringLiteral("ShowTabs"), b.ShowTabs);
    // A stored tab name longer than 100 characters keeps only its first 100.
    b.CurrentTab = ini.ReadString(kBars, QStringLiteral("CurrentTab"), QString()).left(100);
    return b;
}

bool Holds(const IniFile& ini)
{
    return ini.SectionExists(kBars);
}

// Writes all five keys under the names Read uses; CurrentTab is written whole, without the
// 100-character cut Read applies.
void Write(IniFile& ini, const LayoutBarState& b)
{
    ini.WriteBool(kBars, QStringLiteral("QuickAccessBelow"), b.QuickAccessBelow);
    ini.WriteBool(kBars, QStringLiteral("QuickAccessVisible"), b.QuickAccessVisible);
    ini.WriteBool(kBars, QStringLiteral("ApplicationButton"), b.ApplicationButton);
    ini.WriteBool(kBars, QStringLiteral("ShowTabs"), b.ShowTabs);
    ini.WriteString(kBars, QStringLiteral("CurrentTab"), b.CurrentTab);
}

} // namespace LayoutBars
