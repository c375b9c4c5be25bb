// Pagination without any window: bands on pages, page headers and footers, fields and page numbers filled in, and
// pictures from the data sets or the template.
#include "platform/report/ReportLayout.h"
#include "support/FakeReportDataSet.h"
#include "support/ScopedMessages.h"

#include <gtest/gtest.h>

namespace {

// The texts of a page, in the order placed.
QStringList Texts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportObjectKind::Text)
            texts << item.text;
    }
    return texts;
}

FakeReportDataSet Laps(int count)
{
    FakeReportDataSet laps(QStringLiteral("LapDataSet"), {QStringLiteral("LapNo"), QStringLiteral("LapTime")});
    for (int i = 1; i <= count; ++i)
        laps.records.push_back({{QStringLiteral("LapNo"), ReportValue(qint64(i))},
                                {QStringLiteral("LapTime"), ReportValue(QStringLiteral("0:4%1:00").arg(i % 10))}});
    return laps;
}

// A4 with 10 mm margins (277 mm to print on): title 20, header 7, footer 10, rows of 10 mm.
ReportTemplate LapReport(double rowHeight = 10)
{
    ReportTemplate t;
    t.bands.push_back(
        ReportBandOf(ReportBandKind::PageFooter, 10, {ReportText(QStringLiteral("Page [Page#] of [TotalPages#]"))}));
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, rowHeight,
                                   {ReportText(QStringLiteral("[LapDataSet.\"LapNo\"]"))},
                                   QStringLiteral("LapDataSet")));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageHeader, 7, {ReportText(QStringLiteral("Lap"))}));
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 20, {ReportText(QStringLiteral("Session"))}));
    return t;
}

TEST(ReportLayout, RowsFillPagesBetweenHeaderAndFooter)
{
    // First page: 277 - 10 footer - 7 header - 20 title = 240 mm: 24 rows; later pages 260 mm: 26 rows.
    const struct
    {
        int laps;
        double rowHeight;
        std::vector<int> rowsPerPage;
    } cases[] = {
        {0, 10, {0}},          {1, 10, {1}}, {24, 10, {24}},      {25, 10, {24, 1}},        {50, 10, {24, 26}},
        {51, 10, {24, 26, 1}}, {3, 0, {3}},  {2, 300, {0, 1, 1}}, {60, 9.99, {24, 26, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.laps << " laps of " << c.rowHeight << " mm");
        const FakeReportDataSet laps = Laps(c.laps);
        const ReportDocument d = PrepareReport(LapReport(c.rowHeight), {&laps});
        ASSERT_EQ(d.pages.size(), c.rowsPerPage.size());
        int lap = 0;
        for (size_t p = 0; p < d.pages.size(); ++p) {
            const QStringList texts = Texts(d.pages[p]);
            QStringList expected;
            if (p == 0)
                expected << QStringLiteral("Session");
            expected << QStringLiteral("Lap");
            for (int r = 0; r < c.rowsPerPage[p]; ++r)
                expected << QString::number(++lap);
            expected << QStringLiteral("Page %1 of %2").arg(p + 1).arg(d.pages.size());
            EXPECT_EQ(texts, expected) << "page " << p + 1;
        }
    }
}

// A text object whose whole text is a message of the language shows the message's text, fields in it filled in; a
// user's own text, and a message standing inside a longer text, show as written; a translation that loses a field
// is not used. The report's title, shown in the preview's caption, is translated alike.
TEST(ReportLayout, TextsThatAreMessagesShowInTheInterfaceLanguage)
{
    const ScopedMessages german({{"Lap", "Runde"},
                                 {"Session", "Sitzung"},
                                 {"Page [Page#] of [TotalPages#]", "Seite [Page#] von [TotalPages#]"},
                                 {"Pages: [TotalPages#]", "Seiten"},
                                 {"Session report", "Sitzungsbericht"}});
    ReportTemplate t = LapReport();
    t.title = QStringLiteral("Session report");
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 10,
                                   {ReportText(QStringLiteral("Lap of honour")), ReportText(QStringLiteral("Lap ")),
                                    ReportText(QStringLiteral("Pages: [TotalPages#]"))}));
    const FakeReportDataSet laps = Laps(1);
    const ReportDocument d = PrepareReport(t, {&laps});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.title, QStringLiteral("Sitzungsbericht"));
    const QStringList texts = Texts(d.pages[0]);
    for (const char* shown : {"Sitzung", "Runde", "Seite 1 von 1", "Lap of honour", "Pages: 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown << ": " << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Lap"))) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Session")));
}

