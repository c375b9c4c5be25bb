// Tests of the track manager window over its editor: a track built from a slot's lap, lap steps, options and
// labels, save and open, and the questions it asks.
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackCommandPictures.h"
#include "library/track/TrackMapForm.h"
#include "platform/Pictures.h"

#include "library/TrackWindowsTestHost.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackNames.h"
#include "platform/CommandBar.h"
#include "platform/chart/Chart.h"
#include "support/ScopedMessages.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ManagerFixture
{
    TrackWindowsTestHost host;
    TTrackManagerForm manager{host.session, host, nullptr};

    ManagerFixture()
    {
        manager.resize(800, 600);
        manager.RChart()->resize(780, 420);
    }
    CommandBar& Ribbon() { return *manager.Ribbon(); }
};

} // namespace

TEST(TrackManagerFormTest, UseDriverBuildsFromTheSlotsLapFileSet)
{
    ManagerFixture f;
    TrackWindowsTestHost::OpenSlot(f.host.session, 1, kExamples + "/DriverA.lap");
    f.manager.show();
    EXPECT_TRUE(f.Ribbon().IsEnabled("UseDriver1Btn"));
    EXPECT_FALSE(f.Ribbon().IsEnabled("UseDriver2Btn")); // no second slot
    f.Ribbon().Click("UseDriver1Btn");
    EXPECT_TRUE(f.manager.Editor().IsLoaded());
    EXPECT_TRUE(f.Ribbon().Down("UseDriver1Btn"));
    EXPECT_EQ(f.manager.Editor().Candidate().m_LapNumber, 1);
    EXPECT_GT(f.manager.RChart()->ItemCount(), 1000);
    EXPECT_TRUE(f.Ribbon().IsEnabled("NextBtn"));
    f.Ribbon().Click("NextBtn");
    f.Ribbon().Click("FwdBtn");
    EXPECT_EQ(f.manager.Editor().Candidate().m_LapNumber, 7);
    f.Ribbon().Click("FirstBtn");
    EXPECT_EQ(f.manager.Editor().Lap(), 1);
    EXPECT_TRUE(f.host.dialog.Calls().empty());
}

// The tabs in their order; the setup tab carries the lap navigation too, stepping the same lap.
TEST(TrackManagerFormTest, TheSetupTabHasTheLapNavigationToo)
{
    ManagerFixture f;
    EXPECT_EQ(f.Ribbon().Tabs(), (QStringList{"Reference", "Setup", "Colors", "Labels", "Map"}));
    EXPECT_EQ(f.Ribbon().Groups("Setup"), (QStringList{"Appearance", "Track Setup", "Lap Navigation"}));
    EXPECT_EQ(f.Ribbon().CommandsIn("Setup", "Lap Navigation"),
              (QStringList{"SetupLapNoSpin", "FirstBtn", "BwdBtn", "PrevBtn", "NextBtn", "FwdBtn", "LastBtn"}));
    ASSERT_NE(f.Ribbon().Widget("SetupLapNoSpin"), nullptr);
    auto* setupSpin = f.Ribbon().Widget("SetupLapNoSpin")->findChild<QSpinBox*>();
    ASSERT_NE(setupSpin, nullptr);
    EXPECT_FALSE(setupSpin->isEnabled()); // nothing loaded yet
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    EXPECT_TRUE(setupSpin->isEnabled());
    // The setup tab's "Next" button is the same command.
    auto* next = f.manager.findChild<QToolButton*>("NextBtnLinkButton");
    ASSERT_NE(next, nullptr);
    next->click();
    EXPECT_EQ(f.manager.Editor().Lap(), 2);
    EXPECT_EQ(setupSpin->value(), 2);
    setupSpin->setValue(4);
    EXPECT_EQ(f.manager.Editor().Candidate().m_LapNumber, 4);
    EXPECT_EQ(f.Ribbon().Widget("LapNoSpin")->findChild<QSpinBox*>()->value(), 4);
}

TEST(TrackManagerFormTest, MissingFilesAreReportedAndChangeNothing)
{
    ManagerFixture f;
    EXPECT_FALSE(f.manager.LoadGFCFile(f.host.dir.path() + "/nothing.gfc"));
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    EXPECT_EQ(f.host.dialog.Calls()[0].caption, "File Missing...");
    EXPECT_EQ(f.host.dialog.Calls()[0].htmlText, "The Lap file needed is not found!");
    EXPECT_EQ(f.host.dialog.Calls()[0].picture, 5);
    EXPECT_EQ(f.host.dialog.Calls()[0].noCaption, "OK");
    EXPECT_FALSE(f.manager.Editor().IsLoaded());
}

