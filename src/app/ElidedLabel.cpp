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

namespace {

// The text on one line: a line break (a file name or a reason can hold one) shows as a blank, or the label's single
// line would show two lines cut in half.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}

} // namespace

QString ElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(OneLine(text()), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(OneLine(text())) + margins.left() + margins.right(),
                 fontMetrics().height() + margins.top() + margins.bottom());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right(),
                 fontMetrics().height() + margins.top() + margins.bottom());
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
    setToolTip(ShownText() == OneLine(text()) ? QString() : PlainToolTip(text()));
}
