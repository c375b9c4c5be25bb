// Tests of the track's labels and icons: slots, picking in pixels, rotation, swap and mirror, files and the chart.
#include "library/track/TrackLabels.h"

#include "platform/chart/ChartModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Chart units to pixels at 2 pixels a unit, the origin at pixel (100, 300), y upwards.
TrackLabelPixels TestPixels()
{
    // Returns the chart-to-pixel mapping first and its inverse second. For example, chart (50, 20)
    // maps to pixel (100 + 100, 300 - 40) = (200, 260), and pixel (130, 260) maps back to chart
    // (15, 20). The tests below rely on both of these values.
    return {[](QPointF p) { return QPointF(100 + 2 * p.x(), 300 - 2 * p.y()); },
            [](QPointF p) { return QPointF((p.x() - 100) / 2, (300 - p.y()) / 2); }};
}

// One flag sets both Fixed and IconFixed, so a single argument picks fixed or attached placement
// for text and icon labels alike. ModeIndex 2 becomes tlBox, as ModesMapBothWays checks. IconIndex
// 4 only reaches icon labels; text labels get -1.
TrackNewLabel Defaults(bool fixed = false)
{
    TrackNewLabel d;
    d.Text = "Hairpin";
    d.ModeIndex = 2; // Box
    d.Fixed = fixed;
    d.IconFixed = fixed;
    d.IconIndex = 4;
    d.Transparent = true;
    return d;
}

// Places label i at chart point (x, y) as a drag would.
void PlaceAt(TrackLabels& labels, int i, double x, double y, double rot)
{
    labels.Label(i).Rec.PosX = x;
    labels.Label(i).Rec.PosY = y;
    // The position must be set before Moved, which derives Radius and Angle from it relative to
    // the rotation. For example, (30, 40) at rotation 0.3 gives Radius 50 and Angle atan2(40, 30)
    // - 0.3.
    labels.Moved(i, rot);
}

} // namespace

// Text labels take slots 1 to 15 and icons start at 16. Add returns the slot it filled, selects
// it, and returns 0 when no text slot is free. After Delete(4), slot 4 is the only free one, so
// the next Add has to reuse it.
TEST(TrackLabelsTest, FifteenTextLabelsFitAndAFreedSlotIsReused)
{
    TrackLabels labels;
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(labels.Add(TrackLabelKind::Text, Defaults(), {}, TrackLabels::DefaultFont()), n);
    EXPECT_EQ(labels.Add(TrackLabelKind::Text, Defaults(), {}, TrackLabels::DefaultFont()), 0); // the sixteenth
    EXPECT_EQ(labels.Selected(), 15);
    labels.Delete(4);
    EXPECT_TRUE(labels.IsFree(4));
    EXPECT_EQ(labels.Add(TrackLabelKind::Text, Defaults(), {}, TrackLabels::DefaultFont()), 4);
    // Icons have slots of their own.
    EXPECT_EQ(labels.Add(TrackLabelKind::Icon, Defaults(), {}, TrackLabels::DefaultFont()), 16);
}

TEST(TrackLabelsTest, DeletingAnyLabelLeavesNoneSelected)
{
    TrackLabels labels;
    for (int n = 1; n <= 3; ++n)
        labels.Add(TrackLabelKind::Text, Defaults(), {}, TrackLabels::DefaultFont());
    const int icon = labels.Add(TrackLabelKind::Icon, Defaults(), {}, TrackLabels::DefaultFont());
    struct Case
    {
        int selected, deleted;
    };
    // Another label than the selected one, the selected one, and an icon while a text label is selected.
    for (const Case c : {Case{3, 1}, Case{2, 2}, Case{3, icon}}) {
        SCOPED_TRACE(c.deleted);
        labels.Select(c.selected);
        ASSERT_EQ(labels.Selected(), c.selected);
        labels.Delete(c.deleted);
        EXPECT_TRUE(labels.IsFree(c.deleted));
        EXPECT_EQ(labels.Selected(), 0);
    }
}

