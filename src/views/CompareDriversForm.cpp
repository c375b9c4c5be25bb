// The driver comparison window: its pagers, lap lists, charts and strips, colours and placement.
#include "views/CompareDriversForm.h"

#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/HtmlFontColours.h"
#include "platform/SmallImages.h"
#include "platform/chart/Chart.h"
#include "views/CompareDriversLayout.h"
#include "platform/PlainText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The lap list keeps each item's HTML under its own role; the display text holds only the plain
// words (see UpdateLapParam).
constexpr int kItemHtmlRole = Qt::UserRole + 1; // the item's HTML as the program writes it
constexpr double kStripLength = 1000; // m shown by a position strip
constexpr double kStripHeight = 10; // the strips' y range; the position icon sits at half of it

// A lap list item's HTML as Qt draws it: its colours named as Qt names them, its blanks kept.
QString ItemRichText(const QString& html)
{
    // Without white-space:pre, rich text would fold runs of blanks into one, and the HTML's
    // spacing would be lost.
    return QStringLiteral("<body><span style=\"white-space:pre\">") + WindowsFontColoursToQt(html)
        + QStringLiteral("</span></body>");
}

// Draws a lap list item's HTML as rich text.
class HtmlItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws the item with its check box and without words; the HTML goes where the words would.
        QStyleOptionViewItem plain = option;
        // initStyleOption copies the item's check state, font and selection into the option. This
        // way the style draws the check box, background and focus exactly as for a plain item.
        initStyleOption(&plain, index);
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        // Text that carries no colour of its own in the HTML takes the palette's text colour.
        doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(option.palette.text().color().name()));
        doc.setHtml(RichText(index));
        painter->save();
        painter->translate(option.rect.left() + TextLeft(plain),
                           option.rect.top() + (option.rect.height() - doc.size().height()) / 2);
        doc.drawContents(painter);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // The rectangle is fixed here because TextLeft measures the text offset from it; the style
        // needs some room to place the check box.
        plain.rect = QRect(0, 0, 1000, 40);
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setHtml(RichText(index));
        // The height is the larger of the document's height plus 2 and the style's own hint. The
        // width is the text offset, plus the document's ideal width, plus 4.
        const int height = std::max(int(doc.size().height()) + 2, QStyledItemDelegate::sizeHint(option, index).height());
        return QSize(TextLeft(plain) + int(doc.idealWidth()) + 4, height);
    }

private:
    static QString RichText(const QModelIndex& index) { return ItemRichText(index.data(kItemHtmlRole).toString()); }
    // Where the item's words start, from its left edge: past the check box the style draws.
    static int TextLeft(const QStyleOptionViewItem& option)
    {
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
        // The offset is never less than 4 pixels, even when the style reports the text at or left
        // of the item's edge.
        return std::max(4, text.left() - option.rect.left());
    }
};

// A driver's icon on its position strip: a marker in the driver's colour with the slot number.
QPixmap CompareIcon(int slot)
{
    // The icon is a 24-pixel transparent square holding a 20-pixel circle with a 2-pixel white
    // rim. Slot 1 has one fill and every other slot another, with the slot number centred in bold.
    QPixmap icon(24, 24);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(slot == 1 ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(slot));
    return icon;
}

} // namespace

TCompareDriversForm::TCompareDriversForm(QWidget* owner, CompareDriversHost& host)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_Host(host) // always on top
{
    setObjectName(QStringLiteral("CompareDriversForm"));
    setWindowTitle(QStringLiteral("Compare Drivers"));
    setWindowIcon(SmallImage(SmallImageCompareDrivers));
    // With WA_QuitOnClose off, closing this window does not count towards ending the application
    // when it is the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 620);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GridPanel1 = new QWidget(this);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setAutoFillBackground(true);
    outer->addWidget(GridPanel1);
    // The grid has four rows: reference pager, chart and info in row 0, its strip in row 1, and
    // the same for the compare driver in rows 2 and 3. The strips span all three columns. Only the
    // chart column and the two pager rows stretch, since the strips have a fixed height.
    auto* grid = new QGridLayout(GridPanel1);

    // The reference driver above, the compare driver below: lap list, chart, information, then the strip.
    AdvOfficePager1 = LapsPager("AdvOfficePager1", HTMLCheckList1, "HTMLCheckList1", false);
    AdvOfficePager3 = LapsPager("AdvOfficePager3", HTMLCheckList2, "HTMLCheckList2", true);
    AdvOfficePager2 = InfoPager("AdvOfficePager2", Tr("Reference Driver Info"));
    AdvOfficePager4 = InfoPager("AdvOfficePager4", Tr("Compare Driver Info"));
    // The icon argument only matters for strips: 1 and 2 pick the icon's number and the strip's
    // bottom margin.
    RChart3 = MakeChart("RChart3", false, 0);
    RChart4 = MakeChart("RChart4", false, 0);
    RChart1 = MakeChart("RChart1", true, 1);
    RChart2 = MakeChart("RChart2", true, 2);
    // Only the second strip has an x caption, which is why MakeChart gives icon 2 a deeper bottom
    // margin.
    RChart2->ScaleX(1).Caption = Tr("Distance");
    grid->addWidget(AdvOfficePager1, 0, 0);
    grid->addWidget(RChart3, 0, 1);
    grid->addWidget(AdvOfficePager2, 0, 2);
    grid->addWidget(RChart1, 1, 0, 1, 3);
    grid->addWidget(AdvOfficePager3, 2, 0);
    grid->addWidget(RChart4, 2, 1);
    grid->addWidget(AdvOfficePager4, 2, 2);
    grid->addWidget(RChart2, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);

    // Every panel and chart starts hidden; the driver commands show those of the open slots.
    for (QWidget* w : std::initializer_list<QWidget*>{AdvOfficePager1, AdvOfficePager2, AdvOfficePager3,
                                                      AdvOfficePager4, RChart1, RChart2, RChart3, RChart4})
        w->hide();
    hide();
}

