// Tests of the channels-only lap load: value for value what the full load gives, on both axes, with and without a
// g-force file and a reference length; the kept distance steps dropped when the file set or the reference length
// changes; smoothing never reaching what is kept; one channel computed alone; the channels kept for the graph windows
// dropped when what they were computed from changes, and never kept for a lap that does not fill them.
#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "model/numeric/Fft.h"
#include "model/numeric/SmoothingSpline.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/CompanionBuilders.h"
#include "support/LapImageBuilder.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Laps per set; the tests pick the "other" lap as lap % kLaps + 1, so 1 → 2 and 4 → 1.
constexpr int kLaps = 4;

// Laps of 80 samples over 400 to 460 m, with a g-force lap of 40 Hz for each when asked.
struct LapSet
{
    // The lap file image and the g-force file image, both as raw bytes.
    QByteArray lap, gfc;
};

// Lap i is 400 + 20 * (i % 4) m long, so 400, 420, 440 and 460 m, repeating every four laps for
// larger sets. Its lap time is 8000 + 10 * i. The seed shifts both the lap samples and the g-force
// curves, so sets built with different seeds differ.
LapSet MakeSet(int seed, int laps = kLaps)
{
    LapImageBuilder b;
    b.Settings().wheelSize = 1000;
    b.Settings().wheelMagnets = 2;
    GfcFileBuilder gfc;
    // A two-sample g-force lap 0 comes first, so g-force laps 1 to `laps` follow it. Each carries
    // 320 samples and the lap time of the lap built in the same pass.
    gfc.AddLapG(0, 0, {0.1, 0.2}, {0.0, 0.1});
    for (int i = 0; i < laps; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(80, 400.0 + 20 * (i % 4), 1000, 2, i + seed);
        lap.lapTime = uint16_t(8000 + i * 10);
        b.AddLap(lap);
        std::vector<double> x(320), y(320);
        for (size_t k = 0; k < x.size(); ++k) {
            x[k] = 1.1 * std::sin(0.06 * double(k) + i + seed);
            y[k] = 0.5 * std::cos(0.04 * double(k) + i);
        }
        gfc.AddLapG(uint16_t(i + 1), uint16_t(8000 + i * 10), x, y);
    }
    return {b.Build(), gfc.Build()};
}

// Opens the set into a slot of `session`, with its g-force file when asked.
void OpenSet(Session& session, Fft& fft, int slot, const LapSet& set, bool withGfc)
{
    // The slot's objects are renewed first, so reopening a slot starts from new lap and g-force
    // objects. An ASSERT here returns only from this helper, and the calling test keeps running.
    session.RenewSlotObjects(slot);
    DriverSlot* s = session.Slot(slot);
    ASSERT_TRUE(s->LapFile->LoadImage(set.lap));
    s->LapFile->CalcMinMax();
    if (withGfc) {
        // The lap count m_LastLap + 1 covers laps 0 to m_LastLap. Passing 3 elsewhere reads only
        // laps 0 to 2.
        ASSERT_TRUE(s->GfcFile->LoadBytes(set.gfc, fft, uint16_t(s->LapFile->m_LastLap + 1)));
    }
    s->Open = true;
    session.RecomputeOpenDriverCount();
    // The session's lap table is sized for the slot after it is marked open and the open-driver
    // count is redone.
    session.Laps().SizeForLaps(slot, s->LapFile->m_LastLap);
}

struct LapChannels : ::testing::Test
{
    // The notifier is declared before the session, so it is already built when the session is
    // constructed with it.
    SessionNotifier notifier;
    Session session{notifier};
    Fft fft;

    void Open(int slot, const LapSet& set, bool withGfc) { OpenSet(session, fft, slot, set, withGfc); }
    // This is a reference into the session's viewed lap, so every later load into the slot changes
    // what it shows.
    TViewingLap& View(int slot) { return *session.DriverViewingLap(slot); }

    // What the full load gives the lap.
    TViewingLap Fresh(int slot, int lap)
    {
        // Fresh copies the viewed lap straight after a full load, so later loads into the slot
        // leave the expected values alone.
        session.LoadLap(slot, lap);
        return View(slot);
    }
};

