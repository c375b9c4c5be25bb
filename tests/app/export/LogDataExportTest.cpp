// The logged-data export read back: one row per sample of display channel 0, channels of other rates read at the
// row's time and never past their end, missing sensors empty, formats, the viewed lap left on the last lap.
#include "app/export/LogDataExport.h"
#include "support/FakeViewHost.h"
#include "support/ReportTestSession.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Text(const XlsxSheet& s, int row, int column)
{
    const XlsxCell* c = s.Cell(row, column);
    return c ? c->value : QStringLiteral("<none>");
}

// A session whose slot 1 holds three laps; lap 2 has no display samples. Channel k of lap L at sample i holds
// k * 1000 + L * 100 + i, on a channel length of 10 samples, except the g-force channels (40: four times the rate),
// the power valve (3) and the position channel (i * 1000).
struct LogFixture
{
    SessionNotifier notifier;
    FakeSession session{notifier};
    TLapFile* file = nullptr;

    LogFixture()
    {
        DriverSlot* s = session.Slot(1);
        s->LapFile = MakeTestLapFile(0, {{4500}, {4600, {}, true}, {4700}});
        s->Open = true;
        s->ViewingLap->m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
        file = s->LapFile.get();
        file->m_GForceEnabled = true;
        file->m_PValveEnabled = true;
        file->m_InfraredEnabled = false;
        file->m_TempInputs = 5;
        session.RecomputeOpenDriverCount();
        session.SetSelectedDriver(1);
        session.SetTimeAxis(true);
        session.fill = [](int, int lap, TViewingLap& view) {
            for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
                int n = lap == 2 ? 0 : 10;
                if (ch == 10 || ch == 11)
                    n *= 4;
                if (ch == 12)
                    n = 3;
                TViewingData& data = view.m_GraphData[size_t(ch)];
                data.SetSize(uint32_t(n));
                for (int i = 0; i < n; ++i)
                    data.SetValue(uint32_t(i),
                                  ch == 20       ? float(i * 1000)
                                      : ch == 15 ? 2.6f
                                      : ch == 16 ? 1.4f
                                                 : float(ch * 1000 + lap * 100 + i));
            }
        };
    }

    XlsxSheet Export(const QTemporaryDir& dir, std::vector<int>* progress = nullptr)
    {
        const QString path = QDir(dir.path()).filePath("run_LogData.xlsx");
        LogDataExport exporter(session, 1);
        if (progress)
            exporter.progress = [progress](int lap, int last) { progress->push_back(lap * 100 + last); };
        const SpreadsheetExportResult r = exporter.Write(1, file->m_LastLap, path);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.rows, 20);
        XlsxSheet s = ReadXlsxSheet(path);
        EXPECT_TRUE(s.ok) << s.error.toStdString();
        return s;
    }
};

