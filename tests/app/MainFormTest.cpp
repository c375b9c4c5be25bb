// Tests of the main window's start and stop on temporary folders with scripted dialogs (offscreen).
#include "app/MainForm.h"
#include "MainFormFixture.h"
#include "SlotTestFiles.h"
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/ExceptionHandler.h"
#include "app/LapListWidget.h"
#include "app/Localizer.h"
#include "model/companion/GfcFile.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/CompanionBuilders.h"
#include "support/ScriptedFileDialog.h"

#include "app/Splash.h"
#include "app/StartupFolders.h"
#include "app/StatusBar.h"
#include "app/TipTexts.h"
#include "model/files/Paths.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"
#include "platform/chart/Chart.h"
#include "support/TempPathRoots.h"
#include "support/TestFiles.h"
#include "views/ChannelSetup.h"
#include "views/ChannelSetupDialog.h"
#include "views/GraphChannelTable.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <deque>
#include <functional>
#include <random>
#include <gtest/gtest.h>

TEST_F(MainFormTest, FirstStartShowsNewInstallOpensTheDatabaseAndWelcomes)
{
    Start();
    // Between Start and show, drawing stays locked. The check further down shows that the show
    // lifts the lock.
    EXPECT_TRUE(form->RedrawLocked());
    form->show();
    ASSERT_EQ(dialog.Count("New install..."), 1);
    // The first recorded call is the new-install notice. The size check below confirms it is the
    // only dialog of the whole start.
    const DialogCall& call = dialog.calls.front();
    EXPECT_EQ(call.text,
              "This is the first time the application is started. Making a default screen layout, "
              "called \"default\"!");
    EXPECT_EQ(call.picture, 1);
    // A notice has the one button that answers 7.
    EXPECT_TRUE(call.yes.isEmpty());
    EXPECT_EQ(call.no, "OK");
    EXPECT_TRUE(form->NewInstall);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
    // A missing database would have raised a question. With the installed copy in place, nothing
    // is asked.
    EXPECT_EQ(dialog.calls.size(), 1u); // the installed database was copied and opened: no question
    EXPECT_TRUE(form->SetupDatabase().Connected());
    // Both paths go through cleanPath, so doubled or mixed separators do not decide the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(form->SetupDatabase().FileName()), QDir::cleanPath(Docs("DataBase/Trelvik.ABS")));
    EXPECT_EQ(form->Status()->Message().Text(), "Welcome to VELTRA Trelvik V2.  This is version 2.0.0");
    EXPECT_EQ(form->Status()->Message().Image(), 63);
    EXPECT_FALSE(form->RedrawLocked());
    // Only the start tick is armed by the show. The one-second timer waits until that tick runs,
    // as the timer test checks.
    EXPECT_TRUE(form->OpstartTimer()->Enabled());
    EXPECT_FALSE(form->Timer1Sec()->Enabled());
    EXPECT_EQ(form->Windows().SetupForm->DateEdit->date(), QDate(2024, 5, 17));
    EXPECT_EQ(form->Windows().SetupForm->TimeEdit->time(), QTime(14, 30, 0));
    // Each show advances the stored tip number by one. This start gives 1, and the second start on
    // the same folders reads 1 back and gives 2.
    EXPECT_EQ(form->TipNumber, 1);

    // A second window on the same folders is no first start.
    form->close();
    // The recorded calls are cleared so that the count below sees only the second start.
    dialog.calls.clear();
    // The close above wrote the settings, so this start finds a layout name and treats the folders
    // as used.
    Start();
    form->show();
    EXPECT_EQ(dialog.Count("New install..."), 0);
    EXPECT_FALSE(form->NewInstall);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
    EXPECT_EQ(form->TipNumber, 2);
}

TEST_F(MainFormTest, CommandsAfterShowQuorvaHiddenFourLanguagesSplitWizardOn)
{
    Start();
    CommandBar* bar = form->Ribbon();
    // Before show, the split wizard command is hidden. The show both reveals it and enables it.
    EXPECT_FALSE(bar->IsVisible("SplitWizardToolBtn"));
    form->show();
    // The Quorva command, its ribbon group and the matching check box in the save dialog all stay
    // hidden after the show.
    EXPECT_FALSE(bar->IsVisible("QuorvaToolBtn"));
    EXPECT_FALSE(bar->GroupVisible("Laptimer", "Quorva"));
    EXPECT_FALSE(form->Windows().SaveLapFileForm->ClearQuorvaCheck->isVisibleTo(form->Windows().SaveLapFileForm));
    EXPECT_TRUE(bar->IsVisible("SplitWizardToolBtn"));
    EXPECT_TRUE(bar->IsEnabled("SplitWizardToolBtn"));
    // Four language commands are offered and five are not, whatever language is in force.
    for (const char* name : {"EnglishToolBtn", "DanishToolBtn", "GermanToolBtn", "ItalianToolBtn"})
        EXPECT_TRUE(bar->IsVisible(name)) << name;
    for (const char* name : {"DutchToolBtn", "FinnishToolBtn", "FrenchToolBtn", "SpanishToolBtn", "PortugueseToolBtn"})
        EXPECT_FALSE(bar->IsVisible(name)) << name;
    EXPECT_TRUE(bar->Down("EnglishToolBtn")); // no "Sprog.ini": English
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    EXPECT_NE(form->ChildArea(), nullptr);
    EXPECT_NE(form->LapsPanel(), nullptr);
}

TEST_F(MainFormTest, LanguageFromSprogIni)
{
    struct Case
    {
        const char* code;
        const char* pressed; // empty: none
        const char* extension;
    };
    // DK selects Danish with the DAN texts. An unknown code (FR) or the right code in lower case
    // (dk) presses no button and leaves NTV in force, so the code match is case-sensitive.
    const Case cases[] = {
        {"DK", "DanishToolBtn", "DAN"},  {"EN", "EnglishToolBtn", "NTV"}, {"FR", "", "NTV"}, {"dk", "", "NTV"},
        {"DE", "EnglishToolBtn", "NTV"}, // no German file here: English stays in force and pressed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The settings folder is made first so that the language file can be written into it.
        QDir().mkpath(roots.dataHome + "/VELTRA");
        Touch(Settings("Sprog.ini"), QByteArray("[Sprog]\nValg=") + c.code + "\n");
        Start();
        form->show();
        EXPECT_EQ(localizer.CurrentExt(), c.extension);
        for (const char* name : {"EnglishToolBtn", "DanishToolBtn", "GermanToolBtn", "ItalianToolBtn"})
            EXPECT_EQ(form->Ribbon()->Down(name), QByteArray(name) == c.pressed) << name;
        // A caption read from the ribbon shows that the loaded language also renames the commands,
        // not only the pressed button.
        EXPECT_EQ(form->Ribbon()->Caption("VisibleToolBtn"), QString(c.extension) == "DAN" ? "Synlig" : "Visible");
        form->close();
    }
}

