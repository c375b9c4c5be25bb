// The lap lists' lines fit their 156 px list in every shipped language as in English: measured with the list's own
// font, check box and vertical scroll bar, so that no language cuts the lap time's last digit or gives the list a
// horizontal scroll bar.
#include "app/LapList.h"
#include "app/LapListWidget.h"
#include "app/Localizer.h"
#include "app/MessageTranslator.h"
#include "model/text/LapTime.h"
#include "support/RecordingSlotsHost.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

const QString LanguageFolder = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language");

// The range measured: laps 1 to 999 (a day at the track holds some 500) and every lap time below ten minutes (a
// longer lap is a stop in the pits).
constexpr int LastLapMeasured = 999;
constexpr uint32_t LastTimeMeasured = 59999; // 9:59:99

// A slot's list as the main window shows it, with the width its view gives a row.
class MeasuredList : public LapListWidget
{
public:
    using LapListWidget::LapListWidget;
    // The width row `row` needs: what the item delegate asks for it (the check box, its margins and the text in the
    // row's font), as the list lays its rows out.
    int RowWidth(int row)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegate()->sizeHint(option, indexFromItem(item(row))).width();
    }
    // The room for a row while the vertical scroll bar is shown.
    int Room() const
    {
        return width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
};

// The widest lap time of the range in `font`.
QString WidestTime(const QFont& font)
{
    const QFontMetrics metrics(font);
    QString widest;
    int width = -1;
    for (uint32_t t = 0; t <= LastTimeMeasured; ++t) {
        const QString text = LaptimeToStr(t);
        if (const int w = metrics.horizontalAdvance(text); w > width) {
            width = w;
            widest = text;
        }
    }
    return widest;
}

class LapLineFitTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // Two runs of laps, the reference lap checked, as after opening a file; more rows than the list shows.
        LapListModel& model = lists.List(1);
        for (int run = 1; run <= 2; ++run) {
            model.items.push_back(LapListItem{QString(), true, false, false, false, 0, uint16_t(run), QString()});
            for (int lap = 1; lap <= 30; ++lap)
                model.items.push_back(LapListItem{QString(), false, lap == 1, lap == 1, lap == 1 && run == 1,
                                                  uint16_t(lap), uint16_t(run), QStringLiteral("0:42:60")});
        }
        language.Start(LanguageFolder);
        qApp->installTranslator(&messages);
    }
    void TearDown() override { qApp->removeTranslator(&messages); }

    RecordingSlotsHost host;
    LapLists lists{host.session, host};
    MeasuredList list{lists, 1};
    Localizer language;
    MessageTranslator messages{language};
};

} // namespace

TEST_P(LapLineFitTest, TheReferenceLineFitsWhereverTheEnglishOneFits)
{
    const QString extension = QLatin1String(GetParam());
    list.Refresh();
    list.resize(list.width(), 300);
    ASSERT_EQ(list.width(), 156);
    ASSERT_EQ(list.font().pixelSize(), LapListFontPixels);
    ASSERT_TRUE(list.item(1)->font().bold());
    const QString time = WidestTime(list.item(1)->font());

    // Every lap of the range with the widest time, as the reference lap: in English, then in the language.
    const auto measure = [&] {
        std::vector<int> widths(LastLapMeasured + 1, 0);
        for (int lap = 1; lap <= LastLapMeasured; ++lap) {
            list.item(1)->setText(LapLineShown(lap, time, true));
            widths[size_t(lap)] = list.RowWidth(1);
        }
        return widths;
    };
    const std::vector<int> english = measure();
    ASSERT_TRUE(language.SwitchToExt(extension));
    ASSERT_NE(LapLineShown(12, time, true), QStringLiteral("\u25B6 LAP 12:  ") + time) << "the language is not in force";
    const std::vector<int> shown = measure();
    QStringList cut;
    for (int lap = 1; lap <= LastLapMeasured; ++lap)
        if (english[size_t(lap)] <= list.Room() && shown[size_t(lap)] > list.Room())
            cut << QStringLiteral("\"%1\" %2 px").arg(LapLineShown(lap, time, true)).arg(shown[size_t(lap)]);
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " lines wider than the " << list.Room()
                               << " px beside the scroll bar, the first: " << cut.mid(0, 3).join("; ").toStdString();
    // English itself fits the lap numbers of a run (up to 99) with any time below ten minutes.
    EXPECT_LE(english[99], list.Room());

    // The room is the list's own: shown with the widest line that fits, its vertical scroll bar is up and it has no
    // horizontal one; a line a digit wider gets one.
    int widest = 1;
    for (int lap = 1; lap <= LastLapMeasured; ++lap)
        if (shown[size_t(lap)] <= list.Room() && shown[size_t(lap)] > shown[size_t(widest)])
            widest = lap;
    list.item(1)->setText(LapLineShown(widest, time, true));
    list.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << shown[size_t(widest)] << " px in " << list.Room();
    list.item(1)->setText(list.item(1)->text() + QLatin1Char('0'));
    QCoreApplication::processEvents();
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0) << list.item(1)->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, LapLineFitTest, ::testing::Values("DE", "DAN", "ITA"));
