// The track selection's column headings fit their 120 px columns in every shipped language wherever the English
// heading fits: measured by the grid's own header, so that no language shows a cut heading ("Data del file pista").
#include "app/Localizer.h"
#include "app/MessageTranslator.h"
#include "library/TrackWindowsTestHost.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridView.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

const QString LanguageFolder = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language");

// Each shown column's heading and whether the header's own size hint for it fits the column's width.
struct Heading
{
    QString text;
    int needed = 0; // pixels
    int width = 0;  // pixels
};

std::vector<Heading> ShownHeadings(GridView& view)
{
    QHeaderView& header = *view.horizontalHeader();
    std::vector<Heading> headings;
    for (int column = 0; column < header.count(); ++column)
        if (!header.isSectionHidden(column))
            headings.push_back({view.model()->headerData(column, Qt::Horizontal).toString(),
                                header.sectionSizeHint(column), header.sectionSize(column)});
    return headings;
}

// The headings of a track selection window made and shown in the language in force, as the program makes its
// windows after the language is applied at start.
std::vector<Heading> HeadingsOfANewWindow(TrackWindowsTestHost& host)
{
    TTrackMapForm map(host.session, host, nullptr);
    TTrackSelectForm select(host.session, host, nullptr);
    select.SetTrackMap(&map);
    select.show();
    return ShownHeadings(select.TrackGrid().View());
}

class TrackSelectHeadingsFitTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        language.Start(LanguageFolder);
        qApp->installTranslator(&messages);
    }
    void TearDown() override { qApp->removeTranslator(&messages); }

    TrackWindowsTestHost host;
    Localizer language;
    MessageTranslator messages{language};
};

} // namespace

TEST_P(TrackSelectHeadingsFitTest, EveryHeadingFitsItsColumnWhereverTheEnglishOneFits)
{
    const std::vector<Heading> english = HeadingsOfANewWindow(host);
    ASSERT_EQ(english.size(), 5u);
    ASSERT_EQ(english[1].text, QStringLiteral("Track File Date"));

    ASSERT_TRUE(language.SwitchToExt(QLatin1String(GetParam())));
    const std::vector<Heading> shown = HeadingsOfANewWindow(host);
    ASSERT_EQ(shown.size(), english.size());
    ASSERT_NE(shown[1].text, english[1].text) << "the language is not in force";
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].width, english[i].width) << "the column keeps its width";
        if (english[i].needed <= english[i].width)
            EXPECT_LE(shown[i].needed, shown[i].width)
                << "\"" << shown[i].text.toStdString() << "\" needs " << shown[i].needed << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TrackSelectHeadingsFitTest, ::testing::Values("DE", "DAN", "ITA"));
