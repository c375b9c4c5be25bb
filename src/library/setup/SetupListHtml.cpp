// The setup sheet's HTML list lines turned into Qt rich text.
#include "library/setup/SetupListHtml.h"

#include "model/text/ColourNames.h"
#include "platform/ColourScheme.h"

#include <QRegularExpression>

namespace {

const QString kHighlightStart = QStringLiteral("<span style=\"background-color:#ffe08a\">");
const QString kHighlightEnd = QStringLiteral("</span>");

QString ConvertFonts(const QString& line)
{
    static const QRegularExpression font(QStringLiteral("<FONT\\s+color=\"([^\"]*)\">"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = font.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += line.mid(from, m.capturedStart() - from);
        const std::optional<uint32_t> colour = StringToColor(m.captured(1));
        out += colour ? QStringLiteral("<font color=\"%1\">").arg(FromWindowsColour(*colour).name())
                      : QStringLiteral("<font>");
        from = m.capturedEnd();
    }
    out += line.mid(from);
    return out;
}

} // namespace

QString SetupListRichText(const QStringList& lines)
{
    QString html;
    for (const QString& line : lines) {
        QString text = ConvertFonts(line);
        text.replace(QStringLiteral("<E>"), kHighlightStart, Qt::CaseInsensitive);
        text.replace(QStringLiteral("</E>"), kHighlightEnd, Qt::CaseInsensitive);
        html += QStringLiteral("<p style=\"white-space:pre; margin:0\">")
            + (text.isEmpty() ? QStringLiteral("&nbsp;") : text) + QStringLiteral("</p>");
    }
    return html;
}
