// The report data sets: their exact field names, records and values from the session and its lap files, and the
// window each picture field names.
#include "app/reports/GraphDataSet.h"
#include "app/reports/LapDataSet.h"
#include "app/reports/SetupDataSet.h"
#include "app/reports/SetupSheetTexts.h"
#include "support/ReportTestSession.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Fields are compared in order against the names templates bind to, so a renamed or moved field
// shows up here.
TEST(ReportDataSets, FieldNamesAreExactlyThoseTheTemplatesUse)
{
    EXPECT_EQ(LapDataSet::Fields().join(' '),
              "LapNo LapTime MinRPM MaxRPM AvgRPM MinSpeed MaxSpeed AvgSpeed MinTemp1 MaxTemp1 AvgTemp1 MinTemp2 "
              "MaxTemp2 AvgTemp2 MinTemp3 MaxTemp3 AvgTemp3 MinInfra1 MaxInfra1 AvgInfra1 MinInfra2 MaxInfra2 "
              "AvgInfra2 MinInfra3 MaxInfra3 AvgInfra3 MinInfra4 MaxInfra4 AvgInfra4 AmbientTemp TireNo EngineNo "
              "RunNo Enabled NewRun Best Worst Rolling");
    QStringList setup = SetupDataSet::Fields();
    // Spot checks by position: 0 to 11, the eight split points from 67 to 76, 77, 79, and the last
    // two from 105.
    EXPECT_EQ(setup.size(), 106);
    EXPECT_EQ(setup.mid(0, 12).join(' '),
              "RaceName RaceClass RaceSession RaceDate RaceTime TrackName TrackCountry "
              "TrackCity DriverName DriverHeight DriverWeight DriverExtraWeight");
    EXPECT_EQ(setup.mid(66, 10).join(' '),
              "EngineGearingRear EngineComment SplitPoint1 SplitPoint2 SplitPoint3 "
              "SplitPoint4 SplitPoint5 SplitPoint6 SplitPoint7 SplitPoint8");
    EXPECT_EQ(setup[76], "LaptimerLaps");
    EXPECT_EQ(setup[78], "LaptimeStroke") << "spelt without the r of Laptimer";
    EXPECT_EQ(setup.mid(104).join(' '), "LaptimerAUX LaptimerRecv2");
    // removeDuplicates returns how many it removed, so 0 means every name is distinct.
    EXPECT_EQ(setup.removeDuplicates(), 0);
    EXPECT_EQ(GraphDataSet::Fields().join(' '),
              "RPMGraph SpeedGraph Temp1Graph Temp2Graph Temp3Graph AmbientGraph BatteryGraph PValveGraph SlipGraph "
              "BrakeGraph LongitudeGraph GPSGraph InfraredGraph LatitudeGraph DeltaTimeGraph MultiGraph TorqueGraph "
              "SpeedRPMGraph LambdaGraph PValveRPMGraph TrackMap TrackScale TimingChart MinMaxChart DistiChart");
    // Without a picture provider the graph set still reports its description and has no records.
    GraphDataSet graphs(nullptr);
    EXPECT_EQ(graphs.Description(), "Pictures from graphs");
    EXPECT_EQ(graphs.RecordCount(), 0);
}