TCompareDriversForm::~TCompareDriversForm() = default;

QTabWidget* TCompareDriversForm::LapsPager(const char* name, QListWidget*& list, const char* listName, bool loadBtn)
{
    // The pagers are children of GridPanel1, so it must already exist when the constructor calls
    // this.
    auto* pager = new QTabWidget(GridPanel1);
    pager->setObjectName(QLatin1String(name));
    list = new QListWidget(pager);
    list->setObjectName(QLatin1String(listName));
    list->setItemDelegate(new HtmlItemDelegate(list));
    list->setMinimumWidth(170);
    pager->addTab(list, Tr("Laps"));
    // The simulation buttons have no action yet.
    auto* simulation = new QWidget(pager);
    auto* buttons = new QVBoxLayout(simulation);
    const QString captions[] = {Tr("Rewind"), Tr("Play"), Tr("Stop"), Tr("Fast forward")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], simulation);
        // Only the pager made with loadBtn set names its first button "LoadBtn", which here is
        // AdvOfficePager3's "Rewind".
        if (i == 0 && loadBtn)
            b->setObjectName(QStringLiteral("LoadBtn"));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    pager->addTab(simulation, Tr("Simulation"));
    return pager;
}

QTabWidget* TCompareDriversForm::InfoPager(const char* name, const QString& page)
{
    auto* pager = new QTabWidget(GridPanel1);
    pager->setObjectName(QLatin1String(name));
    auto* info = new QWidget(pager);
    auto* grid = new QGridLayout(info);
    const QString captions[] = {Tr("Distance:"),      Tr("Time:"),         Tr("Speed:"),         Tr("Engine:"),
                                Tr("Slip:"),          Tr("Acc./brake:"),   Tr("Temperature 1:"), Tr("Temperature 2:"),
                                Tr("Temperature 3:"), Tr("Ambient temp.:")};
    int row = 0;
    for (const QString& caption : captions)
        grid->addWidget(NewPlainLabel(caption, info), row++, 0);
    // The ten captions take rows 0 to 9. Row 10 takes the spare height so the captions stay at the
    // top.
    grid->setRowStretch(row, 1);
    pager->addTab(info, page);
    pager->setMinimumWidth(170);
    return pager;
}

Chart* TCompareDriversForm::MakeChart(const char* name, bool strip, int icon)
{
    auto* chart = new Chart(GridPanel1);
    chart->setObjectName(QLatin1String(name));
    if (!strip) {
        chart->SetMouseAction(ChartMouseAction::None);
        chart->setMinimumSize(200, 150);
        return chart;
    }
    // A strip: the distance scale only, and the driver's position as cross-hair 1 with the driver's icon on it.
    chart->ScaleY(1).Visible = false;
    // The strip's range on scale 1 runs from 0 to kStripLength in x and from 0 to kStripHeight in
    // y.
    chart->SetRange(1, 0, 0, kStripLength, kStripHeight);
    chart->SetMouseAction(ChartMouseAction::DragCrossHair);
    // A chart area tall enough for the icon, with room below for the scale (and the caption of the second).
    const int below = icon == 2 ? 40 : 26;
    chart->SetMargins(20, 4, 20, below);
    // A 30-pixel chart area sits between the 4-pixel top margin and the bottom margin. This gives
    // 60 pixels for strip 1 and 74 for strip 2.
    chart->setFixedHeight(4 + 30 + below);
    ChartCrossHair& cross = chart->CrossHair(1);
    cross.Mode = ChartCrossHairMode::Vertical;
    cross.Layer = 1;
    chart->CrossHairSetPos(1, 0, kStripHeight / 2);
    connect(chart, &Chart::MouseDown, this, [chart](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // Only the pressed point's x is used; the mark stays at half the strip height, where the
        // icon is drawn.
        const QPointF at = chart->M2R(1, x, y);
        chart->CrossHairSetPos(1, at.x(), kStripHeight / 2);
        chart->OverlayChanged();
    });
    const QPixmap pixmap = CompareIcon(icon);
    connect(chart, &Chart::DataRenderedEvent, this, [chart, pixmap](QPainter* painter, int top, int left) {
        const QPointF at = chart->R2M(1, chart->CrossHair(1).X, kStripHeight / 2);
        // The event's left and top are subtracted, then 12 (half the 24-pixel icon) more, so the
        // icon is centred on the cross-hair's position.
        painter->drawPixmap(QPointF(at.x() - left - 12, at.y() - top - 12), pixmap);
    });
    return chart;
}

