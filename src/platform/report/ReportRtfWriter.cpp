// Our RTF writer for reports: frames placed on the page (WYSIWYG), PNG pictures, drawn lines.
#include "platform/report/ReportRtfWriter.h"

#include "model/files/AtomicFile.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A twip is a twentieth of a point, so there are 1440 to the inch and about 56.7 to the
// millimetre.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

int Twips(double mm)
{
    const double t = std::round(mm * kTwipsPerMm);
    // The value is clamped to ±10⁸, and a value that is not finite becomes 0, so the int
    // conversion cannot overflow.
    return std::isfinite(t) ? int(std::clamp(t, -1.0e8, 1.0e8)) : 0;
}

// Text in RTF: the control characters escaped, line ends as \line, anything beyond ASCII as \uN?.
QByteArray Escape(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        // A QChar is one UTF-16 unit, so a character beyond U+FFFF is written as its two surrogate
        // halves, each escaped separately.
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return out;
}

// A font's name in the font table, which ends each name at ";": a family holding one would end its entry early
// and leave the rest as stray text in the table.
QByteArray FontName(QString family)
{
    family.remove(QLatin1Char(';'));
    return Escape(family);
}

// The font and colour tables, built as the pages use them.
class Tables
{
public:
    // Each distinct family gets the next index, from 0, in the order the pages first use it.
    // \deff0 in the header therefore names the first family used.
    int Font(const QString& family)
    {
        auto it = std::find(m_Fonts.begin(), m_Fonts.end(), family);
        if (it != m_Fonts.end())
            return int(it - m_Fonts.begin());
        m_Fonts.push_back(family);
        return int(m_Fonts.size()) - 1;
    }
    int Colour(const QColor& colour)
    {
        // The alpha is dropped, so colours that differ only in transparency share one entry.
        const QRgb rgb = colour.rgb() & 0xFFFFFF;
        auto it = std::find(m_Colours.begin(), m_Colours.end(), rgb);
        if (it != m_Colours.end())
            return int(it - m_Colours.begin()) + 1;
        m_Colours.push_back(rgb);
        return int(m_Colours.size());
    }
    QByteArray Header() const
    {
        QByteArray out = "{\\fonttbl";
        for (size_t i = 0; i < m_Fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil " + FontName(m_Fonts[i]) + ";}";
        out += "}\n{\\colortbl;";
        for (QRgb c : m_Colours)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                + QByteArray::number(qBlue(c)) + ";";
        out += "}\n";
        return out;
    }

private:
    std::vector<QString> m_Fonts;
    std::vector<QRgb> m_Colours;
};

QByteArray Frame(const QRectF& r)
{
    // \pvpg and \phpg place the frame against the page itself, so the zero page margins set in
    // ReportRtf keep the positions exact. The minus after \absh makes the height exact rather than
    // a minimum, and width and height are at least 1 twip.
    return "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(Twips(r.left())) + "\\posy"
        + QByteArray::number(Twips(r.top())) + "\\absw" + QByteArray::number(std::max(1, Twips(r.width()))) + "\\absh-"
        + QByteArray::number(std::max(1, Twips(r.height()))) + "\\nowrap ";
}

QByteArray Picture(const ReportItem& item, const QRectF& box)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is stored as PNG. \picw and \pich give its pixel size, while the goal sizes give
    // the size on the page in twips. For example, a 60 mm wide box gives about 3402 twips.
    item.image.save(&buffer, "PNG");
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(item.image.width()) + "\\pich"
        + QByteArray::number(item.image.height()) + "\\picwgoal" + QByteArray::number(std::max(1, Twips(box.width())))
        + "\\pichgoal" + QByteArray::number(std::max(1, Twips(box.height()))) + "\n";
    const QByteArray hex = png.toHex();
    // The hex data is split into lines of 128 characters so the file has no single huge line.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    out += "}";
    return out;
}

