// The channel set-up rows, their defaults, and reading and storing "Channels.ini".
#include "views/ChannelSetup.h"

#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/IniFile.h"

#include <QCoreApplication>

namespace {

// Indexed by set-up row 0..38, so a row number is also its position here. Name is also the row's
// INI section. "Brake" appears twice, but row 19 is hidden and never read or written, so each
// stored section stays unique. Hidden rows use plain strings rather than TrNoop, so their short
// names are never translated.
const std::array<ChannelSetupDefault, ChannelSetupRowCount> DefaultRows = {{
    {"Engine RPM", 1, TrNoop("Engine RPM"), 0x004000, 0x00A000},
    {"Speed", 2, TrNoop("Speed"), 0x000080, 0x0000FF},
    {"Temp 1", 3, TrNoop("Temp 1"), 0x004000, 0x008000},
    {"Temp 2", 4, TrNoop("Temp 2"), 0x480048, 0xC800C8},
    {"Temp 3", 5, TrNoop("Temp 3"), 0x004080, 0x00A0FF},
    {"FR Temp", 13, TrNoop("FR / Steering"), 0x00E8E8, 0x00E8E8},
    {"FL Temp", 13, TrNoop("FL / Pressure"), 0xF20000, 0xF20000},
    {"RR Temp", 13, TrNoop("RR / Brake"), 0x0000EC, 0x0000EC},
    {"RL Temp", 13, TrNoop("RL / Speed"), 0x00EC00, 0x00EC00},
    {"Ambient Temp", 6, TrNoop("Temp Ambient"), 0x004848, 0x00C8C8},
    {"Longitude", 11, TrNoop("Longitude"), 0x004000, 0x00A000},
    {"Latitude", 14, TrNoop("Latitude"), 0x004000, 0x00A000},
    {"Power Valve", 8, TrNoop("Power Valve"), 0x002080, 0x0080FF},
    {"Slip", 9, TrNoop("Slip"), 0x444040, 0xA4A0A0},
    {"Brake", 10, TrNoop("Brake"), 0x804A46, 0xF0CAA6},
    {"Tire no.", -1, "Tire no.", 0x444040, 0xA4A0A0},
    {"Engine no.", -1, "Engine no.", 0x444040, 0xA4A0A0},
    {"Temp inpus", -1, "Temp. inputs", 0x444040, 0xA4A0A0},
    {"Battery", 7, TrNoop("Battery"), 0x480000, 0xC80000},
    {"Brake", -1, "Brake flag", 0x444040, 0xA4A0A0},
    {"Time", -1, "Lap time", 0x444040, 0xA4A0A0},
    {"Torque", 18, TrNoop("Torque"), 0x444040, 0xA4A0A0},
    {"Gear", 20, TrNoop("Gear"), 0x444040, 0xA4A0A0},
    {"Lambda", 21, TrNoop("Lambda"), 0x444040, 0xA4A0A0},
    {"extra3", -1, "extra3", 0x444040, 0xA4A0A0},
    {"extra4", -1, "extra4", 0x444040, 0xA4A0A0},
    {"extra5", -1, "extra5", 0x444040, 0xA4A0A0},
    {"extra6", -1, "extra6", 0x444040, 0xA4A0A0},
    {"extra7", -1, "extra7", 0x444040, 0xA4A0A0},
    {"extra8", -1, "extra8", 0x444040, 0xA4A0A0},
    {"Delta Time", 15, TrNoop("Delta Time"), 0x004000, 0x00A000},
    {"Driver 1", -1, TrNoop("Reference driver"), 0x006000, 0x00C000},
    {"Driver 2", -1, TrNoop("Compare driver #1"), 0x000080, 0x0000FF},
    {"Driver 3", -1, TrNoop("Compare driver #2"), 0x800000, 0xFF0000},
    {"Highlight", -1, TrNoop("Highlight"), 0x00FF00, 0x00FF00},
    {"Track", -1, TrNoop("Track Map"), 0x808080, 0x808080},
    {"Track Data", -1, TrNoop("Track Data"), 0x0000FF, 0x00FF00},
    {"Zeroline", -1, TrNoop("Zeroline"), 0xC8C8C8, 0xC8C8C8},
    {"Inverse corner radius", 24, TrNoop("ICR"), 0x000080, 0x0000FF},
}};

// Returned for any row number outside 0..38. Its empty strings and -1 window channel let callers
// go on without a range check.
const ChannelSetupDefault NoRow{"", -1, "", 0, 0};

// The default description, as "Channels.ini" keeps it; shown in the user's language.
const char* const NotAvailableText = TrNoop("n.a.");

// The Latin-1 English text is what the file keeps. The Get/SetShown methods compare against it to
// tell the default description from one the user typed.
QString NotAvailable()
{
    return QString::fromLatin1(NotAvailableText);
}

} // namespace

