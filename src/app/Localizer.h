// The localiser: the language files of the Language folder and the texts they give the windows' named controls.
#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Language files are INI files named "Trelvik." + extension (for example "Trelvik.DAN") in the Language folder:
// one section per window (its object name), one key per named control, the value the control's text; the key
// "Caption" is the window's own caption. "NTV" is the built-in English: no file, the texts as built.
class Localizer
{
public:
    static QString BuiltInExtension() { return QStringLiteral("NTV"); }

    // The folder the localiser keeps its own files in (the settings folder).
    void SetFolder(const QString& folder) { m_Folder = folder; }
    const QString& Folder() const { return m_Folder; }
    // Starts on the language folder, in the built-in language.
    void Start(const QString& languageFolder);
    const QString& LanguageFolder() const { return m_LanguageFolder; }

    // Switches to the language of `extension`. A missing or unreadable file leaves the built-in texts and answers
    // false; "NTV" always succeeds.
    bool SwitchToExt(const QString& extension);
    const QString& CurrentExt() const { return m_Extension; }
    QString LanguageFile(const QString& extension) const;

    // The text of a named control of a window in the current language, or `builtIn` when it has none.
    QString Text(const QString& window, const QString& control, const QString& builtIn) const;
    // Gives every named child of `window` with a text in the current language that text (buttons, labels, check
    // boxes, group boxes, actions), and the window its caption.
    void Retranslate(QWidget* window) const;

private:
    QString m_Folder;
    QString m_LanguageFolder;
    QString m_Extension = BuiltInExtension();
    QHash<QString, QString> m_Texts; // "window/control" in lower case -> text
};
