// The pseudo-language's file and the search for texts shown without its marks.
#include "PseudoLanguage.h"

#include "LanguageSources.h"
#include "app/Localizer.h"
#include "platform/IniFile.h"
#include "support/ShownText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

namespace {

const QString MarkOpen = QString(QChar(0x27E6));
const QString MarkClose = QString(QChar(0x27E7));

// Texts every language keeps, each for its reason:
// - the colour columns of the channel setup, whose captions are fixed words;
// - the report designer's field placeholders ("[Page#]", "[Laps."LapTime"]"), which the report templates store and
//   the report fills in: they are the template language, not text;
// - the reason Qt's XML reader gives for a damaged report template (Qt's own text; no Qt translations are shipped).
const QStringList KeptEnglish = {QStringLiteral("From Color"), QStringLiteral("To Color")};
// - the file name patterns of file dialog filters ("*.lap") and the HTML names of colours without a name of their
//   own ("#ff6600").
const QRegularExpression
    KeptPattern(QStringLiteral(R"re(\[[A-Za-z]+#\]|\[[A-Za-z]+\."[^"]*"\]|\*\.[A-Za-z0-9*]+|#[0-9a-fA-F]{6}\b)re"));

// Whether `object` or an object it sits in shows data (a value, a file name) rather than a text of the program.
bool ShowsData(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent())
        if (o->property(Localizer::DataTextProperty).toBool())
            return true;
    return false;
}

// Whether `object` is part of `window` itself rather than of a window, dialog or menu inside it (which is checked
// on its own).
bool PartOf(const QObject* object, const QWidget* window)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == window)
            return true;
        if (o->isWidgetType() && Localizer::TranslatedAlone(static_cast<const QWidget*>(o)))
            return false;
    }
    return false;
}

} // namespace

QString Marked(const QString& text)
{
    return MarkOpen + text + MarkClose;
}

QByteArray PseudoLanguageFile(const std::set<QString>& templates)
{
    const IniFile german(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language/Trelvik.DE"));
    QString out;
    for (const QString& section : german.ReadSections()) {
        if (section.compare(Localizer::MessagesSection(), Qt::CaseInsensitive) == 0)
            continue;
        out += QLatin1Char('[') + section + QStringLiteral("]\n");
        for (const QString& key : german.ReadSection(section))
            out += key + QLatin1Char('=') + Marked(german.ReadString(section, key, QString())) + QLatin1Char('\n');
    }
    out += QLatin1Char('[') + Localizer::MessagesSection() + QStringLiteral("]\n");
    for (const QString& english : templates) {
        const QString key = Localizer::MessageKey(english);
        if (!key.isEmpty())
            out += key + QLatin1Char('=') + Marked(key) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QString UnmarkedPart(QString text, const QStringList& data)
{
    QStringList values = data;
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& value : values)
        if (!value.isEmpty())
            text.remove(value);
    static const QRegularExpression innermost(QStringLiteral("\u27E6[^\u27E6\u27E7]*\u27E7"));
    for (QString before; before != text;) {
        before = text;
        text.remove(innermost);
    }
    return text.remove(KeptPattern);
}

bool ShowsUnmarkedWords(const QString& text, const QStringList& data)
{
    return Translatable(text) && !KeptEnglish.contains(text) && Translatable(UnmarkedPart(text, data));
}

QStringList UnmarkedTexts(QWidget* window, const QStringList& data)
{
    QStringList found;
    const QString where =
        window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
    // A control that shows data still has the program's tool tip.
    const auto check = [&](const QObject* owner, const QString& text, const char* what = "") {
        if ((ShowsData(owner) && !*what) || !ShowsUnmarkedWords(text, data))
            return;
        found << where + QStringLiteral(": ") + QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char(' ')
                + owner->objectName() + QLatin1String(what) + QStringLiteral(" = ") + text;
    };
    if (!qobject_cast<QMenu*>(window))
        check(window, window->windowTitle());
    // Qt's own system menu of a child window speaks Qt's language (no Qt translations are installed).
    QSet<const QAction*> qtOwn;
    for (const QMdiSubWindow* child : window->findChildren<QMdiSubWindow*>())
        if (const QMenu* menu = child->systemMenu())
            for (const QAction* action : menu->actions())
                qtOwn.insert(action);
    QList<QObject*> objects{window};
    for (QObject* child : window->findChildren<QObject*>())
        if (PartOf(child, window))
            objects << child;
    const auto headings = [&](const QAbstractItemView* view, const QHeaderView* header) {
        QAbstractItemModel* model = view->model();
        if (!model || !header || header->isHidden())
            return;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!header->isSectionHidden(c))
                check(view, model->headerData(c, Qt::Horizontal).toString());
    };
    for (QObject* object : objects) {
        if (auto* label = qobject_cast<QLabel*>(object))
            check(label, ShownText(*label));
        else if (auto* button = qobject_cast<QAbstractButton*>(object))
            check(button, ShownCaption(button->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(object))
            check(group, ShownCaption(group->title()));
        else if (auto* combo = qobject_cast<QComboBox*>(object)) {
            if (!combo->isEditable())
                for (int i = 0; i < combo->count(); ++i)
                    check(combo, combo->itemText(i));
        } else if (auto* tabs = qobject_cast<QTabBar*>(object)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(tabs, ShownCaption(tabs->tabText(i)));
                check(tabs, ShownToolTip(tabs->tabToolTip(i)), " tip");
            }
        } else if (auto* table = qobject_cast<QTableView*>(object))
            headings(table, table->horizontalHeader());
        else if (auto* tree = qobject_cast<QTreeView*>(object))
            headings(tree, tree->header());
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            // A button showing data may repeat it as its tip (a command bar's collapsed group).
            auto* button = qobject_cast<QAbstractButton*>(object);
            if (!(button && ShowsData(button) && button->toolTip() == button->text()))
                check(widget, ShownToolTip(widget->toolTip()), " tip");
            for (QAction* action : widget->actions())
                if (!action->isSeparator() && !qtOwn.contains(action)) {
                    check(action, ShownCaption(action->text()));
                    check(action, ShownToolTip(action->toolTip()), " tip");
                    check(action, action->statusTip(), " hint");
                }
        }
    }
    found.removeDuplicates();
    return found;
}

std::vector<QWidget*> TranslatedWindows()
{
    std::vector<QWidget*> all;
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<QMenu*>(w) && qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            continue;
        if (Localizer::TranslatedAlone(w))
            all.push_back(w);
    }
    return all;
}