TEST(ReportLayout, BandsArePlacedAtTheirPlaceOnThePage)
{
    const FakeReportDataSet laps = Laps(30);
    const ReportDocument d = PrepareReport(LapReport(), {&laps});
    ASSERT_EQ(d.pages.size(), 2u);
    const auto top = [](const ReportPage& page, const QString& text) {
        for (const ReportItem& item : page.items)
            if (item.text == text)
                return item.rect.top();
        return -1.0;
    };
    // Page 1: the title at the top margin, then the header, then the rows; the footer at the bottom margin.
    EXPECT_DOUBLE_EQ(top(d.pages[0], "Session"), 10);
    EXPECT_DOUBLE_EQ(top(d.pages[0], "Lap"), 30);
    EXPECT_DOUBLE_EQ(top(d.pages[0], "1"), 37);
    EXPECT_DOUBLE_EQ(top(d.pages[0], "24"), 37 + 23 * 10);
    EXPECT_DOUBLE_EQ(top(d.pages[0], "Page 1 of 2"), 297 - 10 - 10);
    EXPECT_DOUBLE_EQ(top(d.pages[1], "25"), 17);
    EXPECT_DOUBLE_EQ(top(d.pages[1], "Lap"), 10);
    EXPECT_DOUBLE_EQ(d.pages[0].items.front().rect.left(), 10) << "objects are placed from the left margin";
}

TEST(ReportLayout, ABandTallerThanItsRoomIsCutWhereTheRoomEnds)
{
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 1000, {ReportText(QStringLiteral("tall"))}));
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 500, {ReportText(QStringLiteral("after"))}));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageFooter, 7, {ReportText(QStringLiteral("foot"))}));
    const ReportDocument d = PrepareReport(t, {});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(d.pages[0].items[0].clip.height(), 270) << "the title stops where the footer begins";
    EXPECT_EQ(Texts(d.pages[0]), (QStringList{"tall", "foot"}));
    EXPECT_EQ(Texts(d.pages[1]), (QStringList{"after", "foot"}));
    EXPECT_DOUBLE_EQ(d.pages[1].items[0].clip.height(), 270);
}

