// The lap-time table window: stacked slot grids, activation and the lap-hiding commands, selection read-out, scheme, closing.
#include "views/tables/TableForm.h"

#include "TableTestFiles.h"
#include "platform/ColourScheme.h"
#include "views/ChannelSetup.h"
#include "views/tables/TableWindowHost.h"

#include <QBrush>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Stands in for the main window. Each notification the form sends is appended to `calls` as text
// in arrival order, so a test can compare whole sequences. ColorScheme answers with whatever the
// test last put in `scheme`.
class FakeTableHost : public TableWindowHost
{
public:
    QString scheme = SchemeBlue;
    QStringList calls;
    TableWindowPlacement placement;

    QString ColorScheme() const override { return scheme; }
    void TableActivated(int channel) override { calls << QStringLiteral("activated %1").arg(channel); }
    void SetLapHidingEnabled(bool enabled) override { calls << (enabled ? "hiding on" : "hiding off"); }
    void UpdateDriverCommands() override { calls << "driver commands"; }
    void TableClosed(int channel, const TableWindowPlacement& p) override
    {
        calls << QStringLiteral("closed %1").arg(channel);
        // Overwritten on every close, so after closing a form this holds the geometry that form
        // reported.
        placement = p;
    }
};

struct Fixture
{
    FakeTableHost host;
    ChannelSetup setup;
    // Slot 1 has one split point, two sectors and laps of 6000, 6300 and 6150 hundredths. Slot 2
    // has no split points and two laps. Slot 3 has two split points and one lap of three 2000
    // sectors. A test may replace an entry before calling Open.
    std::unique_ptr<TLapFile> files[3] = {
        MakeTableLapFile(1, {{6000, {3000, 3000}}, {6300, {3100, 3200}}, {6150, {3050, 3100}}}),
        MakeTableLapFile(0, {{5000}, {5100}}),
        MakeTableLapFile(2, {{6000, {2000, 2000, 2000}}}),
    };

    // Slot n gets files[n-1]. All inputs are set in a first loop and the tables are built in a
    // second, slot 1 upward, the same set-then-update order the ClearAll test uses to rebuild.
    std::unique_ptr<TTableForm> Open(int channel, int openSlots)
    {
        auto form = std::make_unique<TTableForm>(channel, "Split Times", host, setup);
        // At 600 pixels the one-slot split-time grid has room to stretch its columns to the
        // viewport, which the fill test needs. The narrow-grid test shrinks the window again after
        // opening.
        form->resize(600, 600);
        for (int slot = 1; slot <= openSlots; ++slot)
            form->SetSlotInput(slot, TableSlotInput{files[slot - 1].get()});
        for (int slot = 1; slot <= openSlots; ++slot)
            form->UpdateLaptimeTable(slot);
        return form;
    }
};

// Each open count is checked against which of the three grids are visible and the share of the
// window each grid gets, in percent. The shares are compared exactly as floats. A fresh fixture
// per case keeps host calls and files apart.
TEST(TableFormTest, GridsShareTheWindowByTheOpenSlots)
{
    struct Case
    {
        int open;
        std::array<bool, 3> visible;
        std::array<float, 3> sizes;
    };
    for (const Case c : {Case{1, {true, false, false}, {100, 0, 0}}, Case{2, {true, true, false}, {50, 50, 0}},
                         Case{3, {true, true, true}, {33.3333f, 33.3333f, 33.3333f}}}) {
        Fixture fx;
        auto form = fx.Open(TableSplitTimes, c.open);
        // Qt reports a widget as invisible until its window is shown, so the visibility checks
        // need this.
        form->show();
        EXPECT_EQ(form->OpenDriverCount(), c.open);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(form->TimesGrid(slot).isVisible(), c.visible[slot - 1]) << c.open << " slots, grid " << slot;
        EXPECT_EQ(form->PanelSize(), c.sizes) << c.open;
        // Each visible grid holds its own slot's table: 3 laps and 3 summary rows, 2 laps, 1 lap and 3 summary rows.
        const int rows[] = {6, 2, 4};
        for (int slot = 1; slot <= c.open; ++slot)
            EXPECT_EQ(form->TimesGrid(slot).Model().rowCount(), rows[slot - 1]) << slot;
    }
}