// A damaged lap file is refused as the driver slots refuse it, naming the lap file and the reason, and the window
// stays as it was: from the open dialog (no track yet: its lap controls stay disabled) and from a driver slot whose
// file was damaged on disk after it was opened (the track, lap and pressed button stay).
TEST(TrackManagerFormTest, DamagedLapFilesAreRefusedWithTheFileAndReasonAndChangeNothing)
{
    ManagerFixture f;
    const QString base = f.host.dir.path() + "/Damaged & <b>";
    ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.gfc", base + ".gfc"));
    QFile lap(base + ".lap");
    ASSERT_TRUE(lap.open(QIODevice::WriteOnly));
    lap.write(ReadAll(kExamples + "/DriverA.lap").left(1000));
    lap.close();
    const QString reason = "The file is cut short at byte 1000 of the 98304 bytes of a lap timer's memory.";
    const auto refused = [&] {
        ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
        const auto& call = f.host.dialog.Calls()[0];
        EXPECT_EQ(call.caption, "File Damaged...");
        EXPECT_EQ(call.htmlText,
                  "The lap file \"" + (base + ".lap").toHtmlEscaped() + "\" cannot be opened.<br>"
                      + QString(reason).toHtmlEscaped());
        EXPECT_EQ(call.picture, 5);
        EXPECT_TRUE(call.yesCaption.isEmpty());
        EXPECT_EQ(call.noCaption, "OK");
        f.host.dialog.ClearCalls();
    };
    EXPECT_FALSE(f.manager.LoadGFCFile(base + ".gfc"));
    refused();
    EXPECT_FALSE(f.manager.Editor().IsLoaded());
    EXPECT_FALSE(f.Ribbon().IsEnabled("NextBtn"));
    EXPECT_FALSE(f.Ribbon().IsEnabled("ClearAllBtn"));

    TrackWindowsTestHost::OpenSlot(f.host.session, 1, kExamples + "/DriverA.lap");
    TrackWindowsTestHost::OpenSlot(f.host.session, 2, kExamples + "/DriverB.lap");
    f.host.session.Slot(2)->FileName = base + ".lap"; // its file damaged on disk since it was opened
    f.manager.show();
    f.Ribbon().Click("UseDriver1Btn");
    f.Ribbon().Click("NextBtn");
    ASSERT_TRUE(f.host.dialog.Calls().empty());
    const int items = f.manager.RChart()->ItemCount();
    ASSERT_GT(items, 1000);
    ASSERT_TRUE(f.Ribbon().IsEnabled("UseDriver2Btn"));
    f.Ribbon().Click("UseDriver2Btn");
    refused();
    EXPECT_TRUE(f.Ribbon().Down("UseDriver1Btn"));
    EXPECT_FALSE(f.Ribbon().Down("UseDriver2Btn"));
    EXPECT_EQ(f.manager.Editor().Lap(), 2);
    EXPECT_EQ(f.manager.Editor().Candidate().m_LapNumber, 2);
    EXPECT_EQ(f.manager.Editor().GfcFileName, "DriverA.gfc");
    EXPECT_EQ(f.manager.RChart()->ItemCount(), items);
}

// A g-force file cut short is refused in the same style, naming the g-force file and the reason, instead of a track
// built from the speed alone: the track, lap, chart and pressed button stay, from the open dialog and a driver slot.
TEST(TrackManagerFormTest, DamagedGForceFilesAreRefusedWithTheFileAndReasonAndChangeNothing)
{
    ManagerFixture f;
    const QString base = f.host.dir.path() + "/Short & <b>";
    ASSERT_TRUE(QFile::copy(kExamples + "/DriverA.lap", base + ".lap"));
    QFile gfc(base + ".gfc");
    ASSERT_TRUE(gfc.open(QIODevice::WriteOnly));
    gfc.write(ReadAll(kExamples + "/DriverA.gfc").left(16384)); // the lap headers, none of their samples
    gfc.close();
    const auto refused = [&] {
        ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
        const auto& call = f.host.dialog.Calls()[0];
        EXPECT_EQ(call.caption, "File Damaged...");
        EXPECT_EQ(call.htmlText,
                  "The G-force file \"" + (base + ".gfc").toHtmlEscaped()
                      + "\" cannot be opened.<br>It is cut short: its laps run past the end of the file.");
        EXPECT_EQ(call.picture, 5);
        EXPECT_EQ(call.noCaption, "OK");
        f.host.dialog.ClearCalls();
    };
    TrackWindowsTestHost::OpenSlot(f.host.session, 1, kExamples + "/DriverA.lap");
    TrackWindowsTestHost::OpenSlot(f.host.session, 2, kExamples + "/DriverB.lap");
    f.host.session.Slot(2)->FileName = base + ".lap"; // its g-force file cut short on disk since it was opened
    f.manager.show();
    f.Ribbon().Click("UseDriver1Btn");
    f.Ribbon().Click("NextBtn");
    ASSERT_TRUE(f.host.dialog.Calls().empty());
    const int items = f.manager.RChart()->ItemCount();
    ASSERT_GT(items, 1000);
    const QString openedFrom = f.manager.Editor().TrackGFCPath;
    const auto unchanged = [&] {
        EXPECT_TRUE(f.Ribbon().Down("UseDriver1Btn"));
        EXPECT_FALSE(f.Ribbon().Down("UseDriver2Btn"));
        EXPECT_EQ(f.manager.Editor().Lap(), 2);
        EXPECT_EQ(f.manager.Editor().Candidate().m_LapNumber, 2);
        EXPECT_EQ(f.manager.Editor().GfcFileName, "DriverA.gfc");
        EXPECT_EQ(f.manager.Editor().TrackGFCPath, openedFrom);
        EXPECT_EQ(f.manager.RChart()->ItemCount(), items);
    };
    EXPECT_FALSE(f.manager.LoadGFCFile(base + ".gfc"));
    refused();
    unchanged();
    f.Ribbon().Click("UseDriver2Btn");
    refused();
    unchanged();
}

