// A data grid: table view, group-by box and popup menu.
#include "platform/grid/Grid.h"
#include "model/text/Tr.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    // The layout has no margins or spacing, so the group-by box and the view sit flush, and the
    // view (stretch 1 below) takes all the height the box leaves.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The group-by box holds a label and a combo box that takes the spare width; it starts hidden,
    // and only SetGroupByBoxVisible shows it.
    m_GroupByBox = new QWidget(this);
    auto* box = new QHBoxLayout(m_GroupByBox);
    box->setContentsMargins(4, 2, 4, 2);
    box->addWidget(NewPlainLabel(Tr("Group by:"), m_GroupByBox));
    m_GroupChoice = new QComboBox(m_GroupByBox);
    box->addWidget(m_GroupChoice, 1);
    m_GroupByBox->hide();
    layout->addWidget(m_GroupByBox);
    m_View = new GridView(this);
    layout->addWidget(m_View, 1);
    // activated fires only on a user's choice, not on the setCurrentIndex in FillGroupChoices, so
    // refilling never regroups; each item's data is a model column index, or -1 for "(none)".
    connect(m_GroupChoice, &QComboBox::activated, this,
            [this](int item) { m_View->GroupByColumn(m_GroupChoice->itemData(item).toInt()); });
    m_View->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, hence the viewport's mapping; until
    // SetPopupMenu gives a menu, the request is ignored.
    connect(m_View, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_PopupMenu)
            m_PopupMenu->popup(m_View->viewport()->mapToGlobal(pos));
    });
}

void Grid::SetGroupByBoxVisible(bool visible)
{
    m_GroupByBoxVisible = visible;
    // The choices are rebuilt each time the box is shown, so they follow the present column order
    // and visibility.
    if (visible)
        FillGroupChoices();
    m_GroupByBox->setVisible(visible);
}

void Grid::FillGroupChoices()
{
    m_GroupChoice->clear();
    m_GroupChoice->addItem(Tr("(none)"), -1);
    const GridModel& model = m_View->Model();
    for (const int c : m_View->VisualColumnOrder()) {
        if (model.Column(c).visible)
            m_GroupChoice->addItem(model.Column(c).caption, c);
    }
    // A grouping column that is not among the choices (hidden, or none at all) gives -1, which
    // falls back to item 0, "(none)".
    const int index = m_GroupChoice->findData(m_View->GroupingColumn());
    m_GroupChoice->setCurrentIndex(std::max(index, 0));
}

void Grid::SetPopupMenu(QMenu* menu)
{
    m_PopupMenu = menu;
}

void Grid::SetPrintSettings(const QString& headerText, const QString& printerName)
{
    m_PrintHeaderText = headerText;
    m_PrinterName = printerName;
}
