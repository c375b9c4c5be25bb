// Tests of the language commands inside the real main window: the stored code, the restart notice, the one restart,
// and a language whose file is missing (offscreen).
#include "MainFormFixture.h"

#include "app/CommandCatalog.h"
#include "app/MessageTranslator.h"
#include "app/Settings.h"
#include "library/setup/SetupCompareForm.h"
#include "library/setup/SetupForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

class LanguageTest : public MainFormTest
{
protected:
    void StartShown()
    {
        Start();
        form->show();
        form->TipEnable = false;
        dialog.calls.clear();
    }
    static QString StoredCode() { return ReadLanguageCode(SettingsFolder + LanguageSettingsFileName); }
    static bool SprogExists() { return QFileInfo::exists(SettingsFolder + LanguageSettingsFileName); }
};

} // namespace

TEST_F(LanguageTest, GermanWritesItsCodeShowsTheNoticeAndAsksForOneRestart)
{
    StartShown();
    Touch(LanguageFolder + "Trelvik.DE", "[MainForm]\nExitBarBtn=&Beenden\n");
    form->Ribbon()->Click(Cmd::GermanToolBtn);
    EXPECT_EQ(StoredCode(), "DE");
    EXPECT_EQ(localizer.CurrentExt(), "DE");
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].caption, "Translation");
    EXPECT_EQ(dialog.calls[0].text, "To translate all active windows you need to restart Trelvik.");
    EXPECT_EQ(dialog.calls[0].picture, 0);
    EXPECT_EQ(dialog.calls[0].no, "OK");
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::GermanToolBtn));

    // English is built in: it needs no file and stores its own code.
    form->Ribbon()->Click(Cmd::EnglishToolBtn);
    EXPECT_EQ(StoredCode(), "EN");
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    EXPECT_EQ(restarts, 2);
}

TEST_F(LanguageTest, ALanguageWithoutItsFileSaysSoAndChangesNothing)
{
    StartShown();
    const bool storedBefore = SprogExists();
    const QString codeBefore = StoredCode();
    ASSERT_FALSE(QFileInfo::exists(LanguageFolder + "Trelvik.ITA"));
    form->Ribbon()->Click(Cmd::ItalianToolBtn);
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].caption, "Translation");
    EXPECT_TRUE(dialog.calls[0].text.contains("Trelvik.ITA")) << dialog.calls[0].text.toStdString();
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(SprogExists(), storedBefore);
    EXPECT_EQ(StoredCode(), codeBefore);
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn)); // the language in force stays pressed
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::ItalianToolBtn));
}

// A language file that is there but is no INI text (UTF-16 cut in a character) is named with its reason, and nothing
// changes: no code stored, no restart, the language in force pressed.
TEST_F(LanguageTest, ADamagedLanguageFileIsNamedWithItsReasonAndChangesNothing)
{
    StartShown();
    const QString codeBefore = StoredCode();
    const QByteArray damaged("\xFF\xFE[\0M\0]\0\r", 7);
    Touch(LanguageFolder + "Trelvik.DE", damaged);
    form->Ribbon()->Click(Cmd::GermanToolBtn);
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].caption, "File Damaged...");
    EXPECT_TRUE(dialog.calls[0].text.contains("Trelvik.DE")) << dialog.calls[0].text.toStdString();
    EXPECT_TRUE(dialog.calls[0].text.contains("middle of a character")) << dialog.calls[0].text.toStdString();
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(StoredCode(), codeBefore);
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::GermanToolBtn));
    QFile after(LanguageFolder + "Trelvik.DE");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), damaged);
}

// A language chosen in "Sprog.ini" whose file is missing, or holds no texts, starts the program in English with a
// short notice naming the file; "Sprog.ini" keeps the choice. A chosen language whose file works, and English, start
// without one.
TEST_F(LanguageTest, AChosenLanguageWithoutAUsableFileStartsInEnglishWithANotice)
{
    struct Case
    {
        QByteArray code;
        QByteArray languageFile; // written as "Trelvik.DE" when not empty
        const char* notice; // empty: none
        const char* extension; // in force after the start
    };
    const Case cases[] = {
        {"ITA", "", "is missing. Trelvik uses English.", "NTV"},
        {"DE", "[MainForm]\n", "cannot be read or holds no texts. Trelvik uses English.", "NTV"},
        {"DK", "", "", "DAN"},
        {"EN", "", "", "NTV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The installation's language files are copied into the documents' Language folder, which the program reads.
        const QString language = roots.documentsBase + "/VELTRA/Language/";
        QFile::remove(roots.installData + "/Language/Trelvik.DE");
        QFile::remove(language + "Trelvik.DE");
        if (!c.languageFile.isEmpty())
            Touch(language + "Trelvik.DE", c.languageFile);
        const QByteArray sprog = "[Sprog]\r\nValg=" + c.code + "\r\n";
        Touch(roots.dataHome + "/VELTRA/Sprog.ini", sprog);
        dialog.calls.clear();
        Start();
        form->show();
        form->TipEnable = false;
        EXPECT_EQ(localizer.CurrentExt(), c.extension);
        EXPECT_EQ(dialog.Count("File Damaged..."), 0);
        if (*c.notice) {
            ASSERT_EQ(dialog.Count("Translation"), 1);
            const auto call = std::find_if(dialog.calls.begin(), dialog.calls.end(),
                                           [](const DialogCall& d) { return d.caption == "Translation"; });
            EXPECT_TRUE(call->text.contains(c.notice) && call->text.contains("Trelvik." + c.code.left(2)))
                << call->text.toStdString();
            EXPECT_EQ(call->picture, MessagePictureNotice);
            EXPECT_EQ(call->no, "OK");
            EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
        } else {
            EXPECT_EQ(dialog.Count("Translation"), 0);
        }
        form->close();
        QFile kept(SettingsFolder + LanguageSettingsFileName);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), sprog);
        EXPECT_EQ(restarts, 0);
    }
}