QByteArray Line(const ReportItem& item)
{
    const QRectF r = item.rect;
    const QColor c = item.color;
    // The drawing object runs from its origin to (width, height), the same
    // top-left-to-bottom-right line the renderer draws. It is placed on the page at the rect's
    // corner, with a width of at least 1 twip.
    return "{\\*\\do\\dobxpage\\dobypage\\dodhgt8192\\dpline\\dpptx0\\dppty0\\dpptx"
        + QByteArray::number(Twips(r.width())) + "\\dppty" + QByteArray::number(Twips(r.height())) + "\\dpx"
        + QByteArray::number(Twips(r.left())) + "\\dpy" + QByteArray::number(Twips(r.top())) + "\\dpxsize"
        + QByteArray::number(Twips(r.width())) + "\\dpysize" + QByteArray::number(Twips(r.height())) + "\\dplinew"
        + QByteArray::number(std::max(1, Twips(item.lineWidth))) + "\\dplinecor" + QByteArray::number(c.red())
        + "\\dplinecog" + QByteArray::number(c.green()) + "\\dplinecob" + QByteArray::number(c.blue()) + "}\n";
}

} // namespace

QByteArray ReportRtf(const ReportDocument& document)
{
    Tables tables;
    QByteArray body;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            body += "{\\pard\\plain\\page\\par}\n";
        for (const ReportItem& item : document.pages[p].items) {
            // A horizontal or vertical line has an empty rect, so lines are exempt from skipping
            // what the clip leaves empty. They are written with their whole rect.
            const QRectF shown = item.rect.intersected(item.clip);
            if (item.kind != ReportObjectKind::Line && shown.isEmpty())
                continue;
            // The border width is clamped to 1–75 twips. For example, a 0.3 mm line is about 17
            // twips.
            const QByteArray border = item.frame
                ? "\\box\\brdrs\\brdrw" + QByteArray::number(std::clamp(Twips(item.lineWidth), 1, 75)) + "\\brdrcf"
                    + QByteArray::number(tables.Colour(item.color)) + " "
                : QByteArray();
            switch (item.kind) {
            case ReportObjectKind::Text: {
                QByteArray align = item.align == ReportTextAlign::Center ? "\\qc"
                    : item.align == ReportTextAlign::Right               ? "\\qr"
                                                                         : "\\ql";
                body += "{" + Frame(shown) + border + align + "\\f" + QByteArray::number(tables.Font(item.fontFamily))
                    + "\\fs" + QByteArray::number(std::max(2, int(std::lround(item.fontSize * 2)))) + "\\cf"
                    + QByteArray::number(tables.Colour(item.color)) + (item.bold ? "\\b" : "")
                    + (item.italic ? "\\i" : "") + " " + Escape(item.text) + "\\par}\n";
                break;
            }
            case ReportObjectKind::Picture:
                if (item.image.isNull())
                    break;
                // The picture's goal size is fitted inside the visible part of the frame, keeping
                // its proportions, and centred with \qc.
                body += "{" + Frame(shown) + border + "\\qc " + Picture(item, FitPicture(item.image.size(), shown))
                    + "\\par}\n";
                break;
            case ReportObjectKind::Line: body += Line(item); break;
            }
        }
    }
    // The body is built first because the font and colour tables only fill up while the pages are
    // written, yet they must come before the body in the file.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n";
    out += tables.Header();
    out += "{\\info{\\title " + Escape(document.title) + "}{\\author " + kReportRtfCreator + "}{\\operator "
        + kReportRtfCreator + "}}\n";
    // The paper is the report's page size with zero margins, and \viewkind1 asks readers to open
    // the document in page layout.
    out += "\\paperw" + QByteArray::number(Twips(document.page.width)) + "\\paperh"
        + QByteArray::number(Twips(document.page.height)) + "\\margl0\\margr0\\margt0\\margb0\\viewkind1\n";
    out += body;
    out += "}\n";
    return out;
}

bool ExportReportRtf(const ReportDocument& document, const QString& fileName, QString* error)
{
    // The whole document is built in memory and handed over as one buffer. Any failure is reported
    // through error.
    return SaveFileAtomic(fileName, ReportRtf(document), error);
}
