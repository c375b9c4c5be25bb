// Tests of the command and window pictures: every command of the catalogue and every window the main window opens
// carries a picture of its own (never a letter tile or the toolkit's icon), and pictures are shared exactly where
// the windows share an image number or the commands do the same thing.
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/CommandCatalog.h"
#include "app/CommandIcons.h"
#include "app/Startup.h"
#include "app/UpdateWizard.h"
#include "library/setup/SetupCompareForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"
#include "support/ScriptedFileDialog.h"
#include "views/CompareDriversForm.h"
#include "views/GraphChannelTable.h"
#include "views/GraphForm.h"
#include "views/charts/AdvChartForm.h"
#include "views/tables/TableForm.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The drawing a picture id names, without its accent colour.
QString DrawingOf(const QString& id)
{
    return id.section(QLatin1Char('#'), 0, 0);
}

QString Describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\" (%3)").arg(w->objectName(), w->windowTitle(), w->metaObject()->className());
}

// A window of the toolkit's own that the program does not draw: pop-up menus, tool tips, combo box lists.
bool ToolkitPopup(const QWidget* w)
{
    return qobject_cast<const QMenu*>(w) || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup
        || QByteArray(w->metaObject()->className()).startsWith("QComboBox");
}

class CommandIconsTest : public MainFormTest
{
protected:
    void StartWithALapFile()
    {
        Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
        fileDialog = &files;
        // The program's own icon for the toolkit's dialogs, as the program start sets it.
        SetApplicationNames(*qApp);
        Start({QStringLiteral("a.lap")});
        form->show();
        form->TipEnable = false;
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        qApp->setWindowIcon(QIcon());
        MainFormTest::TearDown();
    }
    // Every window the tests look at must carry a picture set for it.
    void ExpectOwnPicture(const QWidget* w)
    {
        EXPECT_FALSE(PictureId(w->windowIcon()).isEmpty()) << Describe(w).toStdString();
        EXPECT_TRUE(w->testAttribute(Qt::WA_SetWindowIcon)) << Describe(w).toStdString() << " takes the program's";
    }
    std::vector<QMdiSubWindow*> Children() const
    {
        const QList<QMdiSubWindow*> list = form->ChildArea()->subWindowList();
        return {list.begin(), list.end()};
    }
    ScriptedFileDialog files;
};

} // namespace

TEST(CommandPicturesTest, EveryCommandOfTheCatalogueHasAPictureOfItsOwnDrawing)
{
    for (const CommandSpec& spec : CommandCatalog()) {
        const QIcon icon = CommandIcon(spec.name);
        EXPECT_FALSE(PictureId(icon).isEmpty()) << spec.name.toStdString();
        EXPECT_TRUE(PictureNames().contains(DrawingOf(PictureId(icon)))) << spec.name.toStdString();
    }
    EXPECT_TRUE(CommandIcon("NoSuchCommand").isNull());
    EXPECT_TRUE(CommandPictureName("NoSuchCommand").isEmpty());
}