// Compares every display channel exactly with ==, data included. The ASSERT on length stops this
// helper at the first channel whose length differs, before its data is compared.
void ExpectSameChannels(const TViewingLap& expected, const TViewingLap& actual, const std::string& where)
{
    EXPECT_EQ(actual.m_LapNumber, expected.m_LapNumber) << where;
    EXPECT_EQ(actual.m_SpeedInterval, expected.m_SpeedInterval) << where;
    EXPECT_EQ(actual.GetDistanceResolution(), expected.GetDistanceResolution()) << where;
    for (size_t ch = 0; ch < kDisplayChannelCount; ++ch) {
        const TViewingData& e = expected.m_GraphData[ch];
        const TViewingData& a = actual.m_GraphData[ch];
        const std::string at = where + " channel " + std::to_string(ch);
        ASSERT_EQ(a.m_Length, e.m_Length) << at;
        EXPECT_EQ(a.m_Data, e.m_Data) << at;
        EXPECT_EQ(a.m_Min, e.m_Min) << at;
        EXPECT_EQ(a.m_Max, e.m_Max) << at;
        EXPECT_EQ(a.m_Mean, e.m_Mean) << at;
        EXPECT_EQ(a.m_NumInMean, e.m_NumInMean) << at;
        EXPECT_EQ(a.m_resolution, e.m_resolution) << at;
        EXPECT_EQ(a.m_CurveName, e.m_CurveName) << at;
    }
}

} // namespace

TEST_F(LapChannels, EqualTheFullLoadOnBothAxesWithAndWithoutGForceAndReferenceLength)
{
    struct Case
    {
        bool timeAxis, withGfc, referenceLap;
    };
    // Six of the eight axis, g-force and reference-lap combinations are covered. Both time-axis
    // cases use one of each of the other two options.
    const Case cases[] = {{false, true, false}, {false, true, true}, {false, false, false},
                          {false, false, true}, {true, true, false}, {true, false, true}};
    const LapSet set = MakeSet(0);
    for (const Case& c : cases) {
        const std::string name = std::string(c.timeAxis ? "time" : "distance") + (c.withGfc ? " gfc" : "")
            + (c.referenceLap ? " reference" : "");
        // Both slots are reopened for each case, and the reference length is reset to 0, so no
        // case inherits the previous one's file set or reference.
        Open(1, set, c.withGfc);
        Open(2, MakeSet(3), c.withGfc);
        session.SetTimeAxis(c.timeAxis);
        session.SetRefLapLength(0);
        if (c.referenceLap)
            session.ViewReferenceLap(2); // a reference length and a reference lap's track
        for (int slot = 1; slot <= 2; ++slot) {
            for (int lap = 1; lap <= kLaps; ++lap) {
                const TViewingLap fresh = Fresh(slot, lap);
                // After this load the viewed lap holds other data, so LoadLapChannels must rebuild
                // the asked lap rather than find it already there.
                session.LoadLap(slot, lap % kLaps + 1); // another lap in between
                session.LoadLapChannels(slot, lap);
                ExpectSameChannels(fresh, View(slot), name + " computed " + std::to_string(lap));
                session.LoadLapChannels(slot, lap % kLaps + 1);
                // The second LoadLapChannels of the same lap finds its distance steps kept from
                // the first, and must still give the full load's values.
                session.LoadLapChannels(slot, lap); // kept steps on the distance axis
                ExpectSameChannels(fresh, View(slot), name + " kept " + std::to_string(lap));
            }
        }
        // After every load, steps are kept only on the distance axis; the time axis keeps none.
        EXPECT_EQ(session.LapSteps().Bytes() > 0, !c.timeAxis) << name;
    }
}

