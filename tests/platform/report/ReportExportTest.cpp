// Report exports read back: PDF pages counted by pdfinfo, HTML parsed as XML with its PNG pictures, RTF parsed by
// its groups and control words, JPEG pages; and a failed export leaves nothing behind.
#include "platform/report/ReportExport.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportJpegWriter.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportRtfWriter.h"
#include "support/FakeReportDataSet.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Three pages: a title with a picture, 60 rows of 10 mm with a text needing escapes, a footer with page numbers.
ReportDocument ThreePageReport()
{
    // The data set is static, so it lives past this call and PrepareReport can be given its
    // address. Its records are cleared first, so each test that calls this gets 60 records, not 60
    // more each time.
    static FakeReportDataSet laps(QStringLiteral("LapDataSet"), {QStringLiteral("LapNo")});
    laps.records.clear();
    for (int i = 1; i <= 60; ++i)
        laps.records.push_back({{QStringLiteral("LapNo"), ReportValue(qint64(i))}});
    ReportTemplate t;
    t.title = QStringLiteral("Session <report>");
    ReportObject line;
    line.kind = ReportObjectKind::Line;
    // The line has zero height, so it runs flat and 190 wide at 9 mm, near the foot of each 10 mm
    // row. The RTF test counts one drawn line per row from this.
    line.rect = QRectF(0, 9, 190, 0);
    // Each format must escape something in this title text: "&" for HTML, braces and backslash for
    // RTF, and "Ærø" as characters outside ASCII. The 40 by 20 blue picture is the only picture,
    // so HTML writes one picture file.
    t.bands.push_back(
        ReportBandOf(ReportBandKind::Title, 40,
                     {ReportText(QStringLiteral("Kart & {driver} \\ Ærø")),
                      ReportPicture(QString(), QString(), SolidPicture({40, 20}, Qt::blue), QRectF(100, 0, 40, 20))}));
    // The band is bound to LapDataSet and repeats once per record. The field reference gives "Lap
    // 1" to "Lap 60", and 60 rows of 10 mm after a 40 mm title spread over the three pages
    // asserted below.
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 10,
                                   {ReportText(QStringLiteral("Lap [LapDataSet.\"LapNo\"]")), line},
                                   QStringLiteral("LapDataSet")));
    // The page number and page total make "Page 2 of 3" on the second page, so the footer shows
    // the total is known on every page.
    t.bands.push_back(
        ReportBandOf(ReportBandKind::PageFooter, 10, {ReportText(QStringLiteral("Page [Page#] of [TotalPages#]"))}));
    return PrepareReport(t, {&laps});
}

// This runs pdfinfo and returns its report. On a timeout or non-zero exit it returns text starting
// "pdfinfo failed:". The field lookups then come back empty, and the failure message shows the
// error.
QString Pdfinfo(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdfinfo failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfField(const QString& info, const QString& field)
{
    // MultilineOption lets ^ and $ match at each line of the report. The line "Pages:          3"
    // with field "Pages" captures "3".
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

TEST(ReportExport, PdfHasEveryPageAtThePageSize)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    ASSERT_EQ(d.pages.size(), 3u);
    const QString file = QDir(dir.path()).filePath("report.pdf");
    QStringList written;
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Pdf, file, &written, &error)) << error.toStdString();
    EXPECT_EQ(written, QStringList{file});
    const QString info = Pdfinfo(file);
    EXPECT_EQ(PdfField(info, "Pages"), "3") << info.toStdString();
    EXPECT_EQ(PdfField(info, "Creator"), "Trelvik");
    EXPECT_EQ(PdfField(info, "Title"), "Session <report>");
    // A4 is 210 by 297 mm, which pdfinfo gives in points as 595 x 842.
    EXPECT_EQ(PdfField(info, "Page size"), "595 x 842 pts (A4)");
    // The text is in the file: pdftotext finds the last page's footer.
    QProcess text;
    // "-f 3" starts at page 3 and "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Page 3 of 3"));
}

