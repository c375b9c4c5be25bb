// The "Channel Setup" dialog offscreen: its rows, colour editing by clicks, OK, Apply, Cancel, Defaults, write errors.
#include "views/ChannelSetupDialog.h"
#include "platform/ColourScheme.h"
#include "platform/IniFile.h"
#include "support/ScopedMessages.h"
#include "support/ScriptedMessageDialog.h"
#include "views/ChannelSetup.h"
#include "views/ColourSelector.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder, a Channels.ini path in it that does not exist yet, and
// a shown dialog over the fixture's set-up; reads and applies count the dialog's callbacks.
class ChannelSetupDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = dir.filePath("Channels.ini");
        Make();
    }
    void Make()
    {
        ChannelSetupActions actions;
        // The callbacks capture this, so they use file and scheme as they are when called: the
        // blocked-store test changes file after the dialog is made.
        actions.GetChannels = [this] {
            ++reads;
            // Reading a missing file gives the defaults, which the Cancel and failed-store tests
            // rely on.
            setup.Read(file, scheme);
        };
        actions.Apply = [this] { ++applies; };
        actions.Scheme = [this] { return scheme; };
        actions.FileName = [this] { return file; };
        // Tests that need another starting state reset form and call Make again, which builds the
        // grid afresh.
        form = std::make_unique<ChannelSetupDialog>(setup, dialog, actions);
        form->show();
        // The window must be exposed before cell rectangles and mouse clicks mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QTableWidget* Grid() const { return form->ChannelsGrid(); }
    // The centre in viewport coordinates, used for clicks and, scaled, for pixel reads.
    QPoint CellCentre(int row, int column) const { return Grid()->visualItemRect(Grid()->item(row, column)).center(); }
    void ClickCell(int row, int column)
    {
        // visualItemRect is only on screen for a visible item, so the row is scrolled into view
        // first.
        Grid()->scrollToItem(Grid()->item(row, column));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    void EditShortName(int row, const QString& text)
    {
        Grid()->scrollToItem(Grid()->item(row, ChannelSetupDialog::ColShort));
        ClickCell(row, ChannelSetupDialog::ColShort);
        // F2 opens the cell editor; the editor, not the grid, must then have focus, or the keys
        // below would go to the grid.
        QTest::keyClick(Grid(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, Grid());
        // Ctrl+A selects the old text so the typed text replaces it; Return commits it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view closes the editor and commits through queued events
    }

    QTemporaryDir dir;
    QString file;
    // Read by the Scheme callback on every call, so a test that changes it affects the next fill
    // or read.
    QString scheme = QStringLiteral("Blue");
    ChannelSetup setup;
    ScriptedMessageDialog dialog;
    int reads = 0, applies = 0;
    std::unique_ptr<ChannelSetupDialog> form;
};

TEST_F(ChannelSetupDialogTest, ShowsTheVisibleRowsWithTheirDefaults)
{
    EXPECT_EQ(form->windowTitle(), "Channel Setup");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QTableWidget* grid = Grid();
    EXPECT_EQ(grid->horizontalHeaderItem(ChannelSetupDialog::ColFrom)->text(), "From Color");
    EXPECT_EQ(grid->horizontalHeaderItem(ChannelSetupDialog::ColTo)->text(), "To Color");
    EXPECT_TRUE(grid->isColumnHidden(ChannelSetupDialog::ColWindowChannel));
    int shown = 0;
    // Counts the rows left visible out of all ChannelSetupRowCount rows.
    for (int c = 0; c < ChannelSetupRowCount; ++c)
        shown += grid->isRowHidden(c) ? 0 : 1;
    EXPECT_EQ(shown, 27);

    struct Case
    {
        int row;
        const char* name;
        const char* shortName;
        uint32_t from, to;
        int window;
    };
    // Colours compare as $BBGGRR values through ToWindowsColour; the window channel column is
    // hidden but still holds its number as text.
    for (const Case c : {Case{0, "Engine RPM", "Engine RPM", 0x004000, 0x00A000, 1},
                         Case{8, "RL Temp", "RL / Speed", 0x00EC00, 0x00EC00, 13},
                         Case{30, "Delta Time", "Delta Time", 0x004000, 0x00A000, 15},
                         Case{33, "Driver 3", "Compare driver #2", 0x800000, 0xFF0000, -1},
                         Case{38, "Inverse corner radius", "ICR", 0x000080, 0x0000FF, 24}}) {
        EXPECT_FALSE(grid->isRowHidden(c.row)) << c.row;
        EXPECT_EQ(grid->item(c.row, ChannelSetupDialog::ColName)->text(), c.name);
        EXPECT_EQ(grid->item(c.row, ChannelSetupDialog::ColShort)->text(), c.shortName);
        EXPECT_EQ(grid->item(c.row, ChannelSetupDialog::ColEnable)->checkState(), Qt::Checked);
        EXPECT_EQ(grid->item(c.row, ChannelSetupDialog::ColDescription)->text(), "n.a.");
        EXPECT_EQ(ToWindowsColour(grid->item(c.row, ChannelSetupDialog::ColFrom)->background().color()), c.from);
        EXPECT_EQ(ToWindowsColour(grid->item(c.row, ChannelSetupDialog::ColTo)->background().color()), c.to);
        EXPECT_EQ(grid->item(c.row, ChannelSetupDialog::ColWindowChannel)->text().toInt(), c.window);
    }
    // These rows exist in the grid but stay hidden.
    for (const int hidden : {15, 20, 24, 29})
        EXPECT_TRUE(grid->isRowHidden(hidden)) << hidden;
}

TEST_F(ChannelSetupDialogTest, TheDarkSchemeGivesABlackGridWithWhiteText)
{
    scheme = "Black";
    // FillGrid takes the scheme through the callback again, so a change shows without rebuilding
    // the dialog.
    form->FillGrid();
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColShort)->background().color(), QColor(Qt::black));
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColShort)->foreground().color(), QColor(Qt::white));
    scheme = "Silver";
    form->FillGrid();
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColShort)->background().color(), QColor(Qt::white));
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColShort)->foreground().color(), QColor(Qt::black));
}