TEST(TrackManagerFormTest, SaveAsksBeforeReplacingAndNoKeepsTheOldFile)
{
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    EXPECT_FALSE(f.Ribbon().IsEnabled("SaveTrackBtn")); // no name yet
    f.manager.SetTrackName("Ring");
    EXPECT_TRUE(f.Ribbon().IsEnabled("SaveTrackBtn"));
    EXPECT_EQ(f.manager.windowTitle(), "Track Manager - Ring");
    ASSERT_TRUE(f.manager.SaveTrack());
    const QString file = f.host.TracksFolder() + "Ring.vtr";
    const QByteArray first = ReadAll(file);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.host.TracksFolder() + "Ring.jpg"));
    EXPECT_EQ(f.host.status.Last().text, "Reference track is saved");

    f.manager.StepLap(TrackLapStep::Next);
    f.host.dialog.QueueAnswer(MessageResultNo);
    EXPECT_FALSE(f.manager.SaveTrack());
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    EXPECT_EQ(f.host.dialog.Calls()[0].caption, "File Exist...");
    EXPECT_EQ(ReadAll(file), first);
    f.host.dialog.QueueAnswer(MessageResultYes);
    EXPECT_TRUE(f.manager.SaveTrack());
    EXPECT_NE(ReadAll(file), first);
    EXPECT_EQ(ReadTrackFile(file)->LapNo, 2);
    f.manager.SetTrackName(QString());
    EXPECT_FALSE(f.Ribbon().IsEnabled("SaveTrackBtn"));
    EXPECT_EQ(f.manager.windowTitle(), "Track Manager");
}

TEST(TrackManagerFormTest, TheTitleShowsTheTrackNameAsTyped)
{
    ManagerFixture f;
    f.manager.SetTrackName("Ring [*] 2");
    f.manager.winId(); // the window system's title is the one shown
    ASSERT_NE(f.manager.windowHandle(), nullptr);
    EXPECT_EQ(f.manager.windowHandle()->title(), "Track Manager - Ring [*] 2");
}

TEST(TrackManagerFormTest, SavedTrackOpensAgainWithItsLabelsAndOptions)
{
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    f.Ribbon().Click("MirrorXCheck");
    ASSERT_EQ(f.manager.AddLabel(TrackLabelKind::Text), 1);
    ASSERT_EQ(f.manager.AddLabel(TrackLabelKind::Icon), 16);
    f.manager.SetTrackName("Mirrored");
    f.manager.SetAuthor("Me");
    ASSERT_TRUE(f.manager.SaveTrack());

    ManagerFixture g;
    // Chosen in another folder: that file is read, whatever the Tracks folder holds.
    QFile::copy(f.host.TracksFolder() + "Mirrored.vtr", g.host.dir.path() + "/Copy.vtr");
    g.host.files.QueueAnswer(g.host.dir.path() + "/Copy.vtr");
    g.manager.OpenTrack();
    ASSERT_TRUE(g.manager.Editor().IsLoaded());
    // The track keeps the name it was saved with, whatever its file is called now.
    EXPECT_EQ(g.manager.Editor().TrackName, "Mirrored");
    EXPECT_EQ(g.manager.windowTitle(), "Track Manager - Mirrored");
    EXPECT_EQ(g.manager.Editor().Author, "Me");
    EXPECT_TRUE(g.Ribbon().Down("MirrorXCheck"));
    EXPECT_EQ(g.manager.Editor().Labels.Label(1).Rec, f.manager.Editor().Labels.Label(1).Rec);
    EXPECT_EQ(g.manager.Editor().Labels.Label(16).Rec, f.manager.Editor().Labels.Label(16).Rec);
    EXPECT_FALSE(g.Ribbon().IsEnabled("NextBtn")); // no lap file to go through
    EXPECT_TRUE(g.Ribbon().IsEnabled("SaveTrackBtn"));
    EXPECT_GT(g.manager.RChart()->ItemCount(), 1000);
    EXPECT_EQ(g.host.files.Requests()[0].title, "Open Reference Track...");
}

