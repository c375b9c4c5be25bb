// The report engine: template, file name and data sets; pagination, preview, print and design.
#include "platform/report/ReportEngine.h"

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplateFile.h"

#include <QPrintDialog>
#include <QPrinter>

ReportEngine::ReportEngine()
{
    // Clear is the one reset path, so a new engine starts with the same empty template and no file
    // name; the data set list is not touched by it.
    Clear();
}

void ReportEngine::Clear()
{
    m_Template = ReportTemplate();
    m_FileName.clear();
}

bool ReportEngine::LoadFromFile(const QString& fileName, QString* error)
{
    // The load goes into a local template first, so a failed load leaves the current template and
    // file name as they were; both change only after success.
    ReportTemplate loaded;
    if (!LoadReportTemplate(fileName, &loaded, error))
        return false;
    m_Template = std::move(loaded);
    m_FileName = fileName;
    return true;
}

ReportDocument ReportEngine::Prepare() const
{
    // Every call paginates again from the current template and data sets, so the data sets behind
    // the stored pointers must still be alive here.
    return PrepareReport(m_Template, m_DataSets);
}

void ReportEngine::ShowReport(QWidget* parent) const
{
    ReportPreview preview(Prepare(), parent);
    preview.exec();
}

bool ReportEngine::Print(QWidget* parent, QString* error) const
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // A cancelled dialog clears `error`, so the caller tells a cancel (false, empty text) from a
    // failed print (false, with a reason).
    if (dialog.exec() != QDialog::Accepted) {
        if (error)
            error->clear();
        return false;
    }
    return PrintTo(printer, error);
}

bool ReportEngine::PrintTo(QPrinter& printer, QString* error) const
{
    return PrintReportDocument(Prepare(), printer, error);
}

bool ReportEngine::DesignReport(QWidget* parent, ReportDesignerHost& host)
{
    ReportDesigner designer(m_Template, m_DataSets, host, parent);
    designer.exec();
    // Closing the designer without any save keeps the engine's template and returns false; only a
    // saved template replaces it.
    if (!designer.SavedOnce())
        return false;
    m_Template = designer.SavedTemplate();
    return true;
}