TEST_F(ChannelSetupDialogTest, ClickingAColourCellAndAPaletteEntryColoursTheRowAtOnce)
{
    // Row 1 is the "Speed" row; a click on a colour cell opens the palette.
    ClickCell(1, ChannelSetupDialog::ColFrom); // "Speed"
    ColourSelector* selector = form->ColorSelector();
    ASSERT_TRUE(selector->isVisible());
    // The palette opens on the cell's colour.
    EXPECT_EQ(ToWindowsColour(selector->SelectedColor()), 0x000080u);
    // The entry named "colour17" is the one that gives pure red in these tests, 0x0000FF in
    // $BBGGRR.
    auto* red = selector->findChild<QToolButton*>("colour17");
    ASSERT_NE(red, nullptr);
    QTest::mouseClick(red, Qt::LeftButton);
    // A palette choice closes the palette at once and writes into the live set-up without OK.
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColFrom)->background().color(), QColor(0xFF, 0, 0));
    // The live set-up answers the edit in $BBGGRR; the other colour and the other rows are untouched.
    EXPECT_EQ(setup.GetColor(1, true), 0x0000FFu);
    EXPECT_EQ(setup.GetColor(1, false), 0x0000FFu);
    EXPECT_EQ(setup.GetColor(0, true), 0x004000u);

    // "More Colors..." asks the colour dialog with the cell's colour; its answer colours the "To" cell.
    QColor asked;
    // The stub stands in for the colour dialog: it records the colour it is offered and answers
    // RGB 12 34 56, which reads back as 0x563412 in $BBGGRR.
    selector->SetMoreColoursDialog([&](const QColor& current) -> std::optional<QColor> {
        asked = current;
        return QColor(0x12, 0x34, 0x56);
    });
    ClickCell(30, ChannelSetupDialog::ColTo); // "Delta Time"
    ASSERT_TRUE(selector->isVisible());
    QTest::mouseClick(selector->findChild<QPushButton*>("colourMore"), Qt::LeftButton);
    EXPECT_EQ(ToWindowsColour(asked), 0x00A000u);
    EXPECT_EQ(setup.GetColor(30, false), 0x563412u);
    // A cancelled colour dialog changes nothing.
    selector->SetMoreColoursDialog([](const QColor&) { return std::optional<QColor>(); });
    ClickCell(30, ChannelSetupDialog::ColTo);
    QTest::mouseClick(selector->findChild<QPushButton*>("colourMore"), Qt::LeftButton);
    EXPECT_EQ(setup.GetColor(30, false), 0x563412u);
    // Clicking a text cell opens no palette.
    ClickCell(2, ChannelSetupDialog::ColDescription);
    EXPECT_FALSE(selector->isVisible());
}

