// The order and filter of a data grid's rows: grouping columns first, then the sorted columns; values of the filtered columns.
#pragma once

#include <QSortFilterProxyModel>

#include <map>
#include <set>

class GridModel;

// Sorts by every grouping column (grouped rows come together) and then by every sorted column, in
// their index order; rows that compare equal keep the records' order. Numbers and dates compare as
// such, texts with the locale's string comparison. A column filter keeps the rows whose shown text
// is one of the filter's values.
class GridSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GridSortProxy(GridModel& model, QObject* parent = nullptr);

    // Sorts anew from the columns' sort and group settings.
    void Resort();
    void SetColumnFilter(int column, std::set<QString> values);
    void ClearColumnFilter(int column);
    bool HasColumnFilter(int column) const { return m_Filters.count(column) > 0; }
    const std::set<QString>* ColumnFilter(int column) const;
    void ClearFilters();

    // -1, 0 or 1 as `a` sorts before, with or after `b` (null values first).
    static int CompareValues(const QVariant& a, const QVariant& b);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    struct Key
    {
        int column;
        bool descending;
    };

    GridModel& m_Model;
    std::vector<Key> m_Keys;
    std::map<int, std::set<QString>> m_Filters;
};
