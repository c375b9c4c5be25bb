// Writing and reading a grid view's layout in an INI file.
#include "platform/grid/GridLayout.h"

#include "platform/IniFile.h"

#include <QSet>

namespace {

QString ColumnSection(const QString& viewName, const QString& columnName)
{
    // For example, view "Tracks" and column "colTitle" give section "Tracks.colTitle".
    return viewName + QLatin1Char('.') + columnName;
}

int Bounded(int value, int low, int high, int fallback)
{
    // Values outside low..high (both included) give the fallback: with 0..10000 and fallback 80, a
    // width of 12000 or -5 reads as 80.
    return value < low || value > high ? fallback : value;
}

// A text cut to kMaxGridLayoutText characters, never between the halves of a surrogate pair.
QString Bounded(const QString& text)
{
    if (text.size() <= kMaxGridLayoutText)
        return text;
    // If the last kept character (index 254) is a high surrogate, the cut moves one earlier so its
    // low half is not left off, giving 254 characters.
    const qsizetype end =
        text.at(kMaxGridLayoutText - 1).isHighSurrogate() ? kMaxGridLayoutText - 1 : kMaxGridLayoutText;
    return text.left(end);
}

} // namespace

void WriteGridLayout(IniFile& ini, const QString& viewName, const GridLayout& layout)
{
    // Keys are numbered from 1 in the order of layout.columns; nothing here caps the count, but
    // reading stops at kMaxGridLayoutColumns.
    int k = 0;
    for (const GridLayoutColumn& c : layout.columns) {
        ++k;
        ini.WriteString(viewName, QStringLiteral("Column%1").arg(k), c.name);
        const QString section = ColumnSection(viewName, c.name);
        ini.WriteString(section, QStringLiteral("Caption"), c.caption);
        ini.WriteString(section, QStringLiteral("FieldName"), c.fieldName);
        ini.WriteBool(section, QStringLiteral("Visible"), c.visible);
        ini.WriteInteger(section, QStringLiteral("Width"), c.width);
        ini.WriteInteger(section, QStringLiteral("SortOrder"), int(c.sortOrder));
        ini.WriteInteger(section, QStringLiteral("SortIndex"), c.sortIndex);
        ini.WriteInteger(section, QStringLiteral("GroupIndex"), c.groupIndex);
    }
}

GridLayout ReadGridLayout(const IniFile& ini, const QString& viewName)
{
    GridLayout layout;
    QSet<QString> seen;
    // The first missing ColumnK key ends the list, so a gap drops every later column; skipped
    // names still use up one of the kMaxGridLayoutColumns keys.
    for (int k = 1; k <= kMaxGridLayoutColumns; ++k) {
        const QString key = QStringLiteral("Column%1").arg(k);
        if (!ini.ValueExists(viewName, key))
            break;
        const QString stored = ini.ReadString(viewName, key, QString());
        const QString name = Bounded(stored);
        // Names are compared upper-cased, so "Title" after "TITLE" is skipped and only the first
        // one's section is read.
        if (name.isEmpty() || seen.contains(name.toUpper()))
            continue;
        seen.insert(name.toUpper());
        // The section is looked up under the stored, uncut name, where it was written; the column
        // itself keeps the cut name.
        const QString section = ColumnSection(viewName, stored);
        GridLayoutColumn c;
        c.name = name;
        // A missing caption falls back to the column's name.
        c.caption = Bounded(ini.ReadString(section, QStringLiteral("Caption"), name));
        c.fieldName = Bounded(ini.ReadString(section, QStringLiteral("FieldName"), QString()));
        c.visible = ini.ReadBool(section, QStringLiteral("Visible"), true);
        c.width = Bounded(ini.ReadInteger(section, QStringLiteral("Width"), DefaultGridColumnWidth), 0,
                          kMaxGridColumnWidth, DefaultGridColumnWidth);
        c.sortOrder = GridSortOrder(Bounded(ini.ReadInteger(section, QStringLiteral("SortOrder"), 0), 0, 2, 0));
        c.sortIndex = Bounded(ini.ReadInteger(section, QStringLiteral("SortIndex"), -1), -1, kMaxGridLayoutColumns, -1);
        c.groupIndex =
            Bounded(ini.ReadInteger(section, QStringLiteral("GroupIndex"), -1), -1, kMaxGridLayoutColumns, -1);
        // A sort index without a sort order is dropped, so an unsorted column never claims a sort
        // position.
        if (c.sortOrder == GridSortOrder::None)
            c.sortIndex = -1;
        layout.columns.push_back(c);
    }
    return layout;
}
