// Tests of reports, spreadsheet exports and "Copy" through the real main window (offscreen): the report list and its
// commands, the shipped reports' previews in Danish, the example session's session report exported to PDF with the
// windows' pictures in it, both spreadsheets
// of the example session written by their commands, and the active graph copied to the clipboard.
#include "app/MainForm.h"

#include "LanguageSources.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/LapsRollOutPanel.h"
#include "app/Localizer.h"
#include "app/MessageTranslator.h"
#include "app/StartupFolders.h"
#include "app/StatusBar.h"
#include "app/reports/LapDataSet.h"
#include "app/reports/ReportCommands.h"
#include "app/reports/ReportPictureProvider.h"
#include "app/reports/SetupDataSet.h"
#include "app/reports/SetupSheetControlTexts.h"
#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "model/files/Paths.h"
#include "model/lapfile/LapFile.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/PictureCodec.h"
#include "platform/chart/Chart.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPicturePlaceholder.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplateFile.h"
#include "session/Session.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"
#include "support/XlsxReadBack.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");
const QString kInstallData = QStringLiteral(TRELVIK_SOURCE_DIR "/data");

// Mean difference of the colour channels of two pictures of one size (0 alike, 255 opposite); -1 for other sizes.
double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QString RunTool(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess p;
    p.start(program, arguments);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

class MainFormReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(roots.installData + "/Database");
        QFile::copy(kInstallData + "/Database/Trelvik.ABS", roots.installData + "/Database/Trelvik.ABS");
        // The installed templates and the example track come with the first start.
        for (const char* folder : {"Reports", "Tracks"}) {
            QDir().mkpath(roots.installData + "/" + folder);
            const QDir source(kInstallData + "/" + folder);
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), roots.installData + "/" + folder + "/" + name);
        }
        active = std::make_unique<ScopedActivePaths>(Paths(roots));
        const Paths paths(roots);
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        dialog.SetDefaultAnswer(MessageResultYes);
    }

    void Start()
    {
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.fileDialog = &files;
        context.version = "2.0.0";
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
        form->show();
        form->TipEnable = false;
    }

    QComboBox& Combo() const { return *qobject_cast<QComboBox*>(form->Ribbon()->Widget("ReportCombo")); }
    // Chooses a report in the list as the user does.
    void Choose(const QString& name)
    {
        const int index = Combo().findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        Combo().setCurrentIndex(index);
        emit Combo().activated(index);
    }
    bool Enabled(QLatin1StringView name) const { return form->Ribbon()->IsEnabled(name); }
    ReportCommandStates Shown() const
    {
        ReportCommandStates s;
        s.print = Enabled(Cmd::PrintBarBtn);
        s.preview = Enabled(Cmd::PreviewBarBtn);
        s.newReport = Enabled(Cmd::NewReportBarBtn);
        s.edit = Enabled(Cmd::EditReportBarBtn);
        s.del = Enabled(Cmd::DelReportBarBtn);
        return s;
    }
    GraphView* OpenGraph(QLatin1StringView command, int channel)
    {
        form->Ribbon()->Click(command);
        return form->Views().GraphForms[size_t(channel)].Form;
    }
    // The example session's first driver in slot 1 with every lap checked.
    void OpenExample()
    {
        ASSERT_TRUE(form->Slots().OpenFile(kExamples + "/DriverA.lap", 1));
        auto* all = form->findChild<QAbstractButton*>("Driver1AllBtn");
        ASSERT_NE(all, nullptr);
        all->click();
    }

    TempPathRoots temp;
    PathRoots& roots = temp.roots;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(MainFormReportsTest, TheReportListAndItsCommandsFollowTheSlotsAndTheChoiceIsKept)
{
    IniFile ini(SettingsFolder + "Trelvik.ini");
    ini.WriteString("Report", "Selected", "Setup Report");
    ASSERT_TRUE(ini.UpdateFile());
    Start();
    EXPECT_EQ(form->Ribbon()->CommandsIn("Home", "Report").count("ReportCombo"), 1);
    ASSERT_EQ(Combo().count(), 2);
    EXPECT_EQ(Combo().itemText(0), "Session Report");
    EXPECT_EQ(Combo().itemText(1), "Setup Report");
    EXPECT_EQ(Combo().currentText(), "Setup Report");
    EXPECT_EQ(Shown(), ReportCommandStates()) << "all five disabled while no slot is open";
    // Choosing a report with no slot open keeps Print and Preview disabled.
    Choose("Session Report");
    EXPECT_EQ(Shown(), ReportCommandStates());

    OpenExample();
    EXPECT_EQ(Shown(), (ReportCommandStates{true, true, true, true, true}));
    // Delete asks with the report's name and takes the file away; with nothing chosen only New stays.
    dialog.QueueAnswer(MessageResultYes);
    form->Ribbon()->Click(Cmd::DelReportBarBtn);
    ASSERT_FALSE(dialog.Calls().empty());
    EXPECT_EQ(dialog.Calls().back().caption, "Delete Report...");
    EXPECT_TRUE(dialog.Calls().back().htmlText.contains("Session Report"));
    EXPECT_FALSE(QFile::exists(ReportsFolder + "Session Report.fr3"));
    EXPECT_EQ(Combo().count(), 1);
    EXPECT_EQ(Shown(), (ReportCommandStates{false, false, true, false, false}));
    Choose("Setup Report");
    EXPECT_TRUE(Enabled(Cmd::PreviewBarBtn));
    form->Slots().CloseDriverSlot(1);
    EXPECT_EQ(Shown(), ReportCommandStates());

    // "Report Templates" says it is not available.
    const size_t calls = dialog.Calls().size();
    form->Ribbon()->Click(Cmd::dxBarLargeButton4);
    ASSERT_EQ(dialog.Calls().size(), calls + 1);
    EXPECT_EQ(dialog.Calls().back().caption, "Missing...");

    form->close();
    EXPECT_EQ(IniFile(SettingsFolder + "Trelvik.ini").ReadString("Report", "Selected", "?"), "Setup Report");
}

