// The figures of the lap data table, the timer page, the data information window and the min/max chart in the
// desktop's locale: a Dane or an Italian reads "1,140 m" as 1.14 metres.
#include "TableTestFiles.h"
#include "model/channels/ViewingLap.h"
#include "model/setup/LaptimerPageTexts.h"
#include "platform/ColourScheme.h"
#include "platform/statchart/StatChartModel.h"
#include "platform/statchart/StatChartRenderer.h"
#include "support/ScopedDefaultLocale.h"
#include "views/charts/StatisticsCharts.h"
#include "views/datainfo/DataInfoTable.h"
#include "views/tables/LapFigureTable.h"

#include <functional>

namespace {

// One lap whose whole-lap figures are set by hand: 1,140 m long, engine speeds in the thousands.
std::unique_ptr<TLapFile> FigureFile()
{
    // Two laps without split points; both get the same whole-lap figures below, so a view that
    // picks the first shown lap sees the same numbers either way.
    auto f = MakeTableLapFile(0, {{6123}, {6200}});
    // Speed and the first temperature channel are marked as logged, which the speed and
    // temperature cases below rely on.
    f->m_SpeedEnabled = f->m_Temp1Enabled = true;
    for (int lap = 1; lap <= 2; ++lap) {
        // Split 0 of a lap holds its whole-lap figures, the ones the lap data table and the
        // min/max chart read.
        TSplitData& e = *f->Split(lap, 0);
        e.m_MinRPM = 2345;
        e.m_MaxRPM = 8743;
        e.m_AvgRPM = 6789.4f;
        // Shown with one decimal: 35.25 is expected as "35,2" and 119.94 as "119,9" in Danish and
        // Italian.
        e.m_MinKmh = 35.25;
        e.m_MaxKmh = 119.94;
        e.m_AvgKMH = 80.04f;
        e.m_Wheel = 1140; // pulses of a 1000 mm wheel with one magnet: metres
        // Expected as "21,4 °C" in the lap data table's column 10.
        e.m_EnvTemp = 21.44;
    }
    // Read by the timer page: 13757 is expected as "13.757 RPM", grouped with the locale's dot.
    f->m_LastMaxRPM = 13757;
    f->m_LastMaxSpeed = 119.94;
    f->m_SpeedString = QStringLiteral("km/h");
    f->m_TempString = QStringLiteral("\u00B0C");
    // Expected on the timer page as "12.345 km".
    f->m_MSBTotalTire = 12345;
    // Serial number and version are not grouped: 4711 stays "4711" and 205 shows as "V2.05" with a
    // point in every locale tested.
    f->m_SerialNo = 4711;
    f->m_VersionNo = 205;
    return f;
}

// Builds the whole lap data table and reads row 1, the first lap below the caption row.
QString LapDataCell(const TLapFile& f, int column)
{
    const auto t = LapFigureTable::Build(LapFigureTable::Kind::LapData, f, TableStyle::ForScheme(SchemeBlue),
                                         TemperatureNames{{"Water", "Exhaust", "Oil"}});
    return t->Cell(1, column).text;
}

// The C locale is passed here in every case, yet the expected texts change with the default locale
// the tests set, so this page's figures follow the default locale, not this argument.
QString TimerPage(const TLapFile& f, const char* label)
{
    return LaptimerPageTextsFor(f, QLocale::c()).Text(QLatin1String(label));
}

// The data information column of a viewed lap whose channels hold one value each, at sample 3.
QString DataInfo(const TLapFile& f, int channel, float value, int row)
{
    TViewingLap view;
    // A fixed distance resolution for the reference track; the position case's expected "1,5 m" is
    // computed under it.
    view.m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
    // RPM, speed and position are always filled; the channel under test, listed again when it is
    // one of them, gets the given value in every pass because each pass compares ch with channel.
    for (int ch : {int(kChannelRpm), int(kChannelSpeed), int(kChannelPosition), channel}) {
        TViewingData& data = view.m_GraphData[size_t(ch)];
        // Five samples, so sample 3, which the column reads, exists.
        data.SetSize(5);
        for (uint32_t i = 0; i < 5; ++i)
            data.SetValue(i, ch == channel ? value : 1.0f);
    }
    // Every row is accepted, and each row label is "S" followed by its number.
    const DataInfoRows rows =
        BuildDataInfoRows([](const QString&) { return true; }, [](int row) { return QStringLiteral("S%1").arg(row); });
    // Row 0 means the speed row, whose index comes from the built rows rather than a named
    // constant.
    const int shown = row > 0 ? row : rows.SpeedRow;
    // The column is read at sample 3; the 7 in the input is what the lap number case expects as
    // "7".
    return DataInfoColumn(rows, 3, DataColumnInput{7, &f, &view, false, true})[size_t(shown)];
}

// The value label the min/max chart draws over the first lap's band or candle.
QString MinMaxLabel(const TLapFile& f, uint8_t dataType, bool low)
{
    StatChartModel chart;
    SetupStatChart(chart, ChartMinMax);
    StatChartOptions o;
    o.ChartType = ChartTypeBand;
    o.DataType = dataType;
    o.ShowValues = true;
    BuildMinMaxChart(chart, &f, o);
    // Series 0 is the band, and its first point belongs to the first shown lap.
    const StatSeries& band = chart.Series(0);
    // An empty series yields an empty string, so a missing point fails the comparison instead of
    // indexing past the end; Low is the band's minimum, Value its maximum.
    return band.Points.empty() ? QString()
                               : StatChartValueText(band.ValueFormat, low ? band.Points[0].Low : band.Points[0].Value);
}

struct ShownCase
{
    const char* what;
    std::function<QString(const TLapFile&)> shown;
    const char* expected; // the same in Danish and Italian
};

// Each expectation holds in both Danish and Italian: a dot groups thousands and a comma separates
// decimals, while the lap number, the serial number and the version stay as written.
const ShownCase kCases[] = {
    {"lap data: lap number", [](const TLapFile& f) { return LapDataCell(f, 0); }, "1"},
    {"lap data: the lap's lowest RPM", [](const TLapFile& f) { return LapDataCell(f, 3); }, "2.345"},
    {"lap data: the lap's highest RPM", [](const TLapFile& f) { return LapDataCell(f, 4); }, "8.743"},
    {"lap data: the lowest speed", [](const TLapFile& f) { return LapDataCell(f, 5); }, "35,2"},
    {"lap data: the highest speed", [](const TLapFile& f) { return LapDataCell(f, 6); }, "119,9"},
    {"lap data: the lap length", [](const TLapFile& f) { return LapDataCell(f, 7); }, "1.140 m"},
    {"lap data: the ambient temperature", [](const TLapFile& f) { return LapDataCell(f, 10); }, "21,4 \u00B0C"},
    {"timer page: the last highest RPM", [](const TLapFile& f) { return TimerPage(f, "SetupLastRPMLabel"); },
     "13.757 RPM"},
    {"timer page: the last highest speed", [](const TLapFile& f) { return TimerPage(f, "SetupLastSpeedLabel"); },
     "119,9 km/h"},
    {"timer page: the total distance", [](const TLapFile& f) { return TimerPage(f, "SetupTotalDistLabel"); },
     "12.345 km"},
    {"timer page: the serial number", [](const TLapFile& f) { return TimerPage(f, "SetupSerialNoLabel"); }, "4711"},
    {"timer page: the firmware version", [](const TLapFile& f) { return TimerPage(f, "SetupMainSWLabel"); }, "V2.05"},
    {"data information: RPM", [](const TLapFile& f) { return DataInfo(f, kChannelRpm, 11724.f, DataInfoRpmRow); },
     "11.724 RPM"},
    {"data information: speed", [](const TLapFile& f) { return DataInfo(f, kChannelSpeed, 119.94f, 0); }, "119,9 km/h"},
    {"data information: position", [](const TLapFile& f) { return DataInfo(f, kChannelRpm, 1.f, DataInfoPositionRow); },
     "1,5 m"},
    {"data information: lap number", [](const TLapFile& f) { return DataInfo(f, kChannelRpm, 1.f, DataInfoLapRow); },
     "7"},
    {"min/max chart: the highest RPM", [](const TLapFile& f) { return MinMaxLabel(f, DataTypeRpm, false); }, "8.743"},
    {"min/max chart: the lowest RPM", [](const TLapFile& f) { return MinMaxLabel(f, DataTypeRpm, true); }, "2.345"},
    {"min/max chart: the highest speed", [](const TLapFile& f) { return MinMaxLabel(f, DataTypeSpeed, false); },
     "119,9"},
};

class ShownNumbersLocale : public ::testing::TestWithParam<QLocale::Language>
{};

TEST_P(ShownNumbersLocale, FiguresUseTheDesktopsSeparatorsAndIntegersStayPlain)
{
    // The default locale is set for the whole test body, so every case below formats under it.
    const ScopedDefaultLocale desktop{QLocale(GetParam())};
    const auto f = FigureFile();
    for (const ShownCase& c : kCases) {
        // A failure names the case and the default locale's name.
        EXPECT_EQ(c.shown(*f), QString::fromUtf8(c.expected)) << c.what << " in " << QLocale().name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DanishAndItalian, ShownNumbersLocale, ::testing::Values(QLocale::Danish, QLocale::Italian),
                         [](const ::testing::TestParamInfo<QLocale::Language>& info) {
                             // Test names use each parameter's language code.
                             return QLocale::languageToCode(info.param).toStdString();
                         });

// In the C locale the roles swap back: a comma groups thousands and a point separates decimals, as
// in "1,140 m".
TEST(ShownNumbersLocale, TheCLocaleKeepsThePointAndTheComma)
{
    const ScopedDefaultLocale desktop(QLocale::c());
    const auto f = FigureFile();
    EXPECT_EQ(LapDataCell(*f, 7), QStringLiteral("1,140 m"));
    EXPECT_EQ(LapDataCell(*f, 6), QStringLiteral("119.9"));
    EXPECT_EQ(TimerPage(*f, "SetupLastRPMLabel"), QStringLiteral("13,757 RPM"));
    EXPECT_EQ(MinMaxLabel(*f, DataTypeSpeed, false), QStringLiteral("119.9"));
}

} // namespace
