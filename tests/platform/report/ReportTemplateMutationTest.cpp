// Seeded mutation test: damaged template files are refused or read within bounds, never crash.
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/FakeReportDataSet.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

// Builds a template with a Title, PageHeader, MasterData and PageFooter band and returns the bytes
// WriteReportTemplate makes of it. Every mutation starts from these bytes, so they give the
// mutator attributes, tags and a picture to damage.
QByteArray BaseTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("Mutations");
    // The picture object carries a small solid image, so the written file holds picture data that
    // truncation and byte overwrites can reach.
    ReportObject picture =
        ReportPicture(QStringLiteral("GraphDataSet"), QStringLiteral("TrackMap"), SolidPicture({12, 9}, Qt::blue));
    ReportObject line;
    line.kind = ReportObjectKind::Line;
    // A line has a rect with zero height, so a zero side is part of the undamaged file.
    line.rect = QRectF(0, 1, 190, 0);
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 30, {ReportText(QStringLiteral("Title")), picture}));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageHeader, 8, {ReportText(QStringLiteral("Lap")), line}));
    // The MasterData band is bound to the data set "Set", and its text refers to field A. The
    // test's FakeReportDataSet has those names, so a template that is read lays out real rows.
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 6, {ReportText(QStringLiteral("[Set.\"A\"]"))},
                                   QStringLiteral("Set")));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageFooter, 6, {ReportText(QStringLiteral("[Page#]"))}));
    return WriteReportTemplate(t);
}

// Attribute values replaced by numbers and texts at and beyond their bounds: the file stays well-formed, so these
// reach the range checks behind the XML parser.
void ReplaceValues(QByteArray& bytes, std::mt19937& random)
{
    // Values beyond the range of a double, NaN, empty, non-numeric, with a decimal comma, zero,
    // negatives and band kind names. None holds a quote or '<', so the file stays well-formed
    // after a replacement.
    static const char* const values[] = {"-1e308",  "1e400", "nan",     "",   "abc",   "999999",
                                         ",5",      "0",     "-0.0001", "2",  "Title", "MasterData",
                                         "#zzzzzz", "1",     "-5000",   "4e3"};
    // Between one and six replacements. The starts are found again on each pass because the last
    // replacement moved every later offset.
    for (int n = 1 + int(random() % 6); n > 0; --n) {
        std::vector<qsizetype> starts;
        // The loop starts at 1 so bytes[i - 1] is valid. A value is found as a quote right after
        // '=', and it starts on the byte after that quote.
        for (qsizetype i = 1; i < bytes.size(); ++i)
            if (bytes[i] == '"' && bytes[i - 1] == '=')
                starts.push_back(i + 1);
        // A file cut down by an earlier mutation may hold no attribute left to replace.
        if (starts.empty())
            return;
        const qsizetype from = starts[random() % starts.size()];
        const qsizetype to = bytes.indexOf('"', from);
        // A value whose closing quote was cut off ends the replacements.
        if (to < 0)
            return;
        bytes.replace(from, to - from, values[random() % std::size(values)]);
    }
}

// Truncations (at random and at tag boundaries), random bytes, random markup characters, repeated pieces, attribute
// values out of range.
QByteArray Mutate(const QByteArray& base, std::mt19937& random)
{
    QByteArray bytes = base;
    // One or two mutations are stacked. Cases 5 to 7 all replace values, so 3 of 8 picks do that.
    const int kinds = 1 + int(random() % 2);
    for (int k = 0; k < kinds; ++k) {
        // The cases below take a modulo by the size, which would divide by zero on an empty array.
        if (bytes.isEmpty())
            break;
        switch (random() % 8) {
        case 5:
        case 6:
        case 7: ReplaceValues(bytes, random); break;
        // The modulo by size + 1 picks a length from 0 to the whole size, so an empty or untouched
        // file can both come out.
        case 0: bytes.truncate(qsizetype(random() % uint32_t(bytes.size() + 1))); break;
        case 1: {
            std::vector<qsizetype> tags;
            for (qsizetype i = 0; i < bytes.size(); ++i)
                if (bytes[i] == '<' || bytes[i] == '>' || bytes[i] == '"')
                    tags.push_back(i);
            if (!tags.empty())
                bytes.truncate(tags[random() % tags.size()] + qsizetype(random() % 3));
            break;
        }
        case 2:
            // The loop runs n + 1 times for n in 0..29, so 1 to 30 bytes get any value, including
            // 0.
            for (int i = int(random() % 30); i >= 0; --i)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
            break;
        case 3: {
            static const char markup[] = "<>\"=/&;#[].,-0123456789e";
            for (int i = int(random() % 10); i >= 0; --i)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = markup[random() % (sizeof markup - 1)];
            break;
        }
        default: {
            const qsizetype from = qsizetype(random() % uint32_t(bytes.size()));
            // mid clips at the end, so the piece is 0 to 399 bytes. Inserted 1 to 20 times, it
            // duplicates elements and attributes and grows the file by up to 7980 bytes.
            const QByteArray piece = bytes.mid(from, qsizetype(random() % 400));
            bytes.insert(qsizetype(random() % uint32_t(bytes.size())), piece.repeated(1 + int(random() % 20)));
            break;
        }
        }
    }
    return bytes;
}

