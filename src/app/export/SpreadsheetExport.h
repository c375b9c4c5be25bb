// What the spreadsheet exports share: their result, the header font, and column widths fitted to their texts.
#pragma once

#include <QString>

#include <vector>

struct SpreadsheetExportResult
{
    bool ok = false;
    QString error; // why it failed; no file was left
    int rows = 0; // data rows written below the header
};

// The header row's font: "Ariel" (so spelt), 10 point, bold.
inline const char* const kSpreadsheetHeaderFont = "Ariel";
constexpr double kSpreadsheetHeaderSize = 10.0;
// Rows and columns are counted from 0: row 0 stays empty, row 1 holds the headers, the data starts on row 2.
constexpr int kSpreadsheetHeaderRow = 1;
constexpr int kSpreadsheetFirstDataRow = 2;
// The last row a sheet has.
constexpr int kSpreadsheetLastRow = 1048575;
// What a fitted column is widened by, in characters (300 of the 1/256 characters column widths are counted in).
constexpr double kSpreadsheetWidthExtra = 300.0 / 256.0;
inline const char* const kSpreadsheetSheetName = "Sheet1";

// The widest text of each column, in characters, as cells are seen.
class ColumnWidths
{
public:
    explicit ColumnWidths(int columns) : m_Chars(size_t(columns), 0) {}
    void See(int column, int chars)
    {
        if (column >= 0 && column < int(m_Chars.size()) && chars > m_Chars[size_t(column)])
            m_Chars[size_t(column)] = chars;
    }
    // The number as shown with `decimals` digits after the point (-1: as a general number).
    void SeeNumber(int column, double value, int decimals);
    void SeeText(int column, const QString& text) { See(column, int(text.size())); }
    // Fitted and widened, in characters.
    double Width(int column) const { return m_Chars[size_t(column)] + kSpreadsheetWidthExtra; }
    int Count() const { return int(m_Chars.size()); }

private:
    std::vector<int> m_Chars;
};
