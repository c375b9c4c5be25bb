// The magnifier: its zoom factor from the slider, the ranges around the cursor for every layer, transparency, and
// the chart it shows outliving nothing (offscreen Qt).
#include "platform/chart/Chart.h"
#include "views/magnifier/MagnifierHost.h"
#include "views/magnifier/MagnifierRanges.h"
#include "views/magnifier/MagnifyForm.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FakeMagnifierHost : public MagnifierHost
{
public:
    std::vector<bool> shown;
    QString ColorScheme() const override { return "Blue"; }
    void MagnifierShown(bool s) override { shown.push_back(s); }
};

} // namespace

TEST(Magnifier, ScaleRunsFromHalfTheRangeAtTheLeftToTwoAndAHalfPercentAtTheRight)
{
    struct Case
    {
        int position;
        double scale;
    };
    for (const Case& c : {Case{25, 0.5}, Case{500, 0.025}, Case{262, 0.263}, Case{230, 0.295}})
        EXPECT_DOUBLE_EQ(MagnifierScale(c.position), c.scale) << c.position;
}

TEST(Magnifier, EveryLayerKeepsItsRelationToLayerOne)
{
    ChartRangeState entered;
    entered.X[1] = {0, 100};
    entered.Y[1] = {0, 50};
    entered.X[5] = {-10, 90}; // a lap shifted by 10 along X
    entered.Y[5] = {0, 50};
    entered.X[3] = {0, 1}; // a layer of fixed ranges
    entered.Y[3] = {0, 1};
    const ChartRangeState r = MagnifiedRanges(entered, 40, 20, 5, 2.5);
    EXPECT_EQ(r.X[1], (ChartRange{35, 45}));
    EXPECT_EQ(r.Y[1], (ChartRange{17.5, 22.5}));
    EXPECT_EQ(r.X[5], (ChartRange{25, 35}));
    EXPECT_EQ(r.Y[5], r.Y[1]);
    EXPECT_DOUBLE_EQ(r.X[3].Lo, 0.35);
    EXPECT_DOUBLE_EQ(r.X[3].Hi, 0.45);
    // A chart entered with an empty range magnifies layer 1 only.
    ChartRangeState flat;
    flat.X[1] = {3, 3};
    flat.X[2] = {0, 10};
    EXPECT_EQ(MagnifiedRanges(flat, 3, 0, 1, 1).X[2], (ChartRange{0, 10}));
}

TEST(Magnifier, TheSlidersRightEndShowsTwoAndAHalfPercentOfTheEnteredRangeEachSideOfTheCursor)
{
    FakeMagnifierHost host;
    TMagnifyForm magnifier(host, nullptr);
    auto source = std::make_unique<Chart>();
    source->SetRange(1, 0, 0, 100, 50);
    source->MoveTo(0, 0);
    source->DrawTo(100, 50);
    magnifier.SetScale(*source);
    magnifier.ZoomTrackBar()->setValue(500);
    magnifier.SetCursor(5000, 2500);
    EXPECT_DOUBLE_EQ(magnifier.X(), 50);
    EXPECT_DOUBLE_EQ(magnifier.Y(), 25);
    EXPECT_EQ(magnifier.RChart().RangeX(1), (ChartRange{47.5, 52.5}));
    EXPECT_EQ(magnifier.RChart().RangeY(1), (ChartRange{23.75, 26.25}));
    EXPECT_DOUBLE_EQ(magnifier.RChart().CrossHair(1).X, 50);
    // The left end: half the range each side; the cross-hair stays.
    magnifier.ZoomTrackBar()->setValue(25);
    EXPECT_EQ(magnifier.RChart().RangeX(1), (ChartRange{0, 100}));
    EXPECT_DOUBLE_EQ(magnifier.RChart().CrossHair(1).Y, 25);

    // The items are copied when the magnifier is shown, not while it is hidden.
    EXPECT_EQ(magnifier.RChart().ItemCount(), 0);
    magnifier.show();
    EXPECT_EQ(magnifier.RChart().ItemCount(), 2);
    EXPECT_EQ(host.shown, std::vector<bool>{true});
    // The entered chart closes: the magnifier keeps what it shows and never touches the chart again.
    source.reset();
    magnifier.SetCursor(1000, 1000);
    magnifier.hide();
    magnifier.show();
    EXPECT_EQ(magnifier.RChart().ItemCount(), 2);
    EXPECT_EQ(host.shown, (std::vector<bool>{true, false, true}));
}

TEST(Magnifier, TheAlphaSliderAtItsTopSwitchesBlendingOff)
{
    FakeMagnifierHost host;
    TMagnifyForm magnifier(host, nullptr);
    EXPECT_TRUE(magnifier.AlphaBlend());
    EXPECT_NEAR(magnifier.windowOpacity(), 230 / 255.0, 0.01);
    magnifier.AlphaTrackBar()->setValue(255);
    EXPECT_FALSE(magnifier.AlphaBlend());
    EXPECT_DOUBLE_EQ(magnifier.windowOpacity(), 1.0);
    magnifier.AlphaTrackBar()->setValue(155);
    EXPECT_TRUE(magnifier.AlphaBlend());
    EXPECT_NEAR(magnifier.windowOpacity(), 155 / 255.0, 0.01);
    // Blending switched off for a while (the track selection is open) and on again as the slider says.
    magnifier.SetAlphaBlend(false);
    EXPECT_FALSE(magnifier.AlphaBlend());
    EXPECT_DOUBLE_EQ(magnifier.windowOpacity(), 1.0);
    magnifier.AlphaTrackBarChange();
    EXPECT_TRUE(magnifier.AlphaBlend());
    EXPECT_NEAR(magnifier.windowOpacity(), 155 / 255.0, 0.01);
    // The factor before the zoom slider first moves is its starting position's.
    EXPECT_DOUBLE_EQ(magnifier.Scale(), 0.295);
}
