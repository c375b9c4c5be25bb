// A prepared report to PDF and to a printer: pages of the report's size painted by the report renderer.
#include "platform/report/ReportPdfWriter.h"

#include "model/text/Tr.h"

#include "platform/report/ReportRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

// PDF pages are painted at this many dots per inch, which gives 600 / 25.4 ≈ 23.6 device pixels to
// the millimetre.
constexpr int kPdfResolution = 600; // dpi

// Portrait and zero margins, so the page is exactly the report's width and height in millimetres.
// ExactMatch keeps a custom size, such as 200 × 280 mm, as it is, instead of taking the nearest
// standard paper size.
QPageLayout LayoutOf(const ReportDocument& document)
{
    const QPageSize size(QSizeF(document.page.width, document.page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// A title as XML text: escaped, and without the control characters XML cannot hold at all, which would make the
// whole metadata packet unreadable.
QString XmlText(const QString& text)
{
    QString kept;
    // Tab and line feed are the only characters below U+0020 that are kept. A carriage return is
    // dropped like the others.
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            kept += c;
    // After filtering, &, <, > and " are turned into entities, so a title such as "A & B" cannot
    // close or break the markup it is placed in.
    return kept.toHtmlEscaped();
}

// The author and subject go into the document's XMP metadata.
QByteArray XmpMetadata(const QString& title)
{
    // %4 appears twice and the multi-argument arg() fills both. Only the title goes through
    // XmlText; the other three values are the fixed constants of the header.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
        "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt></dc:description>"
        "<xmp:CreatorTool>%4</xmp:CreatorTool><pdf:Producer>%4</pdf:Producer>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
    return xmp
        .arg(XmlText(title), QLatin1String(kReportPdfAuthor), QLatin1String(kReportPdfSubject),
             QLatin1String(kReportPdfCreator))
        .toUtf8();
}

// The device already holds the first page once the painter has begun, so newPage() is called only
// before the second and later pages. A refused new page stops at once with false. A document with
// no pages returns true with nothing painted.
bool PaintPages(const ReportDocument& document, QPagedPaintDevice& device, QPainter& painter, double pixelsPerMm)
{
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        PaintReportPage(painter, document.pages[i], pixelsPerMm);
    }
    return true;
}

} // namespace

bool ExportReportPdf(const ReportDocument& document, const QString& fileName, QString* error)
{
    // QSaveFile writes into a temporary file: the named file appears only on commit(), and
    // cancelWriting() throws the temporary away.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Tr("Cannot write \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    bool painted = false;
    {
        // The writer and painter live only in this block, so both are gone before the file is
        // committed or cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(LayoutOf(document));
        writer.setTitle(document.title);
        writer.setCreator(QLatin1String(kReportPdfCreator));
        writer.setDocumentXmpMetadata(XmpMetadata(document.title));
        QPainter painter;
        if (painter.begin(&writer)) {
            painted = PaintPages(document, writer, painter, kPdfResolution / 25.4);
            // end() is evaluated first so the painter is always ended. The result is true only
            // when every page was painted and ending succeeded.
            painted = painter.end() && painted;
        }
    }
    // This also covers a painter that could not begin on the writer, since painted then stays
    // false.
    if (!painted) {
        file.cancelWriting();
        if (error)
            *error = Tr("The PDF file \"%1\" could not be made.").arg(fileName);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = Tr("Cannot save \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool PrintReportDocument(const ReportDocument& document, QPrinter& printer, QString* error)
{
    // Full page puts the painter's origin at the paper's corner instead of the printable area, so
    // items land at the same millimetres as in the PDF.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(document));
    printer.setDocName(document.title);
    printer.setCreator(QLatin1String(kReportPdfCreator));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = Tr("The printer cannot be used.");
        return false;
    }
    // Device pixels to the millimetre follow the printer's own resolution. For example, a 1200 dpi
    // printer gives about 47.2.
    const bool ok = PaintPages(document, printer, painter, printer.resolution() / 25.4);
    painter.end();
    if (!ok && error)
        *error = Tr("Printing stopped before the last page.");
    return ok;
}
