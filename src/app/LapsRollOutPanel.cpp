// The laps panel and its tabs: rolling out and in, pinning, moving to the other edge, the background picture.
#include "app/LapsRollOutPanel.h"
#include "model/text/Tr.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The panel's caption, in the user's language.
QString PanelCaption()
{
    // The spaces pad the caption in the caption bar and also lengthen the upright caption box that
    // the tab measures from it.
    return Tr("  Laps  ");
}
constexpr int TabWidth = 22; // px

// A drawing pin, upright when the panel is pinned, lying when not.
QIcon PinIcon(bool upright)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The lying pin is the same drawing turned 90 degrees about the pixmap's centre (8, 8).
    if (!upright) {
        p.translate(8, 8);
        p.rotate(90);
        p.translate(-8, -8);
    }
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(200, 40, 40));
    // The red head and then the needle below it.
    p.drawEllipse(QRectF(4, 1, 8, 7));
    p.drawLine(QPointF(8, 8), QPointF(8, 15));
    return QIcon(pixmap);
}

} // namespace

LapsPanelTab::LapsPanelTab(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setFixedWidth(TabWidth);
    setCursor(Qt::PointingHandCursor);
    setToolTip(PlainToolTip(Tr("Laps")));
}

void LapsPanelTab::SetHoldsPanel(bool holds)
{
    // Only the tab that holds the panel draws its caption box and reports clicks, so the tab is
    // repainted on every change.
    m_Holds = holds;
    update();
}

QSize LapsPanelTab::sizeHint() const
{
    return {TabWidth, 120};
}

void LapsPanelTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Both tabs fill their strip slightly darker than the window, including the one that holds no
    // panel.
    p.fillRect(rect(), palette().window().color().darker(104));
    if (!m_Holds)
        return;
    // The tab itself: a rounded box with the caption written upwards.
    const QFontMetrics metrics(font());
    // The box is as long as the caption's advance plus 8 px, so a longer translation makes a
    // longer tab.
    const int length = metrics.horizontalAdvance(PanelCaption()) + 8;
    const QRect tab(2, 4, width() - 4, length);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().mid().color());
    p.setBrush(palette().button());
    p.drawRoundedRect(tab, 3, 3);
    p.setPen(palette().buttonText().color());
    // Turned -90 degrees about the box centre, the text reads bottom to top, and the drawing
    // rectangle swaps the box's width and length around the origin.
    p.translate(tab.center());
    p.rotate(-90);
    p.drawText(QRect(-length / 2, -tab.width() / 2, length, tab.width()), Qt::AlignCenter, PanelCaption());
}

void LapsPanelTab::mouseReleaseEvent(QMouseEvent* event)
{
    // A tab without the panel emits nothing, even on a left click.
    if (event->button() == Qt::LeftButton && m_Holds)
        emit Clicked();
}