TEST_F(MainFormTest, SettingsAreReadAtShowAndWrittenAtClose)
{
    QDir().mkpath(roots.dataHome + "/VELTRA");
    // A comment line and a key the program does not know are seeded next to the real settings, to
    // prove both survive the close.
    Touch(Settings("Trelvik.ini"),
          "; my notes\n[Setup]\nLaptimerSovan=0\nLaptimerTiber=1\nQuickAccess=1\n"
          "ApplicationButton=0\nTipNumber=7\nClearQuorva=0\nMyOwnKey=kept\n"
          "[Layout]\nSelectedText=Racing\n[Position]\nChannelsLeft=40\nChannelsTop=50\n");
    Start();
    form->show();
    CommandBar* bar = form->Ribbon();
    EXPECT_EQ(dialog.Count("New install..."), 0);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Racing");
    EXPECT_TRUE(bar->Down("LaptimerTiberToolBtn"));
    EXPECT_FALSE(bar->Down("LaptimerSovanToolBtn"));
    // QuickAccess=1 places the quick access bar below the ribbon and presses the matching command.
    EXPECT_EQ(bar->GetQuickAccessPosition(), CommandBar::QuickAccessPosition::Below);
    EXPECT_TRUE(bar->Down("BelowToolBtn"));
    EXPECT_FALSE(bar->ApplicationButtonVisible());
    EXPECT_FALSE(form->Windows().SaveLapFileForm->ClearQuorvaCheck->isChecked());
    EXPECT_EQ(form->Windows().ChannelsForm->pos(), QPoint(40, 50));
    // The stored 7 becomes 8 at show, and the close writes the 8 back.
    EXPECT_EQ(form->TipNumber, 8);

    // Choosing another laptimer takes Tiber's place. At close, Ulvar is stored as 1 and Tiber as
    // 0.
    bar->Click("LaptimerUlvarToolBtn");
    // Moving the bar above turns QuickAccess to 0 in the stored settings.
    bar->Click("AboveToolBtn");
    form->close();

    const IniFile ini(Settings("Trelvik.ini"));
    EXPECT_EQ(ini.ReadInteger("Setup", "LaptimerUlvar", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Setup", "LaptimerTiber", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Setup", "QuickAccess", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Setup", "ApplicationButton", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Setup", "TipNumber", -1), 8);
    EXPECT_EQ(ini.ReadInteger("Setup", "ClearQuorva", -1), 0);
    // The unknown key is written back unchanged rather than dropped.
    EXPECT_EQ(ini.ReadString("Setup", "MyOwnKey", ""), "kept");
    EXPECT_EQ(ini.ReadString("Layout", "SelectedText", ""), "Racing");
    // The version key is added at close even though the seeded file had no such section.
    EXPECT_EQ(ini.ReadString("Version", "EXEVer", ""), "2.0.0");
    EXPECT_EQ(ini.ReadInteger("Position", "ChannelsLeft", -1), 40);
    QFile raw(Settings("Trelvik.ini"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The leading comment is still the first bytes of the file, so the close edits the file in
    // place rather than rebuilding it from known keys.
    EXPECT_TRUE(raw.readAll().startsWith("; my notes"));
}

TEST_F(MainFormTest, RibbonOptionsEnableTheirChoicesOnlyWhileOnFromTheStartOn)
{
    QDir().mkpath(roots.dataHome + "/VELTRA");
    // The ribbon form and the visible toolbar start off while the application button is stored as
    // shown.
    Touch(Settings("Trelvik.ini"), "[Setup]\nRibbonForm=0\nVisibleButton=0\nApplicationButton=1\n");
    Start();
    form->show();
    CommandBar& bar = *form->Ribbon();
    // The start applies the stored toggles through their commands.
    EXPECT_FALSE(bar.IsEnabled("ApplicationBtnToolBtn"));
    // The stored flag keeps the application button shown even though its option is greyed. With
    // the toolbar hidden, both of its placement commands are greyed too.
    EXPECT_TRUE(bar.ApplicationButtonVisible());
    EXPECT_FALSE(bar.QuickAccessVisible());
    EXPECT_FALSE(bar.IsEnabled("AboveToolBtn"));
    EXPECT_FALSE(bar.IsEnabled("BelowToolBtn"));

    struct Step
    {
        const char* press;
        bool applicationButtonEnabled, placesEnabled, toolbarVisible;
    };
    dialog.calls.clear();
    // The two toggles act independently. The ribbon form enables the application button option,
    // and the toolbar toggle shows the bar and enables its places. Pressing each a second time
    // undoes only its own effects.
    const Step steps[] = {
        {"RibbonFormToolBtn", true, false, false},
        {"VisibleToolBtn", true, true, true},
        {"RibbonFormToolBtn", false, true, true},
        {"VisibleToolBtn", false, false, false},
    };
    for (const Step& step : steps) {
        bar.Click(step.press);
        SCOPED_TRACE(step.press);
        EXPECT_EQ(bar.IsEnabled("ApplicationBtnToolBtn"), step.applicationButtonEnabled);
        EXPECT_EQ(bar.IsEnabled("AboveToolBtn"), step.placesEnabled);
        EXPECT_EQ(bar.IsEnabled("BelowToolBtn"), step.placesEnabled);
        EXPECT_EQ(bar.QuickAccessVisible(), step.toolbarVisible);
    }
    EXPECT_TRUE(dialog.calls.empty()); // no not-implemented notice
}

TEST_F(MainFormTest, TheRibbonsHelpButtonShowsTheSameHelpAsTrelvikHelp)
{
    Start();
    form->show();
    // The help index is created after the show but before either click, so both routes find the
    // same local file.
    Touch(HelpFolder + "index.html", "<html></html>");
    // Each route records the URL it opens in openedUrls. The first click must add exactly one
    // entry.
    form->Ribbon()->Click("dxBarLargeButton6");
    ASSERT_EQ(openedUrls.size(), 1u);
    QToolButton* help = form->Ribbon()->HelpButton();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->click();
    ASSERT_EQ(openedUrls.size(), 2u);
    // The ribbon's own help button opens the very URL the help command opened.
    EXPECT_EQ(openedUrls[1], openedUrls[0]);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(HelpFolder + "index.html"));
}

// `text` in UTF-16 little-endian behind its mark, as Notepad saves "Unicode".
QByteArray Utf16(const QByteArray& text)
{
    // The text starts with the FF FE byte-order mark, which marks little-endian UTF-16.
    QByteArray bytes("\xFF\xFE");
    // Each input byte becomes one code unit with a zero high byte. This is correct UTF-16 only for
    // ASCII: "AB" gives the two-byte mark plus four bytes, six in all.
    for (const char c : text)
        bytes.append(c).append('\0');
    return bytes;
}

// Settings saved by Notepad as "Unicode" are read, and written back at close in the same form.
TEST_F(MainFormTest, Utf16SettingsAreReadAndWrittenBackAsUtf16)
{
    // The lines end in CR LF, as in Windows text files.
    Touch(Settings("Trelvik.ini"), Utf16("[Setup]\r\nLaptimerSovan=0\r\nLaptimerTiber=1\r\nMyOwnKey=kept\r\n"
                                         "[Layout]\r\nSelectedText=Racing\r\n"));
    Touch(Settings("Sprog.ini"), Utf16("[Sprog]\r\nValg=DK\r\n"));
    Start();
    form->show();
    // A readable UTF-16 file raises no damage notice and counts as no first start.
    EXPECT_EQ(dialog.Count("File Damaged..."), 0);
    EXPECT_EQ(dialog.Count("New install..."), 0);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Racing");
    EXPECT_TRUE(form->Ribbon()->Down("LaptimerTiberToolBtn"));
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::DanishToolBtn));
    form->close();
    const IniFile ini(Settings("Trelvik.ini"));
    // The close keeps the file's encoding instead of converting it to 8-bit text.
    EXPECT_EQ(ini.TextEncoding(), IniFile::Encoding::Utf16LE);
    EXPECT_EQ(ini.ReadString("Setup", "MyOwnKey", ""), "kept");
    EXPECT_EQ(ini.ReadInteger("Setup", "LaptimerTiber", -1), 1);
    EXPECT_EQ(ini.ReadString("Version", "EXEVer", ""), "2.0.0");
}

// A settings file that is not what it claims (UTF-16 cut in a character, larger than any settings file) is named with
// its reason at start; the program runs on the defaults and leaves the file as it was, also at close.
TEST_F(MainFormTest, RefusedSettingsFilesAreNamedAtStartAndNeverWrittenOver)
{
    // Dropping the last byte leaves an odd length, so the final character is only half there.
    const QByteArray cut = Utf16("[Setup]\r\nLaptimerTiber=1\r\n").chopped(1);
    Touch(Settings("Trelvik.ini"), cut);
    Touch(Settings("Sprog.ini"), "[Sprog]\r\nValg=DK\r\n");
    {
        QFile large(Settings("Sprog.ini"));
        ASSERT_TRUE(large.open(QIODevice::ReadWrite));
        // One byte over kMaxFileSize is enough for refusal; the contents are never examined.
        ASSERT_TRUE(large.resize(IniFile::kMaxFileSize + 1)); // sparse
    }
    // Size and modification time are recorded so the checks after the close can prove nothing
    // touched the file.
    const QFileInfo largeBefore(Settings("Sprog.ini"));
    Start();
    form->show();
    ASSERT_EQ(dialog.Count("File Damaged..."), 2);
    QStringList texts;
    // The notices come in the order the start reads the files: the settings file first, then the
    // language file.
    for (const DialogCall& call : dialog.calls)
        if (call.caption == "File Damaged...")
            texts << call.text;
    EXPECT_TRUE(texts[0].contains(Settings("Trelvik.ini")) && texts[0].contains("middle of a character"))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(Settings("Sprog.ini")) && texts[1].contains("larger than 16 MB"))
        << texts[1].toStdString();
    EXPECT_FALSE(form->Ribbon()->Down("LaptimerTiberToolBtn")); // the defaults
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
    form->close();
    QFile after(Settings("Trelvik.ini"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), cut);
    // An unchanged size and time show that neither the start nor the close rewrote the oversized
    // file.
    EXPECT_EQ(QFileInfo(Settings("Sprog.ini")).size(), largeBefore.size());
    EXPECT_EQ(QFileInfo(Settings("Sprog.ini")).lastModified(), largeBefore.lastModified());
}

