// Tests that names which look like markup (files, drivers, tracks) show as typed through the real main window
// (offscreen): the slots' labels, name buttons and tips, the document name, the recent files, the status text, a
// message, the setup sheets' captions and an exported report.
#include "app/MainForm.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/StartupFolders.h"
#include "app/StatusBar.h"
#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"
#include "model/files/Paths.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupBlock.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"
#include "session/Session.h"
#include "support/LapImageBuilder.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShownText.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The source tree's data folder, from which SetUp copies the database and every report template
// into the test's own install folder.
const QString kInstallData = QStringLiteral(TRELVIK_SOURCE_DIR "/data");

// One case per driver slot: a file name, a driver and a track that each hold tags or entities, so
// a display that read them as rich text would show them changed.
struct Named
{
    QString file; // relative to the documents root; "<b>x<" is a folder, so the path ends in "<b>x</b>.lap"
    QString driver;
    QString track;
};

// Slots 1 to 3 take these in order through kNamed[slot - 1]; the report test uses only the first
// entry.
const Named kNamed[] = {
    {QStringLiteral("a&amp;b.lap"), QStringLiteral("<b>Ada</b> & Co"), QStringLiteral("<i>Ring</i> &lt;1")},
    {QStringLiteral("<img src=x>.lap"), QStringLiteral("a&amp;b"), QStringLiteral("<img src=x>")},
    {QStringLiteral("<b>x</b>.lap"), QStringLiteral("<img src=x>"), QStringLiteral("a&b <u>c</u>")},
};

// A lap file image with two laps and a setup block that names the driver and track; the EXPECTs
// record a failed load or write but do not stop the test, and the image is returned either way.
QByteArray ImageWith(const QString& driver, const QString& track)
{
    LapImageBuilder b(LapImageBuilder::kMediumImage);
    b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1, 0));
    b.AddLap(LapImageBuilder::MakeLap(20, 150.0, 1000, 1, 1));
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(b.Build()));
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::DriverNameCombo, driver);
    sheet.SetCombo(SetupFieldId::TrackNameCombo, track);
    EXPECT_TRUE(KartSetupBlock::Write(sheet, f));
    return f.Image();
}

class MarkupNamesTest : public ::testing::Test
{
protected:
    // Order matters here: the data is copied first, then the paths are made active and the folder
    // globals set, and only then are the localizer started and the form built and shown.
    void SetUp() override
    {
        QDir().mkpath(roots.installData + "/Database");
        QFile::copy(kInstallData + "/Database/Trelvik.ABS", roots.installData + "/Database/Trelvik.ABS");
        QDir().mkpath(roots.installData + "/Reports");
        const QDir reports(kInstallData + "/Reports");
        for (const QString& name : reports.entryList(QDir::Files))
            QFile::copy(reports.filePath(name), roots.installData + "/Reports/" + name);
        active = std::make_unique<ScopedActivePaths>(Paths(roots));
        const Paths paths(roots);
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        // With a default answer of Yes, any message the form shows during the test is answered
        // without a scripted reply.
        dialog.SetDefaultAnswer(MessageResultYes);
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.fileDialog = &files;
        context.version = "2.0.0";
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
        form->Data().SetTimeAxis(true); // the test files have no wheel sensor question to answer
        form->show();
        form->TipEnable = false;
    }

    // Every test file lives under the documents root's VELTRA folder; the first entry gives
    // ".../VELTRA/a&amp;b.lap".
    QString Docs(const QString& name) const { return roots.documentsBase + "/VELTRA/" + name; }