// A default short name and the default description show in the interface language; the file keeps the English
// defaults (another language shows them in its words), a user's own name shows and is stored as written, and the
// Channel column keeps the section names of "Channels.ini".
TEST_F(ChannelSetupDialogTest, DefaultNamesShowInTheLanguageAndTheFileKeepsTheEnglishDefaults)
{
    // The dialog is dropped first so the one made by Make fills its grid while the translations
    // are installed.
    form.reset();
    const ScopedMessages danish({{"Engine RPM", "Omdrejninger"}, {"Speed", "Hast."}, {"n.a.", "i.t."}});
    // Row 2 gets a user's own short name and the file is written, so the rest of the file keeps
    // the English defaults.
    setup.Read(file, scheme);
    setup.At(2).ShortName = QStringLiteral("Cylinder head");
    ASSERT_TRUE(setup.Write(file, scheme));
    Make();
    QTableWidget* grid = Grid();
    EXPECT_EQ(grid->item(0, ChannelSetupDialog::ColName)->text(), "Engine RPM");
    EXPECT_EQ(grid->item(0, ChannelSetupDialog::ColShort)->text(), "Omdrejninger");
    EXPECT_EQ(grid->item(1, ChannelSetupDialog::ColShort)->text(), "Hast.");
    EXPECT_EQ(grid->item(2, ChannelSetupDialog::ColShort)->text(), "Cylinder head");
    EXPECT_EQ(grid->item(1, ChannelSetupDialog::ColDescription)->text(), "i.t.");

    // Typing the language's default word back stores the English default; an edited description stays as typed.
    EditShortName(0, "Omdrejninger");
    // Setting the item's text directly, without an editor, still reaches the set-up before OK.
    Grid()->item(1, ChannelSetupDialog::ColDescription)->setText(QStringLiteral("GPS speed"));
    QTest::mouseClick(form->OkBtn(), Qt::LeftButton);
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Engine RPM", "ShortName", ""), "Engine RPM");
    EXPECT_EQ(ini.ReadString("Speed", "ShortName", ""), "Speed");
    EXPECT_EQ(ini.ReadString("Speed", "Description", ""), "GPS speed");
    EXPECT_EQ(ini.ReadString("Temp 1", "ShortName", ""), "Cylinder head");
    EXPECT_EQ(ini.ReadString("Temp 1", "Description", ""), "n.a.");
}