TEST(LogDataExport, OneRowPerSampleWithEveryColumn)
{
    QTemporaryDir dir;
    LogFixture f;
    std::vector<int> progress;
    const XlsxSheet s = f.Export(dir, &progress);
    EXPECT_EQ(progress, (std::vector<int>{103, 203, 303}));
    QStringList headers;
    for (int c = 0; c < 27; ++c)
        headers << Text(s, 1, c);
    EXPECT_EQ(headers.join('|'),
              "Lap No|Run No|Log no.|Lap time|Position|RPM|Speed|Temp 1|Temp 2|Temp 3|Temp FL|Temp FR|Temp RL|Temp RR|"
              "Temp Env.|Slip|Acc/brake|Longitude|Latitude|Power Valve|Pressure FL|Pressure FR|Pressure RL|"
              "Pressure RR|Tire no.|Engine no.|Temp. inputs");
    EXPECT_TRUE(s.formats[size_t(s.Cell(1, 26)->style)].bold);
    // Lap 1 on rows 2 to 11, lap 2 adds none, lap 3 on rows 12 to 21.
    EXPECT_EQ(s.rows.rbegin()->first, 21);
    EXPECT_EQ(Text(s, 11, 0), "1");
    EXPECT_EQ(Text(s, 12, 0), "3");
    EXPECT_EQ(Text(s, 12, 1), "2") << "lap 2 closed run 1";
    const int row = 2 + 7; // lap 1, sample 7
    EXPECT_EQ(Text(s, row, 2), "7");
    EXPECT_EQ(Text(s, row, 3), "0.7");
    EXPECT_EQ(Text(s, row, 4), "7");
    EXPECT_EQ(Text(s, row, 5), "107");
    EXPECT_EQ(Text(s, row, 6), "1107");
    EXPECT_EQ(Text(s, row, 9), "4107");
    EXPECT_EQ(Text(s, row, 14), "9107");
    EXPECT_EQ(Text(s, row, 15), "13107");
    EXPECT_EQ(Text(s, row, 16), "14107");
    // The g-force channels log four times as often: sample 7 is read at their sample 28.
    EXPECT_EQ(Text(s, row, 17), "10128");
    EXPECT_EQ(Text(s, row, 18), "11128");
    // The power valve's three samples cover the lap: sample 7 falls on its sample 2, the last one.
    EXPECT_EQ(Text(s, row, 19), "12102");
    EXPECT_EQ(Text(s, 2 + 9, 19), "12102") << "never past its end";
    EXPECT_EQ(Text(s, 2 + 1, 19), "12100");
    for (int c = 20; c <= 23; ++c)
        EXPECT_EQ(Text(s, row, c), "0");
    EXPECT_EQ(Text(s, row, 24), "3");
    EXPECT_EQ(Text(s, row, 25), "1");
    EXPECT_EQ(Text(s, row, 26), "5");
    // Without the infrared box its four temperature columns stay empty.
    for (int c = 10; c <= 13; ++c)
        EXPECT_EQ(s.Cell(row, c), nullptr) << c;
    const struct
    {
        int column;
        const char* format;
    } formats[] = {{0, "General"}, {3, "0.0"},   {4, "0.000"},  {5, "General"}, {6, "0.0"},   {14, "0.0"},
                   {15, "0.00"},   {16, "0.00"}, {17, "0.000"}, {18, "0.000"},  {19, "0.00"}, {24, "General"}};
    for (const auto& fm : formats)
        EXPECT_EQ(s.NumberFormat(row, fm.column), fm.format) << fm.column;
    for (int c = 0; c < 27; ++c)
        EXPECT_TRUE(s.columnWidths.count(c)) << c;
    EXPECT_EQ(f.session.DriverViewingLap(1)->m_LapNumber, 3) << "the last exported lap stays the viewed lap";
    EXPECT_EQ(f.session.log.join(' '), "load 1:1 load 1:2 load 1:3");
}

TEST(LogDataExport, SensorsTheFileHasFillTheirColumns)
{
    QTemporaryDir dir;
    LogFixture f;
    f.file->m_InfraredEnabled = true;
    f.file->m_GForceEnabled = false;
    f.file->m_PValveEnabled = false;
    const XlsxSheet s = f.Export(dir);
    // Front left is channel 6, front right 5, rear left 8, rear right 7.
    EXPECT_EQ(Text(s, 2, 10), "6100");
    EXPECT_EQ(Text(s, 2, 11), "5100");
    EXPECT_EQ(Text(s, 2, 12), "8100");
    EXPECT_EQ(Text(s, 2, 13), "7100");
    for (int c : {17, 18, 19})
        EXPECT_EQ(s.Cell(2, c), nullptr) << c;
}

TEST(LogDataExport, OnTheDistanceAxisTheTimeAndPositionColumnsTellTimeAndDistance)
{
    QTemporaryDir dir;
    LogFixture f;
    f.session.SetTimeAxis(false);
    const XlsxSheet s = f.Export(dir);
    // Channel 20 holds the time at each distance step; the steps are 0.5 m apart.
    EXPECT_EQ(Text(s, 2 + 4, 3), "4000");
    EXPECT_EQ(Text(s, 2 + 4, 4), "0.002");
}

TEST(LogDataExport, AFailedExportLeavesNoFile)
{
    QTemporaryDir dir;
    LogFixture f;
    const QString path = QDir(dir.path()).filePath("missing/run_LogData.xlsx");
    LogDataExport exporter(f.session, 1);
    const SpreadsheetExportResult r = exporter.Write(1, 3, path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    LogDataExport empty(f.session, 2);
    EXPECT_FALSE(empty.Write(1, 3, QDir(dir.path()).filePath("x.xlsx")).ok);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