TEST_F(LapChannels, KeptStepsGoWhenTheFileSetOrTheReferenceLengthChanges)
{
    Open(1, MakeSet(0), true);
    session.SetTimeAxis(false);
    for (int lap = 1; lap <= kLaps; ++lap)
        session.LoadLapChannels(1, lap);
    // Kept-step size after all four laps have been loaded on the distance axis.
    const size_t kept = session.LapSteps().Bytes();
    ASSERT_GT(kept, 0u);

    // A new reference length: every lap is fitted to it, so the kept steps are stale.
    session.SetRefLapLength(437.5);
    // The expected values are taken after the new length is set, so they are fitted to 437.5 m.
    const TViewingLap refitted = Fresh(1, 3);
    session.LoadLapChannels(1, 3);
    ExpectSameChannels(refitted, View(1), "new reference length");
    // The stale steps are dropped, and only lap 3 is computed again, so the total falls below the
    // earlier size.
    EXPECT_LT(session.LapSteps().Bytes(), kept);

    // The slot opened again with other laps (and without its g-force file).
    Open(1, MakeSet(7), false);
    // Reopening the slot drops every kept step at once.
    EXPECT_EQ(session.LapSteps().Bytes(), 0u);
    const TViewingLap other = Fresh(1, 3);
    session.LoadLapChannels(1, 3);
    ExpectSameChannels(other, View(1), "new file set");

    // A g-force file read into the slot after its laps were drawn.
    session.LoadLapChannels(1, 2);
    // Five laps (0 to 4) of g-force data are read into the slot after lap 2's channels were
    // already computed without it.
    ASSERT_TRUE(session.Slot(1)->GfcFile->LoadBytes(MakeSet(7).gfc, fft, kLaps + 1));
    const TViewingLap withGfc = Fresh(1, 2);
    session.LoadLapChannels(1, 2);
    ExpectSameChannels(withGfc, View(1), "g-force file added");

    // A slot emptied keeps nothing.
    session.EmptySlot(1);
    // Emptying the slot leaves nothing kept.
    EXPECT_EQ(session.LapSteps().Bytes(), 0u);
}

TEST_F(LapChannels, OptionsThatShapeTheChannelsTakeEffectAtTheNextLoad)
{
    // Lap 2 is loaded on the distance axis first, so its distance steps are kept before the axis
    // changes.
    Open(1, MakeSet(0), true);
    session.SetTimeAxis(false);
    session.LoadLapChannels(1, 2);
    // The axis: the kept steps do not hold the lap on the distance axis.
    session.SetTimeAxis(true);
    // Loading lap 1 between Fresh and LoadLapChannels makes the channels of lap 2 come from
    // LoadLapChannels and not from the lap still in view.
    const TViewingLap onTime = Fresh(1, 2);
    session.LoadLap(1, 1);
    session.LoadLapChannels(1, 2);
    ExpectSameChannels(onTime, View(1), "time axis after the distance axis");
    session.SetTimeAxis(false);
    const TViewingLap onDistance = Fresh(1, 2);
    session.LoadLapChannels(1, 1);
    session.LoadLapChannels(1, 2);
    ExpectSameChannels(onDistance, View(1), "distance axis again");
    // The g-force scale shapes only the track's curve, never its distance steps: the kept steps stay good.
    for (const double scale : {0.35, 2.5, 0.0}) {
        // The scales include 0.0, and each change is followed by a comparison against a fresh load
        // under that scale.
        session.SetGForceScale(scale);
        const TViewingLap scaled = Fresh(1, 2);
        session.LoadLap(1, 1);
        session.LoadLapChannels(1, 2);
        ExpectSameChannels(scaled, View(1), "g-force scale " + std::to_string(scale));
    }
}

TEST_F(LapChannels, SmoothingChangesOnlyTheLoadedChannelsNeverWhatIsKept)
{
    Open(1, MakeSet(0), true);
    session.SetTimeAxis(false);
    const TViewingLap raw = Fresh(1, 3);
    session.LoadLapChannels(1, 3);
    SmoothingSpline fit;
    // Smoothing acts on the viewed lap's speed channel in place.
    View(1).Smoothing(kChannelSpeed, fit, 0.5);
    // Makes sure smoothing really changed the values, so the next comparison has something to
    // catch.
    ASSERT_NE(View(1).m_GraphData[kChannelSpeed].m_Data, raw.m_GraphData[kChannelSpeed].m_Data);
    // Reloading must give the raw values, so smoothing never touched the kept steps.
    session.LoadLapChannels(1, 3);
    ExpectSameChannels(raw, View(1), "after smoothing");
}

