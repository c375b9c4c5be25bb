// Graph windows over real lap files draw each lap's channel from the session's kept channels: a redraw is the same
// chart and loads only the lap the slot is left viewing; a window that smooths draws its smoothed channel while
// what is kept stays raw; a change of axis draws the laps anew on the other axis.
#include "support/CompanionBuilders.h"
#include "support/FakeViewHost.h"
#include "support/GraphFormFactory.h"
#include "support/LapImageBuilder.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/numeric/Fft.h"
#include "platform/chart/Chart.h"
#include "views/ChannelSetup.h"
#include "views/GraphForm.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int kLaps = 4;

struct KeptCurves : ::testing::Test
{
    FakeViewHost host;
    ChannelSetup setup;
    ViewManager manager{host.session, host, setup};
    GraphFormFactory factory{manager, host, setup};
    Fft fft;
    QByteArray gfcBytes;
    int lapCount = kLaps;

    void SetUp() override
    {
        // Laps of 80 samples over about 400 m with a g-force lap each, all checked.
        LapImageBuilder b;
        b.Settings().wheelSize = 1000;
        b.Settings().wheelMagnets = 2;
        GfcFileBuilder gfc;
        gfc.AddLapG(0, 0, {0.1, 0.2}, {0.0, 0.1});
        for (int i = 0; i < lapCount; ++i) {
            b.AddLap(LapImageBuilder::MakeLap(80, 400.0 + 15 * (i % 4), 1000, 2, i));
            std::vector<double> x(320), y(320);
            for (size_t k = 0; k < x.size(); ++k) {
                x[k] = 1.1 * std::sin(0.06 * double(k) + i);
                y[k] = 0.5 * std::cos(0.04 * double(k) + i);
            }
            gfc.AddLapG(uint16_t(i + 1), 8000, x, y);
        }
        FakeSession& session = host.session;
        session.realLoads = true;
        session.RenewSlotObjects(1);
        DriverSlot* s = session.Slot(1);
        ASSERT_TRUE(s->LapFile->LoadImage(b.Build()));
        s->LapFile->CalcMinMax();
        gfcBytes = gfc.Build();
        ASSERT_TRUE(s->GfcFile->LoadBytes(gfcBytes, fft, uint16_t(s->LapFile->m_LastLap + 1)));
        s->Open = true;
        session.RecomputeOpenDriverCount();
        session.Laps().SizeForLaps(1, s->LapFile->m_LastLap);
        ASSERT_EQ(s->LapFile->m_LastLap, lapCount);
        std::set<int> all;
        for (int lap = 1; lap <= lapCount; ++lap)
            all.insert(lap);
        host.Check(1, all);
        manager.SetFactory(&factory);
        for (int window : {1, 2, 9, 14}) // RPM, speed, slip and lateral acceleration
            manager.GraphButton(window, true);
        ASSERT_EQ(factory.forms.size(), 4u);
    }
    void TearDown() override
    {
        manager.GraphForms = {};
        factory.forms.clear();
    }

    static std::vector<ChartItemParams> Items(TGraphForm& form)
    {
        std::vector<ChartItemParams> items(size_t(form.RChart().ItemCount()));
        for (size_t i = 0; i < items.size(); ++i)
            form.RChart().GetItemParams(int(i), items[i]);
        return items;
    }
    std::vector<std::vector<ChartItemParams>> AllItems()
    {
        std::vector<std::vector<ChartItemParams>> all;
        for (const auto& form : factory.forms)
            all.push_back(Items(*form));
        return all;
    }
    // Every point of lap `lap` in the window holds the full load's value of `channel` at its step.
    void ExpectLapAsLoaded(TGraphForm& form, int lap, int channel, const std::string& where)
    {
        host.session.LoadLap(1, lap);
        const TViewingLap& view = *host.session.DriverViewingLap(1);
        const TViewingData& ch = view.m_GraphData[size_t(channel)];
        const double step = host.session.TimeAxis() ? ch.m_resolution : view.GetDistanceResolution();
        ASSERT_GT(ch.m_Length, 10u) << where;
        for (uint32_t i = 0; i < ch.m_Length; ++i) {
            const int item = FindItemByTag(form.RChart(), GraphTag(1, lap, int(i)));
            ASSERT_GE(item, 0) << where << " sample " << i;
            ChartItemParams p;
            ASSERT_TRUE(form.RChart().GetItemParams(item, p));
            EXPECT_EQ(p.Y, double(ch.m_Data[i])) << where << " sample " << i;
            EXPECT_EQ(p.X, i == 0 ? 0.0 : double(int(i)) * step) << where << " sample " << i;
        }
    }
};

