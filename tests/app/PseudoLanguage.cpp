// The pseudo-language's file and the search for texts shown without its marks.
#include "PseudoLanguage.h"

#include "LanguageSources.h"
#include "app/Localizer.h"
#include "platform/IniFile.h"
#include "platform/chart/Chart.h"
#include "platform/statchart/StatChart.h"
#include "support/ShownText.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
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

// Texts that stay as they are, each for its reason:
// - the graph windows' units ("[km/h]"), which stay as they are in every language (docs/languages.md; the axis
//   captions with words, the statistics charts' among them, are translated);
const QStringList kGraphAxisCaptions = {QStringLiteral("[RPM]"),
                                        QStringLiteral("[km/h]"),
                                        QStringLiteral("[sec]"),
                                        QStringLiteral("[gear]"),
                                        QStringLiteral("[m^2/sec]"),
                                        QStringLiteral("[RPM/Speed ratio]"),
                                        QStringLiteral("[g-Latitude/(speed*speed)]")};
// - the report designer's object list, which names each object by its kind as the template file stores it
//   ("Text", "Picture", "Line") followed by the object's own text or field, the template's content;
// - dates and figures, which follow the desktop's locale, and values with their unit symbols ("0.0 km/h", "1000 mm",
//   "13.757 RPM" in Danish).
// (A cell's line names its column's heading: "... cell in <heading> = text".)
const QList<QRegularExpression> kKeptLines = {
    QRegularExpression(QStringLiteral(" designerTree cell( in [^=]*)? = (Text|Picture|Line)(: |$)")),
    // - a band of the designer's object list names its data set as the template stores it ("LapDataSet");
    QRegularExpression(QStringLiteral(" designerTree cell( in [^=]*)? = .*: [A-Za-z]+DataSet$")),
    // - the track list shows the installed tracks' own names and files;
    QRegularExpression(QStringLiteral("^TrackSelectForm: GridView cxgrdTracksTableView cell( in [^=]*)? = ")),
    // - the channel set-up's Channel column shows the section names of "Channels.ini" ("Engine RPM", "extra3"),
    //   fixed words the file and the timer's other tools read as they stand (its short names and descriptions are
    //   translated and read in their own columns);
    QRegularExpression(QStringLiteral("^ChannelSetupDialog: QTableWidget ChannelsGrid cell in \u27E6Channel\u27E7 = ")),
    QRegularExpression(QStringLiteral(" = \\d{1,2} [A-Za-z]{3} \\d{4}$")),
    QRegularExpression(QStringLiteral(" = \\d{1,3}([.,]?\\d{3})*([.,]\\d+)? (RPM|km/h|km|mm)$"))};

// Whether a line "where = text" the walk found shows a text that is allowed to stay as it is.
bool AllowedInList(const QString& found)
{
    const QString text = found.section(QStringLiteral(" = "), 1).trimmed();
    if (found.contains(QStringLiteral(" chart text = ")) && kGraphAxisCaptions.contains(text))
        return true;
    return std::any_of(kKeptLines.begin(), kKeptLines.end(),
                       [&](const QRegularExpression& kept) { return found.contains(kept); });
}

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

// The texts a chart draws that the program gives it: its title, the captions of its visible scales and its shown
// text labels (markers such as a split point's name and distance).
QStringList ChartTexts(const Chart& chart)
{
    QStringList texts{chart.Caption()};
    for (int layer = 1; layer <= ChartMaxLayers; ++layer)
        for (const ChartScale* scale : {&chart.ScaleX(layer), &chart.ScaleY(layer)})
            if (scale->Visible)
                texts << scale->Caption;
    for (int label = 1; label <= ChartMaxLabels; ++label) {
        const ChartTextLabel& text = chart.TextLabel(label);
        if (text.Mode != ChartLabelMode::Off && text.Visible)
            texts << text.Caption;
    }
    return texts;
}

// The statistics chart's axis texts and the labels of its X positions.
QStringList ChartTexts(const StatChart& chart)
{
    QStringList texts{chart.XAxisText(), chart.YAxisText()};
    for (const QString& label : chart.XLabels())
        texts << label;
    return texts;
}