TEST(TrackManagerFormTest, MirrorMovesAttachedLabelsAndBackAgain)
{
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    const int label = f.manager.AddLabel(TrackLabelKind::Text);
    TTrackLabelRec& r = f.manager.Editor().Labels.Label(label).Rec;
    r.PosX = 30;
    r.PosY = 20;
    f.manager.Editor().Labels.Moved(label, 0);
    f.Ribbon().Click("MirrorXCheck");
    EXPECT_NEAR(f.manager.Editor().Labels.Label(label).Rec.PosX, -30, 1e-9);
    EXPECT_TRUE(f.manager.Editor().Transform.MirrorX);
    f.Ribbon().Click("MirrorXCheck");
    EXPECT_NEAR(f.manager.Editor().Labels.Label(label).Rec.PosX, 30, 1e-9);
    EXPECT_NEAR(f.manager.Editor().Labels.Label(label).Rec.PosY, 20, 1e-9);
}

TEST(TrackManagerFormTest, TileAndStretchChecksExcludeEachOther)
{
    ManagerFixture f;
    EXPECT_TRUE(f.Ribbon().Down("TileCheck"));
    f.Ribbon().Click("StretchCheck");
    EXPECT_TRUE(f.Ribbon().Down("StretchCheck"));
    EXPECT_FALSE(f.Ribbon().Down("TileCheck"));
    EXPECT_EQ(f.manager.RChart()->BackgroundMode(), ChartBackgroundMode::Stretch);
    f.Ribbon().Click("TileCheck");
    EXPECT_FALSE(f.Ribbon().Down("StretchCheck"));
    EXPECT_EQ(f.manager.RChart()->BackgroundMode(), ChartBackgroundMode::Tile);
}

TEST(TrackManagerFormTest, ClearAllAsksAndNoChangesNothing)
{
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    f.host.dialog.QueueAnswer(MessageResultNo);
    f.Ribbon().Click("ClearAllBtn");
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    EXPECT_EQ(f.host.dialog.Calls()[0].caption, "Clear Track");
    EXPECT_TRUE(f.manager.Editor().IsLoaded());
    f.host.dialog.QueueAnswer(MessageResultYes);
    f.Ribbon().Click("ClearAllBtn");
    EXPECT_FALSE(f.manager.Editor().IsLoaded());
    EXPECT_EQ(f.manager.RChart()->ItemCount(), 0);
    EXPECT_FALSE(f.Ribbon().IsEnabled("NextBtn"));
    EXPECT_EQ(f.host.status.Last().text, "Reference track is cleared");
}

TEST(TrackManagerFormTest, FindTrackIsNotImplemented)
{
    ManagerFixture f;
    f.Ribbon().Click("dxBarLargeButton4");
    EXPECT_EQ(f.host.notImplemented, 1);
}

TEST(TrackManagerFormTest, LabelFontsAreKeptWithTheirPlainFamilyName)
{
    // A family that more than one foundry provides is named "Family [Foundry]" by the font box.
    QString foundryFamily;
    for (const QString& family : QFontDatabase::families())
        if (family.endsWith(']') && family.contains(" ["))
            foundryFamily = family;
    if (foundryFamily.isEmpty())
        GTEST_SKIP() << "no font family here is provided by two foundries";
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    auto* combo = f.manager.findChild<QFontComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentFont(QFont(foundryFamily));
    ASSERT_EQ(combo->currentFont().family(), foundryFamily);
    const QString plain = foundryFamily.left(foundryFamily.lastIndexOf(" ["));
    EXPECT_EQ(f.manager.Settings().TrackFontName, plain);
    const int label = f.manager.AddLabel(TrackLabelKind::Text);
    ASSERT_EQ(label, 1);
    EXPECT_EQ(f.manager.Editor().Labels.Label(label).Font.FaceName, plain);
}

