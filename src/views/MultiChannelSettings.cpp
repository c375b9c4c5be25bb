// Reading and writing the multi-channel graph's keys in the channel sections of "Channels.ini".
#include "views/MultiChannelTable.h"

#include "model/text/NumberText.h"
#include "platform/IniFile.h"
#include "views/ChannelSetup.h"

#include <cmath>

namespace {

const QString KeyEnable = QStringLiteral("MultiEnable");
const QString KeyColour = QStringLiteral("MultiColor");
const QString KeyShortName = QStringLiteral("ShortName");
const QString KeyMin = QStringLiteral("MultiMin");
const QString KeyMax = QStringLiteral("MultiMax");
const QString KeyAutoScale = QStringLiteral("MultiAutoScale");
const QString KeyHidden = QStringLiteral("MultiHidden");
const QString KeySelected = QStringLiteral("MultiSelected");

// The largest range end that its 15 significant digits write back: above it they round past the largest double.
constexpr double LargestRangeEnd = 1.79769313486231e308;

// A range end written with "." and read with either separator; text that is no number, or a number too large to be
// written back, gives the default.
double ReadReal(const IniFile& ini, const QString& section, const QString& key, double defaultValue)
{
    bool ok = false;
    const double value = StrToFloatAnySep(ini.ReadString(section, key, QString()), &ok);
    return ok && std::fabs(value) <= LargestRangeEnd ? value : defaultValue;
}

} // namespace

void MultiChannelTable::Load(const IniFile& ini)
{
    int selected = 1;
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        TMultiChannelRec& rec = m_Recs[size_t(row)];
        const QString& section = rec.Name;
        // Every section holds the same selection; a section without the key leaves the one read before. A hidden row's
        // section counts too, so that reading the same file again gives the same selection.
        if (ini.ValueExists(section, KeySelected))
            selected = ini.ReadInteger(section, KeySelected, 0);
        if (rec.Hidden)
            continue;
        MultiGridRow& grid = m_Grid[size_t(row)];
        const ChannelSetupDefault& setup = ChannelSetupDefaultRow(MultiChannelRowInfo(row).SetupRow);
        grid.Enabled = ini.ReadBool(section, KeyEnable, false);
        // Colours are 24-bit; anything else in the file is masked to a colour.
        grid.Colour = uint32_t(ini.ReadInteger(section, KeyColour, int(setup.To))) & 0xFFFFFFu;
        grid.ShortName = ini.ReadString(section, KeyShortName, QString::fromLatin1(setup.ShortName));
        rec.MinValue = ReadReal(ini, section, KeyMin, 0);
        rec.MaxValue = ReadReal(ini, section, KeyMax, 17000);
        rec.AutoScale = ini.ReadBool(section, KeyAutoScale, true);
        rec.Hidden = ini.ReadBool(section, KeyHidden, false);
    }
    // The selection must name a row the grid shows.
    MultiRow = IsChannelRow(selected) && !m_Recs[size_t(selected)].Hidden ? selected : FirstShownRow();
    if (MultiRow == 0)
        MultiRow = 1;
}

void MultiChannelTable::Save(IniFile& ini) const
{
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        const TMultiChannelRec& rec = m_Recs[size_t(row)];
        const MultiGridRow& grid = m_Grid[size_t(row)];
        const QString& section = rec.Name;
        ini.WriteBool(section, KeyEnable, grid.Enabled);
        ini.WriteInteger(section, KeyColour, int(grid.Colour));
        ini.WriteInteger(section, KeySelected, MultiRow);
        ini.WriteString(section, KeyMin, FloatToStrGeneral(rec.MinValue));
        ini.WriteString(section, KeyMax, FloatToStrGeneral(rec.MaxValue));
        ini.WriteBool(section, KeyAutoScale, rec.AutoScale);
        ini.WriteBool(section, KeyHidden, rec.Hidden);
    }
}