TEST_F(LanguageTest, ALanguageFileWithoutUsableTextsIsRefusedWhole)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* caption;
        const char* says;
    };
    const QByteArray line("[MainForm]\nExitBarBtn=&Beenden\n");
    const Case cases[] = {
        {"empty", QByteArray(), "Translation", "cannot be read or holds no texts"},
        {"no section or key", QByteArray("Beenden\n; only a comment\n"), "Translation",
         "cannot be read or holds no texts"},
        {"binary data around a text line", QByteArray::fromHex("7f454c460000010a") + line + QByteArray(4, '\0'),
         "File Damaged...", "binary data"},
    };
    StartShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.calls.clear();
        Touch(LanguageFolder + "Trelvik.DE", c.bytes);
        ASSERT_TRUE(WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, "EN", nullptr));
        form->Ribbon()->Click(Cmd::GermanToolBtn);
        ASSERT_EQ(dialog.calls.size(), 1u);
        EXPECT_EQ(dialog.calls[0].caption, c.caption);
        EXPECT_TRUE(dialog.calls[0].text.contains(c.says))
            << dialog.calls[0].text.toStdString();
        EXPECT_TRUE(dialog.calls[0].text.contains("Trelvik.DE"));
        EXPECT_EQ(restarts, 0);
        EXPECT_EQ(StoredCode(), "EN");
        EXPECT_EQ(localizer.CurrentExt(), "NTV");
        EXPECT_EQ(form->Ribbon()->Caption(Cmd::ExitBarBtn), "E&xit");
        EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
    }
}

TEST_F(LanguageTest, AChoiceThatCannotBeStoredSaysSoAndStaysInTheLanguageInForce)
{
    StartShown();
    Touch(LanguageFolder + "Trelvik.DE", "[MainForm]\nExitBarBtn=&Beenden\n");
    // Something that is no file stands where "Sprog.ini" belongs: the code cannot be written there.
    QFile::remove(SettingsFolder + LanguageSettingsFileName);
    ASSERT_TRUE(QDir().mkpath(SettingsFolder + LanguageSettingsFileName));
    form->Ribbon()->Click(Cmd::GermanToolBtn);
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].caption, "Translation");
    EXPECT_TRUE(dialog.calls[0].text.startsWith("The language could not be saved: "))
        << dialog.calls[0].text.toStdString();
    EXPECT_EQ(dialog.calls[0].picture, MessagePictureError);
    EXPECT_EQ(restarts, 0); // a restart would come back in the old language
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::GermanToolBtn));
}

// The language commands are one checked group: a first start (no "Sprog.ini") presses English alone; a stored code
// other than the four ("FR", a code in another letter case, an empty one) switches nothing and presses none.
TEST_F(LanguageTest, TheStoredCodePressesItsOneCommandAndAnUnknownCodePressesNone)
{
    const QLatin1StringView commands[] = {Cmd::EnglishToolBtn, Cmd::DanishToolBtn, Cmd::GermanToolBtn,
                                          Cmd::ItalianToolBtn};
    const auto pressed = [&] {
        QStringList down;
        for (QLatin1StringView command : commands)
            if (form->Ribbon()->Down(command))
                down << QString(command);
        return down;
    };
    StartShown();
    ASSERT_FALSE(SprogExists());
    EXPECT_EQ(pressed(), QStringList{QString(Cmd::EnglishToolBtn)});
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    for (const char* code : {"FR", "dk", ""}) {
        form.reset();
        Touch(SettingsFolder + LanguageSettingsFileName, QByteArray("[Sprog]\r\nValg=") + code + "\r\n");
        StartShown();
        EXPECT_TRUE(pressed().isEmpty()) << code << ": " << pressed().join(' ').toStdString();
    }
}