// Whether `object` is part of a combo box (its drop-down list).
bool InComboBox(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent())
        if (qobject_cast<const QComboBox*>(o))
            return true;
    return false;
}

// The most cells of one view that are read: enough for every default text (channel rows, comparison rows, lap
// list headings), without reading a long table of values cell by cell.
constexpr int MaxCellsRead = 4000;

// A cell's text and the heading of its column (empty where the view shows no heading).
struct CellText
{
    QString heading;
    QString text;
    bool operator==(const CellText& other) const { return heading == other.heading && text == other.text; }
};

// Every cell text of `model` under `parent` (the children of tree rows too), at most `budget` of them, each with its
// column's heading when `headings` are shown.
void CellTexts(const QAbstractItemModel& model, const QModelIndex& parent, bool headings, QList<CellText>& out,
               int& budget)
{
    for (int r = 0; r < model.rowCount(parent) && budget > 0; ++r) {
        for (int c = 0; c < model.columnCount(parent) && budget > 0; ++c, --budget)
            out << CellText{headings ? model.headerData(c, Qt::Horizontal).toString() : QString(),
                            model.data(model.index(r, c, parent), Qt::DisplayRole).toString()};
        const QModelIndex first = model.index(r, 0, parent);
        if (model.hasChildren(first))
            CellTexts(model, first, headings, out, budget);
    }
}

// Whether `view` shows its columns' headings.
bool ShowsHeadings(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return !table->horizontalHeader()->isHidden();
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return !tree->isHeaderHidden();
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
    const auto check = [&](const QObject* owner, const QString& text, const QString& what = QString()) {
        if ((ShowsData(owner) && what.isEmpty()) || !ShowsUnmarkedWords(text, data))
            return;
        found << where + QStringLiteral(": ") + QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char(' ')
                + owner->objectName() + what + QStringLiteral(" = ") + text;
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
    const auto rowHeadings = [&](const QAbstractItemView* view, const QHeaderView* header) {
        QAbstractItemModel* model = view->model();
        if (!model || !header || header->isHidden())
            return;
        for (int r = 0; r < model->rowCount(); ++r)
            if (!header->isSectionHidden(r))
                check(view, model->headerData(r, Qt::Vertical).toString(), " row heading");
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
        } else if (auto* edit = qobject_cast<QLineEdit*>(object))
            check(edit, edit->placeholderText(), " placeholder");
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
            check(plain, plain->placeholderText(), " placeholder");
        else if (auto* rich = qobject_cast<QTextEdit*>(object))
            check(rich, rich->placeholderText(), " placeholder");
        else if (auto* chart = qobject_cast<Chart*>(object)) {
            for (const QString& text : ChartTexts(*chart))
                check(chart, text, " chart text");
        } else if (auto* stat = qobject_cast<StatChart*>(object)) {
            for (const QString& text : ChartTexts(*stat))
                check(stat, text, " chart text");
        }
        if (auto* table = qobject_cast<QTableView*>(object)) {
            headings(table, table->horizontalHeader());
            rowHeadings(table, table->verticalHeader());
        } else if (auto* tree = qobject_cast<QTreeView*>(object))
            headings(tree, tree->header());
        // A combo box's drop-down list repeats its entries (read with the combo box).
        auto* view = qobject_cast<QAbstractItemView*>(object);
        if (view && view->model() && !ShowsData(view) && !InComboBox(view) && !qobject_cast<QHeaderView*>(view)) {
            // Tables, trees and lists: the cells the program fills with its own texts (default channel names,
            // comparison rows, lap list headings) among the values.
            QList<CellText> cells;
            int budget = MaxCellsRead;
            CellTexts(*view->model(), view->rootIndex(), ShowsHeadings(view), cells, budget);
            for (qsizetype i = 0; i < cells.size(); ++i)
                if (cells.indexOf(cells[i]) == i) {
                    const QString heading = QString(cells[i].heading).replace(QLatin1Char('\n'), QLatin1Char(' '));
                    const QString in = heading.isEmpty() ? QString() : QStringLiteral(" in ") + heading;
                    check(view, cells[i].text, QStringLiteral(" cell") + in);
                }
        }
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

bool AllowedToStay(const QString& found)
{
    return AllowedInList(found);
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