// A "Trelvik.ini" that is there but refused is no first start: the start goes on with the defaults and names the file
// and its reason once, but writes no default layout over the user's "default.lay" and no default channel set-up over
// "Channels.ini"; the close leaves the refused file as it was. A readable file without a layout name (empty, or cut
// short before its [Layout] section) is a first start, which still keeps the user's files: the "default" layout there
// is loaded, not made again, and a "Channels.ini" holding the user's channels is not written over with the defaults;
// the close writes the settings file whole.
TEST_F(MainFormTest, ARefusedSettingsFileIsNoFirstStartAndOverwritesNothing)
{
    // The user's layout carries an extra key, so a rewrite of it would be caught by a
    // byte-for-byte comparison.
    const QByteArray userLayout = "[Layout]\r\nName=default\r\nVersion=1.0\r\nMine=kept\r\n[SETUP]\r\nCh1Enable=1\r\n";
    const QByteArray userPicture = "the user's picture";
    const QByteArray userChannels = "[Speed]\r\nShortName=Velocity\r\n";
    // Random bytes as a sync tool or a full disk leaves them: no NUL, and no line a section.
    std::mt19937 random(57);
    QByteArray noise(4096, 'x');
    for (char& b : noise)
        do
            b = char(random());
        while (b == '\0' || b == '[');
    struct Case
    {
        const char* what;
        QByteArray settings;
        const char* reason; // nullptr: the file is read
    };
    // The first three cases must be refused, each for its own reason. The last three are readable
    // but carry no layout name, so each must be treated as a first start.
    const Case cases[] = {
        {"UTF-16 of odd length", Utf16("[Layout]\r\nSelectedText=Racing\r\n").chopped(1), "middle of a character"},
        {"NUL characters", QByteArray("[Layout]\r\nSelectedText=Racing\r\n") + QByteArray(8, '\0'), "binary data"},
        {"4 KB of bytes without a section", noise, "holds no section"},
        {"readable without a layout name", "[Setup]\r\nLaptimerTiber=1\r\n", nullptr},
        {"empty", "", nullptr},
        {"cut before [Layout]", "[Setup]\r\nTipOfDay=1\r\nShowSplash=1\r\nLaptimerTiber=1\r\nQuickAc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Touch(Settings("Trelvik.ini"), c.settings);
        Touch(Settings("Channels.ini"), userChannels);
        Touch(Docs("Layouts/default.lay"), userLayout);
        Touch(Docs("Layouts/default.bmp"), userPicture);
        dialog.calls.clear();
        Start();
        form->show();
        QCoreApplication::processEvents(); // the default layout's pictures would be taken now
        const bool refused = c.reason != nullptr;
        // A refused file is no first start, so the new-install notice appears only in the three
        // readable cases.
        EXPECT_EQ(dialog.Count("New install..."), refused ? 0 : 1);
        EXPECT_EQ(form->NewInstall, !refused);
        int named = 0;
        for (const DialogCall& call : dialog.calls) {
            if (call.caption == "File Damaged..." && call.text.contains(Settings("Trelvik.ini"))) {
                ++named;
                EXPECT_TRUE(call.text.contains(c.reason)) << call.text.toStdString();
            }
            // "Making a default screen layout" only when one is made.
            if (call.caption == "New install...") {
                EXPECT_EQ(call.text, "This is the first time the application is started. Using the existing screen "
                                     "layout, called \"default\"!");
            }
        }
        // Each refused file is named exactly once, and a readable one is never named.
        EXPECT_EQ(named, refused ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(Docs("Layouts/default.lay")), userLayout);
        EXPECT_EQ(ReadFileBytes(Docs("Layouts/default.bmp")), userPicture);
        EXPECT_EQ(ReadFileBytes(Settings("Channels.ini")), userChannels);
        // In every case, the channel names come from the user's Channels.ini, not from the
        // defaults.
        EXPECT_EQ(form->Channels().GetShort(1), "Velocity");
        if (refused) {
            EXPECT_FALSE(form->Ribbon()->Down("LaptimerTiberToolBtn")); // the defaults
        } else {
            // The user's layout is the one in force: its graph window is open.
            EXPECT_EQ(form->LayoutCombo()->currentText(), "default");
            EXPECT_NE(form->Views().GraphForms[1].Form, nullptr);
            // The empty file leaves the Tiber command at its default, off. The other two readable
            // cases set LaptimerTiber=1 before any cut, so it is on.
            EXPECT_EQ(form->Ribbon()->Down("LaptimerTiberToolBtn"), !c.settings.isEmpty());
        }
        form->close();
        // Destroying the form as well as closing it means the comparisons below see the files
        // after everything the form does at its end.
        form.reset();
        EXPECT_EQ(ReadFileBytes(Docs("Layouts/default.lay")), userLayout);
        // The close stores the multi-channel graph's set-up after the user's lines, which stay as they were.
        EXPECT_TRUE(ReadFileBytes(Settings("Channels.ini")).startsWith(userChannels));
        const QByteArray written = ReadFileBytes(Settings("Trelvik.ini"));
        if (refused) {
            // A refused file is left byte for byte as the user had it.
            EXPECT_EQ(written, c.settings);
        } else {
            const IniFile ini(Settings("Trelvik.ini"));
            EXPECT_EQ(ini.ReadString("Layout", "SelectedText", ""), "default");
            EXPECT_EQ(ini.ReadString("Version", "EXEVer", ""), "2.0.0");
            // The empty case stores Tiber as 0, the default; the other readable cases keep the 1
            // they were read with.
            EXPECT_EQ(ini.ReadInteger("Setup", "LaptimerTiber", -1), c.settings.isEmpty() ? 0 : 1);
            EXPECT_EQ(written.count("\n"), written.count("\r\n")); // Windows line ends throughout
        }
    }
}

// The settings files the installation brings are Windows text, CR LF, as the program writes every INI file: after a
// first start and a close, "Trelvik.ini" and "Channels.ini" end each line with CR LF on every installation.
TEST_F(MainFormTest, TheInstalledSettingsFilesAreWrittenWithWindowsLineEnds)
{
    // The installation's staged copies are used, so the test checks the files as shipped.
    for (const char* name : {"Trelvik.ini", "Channels.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/") + name, roots.installData + "/" + name))
            << name;
    Start();
    form->show();
    form->close();
    for (const char* name : {"Trelvik.ini", "Channels.ini"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ReadFileBytes(Settings(name));
        // The file must end in CR LF.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // As many LF as CR LF means there is no bare LF. For example, "a\r\nb\n" has 2 LF against
        // 1 CR LF and fails.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        // As many CR as CR LF means there is no bare CR.
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    }
}

// A "Channels.ini" that is not what it claims is named with its reason once at start: the channel set-up read again at
// a scheme change and the multi-channel graph's read at its switch-on do not name it again while it stays so, and
// nothing writes over it. Read whole again, the file is forgotten; damaged anew, it is named anew.
TEST_F(MainFormTest, ARefusedChannelsFileIsNamedOnceWhileItStaysSoAndNeverWrittenOver)
{
    const QByteArray cut = Utf16("[Speed]\r\nShortName=Velocity\r\n").chopped(1);
    Touch(Settings("Channels.ini"), cut);
    Touch(Settings("Trelvik.ini"), "[Layout]\nSelectedText=Racing\n"); // no first start in the way
    Start();
    form->show();
    ASSERT_EQ(dialog.Count("File Damaged..."), 1);
    const DialogCall& call = dialog.calls.front();
    EXPECT_TRUE(call.text.contains(Settings("Channels.ini")) && call.text.contains("middle of a character"))
        << call.text.toStdString();
    // The notice uses the error picture and offers one OK button.
    EXPECT_EQ(call.picture, MessagePictureError);
    EXPECT_EQ(call.no, "OK");
    EXPECT_EQ(form->Channels().GetShort(1), "Speed"); // the defaults

    // A scheme change, switching the multi-channel graph on and switching it off again all touch
    // the file while it stays damaged. None of them adds a second notice.
    form->SetColorScheme("Black");
    form->Ribbon()->Click(Cmd::MultiGraphSpeedBtn); // on: the panel reads its keys
    form->Ribbon()->Click(Cmd::MultiGraphSpeedBtn); // off: its store is refused
    EXPECT_EQ(dialog.Count("File Damaged..."), 1);
    QFile kept(Settings("Channels.ini"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The refused file keeps its exact damaged bytes after all three actions.
    EXPECT_EQ(kept.readAll(), cut);
    kept.close();

    // Once the file is readable again, the next scheme change reads it whole: Velocity takes
    // effect and the earlier refusal is forgotten.
    Touch(Settings("Channels.ini"), "[Speed]\r\nShortName=Velocity\r\n");
    form->SetColorScheme("Blue");
    EXPECT_EQ(form->Channels().GetShort(1), "Velocity");
    EXPECT_EQ(dialog.Count("File Damaged..."), 1);
    Touch(Settings("Channels.ini"), cut);
    // Damaged a second time, the file is named again, which brings the count to two.
    form->SetColorScheme("Silver");
    EXPECT_EQ(dialog.Count("File Damaged..."), 2);

    form->close();
    // Reopened after the close, the file shows that the close wrote nothing over it either.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);
}

// A "Channels.ini" damaged while the program runs is named at the next read (a scheme change) and changes nothing:
// the channel names read before stay in force.
TEST_F(MainFormTest, AChannelsFileDamagedWhileRunningKeepsTheSetupInForce)
{
    Touch(Settings("Channels.ini"), "[Speed]\r\nShortName=Velocity\r\n");
    Touch(Settings("Trelvik.ini"), "[Layout]\nSelectedText=Racing\n"); // no first start in the way
    Start();
    form->show();
    ASSERT_EQ(form->Channels().GetShort(1), "Velocity");
    // The damage is made after the start has read Velocity from the whole file.
    Touch(Settings("Channels.ini"), Utf16("[Speed]\r\nShortName=Other\r\n").chopped(1));
    form->SetColorScheme("Black");
    EXPECT_EQ(dialog.Count("File Damaged..."), 1);
    // The refused read leaves the earlier names in force, so the channel is still Velocity.
    EXPECT_EQ(form->Channels().GetShort(1), "Velocity");
    form->close();
}

TEST_F(MainFormTest, WithoutASettingsFileCloseWritesOne)
{
    QDir(roots.installData).removeRecursively(); // no installed defaults either
    Start();
    // Two scripted answers are queued in case the show asks questions.
    dialog.answers = {MessageResultYes, MessageResultNo};
    form->show();
    // The show alone writes no settings file. Only the close below does.
    ASSERT_FALSE(QFileInfo::exists(Settings("Trelvik.ini")));
    form->close();
    const IniFile ini(Settings("Trelvik.ini"));
    // The written defaults select the "default" layout and turn on both LaptimerSovan and the tip
    // of the day.
    EXPECT_EQ(ini.ReadString("Layout", "SelectedText", ""), "default");
    EXPECT_EQ(ini.ReadInteger("Setup", "LaptimerSovan", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Setup", "TipOfDay", -1), 1);
}

TEST_F(MainFormTest, MissingDatabaseAsksAndDownloadsOnlyOnYes)
{
    // With the installed database removed, there is nothing for the start to copy.
    QFile::remove(roots.installData + "/Database/Trelvik.ABS");
    QDir().mkpath(roots.dataHome + "/VELTRA");
    Touch(Settings("Trelvik.ini"), "[Layout]\nSelectedText=Racing\n"); // no first-start message in the way
    for (int answer : {MessageResultYes, MessageResultNo}) {
        SCOPED_TRACE(answer);
        Start();
        QStringList downloads;
        // The download hook is replaced by a lambda that only records the folder it was given.
        form->DownloadSetupDatabase = [&](const QString& folder) { downloads << folder; };
        dialog.calls.clear();
        dialog.answers = {answer};
        form->show();
        ASSERT_EQ(dialog.Count("DataBase Missing..."), 1);
        const DialogCall& call = dialog.calls.back();
        EXPECT_EQ(call.text, "The DataBase file needed is not found! Do you want to download it from the internet?");
        EXPECT_EQ(call.picture, 5);
        EXPECT_EQ(call.yes, "Yes");
        EXPECT_EQ(call.no, "No");
        // Yes asks for exactly one download into DataBaseFolder; No asks for none.
        EXPECT_EQ(downloads, answer == MessageResultYes ? QStringList{DataBaseFolder} : QStringList{});
        // With either answer there is no connection, because the replaced hook downloads nothing.
        EXPECT_FALSE(form->SetupDatabase().Connected());
        EXPECT_FALSE(QFileInfo::exists(DatabaseFile)); // never made empty by the open
        EXPECT_FALSE(form->RedrawLocked());
        form->close();
    }
}

TEST_F(MainFormTest, UnreadableDatabaseIsReportedAndTheStartGoesOn)
{
    // Plain text sits where the database should be, so the open fails on its contents rather than
    // on a missing file.
    Touch(roots.installData + "/Database/Trelvik.ABS", "not a database at all");
    Start();
    form->show();
    ASSERT_EQ(dialog.Count("DataBase Error..."), 1);
    // The error text says the program continues without the setup database.
    EXPECT_TRUE(dialog.calls.back().text.contains("Trelvik goes on without the setup database"));
    EXPECT_FALSE(form->SetupDatabase().Connected());
    // The welcome text and the split wizard command below show that the rest of the start still
    // ran after the error.
    EXPECT_EQ(form->Status()->Message().Text(), "Welcome to VELTRA Trelvik V2.  This is version 2.0.0");
    EXPECT_TRUE(form->Ribbon()->IsVisible("SplitWizardToolBtn"));
}

TEST_F(MainFormTest, StartupWindowsAreMadeOnceInOrder)
{
    Start();
    // Start alone creates the windows but shows none of them.
    const std::vector<QWidget*> windows = form->Windows().InCreationOrder();
    QStringList names;
    for (const QWidget* window : windows) {
        names << window->objectName();
        EXPECT_FALSE(window->isVisible());
    }
    // Twenty-three windows are expected, in exactly this creation order.
    const QStringList expected = {"DriverManagerForm",  "DataForm",         "SaveLayoutForm",  "MessageForm",
                                  "TrackManagerForm",   "LayoutForm",       "LoadLayoutForm",  "SetupForm",
                                  "SplitWizardForm",    "SetupCompareForm", "ChannelsForm",    "ChartForm",
                                  "TrackSelectForm",    "GraphOptionsForm", "SaveLapFileForm", "AddLabelForm",
                                  "CompareDriversForm", "MagnifyForm",      "TrackMapForm",    "TipForm",
                                  "OptionsForm",        "NotepadForm",      "TransferForm"};
    EXPECT_EQ(names, expected);
    // A second call returns the same pointers in the same order, so no window is created twice.
    form->CreateStartupWindows();
    EXPECT_EQ(form->Windows().InCreationOrder(), windows);
}

TEST_F(MainFormTest, TimersHaveTheirIntervalsAndTheStartTickEnablesThePoll)
{
    Start();
    struct Expect
    {
        Timer* timer;
        const char* name;
        int interval;
    };
    // Each timer is looked up by its object name and checked for its interval in milliseconds.
    const Expect timers[] = {{form->OpstartTimer(), "OpstartTimer", 1000},
                             {form->Timer1Sec(), "Timer1Sec", 1000},
                             {form->TimeoutTimer(), "TimeoutTimer", 5000},
                             {form->timResetErrorCounter(), "timResetErrorCounter", 3000}};
    for (const Expect& e : timers) {
        EXPECT_EQ(e.timer->objectName(), e.name);
        EXPECT_EQ(e.timer->Interval(), e.interval) << e.name;
    }
    EXPECT_EQ(form->StatusBarTimer()->objectName(), "StatusBarTimer");
    // The start tick is off until the show arms it.
    EXPECT_FALSE(form->OpstartTimer()->Enabled());
    ASSERT_NE(form->Exceptions(), nullptr); // the handler drives the reset timer
    // With showTip set, the first tick shows the tip of the day, which the tipsClosed wait below
    // relies on.
    showTip = true;
    form->show();
    EXPECT_TRUE(form->OpstartTimer()->Enabled());
    int polls = 0;
    // The device poll is replaced by a lambda that counts its calls.
    form->DevicePoll = [&] { ++polls; };
    // The real tick, one second after the show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->OpstartTimer()->Enabled(); }, 3000));
    // The tick turns itself off and starts the one-second timer.
    EXPECT_TRUE(form->Timer1Sec()->Enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tipsClosed == 1; }, 3000)); // the tick showed the tip of the day
    // Three seconds leave room for at least one one-second round of polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return polls > 0; }, 3000));
    EXPECT_FALSE(form->OpstartTimer()->Enabled());
}

TEST_F(MainFormTest, CtrlLThenADigitPicksALayout)
{
    Start();
    form->show();
    // The list holds default (0), Racing (1) and Rain (2), with default selected.
    form->LayoutCombo()->addItems({"default", "Racing", "Rain"});
    form->LayoutCombo()->setCurrentIndex(0);

    // Ctrl+L arms the layout jump and shows the digit prompt in the status bar.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(form->JumpLayout);
    EXPECT_EQ(form->Status()->Message().Text(), "Now press 0..9 to select the layout");
    EXPECT_EQ(form->Status()->Message().Image(), 106);
    // The digit 2 selects index 2, Rain, and clears both the prompt and the status text.
    QTest::keyClick(form.get(), Qt::Key_2);
    EXPECT_FALSE(form->JumpLayout);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Rain");
    EXPECT_TRUE(form->Status()->Message().Text().isEmpty());

    // Any other key ends the prompt without a choice; a digit without the prompt picks nothing.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    // A key that is not a digit ends the prompt without changing the layout.
    QTest::keyClick(form.get(), Qt::Key_X);
    EXPECT_FALSE(form->JumpLayout);
    // Without the prompt, 1 would have chosen Racing. The layout stays Rain.
    QTest::keyClick(form.get(), Qt::Key_1);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Rain");
    // A digit beyond the list clears the prompt and keeps the layout.
    form->FormKeyDown(Qt::Key_L, Qt::ControlModifier);
    // The digit 9 is past the last index, 2, so the layout is kept and the prompt is dropped.
    form->FormKeyDown(Qt::Key_9, Qt::NoModifier);
    EXPECT_EQ(form->LayoutCombo()->currentText(), "Rain");
    EXPECT_FALSE(form->JumpLayout);
}

TEST_F(MainFormTest, ReleasingIHidesTheDataWindowUnlessItsCommandIsDown)
{
    Start();
    form->show();
    QWidget* data = form->Windows().DataForm;
    data->show();
    // Releasing J has no effect on the data window.
    form->FormKeyUp(Qt::Key_J, Qt::NoModifier);
    EXPECT_TRUE(data->isVisible());
    form->Ribbon()->SetDown("InfoToolBtn", true);
    form->FormKeyUp(Qt::Key_I, Qt::NoModifier);
    EXPECT_TRUE(data->isVisible());
    form->Ribbon()->SetDown("InfoToolBtn", false);
    form->FormKeyUp(Qt::Key_I, Qt::NoModifier);
    EXPECT_FALSE(data->isVisible());
}

TEST_F(MainFormTest, CommandLineLapFilesAreTakenFromTheDocumentsRoot)
{
    // /NoStartCheck is a switch; the bare name after it is taken as a lap file.
    Start({"/NoStartCheck", "run.lap"});
    form->show();
    ASSERT_EQ(form->CommandLineFiles().size(), 1u);
    EXPECT_EQ(form->CommandLineFiles()[0].Slot, 1);
    // The relative name is resolved against the documents root and given to slot 1.
    EXPECT_EQ(form->CommandLineFiles()[0].FileName, Docs("run.lap"));
}

TEST_F(MainFormTest, DestroyClosesTheDatabase)
{
    Start();
    form->show();
    ASSERT_TRUE(form->SetupDatabase().Connected());
    // FormDestroy is called directly so the database can be checked right afterwards.
    form->FormDestroy();
    EXPECT_FALSE(form->SetupDatabase().Connected());
    // The file is free again: it can be opened exclusively by someone else.
    TSetupDatabase other;
    EXPECT_EQ(other.Open(DatabaseFile), TSetupDatabase::OpenResult::Opened);
}

TEST_F(MainFormTest, BreakInTheRepeatedErrorDialogClosesNormallyAndWritesTheSettings)
{
    Start();
    form->show();
    // Before the close, the show has not yet written the version key.
    ASSERT_FALSE(IniFile(Settings("Trelvik.ini")).ValueExists("Version", "EXEVer"));
    dialog.calls.clear();
    dialog.answers = {MessageResultNo}; // "Break"
    // Six errors in a row reach the handler, and together they must raise exactly one "Continuous
    // application bug" question.
    for (int i = 0; i < 6; ++i)
        form->Exceptions()->MyExceptionHandler("boom");
    ASSERT_EQ(dialog.Count("Continuous application bug ..."), 1);
    // Break closes the form, and that close is what stores the version and the layout name checked
    // below.
    EXPECT_FALSE(form->isVisible());
    const IniFile ini(Settings("Trelvik.ini"));
    EXPECT_EQ(ini.ReadString("Version", "EXEVer", ""), "2.0.0");
    EXPECT_EQ(ini.ReadString("Layout", "SelectedText", ""), "default");
    // The five logged errors went to the error log in the settings folder.
    EXPECT_TRUE(QFileInfo::exists(Settings("ErrorLog.txt")));
}

TEST_F(MainFormTest, CommandLineLapFileOpensIntoTheReferenceSlotWithItsListAndCommands)
{
    // The lap times are 3100, 2950 and 3050. The smallest, 2950, makes lap 2 the best lap.
    Touch(Docs("run.lap"), SlotTestImage({3100, 2950, 3050}, {2}));
    Start({"/NoStartCheck", "run.lap"});
    form->show();
    DriverSlots& driverSlots = form->Slots();
    ASSERT_TRUE(driverSlots.Data().SlotOpen(1));
    EXPECT_EQ(driverSlots.Data().OpenDriverCount(), 1);
    EXPECT_EQ(driverSlots.Data().SlotFileName(1), Docs("run.lap"));
    EXPECT_EQ(form->DriverFileLabel(1)->text(), "run.lap");
    // The ribbon shows the open file as its document and puts it first among the recent files.
    EXPECT_EQ(form->Ribbon()->DocumentName(), "run.lap");
    EXPECT_EQ(form->Ribbon()->RecentFiles().value(0), Docs("run.lap"));
    // Two runs: two headings and three laps, the best lap (2) checked alone.
    ASSERT_EQ(form->LapList(1)->count(), 5);
    EXPECT_EQ(form->LapList(1)->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(form->LapList(1)->item(1)->checkState(), Qt::Unchecked);
    // The slot's lap button shows the number of the checked lap.
    EXPECT_EQ(form->DriverLapButton(1)->text(), "2");
    EXPECT_TRUE(form->Ribbon()->IsEnabled("SaveBarBtn"));
    // With the reference slot filled, the first comparison slot can be opened but the second
    // cannot yet.
    EXPECT_TRUE(form->Ribbon()->IsEnabled("OpenComp1BarBtn"));
    EXPECT_FALSE(form->Ribbon()->IsEnabled("OpenComp2BarBtn"));
    EXPECT_TRUE(form->Ribbon()->IsVisible("CloseDriver1BarBtn"));

    // Closing slot 1 empties its label, its lap list and its commands, and hides its own close
    // button.
    form->Ribbon()->Click("CloseDriver1BarBtn");
    EXPECT_FALSE(driverSlots.Data().SlotOpen(1));
    EXPECT_EQ(form->DriverFileLabel(1)->text(), NoFileText());
    EXPECT_EQ(form->LapList(1)->count(), 0);
    EXPECT_FALSE(form->Ribbon()->IsEnabled("SaveBarBtn"));
    EXPECT_FALSE(form->Ribbon()->IsVisible("CloseDriver1BarBtn"));
}

TEST_F(MainFormTest, OnlyTheHighestOpenSlotOffersItsCloseButtonsAndTheyClose)
{
    // With a.lap in slot 1 and b.lap in slot 2, slot 2 is the highest open slot.
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950}));
    Touch(Docs("b.lap"), SlotTestImage({3000, 3050}));
    Start({"a.lap", "b.lap"});
    form->show();
    DriverSlots& driverSlots = form->Slots();
    ASSERT_EQ(driverSlots.Data().OpenDriverCount(), 2);
    // Each close button is found by object name, with the slot number in place of %1.
    auto panelClose = [this](int n) {
        return form->findChild<QPushButton*>(QStringLiteral("agbCloseDriver%1").arg(n));
    };
    auto barClose = [this](int n) {
        return form->findChild<QToolButton*>(QStringLiteral("CloseDriver%1BarBtnControl").arg(n));
    };
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(panelClose(n), nullptr);
        ASSERT_NE(barClose(n), nullptr);
    }
    struct Expect
    {
        int slot;
        bool offered;
    };
    // Only slot 2, the highest open slot, offers close buttons, both on the laps panel and on the
    // driver bar.
    for (const Expect& e : {Expect{1, false}, Expect{2, true}, Expect{3, false}}) {
        SCOPED_TRACE(e.slot);
        EXPECT_EQ(panelClose(e.slot)->isEnabled(), e.offered);
        EXPECT_EQ(barClose(e.slot)->isVisible(), e.offered);
    }

    // The laps panel's button closes slot 2; then slot 1 is the one offered, and the driver bar's button closes it.
    QTest::mouseClick(panelClose(2), Qt::LeftButton);
    EXPECT_FALSE(driverSlots.Data().SlotOpen(2));
    EXPECT_TRUE(panelClose(1)->isEnabled());
    EXPECT_FALSE(panelClose(2)->isEnabled());
    ASSERT_TRUE(barClose(1)->isVisible());
    EXPECT_FALSE(barClose(2)->isVisible());
    // The driver bar's button closes slot 1, after which no slot offers a close button.
    QTest::mouseClick(barClose(1), Qt::LeftButton);
    EXPECT_FALSE(driverSlots.Data().SlotOpen(1));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(panelClose(n)->isEnabled());
        EXPECT_FALSE(barClose(n)->isVisible());
    }
}