// Every command button of the track manager's and the track map's bars shows a picture of the program's own (the
// check boxes and controls have none), so that a disabled one ("Save Track" without a track, "Use Driver 3" without
// a third slot) is greyed like the main ribbon's; the bars' shared component names keep their own pictures.
TEST(TrackManagerFormTest, EveryCommandButtonOfTheTrackBarsShowsAPicture)
{
    ManagerFixture f;
    TTrackMapForm map{f.host.session, f.host, nullptr};
    struct Bar
    {
        const char* what;
        CommandBar& bar;
        TrackBar which;
        QStringList buttons;
    };
    const Bar bars[] = {
        {"manager", f.Ribbon(), TrackBar::Manager,
         {"OpenTrackBtn", "SaveTrackBtn", "ClearAllBtn", "OpenGForceBtn", "UseDriver1Btn", "UseDriver2Btn",
          "UseDriver3Btn", "FirstBtn", "BwdBtn", "PrevBtn", "NextBtn", "FwdBtn", "LastBtn", "EditBtn",
          "dxBarLargeButton2", "dxBarLargeButton3", "dxBarLargeButton4", "AddLabelBtn", "DeleteLabelBtn",
          "DeleteAllLabelBtn", "AddIconBtn", "DeleteIconBtn", "DeleteAllIconBtn"}},
        {"map", *map.Ribbon(), TrackBar::Map,
         {"TrackSelectToolBtn", "TrackManagerToolBtn", "RemoveTrackToolBtn", "TrackToolBtn", "RPMToolBtn",
          "SpeedToolBtn", "BrakeToolBtn", "SlipToolBtn", "GearToolBtn", "dxBarLargeButton2", "dxBarLargeButton1",
          "PValveToolBtn", "Temp1ToolBtn", "Temp2ToolBtn", "Temp3ToolBtn"}},
    };
    for (const Bar& b : bars) {
        for (const QString& name : b.buttons) {
            SCOPED_TRACE(std::string(b.what) + " " + name.toStdString());
            const QAction* action = b.bar.Action(name);
            ASSERT_NE(action, nullptr);
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_EQ(PictureId(action->icon()), PictureId(Picture(TrackCommandPictureName(b.which, name))));
        }
    }
    EXPECT_NE(TrackCommandPictureName(TrackBar::Manager, "dxBarLargeButton2"),
              TrackCommandPictureName(TrackBar::Map, "dxBarLargeButton2"));
    EXPECT_TRUE(TrackCommandPictureName(TrackBar::Manager, "TileCheck").isEmpty());
}

// The label text's default ("label") shows in the interface language and is stored as "label" again, as the channel
// set-up's default names are, so that a settings file reads alike whatever language wrote it; a text the user wrote
// is shown and stored as written.
TEST(TrackManagerFormTest, TheDefaultLabelTextShowsInTheInterfaceLanguageAndIsStoredAsLabel)
{
    ScopedMessages danish({{"label", "etiket"}});
    ManagerFixture f;
    ASSERT_NE(f.Ribbon().Widget("LabelTextEdit"), nullptr);
    auto* edit = f.Ribbon().Widget("LabelTextEdit")->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);

    f.manager.ApplySettings(TrackManagerSettings{});
    EXPECT_EQ(edit->text(), "etiket");
    EXPECT_EQ(f.manager.Settings().TrackLabel, "label");
    // A new label starts with the word the user sees.
    ASSERT_TRUE(f.manager.LoadGFCFile(kExamples + "/DriverA.gfc"));
    const int label = f.manager.AddLabel(TrackLabelKind::Text);
    ASSERT_GT(label, 0);
    EXPECT_EQ(f.manager.Editor().Labels.Label(label).Rec.Caption, "etiket");

    struct Case
    {
        const char* stored;
        const char* typed; // nullptr: left as shown
        const char* shown;
        const char* storedAgain;
    };
    const Case cases[] = {
        {"Hairpin", nullptr, "Hairpin", "Hairpin"}, // the user's own text
        {"label", "Sving 1", "etiket", "Sving 1"}, // the default changed by the user
        {"etiket", nullptr, "etiket", "label"}, // the language's word is the default's
        {"Label", nullptr, "Label", "Label"}, // another text, however alike
    };
    for (const Case& c : cases) {
        TrackManagerSettings settings;
        settings.TrackLabel = c.stored;
        f.manager.ApplySettings(settings);
        EXPECT_EQ(edit->text(), c.shown) << c.stored;
        if (c.typed)
            edit->setText(c.typed);
        EXPECT_EQ(f.manager.Settings().TrackLabel, c.storedAgain) << c.stored;
    }
}
