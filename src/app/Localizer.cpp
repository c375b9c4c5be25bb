// Loading a language file and giving its texts to windows and messages.
#include "app/Localizer.h"

#include "model/files/BoundedRead.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/IniFile.h"
#include "platform/PlainText.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace {

QString TextKey(const QString& window, const QString& control)
{
    return (window + QLatin1Char('/') + control).toLower();
}

QString WithoutTrailingDigits(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isDigit())
        --end;
    return name.left(end);
}

// The tab widget that shows `page` as one of its tabs, if any.
QTabWidget* TabOf(const QWidget* page)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// The command bar `control` is part of, if any.
const CommandBar* BarOf(const QObject* control)
{
    for (const QObject* o = control; o; o = o->parent())
        if (auto* bar = qobject_cast<const CommandBar*>(o))
            return bar;
    return nullptr;
}

// Whether `control` belongs to `window` rather than to a window or menu inside it that is translated on its own.
bool BelongsTo(const QObject* control, const QWidget* window)
{
    for (const QObject* o = control->parent(); o; o = o->parent()) {
        if (o == window)
            return true;
        if (o->isWidgetType() && Localizer::TranslatedAlone(static_cast<const QWidget*>(o)))
            return false;
    }
    return false;
}

void SetControlText(QObject* control, const QString& text)
{
    // A command bar's button shows its command's text, given to the command: set on the button itself, its "&" would
    // show as an underlined letter that no button of the bar shows.
    if (auto* tool = qobject_cast<QToolButton*>(control); tool && tool->defaultAction())
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) {
        // A translation is text: only a label made to show markup (a wizard page's text) takes it as markup.
        if (label->textFormat() != Qt::RichText)
            label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* page = qobject_cast<QWidget*>(control)) {
        if (QTabWidget* tabs = TabOf(page))
            tabs->setTabText(tabs->indexOf(page), text);
    }
}

} // namespace

void Localizer::Start(const QString& languageFolder)
{
    m_LanguageFolder = languageFolder;
    m_Extension = BuiltInExtension();
    m_Texts.clear();
    m_Sections.clear();
    m_Read.clear();
}

QString Localizer::LanguageFile(const QString& extension) const
{
    return QDir(m_LanguageFolder).filePath(QStringLiteral("Trelvik.") + extension);
}

Localizer::Language Localizer::Read(const QByteArray& bytes)
{
    Language language;
    language.bytes = bytes;
    IniFile ini{QString()};
    if (!ini.LoadFromBytes(bytes)) {
        language.refusal = ini.Refusal();
        return language;
    }
    // A NUL character never stands in a text: binary data is refused, rather than read for whatever lines its bytes
    // happen to form. (UTF-16 text with its byte order mark is decoded before this.)
    if (ini.ToText().contains(QChar(0))) {
        language.refusal = Tr("it holds binary data, not text");
        return language;
    }
    for (const QString& section : ini.ReadSections()) {
        language.sections.insert(section.toLower(), true);
        for (const QString& key : ini.ReadSection(section))
            language.texts.insert(TextKey(section, key), ini.ReadString(section, key, QString()));
    }
    return language;
}

bool Localizer::SwitchToExt(const QString& extension)
{
    if (extension.compare(BuiltInExtension(), Qt::CaseInsensitive) == 0) {
        m_Extension = BuiltInExtension();
        m_Texts.clear();
        m_Sections.clear();
        return true;
    }
    const QString file = LanguageFile(extension);
    const QFileInfo info(file);
    if (extension.isEmpty() || m_LanguageFolder.isEmpty() || !info.isFile())
        return false;
    // Reading the bytes costs little next to indexing and reading every key, which only a changed file repeats.
    // One byte past the INI reader's bound is enough for it to refuse a file larger than any language file.
    QFile in(file);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? ReadAtMost(in, IniFile::kMaxFileSize) : QByteArray();
    auto read = m_Read.find(file);
    if (read == m_Read.end() || read->bytes != bytes)
        read = m_Read.insert(file, Read(bytes));
    if (read->texts.isEmpty())
        return false;
    m_Texts = read->texts;
    m_Sections = read->sections;
    m_Extension = extension;
    return true;
}

QString Localizer::Refusal(const QString& extension) const
{
    const auto read = m_Read.constFind(LanguageFile(extension));
    return read == m_Read.cend() ? QString() : read->refusal;
}

QString Localizer::Text(const QString& window, const QString& control, const QString& builtIn) const
{
    const auto found = m_Texts.constFind(TextKey(window, control));
    return found == m_Texts.constEnd() || found->isEmpty() ? builtIn : *found;
}

QString Localizer::Template(const QString& window, const QString& key, const QString& builtIn) const
{
    const QString text = Text(window, key, builtIn);
    return SamePlaceholders(text, builtIn) ? text : builtIn;
}

bool Localizer::SamePlaceholders(const QString& a, const QString& b)
{
    // The numbers `QString::arg` fills: "%" with an optional "L" and one or two digits.
    static const QRegularExpression placeholder(QStringLiteral("%L?([0-9]{1,2})"));
    const auto numbers = [](const QString& text) {
        QSet<int> found;
        for (auto m = placeholder.globalMatch(text); m.hasNext();)
            found.insert(m.next().captured(1).toInt());
        return found;
    };
    return numbers(a) == numbers(b);
}

