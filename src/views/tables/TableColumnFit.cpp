// Column widths of a lap-time grid.
#include "views/tables/TableColumnFit.h"

#include "views/tables/LapTable.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr int kPadding = 5; // pixels beside the widest text

int WidestLine(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\r')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

// Whether the font gives every digit the same advance, as text fonts give their figures.
bool EqualDigits(const QFontMetrics& metrics)
{
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) != zero)
            return false;
    return true;
}

// The digits of a text, all made one digit when they are all equally wide.
QChar ShapeChar(QChar c, bool equalDigits)
{
    return equalDigits && c >= QLatin1Char('1') && c <= QLatin1Char('9') ? QLatin1Char('0') : c;
}

bool SameShape(const QString& a, const QString& b, bool equalDigits)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (ShapeChar(a[i], equalDigits) != ShapeChar(b[i], equalDigits))
            return false;
    return true;
}

uint64_t ShapeKey(const QString& text, bool equalDigits)
{
    uint64_t h = 1469598103934665603ull;
    for (const QChar c : text) {
        h ^= ShapeChar(c, equalDigits).unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// The widest text of one column. Texts that differ only in their digits are equally wide when the font's digits
// are, so each shape of text (a lap time, a temperature with one decimal) is measured once, not every cell.
class ColumnWidest
{
public:
    ColumnWidest(const QFontMetrics& metrics, bool equalDigits) : m_Metrics(metrics), m_EqualDigits(equalDigits) {}
    void Add(const QString& text)
    {
        if (text.isEmpty())
            return;
        const uint64_t key = ShapeKey(text, m_EqualDigits);
        auto [it, end] = m_Shapes.equal_range(key);
        for (; it != end; ++it)
            if (SameShape(it->second, text, m_EqualDigits))
                return;
        m_Shapes.emplace(key, text);
        m_Widest = std::max(m_Widest, WidestLine(text, m_Metrics));
    }
    int Widest() const { return m_Widest; }

private:
    const QFontMetrics& m_Metrics;
    bool m_EqualDigits;
    std::unordered_multimap<uint64_t, QString> m_Shapes;
    int m_Widest = 0;
};

} // namespace

std::vector<int> NaturalColumnWidths(const LapTable& table, const QFontMetrics& cell, const QFontMetrics& fixed)
{
    const int columns = std::max(table.ColumnCount(), 0);
    const bool cellDigits = EqualDigits(cell), fixedDigits = EqualDigits(fixed);
    std::vector<int> widths(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        const bool first = c == 0;
        ColumnWidest widest(first ? fixed : cell, first ? fixedDigits : cellDigits);
        table.VisitColumnTexts(c, [&widest](const QString& text) { widest.Add(text); });
        widths[size_t(c)] = std::max(WidestLine(table.CellText(0, c), fixed), widest.Widest()) + kPadding;
    }
    return widths;
}

std::vector<int> StretchColumns(std::vector<int> widths, int availableWidth)
{
    const int columns = int(widths.size());
    int used = 0;
    for (const int w : widths)
        used += w;
    if (columns > 0 && used < availableWidth) {
        const int extra = availableWidth - used;
        for (int c = 0; c < columns; ++c)
            widths[size_t(c)] += extra / columns + (c < extra % columns ? 1 : 0);
    }
    return widths;
}
