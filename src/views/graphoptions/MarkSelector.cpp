// MarkSelector: painting the 48 marks in their cells, the chosen one framed, and choosing by a click.
#include "views/graphoptions/MarkSelector.h"

#include "platform/chart/ChartRenderer.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Each cell's side in pixels at the preferred size: 8 columns and 6 rows give a hint of 225 by
// 169. The extra pixel leaves room for the right and bottom grid edges.
constexpr int CellPixels = 28;

} // namespace

MarkSelector::MarkSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarkSel"));
    // The minimum is the hint itself, so a cell never shrinks below 28 pixels.
    setMinimumSize(sizeHint());
}

QSize MarkSelector::sizeHint() const
{
    return QSize(Columns * CellPixels + 1, Rows * CellPixels + 1);
}

void MarkSelector::SetSelected(int mark)
{
    // Any value outside the grid, such as 48 or -5, becomes -1, and paintEvent then frames no
    // cell.
    m_Selected = mark >= 0 && mark < Columns * Rows ? mark : -1;
    update();
}

void MarkSelector::SetColours(const QColor& background, const QColor& marks, const QColor& selection,
                              const QColor& selectionMarks)
{
    m_Background = background;
    m_Marks = marks;
    m_Selection = selection;
    m_SelectionMarks = selectionMarks;
    update();
}

QRectF MarkSelector::Cell(int mark) const
{
    // Cells share the widget's size less one pixel, so they grow with it. At width 225, w is 28,
    // and mark 9 (column 1, row 1) starts at (28, 28).
    const double w = double(width() - 1) / Columns;
    const double h = double(height() - 1) / Rows;
    return QRectF((mark % Columns) * w, (mark / Columns) * h, w, h);
}

int MarkSelector::MarkAt(QPoint position) const
{
    // QRectF::contains counts edges, so a point on a border between two cells goes to the
    // lower-numbered mark.
    for (int mark = 0; mark < Columns * Rows; ++mark)
        if (Cell(mark).contains(position))
            return mark;
    return -1;
}

void MarkSelector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), m_Background);
    for (int mark = 0; mark < Columns * Rows; ++mark) {
        const QRectF cell = Cell(mark);
        const bool chosen = mark == m_Selected;
        if (chosen) {
            // The fill comes first so that the dotted frame and the mark are drawn over it.
            p.fillRect(cell, m_Selection);
            p.setPen(QPen(m_SelectionMarks, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(1, 1, -1, -1));
        }
        const QColor c = chosen ? m_SelectionMarks : m_Marks;
        p.setPen(c);
        p.setBrush(c);
        ChartRenderer::DrawMark(p, cell.center(), mark);
    }
}

void MarkSelector::mousePressEvent(QMouseEvent* event)
{
    // A click outside every cell is ignored. A click on the mark that is already chosen still
    // emits MarkChosen.
    const int mark = MarkAt(event->position().toPoint());
    if (mark < 0)
        return;
    SetSelected(mark);
    emit MarkChosen(mark);
}