// The setup comparison takes its group bars from the general sheet, which is in the language from the start, before
// the sheet itself was ever shown.
TEST_F(LanguageTest, TheSetupComparisonsGroupBarsAreInTheLanguageFromTheStart)
{
    StartShown();
    form.reset();
    Touch(LanguageFolder + "Trelvik.DE", "[SetupForm]\nToePanel=Vorspur\n");
    Touch(SettingsFolder + LanguageSettingsFileName, "[Sprog]\r\nValg=DE\r\n");
    StartShown();
    TSetupCompareForm* compare = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("SetupCompareForm"))
            compare = static_cast<TSetupCompareForm*>(top);
    ASSERT_NE(compare, nullptr);
    compare->UpdateTable();
    QStringList groups;
    for (int i = 0; i < compare->AdvGrid()->topLevelItemCount(); ++i)
        groups << compare->AdvGrid()->topLevelItem(i)->text(0);
    EXPECT_TRUE(groups.contains("Vorspur")) << groups.join(", ").toStdString();
}

TEST_F(LanguageTest, ALanguageWithoutACodeSwitchesAndRestartsButStoresNothing)
{
    StartShown();
    Touch(LanguageFolder + "Trelvik.FR", "[MainForm]\nExitBarBtn=&Quitter\n");
    const QString codeBefore = StoredCode();
    form->Ribbon()->SetVisible(Cmd::FrenchToolBtn, true);
    form->Ribbon()->Click(Cmd::FrenchToolBtn);
    EXPECT_EQ(localizer.CurrentExt(), "FR");
    EXPECT_EQ(StoredCode(), codeBefore);
    EXPECT_EQ(restarts, 1);
}

TEST(GermanLanguageFile, GivesEveryCaptionedCommandATextAndNamesNothingUnknown)
{
    const IniFile german(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/Trelvik.DE"));
    CommandBar bar;
    PopulateCommandBar(bar);
    // Names of products and timer models stay as they are.
    const QStringList proper = {Cmd::LaptimerMirelToolBtn, Cmd::LaptimerSovanToolBtn, Cmd::LaptimerTiberToolBtn,
                                Cmd::LaptimerUlvarToolBtn, Cmd::QuorvaToolBtn};
    for (const QString& name : bar.CommandNames()) {
        if (bar.Caption(name).isEmpty() || proper.contains(name))
            continue;
        EXPECT_FALSE(german.ReadString("MainForm", name, QString()).isEmpty()) << name.toStdString();
    }
    // Every key is a command, one of the lap lists' buttons or another named control of the main window (the status
    // bar's timer button, the multi-channel graph's temperature buttons), or the window's caption: a misspelt name
    // would translate nothing.
    const QRegularExpression listButton(QStringLiteral("^(Driver[123](All|Clear)Btn|agbCloseDriver[123]|"
                                                       "btnLaptimerFound|MultiTemp[123]Btn|Caption)$"));
    for (const QString& key : german.ReadSection("MainForm"))
        EXPECT_TRUE(bar.HasCommand(key) || listButton.match(key).hasMatch()) << key.toStdString();
}

TEST(DanishAndItalianFiles, NameOnlyControlsOfTheMainWindow)
{
    // A misspelt name would leave that command in English without a word; the same names as German are allowed.
    CommandBar bar;
    PopulateCommandBar(bar);
    const QRegularExpression listButton(QStringLiteral("^(Driver[123](All|Clear)Btn|agbCloseDriver[123]|"
                                                       "btnLaptimerFound|MultiTemp[123]Btn|Caption)$"));
    for (const char* extension : {"DAN", "ITA"}) {
        const IniFile file(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/Trelvik.") + extension);
        const QStringList keys = file.ReadSection("MainForm");
        EXPECT_FALSE(keys.isEmpty()) << extension;
        for (const QString& key : keys)
            EXPECT_TRUE(bar.HasCommand(key) || listButton.match(key).hasMatch())
                << extension << ": " << key.toStdString();
    }
}

TEST_F(LanguageTest, TheRestartComesAfterTheNormalClose)
{
    StartShown();
    Touch(LanguageFolder + "Trelvik.DE", "[MainForm]\nExitBarBtn=&Beenden\n");
    QFile::remove(SettingsFolder + MainSettingsFileName);
    bool closedFirst = false;
    bool settingsWritten = false;
    // The restart the fixture counts, seen from inside: the window has closed and written its settings by then.
    restartHook = [&] {
        closedFirst = !form->isVisible();
        settingsWritten = QFileInfo::exists(SettingsFolder + MainSettingsFileName);
    };
    form->Ribbon()->Click(Cmd::GermanToolBtn);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(settingsWritten);
}

TEST_F(LanguageTest, ARefusedCloseKeepsTheRunningInstanceInItsLanguage)
{
    StartShown();
    Touch(LanguageFolder + "Trelvik.DE", "[MainForm]\nExitBarBtn=&Beenden\n");
    // The close refused, as while a transfer with the lap timer runs.
    struct RefuseClose : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Close)
                return false;
            event->ignore();
            return true;
        }
    } refuse;
    form->installEventFilter(&refuse);
    form->Ribbon()->Click(Cmd::GermanToolBtn);
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    // The command of the language shown stays pressed, so the update wizard speaks it too.
    EXPECT_TRUE(form->Ribbon()->Down(Cmd::EnglishToolBtn));
    EXPECT_FALSE(form->Ribbon()->Down(Cmd::GermanToolBtn));
    EXPECT_EQ(StoredCode(), "DE"); // German from the next start
    form->removeEventFilter(&refuse);
}