TEST(TrackLabelsTest, NewLabelsTakeTheControlsValues)
{
    TrackLabels labels;
    // The non-fixed text label is attached, so it is placed at chart point (0, 0) whatever pixel
    // is passed. The fixed icon below takes the passed pixel (40, 60) as its position.
    const int text = labels.Add(TrackLabelKind::Text, Defaults(false), {40, 60}, TrackLabels::DefaultFont());
    const TTrackLabelRec& t = labels.Label(text).Rec;
    EXPECT_EQ(t.Mode, TTextLabelMode::tlBox);
    EXPECT_EQ(t.Caption, "Hairpin");
    EXPECT_EQ(t.AttachToData, TTextLabelAttach::tlamBoth);
    EXPECT_EQ(QPointF(t.PosX, t.PosY), QPointF(0, 0)); // attached: at chart point 0, 0
    EXPECT_EQ(t.IconIndex, -1);
    EXPECT_EQ(t.Layer, 2);
    EXPECT_EQ(t.ColorBorder, 0x0000FFu);
    EXPECT_EQ(t.Alignment, TTextLabelAlignment::Centre);
    EXPECT_TRUE(t.Visible);
    const int icon = labels.Add(TrackLabelKind::Icon, Defaults(true), {40, 60}, TrackLabels::DefaultFont());
    const TTrackLabelRec& i = labels.Label(icon).Rec;
    EXPECT_EQ(i.AttachToData, TTextLabelAttach::tlamNone);
    EXPECT_EQ(QPointF(i.PosX, i.PosY), QPointF(40, 60)); // fixed: at the origin's pixel
    EXPECT_EQ(i.IconIndex, 4);
    EXPECT_EQ(i.Mode, TTextLabelMode::tlsimple);
    EXPECT_TRUE(i.Caption.isEmpty());
    // Without a mode chosen a text label stays off and its slot free.
    TrackNewLabel none = Defaults();
    none.ModeIndex = -1;
    const int off = labels.Add(TrackLabelKind::Text, none, {}, TrackLabels::DefaultFont());
    // With mode -1, Add still returns the slot it would have used but leaves it free, so the next
    // Add gets slot 2 again.
    EXPECT_EQ(off, 2);
    EXPECT_TRUE(labels.IsFree(2));
    EXPECT_EQ(labels.Add(TrackLabelKind::Text, Defaults(), {}, TrackLabels::DefaultFont()), 2);
}

TEST(TrackLabelsTest, PickingMeasuresInPixels)
{
    TrackLabels labels;
    const int text = labels.Add(TrackLabelKind::Text, Defaults(true), {200, 100}, TrackLabels::DefaultFont());
    const int icon = labels.Add(TrackLabelKind::Icon, Defaults(true), {500, 100}, TrackLabels::DefaultFont());
    const TrackLabelPixels px = TestPixels();
    struct Case
    {
        QPointF click;
        int picked;
    } cases[] = {
        {{240, 100}, text}, // 40 pixels right of a fixed text label
        {{260, 100}, 0}, // 60 pixels right: too far
        {{200, 125}, text}, // 25 down
        {{200, 135}, 0}, // 35 down: too far for text
        {{530, 100}, icon}, // 30 right of an icon
        {{540, 100}, 0}, // 40 right of a fixed icon is already too far
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels.Pick(c.click, px), c.picked) << c.click.x() << "," << c.click.y();

    // An attached label is measured at its pixel position, not in chart units.
    TrackLabels other;
    const int attached = other.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    // Chart (50, 20) is pixel (200, 260), so the click at 245 is 45 pixels away and is picked,
    // while 255 is not.
    PlaceAt(other, attached, 50, 20, 0); // pixel (200, 260)
    EXPECT_EQ(other.Pick({245, 260}, px), attached);
    EXPECT_EQ(other.Pick({255, 260}, px), 0); // 55 pixels (27.5 units) away
    // A hidden label is never picked, even with its mode on.
    labels.Label(text).Rec.Visible = false;
    EXPECT_EQ(labels.Pick({200, 100}, px), 0);
}

TEST(TrackLabelsTest, AttachedLabelsTurnWithTheTrackAndFixedOnesStay)
{
    TrackLabels labels;
    const int attached = labels.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    const int fixed = labels.Add(TrackLabelKind::Text, Defaults(true), {100, 300}, TrackLabels::DefaultFont());
    const double rot = 0.3;
    PlaceAt(labels, attached, 30, 40, rot);
    EXPECT_DOUBLE_EQ(labels.Label(attached).Rec.Radius, 50);
    EXPECT_NEAR(labels.Label(attached).Rec.Angle, std::atan2(40.0, 30.0) - rot, 1e-12);
    // The attached label keeps Radius 50 and Angle atan2(40, 30) - 0.3. At the new rotation its
    // position turns a further quarter turn: (30, 40) becomes (-40, 30). The fixed label's pixel
    // position is left alone.
    labels.FollowRotation(rot + std::numbers::pi / 2); // a quarter turn more
    EXPECT_NEAR(labels.Label(attached).Rec.PosX, -40, 1e-9);
    EXPECT_NEAR(labels.Label(attached).Rec.PosY, 30, 1e-9);
    EXPECT_EQ(labels.Label(fixed).Rec.PosX, 100);
    EXPECT_EQ(labels.Label(fixed).Rec.PosY, 300);
    labels.FollowRotation(rot); // back
    EXPECT_NEAR(labels.Label(attached).Rec.PosX, 30, 1e-9);
    EXPECT_NEAR(labels.Label(attached).Rec.PosY, 40, 1e-9);
}

