// Reading a written spreadsheet back for tests: the file unzipped by Python's zipfile, its first sheet's cells,
// column widths and cell formats parsed from the sheet XML.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct XlsxCell
{
    QString value; // the number as written, or the text of a shared or inline string
    bool text = false;
    int style = 0; // index into the cell formats
};

struct XlsxCellFormat
{
    QString numberFormat; // "General" or the format code
    QString fontName;
    double fontSize = 0;
    bool bold = false;
};

struct XlsxSheet
{
    bool ok = false;
    QString error;
    QStringList parts; // the names of the archive's entries
    QString sheetName;
    std::map<int, std::map<int, XlsxCell>> rows; // row -> column -> cell, both from 0
    std::map<int, double> columnWidths; // column from 0 -> width in characters
    std::vector<XlsxCellFormat> formats;

    const XlsxCell* Cell(int row, int column) const;
    // The columns of a row that hold a cell, in order.
    std::vector<int> Columns(int row) const;
    QString NumberFormat(int row, int column) const;
};

// Unzips `file` with Python's zipfile (testing every entry's checksum) and parses the first sheet.
XlsxSheet ReadXlsxSheet(const QString& file);

// Every entry of the archive as text, by name; empty with `error` set when it cannot be unzipped or fails its check.
std::map<QString, QString> ReadXlsxParts(const QString& file, QString* error);

// Column letters ("A", "L", "AA") to a column index from 0.
int XlsxColumnIndex(const QString& letters);
