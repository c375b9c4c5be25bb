// Tests of the localiser's reach: window texts by section (numbered windows, pop-up menus, tab pages, child
// windows), messages through `Tr`, the first-show translation of any window, and the built-in English untouched.
#include "app/Localizer.h"
#include "app/CommandCatalog.h"
#include "app/MessageTranslator.h"
#include "app/WindowTranslator.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "support/ShownText.h"
#include "app/LapsRollOutPanel.h"
#include "library/track/TrackControls.h"
#include "model/text/Tr.h"
#include "views/graphoptions/GraphOptionsForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const char* const TestFile = "[TestForm]\n"
                             "Caption=Prüfung\n"
                             "OkBtn=Gut\n"
                             "NameLabel=Name:\n"
                             "ShowBox=Zeigen\n"
                             "PageOne=Seite 1\n"
                             "SubMenu=Untermenü\n"
                             "MenuAction=Eintrag\n"
                             "[Messages]\n"
                             "Lap %1 of %2=Runde %1 von %2\n"
                             "Current version is=Aktuelle Version ist\n"
                             "Line one\\nLine two=Zeile eins\\nZeile zwei\n"
                             "Lap\\rno.=Runde\\rNr.\n"
                             // Damaged lines: placeholders lost, added or numbered otherwise, an empty text.
                             "Saved to %1=Gespeichert\n"
                             "Lap %1=Runde %1 von %2\n"
                             "Copied to %1=Kopiert nach %2\n"
                             "Swap %1 and %2=%2 und %1 tauschen\n"
                             "Empty message=\n"
                             "[OddForm]\n"
                             "Caption=\n"
                             "OkBtn=\n"
                             "NoSuchBtn=Nichts\n"
                             "Count=%1 Runden\n"
                             "Total=Summe\n";

class LocalizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(QDir(dir.path()).filePath("Trelvik.DE"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TestFile);
        f.close();
        localizer.Start(dir.path());
    }

    // A window of the test section with a button, a label, a check box, a tab page and an action in a sub-menu.
    std::unique_ptr<QDialog> MakeWindow(const QString& name)
    {
        auto window = std::make_unique<QDialog>();
        window->setObjectName(name);
        window->setWindowTitle("Test");
        auto* ok = new QPushButton("OK", window.get());
        ok->setObjectName("OkBtn");
        auto* label = new QLabel("Name:", window.get());
        label->setObjectName("NameLabel");
        new QLabel("1:02.345", window.get()); // a value: unnamed, never translated
        auto* box = new QCheckBox("Show", window.get());
        box->setObjectName("ShowBox");
        auto* tabs = new QTabWidget(window.get());
        auto* page = new QWidget;
        page->setObjectName("PageOne");
        tabs->addTab(page, "Page 1");
        auto* menu = new QMenu("Sub", window.get());
        menu->setObjectName("SubMenu");
        auto* action = menu->addAction("Entry");
        action->setObjectName("MenuAction");
        window->addAction(menu->menuAction());
        return window;
    }

    QTemporaryDir dir;
    Localizer localizer;
};

QString TextOf(const QWidget& window, const char* name)
{
    if (auto* b = window.findChild<QAbstractButton*>(name))
        return b->text();
    if (auto* l = window.findChild<QLabel*>(name))
        return l->text();
    return QString();
}

} // namespace

TEST_F(LocalizerTest, AWindowOfASectionGetsItsCaptionAndItsNamedControlsTexts)
{
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    // A window of one kind numbered by its name shares the section of its kind.
    for (const QString& name : {QStringLiteral("TestForm"), QStringLiteral("TestForm3")}) {
        auto window = MakeWindow(name);
        localizer.Retranslate(window.get());
        EXPECT_EQ(window->windowTitle(), "Prüfung") << name.toStdString();
        EXPECT_EQ(TextOf(*window, "OkBtn"), "Gut");
        EXPECT_EQ(TextOf(*window, "ShowBox"), "Zeigen");
        auto* tabs = window->findChild<QTabWidget*>();
        EXPECT_EQ(tabs->tabText(0), "Seite 1");
        auto* menu = window->findChild<QMenu*>("SubMenu");
        EXPECT_EQ(menu->title(), "Untermenü");
        // The menu's entries are its own: given when the menu itself is shown.
        EXPECT_EQ(menu->actions().front()->text(), "Entry");
        localizer.Retranslate(menu);
        EXPECT_EQ(menu->actions().front()->text(), "Eintrag");
    }
    // Another window keeps its texts.
    auto other = MakeWindow("OtherForm");
    localizer.Retranslate(other.get());
    EXPECT_EQ(other->windowTitle(), "Test");
    EXPECT_EQ(TextOf(*other, "OkBtn"), "OK");
}

