// Reading a written spreadsheet back for tests through Python's zipfile and the sheet XML.
#include "XlsxReadBack.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

// testzip reads every entry and checks its CRC, and the script exits non-zero naming the first
// damaged one; otherwise all entries are printed as one JSON object of name to UTF-8 text, and an
// entry that is not valid UTF-8 also ends the script with an error.
const char* const kUnzip = R"(import json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
if bad is not None:
    sys.exit('damaged entry ' + bad)
print(json.dumps({n: z.read(n).decode('utf-8') for n in z.namelist()}))
)";

// Gives one string per si element, in order, so a cell's shared-string index picks its text
// directly.
QStringList SharedStrings(const QString& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inItem) {
            // A rich-text item has several t runs; they are joined into one string, and t elements
            // outside an si are ignored.
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            // Every si appends, even an empty one, so positions stay aligned with the indices
            // cells use.
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

void ParseStyles(const QString& xml, XlsxSheet& sheet)
{
    // The built-in formats 0, 1 and 2 are seeded; a numFmt with the same id replaces them, and
    // custom ids are added.
    std::map<int, QString> numberFormats = {
        {0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
    struct Font
    {
        QString name;
        double size = 0;
        bool bold = false;
    };
    std::vector<Font> fonts;
    QXmlStreamReader r(xml);
    // Holds the last of fonts, cellXfs or cellStyleXfs that started and is not reset on their end,
    // so elements are judged by the latest of these three sections.
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        const auto a = r.attributes();
        if (name == QLatin1String("numFmt")) {
            numberFormats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        } else if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs")
                   || name == QLatin1String("cellStyleXfs")) {
            section = name.toString();
        } else if (name == QLatin1String("font") && section == QLatin1String("fonts")) {
            fonts.emplace_back();
        } else if (section == QLatin1String("fonts") && !fonts.empty()) {
            if (name == QLatin1String("b"))
                fonts.back().bold = true;
            else if (name == QLatin1String("sz"))
                fonts.back().size = a.value(QLatin1String("val")).toDouble();
            else if (name == QLatin1String("name"))
                fonts.back().name = a.value(QLatin1String("val")).toString();
        } else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
            XlsxCellFormat f;
            // A missing numFmtId reads as 0, "General"; an id with no entry gets an empty string
            // through operator[].
            f.numberFormat = numberFormats[a.value(QLatin1String("numFmtId")).toInt()];
            const int font = a.value(QLatin1String("fontId")).toInt();
            // A fontId outside the fonts read leaves the name empty, the size 0 and bold off.
            if (font >= 0 && font < int(fonts.size())) {
                f.fontName = fonts[size_t(font)].name;
                f.fontSize = fonts[size_t(font)].size;
                f.bold = fonts[size_t(font)].bold;
            }
            sheet.formats.push_back(f);
        }
    }
}

} // namespace

int XlsxColumnIndex(const QString& letters)
{
    int index = 0;
    for (const QChar c : letters)
        index = index * 26 + (c.unicode() - 'A' + 1);
    return index - 1;
}

const XlsxCell* XlsxSheet::Cell(int row, int column) const
{
    const auto r = rows.find(row);
    if (r == rows.end())
        return nullptr;
    const auto c = r->second.find(column);
    // Null when either the row or the column has no cell; the pointer stays valid only while rows
    // is unchanged.
    return c == r->second.end() ? nullptr : &c->second;
}

std::vector<int> XlsxSheet::Columns(int row) const
{
    std::vector<int> columns;
    const auto r = rows.find(row);
    if (r != rows.end()) {
        for (const auto& [c, cell] : r->second)
            columns.push_back(c);
    }
    return columns;
}

QString XlsxSheet::NumberFormat(int row, int column) const
{
    const XlsxCell* cell = Cell(row, column);
    // An empty string when the cell is missing or its style index has no parsed format.
    if (!cell || cell->style < 0 || cell->style >= int(formats.size()))
        return QString();
    return formats[size_t(cell->style)].numberFormat;
}

