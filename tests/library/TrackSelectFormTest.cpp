// Tests of the track selection window: the library grid, the picture, select, delete, reset, and LoadTrack
// into the session and the map.
#include "library/track/TrackSelectForm.h"
#include "support/TestFiles.h"

#include "library/TrackTestSupport.h"
#include "library/TrackWindowsTestHost.h"
#include "library/track/TrackLoad.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSave.h"
#include "platform/chart/Chart.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridRoutines.h"

#include <QApplication>
#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct SelectFixture
{
    TrackWindowsTestHost host;
    TTrackMapForm map{host.session, host, nullptr};
    TTrackSelectForm select{host.session, host, nullptr};

    SelectFixture() { select.SetTrackMap(&map); }

    // A track saved into the Tracks folder with a picture beside it.
    void AddTrack(const QString& name, double length = 800.0)
    {
        TTrackFileData values;
        values.FileName = name + ".gfc";
        values.LapNo = 3;
        values.LapLength = length;
        values.Rotation = 50;
        values.Calibration = 1000;
        values.TrackWidth = 4;
        values.TrackColor = 0x0000FF;
        QImage snapshot(300, 200, QImage::Format_RGB32);
        snapshot.fill(Qt::darkGreen);
        const TTrackSaveResult r = SaveTrack(host.TracksFolder(), name, values, BuiltTrack(length), snapshot);
        ASSERT_TRUE(r.saved) << r.error.toStdString();
    }

    QStringList Names()
    {
        GridView& view = select.TrackGrid().View();
        const int column = view.Model().FindColumn(GridSettingName(view, "TrackName"));
        QStringList names;
        for (int row = 0; row < view.RowCount(); ++row)
            names << view.Model().Value(view.RecordOfRow(row), column).toString();
        return names;
    }
};

} // namespace

TEST(TrackSelectFormTest, GridListsTheLibraryAndFocusesTheSelectedTrack)
{
    SelectFixture f;
    f.AddTrack("Alpha");
    f.AddTrack("Bravo");
    f.host.session.SetTrackSelected("Bravo");
    f.select.show();
    EXPECT_EQ(f.Names(), (QStringList{"Alpha", "Bravo"}));
    ASSERT_TRUE(f.select.FocusedTrackFile());
    EXPECT_EQ(f.select.FocusedTrackFile()->fNavn, "Bravo");
    EXPECT_FALSE(f.select.Picture()->pixmap().isNull());
    GridView& view = f.select.TrackGrid().View();
    const int key = view.Model().FindColumn(GridSettingName(view, "Key"));
    const int thumbnail = view.Model().FindColumn(GridSettingName(view, "Thumpnail"));
    EXPECT_FALSE(view.Model().Column(key).visible);
    EXPECT_FALSE(view.Model().Column(thumbnail).visible);
    EXPECT_EQ(view.objectName(), "cxgrdTracksTableView");
    f.select.SelectFocused();
    EXPECT_EQ(f.select.Chosen(), "Bravo");
    EXPECT_EQ(f.select.result(), QDialog::Accepted);
    // Closing stores the grid's layout.
    EXPECT_TRUE(QFile::exists(f.host.SettingsFolder() + "Settings_TrackSelect.ini"));
}

// While the selection is open the map and the magnifier are drawn opaque; closing gives both their transparency back.
TEST(TrackSelectFormTest, TheMapAndTheMagnifierAreOpaqueWhileTheSelectionIsOpen)
{
    SelectFixture f;
    TrackMapSettings settings = f.map.Settings();
    settings.Alpha = 200;
    f.map.ApplySettings(settings);
    f.select.show();
    EXPECT_DOUBLE_EQ(f.map.windowOpacity(), 1.0);
    EXPECT_EQ(f.host.magnifierOpaque, std::vector<bool>{true});
    f.select.reject();
    EXPECT_NEAR(f.map.windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_EQ(f.host.magnifierOpaque, (std::vector<bool>{true, false}));
}

TEST(TrackSelectFormTest, DeleteKeyDeletesTheFocusedRowsTrack)
{
    SelectFixture f;
    f.AddTrack("Alpha");
    f.AddTrack("Bravo");
    f.host.session.SetTrackSelected("Alpha"); // not the one focused below
    f.select.show();
    ASSERT_TRUE(f.select.FocusTrack("Bravo"));
    f.host.dialog.QueueAnswer(MessageResultNo);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&f.select.TrackGrid().View(), &del);
    EXPECT_EQ(f.Names(), (QStringList{"Alpha", "Bravo"}));
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    EXPECT_EQ(f.host.dialog.Calls()[0].caption, "Delete Track");
    EXPECT_TRUE(f.host.dialog.Calls()[0].htmlText.contains("(Bravo)"));
    f.host.dialog.QueueAnswer(MessageResultYes);
    QApplication::sendEvent(&f.select.TrackGrid().View(), &del);
    EXPECT_EQ(f.Names(), (QStringList{"Alpha"}));
    EXPECT_FALSE(QFile::exists(f.host.TracksFolder() + "Bravo.vtr"));
    EXPECT_FALSE(QFile::exists(f.host.TracksFolder() + "Bravo.jpg"));
    EXPECT_TRUE(QFile::exists(f.host.TracksFolder() + "Alpha.vtr"));
}

