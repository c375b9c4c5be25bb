// The localiser: the language files of the Language folder and the texts they give the windows' named controls.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CommandBar;
class QObject;
class QWidget;

// Language files are INI files named "Trelvik." + extension (for example "Trelvik.DAN") in the Language folder:
// one section per window (its object name), one key per named control, the value the control's text; the key
// "Caption" is the window's own caption. Windows of one kind numbered by their object name ("SetupForm2",
// "GraphForm7") share the section of the name without its digits. The section [Messages] holds the texts the code
// builds (dialog texts, status texts, questions), keyed by their English template with line breaks written "\n"
// (and "\r", which the tables' two-line headings use).
// "NTV" is the built-in English: no file, the texts as built.
class Localizer
{
public:
    // A control whose text the program fills in (a value, a file name) carries this property set to true, from
    // whichever layer made it: no language file replaces its text.
    static constexpr const char* DataTextProperty = "dataText";
    // A window whose title the program completes (the split wizard names the driver) carries the completion in this
    // property: the language's caption is shown followed by it, so translating never drops it.
    static constexpr const char* TitleSuffixProperty = "titleSuffix";

    static QString BuiltInExtension() { return QStringLiteral("NTV"); }

    // The folder the localiser keeps its own files in (the settings folder).
    void SetFolder(const QString& folder) { m_Folder = folder; }
    const QString& Folder() const { return m_Folder; }
    // Starts on the language folder, in the built-in language.
    void Start(const QString& languageFolder);
    const QString& LanguageFolder() const { return m_LanguageFolder; }

    // Switches to the language of `extension`. A missing, unreadable or refused file (damaged, too large, binary
    // data) and one without a text leave the language in force and answer false; "NTV" always succeeds. A language
    // file is read once: a later switch to it takes the texts read then, unless the file has changed since.
    bool SwitchToExt(const QString& extension);
    // Why the language file of `extension` (`LanguageFile`) was refused when it was last switched to ("it is larger
    // than 16 MB ..."); empty when it was read, is missing or was never tried.
    QString Refusal(const QString& extension) const;
    const QString& CurrentExt() const { return m_Extension; }
    QString LanguageFile(const QString& extension) const;

    // The text of a named control of a window in the current language, or `builtIn` when it has none.
    QString Text(const QString& window, const QString& control, const QString& builtIn) const;
    // `Text` for a template the code fills with `.arg()`: the language's text only when it holds the same "%1", "%2"
    // placeholders as `builtIn`, else `builtIn` (a text lacking one would drop its value, one with more would show
    // a bare "%2").
    QString Template(const QString& window, const QString& key, const QString& builtIn) const;
    // The message of English template `english` in the current language (its surrounding blanks kept), or an empty
    // text when the language has none or its text has other placeholders than the template.
    QString Message(const QString& english) const;
    // The texts every language file of the Language folder gives the message `english` (files without one are
    // passed over), in file name order. For the few texts that are words in files, which any language must read.
    QStringList MessageInEachLanguage(const QString& english) const;
    // Whether two templates hold the same placeholders ("%1" to "%99", "%L1" alike), in any order and number.
    static bool SamePlaceholders(const QString& a, const QString& b);
    // The key of a message in [Messages]: the template trimmed, its line breaks written "\n" and "\r".
    static QString MessageKey(const QString& english);
    static QString MessagesSection() { return QStringLiteral("Messages"); }
    static QString CommandBarSection() { return QStringLiteral("Ribbon"); }

    // The section of a window: its object name, or that name without its trailing digits when only that has texts.
    QString SectionOf(const QWidget* window) const;
    // Whether `widget` is given its texts on its own: a window, a dialog, a pop-up menu or a child window's content.
    static bool TranslatedAlone(const QWidget* widget);
    // The controls of `window` whose text the language file may give by their object name: its children (buttons,
    // labels, check boxes, group boxes, tab pages, menus, actions) but those of windows and menus inside it, and
    // the actions added to it.
    static QList<QObject*> Controls(const QWidget* window);
    // The sections `window` takes its texts from: its own, and for a pop-up menu those of the windows it pops up over.
    QStringList SectionsOf(const QWidget* window) const;
    // The text of one control from `sections`, or an empty text when it has none (or is unnamed, or shows data).
    // A command bar's buttons, drop-down menus and controls take their command's text; its tab ("Tab <name>") and
    // group titles ("Group <name>") may also stand in the section [Ribbon], which all command bars share.
    QString ControlText(const QStringList& sections, const QObject* control) const;
    QString TabText(const QStringList& sections, const CommandBar& bar, const QString& tab) const;
    // Gives every named control of `window` with a text in the current language that text, and the window its
    // caption. A pop-up menu without a section of its own takes its texts from the window it pops up over.
    void Retranslate(QWidget* window) const;

private:
    // The texts of one language file as read, with the bytes they were read from: a file whose bytes differ has
    // changed, whatever its time stamp and size say (an edit of the same length within the file system's time
    // stamp resolution keeps both).
    struct Language
    {
        QHash<QString, QString> texts;
        QHash<QString, bool> sections;
        QByteArray bytes;
        QString refusal; // why the bytes were refused, else empty
    };
    static Language Read(const QByteArray& bytes);
    bool HasSection(const QString& section) const;

    QString m_Folder;
    QString m_LanguageFolder;
    QString m_Extension = BuiltInExtension();
    QHash<QString, QString> m_Texts; // "window/control" in lower case -> text
    QHash<QString, bool> m_Sections; // sections in lower case
    QHash<QString, Language> m_Read; // language file path -> its texts
};
