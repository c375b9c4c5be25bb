// Tests of the session: slot accessors, the lifetime of the reference lap's track, the axis, the reference lap
// seen by two drivers, the refit of the selected track, the highlight and the announcements.
#include "session/Session.h"
#include "model/channels/ViewingData.h"
#include "model/channels/ViewingLap.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/Common.h"
#include "model/lapfile/LapFile.h"
#include "model/numeric/SmoothingSpline.h"
#include "session/SessionNotifier.h"
#include "support/LapImageBuilder.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Laps of 60 samples over 300 m; lap 2 is the longest (its wheel pulses say 330 m).
QByteArray ThreeLapImage(double secondLapMetres = 330.0)
{
    LapImageBuilder b;
    b.Settings().wheelSize = 1000;
    b.Settings().wheelMagnets = 2;
    for (int i = 0; i < 3; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(60, i == 1 ? secondLapMetres : 300.0, 1000, 2, i);
        lap.lapTime = uint16_t(3000 + i * 10);
        b.AddLap(lap);
    }
    return b.Build();
}

struct SessionFixture : ::testing::Test
{
    SessionNotifier notifier;
    Session session{notifier};

    void OpenSlot(int slot, double secondLapMetres = 330.0)
    {
        session.RenewSlotObjects(slot);
        DriverSlot* s = session.Slot(slot);
        ASSERT_TRUE(s->LapFile->LoadImage(ThreeLapImage(secondLapMetres)));
        s->LapFile->CalcMinMax();
        s->Open = true;
        session.RecomputeOpenDriverCount();
        session.Laps().SizeForLaps(slot, s->LapFile->m_LastLap);
    }
};

} // namespace

TEST_F(SessionFixture, AccessorsAreSafeForEveryNumberAndEmptySlots)
{
    for (int n : {-1, 0, 4, 255}) {
        EXPECT_EQ(session.Slot(n), nullptr) << n;
        EXPECT_EQ(session.DriverLapFile(n), nullptr) << n;
        EXPECT_EQ(session.DriverViewingLap(n), nullptr) << n;
        EXPECT_FALSE(session.SlotOpen(n)) << n;
        EXPECT_TRUE(session.SlotFileName(n).isEmpty()) << n;
        session.SetViewLap(n, 1);
        session.UpdateViewData(n, 1);
        session.LoadLap(n, 1);
    }
    // An empty slot has a viewing lap but no lap file; viewing a lap in it does nothing.
    EXPECT_EQ(session.DriverLapFile(2), nullptr);
    ASSERT_NE(session.DriverViewingLap(2), nullptr);
    session.SetViewLap(2, 1);
    EXPECT_EQ(session.DriverViewingLap(2)->m_LapNumber, 0);
    // Only an open slot can be marked modified.
    session.SetSlotModified(2, true);
    EXPECT_FALSE(session.SlotModified(2));
}

TEST_F(SessionFixture, DriverNamesComeFromTheSetupSheetElseTheRole)
{
    EXPECT_EQ(session.DriverName(1), "Reference Driver");
    EXPECT_EQ(session.DriverName(2), "Compare Driver 1");
    EXPECT_EQ(session.DriverName(3), "Compare Driver 2");
    int announced = 0;
    QObject::connect(&notifier, &SessionNotifier::SetupChanged, &notifier, [&](int slot) {
        EXPECT_EQ(slot, 2);
        ++announced;
    });
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::DriverNameCombo, "Ada");
    sheet.SetCombo(SetupFieldId::GearingRearCombo, "82");
    session.SetSlotSetup(2, sheet);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(session.DriverName(2), "Ada");
    EXPECT_EQ(session.DriverName(1), "Reference Driver");
    // Closing a slot keeps its sheet.
    session.EmptySlot(2);
    EXPECT_EQ(session.DriverName(2), "Ada");
    EXPECT_EQ(session.SlotSetup(2).Combo(SetupFieldId::GearingRearCombo), "82");
    // Numbers that are no slot hold nothing and take nothing.
    session.SetSlotSetup(0, sheet);
    session.SetSlotSetup(4, sheet);
    EXPECT_EQ(session.SlotSetup(0), KartSetupData());
    EXPECT_EQ(session.SlotSetup(4), KartSetupData());
    EXPECT_EQ(announced, 1);
}