TEST(CommandPicturesTest, CommandsThatDoTheSameThingShareAPictureAndTheSlotsShowTheirImages)
{
    const std::pair<QLatin1StringView, QLatin1StringView> same[] = {
        {Cmd::FirstToolBtn, Cmd::FirstBarBtn},
        {Cmd::BWDToolBtn, Cmd::BWDBarBtn},
        {Cmd::PrevToolBtn, Cmd::PrevBarBtn},
        {Cmd::NextToolBtn, Cmd::NextBarBtn},
        {Cmd::FwdToolBtn, Cmd::FWDBarBtn},
        {Cmd::LastToolBtn, Cmd::LastBarBtn},
        {Cmd::ZoomAllToolBtn, Cmd::GraphZoomAllPopup},
        {Cmd::btnLockXAxis, Cmd::GraphXLockPopup},
        {Cmd::btnLockYAxis, Cmd::GraphYLockPopup},
        {Cmd::CloseDriver1BarBtn, Cmd::CloseDriver2BarBtn},
        {Cmd::CloseDriver1BarBtn, Cmd::CloseDriver3BarBtn},
        {Cmd::GraphBarCaptionButtons0, Cmd::GraphPropertiesPopup},
    };
    for (const auto& [a, b] : same)
        EXPECT_EQ(PictureId(CommandIcon(a)), PictureId(CommandIcon(b))) << a.data() << " / " << b.data();
    // The driver-name buttons show images 132, 133 and 134.
    const QLatin1StringView names[] = {Cmd::Driver1NameBarBtn, Cmd::Driver2NameBarBtn, Cmd::Driver3NameBarBtn};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(CommandSmallImage(names[slot]), SmallImageDriverSlot1 + slot);
        EXPECT_EQ(PictureId(CommandIcon(names[slot])), PictureId(SmallImage(SmallImageDriverSlot1 + slot)));
    }
    // The three "Open" commands tell the slots apart.
    std::set<QString> open = {PictureId(CommandIcon(Cmd::OpenRefBarBtn)), PictureId(CommandIcon(Cmd::OpenComp1BarBtn)),
                              PictureId(CommandIcon(Cmd::OpenComp2BarBtn))};
    EXPECT_EQ(open.size(), 3u);
}

TEST_F(CommandIconsTest, TheRibbonShowsEveryCommandWithItsPictureAndDifferentCommandsDifferently)
{
    StartWithALapFile();
    CommandBar& bar = *form->Ribbon();
    std::map<QString, QString> byPicture; // picture id -> the tab command showing it
    for (const CommandSpec& spec : CommandCatalog()) {
        const QString id = PictureId(bar.Action(spec.name)->icon());
        ASSERT_FALSE(id.isEmpty()) << spec.name.toStdString() << " shows no picture of its own";
        if (spec.tab.isEmpty())
            continue;
        // On the tabs no two commands look alike (the channel commands in their channels' colours).
        const auto [it, added] = byPicture.emplace(id, spec.name);
        EXPECT_TRUE(added) << spec.name.toStdString() << " looks like " << it->second.toStdString() << " ("
                           << id.toStdString() << ")";
    }
    // The status bar's driver-name buttons show the slots' images.
    for (int slot = 1; slot <= 3; ++slot) {
        const auto* button = form->findChild<QToolButton*>(QStringLiteral("Driver%1NameBarBtn").arg(slot));
        ASSERT_NE(button, nullptr) << slot;
        EXPECT_EQ(PictureId(button->icon()), PictureId(SmallImage(SmallImageDriverSlot1 + slot - 1))) << slot;
    }
    // A collapsed group shows a picture too, also the layout box's group, which has no command.
    for (const QString& tab : bar.Tabs())
        for (const QString& group : bar.Groups(tab))
            if (QToolButton* button = bar.GroupButton(tab, group); button && bar.GroupVisible(tab, group)) {
                EXPECT_FALSE(PictureId(button->icon()).isEmpty()) << tab.toStdString() << "/" << group.toStdString();
            }
}

TEST_F(CommandIconsTest, TheChannelCommandsTakeTheirChannelsColours)
{
    StartWithALapFile();
    CommandBar& bar = *form->Ribbon();
    const QString rpm = PictureId(bar.Action(Cmd::RPMToolBtn)->icon());
    EXPECT_EQ(DrawingOf(rpm), "rpm");
    EXPECT_TRUE(rpm.contains('#')) << rpm.toStdString();
    // The tyre commands show their corner of the kart, its tyre in their curve's colour.
    const std::pair<QLatin1StringView, const char*> corners[] = {{Cmd::FRToolBtn, "tyre-front-right"},
                                                                 {Cmd::FLToolBtn, "tyre-front-left"},
                                                                 {Cmd::RRToolBtn, "tyre-rear-right"},
                                                                 {Cmd::RLToolBtn, "tyre-rear-left"}};
    for (const auto& [command, drawing] : corners) {
        const QString id = PictureId(bar.Action(command)->icon());
        EXPECT_EQ(DrawingOf(id), drawing) << command.data();
        EXPECT_TRUE(id.contains('#')) << command.data();
    }
}

