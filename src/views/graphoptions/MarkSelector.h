// MarkSelector: the 8 by 6 grid of the chart's 48 mark styles, one of which can be chosen.
#pragma once

#include <QColor>
#include <QWidget>

class MarkSelector : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 6;

    explicit MarkSelector(QWidget* parent = nullptr);

    // The chosen mark 0..47, -1 when none is.
    int Selected() const { return m_Selected; }
    // Anything outside 0..47 chooses none.
    void SetSelected(int mark);
    // Background and marks, and the chosen cell's background and foreground.
    void SetColours(const QColor& background, const QColor& marks, const QColor& selection,
                    const QColor& selectionMarks);
    // The mark of the cell at a position of the widget, -1 outside the cells.
    int MarkAt(QPoint position) const;
    QSize sizeHint() const override;

signals:
    void MarkChosen(int mark);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF Cell(int mark) const;

    int m_Selected = -1;
    QColor m_Background = Qt::white, m_Marks = Qt::black, m_Selection = Qt::white, m_SelectionMarks = Qt::black;
};