TEST(ReportExport, HtmlIsWellFormedWithOnePageBlockEachAndItsPicturesAsPng)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    const QString file = QDir(dir.path()).filePath("report.html");
    QStringList written;
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Html, file, &written, &error)) << error.toStdString();
    // The written list holds the picture files first and the page last. One picture used once
    // gives two entries.
    ASSERT_EQ(written.size(), 2) << "one picture file (the same picture once) and the page";
    EXPECT_EQ(written.last(), file);
    QXmlStreamReader xml(ReadFileBytes(file));
    int pages = 0;
    QStringList texts, pictures;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("div") && a.value("class") == QLatin1String("page")) {
            ++pages;
            // Page blocks are sized at 96 px per inch: 210 mm / 25.4 * 96 = 793.7 px wide and 297
            // mm gives 1122.5 px high.
            EXPECT_TRUE(a.value("style").startsWith(QLatin1String("width:793.7px;height:1122.5px;")));
        } else if (xml.name() == QLatin1String("div") && a.value("class") == QLatin1String("text")) {
            // IncludeChildElements gathers the text across any child elements. The reader decodes
            // entities, so "&amp;" comes back as "&".
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("img")) {
            pictures << a.value("src").toString();
        }
    }
    // A parse error also ends the loop, so the page count alone could not tell a broken file from
    // a short one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("Kart & {driver} \\ Ærø")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Lap 60")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 2 of 3")));
    ASSERT_EQ(pictures.size(), 1);
    // The picture path is relative, in a folder named after the page file.
    EXPECT_EQ(pictures[0], QStringLiteral("report_files/picture1.png"));
    QImageReader png(QDir(dir.path()).filePath(pictures[0]));
    EXPECT_EQ(png.format(), "png");
    // The PNG keeps the picture's own pixel size, 40 by 20, not a size scaled to the page.
    EXPECT_EQ(png.size(), QSize(40, 20));
}

// The RTF's groups and control words, as a reader meets them.
struct RtfScan
{
    bool balanced = true;
    int pageBreaks = 0;
    int pngPictures = 0;
    QString text; // plain text of the body with \u escapes decoded
    QStringList words;
};

// Walks the RTF byte by byte. It counts group depth and collects each control word, and keeps the
// text a reader would show.
RtfScan ScanRtf(const QByteArray& rtf)
{
    RtfScan s;
    int depth = 0;
    // This is set at \pngblip and cleared at the next "}". The picture's hex digits, which sit in
    // that group, therefore never reach the text.
    bool skipHex = false; // inside a picture's hex data
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
            skipHex = false;
            // Once a "}" comes before its "{", the result stays unbalanced even if the depth later
            // returns to 0.
            if (depth < 0)
                s.balanced = false;
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            // The control symbols \\, \{ and \} stand for the literal character.
            if (n == '\\' || n == '{' || n == '}') {
                s.text += QChar(n);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && rtf[k] == '-')
                ++k;
            while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                ++k;
            const QByteArray number = rtf.mid(j, k - j);
            s.words << QString::fromLatin1(word);
            if (word == "page")
                ++s.pageBreaks;
            if (word == "pngblip") {
                ++s.pngPictures;
                skipHex = true;
            }
            if (word == "u") {
                s.text += QChar(ushort(short(number.toInt())));
                if (k < rtf.size() && rtf[k] == '?')
                    ++k;
            } else if (word == "line") {
                s.text += QLatin1Char('\n');
            }
            // One space after a control word only ends the word and is not text.
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            // The loop's ++i then lands on the first byte after the word.
            i = k - 1;
        } else if (c != '\n' && c != '\r' && !skipHex) {
            s.text += QChar(c);
        }
    }
    // The groups balance only if no "}" came too early and the depth ends at 0.
    s.balanced = s.balanced && depth == 0;
    return s;
}

