// Keeping a grid view's focused row and top row across a refill: the remembered positions and the two routines.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class GridView;

// The remembered position of one grid view.
class TUpdInstruks
{
public:
    TUpdInstruks(QString aViewNavn, int aValg, QString aNavnPaaForm, int aVisibleRowIndex, int aNogleIndex)
        : fViewNavn(std::move(aViewNavn)), fValg(aValg), fNavnPaaForm(std::move(aNavnPaaForm)),
          fVisibleRowIndex(aVisibleRowIndex), fNogleIndex(aNogleIndex)
    {}

    QString fViewNavn; // the view's component name
    int fValg = -1; // key value of the focused record; -1 none
    QString fNavnPaaForm; // component name of the form that owns the grid
    int fVisibleRowIndex = -1; // the focused row's distance from the top visible row; -1 none focused
    int fNogleIndex = -1; // index of the key column
};

// The positions remembered and not yet restored, oldest first. Owned by whoever refills grids
// (one list per window that needs it).
class TUpdListe
{
public:
    void Add(TUpdInstruks instruks) { m_Items.push_back(std::move(instruks)); }
    // The first item of that view and form (letter case ignored), or none.
    const TUpdInstruks* FindInstruks(const QString& aViewNavn, const QString& aNavnPaaForm) const;
    // Takes the first item of that view and form out of the list.
    std::optional<TUpdInstruks> Take(const QString& aViewNavn, const QString& aNavnPaaForm);
    int Count() const { return int(m_Items.size()); }

private:
    std::vector<TUpdInstruks> m_Items;
};

// Adds the view's position to the list: the key value of the focused record (found by the caller
// in column `keyColumn`) and the focused row's distance from the top row. Every call adds an item.
void RememberGridPosition(TUpdListe& list, const GridView& view, int keyColumn, int keyValue);
// Takes the view's oldest remembered position out of the list and applies it: focuses the first
// record whose key column holds the key and puts it at its old distance from the top; without a
// key, or when no record holds it, focuses the first row (`goToFirst`) or the last. Then fits the
// columns to their contents when `alwaysBestFit`, or when no column was ever sized.
void RestoreGridPosition(TUpdListe& list, GridView& view, bool goToFirst, bool alwaysBestFit);