TEST_F(SessionFixture, ReferenceLapTrackNamesNothingOnceSlotOneIsClosedOrReopened)
{
    OpenSlot(1);
    EXPECT_EQ(session.RefLapTrack(), nullptr);
    session.ViewReferenceLap(2);
    ASSERT_EQ(session.RefLapTrack(), &session.DriverViewingLap(1)->GetTrack());
    const TLapFile& file = *session.DriverLapFile(1);
    EXPECT_FLOAT_EQ(float(session.RefLapLength()),
                    TCommon::Count2Meter(file.Split(2, 0)->m_Wheel, file.m_WheelSize, file.m_WheelMagnets));
    EXPECT_EQ(session.DriverViewingLap(1)->m_LapNumber, 2);

    // Another slot changes nothing of it; slot 1 re-opened or closed drops it.
    OpenSlot(2);
    EXPECT_NE(session.RefLapTrack(), nullptr);
    OpenSlot(1);
    EXPECT_EQ(session.RefLapTrack(), nullptr);
    session.ViewReferenceLap(1);
    EXPECT_NE(session.RefLapTrack(), nullptr);
    session.EmptySlot(1);
    EXPECT_EQ(session.RefLapTrack(), nullptr);
    EXPECT_EQ(session.DriverLapFile(1), nullptr);
    // Loading a lap without a reference track keeps the viewing lap's own.
    session.LoadLap(2, 3);
    EXPECT_EQ(session.DriverViewingLap(2)->m_LapNumber, 3);
}

TEST_F(SessionFixture, WithTwoDriversBothViewTheReferenceLapOnItsTrack)
{
    OpenSlot(1);
    OpenSlot(2);
    ASSERT_EQ(session.OpenDriverCount(), 2);
    session.LoadLap(2, 3);
    session.ViewReferenceLap(2);
    EXPECT_EQ(session.DriverViewingLap(1)->m_LapNumber, 2);
    EXPECT_EQ(session.DriverViewingLap(2)->m_LapNumber, 2);
    // Both placed on the same length: the reference lap's.
    const float step1 = session.DriverViewingLap(1)->GetDistanceResolution();
    const float step2 = session.DriverViewingLap(2)->GetDistanceResolution();
    EXPECT_GT(step1, 0.0f);
    EXPECT_FLOAT_EQ(step1, step2);

    // With three drivers slot 2 keeps what it viewed.
    OpenSlot(3);
    session.LoadLap(2, 3);
    session.ViewReferenceLap(1);
    EXPECT_EQ(session.DriverViewingLap(1)->m_LapNumber, 1);
    EXPECT_EQ(session.DriverViewingLap(2)->m_LapNumber, 3);
}

TEST_F(SessionFixture, ThePowerValveUnitReachesEveryLapFilledAfterItChanges)
{
    // The example session's reference driver logged the power valve.
    session.RenewSlotObjects(1);
    DriverSlot& slot = *session.Slot(1);
    const QString base = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA");
    ASSERT_TRUE(slot.LapFile->LoadFile(base + ".lap"));
    slot.LapFile->CalcMinMax();
    SmoothingSpline fit;
    ASSERT_TRUE(slot.PValveFile->LoadFile(base + ".pwv", uint16_t(slot.LapFile->m_LastLap + 1), fit));
    slot.Open = true;
    session.RecomputeOpenDriverCount();
    const int lap = slot.LapFile->m_BestLap;
    const TPValveLapRecording& recording = *std::as_const(*slot.PValveFile).Lap(lap);
    ASSERT_GT(recording.m_NumSamples, 10u) << "lap " << lap << " of " << slot.LapFile->m_LastLap;

    EXPECT_TRUE(session.PValvePercent()); // percent unless chosen otherwise
    const auto valveMax = [&] {
        session.LoadLap(1, lap);
        return session.DriverViewingLap(1)->m_GraphData[kChannelPowerValve].m_Max;
    };
    const float percent = valveMax();
    EXPECT_TRUE(recording.m_Percent);
    session.SetPValvePercent(false);
    const float millimetres = valveMax();
    EXPECT_FALSE(recording.m_Percent);
    // Each fill took its values from the recording's array of that unit.
    const auto largest = [&](const std::vector<double>& values) {
        return float(*std::max_element(values.begin(), values.begin() + recording.m_NumSamples));
    };
    EXPECT_LE(percent, largest(recording.m_SampleRealPer) + 0.01f);
    EXPECT_GT(percent, largest(recording.m_SampleRealPer) * 0.5f);
    EXPECT_LE(millimetres, largest(recording.m_SampleReal) + 0.01f);
    EXPECT_GT(millimetres, largest(recording.m_SampleReal) * 0.5f);
    EXPECT_NE(percent, millimetres);
}

// Records the order in which laps are viewed and filled.
class OrderSession : public Session
{
public:
    using Session::Session;
    QStringList calls;
    void SetViewLap(int slot, int lap) override
    {
        calls << QStringLiteral("view %1:%2").arg(slot).arg(lap);
        Session::SetViewLap(slot, lap);
    }
    void UpdateViewData(int slot, int lap) override
    {
        calls << QStringLiteral("fill %1:%2").arg(slot).arg(lap);
        Session::UpdateViewData(slot, lap);
    }
};