TEST(ReportExport, RtfHasBalancedGroupsAPageBreakBetweenPagesAndItsTextAndPicture)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    const QString file = QDir(dir.path()).filePath("report.rtf");
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Rtf, file, nullptr, &error)) << error.toStdString();
    const QByteArray rtf = ReadFileBytes(file);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    const RtfScan s = ScanRtf(rtf);
    EXPECT_TRUE(s.balanced);
    // Three pages need two \page breaks, one between each pair.
    EXPECT_EQ(s.pageBreaks, 2);
    EXPECT_EQ(s.pngPictures, 1);
    EXPECT_TRUE(s.text.contains(QStringLiteral("Kart & {driver} \\ Ærø"))) << s.text.left(400).toStdString();
    EXPECT_TRUE(s.text.contains(QStringLiteral("Lap 37")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Page 3 of 3")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Veltra ApS")));
    // There are 60 rows, each with one line object.
    EXPECT_EQ(s.words.count(QStringLiteral("dpline")), 60) << "one drawn line per row";
    EXPECT_TRUE(s.words.contains(QStringLiteral("paperw")));
}

TEST(ReportExport, JpegWritesOnePictureAPage)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    const QString file = QDir(dir.path()).filePath("report.jpg");
    QStringList written;
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Jpeg, file, &written, &error)) << error.toStdString();
    ASSERT_EQ(written.size(), 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(written[p - 1], QDir(dir.path()).filePath(QStringLiteral("report_%1.jpg").arg(p)));
        QImageReader jpeg(written[p - 1]);
        EXPECT_EQ(jpeg.format(), "jpeg");
        // At 150 dpi, 210 mm / 25.4 * 150 = 1240 px and 297 mm gives 1754 px.
        EXPECT_EQ(jpeg.size(), QSize(1240, 1754)) << "A4 at 150 dpi";
    }
    // The given name is only a pattern: the pages are report_1.jpg to report_3.jpg, and report.jpg
    // itself is never written.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(ReportExport, AFailedExportLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    for (ReportExportFormat format :
         {ReportExportFormat::Pdf, ReportExportFormat::Html, ReportExportFormat::Rtf, ReportExportFormat::Jpeg}) {
        SCOPED_TRACE(ReportExportExtension(format).toStdString());
        // The target's folder is a file, so nothing can be written into it.
        const QString blocker = QDir(dir.path()).filePath("blocker");
        ASSERT_TRUE(WriteFileBytes(blocker, "x"));
        QStringList written;
        QString error;
        EXPECT_FALSE(ExportReport(d, format, blocker + "/report." + ReportExportExtension(format), &written, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(written.isEmpty());
        // After each failure the folder holds only the blocker. No partial page, JPEG page or
        // picture folder is left.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"blocker"});
    }
}

TEST(ReportExport, AnHtmlExportWhosePageCannotBeWrittenTakesItsPicturesAway)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    // The page's own name is taken by a folder: the pictures are written first, then the page fails.
    const QString file = QDir(dir.path()).filePath("report.html");
    // A folder with content under the page's name means the page cannot be written. The pictures
    // are written before it.
    ASSERT_TRUE(QDir().mkpath(file + "/inside"));
    QStringList written;
    QString error;
    EXPECT_FALSE(ExportReportHtml(d, file, &written, &error));
    EXPECT_FALSE(error.isEmpty());
    // The picture folder, written first, must be gone after the page fails.
    EXPECT_FALSE(QFileInfo::exists(ReportHtmlPictureFolder(file)));
}

// One page whose texts take their font families from a template: one family tries to end its CSS string and add a
// rule of its own, one holds "%1", one holds RTF's font name end ";" and braces.
ReportDocument HostileFontReport()
{
    ReportTemplate t;
    // The title has a control character and markup. The PDF test expects it back as "Session <b>":
    // markup kept as text, control character left out.
    t.title = QStringLiteral("Session\x01 <b>");
    std::vector<ReportObject> texts;
    const QStringList families = {QStringLiteral("x';background:url(http://example.invalid/t.png);'"),
                                  QStringLiteral("Sans%1"), QStringLiteral("A;B}{\\x")};
    for (int i = 0; i < families.size(); ++i) {
        // Each text sits 10 mm below the one before, so each stays in its own text block.
        ReportObject o = ReportText(QStringLiteral("Text %1").arg(i), QRectF(0, 10.0 * i, 60, 5));
        o.fontFamily = families[i];
        texts.push_back(o);
    }
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 40, texts));
    return PrepareReport(t, {});
}