TEST_F(LanguageTest, EachLanguageCommandHasItsCaptionFileExtensionAndStoredCode)
{
    struct Case
    {
        const char* command;
        const char* caption;
        const char* extension;
        const char* code; // empty: the command stores none
        bool shown;
    };
    const Case cases[] = {
        {"EnglishToolBtn", "English", "NTV", "EN", true}, {"DanishToolBtn", "Danish", "DAN", "DK", true},
        {"GermanToolBtn", "German", "DE", "DE", true},    {"ItalianToolBtn", "Italian", "ITA", "ITA", true},
        {"DutchToolBtn", "Dutch", "NLD", "", false},      {"FinnishToolBtn", "Finnish", "FIN", "", false},
        {"FrenchToolBtn", "French", "FR", "", false},     {"PortugueseToolBtn", "Portuguese", "PTG", "", false},
        {"SpanishToolBtn", "Spanish", "ESN", "", false},
    };
    StartShown();
    CommandBar& bar = *form->Ribbon();
    EXPECT_EQ(bar.Caption("LanguageToolBtn"), "Language");
    EXPECT_EQ(bar.Hint("LanguageToolBtn"), "Choose language");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(bar.Caption(c.command), c.caption);
        EXPECT_EQ(bar.IsVisible(c.command), c.shown);
        if (QString(c.extension) != "NTV")
            Touch(LanguageFolder + "Trelvik." + c.extension, "[MainForm]\nExitBarBtn=x\n");
        ASSERT_TRUE(WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, "before", nullptr));
        const int restartsBefore = restarts;
        bar.SetVisible(c.command, true); // a hidden command cannot be pressed
        bar.Click(c.command);
        EXPECT_EQ(localizer.CurrentExt(), c.extension);
        EXPECT_EQ(StoredCode(), *c.code ? QString(c.code) : QString("before"));
        EXPECT_EQ(restarts, restartsBefore + 1);
    }
}

// The camber bottom index of a setup template is stored under the interface language's word of the shipped files;
// a template written in one language loads in every other, whichever way round.
TEST_F(LanguageTest, TheCamberBottomKeyFollowsTheLanguageAndTemplatesLoadInEveryOther)
{
    StartShown();
    for (const char* extension : {"DE", "DAN", "ITA"}) {
        const QString file = QStringLiteral("Trelvik.") + extension;
        QFile::remove(LanguageFolder + file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/") + file, LanguageFolder + file));
    }
    MessageTranslator messages(localizer);
    qApp->installTranslator(&messages);
    TSetupForm& sheet = *form->Windows().SetupForm;
    const QString path = SetupFolder + "camber.set";
    struct Case
    {
        const char* writtenIn;
        const char* word;
        const char* readIn;
        int index;
    };
    const Case cases[] = {
        {"DE", "Unten", "NTV", 5},  {"NTV", "Bottom", "DE", 3}, {"DAN", "Nederst", "ITA", 7},
        {"ITA", "Sotto", "DAN", 2}, {"DE", "Unten", "ITA", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.writtenIn) + " -> " + c.readIn);
        ASSERT_TRUE(localizer.SwitchToExt(c.writtenIn));
        KartSetupData data = sheet.Data();
        data.camberBottom = c.index;
        sheet.SetData(data);
        ASSERT_TRUE(sheet.SaveSetup(path));
        const IniFile written(path);
        EXPECT_EQ(written.ReadSection("Camber"), QStringList{c.word});
        EXPECT_EQ(written.ReadInteger("Camber", c.word, -1), c.index);

        ASSERT_TRUE(localizer.SwitchToExt(c.readIn));
        sheet.ClearSetup();
        ASSERT_EQ(sheet.CamberBottomIndex(), 0);
        ASSERT_TRUE(sheet.LoadSetup(path));
        EXPECT_EQ(sheet.CamberBottomIndex(), c.index);
    }
    qApp->removeTranslator(&messages);
}
