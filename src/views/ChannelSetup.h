// The channel set-up: short names and colours of the 39 set-up rows, read from and stored in "Channels.ini".
#pragma once

#include <QString>

#include <array>
#include <cstdint>

constexpr int ChannelSetupRowCount = 39; // set-up rows 0..38
constexpr int ChannelSetupVisibleCount = 27;

// Set-up rows that name things other than display channels.
constexpr int SetupRowDeltaTime = 30;
constexpr int SetupRowDriver1 = 31; // 31..33: driver slots 1..3
constexpr int SetupRowHighlight = 34;
constexpr int SetupRowTrack = 35;
constexpr int SetupRowTrackData = 36;
constexpr int SetupRowZeroline = 37;
constexpr int SetupRowIcr = 38;

// The fixed description of one set-up row.
struct ChannelSetupDefault
{
    const char* Name; // column "Channel", also the section in "Channels.ini"
    int WindowChannel; // graph window channel 1..24 the row colours, -1 none
    const char* ShortName; // default short name (English; shown through `TrFrom` while the user keeps it)
    uint32_t From, To; // default colours, $BBGGRR
};

const ChannelSetupDefault& ChannelSetupDefaultRow(int row);
// Rows 15..20 and 24..29 are hidden: not shown, not stored.
bool ChannelSetupRowHidden(int row);
// The row's position n (1..27) among the visible rows, used in the colour keys; 0 for a hidden row.
int ChannelSetupKeyNumber(int row);

// The live set-up: what the dialog's grid shows and what every view asks for.
class ChannelSetup
{
public:
    struct Row
    {
        bool Enable = true;
        QString ShortName;
        uint32_t From = 0, To = 0; // $BBGGRR
        QString Description;
        bool operator==(const Row&) const = default;
    };

    ChannelSetup(); // the defaults

    // Colour of a row, $BBGGRR; 0 for a number outside 0..38.
    uint32_t GetColor(int row, bool fromColor) const;
    // Short name of a row; empty for a number outside 0..38.
    QString GetShort(int row) const;
    // The short name as shown: the user's own, or the default one in the user's language.
    QString GetShownShort(int row) const;
    // The description as shown: the user's own, or the default "n.a." in the user's language.
    QString GetShownDescription(int row) const;
    // Stores a short name or a description edited on screen: the default's text in the user's language stands for
    // the default, so the file keeps the English default and another language shows it in its own words.
    void SetShownShort(int row, const QString& shown);
    void SetShownDescription(int row, const QString& shown);
    Row& At(int row) { return m_Rows[Index(row)]; }
    const Row& At(int row) const { return m_Rows[Index(row)]; }

    // Puts the defaults into every visible row; colours only under a known scheme.
    void SetDefaultColors(const QString& scheme);
    // Reads every visible row from the file: missing keys, a missing file or unreadable values give
    // the defaults. Under a scheme other than "Blue", "Black" or "Silver" the colours stay as they are.
    // A file that is no INI text changes nothing: the rows go back to the set-up last read (the
    // defaults before any read), and the reason it was refused is returned (as IniFile::Refusal
    // words it), empty when the file was read or is missing.
    QString Read(const QString& fileName, const QString& scheme);
    // Stores every visible row; the colour keys of the other schemes stay as they are in the file.
    // Written atomically; false with `error` filled when the file could not be written.
    bool Write(const QString& fileName, const QString& scheme, QString* error = nullptr) const;

    // True when `fileName` is missing or read and holds no section of a visible row (the installation's file holds
    // only a comment): the first start may store the defaults there. A file holding the user's channels, or one that
    // is refused, is never written over with the defaults.
    static bool HoldsNoChannel(const QString& fileName);

    static QString FromKey(const QString& scheme, int row);
    static QString ToKey(const QString& scheme, int row);

private:
    static int Index(int row) { return row >= 0 && row < ChannelSetupRowCount ? row : ChannelSetupRowCount; }
    std::array<Row, ChannelSetupRowCount + 1> m_Rows; // one spare row answers out-of-range numbers
    std::array<Row, ChannelSetupRowCount + 1> m_Read; // the set-up last read, which a refused read keeps
};
