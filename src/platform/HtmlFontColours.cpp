// Font colour tags of the program's HTML texts turned into colours Qt's rich text knows.
#include "platform/HtmlFontColours.h"

#include "model/text/ColourNames.h"
#include "platform/ColourScheme.h"

#include <QRegularExpression>

// Copies text between matches unchanged; only opening tags are rebuilt, and closing tags stay as
// they are.
QString WindowsFontColoursToQt(const QString& html)
{
    // Compiled once; matches only a tag whose sole attribute is a double-quoted color, in any
    // letter case.
    static const QRegularExpression font(QStringLiteral("<FONT\\s+color=\"([^\"]*)\">"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = font.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        const std::optional<uint32_t> colour = StringToColor(m.captured(1));
        // An unreadable colour keeps a bare tag, so its closing tag still pairs.
        out += colour ? QStringLiteral("<font color=\"%1\">").arg(FromWindowsColour(*colour).name())
                      : QStringLiteral("<font>");
        from = m.capturedEnd();
    }
    out += html.mid(from);
    return out;
}