    TempPathRoots temp;
    // roots refers into temp, so temp must be declared before it; members are built in declaration
    // order, and that order is what makes this reference valid.
    PathRoots& roots = temp.roots;
    // Held by pointer so it can be made in SetUp after the install data is copied; members are
    // destroyed in reverse order, so the form goes first and the active paths and temporary
    // folders go last.
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(MarkupNamesTest, FileDriverAndTrackNamesShowAsTyped)
{
    // A file that cannot be opened: its message names it as typed.
    const QString broken = Docs("<b>gone</b> & a&amp;b.lap");
    // Opening a missing file fails, and the last message's shown text must hold the whole path as
    // typed, entities and tags included.
    EXPECT_FALSE(form->Slots().OpenFile(broken, 1));
    ASSERT_FALSE(dialog.Calls().empty());
    EXPECT_TRUE(ShownHtml(dialog.Calls().back().htmlText).contains(broken))
        << dialog.Calls().back().htmlText.toStdString();

    for (int slot = 1; slot <= 3; ++slot) {
        const Named& n = kNamed[slot - 1];
        const QString path = Docs(n.file);
        SCOPED_TRACE(path.toStdString());
        // The third entry's "/" splits it into a folder "<b>x<" and a file, so the file's folder
        // has to be made before writing.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(WriteFileBytes(path, ImageWith(n.driver, n.track)));
        ASSERT_TRUE(form->Slots().OpenFile(path, slot));
        const QString fileName = QFileInfo(path).fileName();

        const QLabel* label = form->DriverFileLabel(slot);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(ShownText(*label), fileName);
        EXPECT_EQ(ShownToolTip(label->toolTip()), fileName);

        const QToolButton* button = form->DriverNameButton(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ShownCaption(button->text()), n.driver);
        // Only containment is checked for the tip, since it may carry more than the file name.
        EXPECT_TRUE(ShownToolTip(button->toolTip()).contains(fileName)) << button->toolTip().toStdString();

        const auto* document = form->Ribbon()->findChild<QLabel*>("DocumentName");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(ShownText(*document), fileName);

        TSetupForm* sheet = form->Setups().SetupForms(slot);
        ASSERT_NE(sheet, nullptr);
        // The sheet's caption need only contain the driver, but the track combo must show the
        // track exactly.
        EXPECT_TRUE(sheet->windowTitle().contains(n.driver)) << sheet->windowTitle().toStdString();
        EXPECT_EQ(sheet->Combo(SetupFieldId::TrackNameCombo)->currentText(), n.track);
    }

    // The recent files: each entry shows the whole path.
    const auto* recent = form->Ribbon()->findChild<QMenu*>("RecentLapFiles");
    ASSERT_NE(recent, nullptr);
    QStringList captions;
    for (const QAction* action : recent->actions())
        captions << ShownCaption(action->text());
    // All three paths must appear among the recent entries; a failure prints every caption joined
    // by "|".
    for (const Named& n : kNamed)
        EXPECT_TRUE(captions.contains(Docs(n.file))) << captions.join('|').toStdString();

    // The status bar's text.
    form->Status()->StatusBarStatusText(Docs(kNamed[2].file), 63, 5);
    const auto* status = form->Status()->findChild<QLabel*>("StatusText");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(ShownText(*status), Docs(kNamed[2].file));
}

TEST_F(MarkupNamesTest, TheSessionReportShowsTheDriverAndTrackAsTyped)
{
    const Named& n = kNamed[0];
    // Docs(QString()) is the VELTRA folder itself, which must exist before the file is written
    // into it.
    ASSERT_TRUE(QDir().mkpath(Docs(QString())));
    ASSERT_TRUE(WriteFileBytes(Docs(n.file), ImageWith(n.driver, n.track)));
    ASSERT_TRUE(form->Slots().OpenFile(Docs(n.file), 1));
    auto* combo = qobject_cast<QComboBox*>(form->Ribbon()->Widget("ReportCombo"));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText("Session Report");
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user's choice
    // would emit it.
    emit combo->activated(index);
    ASSERT_TRUE(form->Ribbon()->IsEnabled(Cmd::PreviewBarBtn));

    // Exported into a folder whose name looks like markup: the preview's status names it as typed.
    QTemporaryDir out;
    // The "/" in this name makes a folder "<b>x<" inside the temporary folder, hence the mkpath
    // below.
    const QString html = out.filePath("<b>x</b>.html");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(html).absolutePath()));
    QString exportError = "not shown";
    QString statusShown;
    // The preview runs modally inside Click, so this timer fires from its event loop. It exports,
    // reads the status label and rejects the preview so that Click returns. exportError starts as
    // "not shown", so a preview that never appeared fails the assert with that text; it is cleared
    // once the preview is found and set to "failed" when an export fails without giving a reason.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        preview->SetOpenAfterExport(false);
        exportError.clear();
        if (!preview->ExportTo(ReportExportFormat::Html, html, &exportError) && exportError.isEmpty())
            exportError = "failed";
        if (const auto* label = preview->findChild<QLabel*>("previewStatus"))
            statusShown = ShownText(*label);
        preview->reject();
    });
    form->Ribbon()->Click(Cmd::PreviewBarBtn);
    ASSERT_TRUE(exportError.isEmpty()) << exportError.toStdString();
    EXPECT_TRUE(statusShown.contains(html)) << statusShown.toStdString();
    // The exported page, read back as shown text, must hold the driver and track exactly as typed.
    const QString shown = ShownHtml(QString::fromUtf8(ReadFileBytes(html)));
    EXPECT_TRUE(shown.contains(n.driver)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(n.track)) << shown.toStdString();
}
