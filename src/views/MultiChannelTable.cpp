// The multi-channel graph's row table, the rows' defaults and read-out texts.
#include "views/MultiChannelTable.h"

#include "model/text/ShownNumber.h"
#include "model/text/Tr.h"
#include "views/ChannelSetup.h"

namespace {

// Entry n describes row n, so the order must follow the row numbers. Entry 0 is the empty row that
// MultiChannelRowInfo gives for any other number; its SetupRow is -1. The four wheel temperature
// rows share smoothing window 13, so that window's smoothing settings apply to all four.
const std::array<MultiChannelRow, MultiChannelRowCount + 1> Rows = {{
    {"", 0, "", "", 0, -1},
    {"Engine RPM", 0, "%0.0n RPM", "%1.0n", 1, 0},
    {"Speed", 1, "%1.1n km/h", "%1.1f", 2, 1},
    {"Temp 1", 2, "%0.1n °C", "%1.1f", 3, 2},
    {"Temp 2", 3, "%0.1n °C", "%1.1f", 4, 3},
    {"Temp 3", 4, "%0.1n °C", "%1.1f", 5, 4},
    {"FR Temp", 5, "%0.1n °C", "%1.1f", 13, 5},
    {"FL Temp", 6, "%0.1n °C", "%1.1f", 13, 6},
    {"RR Temp", 7, "%0.1n °C", "%1.1f", 13, 7},
    {"RL Temp", 8, "%0.1n °C", "%1.1f", 13, 8},
    {"Ambient Temp", 9, "%0.1n °C", "%1.1f", 6, 9},
    {"Longitude", 10, "%0.2n G", "%1.2f", 11, 10},
    {"Latitude", 11, "%0.2n G", "%1.2f", 14, 11},
    {"Power Valve", 12, "%0.2f [mm]", "%1.2f", 8, 12},
    {"Slip", 13, "%0.2n", "%1.2f", 9, 13},
    {"Brake", 14, "%0.2n", "%1.2f", 10, 14},
    {"Gear", 22, "%0.0f", "%1.0n", 20, 22},
    {"Lambda", 23, "%0.2f", "%1.2f", 21, 23},
}};

} // namespace

const MultiChannelRow& MultiChannelRowInfo(int row)
{
    // Any number outside 1..17 falls back to entry 0: row 18, the driver read-out row, gets an
    // empty name and SetupRow -1.
    return Rows[MultiChannelTable::IsChannelRow(row) ? size_t(row) : 0];
}

MultiChannelTable::MultiChannelTable()
{
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        const MultiChannelRow& info = Rows[size_t(row)];
        TMultiChannelRec& rec = m_Recs[size_t(row)];
        rec.Channel = uint8_t(info.Channel);
        // The name doubles as the row's "Channels.ini" section, so Load and Save can only find a
        // row's keys after this constructor has run.
        rec.Name = QString::fromUtf8(info.Name);
        // Every row gets the same position read-out format; only the value format differs by row.
        rec.PosFormat = QStringLiteral("%1.1n m");
        rec.ValueFormat = QString::fromUtf8(info.ValueFormat);
        const ChannelSetupDefault& setup = ChannelSetupDefaultRow(info.SetupRow);
        m_Grid[size_t(row)].Colour = setup.To;
        m_Grid[size_t(row)].ShortName = QString::fromLatin1(setup.ShortName);
    }
}

QString MultiChannelTable::ShownName(int row) const
{
    const QString& name = Grid(row).ShortName;
    const char* standard = ChannelSetupDefaultRow(MultiChannelRowInfo(row).SetupRow).ShortName;
    // The translation is used only while the stored name is still exactly the English default. A
    // default with an empty short name never matches, so the user's text is returned unchanged.
    return *standard && name == QLatin1String(standard) ? TrFrom(standard) : name;
}

int MultiChannelTable::FirstShownRow() const
{
    // Searches upward, so the lowest-numbered row that is not hidden wins; Load turns the 0 for
    // "all hidden" into row 1.
    for (int row = 1; row <= MultiChannelRowCount; ++row)
        if (!m_Recs[size_t(row)].Hidden)
            return row;
    return 0;
}

QString MultiGridValueText(int row, double value)
{
    return MultiReadoutText(QString::fromLatin1(MultiChannelRowInfo(row).GridFormat), value);
}

QString MultiReadoutText(const QString& format, double value)
{
    bool ok = false;
    const QString text = ShownFormat(format, {value}, &ok);
    // When ShownFormat reports that the row's format does not take the value, the number is shown
    // with two decimals instead of an empty or broken read-out.
    return ok ? text : ShownFormat(QStringLiteral("%.2f"), {value});
}
