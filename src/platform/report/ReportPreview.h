// The report preview window: the prepared pages at a zoom, page by page, with print and export.
#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr);

    // The prepared report as shown: its pages with every text filled in.
    const ReportDocument& Document() const { return m_Document; }
    int PageCount() const { return int(m_Document.pages.size()); }
    int CurrentPage() const { return m_Page; } // 0-based
    void SetPage(int page);
    // Zoom as a factor of the page's real size on a 96 dpi screen (1.0 is 100 %), from 0.1 to 8.
    double Zoom() const { return m_Zoom; }
    void SetZoom(double zoom);
    void FitPageWidth();
    void FitWholePage();
    // The page as shown (what the window paints).
    QSize ShownPageSize() const;

    // Exports without asking; the dialogs of the export command call this. Opens the file afterwards when asked to.
    bool ExportTo(ReportExportFormat format, const QString& fileName, QString* error);
    void SetOpenAfterExport(bool open) { m_OpenAfterExport = open; }

private:
    void ShowPage();
    void PrintPages();
    void AskExport(ReportExportFormat format);

    ReportDocument m_Document;
    int m_Page = 0;
    double m_Zoom = 1.0;
    bool m_OpenAfterExport = true;
    QScrollArea* m_Scroll = nullptr;
    QLabel* m_PageView = nullptr;
    QSpinBox* m_PageBox = nullptr;
    QLabel* m_PageCountLabel = nullptr;
    QComboBox* m_ZoomBox = nullptr;
    QLabel* m_Status = nullptr;
};
