// The report commands: list, New, Edit, Delete, Preview and Print over the report engine and the three data sets.
#include "app/reports/ReportCommands.h"

#include "model/files/FileNames.h"
#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/report/ReportTemplateFile.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The file name given to a new report until it is saved under a name of its own.
const QString kNewReportFile = QStringLiteral("newreport.fr3");

// The report name of a template file: its file name without the folder and the last four characters.
QString ReportNameOf(const QString& fileName)
{
    // For example, "reports/Weekly.fr3" gives "Weekly". A file name of four characters or fewer
    // gives an empty name.
    const QString name = QFileInfo(fileName).fileName();
    return name.size() > 4 ? name.chopped(4) : QString();
}

} // namespace

ReportCommandStates EnabledReportCommandStates(const ReportCommandStates& current, int openDriverCount,
                                               bool reportChosen)
{
    // With no open driver, the states are returned unchanged. Callers that want them cleared use
    // DisableReportCommands.
    if (openDriverCount == 0)
        return current;
    ReportCommandStates s;
    // New is always on once a driver is open. Print, Preview, Edit and Delete need a chosen
    // report.
    s.print = s.preview = s.edit = s.del = reportChosen;
    s.newReport = true;
    return s;
}

QString DeleteReportQuestion(const QString& reportName)
{
    // The name is escaped because the dialog text may be read as markup.
    return Tr("Are you sure you want to permantly delete the report named \"%1\"?").arg(reportName.toHtmlEscaped());
}

// m_ReportsFolder is a function called at each use, so a changed reports folder takes effect
// without rebuilding the commands.
ReportCommands::ReportCommands(Session& session, MessageDialog& dialog, ReportCommandsHost& host,
                               std::function<QString()> reportsFolder, ReportPictureProvider* pictures,
                               const SetupSheetTexts* sheets)
    : m_Session(session), m_Dialog(dialog), m_Host(host), m_ReportsFolder(std::move(reportsFolder)), m_LapData(session),
      m_SetupData(session, sheets), m_GraphData(pictures)
{}

void ReportCommands::SetStates(const ReportCommandStates& states)
{
    // A copy is kept so EnabledReportCommandStates can hand back the current states unchanged when
    // no driver is open.
    m_States = states;
    m_Host.SetReportCommandStates(states);
}

void ReportCommands::ShowList()
{
    m_Host.ShowReportList(m_List.Names(), m_List.Current());
}

void ReportCommands::LoadReportCombo(const QString& name)
{
    // The list is reloaded from the folder, and `name` chooses the current entry before it is
    // shown.
    m_List.Load(m_ReportsFolder(), name);
    ShowList();
}

void ReportCommands::ReportComboChange(int index)
{
    // The commands are enabled only with both a chosen report and at least one open driver.
    m_List.SetCurrent(index);
    if (m_List.CurrentEntry() && m_Session.OpenDriverCount() > 0)
        EnableReportCommands();
    else
        DisableReportCommands();
}

void ReportCommands::EnableReportCommands()
{
    SetStates(EnabledReportCommandStates(m_States, m_Session.OpenDriverCount(), m_List.CurrentEntry() != nullptr));
}

void ReportCommands::DisableReportCommands()
{
    SetStates(ReportCommandStates());
}

void ReportCommands::GiveDataSets()
{
    // The three data sets are set again before each design, preview and print.
    m_Engine.SetDataSets({&m_LapData, &m_SetupData, &m_GraphData});
}

void ReportCommands::Error(const QString& caption, const QString& text)
{
    m_Dialog.ShowMessageDialog(caption, text.toHtmlEscaped(), MessagePictureError, QString(), Tr("OK"));
}

// Returns false without a chosen report, or after showing the engine's load error.
bool ReportCommands::LoadChosen()
{
    const ReportListEntry* entry = m_List.CurrentEntry();
    if (!entry)
        return false;
    QString error;
    if (!m_Engine.LoadFromFile(entry->fileName, &error)) {
        m_Host.ShowUnexpectedError(error);
        return false;
    }
    return true;
}