TEST_F(LocalizerTest, TranslationsShowAsTypedAndOnlyAMarkupLabelTakesMarkup)
{
    {
        QFile f(QDir(dir.path()).filePath("Trelvik.DE"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[TestForm]\nCaption=Runde [*] 1\nNameLabel=<b>Name</b> & <i>Wert</i>\nPageLabel=<b>Weiter</b>\n"
                "[Ribbon]\nGroup Language=<u>Sprache</u> & Farbe\n");
    }
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    auto window = MakeWindow("TestForm");
    auto* page = new QLabel("<b>Next</b>", window.get()); // a wizard page's text, made to show markup
    page->setObjectName("PageLabel");
    page->setTextFormat(Qt::RichText);
    auto* bar = new CommandBar(window.get());
    PopulateCommandBar(*bar);
    localizer.Retranslate(window.get());
    window->winId(); // the window system's title is the one shown
    EXPECT_EQ(window->windowHandle()->title(), "Runde [*] 1");
    EXPECT_EQ(ShownText(*window->findChild<QLabel*>("NameLabel")), "<b>Name</b> & <i>Wert</i>");
    EXPECT_EQ(ShownText(*page), "Weiter");
    const QLabel* group = bar->findChild<QLabel*>("Group Language");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ShownText(*group), "<u>Sprache</u> & Farbe");
}

namespace {

// Gives every message a translation that looks like markup, as a damaged or careless language file can.
class MarkupTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("Messages")
            ? QStringLiteral("<b>%1</b> &amp;").arg(QString::fromUtf8(source))
            : QString();
    }
};

} // namespace

// Captions built from translated messages (form rows, a slider's caption, the laps panel's caption) show them as
// typed: a translation is text, never markup.
TEST(TranslatedCaptions, MessagesThatLookLikeMarkupShowAsTyped)
{
    MarkupTranslator translator;
    QCoreApplication::installTranslator(&translator);
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TGraphOptionsForm>(nullptr));
    windows.push_back(std::make_unique<TrackSlider>(Tr("Rotation"), 0, 10, 1));
    auto holder = std::make_unique<QWidget>();
    new LapsRollOutPanel(new QWidget, holder.get());
    windows.push_back(std::move(holder));
    QCoreApplication::removeTranslator(&translator);
    int translated = 0;
    for (const auto& window : windows)
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().startsWith("<b>"))
                continue;
            ++translated;
            EXPECT_EQ(ShownText(*label).toStdString(), label->text().toStdString());
        }
    EXPECT_GT(translated, 5); // the form rows' captions, the slider's and the panel's were all translated
}

TEST(CommandBarTips, AHintThatLooksLikeMarkupShowsAsTyped)
{
    CommandBar bar;
    CommandSpec spec;
    spec.name = "TipBtn";
    spec.tab = "Home";
    spec.group = "Files";
    spec.caption = "Tip";
    spec.hint = "Saves <b>all</b> laps & <i>runs</i>";
    QAction* action = bar.AddCommand(spec);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(ShownToolTip(action->toolTip()), spec.hint);
    EXPECT_EQ(action->statusTip(), spec.hint);
    bar.SetHint("TipBtn", "<img src=x> first");
    EXPECT_EQ(ShownToolTip(action->toolTip()), "<img src=x> first");
}

