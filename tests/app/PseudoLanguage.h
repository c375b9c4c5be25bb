// A pseudo-language for the language tests: every text of the translation path (the German file's window keys and
// every message of the code) in a marked form "⟦...⟧", so that a text the user sees without the marks reached the
// screen around that path.
#pragma once

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QWidget;

// The marked form of `text`.
QString Marked(const QString& text);

// The language file: every window key of the German file with its text marked, and every message of `templates`
// marked (placeholders and line breaks kept).
QByteArray PseudoLanguageFile(const std::set<QString>& templates);

// What of `text` is neither marked nor data: `text` without the values of `data` (file names, folders the test
// made) and without its marked parts, innermost first (a marked reason inside a marked message).
QString UnmarkedPart(QString text, const QStringList& data = {});

// Whether `text`, a plain text the user sees, shows words that are neither marked nor data nor a text every language
// keeps (see the allow-list in the source).
bool ShowsUnmarkedWords(const QString& text, const QStringList& data = {});

// "Window: Class name = text" of every text `window` shows that lacks the marks: its title, the texts of its labels,
// buttons, group boxes, tab bars, combo boxes, menus and their entries, the tool tips of all of them, and its tables'
// and trees' column headings. Controls marked as showing data and windows inside `window` (checked on their own) are
// left out.
QStringList UnmarkedTexts(QWidget* window, const QStringList& data = {});

// Whether a line "Window: Class name = text" (as UnmarkedTexts gives it) shows a text allowed to stay as it is:
// a text still awaiting its translation elsewhere, a graph window's axis caption, a name a file format fixes, a date
// in the desktop's locale or a value with its unit (see the lists in the source).
bool AllowedToStay(const QString& found);

// Every window, dialog, pop-up menu and child window's content there is that takes its texts on its own (Qt's own
// system menus of child windows left out).
std::vector<QWidget*> TranslatedWindows();
