// The 30 labels of a track (15 text labels, 15 icons): adding, picking in pixels, moving, fixing and attaching,
// following the track's rotation, swap and mirror, and their form in track files and on a chart.
#pragma once

#include "library/track/TrackFile.h"
#include "library/track/TrackLabelRec.h"

#include <QPointF>
#include <QString>

#include <array>
#include <functional>

class ChartModel;

// Chart units to pixels and back for the layer the labels live on.
struct TrackLabelPixels
{
    std::function<QPointF(QPointF)> toPixels; // chart units -> pixels of the chart control
    std::function<QPointF(QPointF)> toChart; // pixels -> chart units
};

// One label: its record (position, mode, caption, colours, icon) and its font with colour.
struct TrackLabel
{
    TTrackLabelRec Rec;
    TTrackLabelFont Font; // an empty face: the default label font
    bool operator==(const TrackLabel&) const = default;
};

// What a new label takes from the window's controls.
struct TrackNewLabel
{
    QString Text; // "Text"
    int ModeIndex = 0; // "Mode": 0 Simple, 1 Underline, 2 Box, 3 Shadow; -1 none chosen
    QString FontName = QStringLiteral("Arial"); // "Font"
    QString FontSize = QStringLiteral("10"); // "Font Size": a whole number, else 8
    bool Transparent = false;
    bool Fixed = false; // the text labels' "Fixed Position"
    bool IconFixed = false; // the icons' "Fixed Position"
    int IconIndex = 0; // "Image"
};

// The two kinds of label and where their numbers start.
enum class TrackLabelKind { Text, Icon };

// Flips applied to the attached labels when "Swap X && Y", "Mirror X" or "Mirror Y" changes.
enum class TrackLabelFlip { SwapXY, MirrorX, MirrorY };

// Greatest distances in pixels at which a click still picks a label.
constexpr double kTextLabelPickX = 50, kTextLabelPickY = 30;
constexpr double kIconLabelPick = 32;

class TrackLabels
{
public:
    static constexpr int kCount = 30; // labels 1..30
    static constexpr int kPerKind = 15; // 1..15 text labels, 16..30 icons
    static constexpr int kLayer = 2; // chart layer of new labels

    TrackLabels();

    // Label 1..30 (out-of-range numbers give label 1, never memory outside the set).
    TrackLabel& Label(int i);
    const TrackLabel& Label(int i) const;
    static TrackLabelKind KindOf(int i) { return i > kPerKind ? TrackLabelKind::Icon : TrackLabelKind::Text; }
    // A slot is free while its mode is off.
    bool IsFree(int i) const { return Label(i).Rec.Mode == TTextLabelMode::tlOff; }

    // The label being edited: 0 none, 1..15 a text label, 16..30 an icon.
    int Selected() const { return m_Selected; }
    void Select(int i) { m_Selected = i >= 1 && i <= kCount ? i : 0; }

    // Every label off, hidden, without icon; nothing selected.
    void Clear();
    // The labels (or icons) off and hidden; nothing selected.
    void DeleteAll(TrackLabelKind kind);
    // One label off and hidden; nothing selected, whichever label was (a delete ends the editing of labels).
    void Delete(int i);

    // Adds a label of that kind in its first free slot and selects it; 0 when all 15 are taken. A fixed
    // label is placed at `originPixel` (the chart's point 0, 0), an attached one at chart point 0, 0.
    // A text label with no mode chosen stays off, so its slot stays free.
    int Add(TrackLabelKind kind, const TrackNewLabel& defaults, QPointF originPixel, const TTrackLabelFont& font);

    // The label a click at `mouse` (pixels) picks: the shown label nearest in both directions, text labels
    // within 50 pixels across and 30 up or down, icons within 32 either way; 0 when none is that close.
    // Attached labels are measured at their position in pixels, like fixed ones.
    int Pick(QPointF mouse, const TrackLabelPixels& pixels) const;

    // The label was placed or dragged: its record keeps the position and its polar form against the
    // rotation `rot` (radians).
    void Moved(int i, double rot);
    // Fixes the label at its pixel position, or attaches it at the chart point under it.
    void SetFixed(int i, bool fixed, const TrackLabelPixels& pixels, double rot);

    // Attached labels (mode on, radius above 0) placed at their polar position turned by `rot`.
    void FollowRotation(double rot);
    // The same labels flipped once; the same flip again undoes it.
    void Flip(TrackLabelFlip flip, double rot);

    // Takes the labels of a track file: every label off first, then each stored record with its font
    // (a missing font keeps the label's font). Nothing selected.
    void FromFile(const std::array<TTrackFileLabel, TTrackFileData::kLabelCount>& labels);
    // The 30 labels as a track file stores them, the default font where a label has none.
    std::array<TTrackFileLabel, TTrackFileData::kLabelCount> ToFile() const;

    // Sets chart labels 1..30 from the labels: position, mode, caption (none for icons), colours, font;
    // `verticalCentre` places the text's middle at the position, else its bottom. Icons are drawn apart.
    void ApplyToChart(ChartModel& chart, bool verticalCentre, bool draggable) const;

    // The font a label without its own font is written and drawn with.
    static TTrackLabelFont DefaultFont();

    bool operator==(const TrackLabels&) const = default;

private:
    std::array<TrackLabel, kCount + 1> m_Labels; // index 0 unused
    int m_Selected = 0;
};

// The label mode of the mode list's index (0 Simple, 1 Underline, 2 Box, 3 Shadow), off for any other,
// and the index of a mode (-1 for off).
TTextLabelMode LabelModeOfIndex(int index);
int IndexOfLabelMode(TTextLabelMode mode);
// A font size as typed: a whole number, else 8.
int LabelFontSize(const QString& text);
