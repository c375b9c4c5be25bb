// Report template files: our own XML format under the ".fr3" name, read within bounds and written atomically.
#include "platform/report/ReportTemplateFile.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// The root element's name. The writer opens every file with it, and ReadRoot refuses any file
// whose first element has another name.
const QString kRoot = QStringLiteral("TrelvikReport");

// A number attribute: "." or "," as the decimal point; missing or not a number gives `fallback`; either way clamped to
// the range (a small page clamps the margins it did not state).
double Number(const QXmlStreamAttributes& a, const char* name, double fallback, double low, double high)
{
    QString text = a.value(QLatin1String(name)).toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    // NaN and infinity count as missing. The fallback is clamped as well: "abc" with fallback 10
    // and range 0..7.5 gives 7.5.
    return std::clamp(ok && std::isfinite(v) ? v : fallback, low, high);
}

bool Flag(const QXmlStreamAttributes& a, const char* name, bool fallback)
{
    // A blank or absent attribute gives the fallback. Any text other than "1" or "true" (in any
    // case) reads as false, so "yes" is false.
    const QString text = a.value(QLatin1String(name)).toString().trimmed();
    if (text.isEmpty())
        return fallback;
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString Text(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toString();
}

// The template's own picture: base64 PNG or JPEG, refused when its stated size is beyond the bounds.
bool DecodePicture(const QString& base64, QImage* image, QString* error)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.trimmed().toLatin1());
    // An Image element without bytes is not an error, and it leaves the picture as it was.
    if (bytes.isEmpty())
        return true;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is detected from the bytes themselves before anything is decoded.
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "jpg") {
        *error = Tr("a picture is neither PNG nor JPEG");
        return false;
    }
    // The size comes from the picture's header without decoding it, so a picture of 9000 x 100
    // pixels is refused before its pixels are read.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxReportPictureSide || size.height() > kMaxReportPictureSide) {
        *error = Tr("a picture is larger than %1 x %1 pixels or has no size").arg(kMaxReportPictureSide);
        return false;
    }
    QImage decoded;
    if (!reader.read(&decoded)) {
        *error = Tr("a picture cannot be decoded");
        return false;
    }
    *image = decoded;
    return true;
}

void ReadGeometry(const QXmlStreamAttributes& a, ReportObject& o)
{
    // Positions clamp to plus or minus the largest page side, so left="5000" reads as 2000 mm.
    const double side = kMaxReportPageSide;
    o.name = Text(a, "name");
    const double left = Number(a, "left", 0, -side, side);
    const double top = Number(a, "top", 0, -side, side);
    // Only a line may have a negative width or height, since its rect runs from one end to the
    // other and its end may lie left of or above its start. For every other object, a negative
    // size clamps to 0.
    const double width = Number(a, "width", 0, o.kind == ReportObjectKind::Line ? -side : 0, side);
    const double height = Number(a, "height", 0, o.kind == ReportObjectKind::Line ? -side : 0, side);
    o.rect = QRectF(left, top, width, height);
    // QColor parses the attribute as a colour name. A missing or invalid name keeps the object's
    // current colour.
    const QColor color(Text(a, "color"));
    if (color.isValid())
        o.color = color;
    o.frame = Flag(a, "frame", false);
    // Clamped to 0..20 mm; when missing, the object's own width (0.3 by default) is kept.
    o.lineWidth = Number(a, "lineWidth", o.lineWidth, 0, 20);
}

// Pulls XML tokens in document order: the root, then its Page and Band children, then each band's
// objects. The first failing step records a message through Fail, and every caller returns false
// up the chain, so nothing partly read reaches the caller's template.
class TemplateReader
{
public:
    explicit TemplateReader(const QByteArray& bytes) : m_Xml(bytes) {}

