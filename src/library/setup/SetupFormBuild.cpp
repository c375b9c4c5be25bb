// Building a setup sheet's pages, panels and buttons from the setup field table.
#include "library/setup/SetupForm.h"
#include "model/text/Tr.h"

#include "library/setup/CamberPictures.h"
#include "library/setup/ToeInSpinBox.h"
#include "model/setup/LaptimerReadOuts.h"
#include "model/setup/SetupFields.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The pages that hold values, each with how many panels stand side by side.
struct EditPage
{
    // The table page whose fields this tab shows.
    SetupPage page;
    const char* name; // the page's component name
    const char* caption;
    // Example: Front with 3 puts its panels in three columns.
    int columns;
};
// The array order is the tab order; the lap-timer tabs are added after these.
const EditPage kEditPages[] = {
    {SetupPage::Race, "RacePage", "Race", 2},       {SetupPage::Memo, "MemoPage", "Memo", 1},
    {SetupPage::Front, "FrontPage", "Front", 3},    {SetupPage::Rear, "RearPage", "Rear", 3},
    {SetupPage::Engine, "EnginePage", "Engine", 2},
};

// A camber picture: any mouse button on it advances it.
class CamberLabel : public QLabel
{
public:
    // The label is 4 pixels larger than the picture in each direction, to make room for the frame.
    CamberLabel(const QString& name, std::function<void()> onPress, QWidget* parent)
        : QLabel(parent), m_OnPress(std::move(onPress))
    {
        setObjectName(name);
        setFixedSize(kCamberPictureSize + 4, kCamberPictureSize + 4);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        setToolTip(PlainToolTip(Tr("Click to change the camber")));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Any mouse button is accepted and runs the callback, so the press does not reach the
        // parent.
        event->accept();
        m_OnPress();
    }

private:
    std::function<void()> m_OnPress;
};

// The object name is the field name followed by "Label", the name the comparison's captions table
// uses; the tag property carries the field's row number.
QLabel* RowLabel(const SetupField& field, QWidget* parent)
{
    auto* label = new QLabel(QLatin1String(field.caption), parent);
    label->setObjectName(QLatin1String(field.name) + QStringLiteral("Label"));
    label->setProperty("tag", field.tag);
    return label;
}

QTextBrowser* ListBox(const char* name, QWidget* parent)
{
    auto* list = new QTextBrowser(parent);
    list->setObjectName(QLatin1String(name));
    // Link clicks do not navigate, so the list content stays in place.
    list->setOpenLinks(false);
    list->setFrameShape(QFrame::StyledPanel);
    return list;
}

} // namespace

// Column 1, which holds the controls, takes the panel's spare width; the labels keep their natural
// width.
QGroupBox* TSetupForm::Panel(QWidget* page, const char* name, const char* caption)
{
    // "&" in a caption is a character, not a shortcut mark ("Caster & Camber").
    auto* panel = new QGroupBox(QString::fromLatin1(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), page);
    panel->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(1, 1);
    return panel;
}

