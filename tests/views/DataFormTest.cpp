// The data information window over a session: columns per slot at the cursor, the hidden window's kept cursor,
// stale slots, the delta row and hiding (offscreen Qt).
#include "support/FakeViewHost.h"

#include "views/ChannelSetup.h"
#include "views/GraphChannelTable.h"
#include "views/GraphTag.h"
#include "views/ViewManager.h"
#include "views/datainfo/DataForm.h"
#include "views/datainfo/DataWindowHost.h"

#include <QSet>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class FakeDataHost : public DataWindowHost
{
public:
    QSet<QString> hidden; // commands not shown
    bool infoDown = true;
    int hides = 0;
    QString ColorScheme() const override { return "Blue"; }
    bool CommandVisible(const QString& name) const override { return !hidden.contains(name); }
    bool DataInfoDown() const override { return infoDown; }
    void DataWindowHidden() override { ++hides; }
};

// A delta window whose data point i is i hundredths of a second.
class FakeDeltaWindow : public GraphView
{
public:
    int Channel() const override { return GraphChDelta; }
    void DrawGraph(int, int, bool, bool) override {}
    bool XAutoScale() const override { return true; }
    bool SmoothEnable() const override { return false; }
    int ViewChannel() const override { return -1; }
    int SmoothFactor() const override { return 0; }
    void EndPaintSuppression() override {}
    void ApplySetupRow(const QString&, uint32_t, uint32_t) override {}
    void RemoveSlotItems(int) override {}
    void UpdateCaptions() override {}
    void CloseView() override {}
    std::optional<double> DataPointY(int index) const override
    {
        return index >= 0 && index < 10 ? std::optional<double>(index * 0.01) : std::nullopt;
    }
};

struct DataFormFixture : ::testing::Test
{
    FakeViewHost views;
    ChannelSetup setup;
    ViewManager manager{views.session, views, setup};
    FakeDataHost host;
    std::unique_ptr<TDataForm> form;

    void SetUp() override
    {
        views.Open(1, 3);
        views.Open(2, 3);
        views.Check(2, {1});
        form = std::make_unique<TDataForm>(views.session, manager, setup, host, nullptr);
        form->show();
    }
    void TearDown() override
    {
        manager.GraphForms = {};
        form.reset();
    }
    // The default fill gives every channel lap * 100 + sample.
    QString Rpm(int column) const { return form->CellText(DataInfoRpmRow, column); }
};

} // namespace

TEST_F(DataFormFixture, TheCursorFillsItsSlotAndEverySlotWithOneCheckedLapAtTheSameSample)
{
    ASSERT_EQ(form->ColumnCount(), 3);
    EXPECT_EQ(form->CellText(0, 2), "Driver #2");
    views.log.clear();
    views.session.logFills = true;
    form->SetCursor(4, GraphTag(1, 2, 4));
    EXPECT_EQ(form->CellText(DataInfoLapRow, 1), "2");
    EXPECT_EQ(Rpm(1), "204 RPM");
    EXPECT_EQ(form->CellText(DataInfoLapRow, 2), "1");
    EXPECT_EQ(Rpm(2), "104 RPM");
    // Each slot views its lap, then fills its channels, before its values are read.
    EXPECT_EQ(views.log, (QStringList{"load 1:2", "fill 1:2", "load 2:1", "fill 2:1"}));

    // Two checked laps in slot 2: its column is emptied, not left as it was.
    views.Check(2, {1, 2});
    form->SetCursor(6, GraphTag(1, 2, 6));
    EXPECT_EQ(Rpm(1), "206 RPM");
    for (int row = 1; row < form->RowCount(); ++row)
        EXPECT_TRUE(form->CellText(row, 2).isEmpty()) << row;

    // A free cursor (slot 0) and a slot that is not open change nothing.
    form->SetCursor(2, 0);
    form->SetCursor(2, GraphTag(3, 1, 2));
    EXPECT_EQ(Rpm(1), "206 RPM");
    // A sample beyond the lap's channels gives empty cells.
    form->SetCursor(40, GraphTag(1, 2, 40));
    EXPECT_EQ(form->CellText(DataInfoLapRow, 1), "2");
    EXPECT_TRUE(Rpm(1).isEmpty());
}

TEST_F(DataFormFixture, AHiddenWindowKeepsTheCursorForTheIKeyButNotForTheCommand)
{
    form->hide();
    EXPECT_EQ(host.hides, 1);
    form->SetCursor(5, GraphTag(1, 3, 5));
    // Other messages meanwhile do not discard the kept cursor.
    form->Receive(ViewMessage::SuppressPaintOn, 0, 0);
    form->Receive(ViewMessage::ClearAll, 0, 0);
    EXPECT_EQ(form->WParam, 5);
    EXPECT_EQ(form->LParam, GraphTag(1, 3, 5));
    // Shown by "Data Info": an empty table.
    host.infoDown = true;
    form->show();
    EXPECT_TRUE(Rpm(1).isEmpty());
    form->hide();
    // Shown by holding I: the kept cursor is applied.
    host.infoDown = false;
    form->show();
    EXPECT_EQ(Rpm(1), "305 RPM");
}

TEST_F(DataFormFixture, TheDeltaRowComesAndGoesWithTheDeltaWindowAtTheNextCursor)
{
    FakeDeltaWindow delta;
    manager.GraphForms[GraphChDelta].Form = &delta;
    const int rows = form->RowCount();
    form->SetCursor(4, GraphTag(1, 1, 4));
    ASSERT_EQ(form->RowCount(), rows + 1);
    EXPECT_EQ(form->CellText(rows, 0), "Delta Time");
    EXPECT_EQ(form->CellText(rows, 1), "0.040 s");
    EXPECT_EQ(form->CellText(rows, 2), "0.040 s");
    form->SetCursor(5, GraphTag(1, 1, 5));
    EXPECT_EQ(form->RowCount(), rows + 1);
    EXPECT_EQ(form->CellText(rows, 1), "0.050 s");
    manager.GraphForms[GraphChDelta].Form = nullptr;
    form->SetCursor(5, GraphTag(1, 1, 5));
    EXPECT_EQ(form->RowCount(), rows);
}

TEST_F(DataFormFixture, RowsFollowTheVisibleCommandsAndColumnsTheOpenSlots)
{
    host.hidden = {"SpeedToolBtn"};
    views.session.Slot(2)->Open = false;
    views.session.RecomputeOpenDriverCount();
    form->UpdateDataTable();
    EXPECT_EQ(form->ColumnCount(), 2);
    EXPECT_EQ(form->CellText(5, 0), setup.GetShort(2)); // temperature 1 right after the RPM
    EXPECT_EQ(form->InfoGrid()->rowCount(), form->RowCount() - 1); // the header row is the grid's header
    EXPECT_EQ(form->InfoGrid()->columnCount(), 2);
    // A tag of the closed slot's number is ignored.
    form->SetCursor(1, GraphTag(2, 1, 1));
    EXPECT_TRUE(form->CellText(DataInfoLapRow, 1).isEmpty());
}
