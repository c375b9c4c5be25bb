// Remembering and restoring a grid view's focused row and top row.
#include "platform/grid/GridPosition.h"

#include "model/text/StringRoutines.h"
#include "platform/grid/GridOwner.h"
#include "platform/grid/GridView.h"

#include <algorithm>

const TUpdInstruks* TUpdListe::FindInstruks(const QString& aViewNavn, const QString& aNavnPaaForm) const
{
    for (const TUpdInstruks& item : m_Items) {
        // Both names are compared without letter case; the first match is the oldest.
        if (SameTextCase(item.fViewNavn, aViewNavn, false) && SameTextCase(item.fNavnPaaForm, aNavnPaaForm, false))
            return &item;
    }
    return nullptr;
}

std::optional<TUpdInstruks> TUpdListe::Take(const QString& aViewNavn, const QString& aNavnPaaForm)
{
    // Uses the same match as FindInstruks; the item is moved out of the list, so a remembered
    // position is applied at most once.
    const auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](const TUpdInstruks& item) {
        return SameTextCase(item.fViewNavn, aViewNavn, false) && SameTextCase(item.fNavnPaaForm, aNavnPaaForm, false);
    });
    if (it == m_Items.end())
        return std::nullopt;
    TUpdInstruks item = std::move(*it);
    m_Items.erase(it);
    return item;
}

void RememberGridPosition(TUpdListe& list, const GridView& view, int keyColumn, int keyValue)
{
    const int focused = view.FocusedRow();
    // For example, focused row 12 with top row 10 gives 2; no focused row gives -1.
    const int visibleRow = focused >= 0 ? focused - view.TopRowIndex() : -1;
    // The form's name, together with the view's name, is what RestoreGridPosition matches on
    // later.
    list.Add(TUpdInstruks(view.objectName(), keyValue, OwnerForm(view).objectName(), visibleRow, keyColumn));
}

void RestoreGridPosition(TUpdListe& list, GridView& view, bool goToFirst, bool alwaysBestFit)
{
    int key = -1, visibleRow = -1, keyColumn = -1;
    // With no item, the key stays -1 and the view goes to its first or last row.
    if (const std::optional<TUpdInstruks> item = list.Take(view.objectName(), OwnerForm(view).objectName())) {
        key = item->fValg;
        visibleRow = item->fVisibleRowIndex;
        keyColumn = item->fNogleIndex;
    }

    // Repaints are off while the focus and top row move, and are turned back on before BestFit.
    view.setUpdatesEnabled(false);
    const int rows = view.RowCount();
    auto goToEnd = [&]() {
        if (rows > 0)
            view.FocusRow(goToFirst ? 0 : rows - 1);
    };
    // A key of -1 means none, so a record whose key is -1 is never searched for.
    if (key == -1) {
        goToEnd();
    } else {
        const GridModel& model = view.Model();
        int row = -1;
        // A key column out of range finds no record, which leads to the first or last row.
        if (keyColumn >= 0 && keyColumn < model.ColumnCount()) {
            for (int record = 0; record < model.RecordCount() && row < 0; ++record) {
                const QVariant value = model.Value(record, keyColumn);
                bool ok = false;
                // Both the value and ok must hold: text that is not a number converts to 0 with ok
                // false, so it does not match a key of 0.
                if (value.isValid() && !value.isNull() && value.toLongLong(&ok) == key && ok)
                    row = view.RowOfRecord(record);
            }
        }
        if (row < 0) {
            goToEnd();
        } else {
            view.FocusRow(row);
            // For example, found row 30 with a remembered distance of 2 puts row 28 at the top;
            // max keeps the top at 0 for rows near the start, such as row 1 with distance 5.
            if (visibleRow != -1 && view.FocusedRow() >= 0)
                view.SetTopRowIndex(std::max(0, view.FocusedRow() - visibleRow));
        }
    }
    view.setUpdatesEnabled(true);

    const GridModel& model = view.Model();
    // No columns means not unsized; otherwise every column must still have the default width for
    // BestFit to run.
    bool unsized = model.ColumnCount() > 0;
    for (int c = 0; c < model.ColumnCount() && unsized; ++c)
        unsized = model.Column(c).width == DefaultGridColumnWidth;
    if (alwaysBestFit || unsized)
        view.BestFit();
}