TEST_F(MainFormTest, OpenDialogStartsInTheDocumentsRootThenWhereEachSlotLastOpened)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950}));
    // A path is stored only for slot 2, so slot 1 has to fall back to a default start folder.
    Touch(Settings("Trelvik.ini"),
          "[Setup]\nLapFilePath2=" + Docs("old/b.lap").toUtf8() + "\n[Layout]\nSelectedText=default\n");
    ScriptedFileDialog files;
    // The scripted file dialog replaces the real one. It records each request and answers from its
    // queue.
    fileDialog = &files;
    Start();
    form->show();
    // One answer is queued. The second open finds the queue empty and is cancelled.
    files.QueueAnswer(Docs("a.lap"));
    form->Ribbon()->Click("OpenRefBarBtn");
    ASSERT_TRUE(form->Data().SlotOpen(1));
    form->Ribbon()->Click("OpenComp1BarBtn"); // cancelled
    ASSERT_EQ(files.Requests().size(), 2u);
    // Slot 1 has no stored path: its dialog starts in the documents root, not in the working folder.
    EXPECT_EQ(QDir::cleanPath(files.Requests()[0].startFile), QDir::cleanPath(DocumentsRoot));
    // Slot 2 starts at the file the settings kept for it.
    EXPECT_EQ(files.Requests()[1].startFile, Docs("old/b.lap"));

    form->close();
    const IniFile ini(Settings("Trelvik.ini"));
    // The close stores slot 1's new file, keeps slot 2's untouched path, and writes slot 3 as an
    // empty key.
    EXPECT_EQ(ini.ReadString("Setup", "LapFilePath1", ""), Docs("a.lap"));
    EXPECT_EQ(ini.ReadString("Setup", "LapFilePath2", ""), Docs("old/b.lap"));
    // The "unset" default tells a missing key apart from an empty one. The empty result shows the
    // key was written, empty.
    EXPECT_EQ(ini.ReadString("Setup", "LapFilePath3", "unset"), "");
}