TEST_F(LocalizerTest, RenamedCommandsTakeTheirTextUnderTheirOldNameToo)
{
    struct Case
    {
        const char* file;
        const char* laptimer;
        const char* clear;
    };
    const Case cases[] = {
        {"[MainForm]\nLaptimerToolBtn=Zeitnehmer\nClearQuorvaToolBtn=Quorva leeren\n", "Zeitnehmer", "Quorva leeren"},
        {"[MainForm]\nLaptimerBarBtn=Zeitnehmer\nQuorvaBarBtn=Quorva leeren\n", "Zeitnehmer", "Quorva leeren"},
        // Both spelt: the present name wins.
        {"[MainForm]\nLaptimerToolBtn=alt\nLaptimerBarBtn=neu\nQuorvaBarBtn=neu\nClearQuorvaToolBtn=alt\n", "neu",
         "neu"},
    };
    for (const Case& c : cases) {
        QFile f(QDir(dir.path()).filePath("Trelvik.DE"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        ASSERT_TRUE(localizer.SwitchToExt("DE"));
        QWidget window;
        window.setObjectName("MainForm");
        auto* bar = new CommandBar(&window);
        PopulateCommandBar(*bar);
        localizer.Retranslate(&window);
        EXPECT_EQ(bar->Caption(Cmd::LaptimerBarBtn), c.laptimer) << c.file;
        EXPECT_EQ(bar->Caption(Cmd::QuorvaBarBtn), c.clear) << c.file;
        EXPECT_EQ(bar->Caption(Cmd::SaveBarBtn), "Save") << c.file;
    }
}

// A command's button in the command bar shows the command's text as the other buttons do: its access key marks no
// letter ("&Alle schließen" reads "Alle schließen"), while the command itself keeps the key.
TEST_F(LocalizerTest, ACommandBarButtonShowsItsCommandsTextWithoutAnUnderlinedLetter)
{
    QFile f(QDir(dir.path()).filePath("Trelvik.DE"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[MainForm]\nCloseAllToolBtn=&Alle schlie\xc3\x9f" "en\nWindowCascade1=\xc3\x9c&berlappend\n");
    f.close();
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    QWidget window;
    window.setObjectName("MainForm");
    auto* bar = new CommandBar(&window);
    PopulateCommandBar(*bar);
    // Given its texts when made and again when first shown: the second time the command's text is already the
    // language's, so the command tells its buttons no change.
    localizer.Retranslate(&window);
    localizer.Retranslate(&window);
    const struct
    {
        QLatin1StringView command;
        const char* caption;
        const char* shown;
    } cases[] = {{Cmd::CloseAllToolBtn, "&Alle schließen", "Alle schließen"},
                 {Cmd::WindowCascade1, "Ü&berlappend", "Überlappend"}};
    for (const auto& c : cases) {
        EXPECT_EQ(bar->Caption(c.command), QString::fromUtf8(c.caption));
        auto* button = window.findChild<QToolButton*>(QString(c.command) + QStringLiteral("Button"));
        ASSERT_NE(button, nullptr) << c.caption;
        EXPECT_EQ(button->text().toStdString(), c.shown);
    }
}

// A window whose title the program completes (the split wizard adds the driver's name) keeps the completion behind
// the language's caption; without one the caption stands alone.
TEST_F(LocalizerTest, ATitlesCompletionStaysBehindTheLanguagesCaption)
{
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    auto window = MakeWindow("TestForm");
    window->setProperty(Localizer::TitleSuffixProperty, QStringLiteral(" - Anna"));
    window->setWindowTitle(QStringLiteral("Test - Anna"));
    localizer.Retranslate(window.get());
    EXPECT_EQ(window->windowTitle(), "Prüfung - Anna");
    window->setProperty(Localizer::TitleSuffixProperty, QString());
    localizer.Retranslate(window.get());
    EXPECT_EQ(window->windowTitle(), "Prüfung");
}

TEST_F(LocalizerTest, AWindowInsideAnotherIsNotGivenItsOwnersTexts)
{
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    auto owner = MakeWindow("TestForm");
    // A dialog owned by the window, with a button of the same name, is translated on its own.
    auto* inner = new QDialog(owner.get());
    inner->setObjectName("InnerForm");
    auto* button = new QPushButton("OK", inner);
    button->setObjectName("OkBtn");
    localizer.Retranslate(owner.get());
    EXPECT_EQ(TextOf(*owner, "OkBtn"), "Gut");
    EXPECT_EQ(button->text(), "OK");
}

TEST_F(LocalizerTest, MessagesAreFoundByTheirTemplateWithTheirBlanksAndLineBreaks)
{
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    struct Case
    {
        const char* english;
        const char* german; // empty: none
    };
    const Case cases[] = {
        {"Lap %1 of %2", "Runde %1 von %2"},
        {"lap %1 OF %2", "Runde %1 von %2"}, // keys ignore letter case as every key of the file does
        {"Current version is ", "Aktuelle Version ist "},
        {"Line one\nLine two", "Zeile eins\nZeile zwei"},
        {"Lap\rno.", "Runde\rNr."}, // a table's two-line heading
        {"No such message", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localizer.Message(c.english), QString::fromUtf8(c.german)) << c.english;
}

// A message in every language file of the folder, whichever language is in use: the words of the templates' camber
// key that any language must read.
TEST_F(LocalizerTest, AMessageInEachLanguageComesFromEveryLanguageFile)
{
    const auto write = [this](const char* name, const char* text) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("Trelvik.DAN", "[Messages]\nbottom=Nederst\nDriver %1=Kører %1\n");
    write("Trelvik.ITA", "[Messages]\nBottom=Sotto\nDriver %1=Pilota\n"); // a lost placeholder is not taken
    write("Trelvik.FIN", "[MainForm]\nCaption=Trelvik\n"); // no such message
    write("Other.txt", "[Messages]\nBottom=Wrong\n"); // no language file
    EXPECT_EQ(localizer.MessageInEachLanguage("Bottom"), QStringList({"Nederst", "Sotto"}));
    EXPECT_EQ(localizer.MessageInEachLanguage("Driver %1"), QStringList({"Kører %1"}));
    // In English too: the files are read, not the language in use.
    EXPECT_EQ(localizer.CurrentExt(), "NTV");
    Localizer nowhere;
    EXPECT_TRUE(nowhere.MessageInEachLanguage("Bottom").isEmpty());
}

TEST_F(LocalizerTest, ALanguageLineThatDoesNotFitLeavesTheEnglishAndItsValues)
{
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    MessageTranslator messages(localizer);
    qApp->installTranslator(&messages);
    // A template whose German text lacks, adds or renumbers a placeholder is shown in English with its values; one
    // that only reorders them is German.
    struct Case
    {
        QString shown;
        const char* expected;
    };
    const Case cases[] = {
        {Tr("Saved to %1").arg("lap.lap"), "Saved to lap.lap"},
        {Tr("Lap %1").arg(3), "Lap 3"},
        {Tr("Copied to %1").arg("/tmp/a.png"), "Copied to /tmp/a.png"},
        {Tr("Swap %1 and %2").arg("A").arg("B"), "B und A tauschen"},
        {Tr("Empty message"), "Empty message"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown.toStdString(), c.expected);
    qApp->removeTranslator(&messages);

    // Templates a window fills itself follow the same rule; a plain text is taken as it stands.
    EXPECT_EQ(localizer.Template("OddForm", "Count", "%1 laps"), "%1 Runden");
    EXPECT_EQ(localizer.Template("OddForm", "Count", "Laps"), "Laps");
    EXPECT_EQ(localizer.Template("OddForm", "Total", "Total: %1"), "Total: %1");
    EXPECT_EQ(localizer.Template("OddForm", "Total", "Total"), "Summe");

    // Empty texts and a control the window does not have leave the window as built.
    auto window = MakeWindow("OddForm");
    localizer.Retranslate(window.get());
    EXPECT_EQ(window->windowTitle(), "Test");
    EXPECT_EQ(TextOf(*window, "OkBtn"), "OK");
    EXPECT_EQ(TextOf(*window, "NameLabel"), "Name:");
}

TEST_F(LocalizerTest, InstalledTheyTranslateEveryShownWindowAndMessageAndEnglishStaysAsBuilt)
{
    MessageTranslator messages(localizer);
    WindowTranslator windows(localizer);
    qApp->installTranslator(&messages);
    qApp->installEventFilter(&windows);

    // Built-in English: templates and windows as built.
    EXPECT_EQ(Tr("Lap %1 of %2").arg(3).arg(7), "Lap 3 of 7");
    auto english = MakeWindow("TestForm");
    english->show();
    EXPECT_EQ(english->windowTitle(), "Test");
    EXPECT_EQ(TextOf(*english, "OkBtn"), "OK");

    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(Tr("Lap %1 of %2").arg(3).arg(7), "Runde 3 von 7");
    EXPECT_EQ(Tr("No such message"), "No such message");
    auto german = MakeWindow("TestForm2");
    german->show();
    EXPECT_EQ(german->windowTitle(), "Prüfung");
    EXPECT_EQ(TextOf(*german, "NameLabel"), "Name:");
    EXPECT_EQ(TextOf(*german, "ShowBox"), "Zeigen");
    // A text the program sets after the first showing (its data) is left alone when the window shows again.
    german->findChild<QPushButton*>("OkBtn")->setText("OK 2");
    german->hide();
    german->show();
    EXPECT_EQ(TextOf(*german, "OkBtn"), "OK 2");
    // A pop-up menu takes its entries from the window it pops up over.
    QMenu popup(german.get());
    popup.setObjectName("GraphPopup");
    QAction* entry = popup.addAction("Entry");
    entry->setObjectName("MenuAction");
    popup.popup(QPoint(0, 0));
    EXPECT_EQ(entry->text(), "Eintrag");
    popup.close();

    // A child window's content is translated, and its frame shows the caption.
    QMdiArea area;
    auto* content = new QWidget;
    content->setObjectName("TestForm");
    QMdiSubWindow* frame = area.addSubWindow(content);
    frame->setWindowTitle("Test");
    area.show();
    frame->show();
    EXPECT_EQ(frame->windowTitle(), "Prüfung");

    ASSERT_TRUE(localizer.SwitchToExt("NTV"));
    EXPECT_EQ(Tr("Lap %1 of %2").arg(3).arg(7), "Lap 3 of 7");
    auto back = MakeWindow("TestForm");
    back->show();
    EXPECT_EQ(back->windowTitle(), "Test");
    EXPECT_EQ(TextOf(*back, "OkBtn"), "OK");

    qApp->removeEventFilter(&windows);
    qApp->removeTranslator(&messages);
}

TEST_F(LocalizerTest, ALanguageReadOnceIsSwitchedBackToAndAChangedFileIsReadAgain)
{
    const QString file = QDir(dir.path()).filePath("Trelvik.DE");
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), QString::fromUtf8("Gut"));
    ASSERT_TRUE(localizer.SwitchToExt("NTV"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), "OK");
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), QString::fromUtf8("Gut"));
    EXPECT_EQ(localizer.Message("Lap %1 of %2"), "Runde %1 von %2");

    // A translator edits the file while the program runs: the next switch reads it again.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[TestForm]\r\nOkBtn=Sehr gut\r\n");
    }
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), "Sehr gut");
    EXPECT_EQ(localizer.Message("Lap %1 of %2"), QString());
    // A typo corrected to a text of the same length, saved within the file system's time stamp resolution: the
    // size and the time stamp are those of the file read, only its bytes tell.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime stamp = f.fileTime(QFileDevice::FileModificationTime);
        const qint64 size = f.size();
        ASSERT_TRUE(f.resize(0));
        f.write("[TestForm]\r\nOkBtn=Sehr gur\r\n");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        f.close();
        ASSERT_EQ(QFileInfo(file).size(), size);
        ASSERT_EQ(QFileInfo(file).lastModified(), stamp);
    }
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), "Sehr gur");
    // A file that is gone switches nothing.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.CurrentExt(), "DE");
}

