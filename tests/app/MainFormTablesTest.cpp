// The lap-time table windows in the real main window (offscreen): commands, slots, records, activation, lap choices.
#include "app/MainFormTables.h"

#include "app/AppFolders.h"
#include "app/ChildWindowFrame.h"
#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/StartupFolders.h"
#include "model/files/Paths.h"
#include "platform/CommandBar.h"
#include "platform/IniFile.h"
#include "platform/MessageDialog.h"
#include "session/Session.h"
#include "support/LapImageBuilder.h"
#include "support/TempPathRoots.h"
#include "views/GraphChannelTable.h"
#include "views/ViewManager.h"
#include "views/tables/LapTable.h"
#include "views/tables/TableCell.h"
#include "views/tables/TableForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

// Answers every question with its first button.
class AnsweringDialog : public MessageDialog
{
public:
    int ShowMessageDialog(const QString& caption, const QString&, int, const QString&, const QString&,
                          MessageDefault = MessageDefault::No) override
    {
        captions << caption;
        return MessageResultYes;
    }
    QStringList captions;
};

struct TableKind
{
    const char* button;
    int channel;
    const char* title;
};
constexpr TableKind kKinds[] = {{"TimingToolBtn", TableSplitTimes, "Split Times"},
                                {"LapTableToolBtn", TableLapData, "Lap Data"},
                                {"SplitTableToolBtn", TableSplitData, "Split Data"}};

// The column whose caption is `caption` (carriage returns shown as line breaks), -1 when none.
int ColumnOf(const LapTableView& grid, const QString& caption)
{
    const LapTableModel& model = grid.Model();
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
            return c;
    return -1;
}

// The laps of a grid's lap rows in row order (each lap once, as the split-data table shows a lap in several rows).
std::vector<int> LapsShown(const LapTableView& grid)
{
    std::vector<int> laps;
    const LapTable* table = grid.Model().Table();
    for (int row = 1; table && row < table->RowCount(); ++row)
        if (const int lap = LapNumberInRow(*table, row); lap > 0 && (laps.empty() || laps.back() != lap))
            laps.push_back(lap);
    return laps;
}

// The text of the lap-time column in the first row of lap `lap`; empty when the lap has no row.
QString LapTimeShown(const LapTableView& grid, int lap)
{
    const LapTable* table = grid.Model().Table();
    const int column = ColumnOf(grid, "Lap\ntime");
    for (int row = 1; table && column >= 0 && row < table->RowCount(); ++row)
        if (LapNumberInRow(*table, row) == lap)
            return table->Cell(row, column).text;
    return QString();
}

// Laps with the given times (hundredths) and one split point halfway, so that every table offers itself.
QByteArray SplitTestImage(const std::vector<uint16_t>& times)
{
    LapImageBuilder b;
    b.SetSplitCount(1);
    for (size_t i = 0; i < times.size(); ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, int(i));
        lap.lapTime = times[i];
        lap.sectorTimes = {uint16_t(times[i] / 2), uint16_t(times[i] - times[i] / 2)};
        b.AddLap(lap);
    }
    return b.Build();
}

std::vector<int> Laps(std::initializer_list<int> laps)
{
    return std::vector<int>(laps);
}

class MainFormTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(roots.installData + "/Database");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Database/Trelvik.ABS"),
                                roots.installData + "/Database/Trelvik.ABS"));
        active = std::make_unique<ScopedActivePaths>(Paths(roots));
    }

    void Start(const QStringList& arguments)
    {
        const Paths paths(roots);
        SetFolderGlobals(paths);
        PrepareFolders(paths);
        localizer.SetFolder(SettingsFolder);
        localizer.Start(LanguageFolder);
        TMainFormContext context;
        context.localizer = &localizer;
        context.dialog = &dialog;
        context.arguments = arguments;
        context.version = "2.0.0";
        context.openUrl = [](const QUrl&) { return true; };
        form = std::make_unique<TMainForm>(context);
        form->CreateStartupWindows();
        form->show();
        form->TipEnable = false; // the start-up tick would otherwise show the tip of the day modally
    }
    QString Docs(const QString& name) const { return roots.documentsBase + "/VELTRA/" + name; }
    void Write(const QString& name, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(Docs(name)).absolutePath());
        QFile f(Docs(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The example session's lap file set `base` copied into the documents root.
    void CopyExample(const QString& base)
    {
        QDir().mkpath(Docs(QString()));
        for (const char* ext : {".lap", ".gfc", ".pwv", ".lmd", ".ifr"})
            ASSERT_TRUE(QFile::copy(kExamples + "/" + base + ext, Docs(base + ext))) << base.toStdString() << ext;
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    TTableForm* Table(int channel) const { return form->Tables().Table(channel); }
    QMdiSubWindow* Frame(int channel) const
    {
        TTableForm* table = Table(channel);
        return table ? qobject_cast<QMdiSubWindow*>(table->parentWidget()) : nullptr;
    }
    QMdiSubWindow* GraphFrame(int channel) const
    {
        GraphView* view = form->Views().GraphForms[size_t(channel)].Form;
        auto* widget = dynamic_cast<QWidget*>(view);
        return widget ? qobject_cast<QMdiSubWindow*>(widget->parentWidget()) : nullptr;
    }

    TempPathRoots temp;
    PathRoots& roots = temp.roots;
    std::unique_ptr<ScopedActivePaths> active;
    Localizer localizer;
    AnsweringDialog dialog;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST(DefaultTableWindowRect, FirstFreeCascadeStepSizedToTheArea)
{
    struct Case
    {
        QSize area;
        std::vector<QPoint> taken;
        QRect expected;
    };
    const Case cases[] = {
        {{1200, 700}, {}, {0, 0, 900, 640}},
        {{1200, 700}, {{0, 0}}, {24, 24, 900, 640}},
        {{1200, 700}, {{24, 24}, {0, 0}, {100, 40}}, {48, 48, 900, 640}},
        // A small area: the window takes what is left right of and below its corner.
        {{500, 300}, {}, {0, 0, 500, 300}},
        {{500, 300}, {{0, 0}}, {24, 24, 476, 276}},
        // Never smaller than a usable window.
        {{100, 80}, {}, {0, 0, 320, 200}},
        // The steps at which the window fits are all taken: the next step, reaching past the area, as
        // lying exactly on another window would hide that one.
        {{400, 260}, {{0, 0}, {24, 24}, {48, 48}}, {72, 72, 328, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultTableWindowRect(c.area, c.taken), c.expected)
            << c.area.width() << "x" << c.area.height() << " with " << c.taken.size() << " taken";
}

TEST_F(MainFormTablesTest, TheExampleSessionsThreeTablesOpenFromTheirCommandsAndMatchTheLapLists)
{
    CopyExample("DriverA");
    CopyExample("DriverB");
    Start({"DriverA.lap", "DriverB.lap"});
    ASSERT_EQ(form->Data().OpenDriverCount(), 2);
    CommandBar& ribbon = *form->Ribbon();
    for (const TableKind& k : kKinds) {
        SCOPED_TRACE(k.title);
        EXPECT_EQ(ribbon.Caption(k.button),
                  k.channel == TableSplitTimes    ? "Timing"
                      : k.channel == TableLapData ? "Lap Data"
                                                  : "Split Data");
        ASSERT_EQ(Table(k.channel), nullptr);
        ribbon.Click(k.button);
        TTableForm* table = Table(k.channel);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(ribbon.Down(k.button));
        EXPECT_EQ(table->Channel(), k.channel);
        ASSERT_NE(Frame(k.channel), nullptr);
        EXPECT_EQ(Frame(k.channel)->windowTitle(), k.title);
        EXPECT_TRUE(Frame(k.channel)->isVisible());
        // Two drivers: two grids sharing the window.
        EXPECT_TRUE(table->TimesGrid(1).isVisible());
        EXPECT_TRUE(table->TimesGrid(2).isVisible());
        EXPECT_FALSE(table->TimesGrid(3).isVisible());
        EXPECT_EQ(table->PanelSize(), (std::array<float, 3>{50, 50, 0}));
        for (int slot = 1; slot <= 2; ++slot) {
            SCOPED_TRACE(slot);
            const LapTableView& grid = table->TimesGrid(slot);
            std::vector<int> listed;
            for (const LapListItem& item : form->Slots().Laps().List(slot).items) {
                if (item.heading)
                    continue;
                listed.push_back(item.lap);
                EXPECT_EQ(LapTimeShown(grid, item.lap), item.time) << "lap " << item.lap;
            }
            ASSERT_GT(listed.size(), 5u);
            EXPECT_EQ(LapsShown(grid), listed);
        }
    }
    // The two drivers' grids hold their own files: their lap times differ somewhere.
    const LapTableView& first = Table(TableSplitTimes)->TimesGrid(1);
    const LapTableView& second = Table(TableSplitTimes)->TimesGrid(2);
    bool differ = false;
    for (int lap : LapsShown(first))
        differ = differ || LapTimeShown(first, lap) != LapTimeShown(second, lap);
    EXPECT_TRUE(differ);

    // Released, each command closes its window.
    for (const TableKind& k : kKinds) {
        ribbon.Click(k.button);
        EXPECT_EQ(Table(k.channel), nullptr) << k.title;
        EXPECT_FALSE(ribbon.Down(k.button)) << k.title;
    }
    Settle();
    EXPECT_TRUE(form->ChildArea()->subWindowList().isEmpty());
}

TEST_F(MainFormTablesTest, EveryOpenTableFollowsTheSlotsAsTheyOpenAndClose)
{
    Write("a.lap", SplitTestImage({3100, 2950, 3050}));
    Write("b.lap", SplitTestImage({3000, 3050}));
    Write("c.lap", SplitTestImage({2900, 2980, 3010, 2990}));
    Start({"a.lap"});
    CommandBar& ribbon = *form->Ribbon();
    ribbon.Click("TimingToolBtn");
    ribbon.Click("SplitTableToolBtn");
    const auto expectShown = [this](const std::vector<int>& slot1, const std::vector<int>& slot2) {
        for (int channel : {TableSplitTimes, TableSplitData}) {
            SCOPED_TRACE(channel);
            TTableForm* table = Table(channel);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(LapsShown(table->TimesGrid(1)), slot1);
            EXPECT_EQ(LapsShown(table->TimesGrid(2)), slot2);
            EXPECT_EQ(table->TimesGrid(2).isVisible(), !slot2.empty());
            EXPECT_FALSE(table->TimesGrid(3).isVisible());
            EXPECT_EQ(table->PanelSize()[0], slot2.empty() ? 100.0f : 50.0f);
        }
    };
    expectShown({1, 2, 3}, {});
    EXPECT_EQ(LapTimeShown(Table(TableSplitTimes)->TimesGrid(1), 2), "0:29:50");

    // A second driver joins every open table.
    ASSERT_TRUE(form->Slots().OpenFile(Docs("b.lap"), 2));
    expectShown({1, 2, 3}, {1, 2});
    EXPECT_EQ(LapTimeShown(Table(TableSplitData)->TimesGrid(2), 2), "0:30:50");

    // Re-opening the reference slot while slot 2 is open closes slot 1 first (every table is cleared);
    // afterwards both open slots are shown again, slot 1 with its new file.
    ASSERT_TRUE(form->Slots().OpenFile(Docs("c.lap"), 1));
    expectShown({1, 2, 3, 4}, {1, 2});
    EXPECT_EQ(LapTimeShown(Table(TableSplitTimes)->TimesGrid(1), 1), "0:29:00");

    // A file without laps re-opened into slot 1 leaves it empty: the tables show slot 2 alone, in its place.
    Write("none.lap", SplitTestImage({}));
    EXPECT_FALSE(form->Slots().OpenFile(Docs("none.lap"), 1));
    ASSERT_EQ(dialog.captions.count("No Laps..."), 1);
    expectShown({}, {1, 2});

    // Closing slots from the top: the grids follow.
    ASSERT_TRUE(form->Slots().OpenFile(Docs("c.lap"), 1));
    ribbon.Click("CloseDriver2BarBtn");
    expectShown({1, 2, 3, 4}, {});
    ribbon.Click("CloseDriver1BarBtn");
    expectShown({}, {});
    EXPECT_EQ(Table(TableSplitTimes)->TimesGrid(1).Model().rowCount(), 0);

    // A table opened with no slot open is empty, and fills when a file is opened.
    ribbon.Click("LapTableToolBtn");
    ASSERT_NE(Table(TableLapData), nullptr);
    EXPECT_EQ(Table(TableLapData)->TimesGrid(1).Model().rowCount(), 0);
    ASSERT_TRUE(form->Slots().OpenFile(Docs("b.lap"), 1));
    EXPECT_EQ(LapsShown(Table(TableLapData)->TimesGrid(1)), Laps({1, 2}));
}

TEST_F(MainFormTablesTest, AClosedTableReleasesItsCommandAndOpensAgainWhereItWas)
{
    Write("a.lap", SplitTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    CommandBar& ribbon = *form->Ribbon();
    QMdiArea& area = *form->ChildArea();
    // No layout placed the windows (the first start's default layout fills every record).
    for (TGraphWindowRec& rec : form->Views().GraphForms)
        rec = TGraphWindowRec{};
    for (TTableWindowRec& rec : form->Views().TableForms)
        rec = TTableWindowRec{};
    // A graph window at its default place; the table opens beside it, inside the area, not on top of it.
    ribbon.Click("RPMToolBtn");
    ASSERT_NE(GraphFrame(1), nullptr);
    ribbon.Click("LapTableToolBtn");
    QMdiSubWindow* frame = Frame(TableLapData);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->pos(), GraphFrame(1)->pos());
    EXPECT_TRUE(area.viewport()->rect().contains(frame->geometry()));
    TTableWindowRec& rec = form->Views().TableForms[TableLapData];
    EXPECT_EQ(rec.Form, Table(TableLapData));
    EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), frame->geometry());

    // Moved and resized by the user, then closed through its frame.
    frame->setGeometry(50, 60, 700, 300);
    frame->close();
    Settle();
    EXPECT_EQ(Table(TableLapData), nullptr);
    EXPECT_EQ(rec.Form, nullptr);
    EXPECT_FALSE(ribbon.Down("LapTableToolBtn"));
    EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), QRect(50, 60, 700, 300));
    EXPECT_EQ(rec.WindowState, WindowStateNormal);

    ribbon.Click("LapTableToolBtn");
    ASSERT_NE(Frame(TableLapData), nullptr);
    EXPECT_EQ(Frame(TableLapData)->geometry(), QRect(50, 60, 700, 300));

    // Closed maximised: the state is kept, the place of the normal window too.
    Frame(TableLapData)->showMaximized();
    ribbon.Click("LapTableToolBtn");
    Settle();
    EXPECT_EQ(rec.WindowState, WindowStateMaximised);
    EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), QRect(50, 60, 700, 300));
    ribbon.Click("LapTableToolBtn");
    ASSERT_NE(Frame(TableLapData), nullptr);
    EXPECT_TRUE(Frame(TableLapData)->isMaximized());

    // "Close All" closes the tables with the graph windows and releases their commands.
    ribbon.Click("TimingToolBtn");
    ribbon.Click("CloseAllToolBtn");
    Settle();
    for (const TableKind& k : kKinds) {
        EXPECT_EQ(Table(k.channel), nullptr) << k.title;
        EXPECT_FALSE(ribbon.Down(k.button)) << k.title;
    }
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(ribbon.IsEnabled("CloseAllToolBtn"));
}

