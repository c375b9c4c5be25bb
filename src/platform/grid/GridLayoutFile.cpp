// Storing, restoring and deleting a grid view's layout file.
#include "platform/grid/GridLayoutFile.h"

#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridView.h"

#include <QFile>

#include <algorithm>

bool TIndstillinger::GemGridIndstillingerFil(const QString& aIndstilling, const GridView& aGridView, QString* error)
{
    const GridModel& model = aGridView.Model();
    GridLayout layout;
    // Entries follow the screen order and include hidden columns too, so reading the file back
    // restores the whole order.
    for (const int c : aGridView.VisualColumnOrder()) {
        const GridColumn& column = model.Column(c);
        GridLayoutColumn entry;
        entry.name = column.name;
        entry.caption = column.caption;
        entry.fieldName = column.fieldName;
        entry.visible = column.visible;
        entry.width = column.width;
        entry.sortOrder = column.sortOrder;
        entry.sortIndex = column.sortIndex;
        entry.groupIndex = column.groupIndex;
        layout.columns.push_back(entry);
    }
    IniFile ini(aIndstilling);
    // Clearing drops sections of columns and views no longer present, so no stale ColumnK keys
    // outlive a shorter layout.
    ini.Clear(); // the file is written anew, with the line ends it has
    WriteGridLayout(ini, aGridView.objectName(), layout);
    // Nothing reaches the disk before UpdateFile; its result and error text become this
    // function's.
    return ini.UpdateFile(error);
}

bool TIndstillinger::SaetGridIndstillingerFil(const QString& aIndstilling, GridView& aGridView, QString* error)
{
    // No file yet means there is nothing to restore, which counts as success.
    if (!QFile::exists(aIndstilling))
        return true;
    const IniFile ini(aIndstilling);
    if (ini.Refused()) {
        if (error)
            *error = ini.RefusalText();
        return false;
    }
    const GridLayout layout = ReadGridLayout(ini, aGridView.objectName());
    std::vector<int> order;
    for (const GridLayoutColumn& entry : layout.columns) {
        // The lookup ignores letter case, matching the reader's upper-cased comparison of names.
        int c = aGridView.Model().FindColumn(entry.name);
        if (c < 0) {
            // A column the view lacks gets only its name, caption and field name from the file;
            // its kind, alignment and format stay the GridColumn defaults.
            GridColumn column;
            column.name = entry.name;
            column.caption = entry.caption;
            column.fieldName = entry.fieldName;
            c = aGridView.AddColumn(column);
        }
        GridColumn& column = aGridView.Model().Column(c);
        column.visible = entry.visible;
        column.width = entry.width;
        column.sortOrder = entry.sortOrder;
        column.sortIndex = entry.sortIndex;
        column.groupIndex = entry.groupIndex;
        order.push_back(c);
    }
    // Columns the file does not name follow in their present order.
    for (const int c : aGridView.VisualColumnOrder()) {
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    }
    aGridView.SetVisualColumnOrder(order);
    // The order and all column settings are set first, then applied in one step.
    aGridView.ApplyColumns();
    return true;
}

void TIndstillinger::SletGridIndstillingerFil(const QString& aIndstilling)
{
    if (QFile::exists(aIndstilling))
        QFile::remove(aIndstilling);
}
