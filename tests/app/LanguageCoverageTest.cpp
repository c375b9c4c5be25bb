// The shipped language files against the program: in each of them every named visible text of the windows has a
// text, every message the code asks `Tr` for has one, and the file names no message the code does not use; the
// other languages hold every section and key of the German file, with the same placeholders. A pseudo-language
// whose every text is marked finds the texts that reach the screen around the translation path.
#include "LanguageSources.h"
#include "MainFormFixture.h"
#include "PseudoLanguage.h"
#include "SlotTestFiles.h"

#include "app/CommandCatalog.h"
#include "app/ErrorLog.h"
#include "app/ErrorLogForm.h"
#include "app/MessageTranslator.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "app/TipOfDay.h"
#include "app/WindowTranslator.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <set>

namespace {

const QString GermanFolder = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language");

// The shipped languages, each checked alike.
const char* const ShippedLanguages[] = {"DE", "DAN", "ITA"};

// The text a control shows of itself, as the localiser would replace it.
QString VisibleText(const QObject* control)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->isSeparator() ? QString() : action->text();
    if (auto* menu = qobject_cast<const QMenu*>(control))
        return menu->title();
    if (auto* page = qobject_cast<const QWidget*>(control)) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(page)));
    }
    return QString();
}

// The code's messages in German, as the windows show them when they are built in German: a message's German text
// itself, or its German template with "%1", "%2" filled in.
class GermanMessages
{
public:
    GermanMessages(const Localizer& german, const std::set<QString>& templates) : m_German(german)
    {
        const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (const QString& t : templates) {
            const QString text = german.Message(t);
            if (text.isEmpty())
                continue;
            if (!text.contains(placeholder)) {
                m_Texts.insert(text);
                continue;
            }
            QStringList pieces = text.split(placeholder);
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            m_Filled.append(
                QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral(".*")) + QStringLiteral("$"),
                                   QRegularExpression::DotMatchesEverythingOption));
        }
    }
    // `text` is a message of the code, shown in German.
    bool Shown(const QString& text) const
    {
        if (m_Texts.count(text))
            return true;
        for (const QRegularExpression& filled : m_Filled)
            if (filled.match(text).hasMatch())
                return true;
        return false;
    }
    // `text` is a message's English template that has another German text: the code did not ask `Tr` for it.
    bool LeftInEnglish(const QString& text) const
    {
        const QString german = m_German.Message(text);
        return !german.isEmpty() && german != text && !Shown(text);
    }

private:
    const Localizer& m_German;
    std::set<QString> m_Texts;
    QList<QRegularExpression> m_Filled;
};

// "Section/Control=text" of every visible text of `window`, built while the messages are German, that the German
// file does not give: a named control without its key and not showing a German message, an unnamed one not showing
// a German message, and any text left as the English of a message that has a German text.
QStringList Untranslated(const Localizer& german, const GermanMessages& messages, QWidget* window)
{
    const QStringList sections = german.SectionsOf(window);
    const bool named = !window->objectName().isEmpty() || qobject_cast<QMenu*>(window);
    QStringList missing;
    const QString title = window->windowTitle();
    const bool keyedTitle = named && !german.Text(sections.front(), QStringLiteral("Caption"), QString()).isEmpty();
    if (Translatable(title) && !qobject_cast<QMenu*>(window) && !keyedTitle
        && (messages.LeftInEnglish(title) || !messages.Shown(title)))
        missing << sections.front() + QStringLiteral("/Caption=") + title;
    const QList<QObject*> controls = Localizer::Controls(window);
    for (QObject* control : controls) {
        // A text the program fills in (a value, a file name) is marked so and left alone.
        if (control->property(Localizer::DataTextProperty).toBool())
            continue;
        // A tool button showing an action shows that action's text, a sub-menu's entry the sub-menu's title.
        if (auto* button = qobject_cast<QToolButton*>(control); button && button->defaultAction())
            continue;
        if (auto* action = qobject_cast<QAction*>(control); action && action->menu())
            continue;
        const QString text = VisibleText(control);
        if (!Translatable(text))
            continue;
        const QString name = control->objectName();
        const bool keyed = named && !name.isEmpty() && !german.ControlText(sections, control).isEmpty();
        if (messages.LeftInEnglish(text) && !keyed)
            missing << sections.front() + QLatin1Char('/') + name + QStringLiteral("=") + text
                    + QStringLiteral(" (no Tr)");
        else if (!keyed && !messages.Shown(text))
            missing << sections.front() + QLatin1Char('/')
                    + (name.isEmpty()
                           ? QStringLiteral("<unnamed ") + control->metaObject()->className() + QLatin1Char('>')
                           : name)
                    + QLatin1Char('=') + text;
    }
    for (CommandBar* bar : window->findChildren<CommandBar*>())
        for (const QString& tab : controls.contains(bar) ? bar->Tabs() : QStringList())
            if (german.TabText(sections, *bar, tab).isEmpty())
                missing << Localizer::CommandBarSection() + QStringLiteral("/Tab ") + tab + QLatin1Char('=') + tab;
    return missing;
}

class LanguageCoverageTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        german.Start(GermanFolder);
        ASSERT_TRUE(german.SwitchToExt(QStringLiteral("DE")));
    }
    // The graph, table and chart windows, data information, magnifier, track map and multi-channel panel, so that
    // every check sees the same windows besides those made at start.
    void OpenTheViewWindows()
    {
        for (QLatin1StringView command :
             {Cmd::RPMToolBtn, Cmd::SpeedRPMToolBtn, Cmd::TimingToolBtn, Cmd::LapTableToolBtn, Cmd::SplitTableToolBtn,
              Cmd::SplitTimeChartToolBtn, Cmd::MinMaxChartToolBtn, Cmd::DistiChartToolBtn, Cmd::InfoToolBtn,
              Cmd::MagnifyToolBtn, Cmd::TrackToolBtn, Cmd::MultiGraphSpeedBtn}) {
            form->Ribbon()->SetEnabled(command, true);
            form->Ribbon()->Click(command);
        }
        QCoreApplication::processEvents();
    }
    Localizer german;
};

// The same checks in every shipped language ("german" is then the language of the parameter).
class ShippedLanguageTest : public LanguageCoverageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        german.Start(GermanFolder);
        ASSERT_TRUE(german.SwitchToExt(QLatin1String(GetParam())));
    }
};

} // namespace

// The languages translated from the German file.
class TranslationTest : public ShippedLanguageTest
{};

const auto LanguageName = [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); };
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageTest, ::testing::ValuesIn(ShippedLanguages), LanguageName);
INSTANTIATE_TEST_SUITE_P(Shipped, TranslationTest, ::testing::Values("DAN", "ITA"), LanguageName);

TEST_P(ShippedLanguageTest, EveryNamedTextOfTheWindowsHasAText)
{
    // The windows are built while the code's messages are in the language, as after choosing it.
    MessageTranslator germanMessages(german);
    qApp->installTranslator(&germanMessages);
    // A lap file open, so that the commands open their windows: graphs, tables, charts, the data tools and the
    // slot's setup sheet, besides the windows made at start.
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({QStringLiteral("a.lap")});
    form->show();
    form->TipEnable = false;
    OpenTheViewWindows();
    ErrorLog log(SettingsFolder + QStringLiteral("ErrorLog.txt"), clock);
    ErrorLogForm errorLog(log);
    const GermanMessages messages(german, ScanSources().templates);
    QStringList missing;
    for (QWidget* window : TranslatedWindows())
        missing << Untranslated(german, messages, window);
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The access key of a menu entry ("&Drucken": "d"), or an empty text when it has none.
QString AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return QString();
}