    bool Read(ReportTemplate* report, QString* error)
    {
        // A message set by Fail takes precedence. When only the parser failed, its message and
        // line number are used.
        if (!ReadRoot(report)) {
            if (m_Error.isEmpty() && m_Xml.hasError())
                m_Error =
                    Tr("the report template is damaged: %1 (line %2)")
                        .arg(m_Xml.errorString(), QString::number(m_Xml.lineNumber()));
            // `error` may be null.
            if (error)
                *error = m_Error;
            return false;
        }
        return true;
    }

private:
    bool Fail(const QString& message)
    {
        m_Error = message;
        return false;
    }

    bool ReadRoot(ReportTemplate* report)
    {
        // Skips the prologue (XML declaration, comments, whitespace) up to the first element.
        while (!m_Xml.atEnd()) {
            m_Xml.readNext();
            // A document type declaration is refused outright, even an empty one, instead of being
            // skipped.
            if (m_Xml.isDTD())
                return Fail(Tr("the report template holds a document type declaration, which a template "
                               "of this program never has"));
            if (m_Xml.isStartElement())
                break;
        }
        if (m_Xml.hasError() || !m_Xml.isStartElement())
            return m_Xml.hasError() ? false : Fail(Tr("the file is empty or is no report template"));
        if (m_Xml.name() != kRoot)
            return Fail(Tr("the file is not a report template of this program (it starts with <%1>); "
                           "templates made by other report programs cannot be read. Make the report "
                           "again with \"New\".")
                            .arg(m_Xml.name().toString().left(60)));
        const QXmlStreamAttributes a = m_Xml.attributes();
        // Read as a number, clamped and truncated: "1.9" gives 1, and a missing version gives 0,
        // which is refused.
        const int version = int(Number(a, "version", 0, 0, 1000000));
        if (version < 1)
            return Fail(Tr("the report template has no version"));
        if (version > kReportTemplateVersion)
            return Fail(Tr("the report template was made by a newer version of the program (format %1)").arg(version));
        // Filled as a local and moved into `*report` only at the end, so a failure leaves the
        // caller's template untouched.
        ReportTemplate t;
        t.title = Text(a, "title");
        // Returns false at the root's end tag or on an error. Unknown child elements are skipped
        // whole.
        while (m_Xml.readNextStartElement()) {
            if (m_Xml.name() == QLatin1String("Page")) {
                // A second Page element starts from the values the first one left and overrides
                // only the attributes it states.
                ReadPage(t.page);
            } else if (m_Xml.name() == QLatin1String("Band")) {
                // Checked before the band is read, so the 201st band fails the whole template.
                if (int(t.bands.size()) >= kMaxReportBands)
                    return Fail(Tr("the report template has more than %1 bands").arg(kMaxReportBands));
                ReportBand band;
                if (!ReadBand(band))
                    return false;
                t.bands.push_back(std::move(band));
            } else {
                m_Xml.skipCurrentElement();
            }
        }
        // Reading errors inside the loop end it without a message of their own.
        if (m_Xml.hasError())
            return false;
        *report = std::move(t);
        return true;
    }

    void ReadPage(ReportPageSetup& page)
    {
        const QXmlStreamAttributes a = m_Xml.attributes();
        // Width and height come first because the margin bounds depend on them; a missing value
        // keeps the current one.
        page.width = Number(a, "width", page.width, kMinReportPageSide, kMaxReportPageSide);
        page.height = Number(a, "height", page.height, kMinReportPageSide, kMaxReportPageSide);
        // Margins leave at least a quarter of the page to print on.
        const double maxX = page.width * 0.375, maxY = page.height * 0.375;
        page.leftMargin = Number(a, "left", page.leftMargin, 0, maxX);
        page.rightMargin = Number(a, "right", page.rightMargin, 0, maxX);
        page.topMargin = Number(a, "top", page.topMargin, 0, maxY);
        page.bottomMargin = Number(a, "bottom", page.bottomMargin, 0, maxY);
        // Moves the reader to the Page element's end, skipping any children, so the root loop
        // continues with the next sibling.
        m_Xml.skipCurrentElement();
    }