TEST_F(MainFormTablesTest, TheHideCommandsFollowTheActiveTable)
{
    Write("a.lap", SplitTestImage({3100, 2950, 3050}));
    Start({"a.lap"});
    CommandBar& ribbon = *form->Ribbon();
    QMdiArea& area = *form->ChildArea();
    ViewManager& views = form->Views();
    const QStringList hide = {"HideLapToolBtn", "HideSlowToolBtn", "ShowAllToolBtn"};
    const auto hideEnabled = [&] {
        int on = 0;
        for (const QString& name : hide)
            on += ribbon.IsEnabled(name) ? 1 : 0;
        EXPECT_TRUE(on == 0 || on == 3) << on << " of the three hide commands enabled";
        return on == 3;
    };
    EXPECT_FALSE(hideEnabled());
    constexpr int speedGraph = 2; // the channel of "Speed"
    ribbon.Click("SpeedToolBtn");
    ASSERT_NE(GraphFrame(speedGraph), nullptr);
    ASSERT_TRUE(ribbon.IsEnabled("ZoomInToolBtn"));

    // A new table is the active window: the split times offer the hide commands, the graph commands close.
    ribbon.Click("TimingToolBtn");
    EXPECT_TRUE(hideEnabled());
    EXPECT_EQ(views.ActiveTableChannel, TableSplitTimes);
    EXPECT_EQ(views.ActiveGraphChannel, 0);
    EXPECT_FALSE(ribbon.IsEnabled("ZoomInToolBtn"));

    struct Step
    {
        QMdiSubWindow* frame;
        bool hideOffered;
        int activeTable;
    };
    ribbon.Click("SplitTableToolBtn");
    EXPECT_FALSE(hideEnabled());
    EXPECT_EQ(views.ActiveTableChannel, TableSplitData);
    for (const Step& s :
         {Step{Frame(TableSplitTimes), true, TableSplitTimes}, Step{Frame(TableSplitData), false, TableSplitData},
          Step{Frame(TableSplitTimes), true, TableSplitTimes}, Step{GraphFrame(speedGraph), false, -1}}) {
        ASSERT_NE(s.frame, nullptr);
        area.setActiveSubWindow(s.frame);
        EXPECT_EQ(hideEnabled(), s.hideOffered) << s.frame->windowTitle().toStdString();
        if (s.activeTable > 0) {
            EXPECT_EQ(views.ActiveTableChannel, s.activeTable) << s.frame->windowTitle().toStdString();
        }
    }

    // The active split-times table closing takes the commands with it.
    area.setActiveSubWindow(Frame(TableSplitTimes));
    ASSERT_TRUE(hideEnabled());
    ribbon.Click("TimingToolBtn");
    EXPECT_FALSE(hideEnabled());
    EXPECT_NE(views.ActiveTableChannel, TableSplitTimes);
}

