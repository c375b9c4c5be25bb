// Drawing a tool button's text cut to the button's width.
#include "app/ElidingToolButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace {

const QString kEllipsis = QString(QChar(0x2026));

} // namespace

ElidingToolButton::ElidingToolButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A tool button keeps its size; this one may be made narrower than its text, never wider.
    setSizePolicy(QSizePolicy::Maximum, sizePolicy().verticalPolicy());
}

int ElidingToolButton::TextWidth(const QString& text) const
{
    return fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

QSize ElidingToolButton::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    if (text().isEmpty())
        return whole;
    return QSize(whole.width() - TextWidth(text()) + TextWidth(kEllipsis), whole.height());
}

QString ElidingToolButton::ShownText() const
{
    const int room = TextWidth(text()) - std::max(0, sizeHint().width() - width());
    if (room >= TextWidth(text()))
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, TextWidth(kEllipsis)), Qt::TextShowMnemonic);
}

void ElidingToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = ShownText();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