std::map<QString, QString> ReadXlsxParts(const QString& file, QString* error)
{
    std::map<QString, QString> parts;
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kUnzip), file});
    // The wait is at most 120 seconds; a python3 that cannot start, a timeout and a non-zero exit
    // all land here with standard error as the message. error is written only on this path.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *error = QStringLiteral("python3 could not unzip it: %1").arg(QString::fromUtf8(python.readAllStandardError()));
        return parts;
    }
    // Output that is not a JSON object gives an empty object, so the map comes back empty with
    // error untouched.
    const QJsonObject all = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (auto it = all.begin(); it != all.end(); ++it)
        parts[it.key()] = it.value().toString();
    return parts;
}

XlsxSheet ReadXlsxSheet(const QString& file)
{
    XlsxSheet sheet;
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kUnzip), file});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        sheet.error =
            QStringLiteral("python3 could not unzip it: %1").arg(QString::fromUtf8(python.readAllStandardError()));
        return sheet;
    }
    const QJsonObject parts = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // Absent parts read as empty strings below, so their readers find nothing and add nothing.
    sheet.parts = parts.keys();
    const QStringList strings = SharedStrings(parts.value(QStringLiteral("xl/sharedStrings.xml")).toString());
    ParseStyles(parts.value(QStringLiteral("xl/styles.xml")).toString(), sheet);
    QXmlStreamReader workbook(parts.value(QStringLiteral("xl/workbook.xml")).toString());
    while (!workbook.atEnd()) {
        workbook.readNext();
        // Only the first sheet element of the workbook names the sheet.
        if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet")) {
            sheet.sheetName = workbook.attributes().value(QLatin1String("name")).toString();
            break;
        }
    }
    // The cells always come from sheet1.xml, whichever sheet the workbook lists first.
    QXmlStreamReader r(parts.value(QStringLiteral("xl/worksheets/sheet1.xml")).toString());
    int row = -1;
    int column = -1;
    XlsxCell cell;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == QLatin1String("col")) {
                const int min = a.value(QLatin1String("min")).toInt(), max = a.value(QLatin1String("max")).toInt();
                // A col spans 1-based columns min to max; each one gets the same width under its
                // 0-based index, so min 2, max 3 sets columns 1 and 2.
                for (int c = min; c <= max; ++c)
                    sheet.columnWidths[c - 1] = a.value(QLatin1String("width")).toDouble();
            } else if (r.name() == QLatin1String("row")) {
                // Row numbers are 1-based in the XML and 0-based in rows.
                row = a.value(QLatin1String("r")).toInt() - 1;
            } else if (r.name() == QLatin1String("c")) {
                const QString ref = a.value(QLatin1String("r")).toString();
                qsizetype letters = 0;
                // The reference splits at its first non-letter: "AB12" leaves "AB", column 27.
                while (letters < ref.size() && ref[letters].isLetter())
                    ++letters;
                column = XlsxColumnIndex(ref.left(letters));
                cell = XlsxCell();
                cell.style = a.value(QLatin1String("s")).toInt();
                // Shared and inline strings count as text; a shared cell holds the "#shared"
                // marker until its v is read and replaced by the looked-up string.
                cell.text = a.value(QLatin1String("t")) == QLatin1String("s")
                    || a.value(QLatin1String("t")) == QLatin1String("inlineStr");
                inCell = true;
                if (a.value(QLatin1String("t")) == QLatin1String("s"))
                    cell.value = QStringLiteral("#shared");
            } else if (r.name() == QLatin1String("v") && inCell) {
                const QString v = r.readElementText();
                if (cell.value == QLatin1String("#shared"))
                    cell.value = strings.value(v.toInt());
                else
                    cell.value = v;
            } else if (r.name() == QLatin1String("t") && inCell) {
                // The t runs of an inline string are appended to the value.
                cell.value += r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // A shared-string cell with no v would otherwise keep the marker, so it is cleared to
            // empty.
            if (cell.value == QLatin1String("#shared"))
                cell.value.clear();
            // A cell is stored only at its end element; a second cell with the same reference
            // replaces the first.
            sheet.rows[row][column] = cell;
            inCell = false;
        }
    }
    // After an XML error the cells read so far stay in sheet, but ok stays false.
    if (r.hasError()) {
        sheet.error = QStringLiteral("sheet XML: %1").arg(r.errorString());
        return sheet;
    }
    // ok is set only when python3 succeeded and the sheet XML parsed without error.
    sheet.ok = true;
    return sheet;
}