TEST_F(LapChannels, OneChannelAloneIsWhatTheFullLoadGivesAndLeavesTheViewedLapAlone)
{
    struct Case
    {
        bool timeAxis, withGfc, referenceLap;
    };
    const Case cases[] = {{false, true, false}, {false, true, true}, {false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.timeAxis ? "time" : "distance") + (c.withGfc ? " gfc" : "")
            + (c.referenceLap ? " reference" : "");
        Open(1, MakeSet(0), c.withGfc);
        Open(2, MakeSet(3), c.withGfc);
        session.SetTimeAxis(c.timeAxis);
        session.SetRefLapLength(0);
        if (c.referenceLap)
            session.ViewReferenceLap(2);
        for (int lap = 1; lap <= kLaps; ++lap) {
            const TViewingLap fresh = Fresh(2, lap);
            session.LoadLap(2, lap % kLaps + 1);
            // A copy of the viewed lap, which now holds the other lap. It is compared after all
            // the single-channel fills, which must leave it unchanged.
            const TViewingLap before = View(2);
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                const std::string at = name + " lap " + std::to_string(lap) + " channel " + std::to_string(ch);
                TViewingData alone;
                float distanceStep = 0;
                // FillLapChannel writes one channel into a separate TViewingData and gives the
                // distance step through its last argument.
                ASSERT_TRUE(session.FillLapChannel(2, lap, ch, alone, distanceStep)) << at;
                const TViewingData& e = fresh.m_GraphData[size_t(ch)];
                EXPECT_EQ(alone.m_Data, e.m_Data) << at;
                EXPECT_EQ(alone.m_Length, e.m_Length) << at;
                EXPECT_EQ(alone.m_Min, e.m_Min) << at;
                EXPECT_EQ(alone.m_Max, e.m_Max) << at;
                EXPECT_EQ(alone.m_Mean, e.m_Mean) << at;
                EXPECT_EQ(alone.m_resolution, e.m_resolution) << at;
                // The distance step is compared only on the distance axis.
                if (!c.timeAxis) {
                    EXPECT_EQ(distanceStep, fresh.GetDistanceResolution()) << at;
                }
            }
            ExpectSameChannels(before, View(2), name + " viewed lap untouched");
        }
    }
    TViewingData none;
    float step = 0;
    // Lap kLaps + 1 (5) is past the file, and channel kDisplayChannelCount is one past the last
    // valid index. Both must return false.
    EXPECT_FALSE(session.FillLapChannel(1, kLaps + 1, 0, none, step));
    EXPECT_FALSE(session.FillLapChannel(1, 1, kDisplayChannelCount, none, step));
}