TEST_F(MainFormTest, ChannelSetupCommandShowsTheDialogModallyAndOkRenamesTheChannelCommands)
{
    Start();
    form->show();
    EXPECT_EQ(form->Ribbon()->Caption("RPMToolBtn"), "Engine RPM");
    EXPECT_EQ(form->Ribbon()->Caption("blbICR"), "ICR");
    ChannelSetupDialog* channels = form->ChannelsDialog();
    ASSERT_NE(channels, nullptr);
    bool wasModal = false;
    // The single-shot is queued before the click and runs once the dialog's modal loop is turning.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == channels;
        QTableWidget* grid = channels->ChannelsGrid();
        // Row 1's short name is the caption of the Speed command, as the caption check below
        // shows.
        grid->item(1, ChannelSetupDialog::ColShort)->setText("Velocity");
        QTest::mouseClick(channels->OkBtn(), Qt::LeftButton);
    });
    form->Ribbon()->Click("ChannelSetupToolBtn");
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(channels->isVisible());
    EXPECT_EQ(form->Ribbon()->Caption("SpeedToolBtn"), "Velocity");
    // OK both renames the command and stores the new name in Channels.ini.
    EXPECT_EQ(IniFile(Settings("Channels.ini")).ReadString("Speed", "ShortName", ""), "Velocity");
}

