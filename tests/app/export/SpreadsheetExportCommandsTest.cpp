// The export commands: nothing without a selected slot with laps, the proposed name, the replace question and the
// status messages.
#include "app/export/SpreadsheetExportCommands.h"
#include "support/ReportTestSession.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, test session and scripted dialogs; commands is declared
// last so every member it is handed is built first.
struct Fixture
{
    QTemporaryDir dir;
    ReportTestSession t;
    ScriptedFileDialog files;
    ScriptedMessageDialog dialog;
    StatusRecorder status;
    SpreadsheetExportCommands commands{t.session, files, dialog, status};
};

TEST(SpreadsheetExportCommands, NothingWithoutASelectedOpenSlotWithLaps)
{
    Fixture f;
    // Both commands refuse with nothing open; then slot 1 gets a file but slot 2 is selected, and
    // the timing export still refuses without asking for a name or writing status.
    EXPECT_FALSE(f.commands.ExportTiming());
    EXPECT_FALSE(f.commands.ExportLoggedData());
    f.t.Open(1, MakeTestLapFile(0, {{4500}}));
    f.t.session.SetSelectedDriver(2);
    EXPECT_FALSE(f.commands.ExportTiming());
    EXPECT_TRUE(f.files.Requests().empty());
    EXPECT_TRUE(f.status.Entries().empty());
}

TEST(SpreadsheetExportCommands, ProposedNames)
{
    // The proposed name swaps the lap file's extension, in any letter case, for the suffix; the
    // dot in "v1.2" is kept, and a name without an extension just gets the suffix.
    EXPECT_EQ(SpreadsheetExportCommands::ProposedFileName("/data/v1.2/Run.LAP", "_SplitTimes.xlsx"),
              "/data/v1.2/Run_SplitTimes.xlsx");
    EXPECT_EQ(SpreadsheetExportCommands::ProposedFileName("/data/v1.2/run", "_LogData.xlsx"),
              "/data/v1.2/run_LogData.xlsx");
}

TEST(SpreadsheetExportCommands, TheUsersFileIsReplacedOnlyWhenTheySaySo)
{
    Fixture f;
    const QString lapFile = QDir(f.dir.path()).filePath("Run.lap");
    f.t.Open(1, MakeTestLapFile(0, {{4500}, {4600}}), lapFile);
    const QString target = QDir(f.dir.path()).filePath("Run_SplitTimes.xlsx");
    ASSERT_TRUE(WriteFileBytes(target, "keep me"));
    // First round: the user picks the existing file and answers No to replacing it, so the command
    // returns false, the file keeps its bytes and no status appears.
    f.files.QueueAnswer(target);
    f.dialog.QueueAnswer(MessageResultNo);
    EXPECT_FALSE(f.commands.ExportTiming());
    ASSERT_EQ(f.files.Requests().size(), 1u);
    const FileDialogRequest& request = f.files.Requests()[0];
    EXPECT_EQ(request.title, "Save Excel file as...");
    EXPECT_EQ(request.defaultExt, "xlsx");
    EXPECT_EQ(request.filter, "Excel file (*.xlsx)|*.xlsx|All files (*.*)|*.*");
    // The save dialog starts on the name proposed beside the lap file, which is the file written
    // above.
    EXPECT_EQ(request.startFile, target);
    EXPECT_EQ(ReadFileBytes(target), "keep me");
    EXPECT_TRUE(f.status.Entries().empty());

    // Second round with Yes: the file is replaced and two status entries follow, the start with
    // image StatusImageExport and 60 seconds, then the finish with StatusImageFinished and 5.
    f.files.QueueAnswer(target);
    f.dialog.QueueAnswer(MessageResultYes);
    EXPECT_TRUE(f.commands.ExportTiming());
    EXPECT_NE(ReadFileBytes(target), "keep me");
    ASSERT_EQ(f.status.Entries().size(), 2u);
    EXPECT_EQ(f.status.Entries()[0].text, "Exporting data to Excel ...");
    EXPECT_EQ(f.status.Entries()[0].image, StatusImageExport);
    EXPECT_EQ(f.status.Entries()[0].seconds, 60);
    EXPECT_EQ(f.status.Entries()[1].text, "Finished exporting Excel data");
    EXPECT_EQ(f.status.Entries()[1].image, StatusImageFinished);
    EXPECT_EQ(f.status.Entries()[1].seconds, 5);
}

TEST(SpreadsheetExportCommands, AFailedExportSaysSo)
{
    Fixture f;
    f.t.Open(1, MakeTestLapFile(0, {{4500}}), QDir(f.dir.path()).filePath("Run.lap"));
    const QString target = QDir(f.dir.path()).filePath("Run_LogData.xlsx");
    // A folder in the way makes the write fail after the user agreed to replace; the second dialog
    // call is then the error message, and the last status carries the error image.
    ASSERT_TRUE(QDir().mkpath(target + "/in the way"));
    f.files.QueueAnswer(target);
    f.dialog.QueueAnswer(MessageResultYes); // replace what is there
    EXPECT_FALSE(f.commands.ExportLoggedData());
    ASSERT_EQ(f.dialog.Calls().size(), 2u);
    EXPECT_EQ(f.dialog.Calls()[1].caption, "Export to Excel");
    EXPECT_TRUE(f.dialog.Calls()[1].htmlText.contains("was not saved")) << f.dialog.Calls()[1].htmlText.toStdString();
    EXPECT_EQ(f.status.Last().image, StatusImageError);
}

} // namespace
