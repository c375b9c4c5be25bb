// Sorting and filtering the rows of a data grid.
#include "platform/grid/GridSortProxy.h"

#include "platform/grid/GridModel.h"

#include <QDateTime>
#include <algorithm>

// Sits between a GridModel and its view, ordering rows by a key list and hiding rows whose shown
// text is not in a column's filter set. Resort builds the keys from the columns' group and sort
// settings and starts a sort. lessThan walks those keys with CompareValues, and filterAcceptsRow
// checks every filter. Dynamic sorting is off, so the order changes only when Resort is called.
GridSortProxy::GridSortProxy(GridModel& model, QObject* parent) : QSortFilterProxyModel(parent), m_Model(model)
{
    setSourceModel(&model);
    setDynamicSortFilter(false);
}

void GridSortProxy::Resort()
{
    struct Ranked
    {
        int rank;
        Key key;
    };
    // A column with a groupIndex becomes a grouping key even when it also has a sort setting; its
    // sortOrder only gives the direction. Example: column 2 with group 0, column 1 with sortIndex
    // 0 ascending, and column 5 with sortIndex 1 descending give the keys 2, then 1 ascending,
    // then 5 descending.
    std::vector<Ranked> grouped, sorted;
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        const GridColumn& column = m_Model.Column(c);
        const bool descending = column.sortOrder == GridSortOrder::Descending;
        if (column.groupIndex >= 0)
            grouped.push_back({column.groupIndex, {c, descending}});
        else if (column.sortOrder != GridSortOrder::None)
            sorted.push_back({column.sortIndex, {c, descending}});
    }
    auto byRank = [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; };
    // stable_sort keeps columns of equal rank in column order.
    std::stable_sort(grouped.begin(), grouped.end(), byRank);
    std::stable_sort(sorted.begin(), sorted.end(), byRank);
    m_Keys.clear();
    for (const Ranked& r : grouped)
        m_Keys.push_back(r.key);
    for (const Ranked& r : sorted)
        m_Keys.push_back(r.key);
    // Sorting "column 0 ascending" runs lessThan, which applies every key; without keys the
    // records' own order returns.
    sort(-1);
    if (!m_Keys.empty())
        sort(0, Qt::AscendingOrder);
}

int GridSortProxy::CompareValues(const QVariant& a, const QVariant& b)
{
    // An invalid or null value counts as null. Two nulls are equal, and a null sorts before any
    // other value.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    // Dates and date-times are both turned into QDateTime, so a mix of the two compares by time.
    if ((ta == QMetaType::QDateTime || ta == QMetaType::QDate)
        && (tb == QMetaType::QDateTime || tb == QMetaType::QDate)) {
        const QDateTime da = a.toDateTime(), db = b.toDateTime();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    auto numeric = [](int type) {
        switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
        }
    };
    // Any two numeric types compare as doubles, so an int and a double compare by value.
    if (numeric(ta) && numeric(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Everything else compares as text in the locale's string order, and the result is reduced to
    // -1, 0 or 1.
    const int c = QString::localeAwareCompare(a.toString(), b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first key whose values differ decides the order, and a descending key reverses it. Rows that
// are equal on every key return false.
bool GridSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    for (const Key& key : m_Keys) {
        const int c = CompareValues(m_Model.Value(left.row(), key.column), m_Model.Value(right.row(), key.column));
        if (c != 0)
            return key.descending ? c > 0 : c < 0;
    }
    return false;
}

// Replaces any earlier set for the column, and invalidateFilter runs filterAcceptsRow again for
// every row.
void GridSortProxy::SetColumnFilter(int column, std::set<QString> values)
{
    m_Filters[column] = std::move(values);
    invalidateFilter();
}

void GridSortProxy::ClearColumnFilter(int column)
{
    // The filter is only re-run when a filter was actually removed.
    if (m_Filters.erase(column) > 0)
        invalidateFilter();
}

// The pointer points into the map, so it is only valid until that column's filter is replaced or
// cleared.
const std::set<QString>* GridSortProxy::ColumnFilter(int column) const
{
    const auto it = m_Filters.find(column);
    return it == m_Filters.end() ? nullptr : &it->second;
}

void GridSortProxy::ClearFilters()
{
    if (m_Filters.empty())
        return;
    m_Filters.clear();
    invalidateFilter();
}

// A row must pass every filter. A filter on a column beyond the model's column count is ignored,
// and a filter with an empty set hides every row.
bool GridSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    for (const auto& [column, values] : m_Filters) {
        if (column < m_Model.ColumnCount() && values.count(m_Model.DisplayText(sourceRow, column)) == 0)
            return false;
    }
    return true;
}
