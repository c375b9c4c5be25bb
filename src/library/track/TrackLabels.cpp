// The track's labels and icons: slots, picking, positions against the rotation, flips, files and chart labels.
#include "library/track/TrackLabels.h"

#include "library/track/TrackLabelFonts.h"
#include "platform/ColourScheme.h"
#include "platform/chart/ChartModel.h"

#include <QFont>
#include <cmath>

namespace {

// Colours are 0x00BBGGRR, so red sits in the low byte: 0x0000FF.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;
constexpr int kShadowOffset = 3; // pixels

// A free slot: mode off, hidden, not attached, no icon.
TTrackLabelRec FreeRecord()
{
    TTrackLabelRec r;
    r.IconIndex = -1;
    return r;
}

// Only tlamBoth counts as attached. X-only and Y-only records are treated as fixed by picking,
// rotation, flips and SetFixed.
bool Attached(const TTrackLabelRec& r)
{
    return r.AttachToData == TTextLabelAttach::tlamBoth;
}

// The rotation is subtracted from the stored angle, so later adding the current rotation turns the
// point with the track. (0, 1) stored at rot = π/2 gives Angle 0, and at rot = π it is placed at
// (-1, 0).
void SetPolar(TTrackLabelRec& r, double x, double y, double rot)
{
    r.X = x;
    r.Y = y;
    r.Radius = std::sqrt(x * x + y * y);
    r.Angle = std::atan2(y, x) - rot;
}

ChartLabelMode ChartMode(TTextLabelMode mode)
{
    switch (mode) {
    case TTextLabelMode::tlsimple: return ChartLabelMode::Simple;
    case TTextLabelMode::tlBox: return ChartLabelMode::Box;
    case TTextLabelMode::tlUnderline: return ChartLabelMode::Underline;
    case TTextLabelMode::tlShadow: return ChartLabelMode::Shadow;
    case TTextLabelMode::tlOff: break;
    }
    return ChartLabelMode::Off;
}

Qt::Alignment ChartAlignment(TTextLabelAlignment a)
{
    switch (a) {
    case TTextLabelAlignment::Right: return Qt::AlignRight;
    case TTextLabelAlignment::Centre: return Qt::AlignHCenter;
    case TTextLabelAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// The list order differs from the enum order: index 1 is Underline (enum 3) and index 2 is Box
// (enum 2).
TTextLabelMode LabelModeOfIndex(int index)
{
    switch (index) {
    case 0: return TTextLabelMode::tlsimple;
    case 1: return TTextLabelMode::tlUnderline;
    case 2: return TTextLabelMode::tlBox;
    case 3: return TTextLabelMode::tlShadow;
    default: return TTextLabelMode::tlOff;
    }
}

int IndexOfLabelMode(TTextLabelMode mode)
{
    switch (mode) {
    case TTextLabelMode::tlsimple: return 0;
    case TTextLabelMode::tlUnderline: return 1;
    case TTextLabelMode::tlBox: return 2;
    case TTextLabelMode::tlShadow: return 3;
    case TTextLabelMode::tlOff: break;
    }
    return -1;
}

// " 14 " gives 14, while "0", "1001", "12a" and "" all give 8.
int LabelFontSize(const QString& text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok && size > 0 && size <= 1000 ? size : 8;
}

// A 10-point Arial becomes Height -13 (13 pixels at 96 an inch), drawn in black.
TTrackLabelFont TrackLabels::DefaultFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return LabelFontFromFont(font, kBlack);
}

TrackLabels::TrackLabels()
{
    // Clear sets every slot free, so a new set can take labels at once.
    Clear();
}

TrackLabel& TrackLabels::Label(int i)
{
    // Index 0 of the array is never used. Any number outside 1..30 falls back to label 1.
    return m_Labels[size_t(i >= 1 && i <= kCount ? i : 1)];
}

const TrackLabel& TrackLabels::Label(int i) const
{
    return m_Labels[size_t(i >= 1 && i <= kCount ? i : 1)];
}

void TrackLabels::Clear()
{
    // Unlike FromFile, this also resets every font to an empty face, which means the default font.
    for (TrackLabel& l : m_Labels)
        l = TrackLabel{FreeRecord(), TTrackLabelFont{}};
    m_Selected = 0;
}

void TrackLabels::DeleteAll(TrackLabelKind kind)
{
    // Text labels use slots 1..15 and icons 16..30. DeleteAll and Add both use the same start.
    const int first = kind == TrackLabelKind::Text ? 1 : kPerKind + 1;
    for (int i = first; i < first + kPerKind; ++i) {
        // Only the mode and visibility change. The rest of the record stays until Add overwrites
        // it with a fresh record.
        Label(i).Rec.Visible = false;
        Label(i).Rec.Mode = TTextLabelMode::tlOff;
    }
    m_Selected = 0;
}

void TrackLabels::Delete(int i)
{
    if (i < 1 || i > kCount)
        return;
    Label(i).Rec.Mode = TTextLabelMode::tlOff;
    Label(i).Rec.Visible = false;
    m_Selected = 0;
}

int TrackLabels::Add(TrackLabelKind kind, const TrackNewLabel& defaults, QPointF originPixel,
                     const TTrackLabelFont& font)
{
    const int first = kind == TrackLabelKind::Text ? 1 : kPerKind + 1;
    int slot = 0;
    // The scan stops at the lowest free slot of the kind.
    for (int i = first; i < first + kPerKind && slot == 0; ++i)
        if (IsFree(i))
            slot = i;
    if (slot == 0)
        return 0;
    m_Selected = slot;
    TTrackLabelRec& r = Label(slot).Rec;
    r = FreeRecord();
    // A fixed label starts at the chart origin in pixels. An attached one starts at chart point 0,
    // 0, where PosX and PosY are in chart units.
    const bool fixed = kind == TrackLabelKind::Icon ? defaults.IconFixed : defaults.Fixed;
    if (fixed) {
        r.PosX = originPixel.x();
        r.PosY = originPixel.y();
        r.AttachToData = TTextLabelAttach::tlamNone;
    } else {
        r.PosX = 0;
        r.PosY = 0;
        r.AttachToData = TTextLabelAttach::tlamBoth;
    }
    if (kind == TrackLabelKind::Icon) {
        r.Caption.clear();
        r.Mode = TTextLabelMode::tlsimple;
        r.Transparent = true;
        r.IconIndex = defaults.IconIndex;
    } else {
        r.Caption = defaults.Text;
        r.Mode = LabelModeOfIndex(defaults.ModeIndex);
        r.Transparent = defaults.Transparent;
        r.IconIndex = -1;
    }
    // A text label whose ModeIndex is -1 gets mode off. It stays hidden and its slot stays free,
    // though it is selected.
    r.Visible = r.Mode != TTextLabelMode::tlOff;
    r.Layer = kLayer;
    r.ColorBorder = kRed;
    r.ColorBkg = kWhite;
    r.ColorShadow = kGrey;
    r.Alignment = TTextLabelAlignment::Centre;
    r.ShadowDx = kShadowOffset;
    r.ShadowDy = kShadowOffset;
    // The font's own colour is replaced, so new labels always start with black text.
    TTrackLabelFont f = font;
    f.Color = kBlack;
    Label(slot).Font = f;
    return slot;
}

int TrackLabels::Pick(QPointF mouse, const TrackLabelPixels& pixels) const
{
    int best = 0;
    // Starting both bests at 200 pixels means a label 200 or more pixels away in either direction
    // is never taken.
    double bestX = 200, bestY = 200; // pixels
    for (int i = 1; i <= kCount; ++i) {
        const TTrackLabelRec& r = Label(i).Rec;
        if (!r.Visible || r.Mode == TTextLabelMode::tlOff)
            continue;
        const QPointF at =
            Attached(r) && pixels.toPixels ? pixels.toPixels(QPointF(r.PosX, r.PosY)) : QPointF(r.PosX, r.PosY);
        const double dx = std::fabs(at.x() - mouse.x()), dy = std::fabs(at.y() - mouse.y());
        if (!std::isfinite(dx) || !std::isfinite(dy))
            continue;
        // A label replaces the best only when it is strictly closer in both directions. With the
        // best at (10, 5), a label at (3, 8) does not replace it.
        if (dx < bestX && dy < bestY) {
            best = i;
            bestX = dx;
            bestY = dy;
        }
    }
    if (best == 0)
        return 0;
    // The pick distance is chosen by the kind of the winner: 32 both ways for an icon, 50 across
    // and 30 up or down for text.
    if (KindOf(best) == TrackLabelKind::Icon)
        return bestX <= kIconLabelPick && bestY <= kIconLabelPick ? best : 0;
    return bestX <= kTextLabelPickX && bestY <= kTextLabelPickY ? best : 0;
}

void TrackLabels::Moved(int i, double rot)
{
    if (i < 1 || i > kCount)
        return;
    TTrackLabelRec& r = Label(i).Rec;
    // The polar form is taken from the current PosX and PosY, which are pixels when the label is
    // fixed.
    SetPolar(r, r.PosX, r.PosY, rot);
}

void TrackLabels::SetFixed(int i, bool fixed, const TrackLabelPixels& pixels, double rot)
{
    // Both converters are needed, because either direction may be used.
    if (i < 1 || i > kCount || !pixels.toPixels || !pixels.toChart)
        return;
    TTrackLabelRec& r = Label(i).Rec;
    // Asking for the state the label already has changes nothing.
    if (fixed == !Attached(r))
        return;
    if (fixed) {
        const QPointF p = pixels.toPixels(QPointF(r.PosX, r.PosY));
        r.AttachToData = TTextLabelAttach::tlamNone;
        r.PosX = p.x();
        r.PosY = p.y();
    } else {
        // The pixel position is rounded to whole pixels before it becomes a chart point. Attaching
        // stores a fresh polar form, while fixing leaves X, Y, Radius and Angle as they were.
        const QPointF c = pixels.toChart(QPointF(std::round(r.PosX), std::round(r.PosY)));
        r.AttachToData = TTextLabelAttach::tlamBoth;
        r.PosX = c.x();
        r.PosY = c.y();
        SetPolar(r, c.x(), c.y(), rot);
    }
}

void TrackLabels::FollowRotation(double rot)
{
    for (int i = 1; i <= kCount; ++i) {
        TTrackLabelRec& r = Label(i).Rec;
        // The negated test also skips a NaN radius. A label at radius 0 keeps its position.
        if (r.Mode == TTextLabelMode::tlOff || !Attached(r) || !(r.Radius > 0))
            continue;
        // With Angle 0, Radius 2 and rot = π/2, the label goes to (0, 2).
        r.PosX = std::cos(r.Angle + rot) * r.Radius;
        r.PosY = std::sin(r.Angle + rot) * r.Radius;
    }
}

void TrackLabels::Flip(TrackLabelFlip flip, double rot)
{
    for (int i = 1; i <= kCount; ++i) {
        TTrackLabelRec& r = Label(i).Rec;
        if (r.Mode == TTextLabelMode::tlOff || !Attached(r) || !(r.Radius > 0))
            continue;
        // The flip acts on the label's rotated position. Re-storing the polar form afterwards
        // makes later rotations keep the flip, and the same flip done twice gives the first point
        // back.
        double px = std::cos(r.Angle + rot) * r.Radius;
        double py = std::sin(r.Angle + rot) * r.Radius;
        switch (flip) {
        case TrackLabelFlip::SwapXY: std::swap(px, py); break;
        case TrackLabelFlip::MirrorX: px = -px; break;
        case TrackLabelFlip::MirrorY: py = -py; break;
        }
        r.PosX = px;
        r.PosY = py;
        SetPolar(r, px, py, rot);
    }
}

void TrackLabels::FromFile(const std::array<TTrackFileLabel, TTrackFileData::kLabelCount>& labels)
{
    // The fonts stay: a label whose file has no font entry keeps the font it has.
    for (int i = 1; i <= kCount; ++i)
        Label(i).Rec = FreeRecord();
    m_Selected = 0;
    // File labels are counted from 0, track labels from 1. A slot with no stored record stays
    // free.
    for (int i = 1; i <= kCount; ++i) {
        const TTrackFileLabel& stored = labels[size_t(i - 1)];
        if (!stored.Record)
            continue;
        if (stored.Font)
            Label(i).Font = *stored.Font;
        Label(i).Rec = *stored.Record;
    }
}

std::array<TTrackFileLabel, TTrackFileData::kLabelCount> TrackLabels::ToFile() const
{
    std::array<TTrackFileLabel, TTrackFileData::kLabelCount> out;
    for (int i = 1; i <= kCount; ++i) {
        const TrackLabel& l = Label(i);
        out[size_t(i - 1)].Record = l.Rec;
        // An empty face is written as the default font, so every file entry carries a font.
        out[size_t(i - 1)].Font = l.Font.FaceName.isEmpty() ? DefaultFont() : l.Font;
    }
    return out;
}

void TrackLabels::ApplyToChart(ChartModel& chart, bool verticalCentre, bool draggable) const
{
    for (int i = 1; i <= kCount; ++i) {
        const TrackLabel& l = Label(i);
        // Chart label i is track label i, for all 30.
        ChartTextLabel& c = chart.TextLabel(i);
        c.Visible = l.Rec.Visible;
        c.Mode = ChartMode(l.Rec.Mode);
        c.PosX = l.Rec.PosX;
        c.PosY = l.Rec.PosY;
        c.Alignment = ChartAlignment(l.Rec.Alignment);
        c.VAlignment = verticalCentre ? Qt::AlignVCenter : Qt::AlignBottom;
        // The attachment is passed on by its byte value.
        c.Attach = ChartLabelAttach(uint8_t(l.Rec.AttachToData));
        c.Transparent = l.Rec.Transparent;
        c.ShadowDx = l.Rec.ShadowDx;
        c.ShadowDy = l.Rec.ShadowDy;
        // A layer outside 1..ChartMaxLayers is drawn on layer 1.
        c.Layer = l.Rec.Layer >= 1 && l.Rec.Layer <= ChartMaxLayers ? l.Rec.Layer : 1;
        c.ColorBkg = FromWindowsColour(l.Rec.ColorBkg);
        c.ColorBorder = FromWindowsColour(l.Rec.ColorBorder);
        c.ColorShadow = FromWindowsColour(l.Rec.ColorShadow);
        // An icon shows its picture, drawn over the data; its label holds no text.
        c.Caption = KindOf(i) == TrackLabelKind::Icon ? QString() : l.Rec.Caption;
        const TTrackLabelFont& font = l.Font.FaceName.isEmpty() ? DefaultFont() : l.Font;
        // The chart label keeps its previous font only when the face name is all spaces, since an
        // empty face has already become the default font.
        if (const auto f = FontFromLabelFont(font))
            c.Font = *f;
        c.FontColour = FromWindowsColour(font.Color);
        // A hidden label is never draggable.
        c.Draggable = draggable && c.Visible;
    }
    // The chart is told of the change once, after all 30 labels are set.
    chart.Changed();
}