void ReportCommands::NewReport()
{
    m_Engine.Clear();
    m_Engine.SetFileName(m_ReportsFolder() + kNewReportFile);
    // While m_Unnamed is set, a plain save from the designer, which calls back SaveReport through
    // *this, still asks for a name.
    m_Unnamed = true;
    GiveDataSets();
    const QString before = m_List.CurrentName();
    const bool saved = m_Host.DesignReport(m_Engine, *this);
    // The flag is reset once the designer closes, so a later edit of a named report saves in
    // place.
    m_Unnamed = false;
    // After a save, the list selects the saved report; after a cancel, it keeps the earlier
    // choice.
    LoadReportCombo(saved ? ReportNameOf(m_Engine.FileName()) : before);
}

void ReportCommands::EditReport()
{
    if (!LoadChosen())
        return;
    m_Unnamed = false;
    GiveDataSets();
    const QString before = m_List.CurrentName();
    const bool saved = m_Host.DesignReport(m_Engine, *this);
    LoadReportCombo(saved ? ReportNameOf(m_Engine.FileName()) : before);
}

bool ReportCommands::SaveReport(const ReportTemplate& report, bool saveAs)
{
    // A plain save of a named report writes to the engine's current file.
    QString target = m_Engine.FileName();
    if (saveAs || m_Unnamed) {
        // A new name, in the reports folder, never replacing a report without asking.
        QString proposed = ReportNameOf(target);
        // The loop runs until a usable name is confirmed. An empty name cancels, and a rejected
        // name is offered again.
        for (;;) {
            const QString name = m_Host.AskReportName(proposed).trimmed();
            if (name.isEmpty())
                return false;
            if (!IsSafeUserFileName(name)) {
                Error(Tr("Save Report..."), Tr("\"%1\" cannot be used as a report name.").arg(name));
                proposed = name;
                continue;
            }
            target = m_ReportsFolder() + name + QStringLiteral(".fr3");
            // The search ignores case. On replace, the existing file's own spelling is kept, so
            // "weekly" writes over "Weekly.fr3" instead of making a second file.
            const QString existing = FindFileNoCase(target);
            if (!existing.isEmpty()) {
                const int answer =
                    m_Dialog.ShowMessageDialog(Tr("Save Report..."),
                                               Tr("A report named \"%1\" exists already. Do you want to replace it?")
                                                   .arg(ReportNameOf(existing).toHtmlEscaped()),
                                               MessagePictureFile, Tr("Yes"), Tr("No"));
                if (answer != MessageResultYes) {
                    proposed = name;
                    continue;
                }
                target = existing;
            }
            break;
        }
    }
    // The reports folder is created if missing. A failure here shows up as a save error on the
    // next line.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString error;
    if (!SaveReportTemplate(target, report, &error)) {
        Error(Tr("Save Report..."), error);
        return false;
    }
    // Later plain saves go to this file.
    m_Engine.SetFileName(target);
    m_Unnamed = false;
    return true;
}

void ReportCommands::DeleteReport()
{
    const ReportListEntry* entry = m_List.CurrentEntry();
    if (!entry)
        return;
    const int answer = m_Dialog.ShowMessageDialog(Tr("Delete Report..."), DeleteReportQuestion(entry->name),
                                                  MessagePictureDelete, Tr("Yes"), Tr("No"));
    if (answer != MessageResultYes)
        return;
    // A file that is already gone counts as deleted. Only a failed removal of an existing file
    // stops the delete.
    if (QFileInfo::exists(entry->fileName) && !QFile::remove(entry->fileName)) {
        Error(Tr("Delete Report..."), Tr("The report \"%1\" could not be deleted.").arg(entry->name));
        return;
    }
    // The entry leaves the list first, so the states are recomputed for the next current entry.
    m_List.RemoveCurrent();
    ShowList();
    EnableReportCommands();
}

void ReportCommands::PreviewReport()
{
    // With no selected driver, nothing is loaded or shown.
    if (!m_List.CurrentEntry() || m_Session.SelectedDriver() == 0 || !LoadChosen())
        return;
    GiveDataSets();
    m_Host.ShowReport(m_Engine);
}

void ReportCommands::PrintReport()
{
    if (!m_List.CurrentEntry() || m_Session.SelectedDriver() == 0 || !LoadChosen())
        return;
    GiveDataSets();
    QString error;
    // An error is shown only when it has text, so a failure that leaves `error` empty shows
    // nothing.
    if (!m_Host.PrintReport(m_Engine, &error) && !error.isEmpty())
        Error(Tr("Print Report..."), error);
}