TEST_F(ChannelSetupDialogTest, OkStoresTheEditsForTheSchemeReadsThemBackAndCloses)
{
    EditShortName(1, "Velocity");
    EXPECT_EQ(setup.GetShort(1), "Velocity"); // live before OK
    ClickCell(2, ChannelSetupDialog::ColEnable);
    // The click selects the cell; the check state is then set directly, and the set-up follows at
    // once.
    Grid()->item(2, ChannelSetupDialog::ColEnable)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(setup.At(2).Enable);
    ClickCell(0, ChannelSetupDialog::ColTo);
    // The entry named "colour1" is black, 0 in $BBGGRR.
    QTest::mouseClick(form->ColorSelector()->findChild<QToolButton*>("colour1"), Qt::LeftButton); // black

    QTest::mouseClick(form->OkBtn(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // OK writes the file, then reads it back once through GetChannels; it never calls Apply and
    // shows no message.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(applies, 0);
    EXPECT_TRUE(dialog.Calls().empty());
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Speed", "ShortName", ""), "Velocity");
    EXPECT_EQ(ini.ReadString("Temp 1", "Enable", ""), "0");
    // Colours are stored under keys carrying the current scheme, so only the Blue key is written
    // here.
    EXPECT_EQ(ini.ReadInteger("Engine RPM", "BlueToCh1", -1), 0);
    EXPECT_FALSE(ini.ValueExists("Engine RPM", "BlackToCh1"));
    // What was read back is what the grid shows.
    EXPECT_EQ(Grid()->item(1, ChannelSetupDialog::ColShort)->text(), "Velocity");
    EXPECT_EQ(setup.GetColor(0, false), 0u);
}

TEST_F(ChannelSetupDialogTest, ApplyLeavesTheFileAloneAndCancelReadsTheStoredSetUpBack)
{
    EditShortName(30, "Gap");
    // Apply only calls the apply callback: no write and no read, and the dialog stays open.
    QTest::mouseClick(form->ApplyBtn(), Qt::LeftButton);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(setup.GetShort(30), "Gap"); // what Apply showed the windows

    // Cancel reads the stored set-up back; with no file that gives the defaults again.
    QTest::mouseClick(form->CancelBtn(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(setup.GetShort(30), "Delta Time");
    EXPECT_EQ(Grid()->item(30, ChannelSetupDialog::ColShort)->text(), "Delta Time");
}

TEST_F(ChannelSetupDialogTest, TheCloseBoxKeepsTheEditsUntilTheNextRead)
{
    EditShortName(4, "Water");
    // The close box neither reads nor writes, so the edit stays live until the next read.
    form->close();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(setup.GetShort(4), "Water");
}

TEST_F(ChannelSetupDialogTest, DefaultsAsksAndRestoresOnlyOnYesWithoutStoring)
{
    EditShortName(9, "Air");
    ClickCell(9, ChannelSetupDialog::ColFrom);
    // The entry named "colour40" is white, 0xFFFFFF in $BBGGRR.
    QTest::mouseClick(form->ColorSelector()->findChild<QToolButton*>("colour40"), Qt::LeftButton);
    ASSERT_EQ(setup.GetColor(9, true), 0xFFFFFFu);

    // The scripted dialog answers the confirmation from its queue and records each call's caption,
    // text, picture and button captions.
    dialog.QueueAnswer(MessageResultNo);
    QTest::mouseClick(form->DefaultBtn(), Qt::LeftButton);
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Restore...");
    EXPECT_EQ(dialog.Calls()[0].htmlText, "Are you sure you want to restore back to default values?");
    EXPECT_EQ(dialog.Calls()[0].picture, 5);
    EXPECT_EQ(dialog.Calls()[0].yesCaption, "Yes");
    EXPECT_EQ(dialog.Calls()[0].noCaption, "No");
    EXPECT_EQ(setup.GetShort(9), "Air");
    // The selection went back to the first cell either way.
    EXPECT_EQ(Grid()->currentRow(), 0);

    dialog.QueueAnswer(MessageResultYes);
    QTest::mouseClick(form->DefaultBtn(), Qt::LeftButton);
    // On Yes the defaults replace the edits in the set-up and in the grid, yet nothing is written
    // or read.
    EXPECT_EQ(setup.GetShort(9), "Temp Ambient");
    EXPECT_EQ(setup.GetColor(9, true), 0x004848u);
    EXPECT_EQ(Grid()->item(9, ChannelSetupDialog::ColShort)->text(), "Temp Ambient");
    EXPECT_EQ(ToWindowsColour(Grid()->item(9, ChannelSetupDialog::ColFrom)->background().color()), 0x004848u);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(reads, 0);
}

TEST_F(ChannelSetupDialogTest, AFailedStoreIsReportedAndTheSetUpIsStillReadBack)
{
    // A plain file stands where the settings folder should be: nothing can be written below it.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path is changed after the dialog is made; the FileName callback hands it over at OK
    // time, and writing below a plain file fails.
    file = dir.filePath("blocker/Channels.ini");
    EditShortName(1, "Velocity");
    QTest::mouseClick(form->OkBtn(), Qt::LeftButton);
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].picture, MessagePictureError);
    EXPECT_TRUE(dialog.Calls()[0].htmlText.contains("could not be saved")) << dialog.Calls()[0].htmlText.toStdString();
    // Even after a failed write the set-up is read back once, and since no file exists it shows
    // the defaults.
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(QFile::exists(file));
    // The read found no file: the grid shows the stored state, the defaults.
    EXPECT_EQ(setup.GetShort(1), "Speed");
}

} // namespace

TEST_F(ChannelSetupDialogTest, APickedColourIsWhatTheCellShowsNotASelectionHighlight)
{
    struct Case
    {
        int row, column;
        const char* entry;
        QColor expected;
    };
    for (const Case& c : {Case{1, ChannelSetupDialog::ColTo, "colour17", QColor(0xFF, 0, 0)},
                          Case{2, ChannelSetupDialog::ColFrom, "colour1", QColor(0, 0, 0)}}) {
        ClickCell(c.row, c.column);
        ASSERT_TRUE(form->ColorSelector()->isVisible());
        QTest::mouseClick(form->ColorSelector()->findChild<QToolButton*>(c.entry), Qt::LeftButton);
        // Events are processed so the grid repaints with the new colour before it is grabbed.
        QCoreApplication::processEvents();
        // The painted middle of the clicked cell, away from its text and grid lines.
        const QImage shown = Grid()->viewport()->grab().toImage();
        // The grab is in device pixels, so the logical centre is scaled by the image's device
        // pixel ratio.
        const QPoint centre = CellCentre(c.row, c.column) * shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(centre).rgb(), c.expected.rgb()) << c.row << " " << c.column;
    }
}

TEST_F(ChannelSetupDialogTest, EveryColumnUpToTheDescriptionIsShownWhole)
{
    // The dialog comes up at the size the settings keep (500 by 500 by default).
    form->resize(500, 500);
    // Hiding and showing again lays the grid out at the new size before the widths are measured.
    form->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    const int shown = Grid()->viewport()->width();
    int right = 0;
    // Sums the widths of the columns numbered from the name column to the description column;
    // together they must fit the viewport.
    for (int col = ChannelSetupDialog::ColName; col <= ChannelSetupDialog::ColDescription; ++col)
        right += Grid()->columnWidth(col);
    EXPECT_LE(right, shown);
    // The longest description fits its column.
    const QFontMetrics metrics(Grid()->font());
    // Every row is checked, hidden ones too, against the description column's width in the grid's
    // font.
    for (int row = 0; row < Grid()->rowCount(); ++row)
        EXPECT_LE(metrics.horizontalAdvance(Grid()->item(row, ChannelSetupDialog::ColDescription)->text()),
                  Grid()->columnWidth(ChannelSetupDialog::ColDescription))
            << row;
}