TEST_F(CommandIconsTest, EveryWindowTheMainWindowOpensHasItsPictureAndSharedImagesShareIt)
{
    StartWithALapFile();
    CommandBar& bar = *form->Ribbon();
    ExpectOwnPicture(form.get());
    for (const QWidget* w : form->Windows().InCreationOrder())
        ExpectOwnPicture(w);

    // Every graph window, the three tables, the three charts and the tool windows.
    for (int channel = 1; channel <= 24; ++channel)
        if (const QString button = QLatin1String(GraphChannel(channel).Button); bar.HasCommand(button))
            if (!bar.Down(button))
                bar.Click(button);
    for (QLatin1StringView command :
         {Cmd::TimingToolBtn, Cmd::LapTableToolBtn, Cmd::SplitTableToolBtn, Cmd::SplitTimeChartToolBtn,
          Cmd::MinMaxChartToolBtn, Cmd::DistiChartToolBtn, Cmd::InfoToolBtn, Cmd::MagnifyToolBtn, Cmd::TrackToolBtn,
          Cmd::CompareDriversToolBtn}) {
        bar.SetEnabled(command, true);
        bar.Click(command);
    }
    QCoreApplication::processEvents();

    std::map<int, QString> graphs, tables, charts; // channel -> picture id
    for (QMdiSubWindow* sub : Children()) {
        const QString id = PictureId(sub->windowIcon());
        EXPECT_FALSE(id.isEmpty()) << Describe(sub->widget()).toStdString();
        if (const auto* graph = qobject_cast<TGraphForm*>(sub->widget()))
            graphs[graph->Channel()] = id;
        else if (const auto* table = qobject_cast<TTableForm*>(sub->widget()))
            tables[table->Channel()] = id;
        else if (const auto* chart = qobject_cast<TAdvChartForm*>(sub->widget()))
            charts[chart->Channel()] = id;
    }
    ASSERT_GE(graphs.size(), 12u);
    // Graph windows of the same image number show the same drawing (each in its channel's colour); of different
    // numbers different drawings.
    for (const auto& [a, idA] : graphs)
        for (const auto& [b, idB] : graphs) {
            const bool shared = GraphChannel(a).Icon == GraphChannel(b).Icon;
            EXPECT_EQ(DrawingOf(idA) == DrawingOf(idB), shared) << "graph windows " << a << " and " << b;
            if (shared) {
                EXPECT_EQ(DrawingOf(idA), SmallImagePicture(GraphChannel(a).Icon));
            }
        }
    // The split data table opens only for a file with split points; the two others are enough to tell them apart.
    ASSERT_GE(tables.size(), 2u);
    const std::map<int, int> tableImages = {{1, 34}, {2, 15}, {3, 14}};
    for (const auto& [channel, id] : tables)
        EXPECT_EQ(id, PictureId(SmallImage(tableImages.at(channel)))) << "table " << channel;
    EXPECT_NE(PictureId(SmallImage(34)), PictureId(SmallImage(14)));
    EXPECT_NE(PictureId(SmallImage(15)), PictureId(SmallImage(14)));
    ASSERT_EQ(charts.size(), 3u);
    for (const auto& [channel, id] : charts)
        EXPECT_EQ(id, PictureId(SmallImage(SmallImageChart))) << "chart " << channel;

    // The tool windows with the images they are given; the track selection and the track map share one.
    const TStartupWindows& windows = form->Windows();
    EXPECT_EQ(PictureId(windows.DataForm->windowIcon()), PictureId(SmallImage(157)));
    EXPECT_EQ(PictureId(windows.MagnifyForm->windowIcon()), PictureId(SmallImage(29)));
    EXPECT_EQ(PictureId(windows.CompareDriversForm->windowIcon()), PictureId(SmallImage(33)));
    EXPECT_EQ(PictureId(windows.SetupForm->windowIcon()), PictureId(SmallImage(65)));
    EXPECT_EQ(PictureId(windows.SetupCompareForm->windowIcon()), PictureId(SmallImage(151)));
    EXPECT_EQ(PictureId(windows.TrackSelectForm->windowIcon()), PictureId(SmallImage(118)));
    EXPECT_EQ(PictureId(windows.TrackMapForm->windowIcon()), PictureId(SmallImage(118)));
}