TEST_F(MainFormTest, ALapWhoseCompanionDataIsCutShortIsFilledAndReportedAsNotUpdated)
{
    // The g-force file ends inside lap 2's samples: lap 1 reads whole, lap 2 does not.
    GfcFileBuilder gfc;
    // Lap 0 gets one sample, and laps 1 and 2 get 600 samples each.
    gfc.AddLapG(0, 0, {0.1}, {0.1});
    for (uint16_t lap = 1; lap <= 2; ++lap)
        gfc.AddLapG(lap, 3100, std::vector<double>(600, 0.2), std::vector<double>(600, 0.1));
    const QByteArray whole = gfc.Build();
    LapSetWriter set(SlotTestImage({3100, 3000}, {}, 0x04));
    // The companion file loses its last 100 bytes, so its end falls inside lap 2's samples.
    set.AddCompanion("gfc", whole.left(whole.size() - 100));
    QDir().mkpath(Docs(""));
    // The set is written to the documents root as t, which the start then opens as t.lap.
    ASSERT_TRUE(set.writeLapSet(Docs(""), "t"));
    Start({"t.lap"});
    form->show();
    ASSERT_TRUE(form->Data().SlotOpen(1));
    const TGfcFile& file = *form->Data().SlotGfcFile(1);
    ASSERT_FALSE(file.Lap(1)->m_PastFileEnd);
    ASSERT_TRUE(file.Lap(2)->m_PastFileEnd);

    // The spy counts each ViewDataFailed signal raised by the session's notifier.
    QSignalSpy failed(&form->Data().Notifier(), &SessionNotifier::ViewDataFailed);
    struct Case
    {
        int lap;
        bool reported;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        // The status text and the spy are reset so that each lap's result stands on its own.
        form->Status()->ClearStatusText();
        failed.clear();
        form->Data().SetViewLap(1, c.lap);
        form->Data().UpdateViewData(1, c.lap);
        // The channels are filled either way.
        EXPECT_EQ(form->Data().DriverViewingLap(1)->m_LapNumber, c.lap);
        EXPECT_GT(form->Data().DriverViewingLap(1)->m_GraphData[0].GetLength(), 0u) << c.lap;
        // Only lap 2, the lap cut short, raises the signal.
        EXPECT_EQ(failed.size(), c.reported ? 1 : 0) << c.lap;
        if (c.reported) {
            // The cut lap also reports its error in the status bar.
            EXPECT_EQ(form->Status()->Message().Text(), "Error detected in external file. Graph not updated!");
            EXPECT_EQ(form->Status()->Message().Image(), 76);
        } else {
            EXPECT_TRUE(form->Status()->Message().Text().isEmpty()) << c.lap;
        }
    }
}

TEST_F(MainFormTest, OnlyTheChannelCommandsOfTheNamedRowsTakeTheirRowsShortNames)
{
    Start();
    form->show();
    struct Row
    {
        const char* section;
        const char* button;
        bool renamed;
    };
    // Ten of the fourteen rows name a command that takes the row's short name. The last four must
    // keep their captions.
    const Row rows[] = {{"Engine RPM", "RPMToolBtn", true},       {"Speed", "SpeedToolBtn", true},
                        {"Temp 1", "Temp1ToolBtn", true},         {"Temp 2", "Temp2ToolBtn", true},
                        {"Temp 3", "Temp3ToolBtn", true},         {"Ambient Temp", "TempEnvToolBtn", true},
                        {"Power Valve", "PValveToolBtn", true},   {"Gear", "GearToolBtn", true},
                        {"Lambda", "LambdaToolBtn", true},        {"Inverse corner radius", "blbICR", true},
                        {"Longitude", "LongitudeToolBtn", false}, {"Latitude", "LatitudeToolBtn", false},
                        {"Slip", "SlipToolBtn", false},           {"Brake", "BrakeToolBtn", false}};
    // The captions are recorded before anything is written, so the unrenamed commands can be
    // compared with them afterwards.
    QHash<QString, QString> before;
    {
        IniFile ini(Settings("Channels.ini"));
        for (const Row& r : rows) {
            before[r.button] = form->Ribbon()->Caption(r.button);
            ini.WriteString(r.section, "ShortName", QStringLiteral("Renamed %1").arg(r.section));
        }
        // UpdateFile writes the changes to disk before the form reads the file again, and the
        // block closes the IniFile.
        ASSERT_TRUE(ini.UpdateFile());
    }
    // GetChannels reads the set-up again and renames the commands that follow it.
    form->GetChannels();
    for (const Row& r : rows) {
        const QString expected = r.renamed ? QStringLiteral("Renamed %1").arg(r.section) : before[r.button];
        EXPECT_EQ(form->Ribbon()->Caption(r.button), expected) << r.section;
    }
}

TEST_F(MainFormTest, FirstStartStoresTheDefaultChannelSetupAndTheTyreCommandsShowTheirColours)
{
    // The installation's set-up file holds a comment and no channel: the first start stores the defaults there, one
    // section for each of the 27 rows the dialog shows.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_STAGED_DATA_DIR "/Channels.ini"), roots.installData + "/Channels.ini"));
    Start();
    form->show();
    ASSERT_TRUE(form->NewInstall);
    const QString scheme = form->Ribbon()->SchemeName();
    {
        const IniFile ini(Settings("Channels.ini"));
        // The first start writes 27 sections, one for each row the dialog shows.
        EXPECT_EQ(ini.ReadSections().size(), 27);
        EXPECT_EQ(ini.ReadString("Speed", "ShortName", ""), "Speed");
        EXPECT_EQ(ini.ReadString("FR Temp", "ShortName", ""), "FR / Steering");
        // The colour keys depend on the ribbon's scheme name, so they are built from the scheme in
        // force.
        EXPECT_EQ(ini.ReadInteger("FR Temp", ChannelSetup::ToKey(scheme, 5), -1), 0x00E8E8);
        EXPECT_EQ(ini.ReadInteger("Delta Time", ChannelSetup::FromKey(scheme, 30), -1), 0x004000);
    }
    EXPECT_EQ(form->Ribbon()->Caption("SpeedToolBtn"), "Speed");

    // Each tyre command shows the kart from above with its corner's tyre in its curve colour, the other tyres pale.
    struct Tyre
    {
        const char* button;
        int row;
        QPoint tyre; // a pixel inside the corner's tyre at 16 px
    };
    // The front tyres lie in pixel row 4 and the rear tyres in row 12; the right tyres lie in
    // column 13 and the left in column 2.
    const Tyre tyres[] = {{"FRToolBtn", 5, {13, 4}}, {"FLToolBtn", 6, {2, 4}}, {"RRToolBtn", 7, {13, 12}},
                          {"RLToolBtn", 8, {2, 12}}};
    for (const Tyre& t : tyres) {
        // Each command's icon is rendered at 16 by 16 pixels before its pixels are sampled.
        const QImage glyph = form->Ribbon()->Action(t.button)->icon().pixmap(16, 16).toImage();
        ASSERT_EQ(glyph.size(), QSize(16, 16)) << t.button;
        // The row's curve colour is converted from its stored Windows form into a QColor for
        // comparison.
        const QColor colour = FromWindowsColour(form->Channels().GetColor(t.row, false));
        for (const Tyre& other : tyres) {
            if (&other == &t) {
                EXPECT_EQ(glyph.pixelColor(other.tyre), colour) << t.button;
            } else {
                // The other three tyres show one fixed pale colour.
                EXPECT_EQ(glyph.pixelColor(other.tyre), QColor(0xdd, 0xe6, 0xf0)) << t.button << " at " << other.button;
            }
        }
    }

    // Later starts keep what the user stored.
    form->close();
    // The user's edit is made between two starts.
    IniFile edited(Settings("Channels.ini"));
    edited.WriteString("Speed", "ShortName", "Velocity");
    ASSERT_TRUE(edited.UpdateFile());
    Start();
    form->show();
    EXPECT_FALSE(form->NewInstall);
    // The second start is no new install, so it keeps the user's Velocity both in the file and on
    // the command.
    EXPECT_EQ(form->Ribbon()->Caption("SpeedToolBtn"), "Velocity");
    EXPECT_EQ(IniFile(Settings("Channels.ini")).ReadString("Speed", "ShortName", ""), "Velocity");
}