TEST_F(MainFormReportsTest, PicturesComeFromOpenWindowsAtTheirSizeAndLeaveThemAsTheyWere)
{
    Start();
    OpenExample();
    ReportPictureProvider& pictures = form->ReportPictures();
    const QSize size(420, 160);
    struct Case
    {
        ReportPictureKind kind;
        int number;
    };
    const Case sources[] = {{ReportPictureKind::Graph, 2},
                            {ReportPictureKind::TrackMap, 0},
                            {ReportPictureKind::TrackScale, 0},
                            {ReportPictureKind::Chart, 1}};
    // No window open: no picture, so templates keep their own.
    for (const Case& c : sources)
        EXPECT_TRUE(pictures.ReportPicture({c.kind, c.number, size, "tag"}).isNull()) << int(c.kind);

    auto* speed = dynamic_cast<TGraphForm*>(OpenGraph(Cmd::SpeedToolBtn, 2));
    ASSERT_NE(speed, nullptr);
    form->Windows().TrackSelectForm->LoadTrack("Example Circuit");
    ASSERT_EQ(form->Data().TrackSelected(), "Example Circuit");
    form->Ribbon()->Click(Cmd::TrackToolBtn);
    ASSERT_TRUE(form->Windows().TrackMapForm->isVisible());
    // The graph zoomed in on the window: the picture shows the whole lap all the same, and the window keeps its zoom.
    Chart& chart = speed->RChart();
    chart.SetRange(1, 100, 20, 200, 40);
    const ChartRangeState zoomed = chart.SaveRanges();
    const QSize windowSize = chart.ViewSize();
    const QImage graph = pictures.ReportPicture({ReportPictureKind::Graph, 2, size, "Speed graph"});
    ASSERT_EQ(graph.size(), size);
    EXPECT_EQ(chart.SaveRanges(), zoomed);
    EXPECT_EQ(chart.ViewSize(), windowSize);
    EXPECT_EQ(form->Status()->MessageLabel()->text(), "Speed graph") << "the picture's tag on the status bar";
    chart.SetRange(1, 0, 0, 1e6, 1e6);
    EXPECT_GT(MeanDifference(graph, chart.RenderToImage(size)), 0.5) << "the picture is fitted, not the window's view";

    const QImage map = pictures.ReportPicture({ReportPictureKind::TrackMap, 0, size, "Track map"});
    ASSERT_EQ(map.size(), size);
    // The circuit keeps its shape: a map picture twice as wide draws the track no wider than the narrow one's.
    const QImage wide = pictures.ReportPicture({ReportPictureKind::TrackMap, 0, QSize(840, 160), "Track map"});
    ASSERT_EQ(wide.size(), QSize(840, 160));
    const auto trackWidth = [](const QImage& image) {
        const QColor background = image.pixelColor(image.width() / 2, 25);
        int left = image.width(), right = -1;
        for (int y = 25; y < image.height() - 45; ++y)
            for (int x = 65; x < image.width() - 25; ++x)
                if (image.pixelColor(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    EXPECT_GT(trackWidth(map), 50);
    EXPECT_LE(std::abs(trackWidth(wide) - trackWidth(map)), 4);

    // The statistics charts answer through their hook, in the print colours, and their picture is kept.
    std::vector<std::tuple<int, QSize, bool>> asked;
    form->StatisticsChartPicture = [&](int number, QSize s, bool print) {
        asked.emplace_back(number, s, print);
        QImage image(s, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    };
    const QImage timing = pictures.ReportPicture({ReportPictureKind::Chart, 1, size, "Timing chart"});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_tuple(1, size, true));
    EXPECT_EQ(timing.pixelColor(5, 5), QColor(Qt::darkCyan));
    EXPECT_EQ(DecodePicture(ReadFileBytes(SettingsFolder + "TimingChart.bmp")).size(), size);
}

// The words of a report text: its fields ("[Page#]") and figures left out, spaces evened.
QString Words(QString text)
{
    static const QRegularExpression fieldsAndFigures(QStringLiteral(R"re(\[[^\]]*\]|\d+)re"));
    return text.remove(fieldsAndFigures).simplified();
}

// Each shipped report previewed in Danish shows its headings, labels and page footers in Danish: no text of the
// preview reads as the English text of the template where Danish has other words for it.
TEST_F(MainFormReportsTest, TheShippedReportsPreviewInDanishWithoutAnEnglishHeading)
{
    QDir().mkpath(LanguageFolder);
    ASSERT_TRUE(QFile::copy(kInstallData + "/Language/Trelvik.DAN", LanguageFolder + "/Trelvik.DAN"));
    Start();
    ASSERT_TRUE(localizer.SwitchToExt(QStringLiteral("DAN")));
    MessageTranslator danish(localizer);
    qApp->installTranslator(&danish);
    OpenExample();
    QSet<QString> english; // the template texts whose Danish differs, by their words
    for (const QString& text : ReportTemplateMessages())
        if (Words(localizer.Message(text)) != Words(text))
            english.insert(Words(text));
    ASSERT_GT(english.size(), 40);
    for (const char* report : {"Session Report", "Setup Report"}) {
        SCOPED_TRACE(report);
        Choose(QString::fromLatin1(report));
        ASSERT_TRUE(Enabled(Cmd::PreviewBarBtn));
        ReportDocument shown;
        QTimer::singleShot(0, [&] {
            if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                shown = preview->Document();
                preview->reject();
            }
        });
        form->Ribbon()->Click(Cmd::PreviewBarBtn);
        ASSERT_FALSE(shown.pages.empty());
        QStringList texts, left;
        for (const ReportPage& page : shown.pages)
            for (const ReportItem& item : page.items) {
                // A heading written on two lines ("Min\nRPM") is one text of the template: left English, its lines
                // alone would not read as it.
                if (item.text.contains(QLatin1Char('\n')) && english.contains(Words(item.text)))
                    left << item.text;
                for (const QString& line : item.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                    texts << line;
                    if (english.contains(Words(line)))
                        left << line;
                }
            }
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
        // The Danish texts are there: the driver's label and the page footer.
        EXPECT_TRUE(texts.contains(QStringLiteral("Kører:"))) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Side 1 af %1").arg(shown.pages.size())));
        if (QLatin1String(report) == QLatin1String("Session Report")) {
            // The number columns' two-line headings keep their line break in Danish.
            bool twoLines = false;
            for (const ReportItem& item : shown.pages.front().items)
                twoLines = twoLines || item.text == QStringLiteral("Min.\nomdr.");
            EXPECT_TRUE(twoLines);
            // No graph window is open, so the session report's pictures are the stand-ins, which speak Danish too.
            EXPECT_TRUE(texts.contains(QStringLiteral("Hastighedsgraf"))) << texts.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("Åbn dette vindue for at udskrive dets billede her.")));
        }
    }
    qApp->removeTranslator(&danish);
}

