// The "Channel Setup" dialog: its grid of set-up rows, colour editing, and OK, Apply, Cancel and Defaults.
#include "views/ChannelSetupDialog.h"

#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/MessageDialog.h"
#include "platform/SmallImages.h"
#include "views/ChannelSetup.h"
#include "views/ColourSelector.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A set-up row c sits on table row c; the grid line of the captions is the header.
QTableWidgetItem* MakeItem(const QString& text, Qt::ItemFlags flags)
{
    // Every grid cell is centred, and its flags alone decide whether it can be edited, checked or
    // selected.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(flags);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// The dialog is modal and stays on top. It edits m_Setup in place: every change made in the grid
// goes into the live set-up at once.
ChannelSetupDialog::ChannelSetupDialog(ChannelSetup& setup, MessageDialog& dialog, ChannelSetupActions actions,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_Setup(setup), m_Dialog(dialog),
      m_Actions(std::move(actions))
{
    setObjectName(QStringLiteral("ChannelSetupDialog"));
    setWindowTitle(QStringLiteral("Channel Setup"));
    setWindowIcon(SmallImage(SmallImageChannelSetup));
    setModal(true);
    resize(500, 500);

    // There is one table row per set-up row, hidden rows included, so a table row number is always
    // the set-up row number.
    m_Grid = new QTableWidget(ChannelSetupRowCount, ColumnCount, this);
    m_Grid->setObjectName(QStringLiteral("ChannelsGrid"));
    // The colour column captions and the hidden one are not passed through Tr.
    m_Grid->setHorizontalHeaderLabels({Tr("Channel"), Tr("Enable"), Tr("Short\nname"), QStringLiteral("From Color"),
                                       QStringLiteral("To Color"), Tr("Description"), QStringLiteral("CH_NAME")});
    m_Grid->horizontalHeader()->setMinimumHeight(34);
    m_Grid->verticalHeader()->hide();
    m_Grid->verticalHeader()->setDefaultSectionSize(21);
    m_Grid->setColumnHidden(ColWindowChannel, true); // kept as storage beyond the shown columns
    m_Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);

    const Qt::ItemFlags fixed = Qt::ItemIsEnabled;
    const Qt::ItemFlags text = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    const Qt::ItemFlags check = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    // Colour cells take no selection: its highlight would hide the colour just picked.
    const Qt::ItemFlags colour = Qt::ItemIsEnabled;
    // itemChanged is connected only after every cell exists. The flag is still set here so the
    // fill follows the same rule as FillGrid.
    m_Filling = true;
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        const ChannelSetupDefault& d = ChannelSetupDefaultRow(c);
        m_Grid->setItem(c, ColName, MakeItem(QString::fromLatin1(d.Name), fixed));
        m_Grid->setItem(c, ColEnable, MakeItem(QString(), check));
        m_Grid->setItem(c, ColShort, MakeItem(QString(), text));
        m_Grid->setItem(c, ColFrom, MakeItem(QString(), colour));
        m_Grid->setItem(c, ColTo, MakeItem(QString(), colour));
        m_Grid->setItem(c, ColDescription, MakeItem(QString(), text));
        m_Grid->setItem(c, ColWindowChannel, MakeItem(QString::number(d.WindowChannel), fixed));
        // Hidden rows stay in the table, which keeps the row numbers aligned, but they are never
        // shown.
        m_Grid->setRowHidden(c, ChannelSetupRowHidden(c));
    }
    m_Filling = false;
    connect(m_Grid, &QTableWidget::cellClicked, this, &ChannelSetupDialog::CellClicked);
    connect(m_Grid, &QTableWidget::itemChanged, this, &ChannelSetupDialog::ItemChanged);

    m_Selector = new ColourSelector(this);
    // Picking a colour colours the clicked cell at once.
    connect(m_Selector, &ColourSelector::SelectColor, this, [this](const QColor& c) {
        // m_Row is stored one-based by CellClicked, so 0 means no cell has been clicked yet.
        // SetCellColour checks the row range and hidden rows itself.
        if (m_Row > 0 && m_Col > 0)
            SetCellColour(m_Row - 1, m_Col, c);
    });

    m_DefaultBtn = new QPushButton(Tr("Defaults"), this);
    m_DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
    m_ApplyBtn = new QPushButton(Tr("Apply"), this);
    m_ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    m_CancelBtn = new QPushButton(Tr("Cancel"), this);
    m_CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    m_OkBtn = new QPushButton(Tr("OK"), this);
    m_OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // Turned off so that Enter, which ends a cell edit, does not also press a button.
    for (QPushButton* b : {m_DefaultBtn, m_ApplyBtn, m_CancelBtn, m_OkBtn})
        b->setAutoDefault(false);
    connect(m_DefaultBtn, &QPushButton::clicked, this, &ChannelSetupDialog::DefaultBtnClick);
    connect(m_ApplyBtn, &QPushButton::clicked, this, &ChannelSetupDialog::ApplyBtnClick);
    connect(m_CancelBtn, &QPushButton::clicked, this, &ChannelSetupDialog::CancelBtnClick);
    connect(m_OkBtn, &QPushButton::clicked, this, &ChannelSetupDialog::OkBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_DefaultBtn);
    buttons->addStretch(1);
    buttons->addWidget(m_ApplyBtn);
    buttons->addWidget(m_CancelBtn);
    buttons->addWidget(m_OkBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Grid, 1);
    layout->addLayout(buttons);

    // Runs only after the buttons and layout exist, because ResizeColumns needs the grid's
    // viewport inside the layout.
    FillGrid();
}

