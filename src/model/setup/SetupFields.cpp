// The kart setup sheet's field table and its lookups.
#include "model/setup/SetupFields.h"

#include <algorithm>
#include <array>

namespace {

using Id = SetupFieldId;
using Kind = SetupFieldKind;
using Page = SetupPage;

// clang-format off
constexpr std::array<SetupField, kSetupFieldCount> kFields{{
    // id                         name                     kind         offset width entry page        panel                 panel caption        caption              tag
    {Id::RaceNameCombo,         "RaceNameCombo",         Kind::Combo,  4370,   20,  25, Page::Race,   "RacePanel",          "Race",               "Name:",             1},
    {Id::RaceClassCombo,        "RaceClassCombo",        Kind::Combo,  4390,   15,  20, Page::Race,   "RacePanel",          "Race",               "Class:",            2},
    {Id::RaceSessionCombo,      "RaceSessionCombo",      Kind::Combo,  4625,   20,  20, Page::Race,   "RacePanel",          "Race",               "Session:",          3},
    {Id::DateEdit,              "DateEdit",              Kind::Date,    871,    4,   0, Page::Race,   "RacePanel",          "Race",               "Date:",             4},
    {Id::TimeEdit,              "TimeEdit",              Kind::Time,    895,    5,   0, Page::Race,   "RacePanel",          "Race",               "Time:",             5},
    {Id::TrackNameCombo,        "TrackNameCombo",        Kind::Combo,  4405,   20,  25, Page::Race,   "TrackInfoPanel",     "Track Information",  "Name:",             1},
    {Id::TrackCountryCombo,     "TrackCountryCombo",     Kind::Combo,  4445,   15,  15, Page::Race,   "TrackInfoPanel",     "Track Information",  "Country:",          2},
    {Id::TrackCityCombo,        "TrackCityCombo",        Kind::Combo,  4460,   15,  15, Page::Race,   "TrackInfoPanel",     "Track Information",  "City:",             3},
    {Id::DriverNameCombo,       "DriverNameCombo",       Kind::Combo,  4275,   25,  25, Page::Race,   "DriverPanel",        "Driver Information", "Name:",             1},
    {Id::DriverHeightCombo,     "DriverHeightCombo",     Kind::Combo,  4325,   15,  15, Page::Race,   "DriverPanel",        "Driver Information", "Height:",           2},
    {Id::DriverWeightCombo,     "DriverWeightCombo",     Kind::Combo,  4340,   15,  15, Page::Race,   "DriverPanel",        "Driver Information", "Weight:",           3},
    {Id::ExtraWeightCombo,      "ExtraWeightCombo",      Kind::Combo,  4355,   15,  15, Page::Race,   "DriverPanel",        "Driver Information", "Extra weight:",     4},
    {Id::ChassisCombo,          "ChassisCombo",          Kind::Combo,  4475,   25,  15, Page::Race,   "KartPanel",          "Kart",               "Chassis:",          1},
    {Id::SeatUnderChassisCombo, "SeatUnderChassisCombo", Kind::Combo,  4300,   15,  15, Page::Race,   "KartPanel",          "Kart",               "Seat u. chassis:",  2},
    {Id::SeatPosRCombo,         "SeatPosRCombo",         Kind::Combo,  4500,   15,  15, Page::Race,   "KartPanel",          "Kart",               "Seat right:",       3},
    {Id::SeatPosLCombo,         "SeatPosLCombo",         Kind::Combo,  4515,   15,  15, Page::Race,   "KartPanel",          "Kart",               "Seat left:",        4},
    {Id::SeatRearCombo,         "SeatRearCombo",         Kind::Combo,  4530,   15,  15, Page::Race,   "KartPanel",          "Kart",               "Seat rear:",        5},
    {Id::SeatTypeCombo,         "SeatTypeCombo",         Kind::Combo,  4545,   15,  15, Page::Race,   "KartPanel",          "Kart",               "Seat type:",        6},
    // Kept in the ten bytes between the seat-under-chassis field and the driver's height,
    // which no other field uses (see KartSetupBlock for files that hold it at 4515).
    {Id::TotalWeightCombo,      "TotalWeightCombo",      Kind::Combo,  4315,   10,  10, Page::Race,   "KartPanel",          "Kart",               "Total weight:",     7},
    {Id::WeatherCombo,          "WeatherCombo",          Kind::Combo,  4425,   20,  15, Page::Race,   "WeatherPanel",       "Weather",            "Weather:",          1},
    {Id::WindDirCombo,          "WindDirCombo",          Kind::Combo,   100,   25,  15, Page::Race,   "WeatherPanel",       "Weather",            "Wind direction:",   2},

    {Id::AdvMemo,               "AdvMemo",               Kind::Memo,   5000, 4999,   0, Page::Memo,   "MemoPanel",          "Memo",               "",                  0},

    {Id::RingsCombo,            "RingsCombo",            Kind::Combo,  3905,   15,  15, Page::Front,  "RingsPanel",         "Rings",              "Number:",           1},
    {Id::ToeInEdit,             "ToeInEdit",             Kind::ToeIn,  3995,   10,   0, Page::Front,  "ToePanel",           "Toe-in/out",         "In [mm]:",          1},
    {Id::FRimsTypeCombo,        "FRimsTypeCombo",        Kind::Combo,  3950,   15,  15, Page::Front,  "RimsPanel",          "Rims",               "Front type:",       1},
    {Id::FHeightPosCombo,       "FHeightPosCombo",       Kind::Combo,  3965,   15,  15, Page::Front,  "RidePanel",          "Ride Height",        "Front position:",   1},
    {Id::FTorsionPosCombo,      "FTorsionPosCombo",      Kind::Combo,  3980,   15,  15, Page::Front,  "TorsionPanel",       "Torsion Bar",        "Front position:",   1},
    {Id::FHubsSizeCombo,        "FHubsSizeCombo",        Kind::Combo,  3920,   15,  15, Page::Front,  "HubsPanel",          "Hubs",               "Front size:",       1},
    {Id::FHubsTypeCombo,        "FHubsTypeCombo",        Kind::Combo,  3935,   15,  15, Page::Front,  "HubsPanel",          "Hubs",               "Front type:",       2},
    {Id::FTireLeftCombo,        "FTireLeftCombo",        Kind::Combo,   200,   50,  50, Page::Front,  "PressurePanel",      "Tire Pressure",      "Front left:",       1},
    {Id::FTireRightCombo,       "FTireRightCombo",       Kind::Combo,   250,   50,  50, Page::Front,  "PressurePanel",      "Tire Pressure",      "Front right:",      2},
    {Id::TopExcCombo,           "TopExcCombo",           Kind::Combo,  4560,   10,  15, Page::Front,  "CasterPanel",        "Caster & Camber",    "Top:",              1},
    {Id::BottomExcCombo,        "BottomExcCombo",        Kind::Combo,  4570,   10,  15, Page::Front,  "CasterPanel",        "Caster & Camber",    "Bottom:",           2},
    {Id::CamberTop,             "CamberTop",             Kind::Camber, 3901,    1,   0, Page::Front,  "CasterPanel",        "Caster & Camber",    "",                  0},
    {Id::CamberBottom,          "CamberBottom",          Kind::Camber, 3902,    1,   0, Page::Front,  "CasterPanel",        "Caster & Camber",    "",                  0},
    {Id::FLTempCombo,           "FLTempCombo",           Kind::Combo,     0,   25,  50, Page::Front,  "TireTempPanel",      "Tire Temperature",   "Front left:",       1},
    {Id::FRTempCombo,           "FRTempCombo",           Kind::Combo,    25,   25,  50, Page::Front,  "TireTempPanel",      "Tire Temperature",   "Front right:",      2},

    {Id::RWidthCombo,           "RWidthCombo",           Kind::Combo,   525,   25,  25, Page::Rear,   "WidthPanel",         "Width",              "Total:",            1},
    {Id::RRimsTypeCombo,        "RRimsTypeCombo",        Kind::Combo,  4080,   15,  15, Page::Rear,   "RimsRearPanel",      "Rims",               "Rear type:",        1},
    {Id::RHeightPosCombo,       "RHeightPosCombo",       Kind::Combo,  4095,   15,  15, Page::Rear,   "HeightPanel",        "Ride Height",        "Rear position:",    1},
    {Id::RTorsionPosCombo,      "RTorsionPosCombo",      Kind::Combo,  4110,   15,  15, Page::Rear,   "TorsionRearPanel",   "Torsion Bar",        "Rear position:",    1},
    {Id::RHubsSizeCombo,        "RHubsSizeCombo",        Kind::Combo,  4005,   15,  15, Page::Rear,   "HubsRearPanel",      "Hubs",               "Rear size:",        1},
    {Id::RHubsTypeCombo,        "RHubsTypeCombo",        Kind::Combo,  4020,   15,  15, Page::Rear,   "HubsRearPanel",      "Hubs",               "Rear type:",        2},
    {Id::SeatLeftCombo,         "SeatLeftCombo",         Kind::Combo,  4125,   15,  15, Page::Rear,   "BracketPanel",       "Seat Brackets",      "Left:",             1},
    {Id::SeatRightCombo,        "SeatRightCombo",        Kind::Combo,  4140,   15,  15, Page::Rear,   "BracketPanel",       "Seat Brackets",      "Right:",            2},
    {Id::RTireLeftCombo,        "RTireLeftCombo",        Kind::Combo,   300,   50,  50, Page::Rear,   "PressureRearPanel",  "Tire Pressure",      "Rear left:",        1},
    {Id::RTireRightCombo,       "RTireRightCombo",       Kind::Combo,   350,   50,  50, Page::Rear,   "PressureRearPanel",  "Tire Pressure",      "Rear right:",       2},
    {Id::AxleTypeCombo,         "AxleTypeCombo",         Kind::Combo,  4035,   15,  15, Page::Rear,   "AxlePanel",          "Axle",               "Type:",             1},
    {Id::AxleLengthCombo,       "AxleLengthCombo",       Kind::Combo,  4050,   15,  15, Page::Rear,   "AxlePanel",          "Axle",               "Length:",           2},
    {Id::BearingCombo,          "BearingCombo",          Kind::Combo,  4065,   15,  15, Page::Rear,   "AxlePanel",          "Axle",               "Middle bearing:",   3},
    {Id::RLTempCombo,           "RLTempCombo",           Kind::Combo,    50,   25,  50, Page::Rear,   "TireTempRearPanel",  "Tire Temperature",   "Rear left:",        1},
    {Id::RRTempCombo,           "RRTempCombo",           Kind::Combo,    75,   25,  50, Page::Rear,   "TireTempRearPanel",  "Tire Temperature",   "Rear right:",       2},

    {Id::EngineNoCombo,         "EngineNoCombo",         Kind::Combo,   550,   50,  50, Page::Engine, "EnginePanel",        "Engine",             "Number:",           1},
    {Id::IgnitionCombo,         "IgnitionCombo",         Kind::Combo,  4155,   15,  15, Page::Engine, "EnginePanel",        "Engine",             "Ignition adv:",     2},
    {Id::PetrolCombo,           "PetrolCombo",           Kind::Combo,  4170,   15,  15, Page::Engine, "EnginePanel",        "Engine",             "Petrol type:",      3},
    {Id::OilTypeCombo,          "OilTypeCombo",          Kind::Combo,  4185,   15,  15, Page::Engine, "EnginePanel",        "Engine",             "Oil type:",         4},
    {Id::MixtureCombo,          "MixtureCombo",          Kind::Combo,  4200,   15,  15, Page::Engine, "EnginePanel",        "Engine",             "Mixture:",          5},
    {Id::CarbTypeCombo,         "CarbTypeCombo",         Kind::Combo,   600,   50,  50, Page::Engine, "CarburatorPanel",    "Carburettor",        "Type:",             1},
    {Id::CarbVendorCombo,       "CarbVendorCombo",       Kind::Combo,  4215,   15,  15, Page::Engine, "CarburatorPanel",    "Carburettor",        "Vendor:",           2},
    {Id::CarbHighCombo,         "CarbHighCombo",         Kind::Combo,   700,   50,  50, Page::Engine, "CarburatorPanel",    "Carburettor",        "High:",             3},
    {Id::CarbLowCombo,          "CarbLowCombo",          Kind::Combo,   750,   50,  50, Page::Engine, "CarburatorPanel",    "Carburettor",        "Low:",              4},
    {Id::CarbJetCombo,          "CarbJetCombo",          Kind::Combo,  4230,   15,  15, Page::Engine, "CarburatorPanel",    "Carburettor",        "Jet:",              5},
    {Id::OpeningPressureCombo,  "OpeningPressureCombo",  Kind::Combo,  4580,   10,  10, Page::Engine, "CarburatorPanel",    "Carburettor",        "Opening press:",    6},
    {Id::ClosingPressureCombo,  "ClosingPressureCombo",  Kind::Combo,  4590,   10,  10, Page::Engine, "CarburatorPanel",    "Carburettor",        "Closing press:",    7},
    {Id::ExhaustTypeCombo,      "ExhaustTypeCombo",      Kind::Combo,  4600,   25,  25, Page::Engine, "ExhaustPanel",       "Exhaust",            "Type:",             1},
    {Id::ExhaustLengthCombo,    "ExhaustLengthCombo",    Kind::Combo,   800,   50,  50, Page::Engine, "ExhaustPanel",       "Exhaust",            "Length:",           2},
    {Id::ExhaustConeCombo,      "ExhaustConeCombo",      Kind::Combo,  4245,   15,  15, Page::Engine, "ExhaustPanel",       "Exhaust",            "Cone length:",      3},
    {Id::GearingFrontCombo,     "GearingFrontCombo",     Kind::Combo,   650,   50,  50, Page::Engine, "GearingPanel",       "Gearing",            "Engine:",           1},
    {Id::GearingRearCombo,      "GearingRearCombo",      Kind::Combo,  4260,   15,  15, Page::Engine, "GearingPanel",       "Gearing",            "Rear:",             2},
    {Id::EngineMemo,            "EngineMemo",            Kind::Memo,   4700,  299,   0, Page::Engine, "CommentPanel",       "Comment",            "",                  0},
}};
// clang-format on

// The table by id, checked once: every id appears exactly once.
struct FieldIndex
{
    // One pointer per id, at the slot given by the id's integer value, so SetupFieldOf is a single
    // array read; this needs every table id to be below kSetupFieldCount, and a slot whose id the
    // table lacked would stay null.
    std::array<const SetupField*, kSetupFieldCount> byId{};
    // Every field in ascending order of offset, the order the KartSetupBlock header gives for
    // writing, so the 0 byte after a full text is written before the next field's text covers it;
    // the table itself is grouped by page and panel instead.
    std::array<const SetupField*, kSetupFieldCount> byOffset{};