// The captions are a name and a second line joined by a newline. The split-data grid gives the
// three laps of the slot-1 file three rows each.
TEST(TableFormTest, SlotGridsFollowTheTableKind)
{
    Fixture fx;
    auto lapData = fx.Open(TableLapData, 1);
    EXPECT_EQ(lapData->TimesGrid(1).Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "RPM\nmin.");
    auto splitData = fx.Open(TableSplitData, 1);
    EXPECT_EQ(splitData->TimesGrid(1).Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Spl\nno.");
    EXPECT_EQ(splitData->TimesGrid(1).Model().rowCount(), 3 * 3);
}

TEST(TableFormTest, ActivationEnablesLapHidingOnlyForTheSplitTimes)
{
    struct Case
    {
        int channel;
        QStringList activate;
    };
    // The host first hears the channel number, then hiding on only for the split-time table, then
    // the driver commands. Deactivation in every kind turns hiding off and nothing else.
    for (const Case& c : {Case{TableSplitTimes, {"activated 1", "hiding on", "driver commands"}},
                          Case{TableLapData, {"activated 2", "hiding off", "driver commands"}},
                          Case{TableSplitData, {"activated 3", "hiding off", "driver commands"}}}) {
        Fixture fx;
        auto form = fx.Open(c.channel, 1);
        form->FormActivate();
        EXPECT_EQ(fx.host.calls, c.activate);
        // Cleared so that deactivation's calls are compared on their own.
        fx.host.calls.clear();
        form->FormDeactivate();
        EXPECT_EQ(fx.host.calls, QStringList{"hiding off"});
    }
}

TEST(TableFormTest, SelectingRowsFillsTheDifferenceRowAndNamesTheLaps)
{
    Fixture fx;
    auto form = fx.Open(TableSplitTimes, 2);
    LapTableView& grid = form->TimesGrid(1);
    const LapTableModel& model = grid.Model();
    // The last model row is the difference read-out that the selection fills.
    const int last = model.rowCount() - 1;
    // Model rows 0..2 are laps 1..3.
    grid.selectionModel()->select(QItemSelection(model.index(1, 2), model.index(1, 3)),
                                  QItemSelectionModel::ClearAndSelect);
    // One selected lap gives the [best] read-out. In column 2, lap 2's 6300 against the best lap's
    // 6000 is 300 hundredths, shown as +0:03:00.
    EXPECT_EQ(model.data(model.index(last, 0), Qt::DisplayRole).toString(), "Split difference [best]");
    EXPECT_EQ(model.data(model.index(last, 2), Qt::DisplayRole).toString(), "+0:03:00");
    EXPECT_EQ(form->SelectedLaps(1), std::vector<int>{2});

    // The range runs through the summary rows, up to just above the read-out. Only the three lap
    // rows count as selected laps.
    grid.selectionModel()->select(QItemSelection(model.index(0, 2), model.index(last - 1, 4)),
                                  QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(model.data(model.index(last, 0), Qt::DisplayRole).toString(), "Split difference [range]");
    EXPECT_EQ(form->SelectedLaps(1), (std::vector<int>{1, 2, 3}));
    form->ClearSelection(1);
    EXPECT_TRUE(form->SelectedLaps(1).empty());

    // The grid of a file without split points has no read-out.
    LapTableView& second = form->TimesGrid(2);
    // Slot 2 has two laps and no summary rows, so model row 1 is lap 2 rather than a read-out.
    // Selecting a cell must leave its text as it was.
    const QString before = second.Model().data(second.Model().index(1, 2), Qt::DisplayRole).toString();
    second.selectionModel()->select(second.Model().index(0, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(second.Model().data(second.Model().index(1, 2), Qt::DisplayRole).toString(), before);
    EXPECT_EQ(form->SelectedLaps(2), std::vector<int>{1});
}

// Column 0 holds the lap numbers. It cannot be selected and is drawn bold, while the other cells
// are selectable, centred and in the normal font.
TEST(TableFormTest, LapColumnIsFixedAndCellsAreCentred)
{
    Fixture fx;
    auto form = fx.Open(TableSplitTimes, 1);
    const LapTableModel& model = form->TimesGrid(1).Model();
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_EQ(model.data(model.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
}

TEST(TableFormTest, SchemeColoursReachTheNextBuild)
{
    Fixture fx;
    auto form = fx.Open(TableLapData, 1);
    // The scheme changes only on the fake host. The form picks it up when shown.
    fx.host.scheme = SchemeBlack;
    form->show(); // showing takes the main window's scheme
    EXPECT_EQ(form->GridColor(), QColor(Qt::black));
    EXPECT_EQ(form->GridFontColor(), QColor(Qt::white));
    // The grid's own palette follows the scheme at once.
    EXPECT_EQ(form->TimesGrid(1).palette().color(QPalette::Base), QColor(Qt::black));
    const LapTableModel& model = form->TimesGrid(1).Model();
    // Lap 3 (model row 2) has a plain lap time.
    EXPECT_EQ(model.data(model.index(2, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    form->Refresh();
    EXPECT_EQ(model.data(model.index(2, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
}

TEST(TableFormTest, RefreshTakesNewTemperatureNames)
{
    Fixture fx;
    auto form = fx.Open(TableLapData, 1);
    const LapTableModel& model = form->TimesGrid(1).Model();
    // Re-reads every horizontal caption on each call, because Refresh rebuilds the same model
    // object the reference points to.
    auto captions = [&model]() {
        QStringList list;
        for (int c = 0; c < model.columnCount(); ++c)
            list << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return list;
    };
    ASSERT_TRUE(captions().contains("Temp 1\nmin."));
    // Renaming this setup row must replace the caption on the next Refresh, leaving no trace of
    // the old one.
    fx.setup.At(2).ShortName = "Water";
    form->Refresh();
    EXPECT_TRUE(captions().contains("Water\nmin."));
    EXPECT_FALSE(captions().contains("Temp 1\nmin."));
}

TEST(TableFormTest, ClearAllEmptiesTheFirstGridAndHidesTheOthers)
{
    Fixture fx;
    auto form = fx.Open(TableSplitTimes, 3);
    form->show();
    form->ClearAll();
    // ClearAll empties grid 1 rather than hiding it, and hides grids 2 and 3.
    EXPECT_EQ(form->TimesGrid(1).Model().rowCount(), 0);
    EXPECT_FALSE(form->TimesGrid(2).isVisible());
    EXPECT_FALSE(form->TimesGrid(3).isVisible());
    // The main window then rebuilds what remains.
    form->SetSlotInput(2, TableSlotInput{});
    form->SetSlotInput(3, TableSlotInput{});
    form->UpdateLaptimeTable(1);
    // With slots 2 and 3 given empty inputs, rebuilding slot 1 restores its six rows and gives it
    // the whole window.
    EXPECT_EQ(form->TimesGrid(1).Model().rowCount(), 6);
    EXPECT_EQ(form->PanelSize(), (std::array<float, 3>{100, 0, 0}));
}

TEST(TableFormTest, ClosingHandsThePlacementToTheMainWindow)
{
    Fixture fx;
    auto form = fx.Open(TableSplitData, 1);
    // The geometry is set before showing, so the size reported on close is exactly 500 by 300.
    form->setGeometry(40, 50, 500, 300);
    form->show();
    form->close();
    // Checks the last call only, because showing may have sent others before. Channel 3 is the
    // split-data table, as the activation cases show.
    EXPECT_EQ(fx.host.calls.last(), "closed 3");
    EXPECT_FALSE(fx.host.placement.maximised);
    EXPECT_EQ(fx.host.placement.width, 500);
    EXPECT_EQ(fx.host.placement.height, 300);
}

TEST(TableFormTest, ColumnsFitTheirTextsAndFillTheGrid)
{
    Fixture fx;
    auto form = fx.Open(TableSplitTimes, 1);
    form->show();
    LapTableView& grid = form->TimesGrid(1);
    int total = 0;
    for (int c = 0; c < grid.Model().columnCount(); ++c) {
        const int width = grid.columnWidth(c);
        total += width;
        // Never narrower than its widest text.
        for (int r = 0; r < grid.Model().rowCount(); ++r) {
            const QString text = grid.Model().data(grid.Model().index(r, c), Qt::DisplayRole).toString();
            const QFont font = grid.Model().data(grid.Model().index(r, c), Qt::FontRole).value<QFont>();
            EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(text) + 5) << text.toStdString();
        }
    }
    // The widths must add up to the viewport exactly, so any room left over is handed out to the
    // columns with nothing left unfilled.
    EXPECT_EQ(total, grid.viewport()->width());
}

// A grid too narrow to stretch shows every column exactly as wide as its widest text (caption lines and lap
// numbers in the bold font) plus 5 pixels, narrow columns such as the sector numbers included.
TEST(TableFormTest, ANarrowGridShowsEachColumnAtItsWidestTextAndPadding)
{
    for (const int channel : {TableSplitTimes, TableLapData, TableSplitData}) {
        SCOPED_TRACE(channel);
        Fixture fx;
        auto form = fx.Open(channel, 1);
        form->resize(120, 400);
        form->show();
        const LapTableView& grid = form->TimesGrid(1);
        const LapTableModel& model = grid.Model();
        // Splits on CR or LF and measures the longest line, since two-line captions such as
        // "RPM\nmin." are drawn one line under the other.
        const auto widest = [](const QString& text, const QFont& font) {
            int w = 0;
            for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
                w = std::max(w, QFontMetrics(font).horizontalAdvance(line));
            return w;
        };
        int total = 0;
        for (int c = 0; c < model.columnCount(); ++c) {
            // The caption in its own header font gives the starting width. Each body cell in its
            // cell font can only widen it.
            int expected = widest(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  model.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>());
            for (int r = 0; r < model.rowCount(); ++r)
                expected = std::max(expected,
                                    widest(model.data(model.index(r, c), Qt::DisplayRole).toString(),
                                           model.data(model.index(r, c), Qt::FontRole).value<QFont>()));
            EXPECT_EQ(grid.columnWidth(c), expected + 5) << c;
            total += grid.columnWidth(c);
        }
        // Proves the grid really is too narrow. Otherwise stretching would widen the columns and
        // the plus-5 equality would not be the rule being tested.
        ASSERT_GT(total, grid.viewport()->width()); // nothing to stretch
    }
}

TEST(TableFormTest, GradientCellIsDrawnFromGreenToBlue)
{
    Fixture fx;
    // Rolling lap from lap 1 sector 2 into lap 2 sector 1, both also the best sectors.
    fx.files[0] = MakeTableLapFile(1, {{6100, {3000, 3100}}, {6050, {2900, 3150}}});
    auto form = fx.Open(TableSplitTimes, 1);
    form->show();
    LapTableView& grid = form->TimesGrid(1);
    // Selection and current-cell highlighting would paint over the cell, so both are removed
    // before rendering.
    grid.clearSelection();
    grid.setCurrentIndex(QModelIndex());
    const QRect cell = grid.visualRect(grid.Model().index(1, 3)); // lap 2, sector 1
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    // Magenta marks any pixel the viewport leaves unpainted.
    image.fill(Qt::magenta);
    grid.viewport()->render(&image);
    // Pixels are sampled 2 in from the left edge and 1 inside the top and bottom edges, to stay
    // clear of the grid lines.
    const QColor top = image.pixelColor(cell.left() + 2, cell.top() + 1);
    const QColor bottom = image.pixelColor(cell.left() + 2, cell.bottom() - 1);
    EXPECT_GT(top.green(), top.blue());
    EXPECT_GT(bottom.blue(), bottom.green());
}

} // namespace