// The CSS string at `from` (just after its opening quote) read as a browser reads it; `end` gets the index past the
// closing quote, or -1 when the string never ends.
QString ReadCssString(const QString& css, qsizetype from, qsizetype* end)
{
    QString value;
    for (qsizetype i = from; i < css.size(); ++i) {
        const QChar c = css[i];
        if (c == QLatin1Char('\'')) {
            *end = i + 1;
            return value;
        }
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        qsizetype j = i + 1;
        // A hex escape takes at most six digits, so j stops at i + 7. For example "\27 " gives
        // "'".
        while (j < css.size() && j < i + 7 && QStringLiteral("0123456789abcdefABCDEF").contains(css[j]))
            ++j;
        // A backslash before a non-hex character gives that character, so "\;" reads as ";". A
        // backslash at the very end adds nothing.
        if (j == i + 1) { // an escaped character stands for itself
            if (j < css.size())
                value += css[j];
            i = j;
            continue;
        }
        const char32_t code = css.mid(i + 1, j - i - 1).toUInt(nullptr, 16);
        value += QString::fromUcs4(&code, 1);
        // One space after a hex escape ends the escape and is not part of the value.
        if (j < css.size() && css[j] == QLatin1Char(' '))
            ++j;
        i = j - 1;
    }
    *end = -1;
    return value;
}

TEST(ReportExport, HtmlKeepsEachFontFamilyInsideItsCssStringAndEachTextInItsBlock)
{
    QTemporaryDir dir;
    const ReportDocument d = HostileFontReport();
    const QString file = QDir(dir.path()).filePath("fonts.html");
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Html, file, nullptr, &error)) << error.toStdString();
    QXmlStreamReader xml(ReadFileBytes(file));
    QStringList families, texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("div")
            || xml.attributes().value("class") != QLatin1String("text"))
            continue;
        const QString style = xml.attributes().value("style").toString();
        const QString key = QStringLiteral("font-family:'");
        const qsizetype at = style.indexOf(key);
        ASSERT_GE(at, 0) << style.toStdString();
        qsizetype end = -1;
        families << ReadCssString(style, at + key.size(), &end);
        ASSERT_GT(end, 0) << style.toStdString();
        // Right after the string closes, the next declaration must be font-size. So no family
        // added a declaration of its own.
        EXPECT_TRUE(style.mid(end).startsWith(QLatin1String(";font-size:"))) << style.toStdString();
        // The first family holds "url(" as text. The writer must escape it inside the string too,
        // so the raw style never shows it.
        EXPECT_FALSE(style.contains(QLatin1String("url("))) << "no rule outside the string: " << style.toStdString();
        texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Once decoded, each family equals its template value, so the escaping loses nothing.
    EXPECT_EQ(families, QStringList({QStringLiteral("x';background:url(http://example.invalid/t.png);'"),
                                     QStringLiteral("Sans%1"), QStringLiteral("A;B}{\\x")}));
    EXPECT_EQ(texts, QStringList({QStringLiteral("Text 0"), QStringLiteral("Text 1"), QStringLiteral("Text 2")}));
}

