// Report template files: what is written reads back the same, and files that are not our templates are refused with
// a message that says why.
#include "platform/report/ReportTemplateFile.h"
#include "support/FakeReportDataSet.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ReportTemplate FullTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("Laps & <times>");
    t.page.width = 297;
    t.page.height = 210;
    t.page.leftMargin = 12.5;
    ReportObject title = ReportText(QStringLiteral("Session \"report\"\nsecond line"), QRectF(1, 2, 100, 12));
    title.bold = true;
    title.italic = true;
    title.fontSize = 16;
    title.fontFamily = QStringLiteral("DejaVu Sans");
    title.align = ReportTextAlign::Center;
    title.color = QColor(0x12, 0x34, 0x56);
    title.frame = true;
    title.wordWrap = false;
    ReportObject field = ReportText(QStringLiteral("[LapDataSet.\"LapTime\"]"), QRectF(0, 0, 30, 5));
    field.decimals = 2;
    ReportObject line;
    line.kind = ReportObjectKind::Line;
    line.rect = QRectF(0, 4, 180, -3);
    line.lineWidth = 0.5;
    ReportObject picture =
        ReportPicture(QStringLiteral("GraphDataSet"), QStringLiteral("SpeedGraph"), SolidPicture({8, 6}, Qt::red));
    picture.tag = QStringLiteral("Speed graph");
    ReportObject standIn = ReportPicture(QStringLiteral("GraphDataSet"), QStringLiteral("TrackMap"), QImage());
    standIn.placeholder = true;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 20, {title, picture, standIn}));
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 6, {field, line}, QStringLiteral("LapDataSet")));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageFooter, 8, {ReportText(QStringLiteral("[Page#]"))}));
    return t;
}

void ExpectSameObject(const ReportObject& a, const ReportObject& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fontFamily, b.fontFamily);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.bold, b.bold);
    EXPECT_EQ(a.italic, b.italic);
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    EXPECT_EQ(a.decimals, b.decimals);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.dataSet, b.dataSet);
    EXPECT_EQ(a.field, b.field);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.placeholder, b.placeholder);
    EXPECT_EQ(a.lineWidth, b.lineWidth);
    EXPECT_EQ(a.image.isNull(), b.image.isNull());
    if (!a.image.isNull()) {
        EXPECT_EQ(a.image.convertToFormat(QImage::Format_RGB32), b.image.convertToFormat(QImage::Format_RGB32));
    }
}

// Saves and reads back through a real file in a temporary directory, so the write, the read and
// the file handling are all tested together.
TEST(ReportTemplateFile, WhatIsSavedLoadsBackTheSame)
{
    QTemporaryDir dir;
    const ReportTemplate t = FullTemplate();
    const QString file = QDir(dir.path()).filePath("Race.fr3");
    QString error;
    ASSERT_TRUE(SaveReportTemplate(file, t, &error)) << error.toStdString();
    ReportTemplate back;
    ASSERT_TRUE(LoadReportTemplate(file, &back, &error)) << error.toStdString();
    EXPECT_EQ(back.title, t.title);
    EXPECT_EQ(back.page.width, 297);
    EXPECT_EQ(back.page.height, 210);
    EXPECT_EQ(back.page.leftMargin, 12.5);
    ASSERT_EQ(back.bands.size(), t.bands.size());
    for (size_t b = 0; b < t.bands.size(); ++b) {
        EXPECT_EQ(back.bands[b].kind, t.bands[b].kind);
        EXPECT_EQ(back.bands[b].height, t.bands[b].height);
        EXPECT_EQ(back.bands[b].dataSet, t.bands[b].dataSet);
        ASSERT_EQ(back.bands[b].objects.size(), t.bands[b].objects.size());
        for (size_t o = 0; o < t.bands[b].objects.size(); ++o)
            ExpectSameObject(back.bands[b].objects[o], t.bands[b].objects[o]);
    }
    // Saving what was read gives the same bytes.
    EXPECT_EQ(WriteReportTemplate(back), WriteReportTemplate(t));
}

