// The split point wizard's list lines as rich text a Qt label shows.
#include "link/SplitListHtml.h"

#include "model/text/ColourNames.h"
#include "platform/ColourScheme.h"

#include <QRegularExpression>

namespace {

QString ConvertFonts(const QString& line)
{
    // The pattern is static, so it is compiled once. It matches the opening tag in any letter case
    // and captures the quoted colour value.
    static const QRegularExpression font(QStringLiteral("<FONT\\s+color=\"([^\"]*)\">"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = font.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between tags is copied unchanged, so only opening tags are rewritten and closing
        // tags pass through as they are.
        out += line.mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        // A colour name or Windows colour number becomes Qt's "#rrggbb" form through
        // FromWindowsColour. A "#" value that Qt accepts is only normalised. Anything else keeps a
        // bare tag, so its closing tag still pairs.
        const std::optional<uint32_t> colour = StringToColor(name);
        if (colour)
            out += QStringLiteral("<font color=\"%1\">").arg(FromWindowsColour(*colour).name());
        else if (name.startsWith(QLatin1Char('#')) && QColor(name).isValid())
            out += QStringLiteral("<font color=\"%1\">").arg(QColor(name).name()); // already the web form
        else
            out += QStringLiteral("<font>");
        from = m.capturedEnd();
    }
    out += line.mid(from);
    return out;
}

} // namespace

QString SplitListRichText(const QStringList& lines)
{
    QString html;
    for (const QString& line : lines)
        html += QStringLiteral("<p style=\"white-space:pre; margin:0\">")
            + (line.isEmpty() ? QStringLiteral("&nbsp;") : ConvertFonts(line)) + QStringLiteral("</p>");
    return html;
}