// A UTF-8 language file with one byte from an editor set to Windows-1252 keeps every other text: each line is decoded
// on its own, so the stray byte's line reads as Windows-1252 and the umlauts of the rest stay umlauts.
TEST_F(LocalizerTest, OneStrayWindows1252ByteGarblesNoOtherText)
{
    QFile f(QDir(dir.path()).filePath("Trelvik.DE"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(TestFile) + "[StrayForm]\nOkBtn=Gr\xFC\xDF" "e\n");
    f.close();
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "Caption", "Test"), QString::fromUtf8("Pr\xC3\xBC" "fung"));
    EXPECT_EQ(localizer.Text("TestForm", "SubMenu", "Sub"), QString::fromUtf8("Untermen\xC3\xBC"));
    EXPECT_EQ(localizer.Text("StrayForm", "OkBtn", "OK"), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
}

// A language file saved by Notepad as "Unicode" (UTF-16 with its mark) gives its texts; one that is damaged or too
// large is refused with its reason and leaves the language in force as it was.
TEST_F(LocalizerTest, AUtf16LanguageFileIsReadAndADamagedOrOversizedOneIsRefusedWithItsReason)
{
    const QString file = QDir(dir.path()).filePath("Trelvik.DE");
    const auto write = [&](const QByteArray& bytes, qint64 size) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        if (size > 0)
            ASSERT_TRUE(f.resize(size)); // sparse
    };
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return bytes;
    };
    write(utf16(QString::fromUtf8("[TestForm]\r\nOkBtn=Gut \xE2\x9C\x93\r\n")), 0);
    ASSERT_TRUE(localizer.SwitchToExt("DE"));
    EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), QString::fromUtf8("Gut \xE2\x9C\x93"));
    EXPECT_TRUE(localizer.Refusal("DE").isEmpty());

    struct Case
    {
        const char* what;
        QByteArray bytes;
        qint64 size; // the file made this large, or 0
        const char* reason;
    };
    const Case cases[] = {
        {"UTF-16 cut in a character", utf16("[TestForm]\r\nOkBtn=Neu\r\n").chopped(1), 0, "middle of a character"},
        {"larger than any language file", "[TestForm]\r\nOkBtn=Neu\r\n", IniFile::kMaxFileSize + 1, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(localizer.SwitchToExt("NTV"));
        write(c.bytes, c.size);
        EXPECT_FALSE(localizer.SwitchToExt("DE"));
        EXPECT_EQ(localizer.CurrentExt(), "NTV");
        EXPECT_EQ(localizer.Text("TestForm", "OkBtn", "OK"), "OK");
        EXPECT_TRUE(localizer.Refusal("DE").contains(QString::fromUtf8(c.reason))) << localizer.Refusal("DE").toStdString();
    }
}