ChannelSetupDialog::~ChannelSetupDialog() = default;

void ChannelSetupDialog::FillGrid()
{
    // Setting the check states, texts and backgrounds emits itemChanged. The flag keeps
    // ItemChanged from writing these values back into m_Setup.
    m_Filling = true;
    ApplySchemeColours();
    for (int c = 0; c < ChannelSetupRowCount; ++c) {
        if (ChannelSetupRowHidden(c))
            continue;
        const ChannelSetup::Row& r = m_Setup.At(c);
        m_Grid->item(c, ColEnable)->setCheckState(r.Enable ? Qt::Checked : Qt::Unchecked);
        m_Grid->item(c, ColShort)->setText(m_Setup.GetShownShort(c));
        m_Grid->item(c, ColFrom)->setBackground(FromWindowsColour(r.From));
        m_Grid->item(c, ColTo)->setBackground(FromWindowsColour(r.To));
        m_Grid->item(c, ColDescription)->setText(m_Setup.GetShownDescription(c));
    }
    m_Filling = false;
    ResizeColumns();
}

void ChannelSetupDialog::ApplySchemeColours()
{
    // With no Scheme callback the empty scheme is used.
    const GridSchemeColours colours = GridColoursForScheme(m_Actions.Scheme ? m_Actions.Scheme() : QString());
    QPalette palette = m_Grid->palette();
    palette.setColor(QPalette::Base, colours.grid);
    palette.setColor(QPalette::Text, colours.font);
    m_Grid->setPalette(palette);
    // Only the text cells take the scheme's colours. The two colour columns keep the background
    // that shows each row's colour.
    for (int c = 0; c < ChannelSetupRowCount; ++c)
        for (const int col : {int(ColName), int(ColEnable), int(ColShort), int(ColDescription)}) {
            m_Grid->item(c, col)->setBackground(colours.grid);
            m_Grid->item(c, col)->setForeground(colours.font);
        }
}

void ChannelSetupDialog::ResizeColumns()
{
    // Every column but the fixed first one fits its contents with 20 pixels to spare.
    m_Grid->resizeColumnsToContents();
    // The first column is fixed at 110 pixels whatever its contents.
    m_Grid->setColumnWidth(ColName, 110);
    for (int col = ColEnable; col <= ColDescription; ++col)
        m_Grid->setColumnWidth(col, m_Grid->columnWidth(col) + 20);
    for (const int col : {int(ColFrom), int(ColTo)})
        m_Grid->setColumnWidth(col, std::max(m_Grid->columnWidth(col), 70));
    // The hidden column is left out of the total.
    int total = 0;
    for (int col = ColName; col <= ColDescription; ++col)
        total += m_Grid->columnWidth(col);
    const int room = m_Grid->viewport()->width();
    if (total > room) {
        // Too narrow for its columns: the dialog grows (within the screen) rather than cut one off.
        const QScreen* screen = this->screen();
        // With no screen known, the cap is set high enough that the dialog grows by the full
        // shortfall.
        const int most = screen ? screen->availableGeometry().width() : total + width();
        // For example, with columns totalling 600 in a room of 480 at width 500, the dialog asks
        // for 620 (capped at the screen). The resize comes back through resizeEvent, which fits
        // the columns again.
        resize(std::min(most, width() + total - room), height());
        return;
    }
    // Room to spare goes to every column but the first.
    const int extra = (room - total) / (ColDescription - ColName);
    for (int col = ColEnable; col <= ColDescription; ++col)
        m_Grid->setColumnWidth(col, m_Grid->columnWidth(col) + extra);
}

void ChannelSetupDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport width used as the room is only final once the dialog is shown.
    ResizeColumns();
}

void ChannelSetupDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the dialog is shown, showEvent does the fitting.
    if (isVisible())
        ResizeColumns();
}

