// The setup sheet's HTML list lines turned into Qt rich text.
#include "library/setup/SetupListHtml.h"

#include "platform/HtmlFontColours.h"

namespace {

// The highlight is a yellow background span, opened at "<E>" and closed at "</E>".
const QString kHighlightStart = QStringLiteral("<span style=\"background-color:#ffe08a\">");
const QString kHighlightEnd = QStringLiteral("</span>");

} // namespace

QString SetupListRichText(const QStringList& lines)
{
    QString html;
    for (const QString& line : lines) {
        QString text = WindowsFontColoursToQt(line);
        // Both markers are replaced in any letter case, after the Windows font colours have been
        // turned into Qt's.
        text.replace(QStringLiteral("<E>"), kHighlightStart, Qt::CaseInsensitive);
        text.replace(QStringLiteral("</E>"), kHighlightEnd, Qt::CaseInsensitive);
        // An empty line gets a non-breaking space, so its paragraph still takes up a line.
        html += QStringLiteral("<p style=\"white-space:pre; margin:0\">")
            + (text.isEmpty() ? QStringLiteral("&nbsp;") : text) + QStringLiteral("</p>");
    }
    return html;
}