bool SameItems(const std::vector<ChartItemParams>& a, const std::vector<ChartItemParams>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].X2 != b[i].X2 || a[i].Y2 != b[i].Y2 || a[i].Tag != b[i].Tag
            || a[i].Kind != b[i].Kind || a[i].Layer != b[i].Layer || a[i].DataColour != b[i].DataColour)
            return false;
    return true;
}

TEST_F(KeptCurves, ARedrawIsTheSameChartAndLoadsOnlyTheLapTheSlotIsLeftViewingWhenItViewsAnother)
{
    manager.DrawAllChecked(1);
    const auto first = AllItems();
    // The slot still holds the lap it is left viewing as loaded: nothing is loaded.
    host.session.log.clear();
    manager.DrawAllChecked(1);
    EXPECT_EQ(host.session.log, QStringList{});
    EXPECT_EQ(host.session.DriverViewingLap(1)->m_LapNumber, kLaps);
    // Once it views another lap, that lap alone is loaded.
    host.session.LoadLap(1, 2);
    host.session.log.clear();
    manager.DrawAllChecked(1);
    EXPECT_EQ(host.session.log, QStringList{QStringLiteral("load 1:4")});
    EXPECT_EQ(host.session.DriverViewingLap(1)->m_LapNumber, kLaps);
    const auto again = AllItems();
    ASSERT_EQ(again.size(), first.size());
    for (size_t w = 0; w < first.size(); ++w)
        EXPECT_TRUE(SameItems(first[w], again[w])) << "window " << factory.forms[w]->Channel();
    // What is drawn is what a full load of each lap gives.
    for (int lap = 1; lap <= kLaps; ++lap) {
        ExpectLapAsLoaded(*factory.forms[0], lap, kChannelRpm, "rpm lap " + std::to_string(lap));
        ExpectLapAsLoaded(*factory.forms[3], lap, kChannelAccLatitude, "lateral lap " + std::to_string(lap));
    }
    EXPECT_GT(host.session.LapCurves().Bytes(), 0u);
}

// Enough laps that a window computes its channel of them ahead, side by side, before drawing them.
struct KeptCurvesOfManyLaps : KeptCurves
{
    KeptCurvesOfManyLaps() { lapCount = 19; }
};

TEST_F(KeptCurvesOfManyLaps, WhatIsComputedAheadIsWhatAFullLoadOfEachLapGives)
{
    for (const bool timeAxis : {false, true}) {
        host.session.SetTimeAxis(timeAxis); // the manager redraws every slot
        manager.DrawAllChecked(1);
        const std::string axis = timeAxis ? "time " : "distance ";
        for (int lap = 1; lap <= lapCount; ++lap) {
            ExpectLapAsLoaded(*factory.forms[0], lap, kChannelRpm, axis + "rpm lap " + std::to_string(lap));
            ExpectLapAsLoaded(*factory.forms[3], lap, kChannelAccLatitude, axis + "lateral lap " + std::to_string(lap));
            EXPECT_NE(host.session.KeptChannel(1, lap, kChannelSpeed), nullptr) << axis << lap;
        }
    }
}

TEST_F(KeptCurves, AWindowThatSmoothsDrawsItsSmoothedChannelAndWhatIsKeptStaysRaw)
{
    manager.DrawAllChecked(1);
    const auto raw = AllItems();
    TGraphForm& rpm = *factory.forms[0];
    rpm.State().SmoothEnable = true;
    rpm.State().SmoothFactor = 20000;
    host.session.log.clear();
    manager.DrawAllChecked(1);
    // Every lap is loaded again for the window that smooths it.
    EXPECT_EQ(host.session.log.size(), kLaps);
    const auto smoothed = AllItems();
    EXPECT_FALSE(SameItems(raw[0], smoothed[0]));
    for (size_t w = 1; w < raw.size(); ++w)
        EXPECT_TRUE(SameItems(raw[w], smoothed[w])) << "window " << factory.forms[w]->Channel();

    rpm.State().SmoothEnable = false;
    manager.DrawAllChecked(1);
    EXPECT_TRUE(SameItems(raw[0], Items(rpm)));
}