TEST_F(CommandIconsTest, EveryWindowACommandShowsCarriesAPicture)
{
    StartWithALapFile();
    CommandBar& bar = *form->Ribbon();
    // Each window that comes up is noted with its picture; a modal one is closed again at once.
    std::map<QString, QString> shown; // window -> picture id ("" when it has none of its own)
    struct Watcher : QObject
    {
        std::map<QString, QString>* shown;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            auto* w = qobject_cast<QWidget*>(object);
            if (event->type() != QEvent::Show || !w || !w->isWindow() || ToolkitPopup(w))
                return false;
            // The program's windows have names; the toolkit's own dialogs (files, printing) take the program's icon.
            const bool ours = !w->objectName().isEmpty() || !QByteArray(w->metaObject()->className()).startsWith('Q');
            (*shown)[Describe(w)] =
                ours && !w->testAttribute(Qt::WA_SetWindowIcon) ? QString() : PictureId(w->windowIcon());
            if (w->isModal() || qobject_cast<QDialog*>(w))
                QTimer::singleShot(0, w, [w] {
                    if (auto* dialog = qobject_cast<QDialog*>(w))
                        dialog->reject();
                    else
                        w->close();
                });
            return false;
        }
    } watcher;
    watcher.shown = &shown;
    qApp->installEventFilter(&watcher);
    // Every command that can be pressed now, except those that end the program, restart it, close the slot or wait
    // on the network (the update check; its wizard is looked at below).
    const std::set<QString> skipped = {Cmd::ExitBarBtn,         Cmd::CheckUpdateToolBtn, Cmd::CloseDriver1BarBtn,
                                       Cmd::CloseDriver2BarBtn, Cmd::CloseDriver3BarBtn, Cmd::EnglishToolBtn,
                                       Cmd::DanishToolBtn,      Cmd::GermanToolBtn,      Cmd::ItalianToolBtn,
                                       Cmd::DutchToolBtn,       Cmd::FinnishToolBtn,     Cmd::FrenchToolBtn,
                                       Cmd::PortugueseToolBtn,  Cmd::SpanishToolBtn};
    for (const CommandSpec& spec : CommandCatalog())
        if (!skipped.count(spec.name) && bar.IsEnabled(spec.name) && bar.IsVisible(spec.name)) {
            bar.Click(spec.name);
            QCoreApplication::processEvents();
        }
    qApp->removeEventFilter(&watcher);
    // Among them the modal dialogs and the tool windows of the Home, Window, Appearance and Help tabs.
    EXPECT_GE(shown.size(), 12u);
    for (const char* name : {"OptionsForm", "DriverManagerForm", "TrackManagerForm", "SetupCompareForm",
                             "SplitWizardForm", "LoadLayoutForm", "NotepadForm"})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [name](const auto& entry) { return entry.first.startsWith(QLatin1String(name)); }))
            << name << " did not show";
    for (const auto& [window, id] : shown)
        EXPECT_FALSE(id.isEmpty()) << window.toStdString() << " shows without a picture of its own";
    const UpdateWizard wizard(WebUpdateSetup{}, [](const QString&, const QString& builtIn) { return builtIn; });
    ExpectOwnPicture(&wizard);
}