TEST(ReportExport, HtmlFindsItsPicturesWhenTheExportNameHoldsUrlCharacters)
{
    QTemporaryDir dir;
    const ReportDocument d = ThreePageReport();
    // Left unencoded in src, "#", "%" and "?" would be read as a fragment, an escape and a query,
    // and the picture would not be found.
    const QString file = QDir(dir.path()).filePath("Race #1 100%?.html");
    QString error;
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Html, file, nullptr, &error)) << error.toStdString();
    QXmlStreamReader xml(ReadFileBytes(file));
    QStringList pictures;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("img"))
            pictures << xml.attributes().value("src").toString();
    }
    ASSERT_EQ(pictures.size(), 1);
    // This resolves src against the page's URL, as a browser would.
    const QString found = QUrl::fromLocalFile(file).resolved(QUrl(pictures[0])).toLocalFile();
    EXPECT_EQ(found, QDir(ReportHtmlPictureFolder(file)).filePath("picture1.png")) << pictures[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(found));
}

TEST(ReportExport, RtfFontTableKeepsEachFamilyInItsOwnEntry)
{
    const QByteArray rtf = ReportRtf(HostileFontReport());
    EXPECT_TRUE(ScanRtf(rtf).balanced);
    // Each entry ends at its one ";": the braces are escaped, the family's own ";" is left out.
    EXPECT_TRUE(rtf.contains("{\\f2\\fnil AB\\}\\{\\\\x;}")) << rtf.left(600).toStdString();
    // "%1" stays as written, not filled in by any argument.
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil Sans%1;}"));
}

TEST(ReportExport, PdfMetadataStaysReadableXmlWhateverTheTitleHolds)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("fonts.pdf");
    QString error;
    ASSERT_TRUE(ExportReport(HostileFontReport(), ReportExportFormat::Pdf, file, nullptr, &error))
        << error.toStdString();
    QProcess meta;
    meta.start(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    ASSERT_TRUE(meta.waitForFinished(60000));
    const QByteArray xmp = meta.readAllStandardOutput();
    const qsizetype start = xmp.indexOf("<x:xmpmeta");
    ASSERT_GE(start, 0) << xmp.toStdString();
    // 12 is the length of "</x:xmpmeta>", so the slice ends just after the closing tag.
    QXmlStreamReader xml(xmp.mid(start, xmp.indexOf("</x:xmpmeta>") + 12 - start));
    QString title;
    bool inTitle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The reader compares local names, so "dc:title" and "rdf:li" match "title" and "li". The
        // title's text sits in the li inside it.
        if (xml.isStartElement() && xml.name() == QLatin1String("title"))
            inTitle = true;
        else if (inTitle && xml.isStartElement() && xml.name() == QLatin1String("li"))
            title = xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("title"))
            inTitle = false;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Session <b>"));
}

} // namespace

// A text written on two lines (a column heading "Min.\nomdr.") keeps its line break in every export: run together,
// two neighbouring headings would read as one.
TEST(ReportExport, ATextsLineBreakSurvivesEveryExport)
{
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 20,
                                   {ReportText(QStringLiteral("Min.\nomdr."), QRectF(0, 0, 30, 10))}));
    const ReportDocument d = PrepareReport(t, {});
    QTemporaryDir dir;
    QString error;

    const QString html = QDir(dir.path()).filePath("lines.html");
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Html, html, nullptr, &error)) << error.toStdString();
    // In HTML the line break becomes an element, not a raw newline that would be shown as a space.
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(html)).contains(QStringLiteral("Min.<br/>omdr.")));

    const QString rtf = QDir(dir.path()).filePath("lines.rtf");
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Rtf, rtf, nullptr, &error)) << error.toStdString();
    // ScanRtf turns \line into "\n", so the text holds the break only if the writer put \line
    // there.
    EXPECT_TRUE(ScanRtf(ReadFileBytes(rtf)).text.contains(QStringLiteral("Min.\nomdr.")));

    const QString pdf = QDir(dir.path()).filePath("lines.pdf");
    ASSERT_TRUE(ExportReport(d, ReportExportFormat::Pdf, pdf, nullptr, &error)) << error.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // pdftotext gives each text line on its own line, so both halves must appear as separate
    // lines.
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Min.")) && lines.contains(QStringLiteral("omdr.")))
        << lines.join(QLatin1Char('|')).toStdString();
}
