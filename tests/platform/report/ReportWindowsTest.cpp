// The preview's pages and zoom, and the designer's structured editing with its live preview and saving.
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "support/FakeReportDataSet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A data set named LapDataSet with one field, LapNo, holding 1 to count.
FakeReportDataSet Laps(int count)
{
    FakeReportDataSet laps(QStringLiteral("LapDataSet"), {QStringLiteral("LapNo")});
    for (int i = 1; i <= count; ++i)
        laps.records.push_back({{QStringLiteral("LapNo"), ReportValue(qint64(i))}});
    return laps;
}

// One MasterData band, 100 mm high, repeated for each lap. With five laps the preview has three
// pages.
ReportTemplate Rows()
{
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 100, {ReportText("Lap [LapDataSet.\"LapNo\"]")},
                                   QStringLiteral("LapDataSet")));
    return t;
}

// Records a copy of each template and its saveAs flag, and returns answer, so a test decides
// whether the host's save succeeds.
class RecordingSaver : public ReportDesignerHost
{
public:
    std::vector<std::pair<ReportTemplate, bool>> saves;
    bool answer = true;
    bool SaveReport(const ReportTemplate& report, bool saveAs) override
    {
        // The pair is built from the const reference, so later edits in the designer leave the
        // recorded template unchanged.
        saves.emplace_back(report, saveAs);
        return answer;
    }
};

TEST(ReportPreviewWindow, PagesAndZoom)
{
    const FakeReportDataSet laps = Laps(5);
    ReportPreview preview(PrepareReport(Rows(), {&laps}));
    preview.SetOpenAfterExport(false);
    EXPECT_EQ(preview.PageCount(), 3); // two rows of 100 mm a page
    // 210 × 297 mm at 96 dpi is 793.7 × 1122.5 pixels, which round to 794 × 1123.
    EXPECT_EQ(preview.ShownPageSize(), QSize(794, 1123)) << "100 % is the page's real size at 96 dpi";
    preview.SetZoom(0.5);
    // At half zoom, 396.85 × 561.26 round to 397 × 561.
    EXPECT_EQ(preview.ShownPageSize(), QSize(397, 561));
    preview.SetZoom(100);
    // A zoom of 100 is clamped to the largest zoom, 8.
    EXPECT_DOUBLE_EQ(preview.Zoom(), 8.0);
    preview.SetPage(2);
    EXPECT_EQ(preview.CurrentPage(), 2);
    // Pages are numbered from 0. Page 7 of three stays on the last page, 2, and -1 goes to 0.
    preview.SetPage(7);
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.SetPage(-1);
    EXPECT_EQ(preview.CurrentPage(), 0);
}

TEST(ReportPreviewWindow, TheTitleShowsTheTemplatesTitleAsTyped)
{
    ReportTemplate t;
    // "[*]" is Qt's placeholder for the modified mark in a window title. The test checks that it
    // reaches the window system as typed.
    t.title = QStringLiteral("Race [*] 1");
    ReportPreview preview(PrepareReport(t, {}));
    // winId creates the native window, so windowHandle is non-null and carries the title that is
    // shown.
    preview.winId(); // the window system's title is the one shown
    ASSERT_NE(preview.windowHandle(), nullptr);
    EXPECT_EQ(preview.windowHandle()->title(), QStringLiteral("Preview - Race [*] 1"));
}

TEST(ReportPreviewWindow, ExportsWithoutAsking)
{
    QTemporaryDir dir;
    const FakeReportDataSet laps = Laps(5);
    ReportPreview preview(PrepareReport(Rows(), {&laps}));
    preview.SetOpenAfterExport(false);
    QString error;
    const QString file = QDir(dir.path()).filePath("r.rtf");
    // ExportTo with a path writes the file without a dialog.
    EXPECT_TRUE(preview.ExportTo(ReportExportFormat::Rtf, file, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(ReportPreviewWindow, TheExportDialogReplacesAnExistingFileOnlyWhenTheUserSaysSo)
{
    QTemporaryDir dir;
    const FakeReportDataSet laps = Laps(5);
    ReportPreview preview(PrepareReport(Rows(), {&laps}));
    preview.SetOpenAfterExport(false);
    // The space and quotes in the name test that the question quotes the path HTML-escaped, with
    // quotes as &quot;.
    const QString file = QDir(dir.path()).filePath("session \"wet\".rtf");
    QAction* rtf = nullptr;
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == "RTF file...")
            rtf = action;
    ASSERT_NE(rtf, nullptr);
    // No comes first, then Yes. The old file is written again on each pass, so both answers meet
    // an existing file.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old report");
        }
        QString question;
        bool asked = false;
        // The file dialog and the question are modal and block inside trigger(). So the answers
        // are queued as zero-delay timers that run in their nested event loops: this one types the
        // path and presses Return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(file);
            // The question follows once the dialog has closed.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                asked = true;
                question = box->text();
                // No must be the default, so pressing Enter keeps the existing file.
                EXPECT_EQ(box->defaultButton(), qobject_cast<QPushButton*>(box->button(QMessageBox::No)));
                box->button(answer)->click();
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        rtf->trigger();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(question.contains(file.toHtmlEscaped())) << question.toStdString();
        QFile result(file);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        const QByteArray bytes = result.readAll();
        // No keeps the old bytes. Yes replaces them with an RTF file, which starts with "{\rtf".
        if (answer == QMessageBox::No)
            EXPECT_EQ(bytes, "old report");
        else
            EXPECT_TRUE(bytes.startsWith("{\\rtf")) << bytes.left(20).toStdString();
    }
}

