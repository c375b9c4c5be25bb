// A data grid: its table view under a group-by box, and what its popup menu prints.
#pragma once

#include "platform/grid/GridView.h"

#include <QWidget>

class QComboBox;
class QMenu;

// The group-by box (hidden unless asked for) offers the visible columns to group the rows by.
class Grid : public QWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // The grid's first level's view.
    GridView& View() { return *m_View; }
    const GridView& View() const { return *m_View; }

    bool GroupByBoxVisible() const { return m_GroupByBoxVisible; }
    void SetGroupByBoxVisible(bool visible);

    // The popup menu (none until CreateGridPopupMenu made one).
    QMenu* PopupMenu() const { return m_PopupMenu; }
    void SetPopupMenu(QMenu* menu);
    // The header text of printed pages and the printer to print on, kept from the popup's set-up.
    const QString& PrintHeaderText() const { return m_PrintHeaderText; }
    const QString& PrinterName() const { return m_PrinterName; }
    void SetPrintSettings(const QString& headerText, const QString& printerName);

private:
    void FillGroupChoices();

    GridView* m_View = nullptr;
    QWidget* m_GroupByBox = nullptr;
    QComboBox* m_GroupChoice = nullptr;
    bool m_GroupByBoxVisible = false;
    QMenu* m_PopupMenu = nullptr;
    QString m_PrintHeaderText, m_PrinterName;
};
