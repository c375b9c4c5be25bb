// A data grid's popup menu and its entries' handlers.
#include "platform/grid/GridPopup.h"

#include "model/text/Tr.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridOwner.h"
#include "platform/grid/GridPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

QMenu* CreateGridPopupMenu(Grid& grid, const QString& headerText, const QString& printerName)
{
    // The menu is parented to the grid, so it is deleted together with the grid.
    auto* menu = new QMenu(&grid);
    // Each handler is connected with the grid as its context, so the connections end when the grid
    // is destroyed and target is never used after that.
    Grid* target = &grid;
    QObject::connect(menu->addAction(Tr("P&rint preview")), &QAction::triggered, &grid,
                     [target]() { PreviewGrid(*target, GridReportTitle(*target), target); });
    QObject::connect(menu->addAction(Tr("&Print")), &QAction::triggered, &grid,
                     [target]() { PrintGrid(*target, GridReportTitle(*target), target); });
    menu->addSeparator();
    QObject::connect(menu->addAction(Tr("&Adjust columns")), &QAction::triggered, &grid,
                     [target]() { AdjustGridColumns(target->View()); });
    QObject::connect(menu->addAction(Tr("&Toggle grouping")), &QAction::triggered, &grid,
                     [target]() { ToggleGridGrouping(*target); });
    menu->addSeparator();
    QObject::connect(menu->addAction(Tr("&Copy data to clipboard")), &QAction::triggered, &grid,
                     [target]() { CopyGridToClipboard(target->View()); });
    grid.SetPopupMenu(menu);
    grid.SetPrintSettings(headerText, printerName);
    return menu;
}

void AdjustGridColumns(GridView& view)
{
    view.BestFit();
}

void ToggleGridGrouping(Grid& grid)
{
    // A view whose tag is not 0 keeps its group-by box as it is.
    if (grid.View().Tag() != 0)
        return;
    grid.SetGroupByBoxVisible(!grid.GroupByBoxVisible());
}

QString GridClipboardText(const GridView& view)
{
    std::vector<int> columns;
    // Columns the view hides are left out; the rest follow the screen order.
    for (const int c : view.VisualColumnOrder()) {
        if (!view.isColumnHidden(c))
            columns.push_back(c);
    }
    QString text;
    // Rows are taken in the view's order, each mapped back to its record; every line, the last one
    // too, ends in a newline, and an empty view gives empty text.
    for (int row = 0; row < view.RowCount(); ++row) {
        const int record = view.RecordOfRow(row);
        QStringList cells;
        for (const int c : columns)
            cells << view.Model().DisplayText(record, c);
        text += cells.join(QLatin1Char('\t'));
        text += QLatin1Char('\n');
    }
    return text;
}

void CopyGridToClipboard(const GridView& view)
{
    QApplication::clipboard()->setText(GridClipboardText(view));
}

QString GridReportTitle(const Grid& grid)
{
    // The caption of the nearest enclosing window, or of the child window inside the child-window
    // area, as OwnerForm finds it.
    return OwnerForm(grid).windowTitle();
}