    bool ReadBand(ReportBand& band)
    {
        const QXmlStreamAttributes a = m_Xml.attributes();
        // An unknown or missing band kind fails the whole template, unlike unknown elements, which
        // are skipped. The message quotes at most 40 characters of the kind.
        if (!ReportBandKindFromName(Text(a, "kind"), &band.kind))
            return Fail(Tr("a band has the unknown kind \"%1\"").arg(Text(a, "kind").left(40)));
        // Height 0..2000 mm; when missing, the default of 10 mm is kept.
        band.height = Number(a, "height", band.height, 0, kMaxReportPageSide);
        band.dataSet = Text(a, "dataset");
        while (m_Xml.readNextStartElement()) {
            ReportObject o;
            const auto name = m_Xml.name();
            if (name == QLatin1String("Text"))
                o.kind = ReportObjectKind::Text;
            else if (name == QLatin1String("Picture"))
                o.kind = ReportObjectKind::Picture;
            else if (name == QLatin1String("Line"))
                o.kind = ReportObjectKind::Line;
            else {
                // Unknown elements inside a band are skipped whole.
                m_Xml.skipCurrentElement();
                continue;
            }
            // Checked before the object is read, so the 1001st object of a band fails the
            // template.
            if (int(band.objects.size()) >= kMaxReportObjectsPerBand)
                return Fail(Tr("a band has more than %1 objects").arg(kMaxReportObjectsPerBand));
            if (!ReadObject(o))
                return false;
            band.objects.push_back(std::move(o));
        }
        return !m_Xml.hasError();
    }

    bool ReadObject(ReportObject& o)
    {
        const QXmlStreamAttributes a = m_Xml.attributes();
        // ReadGeometry depends on `o.kind`, which ReadBand sets from the element name before this
        // call.
        ReadGeometry(a, o);
        switch (o.kind) {
        case ReportObjectKind::Text: {
            const QString family = Text(a, "font").trimmed();
            // A blank family keeps the default; a long one is cut to 100 characters.
            if (!family.isEmpty())
                o.fontFamily = family.left(100);
            o.fontSize = Number(a, "size", o.fontSize, 1, 400);
            o.bold = Flag(a, "bold", false);
            o.italic = Flag(a, "italic", false);
            const QString align = Text(a, "align");
            // Only the exact lowercase "center" and "right" are recognised; anything else,
            // "Center" included, means left.
            o.align = align == QLatin1String("center") ? ReportTextAlign::Center
                : align == QLatin1String("right")      ? ReportTextAlign::Right
                                                       : ReportTextAlign::Left;
            o.wordWrap = Flag(a, "wrap", true);
            // Clamped to -1..12 and then truncated, so "2.7" gives 2 and a missing value gives -1.
            o.decimals = int(Number(a, "decimals", -1, -1, 12));
            // Collects all text up to this element's end tag, including text inside child elements
            // (their tags are dropped), and leaves the reader on the end tag. That is why the
            // attributes above were copied first.
            o.text = m_Xml.readElementText(QXmlStreamReader::IncludeChildElements);
            return !m_Xml.hasError();
        }
        case ReportObjectKind::Picture: {
            o.dataSet = Text(a, "dataset");
            o.field = Text(a, "field");
            o.tag = Text(a, "tag");
            o.placeholder = Flag(a, "placeholder", false);
            // When a picture has several Image elements, each one that decodes replaces the one
            // before it.
            while (m_Xml.readNextStartElement()) {
                if (m_Xml.name() == QLatin1String("Image")) {
                    const QString data = m_Xml.readElementText();
                    QString why;
                    if (!DecodePicture(data, &o.image, &why))
                        return Fail(Tr("the picture \"%1\" cannot be read: %2").arg(o.name.left(60), why));
                } else {
                    m_Xml.skipCurrentElement();
                }
            }
            return !m_Xml.hasError();
        }
        // A line has no content, so any children are skipped.
        case ReportObjectKind::Line: m_Xml.skipCurrentElement(); return !m_Xml.hasError();
        }
        // Reached only for a kind that is none of the three above.
        return false;
    }