// The bounds a template must meet once the reader accepts it.
void ExpectWithinBounds(const ReportTemplate& t)
{
    EXPECT_LE(int(t.bands.size()), kMaxReportBands);
    EXPECT_GE(t.page.width, kMinReportPageSide);
    EXPECT_LE(t.page.width, kMaxReportPageSide);
    EXPECT_GE(t.page.height, kMinReportPageSide);
    EXPECT_LE(t.page.height, kMaxReportPageSide);
    EXPECT_GT(t.ContentWidth(), 0);
    EXPECT_GT(t.ContentHeight(), 0);
    for (const ReportBand& b : t.bands) {
        EXPECT_LE(int(b.objects.size()), kMaxReportObjectsPerBand);
        // NaN fails isfinite, and every comparison with it is false, so a "nan" height that was
        // read fails here.
        EXPECT_TRUE(std::isfinite(b.height) && b.height >= 0 && b.height <= kMaxReportPageSide);
        for (const ReportObject& o : b.objects) {
            EXPECT_TRUE(std::isfinite(o.rect.left()) && std::isfinite(o.rect.top()) && std::isfinite(o.rect.width())
                        && std::isfinite(o.rect.height()));
            EXPECT_TRUE(o.fontSize >= 1 && o.fontSize <= 400);
            EXPECT_TRUE(o.image.isNull()
                        || (o.image.width() <= kMaxReportPictureSide && o.image.height() <= kMaxReportPictureSide));
        }
    }
}

// 4 seeds × 150 rounds make 600 damaged files. Each is either refused with a message or read
// within bounds, then laid out and written back.
TEST(ReportTemplateMutation, DamagedTemplatesAreRefusedOrReadWithinBounds)
{
    const QByteArray base = BaseTemplate();
    FakeReportDataSet set(QStringLiteral("Set"), {QStringLiteral("A")});
    // 40 records with A from 0 to 39, so the MasterData band repeats 40 times in layout.
    for (int r = 0; r < 40; ++r)
        set.records.push_back({{QStringLiteral("A"), ReportValue(qint64(r))}});
    int refused = 0, read = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // A fixed seed makes every round repeatable, and the trace names the seed and round of any
        // failure.
        std::mt19937 random(seed);
        for (int round = 0; round < 150; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
            const QByteArray bytes = Mutate(base, random);
            ReportTemplate t;
            QString error;
            if (!ReadReportTemplate(bytes, &t, &error)) {
                EXPECT_FALSE(error.isEmpty());
                ++refused;
                continue;
            }
            ++read;
            ExpectWithinBounds(t);
            // What was read lays out and writes back.
            const ReportDocument document = PrepareReport(t, {&set});
            EXPECT_GE(document.pages.size(), 1u);
            EXPECT_LE(int(document.pages.size()), kMaxReportPages);
            ReportTemplate again;
            // A template the reader accepted must write bytes that the reader accepts again.
            EXPECT_TRUE(ReadReportTemplate(WriteReportTemplate(t), &again, &error)) << error.toStdString();
        }
    }
    // Both outcomes were reached, so the mutations exercised the reader rather than only its first check.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 100);
}

TEST(ReportTemplateMutation, PicturesBeyondTheBoundsAreRefused)
{
    // One pixel wider than the bound and one pixel high. Format_Mono keeps it small until it is
    // converted for the picture. The writer stores it, and only the reader must refuse it.
    const QImage huge(kMaxReportPictureSide + 1, 1, QImage::Format_Mono);
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 5,
                                   {ReportPicture(QString(), QString(), huge.convertToFormat(QImage::Format_RGB32))}));
    ReportTemplate back;
    QString error;
    EXPECT_FALSE(ReadReportTemplate(WriteReportTemplate(t), &back, &error));
    EXPECT_TRUE(error.contains("larger than 8000 x 8000")) << error.toStdString();
    // A file larger than any template is refused before it is parsed.
    EXPECT_FALSE(ReadReportTemplate(QByteArray(kMaxReportTemplateBytes + 1, ' '), &back, &error));
    EXPECT_TRUE(error.contains("larger than 32 MB")) << error.toStdString();
}

TEST(ReportTemplateMutation, ATemplateFileLoadsWholeAcrossReadPiecesAndAnOversizedOneIsRefused)
{
    // The file is read in pieces: a template much longer than one piece loads whole, one byte more than the bound is
    // refused, and a file that ends inside a piece loads as its bytes read.
    QTemporaryDir dir;
    ReportTemplate t;
    // The trailing "end" makes a read that stops early come back as a different text.
    const QString text = QString(300 * 1024, QLatin1Char('x')) + QStringLiteral("end");
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 30, {ReportText(text)}));
    const QString path = dir.filePath("long.fr3");
    QString error;
    ASSERT_TRUE(SaveReportTemplate(path, t, &error)) << error.toStdString();
    ReportTemplate back;
    ASSERT_TRUE(LoadReportTemplate(path, &back, &error)) << error.toStdString();
    ASSERT_EQ(back.bands.size(), 1u);
    EXPECT_EQ(back.bands[0].objects.at(0).text, text);

    QFile cut(path);
    // Cutting the last 40 bytes removes the closing markup, so the bytes read no longer form a
    // template.
    ASSERT_TRUE(cut.resize(QFileInfo(path).size() - 40)); // damaged inside a piece: refused as damaged
    EXPECT_FALSE(LoadReportTemplate(path, &back, &error));
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();

    const QString large = dir.filePath("large.fr3");
    QFile file(large);
    // resize makes a file one byte over the bound with no content written. The new bytes are
    // zeros, so only the size can refuse it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kMaxReportTemplateBytes + 1));
    file.close();
    EXPECT_FALSE(LoadReportTemplate(large, &back, &error));
    EXPECT_TRUE(error.contains("larger than 32 MB")) << error.toStdString();
}

} // namespace