QString Localizer::MessageKey(const QString& english)
{
    QString key = english.trimmed();
    key.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    key.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return key;
}

QStringList Localizer::MessageInEachLanguage(const QString& english) const
{
    QStringList texts;
    if (m_LanguageFolder.isEmpty())
        return texts;
    const QDir folder(m_LanguageFolder);
    const QStringList files =
        folder.entryList({QStringLiteral("Trelvik.*")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        const QString text = IniFile(folder.filePath(name)).ReadString(MessagesSection(), MessageKey(english), {});
        if (!text.isEmpty() && SamePlaceholders(text, english))
            texts.append(text);
    }
    return texts;
}

QString Localizer::Message(const QString& english) const
{
    const QString key = MessageKey(english);
    if (key.isEmpty() || m_Texts.isEmpty())
        return QString();
    QString text = Text(MessagesSection(), key, QString());
    // A text whose placeholders differ from the template's would lose or garble the values the code fills in.
    if (text.isEmpty() || !SamePlaceholders(text, english))
        return QString();
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    // The blanks around a template (a status text continued by a value) are not part of the key.
    qsizetype lead = 0;
    while (lead < english.size() && english.at(lead).isSpace())
        ++lead;
    qsizetype trail = english.size();
    while (trail > lead && english.at(trail - 1).isSpace())
        --trail;
    return english.left(lead) + text + english.mid(trail);
}

bool Localizer::HasSection(const QString& section) const
{
    return m_Sections.contains(section.toLower());
}

QString Localizer::SectionOf(const QWidget* window) const
{
    const QString name = window->objectName();
    if (HasSection(name))
        return name;
    const QString kind = WithoutTrailingDigits(name);
    return HasSection(kind) ? kind : name;
}

bool Localizer::TranslatedAlone(const QWidget* widget)
{
    return widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget->parentWidget()) != nullptr;
}

QList<QObject*> Localizer::Controls(const QWidget* window)
{
    QList<QObject*> controls;
    QSet<QObject*> seen;
    const auto add = [&](QObject* control) {
        if (control && !seen.contains(control)) {
            seen.insert(control);
            controls.append(control);
        }
    };
    for (QObject* child : window->findChildren<QObject*>())
        if (BelongsTo(child, window)) // a menu's title is its owner's text, its entries its own
            add(child);
    for (QAction* action : window->actions()) {
        add(action);
        if (QMenu* sub = action->menu())
            add(sub);
    }
    return controls;
}

QStringList Localizer::SectionsOf(const QWidget* window) const
{
    QStringList sections = {SectionOf(window)};
    if (qobject_cast<const QMenu*>(window))
        for (const QWidget* over = window->parentWidget(); over; over = over->parentWidget())
            if (TranslatedAlone(over))
                sections.append(SectionOf(over));
    return sections;
}

QString Localizer::ControlText(const QStringList& sections, const QObject* control) const
{
    const QString name = control->objectName();
    if (name.isEmpty() || control->property(DataTextProperty).toBool())
        return QString();
    QStringList keys = {name};
    QStringList where = sections;
    if (const CommandBar* bar = BarOf(control)) {
        // A command's button, drop-down menu or control shows the command's caption.
        for (const QLatin1StringView suffix :
             {QLatin1StringView("Button"), QLatin1StringView("Menu"), QLatin1StringView("Control")})
            if (name.endsWith(suffix) && bar->HasCommand(name.chopped(suffix.size())))
                keys.append(name.chopped(suffix.size()));
        // Tab and group titles, which every command bar shares.
        where.append(CommandBarSection());
        // A language file written before a command was renamed keys its text by the old name.
        for (const Cmd::FormerName& renamed : Cmd::FormerNames)
            if (keys.contains(renamed.current, Qt::CaseInsensitive))
                keys.append(renamed.former);
    }
    for (const QString& section : where)
        for (const QString& key : keys)
            if (QString text = Text(section, key, QString()); !text.isEmpty())
                return text;
    return QString();
}

void Localizer::Retranslate(QWidget* window) const
{
    if (!window || m_Texts.isEmpty())
        return;
    const QStringList sections = SectionsOf(window);
    if (QString caption = Text(sections.front(), QStringLiteral("Caption"), QString()); !caption.isEmpty()) {
        caption += window->property(TitleSuffixProperty).toString();
        window->setWindowTitle(PlainWindowTitle(caption));
        // A child window's frame shows its own copy of the caption.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->setWindowTitle(PlainWindowTitle(caption));
    }
    for (QObject* control : Controls(window)) {
        if (const QString text = ControlText(sections, control); !text.isEmpty())
            SetControlText(control, text);
        if (auto* bar = qobject_cast<CommandBar*>(control))
            for (const QString& tab : bar->Tabs())
                if (const QString text = TabText(sections, *bar, tab); !text.isEmpty())
                    bar->SetTabCaption(tab, text);
    }
}

QString Localizer::TabText(const QStringList& sections, const CommandBar& /*bar*/, const QString& tab) const
{
    for (const QString& section : sections + QStringList{CommandBarSection()})
        if (QString text = Text(section, QStringLiteral("Tab ") + tab, QString()); !text.isEmpty())
            return text;
    return QString();
}