TEST(TrackSelectFormTest, ResetGridBringsTheDefaultColumnsBackAtOnce)
{
    SelectFixture f;
    f.AddTrack("Alpha");
    f.select.show();
    GridView& view = f.select.TrackGrid().View();
    const int name = view.Model().FindColumn(GridSettingName(view, "TrackName"));
    view.Model().Column(name).visible = false;
    view.ApplyColumns();
    f.select.reject(); // stores the layout with the column hidden
    f.select.show();
    EXPECT_FALSE(view.Model().Column(view.Model().FindColumn(GridSettingName(view, "TrackName"))).visible);
    QMenu* menu = f.select.TrackGrid().PopupMenu();
    ASSERT_TRUE(menu);
    QAction* reset = menu->actions().last();
    EXPECT_EQ(reset->text(), "&Reset grid");
    reset->trigger();
    EXPECT_TRUE(view.Model().Column(view.Model().FindColumn(GridSettingName(view, "TrackName"))).visible);
    EXPECT_FALSE(QFile::exists(f.host.SettingsFolder() + "Settings_TrackSelect.ini"));
    EXPECT_EQ(f.Names(), (QStringList{"Alpha"}));
}

// A grid layout file that is no INI text (UTF-16 cut in a character) is named with its reason when the window first
// shows; the grid keeps its set-up, and closing the window does not write over the file.
TEST(TrackSelectFormTest, ARefusedGridLayoutIsNamedAndLeftAsItIs)
{
    SelectFixture f;
    f.AddTrack("Alpha");
    const QString file = f.host.SettingsFolder() + "Settings_TrackSelect.ini";
    const QByteArray cut = Utf16CutInACharacter("[cxgrdTracksTableView]\r\nColumn0=x\r\n");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(cut);
    }
    f.select.show();
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    const ScriptedMessageDialog::Call& call = f.host.dialog.Calls()[0];
    EXPECT_EQ(call.caption, "File Damaged...");
    EXPECT_TRUE(call.htmlText.contains(file.toHtmlEscaped()) && call.htmlText.contains("middle of a character"))
        << call.htmlText.toStdString();
    EXPECT_EQ(call.picture, MessagePictureError);
    EXPECT_EQ(call.noCaption, "OK");
    EXPECT_EQ(f.Names(), (QStringList{"Alpha"})); // the grid works on its own set-up
    GridView& view = f.select.TrackGrid().View();
    EXPECT_TRUE(view.Model().Column(view.Model().FindColumn(GridSettingName(view, "TrackName"))).visible);
    f.select.reject();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), cut);
    // Shown again, the window reads the layout no more: the user was told once.
    f.select.show();
    EXPECT_EQ(f.host.dialog.Calls().size(), 1u);
}

