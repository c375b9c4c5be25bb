// The stand-in of a report picture whose window is not open: drawn by the program, so that its words follow the
// interface language instead of being baked into the template in one language.
#include "platform/report/ReportPicturePlaceholder.h"

#include "model/text/Tr.h"
#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kBackground(0xf4, 0xf4, 0xf4);
const QColor kText(0x8c, 0x8c, 0x8c);
constexpr int kTextPixels = 13; // the texts' height at 96 dpi (about 10 points)
constexpr int kSideRoom = 6; // pixels kept free left and right of the texts
// Texts longer than this are not laid out: they could never fit a stand-in, and laying out a name of millions of
// characters would take seconds.
constexpr qsizetype kMaxShownCharacters = 2000;

} // namespace

ReportPlaceholderTexts ReportPlaceholderTextsFor(const QString& tag)
{
    return {ReportTextInLanguage(tag), Tr("Open this window to print its picture here.")};
}

QImage DrawReportPlaceholder(const QSize& size, const ReportPlaceholderTexts& texts)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(kTextPixels);
    const QFontMetrics metrics(font);
    const QRect room(kSideRoom, 0, size.width() - 2 * kSideRoom, size.height());
    constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Both texts, each wrapped at its blanks where the box is narrower than a line (a picture half a page wide in
    // a language of long words); else the name alone; else the light box alone.
    const auto fits = [&](const QString& text) {
        if (text.isEmpty() || room.width() <= 0 || text.size() > kMaxShownCharacters)
            return false;
        const QRect needed = metrics.boundingRect(room, flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    QString shown = texts.title.isEmpty() ? texts.hint : texts.title + QLatin1Char('\n') + texts.hint;
    if (!fits(shown))
        shown = texts.title;
    if (!fits(shown))
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(kText);
    painter.drawText(room, flags, shown);
    return image;
}

ReportStandIn ReportStandIns::For(const QSize& size, const ReportPlaceholderTexts& texts)
{
    if (size.isEmpty())
        return {};
    const QSize drawn = size.width() > kMaxStandInSide || size.height() > kMaxStandInSide
        ? size.scaled(kMaxStandInSide, kMaxStandInSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
        : size;
    const auto key = std::make_pair(std::make_pair(drawn.width(), drawn.height()), std::make_pair(texts.title, texts.hint));
    if (const auto found = m_Drawn.find(key); found != m_Drawn.end())
        return found->second;
    const qint64 pixels = qint64(drawn.width()) * drawn.height();
    if (m_Pixels + pixels > kMaxStandInPixels)
        return {};
    m_Pixels += pixels;
    return m_Drawn[key] = {DrawReportPlaceholder(drawn, texts), texts.title + QLatin1Char('\n') + texts.hint};
}
