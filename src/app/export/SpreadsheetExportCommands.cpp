// The spreadsheet export commands: the file asked for, the export run, its outcome told in the status bar.
#include "app/export/SpreadsheetExportCommands.h"

#include "app/export/LogDataExport.h"
#include "app/export/SplitTimesExport.h"
#include "model/files/FileNames.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/StatusText.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The title is kept untranslated here and translated by TrFrom at each use.
const char* const kDialogTitle = TrNoop("Save Excel file as...");

} // namespace

QString SpreadsheetExportCommands::ProposedFileName(const QString& lapFileName, const QString& suffix)
{
    // ChangeExt is called with an empty extension to drop the old one. For example, "kart.lap"
    // with "_SplitTimes.xlsx" gives "kart_SplitTimes.xlsx".
    return ChangeExt(lapFileName, QString()) + suffix;
}

int SpreadsheetExportCommands::ExportableSlot() const
{
    // Slot 0 stands for "nothing to export" in the result as well.
    const int slot = m_Session.SelectedDriver();
    if (slot < 1 || !m_Session.SlotOpen(slot))
        return 0;
    const TLapFile* lapFile = m_Session.DriverLapFile(slot);
    // A lap file without laps is not exportable. The export commands rely on a nonzero slot to
    // dereference DriverLapFile(slot) without a null check.
    return lapFile && lapFile->m_LastLap > 0 ? slot : 0;
}

QString SpreadsheetExportCommands::AskFileName(const QString& suffix)
{
    FileDialogRequest request;
    request.title = TrFrom(kDialogTitle);
    request.filter = Tr("Excel file (*.xlsx)|*.xlsx|All files (*.*)|*.*");
    request.defaultExt = QStringLiteral("xlsx");
    // The proposal starts from the selected slot's lap file name.
    request.startFile = ProposedFileName(m_Session.SlotFileName(m_Session.SelectedDriver()), suffix);
    const QString fileName = m_Files.SaveFileName(request);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return QString();
    // The folder is checked before the export starts, so a bad path fails with a message instead
    // of a writer error.
    if (!QFileInfo(fileName).absoluteDir().exists()) {
        m_Dialog.ShowMessageDialog(TrFrom(kDialogTitle),
                                   Tr("The folder of \"%1\" does not exist.").arg(fileName.toHtmlEscaped()),
                                   MessagePictureError, QString(), Tr("OK"));
        return QString();
    }
    if (QFileInfo::exists(fileName)) {
        const int answer = m_Dialog.ShowMessageDialog(
            TrFrom(kDialogTitle),
            Tr("\"%1\" already exists. Do you want to replace it?").arg(QFileInfo(fileName).fileName().toHtmlEscaped()),
            MessagePictureFile, Tr("Yes"), Tr("No"));
        // Only an explicit Yes replaces the file. No keeps the old file, and nothing is exported.
        if (answer != MessageResultYes)
            return QString();
    }
    // The status text is shown before the export runs, which may take a while for logged data.
    m_Status.StatusBarStatusText(Tr("Exporting data to Excel ..."), StatusImageExport, 60);
    return fileName;
}

// Reports the outcome. A failure also gets a dialog, with the error escaped so characters such as
// "<" in a path are shown as written.
bool SpreadsheetExportCommands::Finish(const SpreadsheetExportResult& result)
{
    if (result.ok) {
        m_Status.StatusBarStatusText(Tr("Finished exporting Excel data"), StatusImageFinished, 5);
        return true;
    }
    m_Status.StatusBarStatusText(Tr("Exporting to Excel failed"), StatusImageError, 5);
    m_Dialog.ShowMessageDialog(Tr("Export to Excel"), result.error.toHtmlEscaped(), MessagePictureError, QString(),
                               Tr("OK"));
    return false;
}

bool SpreadsheetExportCommands::ExportTiming()
{
    const int slot = ExportableSlot();
    if (slot == 0)
        return false;
    const QString fileName = AskFileName(QStringLiteral("_SplitTimes.xlsx"));
    if (fileName.isEmpty())
        return false;
    const TLapFile* lapFile = m_Session.DriverLapFile(slot);
    // The whole file is exported, from lap 1 to its last lap.
    return Finish(ExportSplitTimes(*lapFile, 1, lapFile->m_LastLap, fileName));
}

bool SpreadsheetExportCommands::ExportLoggedData()
{
    const int slot = ExportableSlot();
    if (slot == 0)
        return false;
    const QString fileName = AskFileName(QStringLiteral("_LogData.xlsx"));
    if (fileName.isEmpty())
        return false;
    LogDataExport exporter(m_Session, slot);
    // The progress callback is copied as it stands; if it was never set, the exporter gets an
    // empty function.
    exporter.progress = progress;
    // ExportableSlot has already checked in this call that the lap file exists and has laps.
    return Finish(exporter.Write(1, m_Session.DriverLapFile(slot)->m_LastLap, fileName));
}
