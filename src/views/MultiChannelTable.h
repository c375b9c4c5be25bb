// The multi-channel graph's channel rows: the fixed row table, each row's record and grid state, the read-out texts.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class IniFile;

// Grid rows: 0 the captions, 1..17 the channels, 18..21 the read-out rows.
constexpr int MultiChannelRowCount = 17;
constexpr int MultiRowDriver = 18;
constexpr int MultiRowLap = 19;
constexpr int MultiRowPosition = 20;
constexpr int MultiRowTime = 21;
constexpr int MultiGridRowCount = 22;
// Grid columns: check box, colour, short name, the values of slots 1..3.
constexpr int MultiColEnable = 0;
constexpr int MultiColColour = 1;
constexpr int MultiColName = 2;
constexpr int MultiColValue = 3; // slot k's value is in column 2 + k
constexpr int MultiGridColCount = 6;

// The fixed description of one channel row.
struct MultiChannelRow
{
    const char* Name; // also the section in "Channels.ini"
    int Channel; // display channel drawn
    const char* ValueFormat; // the status bar's Y read-out
    const char* GridFormat; // the grid's value read-out
    int SmoothWindow; // graph window whose smoothing applies
    int SetupRow; // channel set-up row of the default colour and short name
};
// Rows 1..17; any other number gives an empty row.
const MultiChannelRow& MultiChannelRowInfo(int row);

struct TMultiChannelRec
{
    bool AutoScale = true; // y range automatic, else MinValue..MaxValue
    bool Hidden = false; // row hidden from the grid and not drawn
    uint8_t Channel = 0; // display channel
    uint8_t Layer = 0; // chart layer of the row's curve in the last drawing, 0 none
    QString Name;
    QString PosFormat; // the cursor position's read-out
    QString ValueFormat; // the cursor value's read-out
    double MinValue = 0, MaxValue = 17000; // fixed y range
};

// What the grid shows of a channel row besides its record.
struct MultiGridRow
{
    bool Enabled = false; // the check box: the channel is drawn
    uint32_t Colour = 0; // curve colour, $BBGGRR
    QString ShortName;
};

// The rows' records and grid state, set up once and kept for the main window's life.
class MultiChannelTable
{
public:
    // Every row from the table: boxes off, default colours and short names, auto-scaled 0..17000.
    MultiChannelTable();

    // Rows 1..17; any other number gives a spare row that nothing reads.
    TMultiChannelRec& Rec(int row) { return m_Recs[Index(row)]; }
    const TMultiChannelRec& Rec(int row) const { return m_Recs[Index(row)]; }
    MultiGridRow& Grid(int row) { return m_Grid[Index(row)]; }
    const MultiGridRow& Grid(int row) const { return m_Grid[Index(row)]; }
    // The row's short name as shown: the user's own, or the channel's default name in the user's language (the file
    // keeps the English default).
    QString ShownName(int row) const;
    static bool IsChannelRow(int row) { return row >= 1 && row <= MultiChannelRowCount; }
    // The lowest row not hidden, 0 when every row is hidden.
    int FirstShownRow() const;

    int MultiRow = 1; // the selected channel row

    // Reads the multi-graph keys of every row that is not hidden ("Channels.ini"); missing or unreadable values
    // give their defaults. A selected row that is no shown channel row becomes the first shown row.
    void Load(const IniFile& ini);
    // Writes the multi-graph keys of every row, hidden or not.
    void Save(IniFile& ini) const;

private:
    static size_t Index(int row) { return IsChannelRow(row) ? size_t(row) : 0; }
    std::array<TMultiChannelRec, MultiChannelRowCount + 1> m_Recs{}; // index 0 is the spare
    std::array<MultiGridRow, MultiChannelRowCount + 1> m_Grid{};
};

// The grid's read-out of a channel row's value ("%1.0n", "%1.1f" or "%1.2f" by row).
QString MultiGridValueText(int row, double value);
// A read-out in one of the rows' formats ("%1.1n m", "%0.0n RPM"); a format that does not take the number gives
// the number with two decimals.
QString MultiReadoutText(const QString& format, double value);