// The reference is into a static table, so it stays valid for the whole program. Both -1 and 39
// give NoRow.
const ChannelSetupDefault& ChannelSetupDefaultRow(int row)
{
    return row >= 0 && row < ChannelSetupRowCount ? DefaultRows[size_t(row)] : NoRow;
}

bool ChannelSetupRowHidden(int row)
{
    // These are 12 hidden rows, which leaves 27 visible and matches ChannelSetupVisibleCount.
    return (row >= 15 && row <= 20) || (row >= 24 && row <= 29);
}

// Hidden rows answer 0, and so do numbers outside 0..38.
int ChannelSetupKeyNumber(int row)
{
    if (row < 0 || row >= ChannelSetupRowCount || ChannelSetupRowHidden(row))
        return 0;
    // Counts the visible rows up to and including this one, so key numbers have no gaps. Row 0
    // gives 1, row 14 gives 15, row 21 gives 16 (rows 0..14 plus 21), and row 38 gives 27.
    int n = 0;
    for (int c = 0; c <= row; ++c)
        if (!ChannelSetupRowHidden(c))
            ++n;
    return n;
}

// Every row gets its defaults, hidden rows included. The spare row at index 39 keeps Row's member
// defaults.
ChannelSetup::ChannelSetup()
{
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        Row& r = m_Rows[size_t(c)];
        r.ShortName = QString::fromLatin1(DefaultRows[size_t(c)].ShortName);
        r.From = DefaultRows[size_t(c)].From;
        r.To = DefaultRows[size_t(c)].To;
        r.Description = NotAvailable();
    }
    // A refused first Read falls back to this copy, that is, to the defaults.
    m_Read = m_Rows;
}

uint32_t ChannelSetup::GetColor(int row, bool fromColor) const
{
    // At sends an out-of-range number to the spare row rather than failing.
    const Row& r = At(row);
    return fromColor ? r.From : r.To;
}

QString ChannelSetup::GetShort(int row) const
{
    return At(row).ShortName;
}

QString ChannelSetup::GetShownShort(int row) const
{
    // The stored name is the English default until the user changes it.
    const QString name = GetShort(row);
    // An out-of-range row has no default to compare with, so the spare row's name is returned as
    // it is.
    if (row < 0 || row >= ChannelSetupRowCount)
        return name;
    const char* standard = DefaultRows[size_t(row)].ShortName;
    // Only an unchanged default is translated; a name the user typed is shown exactly as typed.
    return name == QLatin1String(standard) ? TrFrom(standard) : name;
}

QString ChannelSetup::GetShownDescription(int row) const
{
    const QString description = At(row).Description;
    return description == NotAvailable() ? TrFrom(NotAvailableText) : description;
}

void ChannelSetup::SetShownShort(int row, const QString& shown)
{
    const char* standard = row >= 0 && row < ChannelSetupRowCount ? DefaultRows[size_t(row)].ShortName : "";
    // For an out-of-range row the standard is empty, so *standard is false and the text is stored
    // as typed. Otherwise, typing the translated default stores the English default.
    At(row).ShortName = *standard && shown == TrFrom(standard) ? QString::fromLatin1(standard) : shown;
}

void ChannelSetup::SetShownDescription(int row, const QString& shown)
{
    At(row).Description = shown == TrFrom(NotAvailableText) ? NotAvailable() : shown;
}

QString ChannelSetup::FromKey(const QString& scheme, int row)
{
    // For example, scheme "Blue" and row 21 give "BlueFromCh16". A hidden row would give
    // "…FromCh0", but every caller skips hidden rows.
    return scheme + QStringLiteral("FromCh") + QString::number(ChannelSetupKeyNumber(row));
}