TEST(ReportLayout, FieldsAreFilledFromTheirDataSetAndRecord)
{
    FakeReportDataSet laps(QStringLiteral("LapDataSet"), {"LapNo", "AvgSpeed", "Best", "Empty"});
    laps.records.push_back(
        {{"LapNo", ReportValue(qint64(1))}, {"AvgSpeed", ReportValue(87.529998779)}, {"Best", ReportValue(true)}});
    laps.records.push_back(
        {{"LapNo", ReportValue(qint64(2))}, {"AvgSpeed", ReportValue(90.0)}, {"Best", ReportValue(false)}});
    FakeReportDataSet setup(QStringLiteral("SetupDataSet"), {"DriverName"});
    setup.records.push_back({{"DriverName", ReportValue(QStringLiteral("Anna"))}});
    setup.records.push_back({{"DriverName", ReportValue(QStringLiteral("Bo"))}});
    const std::vector<const ReportDataSet*> sets = {&laps, &setup};
    const struct
    {
        const char* text;
        const char* band;
        int record;
        int decimals;
        const char* expected;
    } cases[] = {
        {"Lap [LapDataSet.\"LapNo\"]", "LapDataSet", 1, -1, "Lap 2"},
        {"[LapDataSet.LapNo]", "LapDataSet", 0, -1, "1"},
        {"[LapDataSet.\"AvgSpeed\"] km/h", "LapDataSet", 0, -1, "87.53 km/h"},
        {"[LapDataSet.\"AvgSpeed\"]", "LapDataSet", 1, 2, "90.00"},
        {"[LapDataSet.\"LapNo\"]", "LapDataSet", 0, 1, "1.0"},
        {"[LapDataSet.\"Best\"]/[LapDataSet.\"Best\"]", "LapDataSet", 1, -1, "False/False"},
        {"[LapDataSet.\"Empty\"]|", "LapDataSet", 0, -1, "|"},
        // Another data set's field is read from its first record.
        {"[SetupDataSet.\"DriverName\"] lap [LapDataSet.\"LapNo\"]", "LapDataSet", 1, -1, "Anna lap 2"},
        {"[SetupDataSet.\"DriverName\"]", "SetupDataSet", 1, -1, "Bo"},
        // Names that are not there stay as written, so a misspelt field shows.
        {"[LapDataSet.\"Lapno\"]", "LapDataSet", 0, -1, "[LapDataSet.\"Lapno\"]"},
        {"[Laps.\"LapNo\"]", "", 0, -1, "[Laps.\"LapNo\"]"},
        {"[Page#]/[TotalPages#] [x] [", "", 0, -1, "3/7 [x] ["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            FillReportText(QString::fromUtf8(c.text), sets, QString::fromUtf8(c.band), c.record, 3, 7, c.decimals),
            QString::fromUtf8(c.expected));
    }
}

TEST(ReportLayout, AMasterBandOfAMissingDataSetPrintsNothingAndOneWithoutADataSetPrintsOnce)
{
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 5, {ReportText("missing")}, QStringLiteral("Nothing")));
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 5, {ReportText("once")}));
    const ReportDocument d = PrepareReport(t, {});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Texts(d.pages[0]), QStringList{"once"});
}

TEST(ReportLayout, AnUnboundPictureKeepsItsImage)
{
    const QImage own = SolidPicture({20, 10}, Qt::green);
    const QImage speed = SolidPicture({4, 4}, Qt::red);
    FakeReportDataSet graphs(QStringLiteral("GraphDataSet"), {"SpeedGraph", "RPMGraph"});
    graphs.pictures[QStringLiteral("RPMGraph")] = speed;
    const auto mm = [](double px) { return px / 96.0 * 25.4; };
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 50,
                                   {ReportPicture("GraphDataSet", "SpeedGraph", own, QRectF(0, 0, mm(100.5), mm(50))),
                                    ReportPicture("GraphDataSet", "RPMGraph", own, QRectF(0, 0, mm(101.5), mm(50.5))),
                                    ReportPicture("", "", own), ReportPicture("NoSuchSet", "SpeedGraph", own)}));
    const ReportDocument d = PrepareReport(t, {&graphs});
    ASSERT_EQ(d.pages[0].items.size(), 4u);
    // The speed graph's window is not open: the template's own picture prints.
    EXPECT_EQ(d.pages[0].items[0].image, own);
    // Pictures are asked for at the object's size in whole pixels, halves to the even neighbour: 100.5 x 50 gives
    // 100 x 50, 101.5 x 50.5 gives 102 x 50.
    EXPECT_EQ(d.pages[0].items[1].image.size(), QSize(102, 50));
    EXPECT_EQ(d.pages[0].items[1].image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(d.pages[0].items[2].image, own);
    EXPECT_EQ(d.pages[0].items[3].image, own);
    ASSERT_EQ(graphs.queries.size(), 2u);
    EXPECT_EQ(graphs.queries[0].size, QSize(100, 50));
    EXPECT_EQ(graphs.queries[1].field, QStringLiteral("RPMGraph"));
}