    QXmlStreamReader m_Xml;
    QString m_Error;
};

// The text without the characters XML 1.0 cannot hold (control characters, lone surrogates, U+FFFE, U+FFFF), so
// every template written reads back.
QString XmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate followed by a low one is copied as a pair. A lone surrogate falls
        // outside both ranges below and is dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text[i];
            out += text[++i];
        } else if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)) {
            out += text[i];
        }
    }
    return out;
}

// Used only for free-text attributes; numbers and fixed names are written directly.
void Attribute(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    w.writeAttribute(name, XmlSafe(value));
}

QString Num(double v)
{
    // Rounds to ten significant digits without trailing zeros: 0.1 gives "0.1", and 123.456789012
    // gives "123.456789".
    return QString::number(v, 'g', 10);
}

void WriteGeometry(QXmlStreamWriter& w, const ReportObject& o)
{
    if (!o.name.isEmpty())
        Attribute(w, QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("left"), Num(o.rect.left()));
    w.writeAttribute(QStringLiteral("top"), Num(o.rect.top()));
    w.writeAttribute(QStringLiteral("width"), Num(o.rect.width()));
    w.writeAttribute(QStringLiteral("height"), Num(o.rect.height()));
    // QColor::name gives "#rrggbb", which the reader parses back; no alpha is written.
    w.writeAttribute(QStringLiteral("color"), o.color.name());
    if (o.frame)
        w.writeAttribute(QStringLiteral("frame"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("lineWidth"), Num(o.lineWidth));
}

} // namespace

bool ReadReportTemplate(const QByteArray& bytes, ReportTemplate* result, QString* error)
{
    // Refused before any parsing. The shift turns bytes into megabytes, so the 32 MB bound prints
    // as 32.
    if (bytes.size() > kMaxReportTemplateBytes) {
        if (error)
            *error = Tr("the report template is larger than %1 MB").arg(kMaxReportTemplateBytes >> 20);
        return false;
    }
    // A file of whitespace only counts as empty.
    if (bytes.trimmed().isEmpty()) {
        if (error)
            *error = Tr("the file is empty or is no report template");
        return false;
    }
    return TemplateReader(bytes).Read(result, error);
}