TEST(ReportDataSets, PictureFieldsNameTheirWindows)
{
    // Window numbers are not list positions: they count 1 to 16 up to MultiGraph, then
    // TorqueGraph, 17th in the list, is window 18 and LambdaGraph, 19th, is window 21.
    const struct
    {
        const char* field;
        ReportPictureKind kind;
        int number;
    } cases[] = {
        {"RPMGraph", ReportPictureKind::Graph, 1},        {"BrakeGraph", ReportPictureKind::Graph, 10},
        {"MultiGraph", ReportPictureKind::Graph, 16},     {"TorqueGraph", ReportPictureKind::Graph, 18},
        {"SpeedRPMGraph", ReportPictureKind::Graph, 19},  {"LambdaGraph", ReportPictureKind::Graph, 21},
        {"PValveRPMGraph", ReportPictureKind::Graph, 22}, {"TrackMap", ReportPictureKind::TrackMap, 0},
        {"TrackScale", ReportPictureKind::TrackScale, 0}, {"TimingChart", ReportPictureKind::Chart, 1},
        {"MinMaxChart", ReportPictureKind::Chart, 2},     {"DistiChart", ReportPictureKind::Chart, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ReportPictureKind kind{};
        int number = -1;
        ASSERT_TRUE(GraphDataSet::SourceOf(c.field, &kind, &number));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(number, c.number);
    }
    ReportPictureKind kind{};
    int number = 0;
    // The lookup matches case exactly, so "speedgraph" is not found.
    EXPECT_FALSE(GraphDataSet::SourceOf("speedgraph", &kind, &number));
}

class RecordingPictures : public ReportPictureProvider
{
public:
    std::vector<ReportPictureRequest> requests;
    // While false, requests return a null image, standing in for a window that is not open.
    bool open = false; // the windows asked for are open
    QImage ReportPicture(const ReportPictureRequest& request) override
    {
        requests.push_back(request);
        if (!open)
            return QImage();
        QImage image(request.size, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
};

TEST(ReportDataSets, PicturesComeFromTheProviderAtTheAskedSize)
{
    RecordingPictures pictures;
    GraphDataSet graphs(&pictures);
    // Record 0, the field, the size asked for, and a tag passed on unchanged in the request.
    ReportPictureQuery query{0, "SpeedGraph", QSize(300, 120), "Speed"};
    EXPECT_TRUE(graphs.Picture(query).isNull()) << "the speed graph window is not open";
    pictures.open = true;
    EXPECT_EQ(graphs.Picture(query).size(), QSize(300, 120));
    query.field = "NoSuchGraph";
    EXPECT_TRUE(graphs.Picture(query).isNull());
    // Three calls but two requests: the unknown field never reaches the provider, and the second
    // request carries Graph 2 and the tag.
    ASSERT_EQ(pictures.requests.size(), 2u);
    EXPECT_EQ(pictures.requests[1].kind, ReportPictureKind::Graph);
    EXPECT_EQ(pictures.requests[1].number, 2);
    EXPECT_EQ(pictures.requests[1].tag, "Speed");
    EXPECT_TRUE(GraphDataSet(nullptr).Picture({0, "SpeedGraph", QSize(10, 10), {}}).isNull());
}

TEST(ReportDataSets, LapRecordsAreTheSelectedSlotsLaps)
{
    ReportTestSession t;
    LapDataSet laps(t.session);
    EXPECT_EQ(laps.RecordCount(), 0) << "no slot open";
    // Lap 2 is hidden and closes run 1; record r is lap r + 1.
    TLapFile& file = t.Open(
        1,
        MakeTestLapFile(
            2, {{4512, {2000, 1512, 1000}}, {4700, {2100, 1600, 1000}, true, true}, {4405, {1905, 1500, 1000}}}));
    EXPECT_EQ(laps.RecordCount(), 3);
    EXPECT_EQ(laps.Value(0, "LapNo"), ReportValue(qint64(1)));
    // Time 4512 comes out as the text "0:45:12"; lap 3 is compared with the file's own GetTime.
    EXPECT_EQ(laps.Value(0, "LapTime"), ReportValue(QStringLiteral("0:45:12")));
    EXPECT_EQ(laps.Value(2, "LapTime"), ReportValue(file.GetTime(3, 0)));
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Each statistic is read from the lap's Split(lap, 0) entry and converted to the field's
        // value type.
        const TSplitData& e = *file.Split(r + 1, 0);
        EXPECT_EQ(laps.Value(r, "MaxRPM"), ReportValue(qint64(e.m_MaxRPM)));
        EXPECT_EQ(laps.Value(r, "MinRPM"), ReportValue(qint64(e.m_MinRPM)));
        EXPECT_EQ(laps.Value(r, "MaxSpeed"), ReportValue(double(e.m_MaxKmh)));
        EXPECT_EQ(laps.Value(r, "AvgSpeed"), ReportValue(double(e.m_AvgKMH)));
        EXPECT_EQ(laps.Value(r, "AvgTemp3"), ReportValue(double(e.m_AvgTemp3)));
        EXPECT_EQ(laps.Value(r, "MaxInfra4"), ReportValue(double(e.m_MaxInfra4)));
        EXPECT_EQ(laps.Value(r, "AmbientTemp"), ReportValue(double(e.m_EnvTemp)));
        EXPECT_EQ(laps.Value(r, "RunNo"), ReportValue(qint64(e.m_RunNo)));
        EXPECT_EQ(laps.Value(r, "TireNo"), ReportValue(qint64(e.m_Tire)));
        EXPECT_EQ(laps.Value(r, "Best"), ReportValue(e.m_Best));
        EXPECT_EQ(laps.Value(r, "NewRun"), ReportValue(e.m_NewRun));
    }
    EXPECT_EQ(laps.Value(1, "Enabled"), ReportValue(false)) << "lap 2 is hidden";
    EXPECT_EQ(laps.Value(2, "Best"), ReportValue(true)) << "lap 3 is the best shown lap";
    EXPECT_EQ(laps.Value(0, "RunNo"), ReportValue(qint64(1)));
    EXPECT_EQ(laps.Value(2, "RunNo"), ReportValue(qint64(2))) << "lap 2 closes run 1";
    // Rows out of range and misspelt field names give an empty ReportValue.
    EXPECT_EQ(laps.Value(3, "LapNo"), ReportValue()) << "beyond the last lap";
    EXPECT_EQ(laps.Value(-1, "LapNo"), ReportValue());
    EXPECT_EQ(laps.Value(0, "lapno"), ReportValue()) << "field names match exactly";
    // A selected slot above the highest open one gives nothing.
    t.session.SetSelectedDriver(2);
    EXPECT_EQ(laps.RecordCount(), 0);
    EXPECT_EQ(laps.Value(0, "LapNo"), ReportValue());
}

class FakeSheets : public SetupSheetTexts
{
public:
    std::map<std::pair<int, QString>, QString> texts;
    QString SetupFieldText(int slot, const QString& field) const override
    {
        const auto found = texts.find({slot, field});
        return found == texts.end() ? QString() : found->second;
    }
};

TEST(ReportDataSets, SetupRecordsAreTheOpenSlots)
{
    ReportTestSession t;
    // Split points 320 and 710 with a split count of 2, so entries from the third on are not
    // reported.
    t.Open(1, MakeTestLapFile(2, {{4512, {2000, 1512, 1000}}}, {320, 710, 0, 0, 0, 0, 0, 65535}));
    t.Open(2, MakeTestLapFile(0, {{4512}}));
    KartSetupData anna;
    // Slot 1's setup: the gearing entries feed EngineGearingFront and EngineGearingRear.
    anna.SetCombo(SetupFieldId::DriverNameCombo, "Anna");
    anna.SetCombo(SetupFieldId::GearingFrontCombo, "10");
    anna.SetCombo(SetupFieldId::GearingRearCombo, "82");
    t.session.SetSlotSetup(1, anna);
    SetupDataSet setup(t.session, nullptr);
    EXPECT_EQ(setup.RecordCount(), 2);
    EXPECT_EQ(setup.Value(0, "SplitPoint1"), ReportValue(qint64(320)));
    EXPECT_EQ(setup.Value(0, "SplitPoint2"), ReportValue(qint64(710)));
    EXPECT_EQ(setup.Value(0, "SplitPoint3"), ReportValue()) << "past the file's split count";
    EXPECT_EQ(setup.Value(0, "SplitPoint8"), ReportValue()) << "past the file's split count";
    EXPECT_EQ(setup.Value(1, "SplitPoint1"), ReportValue()) << "a file without split points";
    EXPECT_EQ(setup.Value(0, "DriverName"), ReportValue(QStringLiteral("Anna")));
    EXPECT_EQ(setup.Value(0, "EngineGearingFront"), ReportValue(QStringLiteral("10")));
    EXPECT_EQ(setup.Value(0, "EngineGearingRear"), ReportValue(QStringLiteral("82")));
    // Without sheet texts, a sheet field is an empty string, which differs from the empty
    // ReportValue of an unknown record.
    EXPECT_EQ(setup.Value(0, "RaceName"), ReportValue(QString())) << "no sheet: the sheet's fields are empty";
    // Records run over slots 1 and 2; record 2 would be slot 3, which is not open.
    EXPECT_EQ(setup.Value(2, "DriverName"), ReportValue()) << "slot 3 is not open";
    EXPECT_EQ(setup.Value(0, "SplitPoint9"), ReportValue());

    FakeSheets sheets;
    // Sheet texts are keyed by slot number while Value takes a record index: slot 2 is record 1.
    sheets.texts[{2, "LaptimerAUX"}] = "G-Force sensor";
    sheets.texts[{1, "DriverName"}] = "Anna B.";
    SetupDataSet withSheets(t.session, &sheets);
    EXPECT_EQ(withSheets.Value(1, "LaptimerAUX"), ReportValue(QStringLiteral("G-Force sensor")));
    // With sheet texts, DriverName gives the sheet's "Anna B." instead of the setup entry "Anna".
    EXPECT_EQ(withSheets.Value(0, "DriverName"), ReportValue(QStringLiteral("Anna B.")));
    // Split points still come from the lap file when sheet texts are given.
    EXPECT_EQ(withSheets.Value(0, "SplitPoint2"), ReportValue(qint64(710)));
    EXPECT_EQ(withSheets.Value(0, "NotAField"), ReportValue());
}

} // namespace