TEST(TrackLabelsTest, FlipsApplyOnceAndUndoThemselves)
{
    TrackLabels labels;
    const int a = labels.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    const int b = labels.Add(TrackLabelKind::Icon, Defaults(false), {}, TrackLabels::DefaultFont());
    const double rot = -1.1;
    PlaceAt(labels, a, 12, -7, rot);
    PlaceAt(labels, b, -3, 25, rot);
    // A value copy of all the labels, kept so the flips can be compared against the starting
    // positions.
    const TrackLabels start = labels;
    struct Case
    {
        TrackLabelFlip flip;
        QPointF a;
    } cases[] = {
        {TrackLabelFlip::SwapXY, {-7, 12}}, {TrackLabelFlip::MirrorX, {-12, -7}}, {TrackLabelFlip::MirrorY, {12, 7}}};
    for (const Case& c : cases) {
        labels.Flip(c.flip, rot);
        EXPECT_NEAR(labels.Label(a).Rec.PosX, c.a.x(), 1e-9) << int(c.flip);
        EXPECT_NEAR(labels.Label(a).Rec.PosY, c.a.y(), 1e-9) << int(c.flip);
        EXPECT_NEAR(labels.Label(a).Rec.X, c.a.x(), 1e-9);
        labels.Flip(c.flip, rot);
        for (int i : {a, b}) {
            EXPECT_NEAR(labels.Label(i).Rec.PosX, start.Label(i).Rec.PosX, 1e-9) << int(c.flip);
            EXPECT_NEAR(labels.Label(i).Rec.PosY, start.Label(i).Rec.PosY, 1e-9) << int(c.flip);
            EXPECT_NEAR(labels.Label(i).Rec.Radius, start.Label(i).Rec.Radius, 1e-9);
        }
    }
}

TEST(TrackLabelsTest, FixingAndAttachingConvertThePosition)
{
    TrackLabels labels;
    const int i = labels.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    PlaceAt(labels, i, 10, 20, 0.5);
    // Fixing converts the attached chart position to a pixel through the mapping: (10, 20) becomes
    // (100 + 20, 300 - 40) = (120, 260). The attachment becomes tlamNone, so FollowRotation no
    // longer moves the label.
    labels.SetFixed(i, true, TestPixels(), 0.5);
    EXPECT_EQ(labels.Label(i).Rec.AttachToData, TTextLabelAttach::tlamNone);
    EXPECT_EQ(QPointF(labels.Label(i).Rec.PosX, labels.Label(i).Rec.PosY), QPointF(120, 260));
    labels.FollowRotation(2.0); // a fixed label stays where it is on the screen
    EXPECT_EQ(QPointF(labels.Label(i).Rec.PosX, labels.Label(i).Rec.PosY), QPointF(120, 260));
    labels.Label(i).Rec.PosX = 130.4; // a drag to a pixel between pixels
    // Attaching rounds the pixel first, so 130.4 becomes 130, then maps it back to chart (15, 20).
    // It recomputes Radius as sqrt(15² + 20²) = 25 and Angle as atan2(20, 15) minus the rotation
    // 0.5.
    labels.SetFixed(i, false, TestPixels(), 0.5);
    const TTrackLabelRec& r = labels.Label(i).Rec;
    EXPECT_EQ(r.AttachToData, TTextLabelAttach::tlamBoth);
    EXPECT_EQ(QPointF(r.PosX, r.PosY), QPointF(15, 20)); // the rounded pixel (130, 260)
    EXPECT_EQ(QPointF(r.X, r.Y), QPointF(15, 20));
    EXPECT_DOUBLE_EQ(r.Radius, 25);
    EXPECT_NEAR(r.Angle, std::atan2(20.0, 15.0) - 0.5, 1e-12);
}

