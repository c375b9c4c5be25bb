// The kart setup sheet's fields: one table of names, block offsets and widths, kinds, pages, panels and captions.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

// Every value of a setup sheet. The 63 combo boxes come first, in the order the sheet
// walks its pages, panels and controls; their value is the index into the sheet's texts.
enum class SetupFieldId : uint8_t {
    // Race page
    RaceNameCombo,
    RaceClassCombo,
    RaceSessionCombo,
    TrackNameCombo,
    TrackCountryCombo,
    TrackCityCombo,
    DriverNameCombo,
    DriverHeightCombo,
    DriverWeightCombo,
    ExtraWeightCombo,
    ChassisCombo,
    SeatUnderChassisCombo,
    SeatPosRCombo,
    SeatPosLCombo,
    SeatRearCombo,
    SeatTypeCombo,
    TotalWeightCombo,
    WeatherCombo,
    WindDirCombo,
    // Front page
    RingsCombo,
    FRimsTypeCombo,
    FHeightPosCombo,
    FTorsionPosCombo,
    FHubsSizeCombo,
    FHubsTypeCombo,
    FTireLeftCombo,
    FTireRightCombo,
    TopExcCombo,
    BottomExcCombo,
    FLTempCombo,
    FRTempCombo,
    // Rear page
    RWidthCombo,
    RRimsTypeCombo,
    RHeightPosCombo,
    RTorsionPosCombo,
    RHubsSizeCombo,
    RHubsTypeCombo,
    SeatLeftCombo,
    SeatRightCombo,
    RTireLeftCombo,
    RTireRightCombo,
    AxleTypeCombo,
    AxleLengthCombo,
    BearingCombo,
    RLTempCombo,
    RRTempCombo,
    // Engine page
    EngineNoCombo,
    IgnitionCombo,
    PetrolCombo,
    OilTypeCombo,
    MixtureCombo,
    CarbTypeCombo,
    CarbVendorCombo,
    CarbHighCombo,
    CarbLowCombo,
    CarbJetCombo,
    OpeningPressureCombo,
    ClosingPressureCombo,
    ExhaustTypeCombo,
    ExhaustLengthCombo,
    ExhaustConeCombo,
    GearingFrontCombo,
    GearingRearCombo,
    // The values that are not combo boxes
    ToeInEdit,
    DateEdit,
    TimeEdit,
    CamberTop,
    CamberBottom,
    AdvMemo,
    EngineMemo,
};

constexpr int kSetupComboCount = int(SetupFieldId::GearingRearCombo) + 1; // 63
constexpr int kSetupFieldCount = int(SetupFieldId::EngineMemo) + 1;

enum class SetupFieldKind : uint8_t {
    Combo, // an editable text box with a history list; stored as a text field
    ToeIn, // the toe-in spin edit, mm; stored as signed decimal text
    Date, // day, month, year (high byte first)
    Time, // hour, minute, second, milliseconds (high byte first)
    Camber, // one camber picture index, 0..8, one byte
    Memo, // a multi-line text stored with CR LF line breaks and a terminating 0 byte
};

// The sheet's pages, in tab order.
enum class SetupPage : uint8_t { Race, Memo, Front, Rear, Engine, Splits, Laptimer, Counters };

struct SetupField
{
    SetupFieldId id;
    const char* name; // the control's component name; for a combo box its template key
    SetupFieldKind kind;
    uint16_t offset; // in the setup block, from the start of the lap file's free area
    uint16_t width; // characters for the text kinds (a 0 byte may follow), bytes for the others
    uint16_t entryLength; // characters a combo box accepts (more than `width` is cut when stored); 0 otherwise
    SetupPage page;
    const char* panel; // the panel's component name
    const char* panelCaption;
    const char* caption; // the caption label beside the control
    uint8_t tag; // the row of the panel the value stands in (label and control share it); 0: not a row
};

// Every field, in the order the sheet walks its pages, panels and controls (the order the
// template's "Setup" section is written in).
std::span<const SetupField> SetupFields();
// Every field in ascending order of block offset (the order the block is written in).
std::span<const SetupField* const> SetupFieldsByOffset();
const SetupField& SetupFieldOf(SetupFieldId id);
// The combo box of that component name (letter case ignored), or nullptr.
const SetupField* FindSetupCombo(const QString& name);
QString SetupFieldName(SetupFieldId id);
// How the sheet shows the field to the user: its panel's caption and its own ("Driver Information: Name").
QString SetupFieldLabel(SetupFieldId id);

// True for the kinds stored as text (a combo box, the toe-in, a memo).
bool IsSetupTextKind(SetupFieldKind kind);
// Bytes of the block a field's write may change: its characters and the 0 byte after them
// for the text kinds, its bytes for the others.
uint16_t SetupFieldExtent(const SetupField& field);