TEST(ReportEnginePrint, PrintsEveryPageOnAPrinter)
{
    QTemporaryDir dir;
    const FakeReportDataSet laps = Laps(5);
    ReportEngine engine;
    engine.SetTemplate(Rows());
    engine.SetDataSets({&laps});
    // A PDF printer writes to a file, so pdfinfo can count the pages. The count must be 3, the
    // same as the preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = QDir(dir.path()).filePath("printed.pdf");
    printer.setOutputFileName(file);
    QString error;
    ASSERT_TRUE(engine.PrintTo(printer, &error)) << error.toStdString();
    QProcess info;
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
}

TEST(ReportDesignerWindow, EditingAPropertyChangesTheTemplateAndThePreview)
{
    const FakeReportDataSet laps = Laps(5);
    RecordingSaver saver;
    ReportDesigner designer(Rows(), {&laps}, saver);
    EXPECT_EQ(designer.PreviewPageCount(), 3);
    // Object -1 selects the band itself, whose editors include "height". Select(0, 0) below picks
    // its first object, whose editors include "text".
    designer.Select(0, -1);
    auto* height = qobject_cast<QDoubleSpinBox*>(designer.PropertyEditor("height"));
    ASSERT_NE(height, nullptr);
    // The editor writes into the template at once. The page count changes only after
    // RefreshPreview.
    height->setValue(50);
    EXPECT_EQ(designer.Template().bands[0].height, 50.0);
    designer.RefreshPreview();
    EXPECT_EQ(designer.PreviewPageCount(), 1) << "five rows of 50 mm fit one page";
    designer.Select(0, 0);
    auto* text = qobject_cast<QPlainTextEdit*>(designer.PropertyEditor("text"));
    ASSERT_NE(text, nullptr);
    const QImage before = designer.PreviewImage();
    text->setPlainText(QStringLiteral("Round [LapDataSet.\"LapNo\"] of five, written large"));
    designer.RefreshPreview();
    EXPECT_EQ(designer.Template().bands[0].objects[0].text,
              QStringLiteral("Round [LapDataSet.\"LapNo\"] of five, written large"));
    EXPECT_NE(designer.PreviewImage(), before);
    EXPECT_TRUE(designer.Modified());
    // A text object's editors do not include the band's "dataset" editor.
    EXPECT_EQ(designer.PropertyEditor("dataset"), nullptr) << "a text object has no band data set editor";
}

TEST(ReportDesignerWindow, BandsAndObjectsAreAddedMovedAndDeleted)
{
    RecordingSaver saver;
    // An empty template with no data sets. AddObject adds to the band just added, so the Title
    // band gets a Text and then a Line.
    ReportDesigner designer(ReportTemplate(), {}, saver);
    designer.AddBand(ReportBandKind::Title);
    designer.AddObject(ReportObjectKind::Text);
    designer.AddObject(ReportObjectKind::Line);
    designer.Select(-1, -1);
    // With nothing selected, the PageFooter goes after the Title as band 1.
    designer.AddBand(ReportBandKind::PageFooter);
    ASSERT_EQ(designer.Template().bands.size(), 2u);
    EXPECT_EQ(designer.Template().bands[1].kind, ReportBandKind::PageFooter);
    // The new footer is still selected. Moving it up by one swaps it with the Title, and the
    // selection follows it to band 0.
    designer.MoveSelected(-1);
    EXPECT_EQ(designer.Template().bands[0].kind, ReportBandKind::PageFooter);
    EXPECT_EQ(designer.SelectedBand(), 0);
    designer.Select(1, 1);
    ASSERT_EQ(designer.Template().bands[1].objects.size(), 2u);
    EXPECT_EQ(designer.Template().bands[1].objects[1].kind, ReportObjectKind::Line);
    // The Line moves before the Text, and the selection follows it, so DeleteSelected removes the
    // Line.
    designer.MoveSelected(-1);
    EXPECT_EQ(designer.Template().bands[1].objects[0].kind, ReportObjectKind::Line);
    designer.DeleteSelected();
    ASSERT_EQ(designer.Template().bands[1].objects.size(), 1u);
    EXPECT_EQ(designer.Template().bands[1].objects[0].kind, ReportObjectKind::Text);
    // Deleting band 0 removes the footer and leaves the Title.
    designer.Select(0, -1);
    designer.DeleteSelected();
    EXPECT_EQ(designer.Template().bands.size(), 1u);
}

TEST(ReportDesignerWindow, SavingGoesThroughTheHost)
{
    RecordingSaver saver;
    ReportDesigner designer(Rows(), {}, saver);
    designer.Select(0, -1);
    // This edit marks the designer as modified before either save.
    qobject_cast<QDoubleSpinBox*>(designer.PropertyEditor("height"))->setValue(20);
    // When the host refuses a save-as, SavedOnce stays false and the edit stays unsaved.
    saver.answer = false;
    EXPECT_FALSE(designer.Save(true));
    EXPECT_FALSE(designer.SavedOnce());
    EXPECT_TRUE(designer.Modified());
    saver.answer = true;
    // Both calls reach the host: the first with saveAs true, the second with the edited height.
    // Only the successful one sets SavedTemplate and clears Modified.
    EXPECT_TRUE(designer.Save(false));
    ASSERT_EQ(saver.saves.size(), 2u);
    EXPECT_TRUE(saver.saves[0].second);
    EXPECT_FALSE(saver.saves[1].second);
    EXPECT_EQ(saver.saves[1].first.bands[0].height, 20.0);
    EXPECT_TRUE(designer.SavedOnce());
    EXPECT_EQ(designer.SavedTemplate().bands[0].height, 20.0);
    EXPECT_FALSE(designer.Modified());
}

} // namespace