// Each case pairs raw bytes with a phrase that the error message must contain. The template starts
// as the full three-band one, so every refused read must leave it untouched.
TEST(ReportTemplateFile, FilesThatAreNotOurTemplatesAreRefusedWithTheReason)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        // Only a substring of the message is checked, so the wording around it can change without
        // breaking the test.
        const char* reason; // part of the message
    } cases[] = {
        {"another program's template",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Report Version=\"4.0\"><ReportPage/></Report>",
         "not a report template of this program (it starts with <Report>)"},
        {"binary bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "damaged"},
        {"empty file", QByteArray(), "empty or is no report template"},
        {"cut short", "<TrelvikReport version=\"1\"><Band kind=\"Title\" height=\"5\"><Text>ab", "damaged"},
        {"a newer version", "<TrelvikReport version=\"2\"/>", "newer version"},
        {"no version", "<TrelvikReport/>", "no version"},
        {"unknown band", "<TrelvikReport version=\"1\"><Band kind=\"Detail\"/></TrelvikReport>", "unknown kind"},
        {"a document type", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><TrelvikReport version=\"1\"/>",
         "document type declaration"},
        {"a picture not PNG or JPEG",
         "<TrelvikReport version=\"1\"><Band kind=\"Title\"><Picture name=\"p\"><Image>R0lGODlhAQABAAAAACw=</Image>"
         "</Picture></Band></TrelvikReport>",
         "neither PNG nor JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTemplate t = FullTemplate();
        QString error;
        EXPECT_FALSE(ReadReportTemplate(c.bytes, &t, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // The 3 is the number of bands FullTemplate builds; a read that failed partway and left
        // some bands behind would change it.
        EXPECT_EQ(t.bands.size(), 3u) << "a refused file changes nothing";
    }
}

// LoadReportTemplate puts the bare file name, without its directory, in front of the reader's
// reason. A file that does not exist gets a message of its own instead.
TEST(ReportTemplateFile, LoadingNamesTheFileAndAMissingOneFailsLoudly)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("Old.fr3");
    ASSERT_TRUE(WriteFileBytes(file, "<Report/>"));
    ReportTemplate t;
    QString error;
    EXPECT_FALSE(LoadReportTemplate(file, &t, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The report \"Old.fr3\" cannot be opened: "))) << error.toStdString();
    // The same template and error string are reused, so this check also shows that the earlier
    // message is replaced rather than added to.
    EXPECT_FALSE(LoadReportTemplate(QDir(dir.path()).filePath("Gone.fr3"), &t, &error));
    EXPECT_EQ(error, QStringLiteral("The report template \"Gone.fr3\" does not exist."));
}

TEST(ReportTemplateFile, NumbersTakeEitherPointAndStayWithinTheirRanges)
{
    const QByteArray bytes =
        "<TrelvikReport version=\"1\">"
        "<Page width=\"1e9\" height=\"abc\" left=\"12,5\" top=\"-4\" right=\"500\" bottom=\"nan\"/>"
        "<Band kind=\"MasterData\" height=\"-3\" dataset=\"LapDataSet\">"
        "<Text left=\"3,25\" top=\"inf\" width=\"-8\" height=\"5\" size=\"9999\" decimals=\"40\" "
        "color=\"no colour\">x</Text>"
        "<Unknown><Text/></Unknown></Band></TrelvikReport>";
    // The read still succeeds: bad numbers are corrected one by one and never make the whole file
    // fail.
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(ReadReportTemplate(bytes, &t, &error)) << error.toStdString();
    EXPECT_EQ(t.page.width, kMaxReportPageSide);
    EXPECT_EQ(t.page.height, 297.0);
    EXPECT_EQ(t.page.leftMargin, 12.5);
    EXPECT_EQ(t.page.topMargin, 0.0);
    EXPECT_EQ(t.page.rightMargin, 500.0);
    EXPECT_EQ(t.page.bottomMargin, 10.0);
    ASSERT_EQ(t.bands.size(), 1u);
    EXPECT_EQ(t.bands[0].height, 0.0);
    ASSERT_EQ(t.bands[0].objects.size(), 1u) << "unknown elements are skipped with what they hold";
    const ReportObject& o = t.bands[0].objects[0];
    EXPECT_EQ(o.rect, QRectF(3.25, 0, 0, 5));
    EXPECT_EQ(o.fontSize, 400.0);
    EXPECT_EQ(o.decimals, 12);
    EXPECT_EQ(o.color, QColor(Qt::black));
}

// A 10 mm wide page is raised to the minimum side. The left margin, which the file does not state,
// is cut to 7.5 so the page keeps room to print on. The 10 mm top margin still fits inside 30 mm
// of height.
TEST(ReportTemplateFile, ASmallPageKeepsRoomToPrintOn)
{
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(ReadReportTemplate("<TrelvikReport version=\"1\"><Page width=\"10\" height=\"30\"/></TrelvikReport>",
                                   &t, &error));
    EXPECT_EQ(t.page.width, kMinReportPageSide);
    EXPECT_EQ(t.page.leftMargin, 7.5) << "the margins it did not state are clamped too";
    EXPECT_EQ(t.page.topMargin, 10.0);
    // ContentWidth and ContentHeight are what layout divides among bands, so both must stay above
    // zero.
    EXPECT_GT(t.ContentWidth(), 0);
    EXPECT_GT(t.ContentHeight(), 0);
}

// Each loop runs one past its limit because of the <=. That builds kMaxReportBands + 1 bands and
// kMaxReportObjectsPerBand + 1 lines, the smallest files that must be refused.
TEST(ReportTemplateFile, TooManyBandsOrObjectsAreRefused)
{
    QByteArray bands = "<TrelvikReport version=\"1\">";
    for (int i = 0; i <= kMaxReportBands; ++i)
        bands += "<Band kind=\"Title\"/>";
    bands += "</TrelvikReport>";
    QByteArray objects = "<TrelvikReport version=\"1\"><Band kind=\"Title\">";
    for (int i = 0; i <= kMaxReportObjectsPerBand; ++i)
        objects += "<Line/>";
    objects += "</Band></TrelvikReport>";
    ReportTemplate t;
    QString error;
    EXPECT_FALSE(ReadReportTemplate(bands, &t, &error));
    // The messages state the limits as numbers, so changing either constant also changes the text
    // checked here.
    EXPECT_TRUE(error.contains("more than 200 bands")) << error.toStdString();
    EXPECT_FALSE(ReadReportTemplate(objects, &t, &error));
    EXPECT_TRUE(error.contains("more than 1000 objects")) << error.toStdString();
}

// Loads every .fr3 file in the source tree's data/Reports folder. The count of 2 must change
// whenever a template is added there or removed.
TEST(ReportTemplateFile, TheShippedTemplatesLoad)
{
    // The directory comes from a macro defined by the build, not from the working directory, so
    // the test runs the same from any folder.
    const QDir reports(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Reports"));
    const QStringList files = reports.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(',').toStdString();
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        ReportTemplate t;
        QString error;
        EXPECT_TRUE(LoadReportTemplate(reports.filePath(f), &t, &error)) << error.toStdString();
        EXPECT_FALSE(t.bands.empty());
    }
}

} // namespace