TEST_F(MainFormTablesTest, AChosenLapIsScrolledIntoViewInEveryTable)
{
    std::vector<uint16_t> times;
    for (int lap = 1; lap <= 80; ++lap)
        times.push_back(uint16_t(3000 + (lap * 37) % 200));
    Write("long.lap", SplitTestImage(times));
    Start({"long.lap"});
    CommandBar& ribbon = *form->Ribbon();
    ribbon.Click("TimingToolBtn");
    ribbon.Click("SplitTableToolBtn");
    for (int channel : {TableSplitTimes, TableSplitData})
        Frame(channel)->setGeometry(0, 0, 500, 260);
    QCoreApplication::processEvents();
    const auto lapInView = [this](int channel, int lap) {
        const LapTableView& grid = Table(channel)->TimesGrid(1);
        const LapTable* table = grid.Model().Table();
        for (int row = 1; row < table->RowCount(); ++row)
            if (LapNumberInRow(*table, row) == lap) {
                const QRect cell = grid.visualRect(grid.Model().index(row - 1, 1));
                return grid.viewport()->rect().contains(cell);
            }
        return false;
    };
    for (int channel : {TableSplitTimes, TableSplitData})
        ASSERT_FALSE(lapInView(channel, 70)) << channel;

    // Lap 70 chosen alone in the list (as the lap navigation does), then lap 5 clicked in the list.
    form->Slots().Laps().SetLapCheck(1, 70);
    for (int channel : {TableSplitTimes, TableSplitData})
        EXPECT_TRUE(lapInView(channel, 70)) << channel;
    const std::vector<LapListItem>& items = form->Slots().Laps().List(1).items;
    const auto item5 = std::find_if(items.begin(), items.end(), [](const LapListItem& i) { return i.lap == 5; });
    ASSERT_NE(item5, items.end());
    LapLists& lists = form->Slots().Laps();
    lists.MouseDown(1, Qt::LeftButton, Qt::NoModifier, int(item5 - items.begin()), 60);
    lists.MouseUp(1);
    for (int channel : {TableSplitTimes, TableSplitData}) {
        EXPECT_TRUE(lapInView(channel, 5)) << channel;
        EXPECT_FALSE(lapInView(channel, 70)) << channel;
    }
}

