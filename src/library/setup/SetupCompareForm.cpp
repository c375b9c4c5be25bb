// The setup comparison window: the grid built from the table, its groups, copying, colours and column widths.
#include "library/setup/SetupCompareForm.h"

#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"
#include "platform/ColourScheme.h"
#include "platform/SmallImages.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The group headers' colours: the scheme's caption colours, the blue ones under a name that is no scheme.
CaptionSchemeColours HeaderColoursFor(const QString& scheme)
{
    // A scheme name with no caption colours falls back to the Blue scheme's colours.
    return CaptionColoursForScheme(scheme).value_or(*CaptionColoursForScheme(SchemeBlue));
}

// The texts of a sheet's lap-timer read-outs, as its labels show them.
QHash<QString, QString> ReadOutsOf(const TSetupForm& sheet)
{
    // findChildren searches recursively, so labels inside nested panels are included. A later
    // label with the same object name replaces the earlier entry.
    QHash<QString, QString> texts;
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            texts.insert(label->objectName(), label->text());
    return texts;
}

// The captions the general sheet shows (in the user's language): its labels' texts and its panels' titles, by
// component name. A panel title's "&&" is one "&".
QHash<QString, QString> CaptionsOf(const TSetupForm* sheet)
{
    QHash<QString, QString> texts;
    // With no general sheet the hash stays empty, and BuildSetupCompareTable then uses its English
    // captions.
    if (!sheet)
        return texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (!label->objectName().isEmpty() && !label->property("dataText").toBool())
            texts.insert(label->objectName(), label->text());
    for (const QGroupBox* panel : sheet->findChildren<QGroupBox*>())
        if (!panel->objectName().isEmpty())
            texts.insert(panel->objectName(), QString(panel->title()).replace(QStringLiteral("&&"), QStringLiteral("&")));
    return texts;
}

} // namespace

// A separate top-level tool window that is not part of the main window's layout; it starts hidden.
TSetupCompareForm::TSetupCompareForm(QWidget* owner, Session& session, SetupSheets& sheets, SetupCompareHost& host)
    : QWidget(owner, Qt::Window), m_Session(session), m_Sheets(sheets), m_Host(host)
{
    setObjectName(QStringLiteral("SetupCompareForm"));
    setWindowTitle(QStringLiteral("Setup Compare"));
    setWindowIcon(SmallImage(SmallImageSetupCompare));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(500, 600);

    auto* layout = new QVBoxLayout(this);
    m_Grid = new QTreeWidget(this);
    m_Grid->setObjectName(QStringLiteral("AdvGrid"));
    m_Grid->setRootIsDecorated(true);
    m_Grid->setUniformRowHeights(false);
    m_Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Grid->header()->setStretchLastSection(false);
    m_Grid->header()->setDefaultAlignment(Qt::AlignCenter);
    m_Grid->header()->setMinimumHeight(34);
    m_Grid->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Key presses arrive at the tree itself, while right-clicks on rows arrive at its viewport, so
    // both are filtered.
    m_Grid->installEventFilter(this);
    m_Grid->viewport()->installEventFilter(this);
    layout->addWidget(m_Grid, 1);

    auto* buttons = new QHBoxLayout();
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    ExpandAllBtn = button("ExpandAllBtn", "Expand all");
    ContractAllBtn = button("ContractAllBtn", "Contract all");
    AdvGlowButton1 = button("AdvGlowButton1", "Close");
    buttons->addWidget(ExpandAllBtn);
    buttons->addWidget(ContractAllBtn);
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton1);
    layout->addLayout(buttons);
    connect(ExpandAllBtn, &QPushButton::clicked, this, [this] { ExpandAllBtnClick(); });
    connect(ContractAllBtn, &QPushButton::clicked, this, [this] { ContractAllBtnClick(); });
    connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { AdvGlowButton1Click(); });

    // A slot opened or closed while the window is shown: the grid follows.
    const auto follow = [this](int) {
        if (isVisible())
            UpdateTable();
    };
    // m_Connections is the receiver context, so both connections are cut when the form, and with
    // it this member, is destroyed.
    QObject::connect(&session.Notifier(), &SessionNotifier::SlotOpened, &m_Connections, follow);
    QObject::connect(&session.Notifier(), &SessionNotifier::SlotClosed, &m_Connections, follow);
    hide();
}

TSetupCompareForm::~TSetupCompareForm() = default;