TEST_F(LapChannels, ManyLapsComputedSideBySideAreWhatEachLapAloneGives)
{
    // Enough laps for several threads; the laps asked for out of order, one twice, one the file lacks. The expected
    // values come from a session of their own, so that neither side finds steps the other computed.
    constexpr int laps = 40;
    const LapSet set = MakeSet(1, laps);
    // The asked list has out-of-range laps 0 and 41, lap 7 twice, and a descending run from 12 to
    // 4.
    const std::vector<int> asked = {7, 1, 2, 40, 3, 0, 41, 7, 12, 11, 10, 9, 8, 6, 5, 4, 13, 14, 15, 16, 17, 18,
                                    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    struct Case
    {
        bool timeAxis, withGfc, referenceLap;
    };
    const Case cases[] = {{false, true, false}, {false, false, true}, {true, true, false}};
    for (const Case& c : cases)
        for (const int ch : {int(kChannelRpm), int(kChannelSpeed), int(kChannelAccLatitude), 20}) {
            const std::string name = std::string(c.timeAxis ? "time" : "distance") + (c.withGfc ? " gfc" : "")
                + (c.referenceLap ? " reference" : "") + " channel " + std::to_string(ch);
            SessionNotifier otherNotifier;
            // A session built anew for each case and channel, so it holds no steps the main
            // session computed.
            Session alone(otherNotifier);
            for (Session* s : {&session, &alone}) {
                OpenSet(*s, fft, 1, set, c.withGfc);
                s->SetTimeAxis(c.timeAxis);
                // The reference length is set directly to 455.5 m rather than through a reference
                // lap.
                s->SetRefLapLength(c.referenceLap ? 455.5 : 0);
            }
            // FillLapChannels computes the asked laps together for one channel.
            const std::vector<Session::FilledLapChannel> side = session.FillLapChannels(1, asked, ch);
            std::vector<int> given;
            for (const auto& f : side)
                given.push_back(f.Lap);
            std::vector<int> expectedLaps;
            for (const int lap : asked)
                if (lap >= 1 && lap <= laps)
                    expectedLaps.push_back(lap);
            // The result follows the asked order, drops the laps outside 1 to 40 and keeps the
            // repeat of lap 7. So 43 asked laps give 41 entries.
            ASSERT_EQ(given, expectedLaps) << name;
            for (const auto& f : side) {
                const std::string at = name + " lap " + std::to_string(f.Lap);
                TViewingData e;
                float step = 0;
                ASSERT_TRUE(alone.FillLapChannel(1, f.Lap, ch, e, step)) << at;
                EXPECT_EQ(f.Values.m_Data, e.m_Data) << at;
                EXPECT_EQ(f.Values.m_Length, e.m_Length) << at;
                EXPECT_EQ(f.Values.m_Min, e.m_Min) << at;
                EXPECT_EQ(f.Values.m_Max, e.m_Max) << at;
                EXPECT_EQ(f.Values.m_Mean, e.m_Mean) << at;
                EXPECT_EQ(f.Values.m_NumInMean, e.m_NumInMean) << at;
                EXPECT_EQ(f.Values.m_resolution, e.m_resolution) << at;
                EXPECT_EQ(f.Values.m_CurveName, e.m_CurveName) << at;
                if (!c.timeAxis) {
                    EXPECT_EQ(f.DistanceResolution, step) << at;
                }
                // The steps computed side by side are kept: the lap computed alone again gives the same.
                TViewingData again;
                float againStep = 0;
                // Filled from the main session after the side-by-side run, so it reads steps kept
                // from that run.
                ASSERT_TRUE(session.FillLapChannel(1, f.Lap, ch, again, againStep)) << at;
                EXPECT_EQ(again.m_Data, e.m_Data) << at;
            }
        }
    // A channel index one past the last gives no entries at all.
    EXPECT_TRUE(session.FillLapChannels(1, asked, kDisplayChannelCount).empty());
}

TEST_F(LapChannels, KeptChannelsGoWhenWhatTheyWereComputedFromChanges)
{
    const LapSet set = MakeSet(0);
    struct Case
    {
        const char* name;
        std::function<void(LapChannels&)> change;
    };
    const Case cases[] = {
        {"the axis", [](LapChannels& f) { f.session.SetTimeAxis(true); }},
        {"the power-valve unit", [](LapChannels& f) { f.session.SetPValvePercent(false); }},
        {"the g-force scale", [](LapChannels& f) { f.session.SetGForceScale(1.5); }},
        {"the reference length", [](LapChannels& f) { f.session.SetRefLapLength(437.5); }},
        {"a reference lap", [](LapChannels& f) { f.session.ViewReferenceLap(2); }},
        {"another selected track", [](LapChannels& f) { f.session.SetTrackSelected(QStringLiteral("Other")); }},
        {"the slot opened again", [&set](LapChannels& f) { f.Open(1, set, true); }},
        {"a g-force file read into the slot",
         [&set](LapChannels& f) {
             // The slot was opened without its g-force file in this case, so reading one here is
             // the change.
             ASSERT_TRUE(f.session.Slot(1)->GfcFile->LoadBytes(set.gfc, f.fft, kLaps + 1));
         }},
    };
    for (const Case& c : cases) {
        // Only the g-force case opens the slot without its g-force file.
        Open(1, set, std::string(c.name) != "a g-force file read into the slot");
        // The settings are reset to a baseline after opening and before the channel is kept, so
        // these setters are not the change under test.
        session.SetTimeAxis(false);
        session.SetPValvePercent(true);
        session.SetGForceScale(1.0);
        session.SetRefLapLength(0);
        session.LoadLap(1, 2);
        KeptLapChannel kept;
        kept.Values = ChartCurveValues::Make({1.0f, 2.0f});
        // KeepChannel returns a shared pointer, which KeptChannel must hand back for the same
        // slot, lap and channel.
        const auto shared = session.KeepChannel(1, 2, kChannelRpm, std::move(kept));
        ASSERT_EQ(session.KeptChannel(1, 2, kChannelRpm), shared) << c.name;
        // A different lap of the same slot and channel finds nothing.
        EXPECT_EQ(session.KeptChannel(1, 3, kChannelRpm), nullptr) << c.name;
        EXPECT_GT(session.LapCurves().Bytes(), 0u) << c.name;
        c.change(*this);
        // After the change, the lookup finds nothing and the kept-curve store is empty.
        EXPECT_EQ(session.KeptChannel(1, 2, kChannelRpm), nullptr) << c.name;
        EXPECT_EQ(session.LapCurves().Bytes(), 0u) << c.name;
    }
}

TEST_F(LapChannels, AChannelTheLapDoesNotFillIsNeverKept)
{
    // A g-force file read for laps 0 to 2 only: loading lap 3 leaves the g-force channels as the lap before had
    // them, and the lap is reported as damaged at every load.
    Open(1, MakeSet(0), false);
    // Three laps are read, so g-force laps 0 to 2 exist and lap 3 has none.
    ASSERT_TRUE(session.Slot(1)->GfcFile->LoadBytes(MakeSet(0).gfc, fft, 3));
    ASSERT_NE(session.Slot(1)->GfcFile->Lap(2), nullptr);
    ASSERT_EQ(session.Slot(1)->GfcFile->Lap(3), nullptr);
    EXPECT_TRUE(session.LapFillsChannel(1, 2, kChannelAccLatitude));
    EXPECT_TRUE(session.LapFillsChannel(1, 2, kChannelRpm));
    EXPECT_FALSE(session.LapFillsChannel(1, 3, kChannelAccLatitude));
    // A lap without its g-force lap counts as filling no channel, rpm included.
    EXPECT_FALSE(session.LapFillsChannel(1, 3, kChannelRpm));
    EXPECT_FALSE(session.LapKeepsEarlierChannels(1, 2));
    EXPECT_TRUE(session.LapKeepsEarlierChannels(1, 3));
    KeptLapChannel kept;
    kept.Values = ChartCurveValues::Make({1.0f});
    // KeepChannel still returns the values for lap 3 but does not store them. The lookup finds
    // nothing and no bytes are kept.
    const auto unkept = session.KeepChannel(1, 3, kChannelAccLatitude, std::move(kept));
    ASSERT_NE(unkept, nullptr);
    EXPECT_EQ(session.KeptChannel(1, 3, kChannelAccLatitude), nullptr);
    EXPECT_EQ(session.LapCurves().Bytes(), 0u);

    // Without any g-force lap the channels are filled by no lap: they may be kept.
    Open(1, MakeSet(0), false);
    // With no g-force lap read at all, lap 3 fills the channel again and keeps no earlier
    // channels.
    EXPECT_TRUE(session.LapFillsChannel(1, 3, kChannelAccLatitude));
    EXPECT_FALSE(session.LapKeepsEarlierChannels(1, 3));
}

TEST_F(LapChannels, ACompanionChannelOfASlotWithoutThatFileIsEmptyWhateverWasComputedBefore)
{
    // Slot 1 has a g-force file, slot 2 none: slot 2's laps never fill the g-force channels, so its viewed lap
    // holds them empty; a channel computed alone must not bring over another slot's or lap's values.
    for (const bool timeAxis : {true, false}) {
        // Both slots are reopened on each axis, slot 2 without a g-force file.
        const std::string name = timeAxis ? "time axis" : "distance axis";
        Open(1, MakeSet(0), true);
        Open(2, MakeSet(3), false);
        session.SetTimeAxis(timeAxis);
        for (const int channel : {kChannelAccLongitude, kChannelAccLatitude}) {
            const TViewingLap fresh = Fresh(2, 2);
            // The full load of slot 2's lap holds each g-force channel empty.
            ASSERT_EQ(fresh.m_GraphData[size_t(channel)].m_Length, 0u) << name;
            TViewingData other, alone;
            float step = 0;
            // Slot 1's lap, channel by channel, with the asked channel last but one.
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                if (ch != channel) {
                    // One TViewingData is reused for slot 1's lap, filled with every channel
                    // except the asked one.
                    ASSERT_TRUE(session.FillLapChannel(1, 2, ch, other, step)) << name;
                }
            }
            // Rpm is filled last, after every other channel of slot 1's lap.
            ASSERT_TRUE(session.FillLapChannel(1, 2, kChannelRpm, other, step)) << name;
            // The asked channel of slot 2 goes into a separate object. Anything it holds could
            // only come from the session's state after slot 1's fills.
            ASSERT_TRUE(session.FillLapChannel(2, 2, channel, alone, step)) << name;
            EXPECT_EQ(alone.m_Length, 0u) << name << " channel " << channel;
            EXPECT_EQ(alone.m_Data, fresh.m_GraphData[size_t(channel)].m_Data) << name << " channel " << channel;
        }
    }
}