namespace {

// Characters that XML 1.0 cannot hold are dropped on writing: control characters other than tab,
// U+FFFF, and a lone surrogate. Tab and a complete surrogate pair are kept. Dropping them means
// the written bytes always parse, so every template that is saved can be read back.
TEST(ReportTemplateFile, CharactersAnXmlFileCannotHoldAreLeftOutSoEveryTemplateWrittenReadsBack)
{
    ReportTemplate t;
    // The literal is split in two because "\x01b" would read as the single character 0x1B, since a
    // hex escape takes every hex digit that follows it.
    t.title = QStringLiteral("a\x01"
                             "b");
    ReportObject text =
        ReportText(QString("x") + QChar(0xFFFF) + QChar(0xD800) + "y\tz" + QChar(0xD83D) + QChar(0xDE00));
    text.name = QStringLiteral("n\x1f");
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 5, {text}, QStringLiteral("s\x02")));
    ReportTemplate back;
    QString error;
    ASSERT_TRUE(ReadReportTemplate(WriteReportTemplate(t), &back, &error)) << error.toStdString();
    EXPECT_EQ(back.title, "ab");
    EXPECT_EQ(back.bands[0].dataSet, "s");
    EXPECT_EQ(back.bands[0].objects[0].name, "n");
    // Expected result: 0xFFFF and the lone 0xD800 are gone, while the tab and the pair 0xD83D
    // 0xDE00 remain.
    EXPECT_EQ(back.bands[0].objects[0].text, QString("xy\tz") + QChar(0xD83D) + QChar(0xDE00));
}

} // namespace
