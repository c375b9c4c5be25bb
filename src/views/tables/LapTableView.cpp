// The grid widget of one driver slot in a lap-time table window.
#include "views/tables/LapTableView.h"

#include "views/tables/TableColumnFit.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int kCaptionRowHeight = 32; // pixels
constexpr int kRowHeight = 21; // pixels

QFont TableFont(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// Draws a cell straight from its table cell: background (or the top-to-bottom gradient), then the
// text centred in its colour; selected cells in the palette's highlight. This keeps a page of a
// wide table quick to paint while it scrolls.
class LapCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* model = qobject_cast<const LapTableModel*>(index.model());
        if (!model) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const TableCell& cell = model->CellOf(index);
        const QRect& rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            painter->fillRect(rect, option.palette.brush(QPalette::Highlight));
        } else if (cell.gradientEnd.isValid()) {
            QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
            gradient.setColorAt(0, cell.background);
            gradient.setColorAt(1, cell.gradientEnd);
            painter->fillRect(rect, gradient);
        } else if (cell.background.isValid()) {
            painter->fillRect(rect, cell.background);
        }
        if (cell.text.isEmpty())
            return;
        const QColor text = selected ? option.palette.color(QPalette::HighlightedText)
                                     : (cell.font.isValid() ? cell.font : option.palette.color(QPalette::Text));
        painter->setPen(text);
        painter->setFont(index.column() == 0 ? model->FixedFont() : model->CellFont());
        painter->drawText(rect, Qt::AlignCenter, cell.text);
    }
};

} // namespace

LapTableView::LapTableView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new LapCellDelegate(this));
    m_Model.SetFonts(TableFont(false), TableFont(true));
    setModel(&m_Model);
    setFont(TableFont(false));
    horizontalHeader()->setFont(TableFont(true));
    horizontalHeader()->setFixedHeight(kCaptionRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The fit gives each column its widest text plus the padding; the header's own minimum (its font's widest
    // glyph and margins) would widen narrow columns such as the sector numbers past that.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    setCornerButtonEnabled(false);
}

void LapTableView::SetTable(std::unique_ptr<LapTable> table)
{
    setUpdatesEnabled(false);
    m_Model.SetTable(std::move(table));
    m_NaturalWidths.clear();
    if (const LapTable* shown = m_Model.Table())
        m_NaturalWidths = NaturalColumnWidths(*shown, QFontMetrics(TableFont(false)), QFontMetrics(TableFont(true)));
    FitColumns();
    setUpdatesEnabled(true);
}

void LapTableView::SetGridColours(const QColor& background, const QColor& text)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
}

std::pair<int, int> LapTableView::SelectedRows() const
{
    const QItemSelection selection = selectionModel()->selection();
    int top = -1, bottom = -1;
    for (const QItemSelectionRange& range : selection) {
        if (top < 0 || range.top() < top)
            top = range.top();
        bottom = std::max(bottom, range.bottom());
    }
    if (top < 0)
        return {-1, -1};
    return {top + 1, bottom + 1}; // table rows: the caption row is row 0
}

void LapTableView::FitColumns()
{
    const std::vector<int> widths = StretchColumns(m_NaturalWidths, viewport()->width());
    for (size_t c = 0; c < widths.size(); ++c)
        horizontalHeader()->resizeSection(int(c), widths[c]);
}

void LapTableView::ScrollToLap(int lap)
{
    const LapTable* table = m_Model.Table();
    if (!table || lap <= 0)
        return;
    for (int row = 1; row < table->RowCount(); ++row) {
        if (LapNumberInRow(*table, row) == lap) {
            // Only the rows move: the columns stay where the user scrolled them.
            scrollTo(m_Model.index(row - 1, std::max(0, columnAt(0))), QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void LapTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    FitColumns();
}
