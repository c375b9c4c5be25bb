// Drawing a label's text cut to its width, and the tool tip that then holds the whole text.
#include "app/ElidedLabel.h"

#include "platform/PlainText.h"

#include <QPainter>
#include <QStyle>

void ElidedLabel::SetFullText(const QString& text)
{
    setText(text);
    UpdateToolTip();
    update();
}

QString ElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void ElidedLabel::UpdateToolTip()
{
    // The whole text, shown as typed, only when the label cuts it.
    setToolTip(ShownText() == text() ? QString() : PlainToolTip(text()));
}