bool LoadReportTemplate(const QString& fileName, ReportTemplate* result, QString* error)
{
    QFile file(fileName);
    const QString shown = QFileInfo(fileName).fileName();
    // Checked separately so that a missing file gets its own message, naming only the file and not
    // its folder.
    if (!file.exists()) {
        if (error)
            *error = Tr("The report template \"%1\" does not exist.").arg(shown);
        return false;
    }
    // The size is taken before opening, so the read loop and ReadReportTemplate check the bound
    // again on the bytes actually read.
    if (file.size() > kMaxReportTemplateBytes) {
        if (error)
            *error =
                Tr("The report template \"%1\" is larger than %2 MB.")
                    .arg(shown, QString::number(kMaxReportTemplateBytes >> 20));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Tr("The report template \"%1\" cannot be read: %2").arg(shown, file.errorString());
        return false;
    }
    // Read in pieces up to one byte past the bound: a file that grew since its size was taken is still refused, and a
    // template of a few kilobytes takes no buffer of the bound's size.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    // A 100 KB file reads 64 KB, then 36 KB, then nothing. A file beyond the bound stops at one
    // byte over it, which ReadReportTemplate then refuses.
    while (bytes.size() <= kMaxReportTemplateBytes) {
        // Never asks for more than one byte past the bound: with 65 bytes still allowed, only 65
        // are requested.
        const QByteArray piece = file.read(std::min<qint64>(Piece, kMaxReportTemplateBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    QString why;
    if (!ReadReportTemplate(bytes, result, &why)) {
        if (error)
            *error = Tr("The report \"%1\" cannot be opened: %2").arg(shown, why);
        return false;
    }
    return true;
}

QByteArray WriteReportTemplate(const ReportTemplate& report)
{
    QByteArray bytes;
    // The whole file is built in memory before anything is written.
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(kReportTemplateVersion));
    if (!report.title.isEmpty())
        Attribute(w, QStringLiteral("title"), report.title);
    // Page is written as an empty element; the attributes that follow attach to it.
    w.writeEmptyElement(QStringLiteral("Page"));
    w.writeAttribute(QStringLiteral("width"), Num(report.page.width));
    w.writeAttribute(QStringLiteral("height"), Num(report.page.height));
    w.writeAttribute(QStringLiteral("left"), Num(report.page.leftMargin));
    w.writeAttribute(QStringLiteral("top"), Num(report.page.topMargin));
    w.writeAttribute(QStringLiteral("right"), Num(report.page.rightMargin));
    w.writeAttribute(QStringLiteral("bottom"), Num(report.page.bottomMargin));
    for (const ReportBand& band : report.bands) {
        w.writeStartElement(QStringLiteral("Band"));
        // Written with ReportBandKindName, which the reader maps back with ReportBandKindFromName.
        w.writeAttribute(QStringLiteral("kind"), ReportBandKindName(band.kind));
        w.writeAttribute(QStringLiteral("height"), Num(band.height));
        if (!band.dataSet.isEmpty())
            Attribute(w, QStringLiteral("dataset"), band.dataSet);
        for (const ReportObject& o : band.objects) {
            w.writeStartElement(ReportObjectKindName(o.kind));
            WriteGeometry(w, o);
            switch (o.kind) {
            case ReportObjectKind::Text:
                Attribute(w, QStringLiteral("font"), o.fontFamily);
                w.writeAttribute(QStringLiteral("size"), Num(o.fontSize));
                if (o.bold)
                    w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
                if (o.italic)
                    w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
                // Default values (left alignment, wrapping on, decimals -1) are left out, and the
                // reader's fallbacks restore them.
                if (o.align != ReportTextAlign::Left)
                    w.writeAttribute(QStringLiteral("align"),
                                     o.align == ReportTextAlign::Center ? QStringLiteral("center")
                                                                        : QStringLiteral("right"));
                if (!o.wordWrap)
                    w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
                if (o.decimals >= 0)
                    w.writeAttribute(QStringLiteral("decimals"), QString::number(o.decimals));
                // The text goes after all attributes, as escaped character content, which
                // ReadObject reads back with readElementText.
                w.writeCharacters(XmlSafe(o.text));
                break;
            case ReportObjectKind::Picture:
                if (!o.dataSet.isEmpty())
                    Attribute(w, QStringLiteral("dataset"), o.dataSet);
                if (!o.field.isEmpty())
                    Attribute(w, QStringLiteral("field"), o.field);
                if (!o.tag.isEmpty())
                    Attribute(w, QStringLiteral("tag"), o.tag);
                if (o.placeholder)
                    w.writeAttribute(QStringLiteral("placeholder"), QStringLiteral("1"));
                // Written as base64 PNG whatever format it was read from, so DecodePicture accepts
                // it back.
                if (!o.image.isNull()) {
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    o.image.save(&buffer, "PNG");
                    w.writeTextElement(QStringLiteral("Image"), QString::fromLatin1(png.toBase64()));
                }
                break;
            case ReportObjectKind::Line: break;
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Closes the root element; writeEndDocument also closes any element still open.
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

bool SaveReportTemplate(const QString& fileName, const ReportTemplate& report, QString* error)
{
    // Builds the whole file's bytes first and hands them to SaveFileAtomic.
    return SaveFileAtomic(fileName, WriteReportTemplate(report), error);
}