void TSetupForm::BuildPages()
{
    // Each page walks the whole field table and keeps only its own fields. A panel is created the
    // first time a field names it, so panels appear in the order of their first field.
    for (const EditPage& spec : kEditPages) {
        auto* page = new QWidget(AdvOfficePager1);
        page->setObjectName(QLatin1String(spec.name));
        auto* pageGrid = new QGridLayout(page);
        AdvOfficePager1->addTab(page, QLatin1String(spec.caption));
        m_EditPages.push_back(page);

        // The page's panels in the table's order, each filled with its rows.
        std::vector<std::pair<const char*, QGroupBox*>> panels;
        for (const SetupField& field : SetupFields()) {
            if (field.page != spec.page)
                continue;
            QGroupBox* panel = nullptr;
            for (const auto& [name, box] : panels)
                if (qstrcmp(name, field.panel) == 0)
                    panel = box;
            if (!panel) {
                panel = Panel(page, field.panel, field.panelCaption);
                panels.emplace_back(field.panel, panel);
            }
            auto* grid = static_cast<QGridLayout*>(panel->layout());
            // Tags count from 1 and rows from 0: tag 3 goes to row 2, and tag 0 or below goes to
            // row 0.
            const int row = std::max(0, field.tag - 1);
            switch (field.kind) {
            case SetupFieldKind::Combo: {
                auto* combo = new QComboBox(panel);
                combo->setObjectName(QLatin1String(field.name));
                combo->setProperty("tag", field.tag);
                combo->setEditable(true);
                // NoInsert stops Enter from adding items; AddToHistory adds them instead when
                // editing finishes.
                combo->setInsertPolicy(QComboBox::NoInsert);
                // Example: entryLength 30 gives a minimum width of 16 characters, and 20 gives 10.
                combo->setMinimumContentsLength(field.entryLength > 20 ? 16 : 10);
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->lineEdit()->setMaxLength(field.entryLength);
                // The right-click menu is replaced by PopupMenu. Focus moves to the combo first,
                // so FocusedCombo finds it when "Delete" runs; PopupMenu is created at the end of
                // this method, before any click can arrive.
                combo->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(combo->lineEdit(), &QLineEdit::customContextMenuRequested, this, [this, combo](QPoint at) {
                    combo->setFocus();
                    PopupMenu->popup(combo->lineEdit()->mapToGlobal(at));
                });
                connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo] { AddToHistory(combo); });
                // m_Combos is indexed by field id, which is how Combo() and Data() find each box.
                m_Combos[size_t(field.id)] = combo;
                grid->addWidget(RowLabel(field, panel), row, 0);
                grid->addWidget(combo, row, 1);
                break;
            }
            case SetupFieldKind::ToeIn:
                ToeInEdit = new ToeInSpinBox(panel);
                ToeInEdit->setObjectName(QLatin1String(field.name));
                ToeInEdit->setProperty("tag", field.tag);
                // The spin box cannot go outside the range KartSetupData defines.
                ToeInEdit->setRange(KartSetupData::kToeInMin, KartSetupData::kToeInMax);
                grid->addWidget(RowLabel(field, panel), row, 0);
                grid->addWidget(ToeInEdit, row, 1);
                break;
            case SetupFieldKind::Date:
                DateEdit = new QDateEdit(panel);
                DateEdit->setObjectName(QLatin1String(field.name));
                DateEdit->setProperty("tag", field.tag);
                DateEdit->setCalendarPopup(true);
                DateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
                DateEdit->setMaximumDate(QDate(2100, 12, 31)); // the block keeps no later year
                grid->addWidget(RowLabel(field, panel), row, 0);
                grid->addWidget(DateEdit, row, 1);
                break;
            case SetupFieldKind::Time:
                TimeEdit = new QTimeEdit(panel);
                TimeEdit->setObjectName(QLatin1String(field.name));
                TimeEdit->setProperty("tag", field.tag);
                TimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                grid->addWidget(RowLabel(field, panel), row, 0);
                grid->addWidget(TimeEdit, row, 1);
                break;
            case SetupFieldKind::Camber: {
                // Only CamberTop counts as the top picture; any other camber field is placed and
                // handled as the bottom one.
                const bool top = field.id == SetupFieldId::CamberTop;
                auto* picture = new CamberLabel(
                    QLatin1String(field.name), [this, top] { top ? CamberTopMouseDown() : CamberBottomMouseDown(); },
                    panel);
                (top ? CamberTop : CamberBottom) = picture;
                // The pictures sit in column 2, beside the label and control columns, with the top
                // one in row 0 and the bottom one in row 1.
                grid->addWidget(picture, top ? 0 : 1, 2);
                break;
            }
            case SetupFieldKind::Memo: {
                auto* memo = new QPlainTextEdit(panel);
                memo->setObjectName(QLatin1String(field.name));
                (field.id == SetupFieldId::AdvMemo ? AdvMemo : EngineMemo) = memo;
                // A memo takes row 0 across both columns, since it has no row label.
                grid->addWidget(memo, 0, 0, 1, 2);
                break;
            }
            }
        }
        // The panels in columns, in the table's order, each column as full as the next; a column that holds a
        // memo lets it take the height left, the others keep their panels at the top.
        const int perColumn = int(panels.size() + size_t(spec.columns) - 1) / spec.columns;
        for (int c = 0; c < spec.columns; ++c) {
            auto* column = new QVBoxLayout();
            bool memo = false;
            for (int i = c * perColumn; i < std::min<int>((c + 1) * perColumn, int(panels.size())); ++i) {
                QGroupBox* panel = panels[size_t(i)].second;
                // A column with a memo gives it stretch 1, so the memo fills the column's height.
                const bool holdsMemo = panel->findChild<QPlainTextEdit*>() != nullptr;
                column->addWidget(panel, holdsMemo ? 1 : 0);
                memo = memo || holdsMemo;
            }
            if (!memo)
                column->addStretch(1);
            // Every column gets stretch 1, so the columns share the page width equally.
            pageGrid->addLayout(column, 0, c);
            pageGrid->setColumnStretch(c, 1);
        }
    }

    // The menu serves every combo; its actions act on whichever combo has focus when they run.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* del = PopupMenu->addAction(QStringLiteral("Delete"));
    del->setObjectName(QStringLiteral("Delete1"));
    connect(del, &QAction::triggered, this, [this] { Delete1Click(); });
    QAction* delAll = PopupMenu->addAction(QStringLiteral("Delete All"));
    delAll->setObjectName(QStringLiteral("DeleteAll1"));
    connect(delAll, &QAction::triggered, this, [this] { DeleteAll1Click(); });
}