TEST(TrackLabelsTest, ModesMapBothWays)
{
    const struct
    {
        int index;
        TTextLabelMode mode;
    } modes[] = {{0, TTextLabelMode::tlsimple},
                 {1, TTextLabelMode::tlUnderline},
                 {2, TTextLabelMode::tlBox},
                 {3, TTextLabelMode::tlShadow}};
    for (const auto& m : modes) {
        EXPECT_EQ(LabelModeOfIndex(m.index), m.mode);
        EXPECT_EQ(IndexOfLabelMode(m.mode), m.index);
    }
    // Index -1 and tlOff map to each other. LabelFontSize accepts only whole-number text; "14.5"
    // and "big" both give the fallback 8.
    EXPECT_EQ(LabelModeOfIndex(-1), TTextLabelMode::tlOff);
    EXPECT_EQ(IndexOfLabelMode(TTextLabelMode::tlOff), -1);
    EXPECT_EQ(LabelFontSize("14"), 14);
    EXPECT_EQ(LabelFontSize("14.5"), 8);
    EXPECT_EQ(LabelFontSize("big"), 8);
}

TEST(TrackLabelsTest, FileRoundTripKeepsEveryLabelAndAMissingFontKeepsTheOld)
{
    TrackLabels labels;
    labels.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    labels.Add(TrackLabelKind::Icon, Defaults(true), {33, 44}, TrackLabels::DefaultFont());
    PlaceAt(labels, 1, 5, 6, 0.25);
    // ToFile gives one entry per slot, with slot n at index n - 1. Here stored[2] is slot 3,
    // stored[6] is label 7 and stored[0] is label 1. Every entry carries a record and a font with
    // a face name, even for slots never placed.
    const auto stored = labels.ToFile();
    for (const TTrackFileLabel& l : stored) {
        ASSERT_TRUE(l.Record);
        ASSERT_TRUE(l.Font);
        EXPECT_FALSE(l.Font->FaceName.isEmpty());
    }
    EXPECT_EQ(stored[2].Record->Mode, TTextLabelMode::tlOff); // never placed: off and hidden
    EXPECT_FALSE(stored[2].Record->Visible);
    TrackLabels back;
    back.FromFile(stored);
    for (int i : {1, 16})
        EXPECT_EQ(back.Label(i).Rec, labels.Label(i).Rec) << i;

    // Label 7 with a record but no font keeps the font it had.
    TTrackLabelFont tahoma = TrackLabels::DefaultFont();
    tahoma.FaceName = "Tahoma";
    back.Label(7).Font = tahoma;
    auto partial = stored;
    partial[6].Record = labels.Label(1).Rec;
    // FromFile treats the parts separately. A record without a font replaces the record but keeps
    // the font already held, here Tahoma. An entry without a record, as in partial[0], leaves that
    // slot free.
    partial[6].Font.reset();
    partial[0].Record.reset(); // no record: the label stays off
    back.FromFile(partial);
    EXPECT_EQ(back.Label(7).Font.FaceName, "Tahoma");
    EXPECT_EQ(back.Label(7).Rec.Caption, "Hairpin");
    EXPECT_TRUE(back.IsFree(1));
}

TEST(TrackLabelsTest, ChartLabelsShowTextButNotIconCaptions)
{
    TrackLabels labels;
    const int text = labels.Add(TrackLabelKind::Text, Defaults(false), {}, TrackLabels::DefaultFont());
    const int icon = labels.Add(TrackLabelKind::Icon, Defaults(false), {}, TrackLabels::DefaultFont());
    labels.Label(icon).Rec.Caption = "stray";
    ChartModel chart;
    // ApplyToChart copies each slot to the chart label of the same number. An icon's caption is
    // not passed on, and unused slot 3 is shown Off. Setting the second argument false changes the
    // vertical alignment from AlignVCenter to AlignBottom; the third argument is false in both
    // calls.
    labels.ApplyToChart(chart, true, false);
    EXPECT_EQ(chart.TextLabel(text).Mode, ChartLabelMode::Box);
    EXPECT_EQ(chart.TextLabel(text).Caption, "Hairpin");
    EXPECT_EQ(chart.TextLabel(text).Attach, ChartLabelAttach::Both);
    EXPECT_EQ(chart.TextLabel(text).Layer, 2);
    EXPECT_EQ(chart.TextLabel(text).VAlignment, Qt::AlignVCenter);
    EXPECT_TRUE(chart.TextLabel(icon).Caption.isEmpty());
    EXPECT_EQ(chart.TextLabel(3).Mode, ChartLabelMode::Off);
    labels.ApplyToChart(chart, false, false);
    EXPECT_EQ(chart.TextLabel(text).VAlignment, Qt::AlignBottom);
}