TEST(SessionOrder, EveryLapIsViewedBeforeItsChannelsAreFilled)
{
    SessionNotifier notifier;
    OrderSession session(notifier);
    for (int slot = 1; slot <= 2; ++slot) {
        session.RenewSlotObjects(slot);
        ASSERT_TRUE(session.Slot(slot)->LapFile->LoadImage(ThreeLapImage()));
        session.Slot(slot)->Open = true;
    }
    session.RecomputeOpenDriverCount();
    session.ViewReferenceLap(2);
    EXPECT_EQ(session.calls, (QStringList{"view 1:2", "view 1:2", "fill 1:2", "view 2:2", "fill 2:2"}));
}

TEST_F(SessionFixture, WithTwoDriversTheCompareLapIsFilledOnTheReferenceLapsTrack)
{
    // Slot 2's own lap 2 is 30 m shorter than slot 1's and slot 2 last viewed lap 3: only the reference lap's
    // track gives both slots the same distance steps at the same times.
    OpenSlot(1, 330.0);
    OpenSlot(2, 300.0);
    session.LoadLap(2, 3);
    session.ViewReferenceLap(2);
    const TViewingData& reference = session.DriverViewingLap(1)->m_GraphData[20];
    const TViewingData& compare = session.DriverViewingLap(2)->m_GraphData[20];
    ASSERT_GT(reference.GetLength(), 0u);
    ASSERT_EQ(compare.GetLength(), reference.GetLength());
    for (std::uint32_t i = 0; i < reference.GetLength(); ++i)
        ASSERT_FLOAT_EQ(compare.GetValue(i), reference.GetValue(i)) << i;
}

TEST_F(SessionFixture, RefitAnnouncesOnlyWhileATrackIsSelected)
{
    QSignalSpy track(&notifier, &SessionNotifier::ReferenceTrackChanged);
    session.RefitReferenceTrack();
    EXPECT_EQ(track.count(), 0);
    session.SetTrackSelected("Circuit");
    track.clear();
    session.RefitReferenceTrack(); // no reference lap yet: the selected track stays as it is
    EXPECT_EQ(track.count(), 1);
}

TEST_F(SessionFixture, AxisAnnouncesEachChangeOnce)
{
    QSignalSpy axis(&notifier, &SessionNotifier::AxisChanged);
    session.SetTimeAxis(true);
    session.SetTimeAxis(true);
    session.SetTimeAxis(false);
    ASSERT_EQ(axis.count(), 2);
    EXPECT_TRUE(axis.at(0).at(0).toBool());
    EXPECT_FALSE(axis.at(1).at(0).toBool());
}

TEST_F(SessionFixture, StaleHighlightIsDropped)
{
    OpenSlot(1);
    struct Case
    {
        std::vector<int> checked;
        int highlighted;
        bool kept;
    };
    const Case cases[] = {
        {{1, 2}, 2, true},
        {{2}, 2, false}, // fewer than two checked laps
        {{1, 3}, 2, false}, // the highlighted lap is not checked
    };
    for (const Case& c : cases) {
        LapSelection& laps = session.Laps();
        laps.UncheckAll(1);
        for (int lap : c.checked)
            laps.SetLapChecked(1, lap, true);
        laps.SetCheckedLapCount(1, laps.Recount(1));
        laps.SetHighlightedLap(1, c.highlighted);
        laps.SetHighLightDriver(1);
        QSignalSpy changed(&notifier, &SessionNotifier::HighlightChanged);
        session.DropStaleHighlight();
        EXPECT_EQ(laps.HighlightedLap(1), c.kept ? c.highlighted : 0);
        EXPECT_EQ(laps.HighLightDriver(), c.kept ? 1 : 0);
        EXPECT_EQ(changed.count(), c.kept ? 0 : 1);
    }
}

TEST(LapSelectionTest, MatrixIsSizedByTheFileAndSafeOutsideIt)
{
    LapSelection laps;
    laps.SizeForLaps(2, 5);
    EXPECT_EQ(laps.LapCheckedSize(2), 6);
    laps.SetLapChecked(2, 5, true);
    laps.SetLapChecked(2, 6, true); // outside: nothing
    laps.SetLapChecked(0, 1, true);
    laps.SetLapChecked(4, 1, true);
    EXPECT_TRUE(laps.LapChecked(2, 5));
    EXPECT_FALSE(laps.LapChecked(2, 6));
    EXPECT_FALSE(laps.LapChecked(0, 1));
    EXPECT_EQ(laps.Recount(2), 1);
    EXPECT_EQ(laps.FirstCheckedLap(2), 5);
    // Growing keeps the laps that stay.
    laps.SizeForLaps(2, 8);
    EXPECT_TRUE(laps.LapChecked(2, 5));
    laps.SetReferenceLap(3);
    laps.SetHighlightedLap(2, 5);
    laps.SetHighLightDriver(2);
    laps.ClearSlot(2);
    EXPECT_EQ(laps.LapCheckedSize(2), 0);
    EXPECT_EQ(laps.HighLightDriver(), 0);
    EXPECT_EQ(laps.ReferenceLap(), 3); // slot 1's, untouched by slot 2
    laps.ClearSlot(1);
    EXPECT_EQ(laps.ReferenceLap(), 0);
}