TEST_F(MainFormTest, AnActiveGraphWindowShowsItsAxisLocksZerolineAndAcceleratingOnTheRibbon)
{
    Start();
    form->show();
    CommandBar& ribbon = *form->Ribbon();
    struct Case
    {
        const char* button;
        int channel;
        bool xAuto, yAuto, zeroline, accelerating;
        bool acceleratingOffered; // only the X-Y windows offer "Only Accelerating"
    };
    // The RPM window has a locked X axis and a zeroline. The speed-over-RPM window has a locked Y
    // axis and only-accelerating, and as an X-Y window it also offers that option.
    for (const Case c : {Case{"RPMToolBtn", 1, false, true, true, false, false},
                         Case{"SpeedRPMToolBtn", GraphChSpeedRpm, true, false, false, true, true}}) {
        // A record as a loaded layout leaves it.
        TGraphWindowRec& rec = form->Views().GraphForms[size_t(c.channel)];
        rec.Width = 400;
        rec.Height = 200;
        rec.ZoomMode = ZoomModeSnap;
        rec.XAutoScale = c.xAuto;
        rec.YAutoScale = c.yAuto;
        rec.Zeroline = c.zeroline;
        rec.Accelerating = c.accelerating;
        // The command is enabled by hand so that the click is accepted.
        ribbon.SetEnabled(c.button, true);
        ribbon.Click(c.button);
        ASSERT_NE(rec.Form, nullptr) << c.button;
        EXPECT_EQ(form->Views().ActiveGraphChannel, c.channel);
        // A locked axis presses its lock command and enables its change command. An auto-scaled
        // axis does neither.
        EXPECT_EQ(ribbon.Down("btnLockXAxis"), !c.xAuto) << c.button;
        EXPECT_EQ(ribbon.IsEnabled("btnChangeXAxis"), !c.xAuto) << c.button;
        EXPECT_EQ(ribbon.Down("btnLockYAxis"), !c.yAuto) << c.button;
        EXPECT_EQ(ribbon.IsEnabled("btnChangeYAxis"), !c.yAuto) << c.button;
        EXPECT_EQ(ribbon.Down("ZerolineCheck"), c.zeroline) << c.button;
        EXPECT_EQ(ribbon.Down("AcceleratingCheck"), c.accelerating) << c.button;
        EXPECT_EQ(ribbon.IsEnabled("AcceleratingCheck"), c.acceleratingOffered) << c.button;
    }
}

TEST_F(MainFormTest, CloseAllClosesEveryGraphWindowAndIsOfferedOnlyWhileOneIsOpen)
{
    Start();
    form->show();
    CommandBar& ribbon = *form->Ribbon();
    QMdiArea& area = *form->ChildArea();
    // Posted deleteLater requests are only carried out when DeferredDelete events are sent
    // explicitly. Three rounds let deletions that post further events settle.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };
    // With no graph window open, Close All is greyed.
    EXPECT_FALSE(ribbon.IsEnabled("CloseAllToolBtn"));

    const struct
    {
        const char* button;
        int channel;
    } windows[] = {{"RPMToolBtn", 1}, {"SpeedToolBtn", 2}, {"SpeedRPMToolBtn", GraphChSpeedRpm}};
    for (const auto& w : windows) {
        ribbon.SetEnabled(w.button, true);
        ribbon.Click(w.button);
        ASSERT_NE(form->Views().GraphForms[size_t(w.channel)].Form, nullptr) << w.button;
    }
    EXPECT_TRUE(ribbon.IsEnabled("CloseAllToolBtn"));

    // One window closed through its own frame leaves the command for the others.
    area.subWindowList(QMdiArea::CreationOrder).first()->close();
    settle();
    EXPECT_EQ(form->Views().GraphForms[1].Form, nullptr);
    EXPECT_TRUE(ribbon.IsEnabled("CloseAllToolBtn"));

    ribbon.Click("CloseAllToolBtn");
    settle();
    for (const auto& w : windows) {
        EXPECT_EQ(form->Views().GraphForms[size_t(w.channel)].Form, nullptr) << w.button;
        // Close All also releases every window's command button.
        EXPECT_FALSE(ribbon.Down(w.button)) << w.button;
    }
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // No records, no subwindows and a window count of zero are left behind.
    EXPECT_EQ(form->Views().GraphWindowCount, 0);
    EXPECT_FALSE(ribbon.IsEnabled("CloseAllToolBtn"));

    // The last window closed by hand takes the command away too.
    ribbon.Click("SpeedToolBtn");
    ASSERT_NE(form->Views().GraphForms[2].Form, nullptr);
    EXPECT_TRUE(ribbon.IsEnabled("CloseAllToolBtn"));
    // The only window is closed through its frame, which takes the command away.
    area.subWindowList().first()->close();
    settle();
    EXPECT_FALSE(ribbon.IsEnabled("CloseAllToolBtn"));
}

TEST_F(MainFormTest, TheStartTickShowsTheNextTipAndClosingKeepsShowAtStartupForTheOptions)
{
    struct Case
    {
        const char* stored; // "TipNumber" in the settings
        int shown;
    };
    // 7 gives tip 8. Stored values of 31, 40 and the largest int all restart at tip 0, the last
    // without overflowing. A negative value gives tip 31.
    for (const Case c : {Case{"7", 8}, Case{"31", 0}, Case{"40", 0}, Case{"2147483647", 0}, Case{"-5", 31}}) {
        SCOPED_TRACE(c.stored);
        QDir().mkpath(roots.dataHome + "/VELTRA");
        Touch(Settings("Trelvik.ini"), QByteArray("[Setup]\nTipNumber=") + c.stored + "\n[Layout]\nSelectedText=x\n");
        showTip = true;
        Start();
        form->show();
        form->OpstartTimer()->SetEnabled(false); // the tick runs here, once, by hand
        // With closeTips off, the tip stays up for the queued lambda to read and dismiss.
        closeTips = false;
        TTipForm* tip = form->Windows().TipForm;
        bool wasModal = false;
        QString shownText, afterNext;
        QTimer::singleShot(0, tip, [&] {
            wasModal = QApplication::activeModalWidget() == tip;
            shownText = tip->HTMLabel->text();
            // Unchecking this box turns off tips at start, which the TipEnable check below
            // confirms.
            tip->ShowTipofDayCheck->click(); // no more tips at start
            QTest::mouseClick(tip->NextBtn, Qt::LeftButton);
            afterNext = tip->HTMLabel->text();
            QTest::mouseClick(tip->CancelBtn, Qt::LeftButton);
        });
        form->OpstartTimerTimer();
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(shownText, TipText(c.shown));
        // Next moves one tip on and wraps to 0 after the last tip.
        EXPECT_EQ(afterNext, TipText((c.shown + 1) % TipCount));
        EXPECT_FALSE(form->TipEnable);
        // The stored number is the tip after the one shown, so the next start continues from
        // there.
        EXPECT_EQ(form->TipNumber, (c.shown + 1) % TipCount);
        EXPECT_TRUE(form->Timer1Sec()->Enabled());

        // The options show the tip unchecked now; the next tick shows no tip.
        bool tipOption = true;
        // The options dialog is opened only to read its tip box, then cancelled.
        QTimer::singleShot(0, form->Windows().OptionsForm, [&] {
            tipOption = form->Windows().OptionsForm->TipOptionCheck->isChecked();
            QTest::mouseClick(form->Windows().OptionsForm->CancelBtn, Qt::LeftButton);
        });
        form->Ribbon()->Click("OptionsBtn");
        EXPECT_FALSE(tipOption);
        closeTips = true;
        // A second tick shows no tip now that tips are switched off, so tipsClosed stays 0.
        form->OpstartTimerTimer();
        EXPECT_EQ(tipsClosed, 0);

        form->close();
        const IniFile ini(Settings("Trelvik.ini"));
        // The close writes the advanced number along with the TipOfDay flag, now off.
        EXPECT_EQ(ini.ReadInteger("Setup", "TipNumber", -1), (c.shown + 1) % TipCount);
        EXPECT_FALSE(ini.ReadBool("Setup", "TipOfDay", true));
        // The file is removed so that each case starts from its own settings.
        QFile::remove(Settings("Trelvik.ini"));
    }
}