void ChannelSetupDialog::CellClicked(int line, int column)
{
    // The row is kept one-based so that 0 can mean no cell clicked. The column is kept even for
    // non-colour cells.
    m_Row = line + 1;
    m_Col = column;
    if (column != ColFrom && column != ColTo)
        return;
    // The colour cells edit in place with the palette, which starts on the cell's colour.
    m_Selector->SetSelectedColor(m_Grid->item(line, column)->background().color());
    const QRect cell = m_Grid->visualItemRect(m_Grid->item(line, column));
    // The palette opens just below the cell's bottom-left corner, in screen coordinates.
    m_Selector->Popup(m_Grid->viewport()->mapToGlobal(cell.bottomLeft()));
}

void ChannelSetupDialog::SetCellColour(int line, int column, const QColor& colour)
{
    // Rejects stale or hidden rows and an invalid colour, so a cancelled pick changes nothing.
    if (line < 0 || line >= ChannelSetupRowCount || ChannelSetupRowHidden(line) || !colour.isValid())
        return;
    // The grid and the live set-up are changed together. Only the set-up keeps the converted
    // $BBGGRR value.
    m_Grid->item(line, column)->setBackground(colour);
    ChannelSetup::Row& r = m_Setup.At(line);
    (column == ColFrom ? r.From : r.To) = ToWindowsColour(colour);
}

void ChannelSetupDialog::ItemChanged(QTableWidgetItem* item)
{
    // Changes made while filling come from m_Setup itself and must not be stored again.
    if (m_Filling || !item)
        return;
    const int c = item->row();
    if (c < 0 || c >= ChannelSetupRowCount || ChannelSetupRowHidden(c))
        return;
    ChannelSetup::Row& r = m_Setup.At(c);
    // A colour cell's background change also emits itemChanged. It falls to the default case,
    // because SetCellColour has already stored that colour.
    switch (item->column()) {
    case ColEnable: r.Enable = item->checkState() == Qt::Checked; break;
    case ColShort: m_Setup.SetShownShort(c, item->text()); break;
    case ColDescription: m_Setup.SetShownDescription(c, item->text()); break;
    default: break;
    }
}

// The edits are already in m_Setup; OK writes them under the current scheme's colour keys.
void ChannelSetupDialog::OkBtnClick()
{
    const QString scheme = m_Actions.Scheme ? m_Actions.Scheme() : QString();
    const QString fileName = m_Actions.FileName ? m_Actions.FileName() : QString();
    QString error;
    if (!m_Setup.Write(fileName, scheme, &error)) {
        // The set-up is still read back below, as after a successful store; the user learns it was not kept.
        m_Dialog.ShowMessageDialog(Tr("Channel Setup"),
                                   Tr("The channel setup could not be saved to %1.<br>%2")
                                       .arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()),
                                   MessagePictureError, QString(), Tr("OK"));
    }
    // Reading the file back puts the set-up in force that was actually stored, or the one last
    // read if the write failed.
    if (m_Actions.GetChannels)
        m_Actions.GetChannels();
    FillGrid();
    accept();
}

void ChannelSetupDialog::ApplyBtnClick()
{
    // Apply only calls the callback. The file is not written and the dialog stays open.
    if (m_Actions.Apply)
        m_Actions.Apply();
}

void ChannelSetupDialog::CancelBtnClick()
{
    // Reading the file again throws the edits away.
    if (m_Actions.GetChannels)
        m_Actions.GetChannels();
    FillGrid();
    reject();
}

void ChannelSetupDialog::DefaultBtnClick()
{
    // Focus is moved out of the grid before the question is shown.
    m_Grid->setCurrentCell(0, ColEnable);
    m_DefaultBtn->setFocus();
    const int answer =
        m_Dialog.ShowMessageDialog(Tr("Restore..."), Tr("Are you sure you want to restore back to default values?"),
                                   MessagePictureFile, Tr("Yes"), Tr("No"));
    if (answer != MessageResultYes)
        return;
    // The defaults go only into the live set-up and the grid. Nothing is written until OK, and
    // Cancel reads the file back.
    m_Setup.SetDefaultColors(m_Actions.Scheme ? m_Actions.Scheme() : QString());
    FillGrid();
}

bool ChannelSetupDialog::StoreDefaults()
{
    // Only a missing file, or one holding no visible row's section, may take the defaults; a
    // refused file is left alone.
    if (!ChannelSetup::HoldsNoChannel(m_Actions.FileName ? m_Actions.FileName() : QString()))
        return false;
    m_Setup.SetDefaultColors(m_Actions.Scheme ? m_Actions.Scheme() : QString());
    FillGrid();
    // OkBtnClick writes, reads back and accepts. A failed write is reported by its message, and
    // true is still returned.
    OkBtnClick();
    return true;
}