namespace {

// Counts the tracks built, so that a load left out shows.
class CountingSession : public Session
{
public:
    using Session::Session;
    // Counts every SetViewLap call on this session, including direct calls.
    int tracksBuilt = 0;
    // Forwards to the base after counting, so behaviour is unchanged.
    void SetViewLap(int slot, int lap) override
    {
        ++tracksBuilt;
        Session::SetViewLap(slot, lap);
    }
};

struct ViewedLapKept : LapChannels
{
    // A second session on the fixture's notifier; the base's members are built first, so the
    // notifier already exists.
    CountingSession counting{notifier};

    void OpenCounting(int slot, const LapSet& set, bool withGfc)
    {
        counting.RenewSlotObjects(slot);
        DriverSlot* s = counting.Slot(slot);
        ASSERT_TRUE(s->LapFile->LoadImage(set.lap));
        s->LapFile->CalcMinMax();
        if (withGfc) {
            ASSERT_TRUE(s->GfcFile->LoadBytes(set.gfc, fft, uint16_t(s->LapFile->m_LastLap + 1)));
        }
        s->Open = true;
        counting.RecomputeOpenDriverCount();
        counting.Laps().SizeForLaps(slot, s->LapFile->m_LastLap);
    }
};

// Compares the track's remapped and raw positions, remapped times, lap number and adjusted
// distance resolution exactly.
void ExpectSameTrack(const TReferenceTrack& expected, const TReferenceTrack& actual, const std::string& where)
{
    const TLapCurveGenerator& e = expected.m_LapCurveGenerator;
    const TLapCurveGenerator& a = actual.m_LapCurveGenerator;
    EXPECT_EQ(a.aRemappedPositionX, e.aRemappedPositionX) << where;
    EXPECT_EQ(a.aRemappedPositionY, e.aRemappedPositionY) << where;
    EXPECT_EQ(a.aRemappedTime, e.aRemappedTime) << where;
    EXPECT_EQ(a.aPositionX, e.aPositionX) << where;
    EXPECT_EQ(a.aPositionY, e.aPositionY) << where;
    EXPECT_EQ(actual.m_LapNumber, expected.m_LapNumber) << where;
    EXPECT_EQ(actual.m_AdjustedDistanceResolution, expected.m_AdjustedDistanceResolution) << where;
}

} // namespace