LapsRollOutPanel::LapsRollOutPanel(QWidget* content, QWidget* parent) : QWidget(nullptr)
{
    // The frame lays out the left tab, the content (stretch 1) and the right tab in a row. The
    // panel is built without a parent and set into the frame once the frame exists. It stays out
    // of the layout and floats over the content until it is pinned.
    m_Frame = new QWidget(parent);
    m_Frame->setObjectName(QStringLiteral("LapsPanelFrame"));
    m_Layout = new QHBoxLayout(m_Frame);
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Layout->setSpacing(0);
    m_LeftTab = new LapsPanelTab(QStringLiteral("AdvToolPanelTab1"), m_Frame);
    m_RightTab = new LapsPanelTab(QStringLiteral("AdvToolPanelTab2"), m_Frame);
    m_Content = content;
    m_Layout->addWidget(m_LeftTab);
    m_Layout->addWidget(content, 1);
    m_Layout->addWidget(m_RightTab);
    // The frame's resizes are watched so that a floating panel follows the frame's height and its
    // tab.
    m_Frame->installEventFilter(this);

    setParent(m_Frame);
    setObjectName(QStringLiteral("LapsPanel"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    // The 24 px bottom margin keeps the 22 x 20 px background picture, drawn at the bottom edge,
    // clear of the body.
    outer->setContentsMargins(2, 0, 2, 24);
    outer->setSpacing(2);
    auto* captionBar = new QWidget(this);
    captionBar->setObjectName(QStringLiteral("LapsPanelCaption"));
    captionBar->setFixedHeight(CaptionHeight);
    captionBar->setAutoFillBackground(true);
    QPalette captionPalette = captionBar->palette();
    // The caption bar takes the palette's highlight colours.
    captionPalette.setColor(QPalette::Window, palette().highlight().color());
    captionPalette.setColor(QPalette::WindowText, palette().highlightedText().color());
    captionBar->setPalette(captionPalette);
    auto* captionRow = new QHBoxLayout(captionBar);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(0);
    m_Caption = NewPlainLabel(PanelCaption(), captionBar);
    m_Caption->setObjectName(QStringLiteral("LapsPanelCaptionText"));
    captionRow->addWidget(m_Caption, 1);
    const auto captionButton = [captionBar, captionRow](const QString& name, const QString& tip) {
        auto* b = new QToolButton(captionBar);
        b->setObjectName(name);
        b->setToolTip(PlainToolTip(tip));
        b->setAutoRaise(true);
        b->setFixedSize(CaptionHeight, CaptionHeight);
        b->setIconSize(QSize(14, 14));
        captionRow->addWidget(b);
        return b;
    };
    m_SideButton = captionButton(QStringLiteral("LapsPanelSide"), Tr("Move the panel to the other edge"));
    m_PinButton = captionButton(QStringLiteral("LapsPanelPin"), Tr("Keep the panel open"));
    // Being checkable, the pin button passes its new state to SetPinned through clicked(bool).
    m_PinButton->setCheckable(true);
    m_CaptionButton = captionButton(QStringLiteral("LapsPanelCaptionBtn"), Tr("Close the panel"));
    m_CaptionButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    outer->addWidget(captionBar);
    m_Body = new QWidget(this);
    m_Body->setObjectName(QStringLiteral("LapsPanelHost"));
    new QVBoxLayout(m_Body);
    m_Body->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_Body, 1);

    connect(m_PinButton, &QToolButton::clicked, this, [this](bool on) { SetPinned(on); });
    connect(m_SideButton, &QToolButton::clicked, this, [this] { SetOnLeft(!m_Left); });
    connect(m_CaptionButton, &QToolButton::clicked, this, [this] { emit CaptionButtonClicked(); });
    // Either tab toggles the panel; only the tab that holds the panel ever emits Clicked.
    connect(m_LeftTab, &LapsPanelTab::Clicked, this, [this] { m_Open ? RollIn() : RollOut(); });
    connect(m_RightTab, &LapsPanelTab::Clicked, this, [this] { m_Open ? RollIn() : RollOut(); });

    m_Slide = new QVariantAnimation(this);
    m_Slide->setDuration(FastSlideMs);
    connect(m_Slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { Place(v.toInt()); });
    // The end value tells the direction: above 0 means the slide was rolling out.
    connect(m_Slide, &QVariantAnimation::finished, this, [this] { FinishSlide(m_Slide->endValue().toInt() > 0); });

    // At start the left tab holds the panel, and the panel is rolled in and hidden.
    m_LeftTab->SetHoldsPanel(true);
    UpdateButtons();
    hide();
}

void LapsRollOutPanel::Place(int width)
{
    // A pinned panel sits in the frame's layout, which places it.
    if (m_Pinned)
        return;
    setFixedWidth(m_OpenWidth);
    const int shown = std::clamp(width, 0, m_OpenWidth);
    // The panel slides out from under its tab: the part not yet out is hidden behind the tab.
    const int x =
        m_Left ? m_LeftTab->geometry().right() + 1 - (m_OpenWidth - shown) : m_RightTab->geometry().left() - shown;
    setGeometry(x, 0, m_OpenWidth, m_Frame->height());
    // The panel is lifted over the content and its tab over the panel, so the part not yet out
    // stays behind the tab.
    stackUnder(m_Left ? m_LeftTab : m_RightTab);
    raise();
    (m_Left ? m_LeftTab : m_RightTab)->raise();
}

void LapsRollOutPanel::RollOut()
{
    // Rolling out while fully out does nothing. A slide still running is first finished as rolled
    // in, with its hide and SlideInDone, and the roll-out then starts again from 0.
    if (m_Pinned || (m_Open && !m_Sliding))
        return;
    if (m_Slide->state() == QAbstractAnimation::Running) {
        m_Slide->stop();
        FinishSlide(false);
    }
    m_Sliding = true;
    m_Open = true;
    emit SlideOutStarted();
    // At instant speed the panel is placed fully out and finished at once, with no animation.
    Place(m_Speed == SlideSpeed::Instant ? m_OpenWidth : 0);
    show();
    if (m_Speed == SlideSpeed::Instant) {
        FinishSlide(true);
        return;
    }
    m_Slide->setStartValue(0);
    m_Slide->setEndValue(m_OpenWidth);
    m_Slide->start();
}

void LapsRollOutPanel::RollIn()
{
    if (m_Pinned || !m_Open)
        return;
    // A running roll-out is first finished as out, with SlideOutDone, so each started slide still
    // reports its end.
    if (m_Slide->state() == QAbstractAnimation::Running) {
        m_Slide->stop();
        FinishSlide(true);
    }
    m_Sliding = true;
    m_Open = false;
    emit SlideInStarted();
    // At instant speed the panel is hidden straight away.
    if (m_Speed == SlideSpeed::Instant) {
        FinishSlide(false);
        return;
    }
    m_Slide->setStartValue(m_OpenWidth);
    m_Slide->setEndValue(0);
    m_Slide->start();
}

void LapsRollOutPanel::FinishSlide(bool out)
{
    m_Sliding = false;
    if (out) {
        Place(m_OpenWidth);
        emit SlideOutDone();
    } else {
        hide();
        emit SlideInDone();
    }
}

void LapsRollOutPanel::SetPinned(bool pinned)
{
    // A running slide is finished by its end value before the pin state changes, so no animation
    // step places a pinned panel.
    if (m_Slide->state() == QAbstractAnimation::Running) {
        m_Slide->stop();
        FinishSlide(m_Slide->endValue().toInt() > 0);
    }
    // An unchanged state only brings the buttons into line.
    if (pinned == m_Pinned) {
        UpdateButtons();
        return;
    }
    m_Pinned = pinned;
    if (pinned) {
        // Out for good, beside the content, which makes room.
        m_Open = true;
        setMinimumWidth(0);
        setFixedWidth(m_OpenWidth);
        // Index 1 lies after the left tab; index 2 lies after the content and before the right
        // tab.
        m_Layout->insertWidget(m_Left ? 1 : 2, this);
        show();
    } else {
        // Once unpinned, the panel leaves the layout and floats fully out again; m_Open stays
        // true.
        m_Layout->removeWidget(this);
        Place(m_OpenWidth);
        show();
    }
    UpdateButtons();
    // Resized tells listeners that the room beside the content has changed.
    emit Resized();
}

void LapsRollOutPanel::SetOnLeft(bool left)
{
    if (left == m_Left)
        return;
    m_Left = left;
    // Only the tab on the panel's edge holds it.
    m_LeftTab->SetHoldsPanel(left);
    m_RightTab->SetHoldsPanel(!left);
    if (m_Pinned) {
        m_Layout->removeWidget(this);
        m_Layout->insertWidget(m_Left ? 1 : 2, this);
    } else if (m_Open) {
        Place(m_OpenWidth);
    }
    UpdateButtons();
    emit Resized();
}

void LapsRollOutPanel::SetOpenWidth(int width)
{
    // The width is kept at least 1 px.
    m_OpenWidth = std::max(width, 1);
    // While a slide runs, the new width is left to it; only a panel that is fully out is placed
    // again.
    if (m_Pinned)
        setFixedWidth(m_OpenWidth);
    else if (m_Open && !m_Sliding)
        Place(m_OpenWidth);
}

void LapsRollOutPanel::SetBackgroundPicture(int picture)
{
    m_Picture = picture;
    update();
}

void LapsRollOutPanel::UpdateButtons()
{
    m_PinButton->setChecked(m_Pinned);
    m_PinButton->setIcon(PinIcon(m_Pinned));
    m_CaptionButton->setVisible(!m_Pinned);
    // The side arrow points towards the edge the panel would move to.
    m_SideButton->setIcon(style()->standardIcon(m_Left ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
}

void LapsRollOutPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Any size change, pinned or floating, is reported as well.
    emit Resized();
}

void LapsRollOutPanel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The background picture, 22 x 20 px: a pin when pinned; else an arrow pointing back into the tab,
    // bottom right in the left tab and bottom left in the right tab.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A picture value of 2 puts the box 2 px from the left edge; any other value puts it 24 px in
    // from the right, and always 22 px up from the bottom.
    const QRect box(m_Picture == 2 ? 2 : width() - 24, height() - 22, 22, 20);
    if (m_Picture == 0) {
        PinIcon(true).paint(&p, box.adjusted(3, 2, -3, -2));
        return;
    }
    QPainterPath arrow;
    const bool pointsLeft = m_Picture == 1;
    const double tip = pointsLeft ? box.left() + 4 : box.right() - 4;
    const double back = pointsLeft ? box.right() - 4 : box.left() + 4;
    arrow.moveTo(tip, box.center().y());
    arrow.lineTo(back, box.top() + 4);
    arrow.lineTo(back, box.bottom() - 4);
    arrow.closeSubpath();
    // The arrow is a filled triangle with its tip 4 px inside the box on the side it points to.
    p.fillPath(arrow, palette().mid());
}

void LapsRollOutPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is reported with its y position in the panel's own coordinates.
    emit MouseReleased(int(event->position().y()));
    QWidget::mouseReleaseEvent(event);
}

bool LapsRollOutPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A pinned panel follows the layout, and a sliding one is placed by the next animation step.
    // Only a visible, floating, resting panel is placed again here.
    if (watched == m_Frame && event->type() == QEvent::Resize && !m_Pinned && !m_Sliding && isVisible())
        Place(m_OpenWidth);
    return QWidget::eventFilter(watched, event);
}