TEST_F(MainFormReportsTest, TheExampleSessionsSessionReportGoesToPdfWithTheWindowsPictures)
{
    Start();
    OpenExample();
    ASSERT_NE(OpenGraph(Cmd::SpeedToolBtn, 2), nullptr);
    ASSERT_NE(OpenGraph(Cmd::RPMToolBtn, 1), nullptr);
    form->Windows().TrackSelectForm->LoadTrack("Example Circuit");
    ASSERT_EQ(form->Data().TrackSelected(), "Example Circuit");
    form->Ribbon()->Click(Cmd::TrackToolBtn);
    Choose("Session Report");
    ASSERT_TRUE(Enabled(Cmd::PreviewBarBtn));

    QTemporaryDir out;
    const QString pdf = out.filePath("session.pdf");
    int pages = 0;
    QString exportError;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        pages = preview->PageCount();
        preview->SetOpenAfterExport(false);
        if (!preview->ExportTo(ReportExportFormat::Pdf, pdf, &exportError) && exportError.isEmpty())
            exportError = "failed";
        preview->reject();
    });
    form->Ribbon()->Click(Cmd::PreviewBarBtn);
    ASSERT_TRUE(exportError.isEmpty()) << exportError.toStdString();
    ASSERT_GE(pages, 2);
    // TRELVIK_REPORT_PDF names a file to keep the report in, for a look at it.
    if (const QString keep = qEnvironmentVariable("TRELVIK_REPORT_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    bool ok = false;
    const QString info = RunTool("pdfinfo", {pdf}, &ok);
    ASSERT_TRUE(ok) << "pdfinfo failed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    // Every lap of the session is listed with its time.
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"}, &ok);
    ASSERT_TRUE(ok);
    const LapDataSet laps(form->Data());
    ASSERT_GT(laps.RecordCount(), 10);
    for (int r = 0; r < laps.RecordCount(); ++r)
        EXPECT_TRUE(text.contains(ReportValueText(laps.Value(r, "LapTime")))) << r;

    // The pictures of the first page, by the size of their objects: the open windows' pictures where a window is
    // open, the stand-in the template asks for where none is (the timing chart).
    ReportTemplate report;
    QString error;
    ASSERT_TRUE(LoadReportTemplate(ReportsFolder + "Session Report.fr3", &report, &error)) << error.toStdString();
    const QString list = RunTool("pdfimages", {"-list", "-f", "1", "-l", "1", pdf}, &ok);
    ASSERT_TRUE(ok);
    RunTool("pdfimages", {"-png", "-f", "1", "-l", "1", pdf, out.filePath("img")}, &ok);
    ASSERT_TRUE(ok);
    std::vector<QImage> images;
    for (const QString& line : list.split('\n')) {
        const QStringList cols = line.simplified().split(' ');
        if (cols.size() > 4 && cols[2] == "image")
            images.push_back(
                QImage(out.filePath(QStringLiteral("img-%1.png").arg(cols[1].toInt(), 3, 10, QChar('0')))));
    }
    ASSERT_GE(images.size(), 5u) << list.toStdString();
    const auto picture = [&](const QString& field) {
        for (const ReportBand& band : report.bands)
            for (const ReportObject& o : band.objects)
                if (o.kind == ReportObjectKind::Picture && o.field == field)
                    return o;
        return ReportObject();
    };
    const auto inPdf = [&](const QImage& like) {
        double best = 1e9;
        for (const QImage& image : images)
            if (image.size() == like.size())
                best = std::min(best, MeanDifference(image, like));
        return best;
    };
    struct Expected
    {
        const char* field;
        ReportPictureKind kind;
        int number;
    };
    for (const Expected& e :
         {Expected{"SpeedGraph", ReportPictureKind::Graph, 2}, Expected{"RPMGraph", ReportPictureKind::Graph, 1},
          Expected{"TrackMap", ReportPictureKind::TrackMap, 0}}) {
        SCOPED_TRACE(e.field);
        const ReportObject o = picture(e.field);
        const QSize size = ReportPicturePixels(o.rect.size());
        const QImage window = form->ReportPictures().ReportPicture({e.kind, e.number, size, o.tag});
        ASSERT_FALSE(window.isNull());
        const QImage standIn = DrawReportPlaceholder(size, ReportPlaceholderTextsFor(o.tag));
        EXPECT_LT(inPdf(window), 3.0) << "the window's picture is in the PDF";
        EXPECT_GT(MeanDifference(window, standIn), 5.0) << "and it is not the stand-in";
    }
    const ReportObject timing = picture("TimingChart");
    ASSERT_TRUE(timing.placeholder);
    const QSize timingSize = ReportPicturePixels(timing.rect.size());
    EXPECT_LT(inPdf(DrawReportPlaceholder(timingSize, ReportPlaceholderTextsFor(timing.tag))), 3.0)
        << "no chart window: the stand-in the template asks for";
}

TEST_F(MainFormReportsTest, BothSpreadsheetsOfTheExampleSessionAreWrittenByTheirCommands)
{
    Start();
    OpenExample();
    // On the time axis a lap's rows are its logged samples.
    form->Ribbon()->Click(Cmd::TimeToolBtn);
    ASSERT_TRUE(form->Data().TimeAxis());
    const TLapFile& lapFile = *std::as_const(form->Data()).DriverLapFile(1);
    const int laps = lapFile.m_LastLap;
    ASSERT_TRUE(Enabled(Cmd::ExportBtn));
    QTemporaryDir out;

    const QString splits = out.filePath("DriverA_SplitTimes.xlsx");
    files.QueueAnswer(splits);
    form->Ribbon()->Click(Cmd::ExportTimingToolBtn);
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_TRUE(files.Requests()[0].startFile.endsWith("DriverA_SplitTimes.xlsx"));
    const XlsxSheet splitSheet = ReadXlsxSheet(splits);
    ASSERT_TRUE(splitSheet.ok) << splitSheet.error.toStdString();
    EXPECT_EQ(splitSheet.Cell(1, 0)->value, "Lap No");
    EXPECT_EQ(splitSheet.rows.rbegin()->first, laps + 1);
    EXPECT_NEAR(splitSheet.Cell(laps + 1, 2)->value.toDouble(), lapFile.GetTimeWord(uint16_t(laps), 0) / 100.0, 1e-9);

    // While the logged data is written the window's events run between laps, but no command can.
    const QString log = out.filePath("DriverA_LogData.xlsx");
    files.QueueAnswer(log);
    struct During
    {
        bool seen = false, running = false, progressShown = false, closeRefused = false;
        std::vector<std::string> enabled;
        bool slotControlsEnabled = true;
    } during;
    QTimer::singleShot(0, [&] {
        during.seen = true;
        during.running = form->ExportRunning();
        during.progressShown = form->Status()->ProgressItem()->isVisible();
        for (const QString& name : form->Ribbon()->CommandNames())
            if (form->Ribbon()->IsEnabled(name))
                during.enabled.push_back(name.toStdString());
        during.slotControlsEnabled = form->LapsPanel()->isEnabled() || form->ChildArea()->isEnabled()
            || form->Status()->DriverPanel()->isEnabled();
        // A second export and a slot close are refused, and so is closing the window.
        form->Ribbon()->Click(Cmd::ExportLoggedDataToolBtn);
        form->Ribbon()->Click(Cmd::CloseDriver1BarBtn);
        during.closeRefused = !form->close() && form->isVisible();
    });
    form->Ribbon()->Click(Cmd::ExportLoggedDataToolBtn);
    ASSERT_TRUE(during.seen);
    EXPECT_TRUE(during.running);
    EXPECT_TRUE(during.progressShown);
    EXPECT_TRUE(during.enabled.empty()) << during.enabled.front();
    EXPECT_FALSE(during.slotControlsEnabled);
    EXPECT_TRUE(during.closeRefused);
    EXPECT_EQ(files.Requests().size(), 2u) << "no second export was asked for";
    ASSERT_TRUE(form->Data().SlotOpen(1));

    // Afterwards the commands are back as they were.
    EXPECT_FALSE(form->ExportRunning());
    EXPECT_FALSE(form->Status()->ProgressItem()->isVisible());
    for (QLatin1StringView name : {Cmd::ExportLoggedDataToolBtn, Cmd::OpenRefBarBtn, Cmd::SaveBarBtn, Cmd::ExportBtn})
        EXPECT_TRUE(Enabled(name)) << name.data();
    EXPECT_TRUE(form->LapsPanel()->isEnabled());
    EXPECT_TRUE(form->ChildArea()->isEnabled());
    int samples = 0;
    for (int lap = 1; lap <= laps; ++lap)
        samples += lapFile.Lap(lap)->m_SpeedCount;
    const XlsxSheet logSheet = ReadXlsxSheet(log);
    ASSERT_TRUE(logSheet.ok) << logSheet.error.toStdString();
    EXPECT_EQ(int(logSheet.rows.size()), samples + 1);
    EXPECT_EQ(logSheet.Cell(1, 26)->value, "Temp. inputs");
    EXPECT_EQ(logSheet.Cell(samples + 1, 0)->value.toInt(), laps);
    EXPECT_EQ(form->Data().DriverViewingLap(1)->m_LapNumber, laps);
    // TRELVIK_EXPORT_KEEP names a folder to keep both spreadsheets in, for a look at them.
    if (const QString keep = qEnvironmentVariable("TRELVIK_EXPORT_KEEP"); !keep.isEmpty()) {
        for (const QString& file : {splits, log}) {
            const QString copy = QDir(keep).filePath(QFileInfo(file).fileName());
            QFile::remove(copy);
            QFile::copy(file, copy);
        }
    }
    EXPECT_TRUE(dialog.Calls().empty() || dialog.Calls().back().caption != "Export to Excel");

    // The graph pop-up's "Export to Excel" says it is not available.
    form->Ribbon()->Click(Cmd::dxBarButton43);
    ASSERT_FALSE(dialog.Calls().empty());
    EXPECT_EQ(dialog.Calls().back().caption, "Missing...");
}

TEST_F(MainFormReportsTest, CopyPutsTheActiveGraphAndChartOnTheClipboardAndIntoTheSettingsFolder)
{
    Start();
    OpenExample();
    auto* rpm = dynamic_cast<TGraphForm*>(OpenGraph(Cmd::RPMToolBtn, 1));
    ASSERT_NE(rpm, nullptr);
    ASSERT_TRUE(Enabled(Cmd::CopyClipboardToolBtn));
    QApplication::clipboard()->clear();
    form->Ribbon()->Click(Cmd::CopyClipboardToolBtn);
    const QImage copied = QApplication::clipboard()->image();
    const QImage shown = rpm->RChart().RenderToImage(rpm->RChart().ViewSize());
    ASSERT_EQ(copied.size(), shown.size());
    EXPECT_EQ(MeanDifference(copied, shown), 0.0) << "the chart as the window shows it";
    const QString bitmap = SettingsFolder + "Graph1.bmp";
    EXPECT_EQ(MeanDifference(DecodePicture(ReadFileBytes(bitmap)), shown), 0.0);
    EXPECT_EQ(form->Status()->MessageLabel()->text(), "Active graph is copied to the clipboard and to " + bitmap);

    // The pop-up's "Copy to Clipboard" copies to the clipboard and nowhere else.
    ASSERT_TRUE(QFile::remove(bitmap));
    QApplication::clipboard()->clear();
    form->Ribbon()->Click(Cmd::dxBarButton37);
    EXPECT_EQ(QApplication::clipboard()->image().size(), shown.size());
    EXPECT_FALSE(QFile::exists(bitmap));

    // An active statistics chart: its picture at its own size, to the clipboard and as a JPEG file.
    form->StatisticsChartPicture = [](int number, QSize size, bool print) {
        QImage image(number == 2 && size.isEmpty() && !print ? QSize(240, 120) : QSize(1, 1), QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        return image;
    };
    form->Views().ActiveGraphChannel = 0;
    form->Views().ActiveChartChannel = 2;
    form->Ribbon()->Click(Cmd::CopyClipboardToolBtn);
    const QImage chart = QApplication::clipboard()->image();
    ASSERT_EQ(chart.size(), QSize(240, 120));
    EXPECT_EQ(chart.pixelColor(10, 10), QColor(Qt::darkMagenta));
    const QString jpeg = SettingsFolder + "Chart2.jpg";
    EXPECT_LT(MeanDifference(DecodePicture(ReadFileBytes(jpeg)), chart), 2.0);
    EXPECT_FALSE(QFile::exists(SettingsFolder + "Chart2.bmp"));
    EXPECT_FALSE(QFile::exists(bitmap)) << "no graph was active";
    EXPECT_EQ(form->Status()->MessageLabel()->text(), "Active chart is copied to the clipboard and to " + jpeg);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormReportsTest, SetupFieldsReadTheSlotsOwnSheetByExactNames)
{
    Start();
    const SetupSheetControlTexts texts(form->Setups());
    EXPECT_TRUE(texts.SetupFieldText(1, "RaceName").isEmpty()) << "no sheet before the slot's first open";
    OpenExample();
    TSetupForm* sheet = form->Setups().SetupForms(1);
    ASSERT_NE(sheet, nullptr);
    // Every field of the data set but the split points names a control or label of the sheet.
    for (const QString& field : SetupDataSet::Fields()) {
        const QString control = SetupSheetControlTexts::ControlOf(field);
        if (field.startsWith("SplitPoint"))
            EXPECT_TRUE(control.isEmpty()) << field.toStdString();
        else
            EXPECT_NE(sheet->findChild<QWidget*>(control), nullptr) << field.toStdString();
    }
    EXPECT_TRUE(SetupSheetControlTexts::ControlOf("LaptimerStroke").isEmpty()) << "the field is spelt LaptimeStroke";

    sheet->Combo(SetupFieldId::RaceNameCombo)->setEditText("Spring Cup");
    sheet->Combo(SetupFieldId::GearingRearCombo)->setEditText("82");
    sheet->ToeInEdit->setValue(3);
    sheet->AdvMemo->setPlainText("first line\nsecond line");
    sheet->TimeEdit->setTime(QTime(9, 5, 7));
    sheet->DateEdit->setDate(QDate(2024, 4, 30));
    const std::pair<const char*, QString> cases[] = {
        {"RaceName", "Spring Cup"},
        {"EngineGearingRear", "82"},
        {"FrontToeIn", sheet->ToeInEdit->text()},
        {"SetupMemo", "first line\nsecond line"},
        {"RaceDate", sheet->DateEdit->text()},
        {"LaptimerAUX", sheet->findChild<QLabel*>("SetupAUXLabel")->text()},
        {"LaptimerLaps", QString::number(std::as_const(form->Data()).DriverLapFile(1)->m_LastLap)},
    };
    const SetupDataSet setups(form->Data(), &texts);
    for (const auto& [field, text] : cases) {
        EXPECT_EQ(texts.SetupFieldText(1, field), text) << field;
        EXPECT_EQ(ReportValueText(setups.Value(0, field)), text) << field;
    }
    // The time of day in the system's long format, without a time zone.
    const QString time = texts.SetupFieldText(1, "RaceTime");
    EXPECT_TRUE(time.contains("05:07") && !time.contains("UTC")) << time.toStdString();
    EXPECT_TRUE(texts.SetupFieldText(2, "RaceName").isEmpty()) << "slot 2 has no sheet";
}