TEST_F(ViewedLapKept, TheHeldLapIsNotBuiltAgainAndIsWhatAFreshLoadGives)
{
    // Three slots (so no reference lap is viewed by both) on slot 1's reference lap, and without one.
    for (const bool referenceLap : {false, true}) {
        const std::string name = referenceLap ? "reference lap" : "no reference lap";
        for (int slot = 1; slot <= 3; ++slot) {
            OpenCounting(slot, MakeSet(slot), true);
            // Both sessions get the same three slots, each from a set seeded by its slot number.
            Open(slot, MakeSet(slot), true);
        }
        counting.SetTimeAxis(false);
        session.SetTimeAxis(false);
        if (referenceLap) {
            counting.ViewReferenceLap(2);
            session.ViewReferenceLap(2);
        }
        for (int slot = 1; slot <= 3; ++slot) {
            counting.LoadLap(slot, 3);
            const int built = counting.tracksBuilt;
            // ViewingLapHolds is true only for the lap just loaded.
            EXPECT_TRUE(counting.ViewingLapHolds(slot, 3)) << name;
            EXPECT_FALSE(counting.ViewingLapHolds(slot, 2)) << name;
            // Loading the held lap again must not call SetViewLap.
            counting.LoadLap(slot, 3);
            EXPECT_EQ(counting.tracksBuilt, built) << name << " slot " << slot;
            // The same as a session that loads the lap after another one.
            session.LoadLap(slot, 1);
            session.LoadLap(slot, 3);
            ExpectSameChannels(View(slot), *counting.DriverViewingLap(slot), name + " slot " + std::to_string(slot));
            ExpectSameTrack(View(slot).GetTrack(), counting.DriverViewingLap(slot)->GetTrack(),
                            name + " slot " + std::to_string(slot));
        }
    }
}