// A picture whose template asks for a stand-in prints one while its window gives no picture and the template has
// none of its own: a light box that names the picture (its tag, in the interface language) and says to open the
// window. The window's picture, or the template's own, always goes first; without the request the frame stays empty.
// The tag the status bar shows while the picture is drawn is in the interface language too.
TEST(ReportLayout, APictureWithoutWindowOrImagePrintsItsStandInInTheInterfaceLanguage)
{
    const ScopedMessages danish({{"Speed graph", "Hastighedsgraf"},
                                 {"Open this window to print its picture here.", "Åbn vinduet for at udskrive her."}});
    const QImage own = SolidPicture({20, 10}, Qt::green);
    const QImage rpm = SolidPicture({4, 4}, Qt::red);
    FakeReportDataSet graphs(QStringLiteral("GraphDataSet"), {"SpeedGraph", "RPMGraph"});
    graphs.pictures[QStringLiteral("RPMGraph")] = rpm;
    const auto picture = [](const char* field, const char* tag, const QImage& image, bool placeholder,
                            double widthMm = 80) {
        ReportObject o = ReportPicture("GraphDataSet", field, image, QRectF(0, 0, widthMm, 40));
        o.tag = QString::fromUtf8(tag);
        o.placeholder = placeholder;
        return o;
    };
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 50,
                                   {picture("SpeedGraph", "Speed graph", QImage(), true),
                                    picture("SpeedGraph", "My own graph", QImage(), true),
                                    picture("SpeedGraph", "Speed graph", own, true),
                                    picture("RPMGraph", "Speed graph", QImage(), true),
                                    picture("SpeedGraph", "Speed graph", QImage(), false),
                                    picture("SpeedGraph", "Speed graph", QImage(), true, 8)}));
    const ReportDocument d = PrepareReport(t, {&graphs});
    ASSERT_EQ(d.pages.size(), 1u);
    const std::vector<ReportItem>& items = d.pages[0].items;
    ASSERT_EQ(items.size(), 6u);
    const QSize size = ReportPicturePixels(QSizeF(80, 40));
    const auto uniform = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    // The stand-in: drawn at the picture's size, with texts on it, which the page also keeps as its text.
    EXPECT_EQ(items[0].image.size(), size);
    EXPECT_FALSE(uniform(items[0].image));
    EXPECT_EQ(items[0].text, QStringLiteral("Hastighedsgraf\nÅbn vinduet for at udskrive her."));
    // A tag that is no message names the picture as written.
    EXPECT_EQ(items[1].text, QStringLiteral("My own graph\nÅbn vinduet for at udskrive her."));
    // The template's own picture, and the window's, go first.
    EXPECT_EQ(items[2].image, own);
    EXPECT_TRUE(items[2].text.isEmpty());
    EXPECT_EQ(items[3].image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(items[3].text.isEmpty());
    // Without the request: nothing to draw.
    EXPECT_TRUE(items[4].image.isNull());
    // Too narrow for its words (a colour scale): the light box alone.
    EXPECT_EQ(items[5].image.size(), ReportPicturePixels(QSizeF(8, 40)));
    EXPECT_TRUE(uniform(items[5].image));
    ASSERT_FALSE(graphs.queries.empty());
    EXPECT_EQ(graphs.queries[0].tag, QStringLiteral("Hastighedsgraf"));
}

// A stand-in on every lap's row holds its texts once for the whole report, not a copy per row: a template whose
// picture has a name of millions of characters would otherwise take gigabytes for a long session.
TEST(ReportLayout, AStandInRepeatedOnEveryRowSharesItsTexts)
{
    FakeReportDataSet laps(QStringLiteral("LapDataSet"), {QStringLiteral("LapNo")});
    for (int i = 1; i <= 30; ++i)
        laps.records.push_back({{QStringLiteral("LapNo"), ReportValue(qint64(i))}});
    ReportObject picture =
        ReportPicture(QStringLiteral("GraphDataSet"), QStringLiteral("SpeedGraph"), QImage(), QRectF(0, 0, 40, 4));
    picture.placeholder = true;
    picture.tag = QString(100000, QLatin1Char('a'));
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 5, {picture}, QStringLiteral("LapDataSet")));
    const ReportDocument d = PrepareReport(t, {&laps});
    std::vector<const ReportItem*> items;
    for (const ReportPage& page : d.pages)
        for (const ReportItem& item : page.items)
            items.push_back(&item);
    ASSERT_EQ(items.size(), 30u);
    ASSERT_TRUE(items[0]->text.startsWith(picture.tag + QLatin1Char('\n')));
    for (const ReportItem* item : items) {
        EXPECT_EQ(item->text.constData(), items[0]->text.constData()) << "one text for every row";
        EXPECT_EQ(item->image.cacheKey(), items[0]->image.cacheKey()) << "one image for every row";
    }
}

