// Both spreadsheets of the example session, read back: a row per lap, and a row per logged sample of every lap with
// the g-force, power-valve and infrared columns the session's sensors fill.
#include "app/DriverSlots.h"
#include "app/export/LogDataExport.h"
#include "app/export/SplitTimesExport.h"
#include "support/RecordingSlotsHost.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the bundled example lap file into slot 1 through DriverSlots, exports every lap into both
// spreadsheets and checks each sheet against the lap file's own numbers rather than fixed values.
TEST(ExampleSessionExport, BothSpreadsheetsHoldTheWholeSession)
{
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    ScriptedFileDialog files;
    RecordingSlotsHost host; // on the time axis
    DriverSlots driverSlots(host.session, dialog, status, files, host, host);
    // The path is built from TRELVIK_SOURCE_DIR, so the example is read from the source tree; slot
    // 1 is the slot every later call names.
    driverSlots.OpenFile(QStringLiteral(TRELVIK_SOURCE_DIR "/examples/DriverA.lap"), 1);
    const TLapFile* lapFile = host.session.DriverLapFile(1);
    ASSERT_NE(lapFile, nullptr);
    // The log rows below must hold all 27 columns, and the g-force, power-valve and infrared
    // columns are only filled when the file has those sensors.
    ASSERT_TRUE(lapFile->m_GForceEnabled && lapFile->m_PValveEnabled && lapFile->m_InfraredEnabled);
    const int laps = lapFile->m_LastLap;
    QTemporaryDir dir;

    const QString splits = QDir(dir.path()).filePath("DriverA_SplitTimes.xlsx");
    const SpreadsheetExportResult s = ExportSplitTimes(*lapFile, 1, laps, splits);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    const XlsxSheet splitSheet = ReadXlsxSheet(splits);
    ASSERT_TRUE(splitSheet.ok) << splitSheet.error.toStdString();
    // One header row plus one row per lap puts the last row at laps + 1.
    EXPECT_EQ(splitSheet.rows.rbegin()->first, laps + 1);
    for (int lap = 1; lap <= laps; ++lap) {
        const XlsxCell* time = splitSheet.Cell(lap + 1, 2);
        ASSERT_NE(time, nullptr) << lap;
        // Column 2 holds the lap time in seconds: the time word is in hundredths, so a word of
        // 4512 reads 45.12.
        EXPECT_NEAR(time->value.toDouble(), lapFile->GetTimeWord(uint16_t(lap), 0) / 100.0, 1e-9) << lap;
    }

    const QString log = QDir(dir.path()).filePath("DriverA_LogData.xlsx");
    // The exporter works from the session and slot number rather than the lap file; after Write
    // the slot's viewed lap is the last exported one, as the final check expects.
    LogDataExport exporter(host.session, 1);
    const SpreadsheetExportResult l = exporter.Write(1, laps, log);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    // One row per logged sample: the expected count is the sum of m_SpeedCount over all laps.
    int samples = 0;
    for (int lap = 1; lap <= laps; ++lap)
        samples += lapFile->Lap(lap)->m_SpeedCount;
    EXPECT_EQ(l.rows, samples);
    const XlsxSheet logSheet = ReadXlsxSheet(log);
    ASSERT_TRUE(logSheet.ok) << logSheet.error.toStdString();
    EXPECT_EQ(int(logSheet.rows.size()), samples + 1) << "the header row and one row a sample";
    // Data rows start under the header and run lap by lap, sample by sample, so row advances with
    // i and carries on across laps.
    int row = 2;
    for (int lap = 1; lap <= laps; ++lap) {
        for (int i = 0; i < lapFile->Lap(lap)->m_SpeedCount; ++i, ++row) {
            ASSERT_EQ(logSheet.Columns(row).size(), 27u) << "row " << row;
            // Column 0 repeats the lap number, and column 2 is the sample index, which restarts at
            // 0 on each lap.
            ASSERT_EQ(logSheet.Cell(row, 0)->value.toInt(), lap);
            ASSERT_EQ(logSheet.Cell(row, 2)->value.toInt(), i);
        }
    }
    EXPECT_EQ(host.session.DriverViewingLap(1)->m_LapNumber, laps);
}

} // namespace
