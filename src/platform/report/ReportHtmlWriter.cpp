// A prepared report as one HTML page with absolutely placed objects and its pictures as PNG files.
#include "platform/report/ReportHtmlWriter.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <map>

namespace {

constexpr double kPx = 96.0 / 25.4; // CSS pixels to the millimetre

QString Px(double mm)
{
    return QString::number(mm * kPx, 'f', 1) + QStringLiteral("px");
}

QString Box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
}

// A value inside a quoted CSS string of a style attribute: every character that is no letter, digit, blank, "-" or
// "_" becomes a CSS hex escape. HTML escaping would not do: the browser turns "&#39;" back into a quote before the
// CSS is read, so a template's font family could end the string and add rules of its own (a remote picture
// fetched by every exported report). The escaped text holds no quote, "&", "<" or ">" either, so it stays inside
// the attribute too.
QString CssString(const QString& value)
{
    QString css;
    for (const char32_t c : value.toUcs4()) {
        const bool plain = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')
            || c == U' ' || c == U'-' || c == U'_' || (c >= 0xA0 && QChar::isLetterOrNumber(c));
        if (plain)
            css += QString::fromUcs4(&c, 1);
        else
            css += QStringLiteral("\\%1 ").arg(uint(c), 0, 16);
    }
    return css;
}

// Text as HTML content, without the control characters a page cannot hold (they would make it unreadable as XHTML).
QString TextHtml(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            kept += c;
    QString html = kept.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return html;
}

// The picture folder's name as a relative address: "#", "?" or "%" in an export's name would otherwise end the
// path, and the page would show none of its pictures.
QString PictureFolderUrl(const QString& folderName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(folderName));
}

// Removes the files made so far (and the picture folder when this export made it).
void Undo(const QStringList& files, const QString& folder, bool madeFolder)
{
    for (const QString& f : files)
        QFile::remove(f);
    if (madeFolder)
        QDir().rmdir(folder);
}

} // namespace

QString ReportHtmlPictureFolder(const QString& htmlFileName)
{
    const QFileInfo info(htmlFileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_files"));
}

bool ExportReportHtml(const ReportDocument& document, const QString& fileName, QStringList* written, QString* error)
{
    const QString folder = ReportHtmlPictureFolder(fileName);
    const QString folderName = QFileInfo(folder).fileName();
    QStringList files;
    bool madeFolder = false;
    std::map<qint64, QString> pictureNames; // image cache key to file name, each picture written once

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
                           "<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n"
                           "body { background: #808080; margin: 0; padding: 10px 0; }\n"
                           "div.page { position: relative; overflow: hidden; background: #ffffff; "
                           "margin: 0 auto 10px auto; }\n"
                           "div.page > * { position: absolute; box-sizing: border-box; margin: 0; }\n"
                           "div.text { overflow: hidden; }\n"
                           "img { object-fit: contain; }\n"
                           "</style>\n</head>\n<body>\n")
                .arg(TextHtml(QString(document.title).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    for (size_t p = 0; p < document.pages.size(); ++p) {
        html += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3;\">\n")
                    .arg(QString::number(p + 1), Px(document.page.width), Px(document.page.height));
        for (const ReportItem& item : document.pages[p].items) {
            const QRectF r = item.rect.intersected(item.clip).isEmpty() && item.kind != ReportObjectKind::Line
                ? QRectF()
                : item.rect;
            if (r.isNull())
                continue;
            const QString frame = item.frame
                ? QStringLiteral("border:%1 solid %2;").arg(Px(item.lineWidth), item.color.name())
                : QString();
            switch (item.kind) {
            case ReportObjectKind::Text: {
                const QString align = item.align == ReportTextAlign::Center ? QStringLiteral("center")
                    : item.align == ReportTextAlign::Right                  ? QStringLiteral("right")
                                                                            : QStringLiteral("left");
                // All ten values in one call: a chained call would read a "%1" inside the font family as the
                // place of the next value.
                html +=
                    QStringLiteral("<div class=\"text\" style=\"%1font-family:'%2';font-size:%3pt;"
                                   "font-weight:%4;font-style:%5;text-align:%6;color:%7;white-space:%8;%9\">"
                                   "%10</div>\n")
                        .arg(Box(r), CssString(item.fontFamily), QString::number(item.fontSize, 'g', 4),
                             item.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                             item.italic ? QStringLiteral("italic") : QStringLiteral("normal"), align,
                             item.color.name(), item.wordWrap ? QStringLiteral("normal") : QStringLiteral("pre"), frame,
                             TextHtml(item.text));
                break;
            }
            case ReportObjectKind::Picture: {
                if (item.image.isNull()) {
                    if (!frame.isEmpty())
                        html += QStringLiteral("<div style=\"%1%2\"></div>\n").arg(Box(r), frame);
                    break;
                }
                auto found = pictureNames.find(item.image.cacheKey());
                if (found == pictureNames.end()) {
                    if (!madeFolder && !QFileInfo(folder).isDir()) {
                        if (!QDir().mkpath(folder)) {
                            if (error)
                                *error = Tr("Cannot make the picture folder \"%1\".").arg(folder);
                            return false;
                        }
                        madeFolder = true;
                    }
                    const QString name = QStringLiteral("picture%1.png").arg(pictureNames.size() + 1);
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    item.image.save(&buffer, "PNG");
                    const QString path = QDir(folder).filePath(name);
                    QString why;
                    if (!SaveFileAtomic(path, png, &why)) {
                        Undo(files, folder, madeFolder);
                        if (error)
                            *error = why;
                        return false;
                    }
                    files << path;
                    found = pictureNames.emplace(item.image.cacheKey(), name).first;
                }
                html += QStringLiteral("<img src=\"%1/%2\" alt=\"\" style=\"%3%4\"/>\n")
                            .arg(PictureFolderUrl(folderName), found->second, Box(r), frame);
                break;
            }
            case ReportObjectKind::Line: {
                const QRectF n = r.normalized();
                const double pad = item.lineWidth;
                const QRectF box = n.adjusted(-pad, -pad, pad, pad);
                html += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" style=\"%1\" width=\"%2\" "
                                       "height=\"%3\"><line x1=\"%4\" y1=\"%5\" x2=\"%6\" y2=\"%7\" stroke=\"%8\" "
                                       "stroke-width=\"%9\"/></svg>\n")
                            .arg(Box(box), QString::number(box.width() * kPx, 'f', 1),
                                 QString::number(box.height() * kPx, 'f', 1),
                                 QString::number((r.left() - box.left()) * kPx, 'f', 1),
                                 QString::number((r.top() - box.top()) * kPx, 'f', 1),
                                 QString::number((r.right() - box.left()) * kPx, 'f', 1),
                                 QString::number((r.bottom() - box.top()) * kPx, 'f', 1), item.color.name(),
                                 QString::number(std::max(item.lineWidth * kPx, 1.0), 'f', 1));
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    QString why;
    if (!SaveFileAtomic(fileName, html.toUtf8(), &why)) {
        Undo(files, folder, madeFolder);
        if (error)
            *error = why;
        return false;
    }
    files << fileName;
    if (written)
        *written = files;
    return true;
}