TEST_F(KeptCurves, AnAxisChangeDrawsEveryLapOnTheOtherAxis)
{
    manager.DrawAllChecked(1);
    host.session.SetTimeAxis(true); // the manager redraws every slot
    for (int lap = 1; lap <= kLaps; ++lap)
        ExpectLapAsLoaded(*factory.forms[1], lap, kChannelSpeed, "time axis lap " + std::to_string(lap));
    host.session.SetTimeAxis(false);
    for (int lap = 1; lap <= kLaps; ++lap)
        ExpectLapAsLoaded(*factory.forms[1], lap, kChannelSpeed, "distance axis lap " + std::to_string(lap));
}

TEST_F(KeptCurves, ALapWithoutItsGForceLapShowsWhatTheLapsLoadedBeforeItLeft)
{
    // G-force laps for laps 1 and 2 only: laps 3 and 4 keep the g-force channels of the lap loaded before them, as
    // when every checked lap is loaded in the order it is drawn.
    DriverSlot* s = host.session.Slot(1);
    ASSERT_TRUE(s->GfcFile->LoadBytes(gfcBytes, fft, 3));
    ASSERT_NE(s->GfcFile->Lap(2), nullptr);
    ASSERT_EQ(s->GfcFile->Lap(3), nullptr);
    TGraphForm& lateral = *factory.forms[3];
    ASSERT_EQ(lateral.Channel(), 14);
    for (const int highlighted : {0, 3, 4}) {
        const std::string name = "highlighted " + std::to_string(highlighted);
        host.Highlight(1, highlighted);
        for (int round = 0; round < 2; ++round) {
            manager.DrawAllChecked(1);
            const std::vector<float> left = host.View(1).m_GraphData[kChannelAccLatitude].m_Data;
            // Every lap loaded in the order it was drawn (the highlighted one again last, with its track): what each
            // lap showed the first time it was drawn, and what the slot was left viewing.
            std::vector<int> order = {1, 2, 3, 4};
            if (highlighted != 0)
                order.push_back(highlighted);
            std::map<int, std::pair<std::vector<float>, double>> shown;
            for (size_t k = 0; k < order.size(); ++k) {
                const bool final = k + 1 == order.size();
                if (final)
                    host.session.LoadLap(1, order[k]);
                else
                    host.session.LoadLapChannels(1, order[k]);
                const TViewingLap& view = host.View(1);
                const TViewingData& ch = view.m_GraphData[kChannelAccLatitude];
                shown.try_emplace(order[k], std::vector<float>(ch.m_Data.begin(), ch.m_Data.begin() + ch.m_Length),
                                  view.GetDistanceResolution());
            }
            EXPECT_EQ(left, host.View(1).m_GraphData[kChannelAccLatitude].m_Data) << name << " the lap left viewing";
            for (const auto& [lap, values] : shown) {
                const std::string at = name + " round " + std::to_string(round) + " lap " + std::to_string(lap);
                ASSERT_FALSE(values.first.empty()) << at;
                const double offset = lap == highlighted ? host.session.GraphOffset() : 0.0;
                for (size_t i = 0; i < values.first.size(); ++i) {
                    const int item = FindItemByTag(lateral.RChart(), GraphTag(1, lap, int(i)));
                    ASSERT_GE(item, 0) << at << " sample " << i;
                    ChartItemParams p;
                    ASSERT_TRUE(lateral.RChart().GetItemParams(item, p));
                    EXPECT_EQ(p.Y, double(values.first[i])) << at << " sample " << i;
                    EXPECT_EQ(p.X, (i == 0 ? 0.0 : double(i) * values.second) + offset) << at << " sample " << i;
                }
                EXPECT_LT(FindItemByTag(lateral.RChart(), GraphTag(1, lap, int(values.first.size()))), 0) << at;
            }
        }
    }
}

} // namespace