    // Runs once, from Index, on the first lookup; both arrays point into kFields, which has static
    // storage, so the pointers stay valid for the whole run.
    FieldIndex()
    {
        // Assigning by id rather than by position lets the table list fields in sheet order while
        // byId stays ordered by id.
        for (const SetupField& field : kFields)
            byId[size_t(field.id)] = &field;
        // byOffset starts in table order and is then sorted in place.
        size_t i = 0;
        for (const SetupField& field : kFields)
            byOffset[i++] = &field;
        // Stable, so fields sharing an offset keep their table order. The four tyre temperatures
        // at 0, 25, 50 and 75 come first, then WindDirCombo at 100, the camber bytes at 3901 and
        // 3902 ahead of RingsCombo at 3905, and AdvMemo at 5000 last.
        std::stable_sort(byOffset.begin(), byOffset.end(),
                         [](const SetupField* a, const SetupField* b) { return a->offset < b->offset; });
    }
};

const FieldIndex& Index()
{
    // Built on the first call rather than at program start, so the lookups below also work from
    // other static initializers; the language runs the constructor only once, even when first
    // calls come from several threads at the same time.
    static const FieldIndex index;
    return index;
}

} // namespace

std::span<const SetupField> SetupFields()
{
    // The table in its written order: page by page (Race, Memo, Front, Rear, Engine) and panel by
    // panel, with DateEdit and TimeEdit inside the Race panel.
    return kFields;
}