TEST_F(MainFormTablesTest, SchemeAndChannelSetUpMessagesReachTheTables)
{
    CopyExample("DriverA");
    Start({"DriverA.lap"});
    ASSERT_TRUE(form->Data().DriverLapFile(1)->m_Temp1Enabled);
    form->Ribbon()->Click("LapTableToolBtn");
    TTableForm* table = Table(TableLapData);
    ASSERT_NE(table, nullptr);
    LapTableView& grid = table->TimesGrid(1);
    EXPECT_GE(ColumnOf(grid, "Temp 1\nmin."), 0);

    // The channel set-up read again: the Temp 1 columns take the channel's new short name.
    IniFile channels(SettingsFolder + "Channels.ini");
    channels.WriteString("Temp 1", "ShortName", "Water");
    ASSERT_TRUE(channels.UpdateFile());
    form->GetChannels();
    EXPECT_GE(ColumnOf(grid, "Water\nmin."), 0);
    EXPECT_EQ(ColumnOf(grid, "Temp 1\nmin."), -1);

    // The colour scheme message: black grids with white text for the next build.
    form->Ribbon()->SetSchemeName("Black");
    form->Views().SendToAllChildren(ViewMessage::SetStyleColor, 0, 0);
    EXPECT_EQ(table->GridColor(), QColor(Qt::black));
    EXPECT_EQ(table->GridFontColor(), QColor(Qt::white));
    form->Tables().UpdateLaptimeTables();
    const int runColumn = ColumnOf(grid, "Run\nno.");
    ASSERT_GE(runColumn, 0);
    EXPECT_EQ(grid.Model().CellOf(grid.Model().index(0, runColumn)).background, QColor(Qt::black));
}
