// The lap list control of one driver slot.
#include "app/LapListWidget.h"
#include "model/text/Tr.h"

#include "app/LapList.h"
#include "platform/ColourScheme.h"
#include "platform/PlainText.h"

#include <QLinearGradient>

#include <QKeyEvent>
#include <QMouseEvent>

QString LapLineShown(int lap, const QString& time, bool reference)
{
    return (reference ? QStringLiteral("\u25B6 ") : QString()) + LapHeading(lap) + QStringLiteral(":  ") + time;
}

LapListWidget::LapListWidget(LapLists& lists, int slot, QWidget* parent)
    : QListWidget(parent), m_Lists(lists), m_Slot(slot)
{
    setObjectName(QStringLiteral("HTMLCheckList%1").arg(slot));
    // 156 px wide with an 11 px font: a lap line "LAP 12:  0:42:60" with its reference mark fits beside the check box
    // and the vertical scroll bar (a larger font cuts the lap time's last digit and adds a horizontal scroll bar).
    setFixedWidth(156);
    QFont listFont = font();
    listFont.setPixelSize(LapListFontPixels);
    setFont(listFont);
    setToolTip(PlainToolTip(slot == 1 ? Tr("Press CTRL to select several laps or press ALT to set reference lap")
                                      : Tr("Press CTRL to select several laps")));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void LapListWidget::Refresh()
{
    const LapListModel& model = m_Lists.List(m_Slot);
    clear();
    for (const LapListItem& entry : model.items) {
        auto* item = new QListWidgetItem(this);
        QFont font = this->font();
        font.setBold(true);
        item->setFont(font);
        if (entry.heading) {
            item->setText(RunHeadingWord() + QString::number(entry.run));
            item->setTextAlignment(Qt::AlignCenter);
            // The heading in the scheme's caption colours, a gradient as on the panels.
            const RunHeadingColors& colors = m_Lists.HeadingColors();
            QLinearGradient gradient(0, 0, 1, 0);
            gradient.setCoordinateMode(QGradient::ObjectMode);
            gradient.setColorAt(0, FromWindowsColour(colors.caption));
            gradient.setColorAt(1, FromWindowsColour(colors.captionTo));
            item->setBackground(QBrush(gradient));
            item->setForeground(FromWindowsColour(colors.font));
            item->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        item->setText(LapLineShown(entry.lap, entry.time, entry.reference));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        if (entry.best)
            item->setForeground(QColor(0, 128, 0));
    }
    if (model.currentItem >= 0 && model.currentItem < count())
        setCurrentRow(model.currentItem);
}

void LapListWidget::mousePressEvent(QMouseEvent* event)
{
    const int row = indexAt(event->position().toPoint()).row();
    const int x = int(event->position().x());
    const int modeBefore = m_Lists.LapSelectMode(m_Slot);
    m_Lists.MouseDown(m_Slot, event->button(), event->modifiers(), row, x);
    // A click on the check box toggles it and reports the toggle under the mode the press set.
    if (event->button() == Qt::LeftButton && modeBefore == LapLists::ModeIdle
        && m_Lists.LapSelectMode(m_Slot) != LapLists::ModeIdle && x <= LapLists::CheckBoxWidth)
        m_Lists.CheckClick(m_Slot, row);
    Refresh();
}

void LapListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_Lists.MouseUp(m_Slot);
    event->accept();
}

void LapListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is two presses; the second press acts as a press of its own.
    mousePressEvent(event);
}

void LapListWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        m_Lists.List(m_Slot).currentItem = currentRow();
        if (m_Lists.KeyDown(m_Slot, event->key(), event->modifiers())) {
            Refresh();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
    m_Lists.List(m_Slot).currentItem = currentRow();
}

void LapListWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        m_Lists.KeyUp(m_Slot);
    QListWidget::keyReleaseEvent(event);
}