// These pages only display data; SetNoSetupBlock leaves them enabled because they are not in
// m_EditPages.
void TSetupForm::BuildLaptimerPages()
{
    // "Splits": the split points as the timer had them.
    auto* splits = new QWidget(AdvOfficePager1);
    splits->setObjectName(QStringLiteral("SplitsPage"));
    auto* splitsLayout = new QVBoxLayout(splits);
    QGroupBox* splitPanel = Panel(splits, "SplitPanel", "Split Points");
    SplitListBox = ListBox("SplitListBox", splitPanel);
    static_cast<QGridLayout*>(splitPanel->layout())->addWidget(SplitListBox, 0, 0, 1, 2);
    splitsLayout->addWidget(splitPanel);
    AdvOfficePager1->addTab(splits, QStringLiteral("Splits"));

    // "Laptimer": the timer's settings, last lap and accessories.
    auto* timer = new QWidget(AdvOfficePager1);
    timer->setObjectName(QStringLiteral("LaptimerPage"));
    auto* timerGrid = new QGridLayout(timer);
    std::vector<std::pair<const char*, QGroupBox*>> panels;
    for (const LaptimerReadOut& readOut : LaptimerReadOuts()) {
        QGroupBox* panel = nullptr;
        for (const auto& [name, box] : panels)
            if (qstrcmp(name, readOut.panel) == 0)
                panel = box;
        if (!panel) {
            panel = Panel(timer, readOut.panel, readOut.panelCaption);
            panels.emplace_back(readOut.panel, panel);
        }
        auto* grid = static_cast<QGridLayout*>(panel->layout());
        // Each read-out is appended below the rows its panel already holds, in LaptimerReadOuts()
        // order.
        const int row = grid->rowCount();
        auto* caption = new QLabel(QLatin1String(readOut.caption), panel);
        // The caption label is named after the read-out label with "Caption" added, the name the
        // comparison's captions lookup uses.
        caption->setObjectName(QLatin1String(readOut.label) + QStringLiteral("Caption"));
        auto* value = new QLabel(panel);
        value->setObjectName(QLatin1String(readOut.label));
        value->setProperty("dataText", true); // the timer's read-out: no language file replaces it
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
    }
    // Information and last lap on the left, the timer's set-up and accessories on the right.
    timerGrid->addWidget(panels[0].second, 0, 0, Qt::AlignTop);
    timerGrid->addWidget(panels[1].second, 1, 0, Qt::AlignTop);
    timerGrid->addWidget(panels[2].second, 0, 1, 2, 1, Qt::AlignTop);
    timerGrid->addWidget(panels[3].second, 2, 0, 1, 2, Qt::AlignTop);
    timerGrid->setRowStretch(3, 1);
    timerGrid->setColumnStretch(0, 1);
    timerGrid->setColumnStretch(1, 1);
    AdvOfficePager1->addTab(timer, QStringLiteral("Laptimer"));

    // "Counters": engine timers and tyre wear.
    auto* counters = new QWidget(AdvOfficePager1);
    counters->setObjectName(QStringLiteral("CountersPage"));
    // The engine timers and the tyre wear counters stand side by side, each list filling its
    // panel.
    auto* countersLayout = new QHBoxLayout(counters);
    QGroupBox* enginePanel = Panel(counters, "EngineTimerPanel", "Engine Timers");
    EngineListBox = ListBox("EngineListBox", enginePanel);
    static_cast<QGridLayout*>(enginePanel->layout())->addWidget(EngineListBox, 0, 0, 1, 2);
    QGroupBox* tirePanel = Panel(counters, "TireCounterPanel", "Tire Wear Counters");
    TireListBox = ListBox("TireListBox", tirePanel);
    static_cast<QGridLayout*>(tirePanel->layout())->addWidget(TireListBox, 0, 0, 1, 2);
    countersLayout->addWidget(enginePanel);
    countersLayout->addWidget(tirePanel);
    AdvOfficePager1->addTab(counters, QStringLiteral("Counters"));
}

void TSetupForm::BuildButtons()
{
    auto* bar = new QHBoxLayout();
    ClearAllBtn = new QPushButton(QStringLiteral("Clear"), this);
    ClearAllBtn->setObjectName(QStringLiteral("ClearAllBtn"));
    ClearAllBtn->setToolTip(PlainToolTip(Tr("Clear all setup data")));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // field does not press it.
    ClearAllBtn->setAutoDefault(false);
    SetupRunComboBox = new QComboBox(this);
    SetupRunComboBox->setObjectName(QStringLiteral("SetupRunComboBox"));
    SetupRunComboBox->setToolTip(PlainToolTip(Tr("Select the run to attach this setup to")));
    SetupRunComboBox->setMinimumContentsLength(8);
    // Creates each of the four right-hand buttons with its object name, also with autoDefault off.
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    LoadBtn = button("LoadBtn", "Load Template");
    SaveBtn = button("SaveBtn", "Save Template");
    CancelBtn = button("CancelBtn", "Cancel");
    OkBtn = button("OkBtn", "OK");
    bar->addWidget(ClearAllBtn);
    bar->addWidget(SetupRunComboBox);
    bar->addStretch(1);
    for (QPushButton* b : {LoadBtn, SaveBtn, CancelBtn, OkBtn})
        bar->addWidget(b);
    // layout() is the QVBoxLayout the constructor made. The bar is added after the pager, so it
    // sits at the bottom.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    // Each click calls the handler of the same name, so code that calls a handler directly behaves
    // exactly like a click.
    connect(ClearAllBtn, &QPushButton::clicked, this, [this] { ClearAllBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}