TEST_F(MainFormTest, TheTipOfTheDayWaitsUntilAnOpenQuestionIsAnswered)
{
    showTip = true;
    Start();
    form->show();
    form->OpstartTimer()->SetEnabled(false); // the tick runs here, by hand
    QDialog question(form.get());
    bool tipUnderQuestion = true;
    QTimer::singleShot(0, &question, [&] {
        form->OpstartTimerTimer(); // the tick comes while the question is open
        // While the question is open, the tick must not show the tip, even after waiting 600 ms.
        QTest::qWait(600);
        tipUnderQuestion = form->Windows().TipForm->isVisible() || tipsClosed > 0;
        question.reject();
    });
    question.exec();
    EXPECT_FALSE(tipUnderQuestion);
    // Once the question is answered the tip comes up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tipsClosed == 1; }, 3000));
}

TEST_F(MainFormTest, OptionsFromTheApplicationMenuStoreTheStartFlagsIntoTheSettings)
{
    showTip = true; // the flag stays as the settings gave it; the start-up tick does not run
    Start();
    form->show();
    form->OpstartTimer()->SetEnabled(false);
    TOptionsForm* options = form->Windows().OptionsForm;
    ASSERT_TRUE(form->Ribbon()->CommandsIn("", "Application Menu").contains("OptionsBtn"));
    struct Case
    {
        bool store;
        bool tip, splash, update; // the flags afterwards
    };
    // Cancel leaves the flags as they were at start: tip on, splash on, update off. OK stores the
    // edited flags: tip off, splash off, update on.
    for (const Case c : {Case{false, true, true, false}, Case{true, false, false, true}}) {
        bool wasModal = false;
        QTimer::singleShot(0, options, [&] {
            wasModal = QApplication::activeModalWidget() == options;
            // The dialog opens showing the form's current flags.
            EXPECT_EQ(options->TipOptionCheck->isChecked(), form->TipEnable);
            EXPECT_EQ(options->ShowSplashOptionCheck->isChecked(), form->SplashEnable);
            EXPECT_EQ(options->CheckUpdateOptionCheck->isChecked(), form->UpdateEnable);
            options->TipOptionCheck->setChecked(false);
            options->ShowSplashOptionCheck->setChecked(false);
            options->CheckUpdateOptionCheck->setChecked(true);
            QTest::mouseClick(c.store ? options->OkBtn : options->CancelBtn, Qt::LeftButton);
        });
        form->Ribbon()->Click("OptionsBtn");
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(form->TipEnable, c.tip);
        EXPECT_EQ(form->SplashEnable, c.splash);
        EXPECT_EQ(form->UpdateEnable, c.update);
    }
    form->close();
    const IniFile ini(Settings("Trelvik.ini"));
    // Only the flags that OK accepted reach the settings at close.
    EXPECT_FALSE(ini.ReadBool("Setup", "TipOfDay", true));
    EXPECT_FALSE(ini.ReadBool("Setup", "ShowSplash", true));
    EXPECT_TRUE(ini.ReadBool("Setup", "CheckUpdate", false));
    // The program start reads the splash flag on its own.
    EXPECT_FALSE(ReadShowSplash(Settings("Trelvik.ini")));
}

TEST_F(MainFormTest, TheUpdateGroupShowsTheRevisionNotesOfTheHelpFolder)
{
    Start();
    form->show();
    ASSERT_TRUE(form->Ribbon()->CommandsIn("Help", "Update").contains("RevisionNotesBtn"));
    // Notes saved by an older editor: Windows-1252 with CR LF.
    Touch(HelpFolder + "version.txt", "Trelvik V2\r\n- Dansk tekst: \xE6\xF8\xE5\r\n");
    // The notes dialog is opened modally, read by the queued lambda, and cancelled.
    TNotepadForm* notes = form->Windows().NotepadForm;
    bool wasModal = false;
    QString text;
    QTimer::singleShot(0, notes, [&] {
        wasModal = QApplication::activeModalWidget() == notes;
        text = notes->AdvMemo->toPlainText();
        QTest::mouseClick(notes->CancelBtn, Qt::LeftButton);
    });
    form->Ribbon()->Click("RevisionNotesBtn");
    EXPECT_TRUE(wasModal);
    // The CR LF line ends arrive as plain LF, and the 8-bit bytes are read as the letters the
    // expectation names.
    EXPECT_EQ(text, QString::fromUtf8("Trelvik V2\n- Dansk tekst: æøå"));
}

TEST_F(MainFormTest, ModifyLabelOpensTheLabelDialogOnTheLabelsCaption)
{
    // A lap to draw: labels are picked on a chart that shows data.
    Touch(Docs("run.lap"), SlotTestImage({3100, 2950, 3050}, {2}));
    Start({"run.lap"});
    form->show();
    CommandBar& ribbon = *form->Ribbon();
    // The RPM command is enabled by hand and opens the graph window for channel 1.
    ribbon.SetEnabled("RPMToolBtn", true);
    ribbon.Click("RPMToolBtn");
    auto* graph = dynamic_cast<TGraphForm*>(form->Views().GraphForms[1].Form);
    ASSERT_NE(graph, nullptr);
    // The window is waited for until it is exposed, so the chart has its real size before
    // positions are computed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
    Chart& chart = graph->RChart();
    TAddLabelForm* dialog = form->Windows().AddLabelForm;
    struct Case
    {
        bool add;
        const char* after;
    };
    for (const Case c : {Case{false, "Apex"}, Case{true, "Late apex"}}) {
        ASSERT_GT(chart.ItemCount(), 0);
        // Every round starts with a single fresh "Apex" label.
        chart.RemoveAllTextLabels();
        // The middle pixel of the chart is turned into chart coordinates, which are then used to
        // place the label.
        const QPointF middle = chart.M2R(1, chart.width() / 2, chart.height() / 2);
        const int n = chart.AddTextLabel(middle.x(), middle.y(), QStringLiteral("Apex"));
        ASSERT_GE(n, 1);
        // The Modify Label command is pressed so that a click on a label opens the dialog.
        ribbon.SetDown("ModifyLabelPopup", true);
        bool wasModal = false;
        QString shown;
        QTimer::singleShot(0, dialog, [&] {
            wasModal = QApplication::activeModalWidget() == dialog;
            shown = dialog->LabelEdit->text();
            dialog->LabelEdit->setText("Late apex");
            QTest::mouseClick(c.add ? dialog->OkBtn : dialog->MidBtn, Qt::LeftButton);
        });
        // The click lands on the label's own pixel position.
        QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.TextLabelPixelPos(n).toPoint());
        EXPECT_TRUE(wasModal) << c.add;
        EXPECT_EQ(shown, "Apex");
        // OK takes the edited text, "Late apex". MidBtn leaves the caption as "Apex".
        EXPECT_EQ(chart.TextLabel(n).Caption, c.after);
        // Either button releases the Modify Label command.
        EXPECT_FALSE(ribbon.Down("ModifyLabelPopup"));
    }
}

TEST_F(MainFormTest, AboutTellsTheVersionAndCountsDownOnASplashOfItsOwn)
{
    Start();
    form->show();
    QStringList countdown;
    // The sleep hook checks the one-second step and records the lines of any visible splash at
    // that moment.
    whileAsleep = [&](int ms) {
        EXPECT_EQ(ms, 1000);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* splash = dynamic_cast<TSplashForm*>(widget); splash && splash->isVisible())
                countdown << splash->LineText(1) + "/" + splash->LineText(2);
    };
    form->Ribbon()->Click("AboutToolBtn");
    // Three one-second steps count down 3, 2, 1, with the version shown on the first line.
    EXPECT_EQ(countdown, QStringList({"2.0.0/3", "2.0.0/2", "2.0.0/1"}));
    EXPECT_EQ(form->Status()->Message().Text(), "Current version is 2.0.0");
    EXPECT_EQ(form->Status()->Message().Image(), 63);
    EXPECT_FALSE(form->Ribbon()->Down("AboutToolBtn"));
    // No splash window is left among the top-level widgets once the countdown ends.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TSplashForm*>(widget), nullptr);
}