QString ChannelSetup::ToKey(const QString& scheme, int row)
{
    return scheme + QStringLiteral("ToCh") + QString::number(ChannelSetupKeyNumber(row));
}

void ChannelSetup::SetDefaultColors(const QString& scheme)
{
    // Names, Enable and descriptions are reset under any scheme; only the colours depend on the
    // scheme being known. m_Read is not touched, so a later refused Read returns to the set-up
    // last read, not to these defaults.
    const bool colours = IsKnownScheme(scheme);
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        if (ChannelSetupRowHidden(c))
            continue;
        Row& r = m_Rows[size_t(c)];
        r.ShortName = QString::fromLatin1(DefaultRows[size_t(c)].ShortName);
        r.Enable = true;
        r.Description = NotAvailable();
        if (colours) {
            r.From = DefaultRows[size_t(c)].From;
            r.To = DefaultRows[size_t(c)].To;
        }
    }
}

QString ChannelSetup::Read(const QString& fileName, const QString& scheme)
{
    const IniFile ini(fileName);
    // A refused file changes nothing: the set-up last read stays in force (edits since are thrown away, as a read
    // throws them away).
    if (ini.Refused()) {
        m_Rows = m_Read;
        return ini.Refusal();
    }
    // Under an unknown scheme the current colours are kept and no colour key is read.
    const bool colours = IsKnownScheme(scheme);
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        if (ChannelSetupRowHidden(c))
            continue;
        const ChannelSetupDefault& d = DefaultRows[size_t(c)];
        const QString section = QString::fromLatin1(d.Name);
        Row& r = m_Rows[size_t(c)];
        r.ShortName = ini.ReadString(section, QStringLiteral("ShortName"), QString::fromLatin1(d.ShortName));
        r.Enable = ini.ReadBool(section, QStringLiteral("Enable"), true);
        r.Description = ini.ReadString(section, QStringLiteral("Description"), NotAvailable());
        if (colours) {
            // Colours are 24-bit; anything else in the file is masked to a colour, never a crash.
            r.From = uint32_t(ini.ReadInteger(section, FromKey(scheme, c), int(d.From))) & 0xFFFFFFu;
            r.To = uint32_t(ini.ReadInteger(section, ToKey(scheme, c), int(d.To))) & 0xFFFFFFu;
        }
    }
    // m_Read is updated only after a read that was not refused.
    m_Read = m_Rows;
    return QString();
}

bool ChannelSetup::HoldsNoChannel(const QString& fileName)
{
    const IniFile ini(fileName);
    // A refused file must never be overwritten by the first start's defaults, so it counts as
    // holding channels.
    if (ini.Refused())
        return false;
    // One section of any visible row is enough to treat the file as the user's own.
    for (int c = 0; c < ChannelSetupRowCount; ++c)
        if (!ChannelSetupRowHidden(c) && ini.SectionExists(QString::fromLatin1(DefaultRows[size_t(c)].Name)))
            return false;
    return true;
}

bool ChannelSetup::Write(const QString& fileName, const QString& scheme, QString* error) const
{
    // The file is opened first, so sections and keys this method does not write, such as other
    // schemes' colour keys, stay as they are when it is updated.
    IniFile ini(fileName);
    const bool colours = IsKnownScheme(scheme);
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        if (ChannelSetupRowHidden(c))
            continue;
        const QString section = QString::fromLatin1(DefaultRows[size_t(c)].Name);
        const Row& r = m_Rows[size_t(c)];
        ini.WriteString(section, QStringLiteral("ShortName"), r.ShortName);
        ini.WriteBool(section, QStringLiteral("Enable"), r.Enable);
        ini.WriteString(section, QStringLiteral("Description"), r.Description);
        if (colours) {
            // Masked 24-bit values fit in an int without changing sign.
            ini.WriteInteger(section, FromKey(scheme, c), int(r.From));
            ini.WriteInteger(section, ToKey(scheme, c), int(r.To));
        }
    }
    // Nothing reaches the disk until this call; its result and error text are passed back.
    return ini.UpdateFile(error);
}
