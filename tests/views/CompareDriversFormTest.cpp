// Tests of the driver comparison window: lap list items, panels hidden at start, colours, placement, close box.
#include "views/CompareDriversForm.h"
#include "views/CompareDriversLayout.h"

#include "model/lapfile/LapFile.h"
#include "platform/ColourScheme.h"
#include "platform/chart/Chart.h"
#include "support/LapImageBuilder.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTabWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Stands in for the window's host. `scheme` is the colour scheme name the form asks for, and
// `closed` counts how often the form reports that it was closed.
class FakeCompareHost : public CompareDriversHost
{
public:
    // Tests change this before `show()` or `SetStyleColor()` to switch the colours. Names must
    // match exactly, since "blue" finds no colours.
    QString scheme = QStringLiteral("Blue");
    // `EveryLapHasACheckBox…` expects 0 after check-box clicks, and `ClosingReleases…` expects
    // exactly 1 after `close()`.
    int closed = 0;
    QString ColourSchemeName() const override { return scheme; }
    void CompareDriversClosed() override { ++closed; }
};

// Three laps whose second is the fastest: 1:01:00, 0:59:50, 1:02:05.
std::unique_ptr<TLapFile> ThreeLaps()
{
    LapImageBuilder b;
    // Lap times are in hundredths of a second. For example, 6100 is 61.00 s and lists as
    // "1:01:00", and 5950 is 59.50 s and lists as "0:59:50", the fastest of the three.
    const uint16_t times[] = {6100, 5950, 6205};
    for (int i = 0; i < 3; ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(40, 300.0, 1000, 1, i);
        lap.lapTime = times[i];
        b.AddLap(lap);
    }
    auto f = std::make_unique<TLapFile>();
    // `EXPECT` rather than `ASSERT`, because gtest's fatal assertions only compile in functions
    // that return void.
    EXPECT_TRUE(f->LoadImage(b.Build()));
    f->CalcMinMax();
    return f;
}

} // namespace

// The best lap's item puts the lap number and time in bold inside a green font tag. Another lap
// has only its "LAP n:" label in bold. Both end in an empty anchor whose href is the lap number,
// and two spaces separate label and time.
TEST(CompareDriversLayout, LapItemHtmlForTheBestAndAnotherLap)
{
    EXPECT_EQ(CompareLapItemHtml(3, "0:59:50", true),
              "<FONT color=\"clGreen\"><B>LAP 3:  0:59:50</B></FONT><A href=\"3\"></A>");
    EXPECT_EQ(CompareLapItemHtml(12, "1:02:05", false), "<B>LAP 12:</B>  1:02:05<A href=\"12\"></A>");
}

TEST(CompareDriversLayout, OneItemPerLapTheBestInBoldGreen)
{
    const std::unique_ptr<TLapFile> lapFile = ThreeLaps();
    const TLapFile& f = *lapFile;
    ASSERT_EQ(f.m_BestLap, 2);
    // Lap numbers are 1-based, so the second lap (`m_BestLap` 2) is item index 1. Items follow the
    // file's lap order.
    EXPECT_EQ(CompareLapItems(f),
              (QStringList{"<B>LAP 1:</B>  1:01:00<A href=\"1\"></A>",
                           "<FONT color=\"clGreen\"><B>LAP 2:  0:59:50</B></FONT><A href=\"2\"></A>",
                           "<B>LAP 3:</B>  1:02:05<A href=\"3\"></A>"}));
}

TEST(CompareDriversLayout, HiddenLapsAreListedToo)
{
    const std::unique_ptr<TLapFile> f = ThreeLaps();
    // Lap 3 is disabled, but the list still holds all three items.
    f->SetEnabled(3, false);
    f->CalcMinMax();
    EXPECT_EQ(CompareLapItems(*f).size(), 3);
}

TEST(CompareDriversLayout, SchemeColours)
{
    struct Case
    {
        QString scheme;
        uint32_t background, reference; // $BBGGRR
    };
    // Colours are given in Windows `$BBGGRR` order and converted by `FromWindowsColour`. For
    // example, 0xEBC3A4 has red 0xA4, green 0xC3 and blue 0xEB.
    const Case cases[] = {{"Blue", 0xEBC3A4, 0x008000}, {"Black", 0x696969, 0x00FF00}, {"Silver", 0xB5AEAA, 0x008000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme.toStdString());
        const auto colours = CompareDriversColoursFor(c.scheme);
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->background, FromWindowsColour(c.background));
        EXPECT_EQ(colours->referenceData, FromWindowsColour(c.reference));
        // The compare data colour is pure red in every scheme.
        EXPECT_EQ(colours->compareData, QColor(0xFF, 0, 0));
    }
    // The lookup is case-sensitive and returns an empty optional for an unknown name.
    EXPECT_FALSE(CompareDriversColoursFor("blue")); // names are exact
}

