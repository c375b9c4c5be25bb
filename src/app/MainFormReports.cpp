// The report commands in the main window: "ReportCombo", Print, Preview, New, Edit and Delete, their enabling by the
// slots, the chosen report kept in the settings, and the "Report Templates" command.
#include "app/MainFormReports.h"

#include "app/AppFolders.h"
#include "app/ExceptionHandler.h"
#include "app/Localizer.h"
#include "app/Notices.h"
#include "app/Settings.h"
#include "app/export/SpreadsheetExportCommands.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/report/ReportEngine.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QInputDialog>

// m_SheetTexts is built in the initializer list, before the body, because BuildReportCommands
// hands its address to ReportCommands; the report commands must exist before their handlers or
// Commands() are used.
TMainForm::Reports::Reports(TMainForm& form) : m_Form(form), m_SheetTexts(form.Setups())
{
    BuildReportCommands();
    BuildExports();
    BuildCopy();
}

// Defaulted here rather than in the header so that std::unique_ptr can destroy
// SpreadsheetExportCommands, which the header only forward-declares.
TMainForm::Reports::~Reports() = default;

void TMainForm::BuildReports()
{
    // The Reports constructor dereferences m_Session, m_Ribbon and the dialog context at once, so
    // those must already be built when this runs.
    m_Reports = std::make_unique<Reports>(*this);
}

ReportCommands& TMainForm::ReportCommandList() const
{
    // Dereferences m_Reports unchecked, so it is valid only after BuildReports.
    return m_Reports->Commands();
}

ReportPictureProvider& TMainForm::ReportPictures() const
{
    return *m_Reports;
}

bool TMainForm::ExportRunning() const
{
    // Gives false while m_Reports is absent, so it can be asked before BuildReports without a
    // crash.
    return m_Reports && m_Reports->ExportRunning();
}

void TMainForm::Reports::BuildReportCommands()
{
    // The folder is a lambda, so ReportsFolder is read on each use rather than fixed at
    // construction.
    m_Commands = std::make_unique<ReportCommands>(
        *m_Form.m_Session, *m_Form.m_Context.dialog, *this, [] { return ReportsFolder; }, this, &m_SheetTexts);

    CommandBar& bar = *m_Form.m_Ribbon;
    m_Combo = new QComboBox;
    m_Combo->setProperty(Localizer::DataTextProperty, true); // the report templates' names
    m_Combo->setEditable(false);
    m_Combo->setFixedWidth(120);
    m_Combo->setToolTip(PlainToolTip(Tr("Select a report")));
    // The list stands between "Preview" and "New".
    bar.AddWidget(QStringLiteral("ReportCombo"), QStringLiteral("Home"), QStringLiteral("Report"), m_Combo,
                  QString(Cmd::NewReportBarBtn));
    // activated is emitted only for the user's own choice, not for setCurrentIndex, so refilling
    // the list never calls ReportComboChange.
    QObject::connect(m_Combo, &QComboBox::activated, m_Combo,
                     [this](int index) { m_Commands->ReportComboChange(index); });

    bar.SetHandler(Cmd::PrintBarBtn, [this] { m_Commands->PrintReport(); });
    bar.SetHandler(Cmd::PreviewBarBtn, [this] { m_Commands->PreviewReport(); });
    bar.SetHandler(Cmd::NewReportBarBtn, [this] { m_Commands->NewReport(); });
    bar.SetHandler(Cmd::EditReportBarBtn, [this] { m_Commands->EditReport(); });
    bar.SetHandler(Cmd::DelReportBarBtn, [this] { m_Commands->DeleteReport(); });
    // "Report Templates" (Help tab) says that it is not available, as it always has.
    bar.SetHandler(Cmd::dxBarLargeButton4, [this] { NotImplemented(*m_Form.m_Context.dialog); });
    // The five commands are disabled until a slot opens.
    m_Commands->DisableReportCommands();
}

void TMainForm::Reports::ApplyReportCommands(bool enabled)
{
    // Each call passes the whole verdict on to ReportCommands, which then applies
    // SetReportCommandStates.
    if (enabled)
        m_Commands->EnableReportCommands();
    else
        m_Commands->DisableReportCommands();
}

void TMainForm::Reports::ApplySettings(const TrelvikSettings& settings)
{
    // The name saved as the selected report picks the entry when the list is loaded;
    // GatherSettings writes the current one back.
    m_Commands->LoadReportCombo(settings.m_SelectedReport);
}

void TMainForm::Reports::GatherSettings(TrelvikSettings& settings) const
{
    settings.m_SelectedReport = m_Commands->SelectedReportName();
}

void TMainForm::Reports::SetReportCommandStates(const ReportCommandStates& states)
{
    CommandBar& bar = *m_Form.m_Ribbon;
    bar.SetEnabled(Cmd::PrintBarBtn, states.print);
    bar.SetEnabled(Cmd::PreviewBarBtn, states.preview);
    bar.SetEnabled(Cmd::NewReportBarBtn, states.newReport);
    bar.SetEnabled(Cmd::EditReportBarBtn, states.edit);
    bar.SetEnabled(Cmd::DelReportBarBtn, states.del);
}

void TMainForm::Reports::ShowReportList(const QStringList& names, int current)
{
    // Signals stay blocked while the list is cleared and refilled, so the passing index changes
    // reach no listener; a current of -1 leaves nothing selected.
    const QSignalBlocker block(m_Combo);
    m_Combo->clear();
    m_Combo->addItems(names);
    m_Combo->setCurrentIndex(current);
}

bool TMainForm::Reports::DesignReport(ReportEngine& engine, ReportDesignerHost& saver)
{
    return engine.DesignReport(&m_Form, saver);
}

void TMainForm::Reports::ShowUnexpectedError(const QString& message)
{
    // With no exception handler the message is dropped.
    if (ExceptionHandler* handler = m_Form.Exceptions())
        handler->MyExceptionHandler(message);
}

void TMainForm::Reports::ShowReport(const ReportEngine& engine)
{
    engine.ShowReport(&m_Form);
}

bool TMainForm::Reports::PrintReport(const ReportEngine& engine, QString* error)
{
    return engine.Print(&m_Form, error);
}

QString TMainForm::Reports::AskReportName(const QString& proposed)
{
    QInputDialog ask(&m_Form);
    ask.setWindowTitle(Tr("Save Report..."));
    ask.setLabelText(Tr("Report name:"));
    ask.setTextValue(proposed);
    ask.setOkButtonText(Tr("OK"));
    ask.setCancelButtonText(Tr("Cancel"));
    // Cancel yields a null QString; an accepted empty entry yields an empty but non-null one.
    return ask.exec() == QDialog::Accepted ? ask.textValue() : QString();
}