// A text without fields repeated on every lap's row is the template's one string on every row, translated or not:
// a long text would otherwise take a copy per row.
TEST(ReportLayout, ATextWithoutFieldsRepeatedOnEveryRowSharesItsString)
{
    const ScopedMessages danish({{"Best lap", "Bedste omgang"}});
    FakeReportDataSet laps(QStringLiteral("LapDataSet"), {QStringLiteral("LapNo")});
    for (int i = 1; i <= 30; ++i)
        laps.records.push_back({{QStringLiteral("LapNo"), ReportValue(qint64(i))}});
    const QString own(100000, QLatin1Char('a'));
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(
        ReportBandKind::MasterData, 5,
        {ReportText(own), ReportText(QStringLiteral("Best lap")), ReportText(QStringLiteral("Lap [LapDataSet.\"LapNo\"]"))},
        QStringLiteral("LapDataSet")));
    const ReportDocument d = PrepareReport(t, {&laps});
    std::vector<const ReportItem*> items;
    for (const ReportPage& page : d.pages)
        for (const ReportItem& item : page.items)
            items.push_back(&item);
    ASSERT_EQ(items.size(), 90u);
    EXPECT_EQ(items[1]->text, QStringLiteral("Bedste omgang"));
    EXPECT_EQ(items[89]->text, QStringLiteral("Lap 30"));
    for (size_t i = 0; i < items.size(); i += 3) {
        EXPECT_EQ(items[i]->text, own);
        EXPECT_EQ(items[i]->text.constData(), items[0]->text.constData()) << "row " << i / 3;
        EXPECT_EQ(items[i + 1]->text.constData(), items[1]->text.constData()) << "row " << i / 3;
    }
}

TEST(ReportLayout, PicturePixelsRoundHalvesToTheEvenNeighbour)
{
    const auto mm = [](double px) { return px / 96.0 * 25.4; };
    EXPECT_EQ(ReportPicturePixels(QSizeF(mm(100.5), mm(101.5))), QSize(100, 102));
    EXPECT_EQ(ReportPicturePixels(QSizeF(mm(0.4), -3)), QSize(0, 0));
}

TEST(ReportLayout, AReportNeedingTooManyPagesEndsAtTheLimit)
{
    const FakeReportDataSet laps = Laps(kMaxReportPages + 10);
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 250, {ReportText("[LapDataSet.\"LapNo\"]")},
                                   QStringLiteral("LapDataSet")));
    const ReportDocument d = PrepareReport(t, {&laps});
    EXPECT_EQ(int(d.pages.size()), kMaxReportPages);
    EXPECT_EQ(Texts(d.pages.back()), QStringList{QString::number(kMaxReportPages)});
}

} // namespace

namespace {

TEST(ReportLayout, AReportNeedingTooManyObjectsEndsAtTheLimit)
{
    const FakeReportDataSet laps = Laps(300);
    std::vector<ReportObject> objects(1000, ReportText(QStringLiteral("x"), QRectF(0, 0, 1, 1)));
    ReportTemplate t;
    t.bands.push_back(ReportBandOf(ReportBandKind::MasterData, 1, objects, QStringLiteral("LapDataSet")));
    t.bands.push_back(ReportBandOf(ReportBandKind::PageFooter, 5, {ReportText(QStringLiteral("[Page#]"))}));
    const ReportDocument d = PrepareReport(t, {&laps});
    size_t items = 0;
    for (const ReportPage& page : d.pages)
        items += page.items.size();
    EXPECT_EQ(items, size_t(kMaxReportItems));
}

} // namespace