void TSetupCompareForm::UpdateTable()
{
    std::vector<std::optional<SetupCompareSheet>> sheets;
    // Slots are numbered from 1; slot n becomes the sheet at index n-1 and the n-th driver column.
    for (int slot = 1; slot <= m_Session.OpenDriverCount(); ++slot) {
        const TSetupForm* sheet = m_Sheets.SetupForms(slot);
        // The sheet's own values: a template just loaded into it shows before its "OK".
        if (sheet)
            sheets.push_back(SetupCompareSheet{sheet->Data(), ReadOutsOf(*sheet)});
        else
            sheets.emplace_back(); // a slot without a sheet gives an empty column
    }
    // Captions come from the general setup sheet, so rows are labelled in the language that sheet
    // shows.
    m_Table = BuildSetupCompareTable(sheets, m_Locale, CaptionsOf(m_Sheets.SetupForm()));

    // Repaints are held off while the grid is cleared and refilled, and turned back on only after
    // colours and widths are set.
    m_Grid->setUpdatesEnabled(false);
    m_Grid->clear();
    m_Grid->setColumnCount(int(m_Table.headings.size()));
    m_Grid->setHeaderLabels(m_Table.headings);
    const CaptionSchemeColours colours = HeaderColoursFor(m_Host.PanelStyleName());
    QFont bold = m_Grid->font();
    bold.setBold(true);
    for (const SetupCompareGroup& group : m_Table.groups) {
        auto* header = new QTreeWidgetItem(m_Grid, QStringList{group.caption});
        // The group header spans every column, so its gradient runs across the whole row.
        header->setFirstColumnSpanned(true);
        header->setFont(0, bold);
        QLinearGradient gradient(0, 0, 1, 0);
        // ObjectMode makes the gradient's 0..1 coordinates cover the item's own cell, whatever its
        // width.
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, FromWindowsColour(colours.caption));
        gradient.setColorAt(1, FromWindowsColour(colours.captionTo));
        header->setBackground(0, QBrush(gradient));
        header->setForeground(0, FromWindowsColour(colours.font));
        // Enabled but without ItemIsSelectable or ItemIsEditable, so a click cannot select a group
        // header.
        header->setFlags(Qt::ItemIsEnabled);
        for (const SetupCompareRow& row : group.rows) {
            // Column 0 holds the caption, then one value per slot in the same order as the
            // headings.
            auto* item = new QTreeWidgetItem(header, QStringList{row.caption} + row.values);
            item->setFont(0, bold);
            for (int c = 0; c < item->columnCount(); ++c)
                item->setTextAlignment(c, Qt::AlignCenter);
        }
    }
    // Every rebuild opens all groups again, so groups the user contracted reopen.
    m_Grid->expandAll();
    ApplyColours();
    AdvGridResize();
    m_Grid->setUpdatesEnabled(true);
}

void TSetupCompareForm::ApplyColours()
{
    // The grid's colours follow ColourSchemeName, while the group headers follow PanelStyleName;
    // the two can differ.
    const GridSchemeColours colours = GridColoursForScheme(m_Host.ColourSchemeName());
    QPalette palette = m_Grid->palette();
    palette.setColor(QPalette::Base, colours.grid);
    palette.setColor(QPalette::Window, colours.grid);
    palette.setColor(QPalette::Text, colours.font);
    m_Grid->setPalette(palette);
}

void TSetupCompareForm::ExpandAllBtnClick()
{
    m_Grid->expandAll();
}

void TSetupCompareForm::ContractAllBtnClick()
{
    m_Grid->collapseAll();
}

void TSetupCompareForm::AdvGlowButton1Click()
{
    close();
}

void TSetupCompareForm::AdvGridResize()
{
    const int columns = m_Grid->columnCount();
    std::vector<int> fitted;
    for (int c = 0; c < columns; ++c) {
        m_Grid->resizeColumnToContents(c);
        // Each column takes the wider of its contents and its heading, so two-line headings are
        // not cut off.
        fitted.push_back(std::max(m_Grid->columnWidth(c), m_Grid->header()->sectionSizeHint(c)));
    }
    // SpreadSetupCompareWidths adds padding and shares out any spare width of the grid.
    const std::vector<int> widths = SpreadSetupCompareWidths(fitted, m_Grid->width());
    for (int c = 0; c < columns; ++c)
        m_Grid->setColumnWidth(c, widths[size_t(c)]);
}

std::vector<std::pair<int, int>> TSetupCompareForm::SelectedRows() const
{
    // In the grid's order: a selected group header stands for all of its rows.
    std::vector<std::pair<int, int>> rows;
    // UpdateTable makes one top-level item per table group in the same order, so (g, r) indexes
    // m_Table.groups[g].rows[r].
    for (int g = 0; g < m_Grid->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* header = m_Grid->topLevelItem(g);
        for (int r = 0; r < header->childCount(); ++r)
            if (header->isSelected() || header->child(r)->isSelected())
                rows.emplace_back(g, r);
    }
    return rows;
}

void TSetupCompareForm::ToClipboard(const std::vector<std::pair<int, int>>& rows)
{
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* data = new QMimeData();
    data->setHtml(m_Table.ToHtml(rows));
    data->setText(m_Table.ToText(rows));
    QApplication::clipboard()->setMimeData(data);
}

void TSetupCompareForm::CopyAll()
{
    // Every row of every group in table order, the same pairs SetupCompareTable::ToHtml() builds
    // for itself.
    std::vector<std::pair<int, int>> all;
    for (int g = 0; g < int(m_Table.groups.size()); ++g)
        for (int r = 0; r < int(m_Table.groups[size_t(g)].rows.size()); ++r)
            all.emplace_back(g, r);
    ToClipboard(all);
}

void TSetupCompareForm::CopySelected()
{
    ToClipboard(SelectedRows());
}

void TSetupCompareForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only hides made by the program or by closing release the command; a hide the window system
    // reports as spontaneous, such as minimising, does not.
    if (!event->spontaneous())
        m_Host.SetupCompareHidden();
}

void TSetupCompareForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // After the base handling, columns are refitted so the spare width follows the new size.
    AdvGridResize();
}

bool TSetupCompareForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Grid && event->type() == QEvent::KeyPress) {
        // The clipboard short cut of the grid.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            CopySelected();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && (watched == m_Grid || watched == m_Grid->viewport())) {
        // The host's menu opens at the click; returning true keeps the event from reaching the
        // grid.
        m_Host.OpenSetupComparePopup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