TEST_F(ViewedLapKept, TheHeldLapIsLoadedAgainWhenAnythingItWasBuiltFromOrAnythingInItChanges)
{
    const LapSet set = MakeSet(0);
    struct Case
    {
        const char* name;
        std::function<void(ViewedLapKept&)> change;
    };
    SmoothingSpline fit;
    const Case cases[] = {
        {"the axis", [](ViewedLapKept& f) { f.counting.SetTimeAxis(true); }},
        {"the power-valve unit", [](ViewedLapKept& f) { f.counting.SetPValvePercent(false); }},
        {"the g-force scale", [](ViewedLapKept& f) { f.counting.SetGForceScale(1.5); }},
        {"the reference length", [](ViewedLapKept& f) { f.counting.SetRefLapLength(437.5); }},
        {"a reference lap", [](ViewedLapKept& f) { f.counting.ViewReferenceLap(3); }},
        {"another selected track", [](ViewedLapKept& f) { f.counting.SetTrackSelected(QStringLiteral("Other")); }},
        {"the slot opened again", [&set](ViewedLapKept& f) { f.OpenCounting(1, set, true); }},
        {"a g-force file read into the slot",
         [&set](ViewedLapKept& f) {
             // Five laps of g-force data are read into a slot opened without them.
             ASSERT_TRUE(f.counting.Slot(1)->GfcFile->LoadBytes(set.gfc, f.fft, kLaps + 1));
         }},
        {"another lap's channels loaded into it", [](ViewedLapKept& f) { f.counting.LoadLapChannels(1, 3); }},
        {"another lap's channels filled on its track", [](ViewedLapKept& f) { f.counting.UpdateViewData(1, 3); }},
        {"another lap's track built", [](ViewedLapKept& f) { f.counting.SetViewLap(1, 3); }},
        {"a channel smoothed",
         [&fit](ViewedLapKept& f) { f.counting.DriverViewingLap(1)->Smoothing(kChannelSpeed, fit, 0.5); }},
    };
    for (const Case& c : cases) {
        // Only the g-force case opens slot 1 without its g-force file.
        const bool withGfc = std::string(c.name) != "a g-force file read into the slot";
        OpenCounting(1, set, withGfc);
        OpenCounting(2, MakeSet(2), true);
        counting.SetTimeAxis(false);
        counting.SetPValvePercent(true);
        counting.SetGForceScale(1.0);
        counting.SetRefLapLength(0);
        counting.LoadLap(1, 2);
        ASSERT_TRUE(counting.ViewingLapHolds(1, 2)) << c.name;
        // Each change must clear the held state.
        c.change(*this);
        EXPECT_FALSE(counting.ViewingLapHolds(1, 2)) << c.name;
        // The count is read after the change, because one case calls SetViewLap directly, and that
        // call is counted too.
        const int built = counting.tracksBuilt;
        counting.LoadLap(1, 2);
        // The next load of lap 2 builds the track exactly once.
        EXPECT_EQ(counting.tracksBuilt, built + 1) << c.name;
        // What it holds now is what a fresh session's load gives under the same settings.
        Open(1, set, withGfc || std::string(c.name) == "a g-force file read into the slot");
        Open(2, MakeSet(2), true);
        session.SetTimeAxis(counting.TimeAxis());
        session.SetPValvePercent(counting.PValvePercent());
        session.SetGForceScale(counting.GForceScale());
        // The plain session copies the counting session's settings back through its getters.
        session.SetRefLapLength(counting.RefLapLength());
        if (std::string(c.name) == "a reference lap") {
            session.ViewReferenceLap(3);
            // The length is set again after viewing the reference lap, so it equals the counting
            // session's value even though viewing sets a length of its own.
            session.SetRefLapLength(counting.RefLapLength());
        }
        session.LoadLap(1, 2);
        ExpectSameChannels(View(1), *counting.DriverViewingLap(1), c.name);
        ExpectSameTrack(View(1).GetTrack(), counting.DriverViewingLap(1)->GetTrack(), c.name);
    }
}

TEST_F(ViewedLapKept, ALapThatLacksItsCompanionLapIsLoadedEveryTime)
{
    // Lap 3 has no g-force lap: its g-force channels keep the lap before, and every load reports it.
    OpenCounting(1, MakeSet(0), false);
    // Three laps are read, so g-force laps 0 to 2 exist and lap 3 lacks its companion lap.
    ASSERT_TRUE(counting.Slot(1)->GfcFile->LoadBytes(MakeSet(0).gfc, fft, 3));
    counting.LoadLap(1, 3);
    // A lap without its g-force lap is never held.
    EXPECT_FALSE(counting.ViewingLapHolds(1, 3));
    const int built = counting.tracksBuilt;
    counting.LoadLap(1, 3);
    // Each load of lap 3 therefore builds the track again.
    EXPECT_EQ(counting.tracksBuilt, built + 1);
    counting.LoadLap(1, 2);
    // Lap 2 has its g-force lap, so it is held after loading.
    EXPECT_TRUE(counting.ViewingLapHolds(1, 2));
}