std::span<const SetupField* const> SetupFieldsByOffset()
{
    // Pointers into kFields in ascending offset, sorted once when Index is first used.
    return Index().byOffset;
}

const SetupField& SetupFieldOf(SetupFieldId id)
{
    // No range or null test: the id must be one the table holds, since its slot is dereferenced
    // directly.
    return *Index().byId[size_t(id)];
}

const SetupField* FindSetupCombo(const QString& name)
{
    // Linear search over the table; only Combo fields match, compared case-insensitively, so
    // "racenamecombo" finds RaceNameCombo, while "AdvMemo", "ToeInEdit" or an unknown name give
    // nullptr.
    for (const SetupField& field : kFields) {
        if (field.kind == SetupFieldKind::Combo && name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

QString SetupFieldName(SetupFieldId id)
{
    // The table's names are plain ASCII, so the Latin-1 conversion keeps them unchanged.
    return QLatin1String(SetupFieldOf(id).name);
}

QString SetupFieldLabel(SetupFieldId id)
{
    const SetupField& field = SetupFieldOf(id);
    QString caption = QLatin1String(field.caption);
    // The trailing colon is dropped, so "Total weight:" becomes "Total weight".
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    const QString panel = QLatin1String(field.panelCaption);
    // An empty caption (both memos, both camber pictures) gives the panel caption alone, e.g.
    // "Memo" or "Caster & Camber". Otherwise panel and caption are joined, so TotalWeightCombo
    // gives "Kart: Total weight" and TrackNameCombo "Track Information: Name", which keeps the
    // three "Name:" captions apart.
    return caption.isEmpty() ? panel : panel + QStringLiteral(": ") + caption;
}

bool IsSetupTextKind(SetupFieldKind kind)
{
    // The kinds stored as text bytes; Date, Time and Camber are not, so SetupFieldExtent gives
    // them no trailing 0 byte.
    return kind == SetupFieldKind::Combo || kind == SetupFieldKind::ToeIn || kind == SetupFieldKind::Memo;
}

uint16_t SetupFieldExtent(const SetupField& field)
{
    // A text field takes its width plus one byte for the 0 byte after it. RaceNameCombo at 4370,
    // width 20, covers 4370..4390, its last byte being RaceClassCombo's first; TotalWeightCombo at
    // 4315, width 10, reaches 4325, DriverHeightCombo's first byte; AdvMemo at 5000, width 4999,
    // ends at 9999, the last byte of the 10,000-byte block. DateEdit keeps its 4 bytes.
    return IsSetupTextKind(field.kind) ? uint16_t(field.width + 1) : field.width;
}