// A window 600 wide on a 1920 by 1080 desktop. A left or top edge off the desktop is moved onto
// it. An x past 1920, such as 2500, becomes 1920 - 600 = 1320.
TEST(CompareDriversLayout, WindowIsKeptOnTheDesktop)
{
    const QRect desktop(0, 0, 1920, 1080);
    struct Case
    {
        QPoint at;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}}, // on the desktop: stays
        {{-50, 200}, {0, 200}}, // left of it
        {{2500, 300}, {1920 - 600, 300}}, // beyond the right edge: its right edge meets the screen's
        {{1920, 300}, {1920, 300}}, // exactly at the edge: the rule moves only what lies beyond
        {{300, -40}, {300, 0}}, // above it
        {{-10, -10}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareDriversPlacement(c.at, 600, desktop), c.expected);
    // A desktop that does not start at 0 (a second screen on the left).
    EXPECT_EQ(CompareDriversPlacement({-3000, 10}, 600, QRect(-1920, 0, 1920, 1080)), QPoint(-1920, 10));
}

// The form is built with an owner widget and the fake host, then checked before any file is
// loaded.
TEST(CompareDriversForm, PanelsStartHiddenAndListsFill)
{
    FakeCompareHost host;
    QWidget owner;
    TCompareDriversForm form(&owner, host);
    EXPECT_EQ(form.objectName(), "CompareDriversForm");
    EXPECT_EQ(form.windowTitle(), "Compare Drivers");
    // `Qt::WindowType_Mask` keeps only the window type, dropping hint bits such as stays-on-top.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // a tool window of the main window
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint)); // always on top
    for (const char* name : {"AdvOfficePager1", "AdvOfficePager2", "AdvOfficePager3", "AdvOfficePager4", "RChart1",
                             "RChart2", "RChart3", "RChart4"}) {
        ASSERT_NE(form.Control(name), nullptr) << name;
        EXPECT_TRUE(form.Control(name)->isHidden()) << name;
    }
    // `Control` finds no lap list by name, so the lists are reached through their members or
    // `LapList`.
    EXPECT_EQ(form.Control("HTMLCheckList1"), nullptr);
    EXPECT_EQ(form.AdvOfficePager1->tabText(0), "Laps");
    EXPECT_EQ(form.AdvOfficePager1->tabText(1), "Simulation");
    EXPECT_EQ(form.AdvOfficePager2->tabText(0), "Reference Driver Info");
    EXPECT_EQ(form.AdvOfficePager4->tabText(0), "Compare Driver Info");
    EXPECT_EQ(form.RChart2->ScaleX(1).Caption, "Distance");
    // `LapList` maps 1 and 2 to the two lists, and any other number gives nullptr.
    EXPECT_EQ(form.LapList(1), form.HTMLCheckList1);
    EXPECT_EQ(form.LapList(2), form.HTMLCheckList2);
    EXPECT_EQ(form.LapList(3), nullptr);

    const std::unique_ptr<TLapFile> f = ThreeLaps();
    form.UpdateLapParam(form.HTMLCheckList2, *f);
    EXPECT_EQ(TCompareDriversForm::ItemTexts(form.HTMLCheckList2), CompareLapItems(*f));
    // An item's plain text is the words it draws, without the markup.
    EXPECT_EQ(form.HTMLCheckList2->item(1)->text(), "LAP 2:  0:59:50");
    // Filling one list leaves the other empty.
    EXPECT_EQ(form.HTMLCheckList1->count(), 0);
    // A new file replaces the items.
    form.UpdateLapParam(form.HTMLCheckList2, *f);
    // Filling again gives 3 items, not 6, so the old items are cleared first.
    EXPECT_EQ(form.HTMLCheckList2->count(), 3);
}

// The pager is shown and the form sized so the items are laid out. Each row's pixels are then
// grabbed from the list's viewport.
TEST(CompareDriversForm, TheBestLapIsDrawnInGreen)
{
    FakeCompareHost host;
    QWidget owner;
    TCompareDriversForm form(&owner, host);
    const std::unique_ptr<TLapFile> f = ThreeLaps();
    form.UpdateLapParam(form.HTMLCheckList1, *f);
    form.AdvOfficePager1->show();
    form.resize(900, 620);
    form.show();
    const auto greenPixels = [&](int row) {
        const QRect rect = form.HTMLCheckList1->visualItemRect(form.HTMLCheckList1->item(row));
        const QImage image = form.HTMLCheckList1->viewport()->grab(rect).toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts when its green is above 90 and its red and blue are below 60.
                // Antialiased edges of green text still count, while dark text does not.
                n += c.green() > 90 && c.red() < 60 && c.blue() < 60;
            }
        return n;
    };
    // The best lap's row must draw more than 10 green pixels, and lap 1's row none.
    EXPECT_GT(greenPixels(1), 10); // lap 2, the best
    EXPECT_EQ(greenPixels(0), 0);
}

