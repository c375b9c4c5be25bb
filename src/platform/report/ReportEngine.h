// The report engine: one template with its file name and data sets; pagination, preview, print and design.
#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QString>

#include <vector>

class QPrinter;
class QWidget;
class ReportDesignerHost;

class ReportEngine
{
public:
    ReportEngine();

    // An empty template (A4, no bands) and no file name.
    void Clear();
    // Loads a template; on failure the engine is left as it was and `error` says why.
    bool LoadFromFile(const QString& fileName, QString* error);
    const QString& FileName() const { return m_FileName; }
    void SetFileName(const QString& fileName) { m_FileName = fileName; }

    ReportTemplate& Template() { return m_Template; }
    const ReportTemplate& Template() const { return m_Template; }
    void SetTemplate(const ReportTemplate& report) { m_Template = report; }

    // The data sets the report reads (not owned; they must outlive every call that prepares the report).
    void SetDataSets(std::vector<const ReportDataSet*> dataSets) { m_DataSets = std::move(dataSets); }
    const std::vector<const ReportDataSet*>& DataSets() const { return m_DataSets; }

    // Pagination without any window.
    ReportDocument Prepare() const;

    // The preview (zoom, pages, print, export), modal.
    void ShowReport(QWidget* parent) const;
    // The print dialog, then the print. False when cancelled or failed (`error` empty when cancelled).
    bool Print(QWidget* parent, QString* error) const;
    // Prints on a printer already set up, without a dialog.
    bool PrintTo(QPrinter& printer, QString* error) const;
    // The designer, modal; saving goes through `host`. True when the template was saved at least once; the engine then
    // holds the saved template.
    bool DesignReport(QWidget* parent, ReportDesignerHost& host);

private:
    ReportTemplate m_Template;
    QString m_FileName;
    std::vector<const ReportDataSet*> m_DataSets;
};