// In every pop-up menu of the windows (the grids' menus, the track selection's with its extra entry) no two entries
// share an access key: a key pressed in a menu with two would only move between them, never run a command.
TEST_P(ShippedLanguageTest, NoTwoEntriesOfAMenuShareAnAccessKey)
{
    MessageTranslator languageMessages(german);
    qApp->installTranslator(&languageMessages);
    WindowTranslator translator(german);
    qApp->installEventFilter(&translator);
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({QStringLiteral("a.lap")});
    form->show();
    form->TipEnable = false;
    OpenTheViewWindows();
    // The track selection builds its grid and the grid's pop-up menu when it is first shown.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("TrackSelectForm")) {
            top->show();
            QCoreApplication::processEvents();
            top->hide();
        }
    QStringList clashes;
    int menus = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QMenu*> found = top->findChildren<QMenu*>();
        if (auto* menu = qobject_cast<QMenu*>(top))
            found << menu;
        for (QMenu* menu : found) {
            // Pop-up menus take their texts when they first show; the pseudo-language walk opens them all.
            german.Retranslate(menu);
            QHash<QString, QString> taken;
            for (QAction* action : menu->actions()) {
                const QString key = action->isSeparator() ? QString() : AccessKey(action->text());
                if (key.isEmpty())
                    continue;
                if (taken.contains(key))
                    clashes << menu->objectName() + QStringLiteral(": ") + taken[key] + QStringLiteral(" / ")
                            + action->text();
                taken.insert(key, action->text());
            }
            ++menus;
        }
    }
    qApp->removeEventFilter(&translator);
    qApp->removeTranslator(&languageMessages);
    EXPECT_GT(menus, 0);
    clashes.removeDuplicates();
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// On every ribbon tab, in the application menu and in every sub-menu of a command no two commands share an access
// key: Alt with a key two commands share would only move between them, never run one.
TEST_P(ShippedLanguageTest, NoTwoCommandsOfATabOrMenuShareAnAccessKey)
{
    Start({});
    german.Retranslate(form.get());
    QHash<QString, QHash<QString, QString>> taken; // scope -> access key -> caption
    QStringList clashes;
    for (const CommandSpec& spec : CommandCatalog()) {
        const QString caption = form->Ribbon()->Caption(spec.name);
        const QString key = AccessKey(caption);
        if (key.isEmpty())
            continue;
        const QString scope = !spec.parentMenu.isEmpty() ? QStringLiteral("menu ") + spec.parentMenu
            : !spec.tab.isEmpty()                        ? QStringLiteral("tab ") + spec.tab
                                                         : QStringLiteral("group ") + spec.group;
        if (taken[scope].contains(key))
            clashes << scope + QStringLiteral(": ") + taken[scope][key] + QStringLiteral(" / ") + caption;
        taken[scope].insert(key, caption);
    }
    EXPECT_FALSE(taken.isEmpty());
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// Keys are read without regard to letter case, as in every INI file: two keys of one section that differ only in
// case are one key, and the later text silently replaces the earlier ("Speed" over the graph's heading by "SPEED").
TEST_P(ShippedLanguageTest, NoTwoKeysOfASectionDifferOnlyInLetterCase)
{
    QFile file(GermanFolder + QStringLiteral("/Trelvik.") + QLatin1String(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString section;
    QHash<QString, QString> seen; // "section/lower-case key" -> the key as first written
    QStringList twice;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line.trimmed().toLower();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char(';')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString folded = section + QLatin1Char('/') + key.toLower();
        if (seen.contains(folded))
            twice << section + QStringLiteral(": ") + seen[folded] + QStringLiteral(" / ") + key;
        else
            seen.insert(folded, key);
    }
    EXPECT_GT(seen.size(), 1000);
    EXPECT_TRUE(twice.isEmpty()) << twice.join('\n').toStdString();
}

TEST_P(ShippedLanguageTest, EveryMessageOfTheCodeHasATextAndTheFileNoOther)
{
    const SourceMessages code = ScanSources();
    EXPECT_TRUE(code.notLiteral.isEmpty()) << "Tr needs a string literal: " << code.notLiteral.join(' ').toStdString();
    ASSERT_FALSE(code.templates.empty());
    QStringList missing, unusable;
    std::set<QString> keys;
    for (const QString& english : code.templates) {
        const QString key = Localizer::MessageKey(english);
        keys.insert(key.toLower());
        // A key is what stands before the first "=" of its line and may not look like a comment or a section.
        if (key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
            unusable << english;
        else if (german.Message(english).isEmpty())
            missing << key + QLatin1Char('=');
    }
    EXPECT_TRUE(unusable.isEmpty()) << unusable.join('\n').toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    // A message of the file that no code asks for is misspelt or left over: it would translate nothing.
    const IniFile file(german.LanguageFile(QLatin1String(GetParam())));
    for (const QString& key : file.ReadSection(Localizer::MessagesSection()))
        EXPECT_TRUE(keys.count(key.toLower())) << key.toStdString();
}

// Every section and key of the German file, the update wizard's too, has a text in the language, with the same
// placeholders and as many access keys; the language has no key German lacks (a misspelt one would translate
// nothing).
TEST_P(TranslationTest, HoldsEveryKeyOfTheGermanFile)
{
    const IniFile reference(GermanFolder + QStringLiteral("/Trelvik.DE"));
    const IniFile file(german.LanguageFile(QLatin1String(GetParam())));
    const auto accessKeys = [](QString text) { return text.remove(QStringLiteral("&&")).count(u'&'); };
    QStringList missing, garbled, extra;
    for (const QString& section : reference.ReadSections()) {
        const QHash<QString, QString> values = file.SectionValues(section);
        for (const QString& key : reference.ReadSection(section)) {
            const QString germanText = reference.ReadString(section, key, QString());
            const QString text = values.value(key.toCaseFolded());
            if (text.isEmpty())
                missing << section + QLatin1Char('/') + key;
            else if (!Localizer::SamePlaceholders(text, germanText) || accessKeys(text) != accessKeys(germanText))
                garbled << section + QLatin1Char('/') + key + QLatin1Char('=') + text;
        }
    }
    for (const QString& section : file.ReadSections())
        for (const QString& key : file.ReadSection(section))
            if (!reference.ValueExists(section, key))
                extra << section + QLatin1Char('/') + key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    EXPECT_TRUE(garbled.isEmpty()) << garbled.join('\n').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << extra.join('\n').toStdString();
}

TEST_F(LanguageCoverageTest, GermanChangesTheMainWindowAndAMessageAndEnglishStaysAsBuilt)
{
    // The shipped file in the installation, German chosen before the start.
    QDir().mkpath(roots.installData + "/Language");
    ASSERT_TRUE(QFile::copy(GermanFolder + "/Trelvik.DE", roots.installData + "/Language/Trelvik.DE"));
    Start();
    ASSERT_TRUE(WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, QStringLiteral("DE"), nullptr));
    MessageTranslator messages(localizer);
    qApp->installTranslator(&messages);
    WindowTranslator windows(localizer);
    qApp->installEventFilter(&windows);
    form->show();
    EXPECT_EQ(localizer.CurrentExt(), "DE");
    EXPECT_EQ(form->Ribbon()->Caption(Cmd::OpenRefBarBtn), "Referenz öffnen");
    EXPECT_EQ(Tr("Color scheme changed"), "Farbschema geändert");
    TTipForm* tip = form->Windows().TipForm;
    tip->show();
    EXPECT_EQ(tip->windowTitle(), "Tipp des Tages");
    tip->hide();

    // English: the texts as built.
    ASSERT_TRUE(localizer.SwitchToExt(QStringLiteral("NTV")));
    EXPECT_EQ(Tr("Color scheme changed"), "Color scheme changed");
    TOptionsForm* options = form->Windows().OptionsForm;
    options->show();
    EXPECT_EQ(options->windowTitle(), "Options");
    options->hide();
    qApp->removeEventFilter(&windows);
    qApp->removeTranslator(&messages);
}

// The program started in a pseudo-language whose every text is marked: the windows the commands open, the dialogs,
// menus and tool windows made at start, each given its texts as when it is first shown; any text without the marks
// was built around the translation path (no key, no `Tr`).
TEST_F(LanguageCoverageTest, EveryVisibleTextTakesThePseudoLanguage)
{
    // The pseudo-language stands in for German: chosen before the start, so that the texts built at start are in
    // it too, as the program switches the language before it makes any window.
    const QString folder = roots.installData + QStringLiteral("/Language");
    Touch(folder + "/Trelvik.DE", PseudoLanguageFile(ScanSources().templates));
    Localizer pseudo;
    pseudo.Start(folder);
    ASSERT_TRUE(pseudo.SwitchToExt(QStringLiteral("DE")));
    MessageTranslator messages(pseudo);
    qApp->installTranslator(&messages);
    WindowTranslator windows(pseudo);
    qApp->installEventFilter(&windows);
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    Start({QStringLiteral("a.lap")});
    ASSERT_TRUE(WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, QStringLiteral("DE"), nullptr));
    form->show();
    form->TipEnable = false;
    ASSERT_EQ(localizer.CurrentExt(), "DE");
    OpenTheViewWindows();
    ErrorLog log(SettingsFolder + QStringLiteral("ErrorLog.txt"), clock);
    ErrorLogForm errorLog(log);
    // What each window's first showing does, without showing it (a dialog's showing starts its work).
    const std::vector<QWidget*> all = TranslatedWindows();
    for (QWidget* window : all)
        pseudo.Retranslate(window);
    // The lap file's name and folder are data (the slot's tips name it).
    const QStringList data = {roots.documentsBase, QStringLiteral("VELTRA"), QStringLiteral("a.lap")};
    QStringList unmarked;
    for (QWidget* window : all)
        unmarked << UnmarkedTexts(window, data);
    unmarked.removeIf([](const QString& found) { return AllowedToStay(found); });
    unmarked.removeDuplicates();
    unmarked.sort();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.size() << " unmarked:\n" << unmarked.join('\n').toStdString();
    qApp->removeEventFilter(&windows);
    qApp->removeTranslator(&messages);
}
