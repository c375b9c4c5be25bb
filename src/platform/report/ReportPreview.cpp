// The report preview window: pages rendered at the chosen zoom, navigation, print and the four exports.
#include "platform/report/ReportPreview.h"

#include "model/text/Tr.h"
#include "platform/FileDialog.h"
#include "platform/Pictures.h"
#include "platform/SaveFileDialog.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/PlainText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kScreenDpi = 96.0;
// SetZoom clamps every request into this range, including the fit modes and repeated zoom steps.
constexpr double kMinZoom = 0.1, kMaxZoom = 8.0;

} // namespace

// The window owns its copy of the document and never changes it, so the page count shown in the
// toolbar stays right for the window's life.
ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QDialog(parent), m_Document(std::move(document))
{
    setWindowTitle(m_Document.title.isEmpty() ? Tr("Preview") : Tr("Preview - %1").arg(PlainWindowTitle(m_Document.title)));
    setWindowIcon(Picture(QStringLiteral("print-preview")));
    resize(900, 1000);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    bar->addAction(Tr("Print"), this, [this] { PrintPages(); });
    auto* exportButton = new QToolButton(bar);
    exportButton->setText(Tr("Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    exportMenu->addAction(Tr("PDF file..."), this, [this] { AskExport(ReportExportFormat::Pdf); });
    exportMenu->addAction(Tr("HTML file..."), this, [this] { AskExport(ReportExportFormat::Html); });
    exportMenu->addAction(Tr("RTF file..."), this, [this] { AskExport(ReportExportFormat::Rtf); });
    exportMenu->addAction(Tr("JPEG pictures..."), this, [this] { AskExport(ReportExportFormat::Jpeg); });
    exportButton->setMenu(exportMenu);
    bar->addWidget(exportButton);
    bar->addSeparator();
    // Every navigation action goes through SetPage, which clamps. "Prior" on the first page and
    // "Next" on the last stay where they are.
    bar->addAction(Tr("First"), this, [this] { SetPage(0); });
    bar->addAction(Tr("Prior"), this, [this] { SetPage(m_Page - 1); });
    m_PageBox = new QSpinBox(bar);
    m_PageBox->setObjectName(QStringLiteral("pageBox"));
    // The range starts at 1 even for a report without pages, because a spin box cannot hold an
    // empty range.
    m_PageBox->setRange(1, std::max(1, PageCount()));
    bar->addWidget(m_PageBox);
    m_PageCountLabel = NewPlainLabel(Tr(" of %1 ").arg(PageCount()), bar);
    bar->addWidget(m_PageCountLabel);
    // The spin box shows pages from 1, while m_Page counts from 0.
    connect(m_PageBox, &QSpinBox::valueChanged, this, [this](int v) { SetPage(v - 1); });
    bar->addAction(Tr("Next"), this, [this] { SetPage(m_Page + 1); });
    bar->addAction(Tr("Last"), this, [this] { SetPage(PageCount() - 1); });
    bar->addSeparator();
    // Each step multiplies or divides by 1.25. For example, 100 % steps out to 80 %, then 64 %,
    // and so on down to the 10 % floor.
    bar->addAction(Tr("Zoom out"), this, [this] { SetZoom(m_Zoom / 1.25); });
    bar->addAction(Tr("Zoom in"), this, [this] { SetZoom(m_Zoom * 1.25); });
    m_ZoomBox = new QComboBox(bar);
    m_ZoomBox->setObjectName(QStringLiteral("zoomBox"));
    // Each entry carries its zoom factor as item data. The two fit entries carry -1 and -2
    // instead, which the activated handler tells apart.
    for (int percent : {25, 50, 75, 100, 150, 200, 400})
        m_ZoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    m_ZoomBox->addItem(Tr("Page width"), -1.0);
    m_ZoomBox->addItem(Tr("Whole page"), -2.0);
    // Index 3 is the 100 % entry, matching the initial m_Zoom of 1.0.
    m_ZoomBox->setCurrentIndex(3);
    // activated fires only on the user's choice, not on setCurrentIndex, so setting the entry from
    // code does not change the zoom.
    connect(m_ZoomBox, &QComboBox::activated, this, [this](int index) {
        const double z = m_ZoomBox->itemData(index).toDouble();
        if (z == -1.0)
            FitPageWidth();
        else if (z == -2.0)
            FitWholePage();
        else
            SetZoom(z);
    });
    bar->addWidget(m_ZoomBox);

    m_Scroll = new QScrollArea(this);
    m_Scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_Scroll->setBackgroundRole(QPalette::Dark);
    // The page is shown as a pixmap in a label that the scroll area scrolls when the page is
    // larger than the view.
    m_PageView = new QLabel(m_Scroll);
    m_PageView->setObjectName(QStringLiteral("pageView"));
    m_Scroll->setWidget(m_PageView);
    layout->addWidget(m_Scroll, 1);
    m_Status = new QLabel(this);
    m_Status->setObjectName(QStringLiteral("previewStatus"));
    // Plain text, so an error message holding a file name is never read as markup.
    m_Status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_Status);
    ShowPage();
}

void ReportPreview::SetPage(int page)
{
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    // The page is skipped only when it is the same and a pixmap is already shown. A null pixmap
    // has cache key 0, so the first call always renders.
    if (clamped == m_Page && m_PageView->pixmap().cacheKey() != 0)
        return;
    m_Page = clamped;
    ShowPage();
}

void ReportPreview::SetZoom(double zoom)
{
    m_Zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    ShowPage();
}

void ReportPreview::FitPageWidth()
{
    // For example, a viewport 900 pixels wide leaves 880, and an A4 page is about 793.7 pixels at
    // 100 %, so the zoom becomes about 1.11.
    const int width = m_Scroll->viewport()->width() - 20;
    SetZoom(width / (m_Document.page.width / 25.4 * kScreenDpi));
}

void ReportPreview::FitWholePage()
{
    const QSize area = m_Scroll->viewport()->size() - QSize(20, 20);
    const double pageWidth = m_Document.page.width / 25.4 * kScreenDpi;
    const double pageHeight = m_Document.page.height / 25.4 * kScreenDpi;
    // The smaller of the two ratios fits both sides. For example, for A4 in an 880 × 960 area, the
    // width gives 1.11 and the height 960 / 1122.5 ≈ 0.86, so the zoom is 0.86.
    SetZoom(std::min(area.width() / pageWidth, area.height() / pageHeight));
}

QSize ReportPreview::ShownPageSize() const
{
    return m_PageView->pixmap().size();
}

void ReportPreview::ShowPage()
{
    // Setting the spin box would otherwise emit valueChanged and call SetPage from inside
    // ShowPage.
    const QSignalBlocker block(m_PageBox);
    m_PageBox->setValue(m_Page + 1);
    // An index outside the pages, such as 0 for an empty report, gives a blank white page of the
    // report's size.
    const QImage image = RenderReportPage(m_Document, m_Page, kScreenDpi * m_Zoom);
    m_PageView->setPixmap(QPixmap::fromImage(image));
    // The label is resized by hand to the image, so the scroll area knows the page's full size.
    m_PageView->resize(image.size());
}

void ReportPreview::PrintPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    m_Status->setText(PrintReportDocument(m_Document, printer, &error) ? Tr("Printed.") : error);
}