// A damaged track file stays listed, greyed, with its reason (naming the file, shown as typed) as the row's tip; the
// grid keeps its seven columns; "Select" on it refuses with the reason and leaves the selection and the dialog as
// they were, while a sound track beside it is chosen as before.
TEST(TrackSelectFormTest, ADamagedTrackIsGreyedWithItsReasonAndRefusedOnSelect)
{
    SelectFixture f;
    f.AddTrack("Alpha");
    const QString broken = f.host.TracksFolder() + "Broken <b>.vtr";
    {
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("PK\x03\x04 not a track at all"));
    }
    f.host.session.SetTrackSelected("Alpha");
    f.select.show();
    EXPECT_EQ(f.Names(), (QStringList{"Alpha", "Broken <b>"}));
    GridView& view = f.select.TrackGrid().View();
    GridModel& model = view.Model();
    EXPECT_EQ(model.ColumnCount(), 7);
    const int name = model.FindColumn(GridSettingName(view, "TrackName"));
    const auto cell = [&](int row) { return model.index(view.RecordOfRow(row), name); };
    EXPECT_TRUE(model.data(cell(0), Qt::ToolTipRole).isNull());
    EXPECT_FALSE(model.data(cell(0), Qt::ForegroundRole).isValid());
    const QString tip = model.data(cell(1), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("Broken &lt;b&gt;.vtr")) << tip.toStdString();
    EXPECT_EQ(model.data(cell(1), Qt::ForegroundRole).value<QBrush>().color(),
              QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));

    ASSERT_TRUE(f.select.FocusTrack("Broken <b>"));
    f.select.SelectFocused();
    ASSERT_EQ(f.host.dialog.Calls().size(), 1u);
    const ScriptedMessageDialog::Call& call = f.host.dialog.Calls()[0];
    EXPECT_EQ(call.caption, "File Damaged...");
    EXPECT_TRUE(call.htmlText.contains("Broken &lt;b&gt;.vtr")) << call.htmlText.toStdString();
    EXPECT_EQ(call.picture, MessagePictureError);
    EXPECT_TRUE(f.select.isVisible()) << "the refused choice closed the dialog";
    EXPECT_EQ(f.host.session.TrackSelected(), "Alpha");
    EXPECT_TRUE(f.select.Chosen().isEmpty());

    ASSERT_TRUE(f.select.FocusTrack("Alpha"));
    f.select.SelectFocused();
    EXPECT_EQ(f.select.Chosen(), "Alpha");
    EXPECT_EQ(f.host.dialog.Calls().size(), 1u);
}

TEST(TrackSelectFormTest, LoadTrackAppliesTheFileToSessionAndMap)
{
    SelectFixture f;
    f.AddTrack("Alpha", 900.0);
    EXPECT_EQ(f.select.LoadTrack("alpha"), int(TTrackLoadOutcome::Loaded)); // found in any letter case
    EXPECT_EQ(f.host.session.TrackSelected(), "Alpha");
    EXPECT_TRUE(f.map.View().TrackShown());
    EXPECT_EQ(f.map.View().Options.Rotation, 50);
    EXPECT_EQ(f.map.Settings().TrackWidth, 4);
    EXPECT_EQ(f.map.Settings().Track.Blue, 0x0000FFu);
    EXPECT_NEAR(f.host.session.GForceScale(), 1.0, 1e-12);
    EXPECT_NEAR(f.host.session.MapReferenceTrack().GetCurveLength(), 900.0, 1e-6);
    EXPECT_GT(f.map.RChart()->ItemCount(), 1000);
    EXPECT_FALSE(f.map.RChart()->IsPaintSuppressed()); // the next change is painted
    EXPECT_EQ(f.host.status.Last().text, "Reference track is loaded");

    // A missing track empties the selection and shows nothing.
    f.host.status.Clear();
    EXPECT_EQ(f.select.LoadTrack("Nope"), int(TTrackLoadOutcome::Missing));
    EXPECT_TRUE(f.host.session.TrackSelected().isEmpty());
    EXPECT_TRUE(f.host.status.Entries().empty());

    // A damaged file changes nothing and says why.
    f.host.session.SetTrackSelected("Alpha");
    QFile broken(f.host.TracksFolder() + "Broken.vtr");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not a zip at all");
    broken.close();
    const double length = f.host.session.MapReferenceTrack().GetCurveLength();
    EXPECT_EQ(f.select.LoadTrack("Broken"), int(TTrackLoadOutcome::Failed));
    EXPECT_EQ(f.host.session.TrackSelected(), "Alpha");
    EXPECT_DOUBLE_EQ(f.host.session.MapReferenceTrack().GetCurveLength(), length);
    EXPECT_TRUE(f.host.status.Last().text.startsWith("The reference track was not loaded"));
    // Chosen in the grid, a track is the selected one before its load is tried, so a refused load leaves the
    // chosen name selected.
    f.host.session.SetTrackSelected(QString());
    f.select.show();
    ASSERT_TRUE(f.select.FocusTrack("Alpha"));
    f.select.SelectFocused();
    EXPECT_EQ(f.select.Chosen(), "Alpha");
    EXPECT_EQ(f.host.session.TrackSelected(), "Alpha");
}