// The lap lists are check lists: every lap has a check box, unchecked when the list is filled, that a click on it
// checks and a second click clears. The checks choose nothing: the window keeps its panels and the host hears nothing.
TEST(CompareDriversForm, EveryLapHasACheckBoxThatAClickTogglesAndNothingElse)
{
    FakeCompareHost host;
    QWidget owner;
    TCompareDriversForm form(&owner, host);
    const std::unique_ptr<TLapFile> f = ThreeLaps();
    // Both lists behave alike, with every item checkable and unchecked after filling.
    for (QListWidget* list : {form.HTMLCheckList1, form.HTMLCheckList2}) {
        form.UpdateLapParam(list, *f);
        ASSERT_EQ(list->count(), 3);
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_TRUE(list->item(row)->flags().testFlag(Qt::ItemIsUserCheckable)) << row;
            EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked) << row;
        }
    }
    form.AdvOfficePager1->show();
    form.resize(900, 620);
    form.show();
    QListWidget* list = form.HTMLCheckList1;
    // Where the style draws the check box of lap 3's item.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(2));
    // The option mirrors how the item is drawn, a check indicator plus text, so the style returns
    // the same check box rectangle it paints.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = list->item(2)->text();
    option.checkState = Qt::Unchecked;
    option.widget = list;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    ASSERT_TRUE(box.isValid());
    // `visualItemRect`, and therefore the box, is in viewport coordinates, so the click goes to
    // the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    // The same row in the other list is unaffected.
    EXPECT_EQ(form.HTMLCheckList2->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(TCompareDriversForm::ItemTexts(list), CompareLapItems(*f)); // the items stay as they were
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(host.closed, 0);
    // Only the pager shown above is visible. Checking laps shows no chart or other panel.
    for (const QString& name : TCompareDriversForm::ControlNames())
        EXPECT_EQ(form.Control(name)->isHidden(), name != "AdvOfficePager1") << name.toStdString();
    // A new file's list starts unchecked again.
    list->item(1)->setCheckState(Qt::Checked);
    // Refilling resets every check to unchecked.
    form.UpdateLapParam(list, *f);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
}

// The scheme is set before `show()`, so showing the form applies it. `SetStyleColor` later applies
// a changed scheme.
TEST(CompareDriversForm, FollowsTheSchemeWhenShown)
{
    FakeCompareHost host;
    QWidget owner;
    TCompareDriversForm form(&owner, host);
    host.scheme = "Black";
    form.show();
    for (Chart* chart : {form.RChart1, form.RChart2, form.RChart3, form.RChart4})
        EXPECT_EQ(chart->WindowColour(), FromWindowsColour(0x696969));
    EXPECT_EQ(form.GridPanel1->palette().color(QPalette::Window), FromWindowsColour(0x696969));
    // In the Black scheme, reference data and its axis are 0x00FF00, matching the scheme table's
    // reference colour.
    EXPECT_EQ(form.RChart3->DataColour(), FromWindowsColour(0x00FF00));
    EXPECT_EQ(form.RChart3->ScaleY(1).Colour, FromWindowsColour(0x00FF00));
    // 0x0000FF in `$BBGGRR` is red, the same compare colour the layout gives every scheme.
    EXPECT_EQ(form.RChart4->DataColour(), FromWindowsColour(0x0000FF));
    EXPECT_EQ(form.RChart1->ChartColour(), ChartColoursForScheme("Black")->chart);
    host.scheme = "Silver";
    form.SetStyleColor();
    EXPECT_EQ(form.RChart2->WindowColour(), FromWindowsColour(0xB5AEAA));
    EXPECT_EQ(form.RChart3->DataColour(), FromWindowsColour(0x008000));
}

TEST(CompareDriversForm, ClosingReleasesTheCommandAndAStripPressMovesItsMark)
{
    FakeCompareHost host;
    QWidget owner;
    TCompareDriversForm form(&owner, host);
    form.show();
    form.RChart1->show();
    form.RChart1->resize(600, 60);
    // `R2M` turns (1, 250, 5) into a pixel point. Pressing there puts crosshair 1 near 250, within
    // 5 because `int()` truncates the pixel.
    const QPointF at = form.RChart1->R2M(1, 250, 5);
    emit form.RChart1->MouseDown(Qt::LeftButton, Qt::NoModifier, int(at.x()), int(at.y()));
    EXPECT_NEAR(form.RChart1->CrossHair(1).X, 250, 5);
    // Closing reports to the host exactly once and hides the form.
    form.close();
    EXPECT_EQ(host.closed, 1);
    EXPECT_FALSE(form.isVisible());
}