void TCompareDriversForm::UpdateLapParam(QListWidget* checkList, const TLapFile& lapFile)
{
    // With no list there is nothing to fill.
    if (!checkList)
        return;
    // Updates stay off while the list is cleared and refilled; the single viewport update
    // afterwards repaints it once.
    checkList->setUpdatesEnabled(false);
    checkList->clear();
    for (const QString& html : CompareLapItems(lapFile)) {
        auto* item = new QListWidgetItem(checkList);
        item->setData(kItemHtmlRole, html);
        // A check list whose checks change nothing: the comparison they would choose laps for is not built.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The words the delegate draws, for whatever reads the list rather than looks at it (a screen reader).
        item->setText(QTextDocumentFragment::fromHtml(ItemRichText(html)).toPlainText());
    }
    checkList->setUpdatesEnabled(true);
    checkList->viewport()->update();
}

QListWidget* TCompareDriversForm::LapList(int slot) const
{
    return slot == 1 ? HTMLCheckList1 : slot == 2 ? HTMLCheckList2 : nullptr;
}

QStringList TCompareDriversForm::ItemTexts(const QListWidget* checkList)
{
    QStringList texts;
    // A null list yields an empty list of texts.
    for (int i = 0; checkList && i < checkList->count(); ++i)
        texts.append(checkList->item(i)->data(kItemHtmlRole).toString());
    return texts;
}

const QStringList& TCompareDriversForm::ControlNames()
{
    // The names follow the same order as the widgets searched in Control.
    static const QStringList names = {"AdvOfficePager1", "AdvOfficePager2", "AdvOfficePager3", "AdvOfficePager4",
                                      "RChart1",         "RChart2",         "RChart3",         "RChart4"};
    return names;
}

QWidget* TCompareDriversForm::Control(const QString& name) const
{
    // Each lookup compares the name with the eight widgets' object names in turn.
    for (QWidget* w : std::initializer_list<QWidget*>{AdvOfficePager1, AdvOfficePager2, AdvOfficePager3,
                                                      AdvOfficePager4, RChart1, RChart2, RChart3, RChart4})
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void TCompareDriversForm::SetStyleColor()
{
    const QString scheme = m_Host.ColourSchemeName();
    const std::optional<CompareDriversColours> colours = CompareDriversColoursFor(scheme);
    // A scheme with no colours of its own leaves the window as it is.
    if (!colours)
        return;
    QPalette palette = GridPanel1->palette();
    palette.setColor(QPalette::Window, colours->background);
    palette.setColor(QPalette::WindowText, DialogTextColourForScheme(scheme));
    GridPanel1->setPalette(palette);
    const std::optional<ChartSchemeColours> chartColours = ChartColoursForScheme(scheme);
    for (Chart* chart : {RChart1, RChart2, RChart3, RChart4}) {
        // Each chart's settings are grouped between the SuppressPaint calls. All four get Changed
        // only after RChart3's and RChart4's data colours are also set.
        chart->SuppressPaint(true);
        chart->SetWindowColour(colours->background);
        // Without chart colours for the scheme, the charts only take the window background.
        if (chartColours) {
            chart->SetChartColour(chartColours->chart);
            chart->SetFrameColour(chartColours->frame);
            chart->ScaleX(1).Colour = chartColours->xScale;
            chart->ScaleX(1).FontColour = chartColours->xScale;
        }
        chart->SuppressPaint(false);
    }
    // Each driver chart's y scale and its labels take that driver's data colour.
    RChart3->SetDataColour(colours->referenceData);
    RChart3->ScaleY(1).Colour = colours->referenceData;
    RChart3->ScaleY(1).FontColour = colours->referenceData;
    RChart4->SetDataColour(colours->compareData);
    RChart4->ScaleY(1).Colour = colours->compareData;
    RChart4->ScaleY(1).FontColour = colours->compareData;
    for (Chart* chart : {RChart1, RChart2, RChart3, RChart4})
        chart->Changed();
}

void TCompareDriversForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The colours are applied at every showing, so a scheme change made while the window was
    // hidden shows up. The position is moved only when CompareDriversPlacement returns a different
    // point.
    SetStyleColor();
    if (const QScreen* screen = this->screen()) {
        const QPoint at = CompareDriversPlacement(pos(), width(), screen->availableGeometry());
        if (at != pos())
            move(at);
    }
}

void TCompareDriversForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The host is told after the base class has handled the close event.
    m_Host.CompareDriversClosed();
}