bool ReportPreview::ExportTo(ReportExportFormat format, const QString& fileName, QString* error)
{
    QStringList written;
    // The file names actually written come back in written. The JPEG export can name several of
    // them, and they all go into the status line.
    if (!ExportReport(m_Document, format, fileName, &written, error)) {
        // When the caller passes no error string, a general message is shown instead.
        m_Status->setText(error ? *error : Tr("The export failed."));
        return false;
    }
    m_Status->setText(Tr("Exported to %1").arg(written.join(QStringLiteral(", "))));
    // Every format but the page pictures opens once written, in the desktop's program for it.
    if (m_OpenAfterExport && format != ReportExportFormat::Jpeg && !written.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(written.last()));
    return true;
}

void ReportPreview::AskExport(ReportExportFormat format)
{
    // The format's filter, in its "|"-separated form and followed by "All files", is turned into
    // Qt's form and split at ";;" into the dialog's list.
    const QString filter = QtFileDialog::QtFilter(ReportExportFilter(format) + Tr("|All files (*.*)|*.*"));
    SaveFileDialog dialog(this);
    dialog.setWindowTitle(Tr("Export report as..."));
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // A name typed without an extension gets the format's extension.
    dialog.setDefaultSuffix(ReportExportExtension(format));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The save dialog leaves the question to its caller: an existing file is replaced only when the user says so.
    const QString fileName = dialog.ChosenFile();
    if (QFileInfo::exists(fileName)) {
        QMessageBox ask(QMessageBox::Question, dialog.windowTitle(),
                        Tr("\"%1\" already exists.<br>Do you want to replace it?").arg(fileName.toHtmlEscaped()),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setTextFormat(Qt::RichText); // the file name escaped: text, never markup
        // No is the default, so pressing Enter never replaces a file.
        ask.setDefaultButton(QMessageBox::No);
        // The buttons get their texts through Tr so they follow the interface language.
        ask.button(QMessageBox::Yes)->setText(Tr("Yes"));
        ask.button(QMessageBox::No)->setText(Tr("No"));
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    QString error;
    // The outcome is shown in the status line by ExportTo, so its result is not needed here.
    ExportTo(format, fileName, &error);
}
