// The status bar's panels, message picture and progress item.
#include "app/StatusBar.h"
#include "app/ElidedLabel.h"
#include "app/Localizer.h"
#include "app/StatusPanelsLayout.h"
#include "model/text/Tr.h"
#include "platform/SmallImages.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// Returns the given timer when there is one. Otherwise it makes a timer and stores it in own,
// which must already be constructed and must outlive the returned reference.
AbstractTimer& TimerOrOwn(AbstractTimer* timer, std::unique_ptr<Timer>& own)
{
    if (timer)
        return *timer;
    own = std::make_unique<Timer>();
    own->setObjectName(QStringLiteral("StatusBarTimer"));
    return *own;
}

// A cursor read-out: 110 pixels wide while the window has room, never narrower than its text.
class ReadoutLabel : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        QSize size = QLabel::sizeHint();
        // The width is never below 110. A text 80 pixels wide gives 110; one 140 pixels wide gives
        // 140.
        size.setWidth(std::max(size.width(), kReadoutWidth));
        return size;
    }

private:
    static constexpr int kReadoutWidth = 110; // pixels
};

} // namespace

// StatusImageNone gives an empty icon, whose pixmap is null, so the picture label shows nothing.
QIcon StatusIcon(int image)
{
    // The pictures of the small image list: 132 to 134 are those of the driver-name buttons.
    return image == StatusImageNone ? QIcon() : SmallImage(image);
}

StatusBar::StatusBar(QWidget* parent, AbstractTimer* timer)
    : QStatusBar(parent), m_Message(TimerOrOwn(timer, m_OwnTimer))
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);

    // The three panels share one container, laid out so that the driver bar is the last to give way.
    auto* panels = new QWidget(this);
    // Kept so that paintEvent can draw the item frame around the whole panel container.
    m_Panels = panels;
    m_ToolPanel = new QWidget(panels);
    m_ToolPanel->setObjectName(QStringLiteral("BarManagerBar13"));
    auto* toolLayout = new QHBoxLayout(m_ToolPanel);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    m_Progress = new QProgressBar(m_ToolPanel);
    m_Progress->setObjectName(QStringLiteral("StatusProgress"));
    m_Progress->setToolTip(PlainToolTip(Tr("Transfer progress")));
    m_Progress->setTextVisible(false);
    // Hidden until ShowProgressItem, so the bar takes no room in the tool panel before a transfer.
    m_Progress->setVisible(false);
    // The read-outs start hidden and are added before the progress bar, so X, then Y, then
    // progress sit from left to right, with the stretch after them.
    const auto readout = [this, toolLayout](const char* name, const QString& hint) {
        auto* label = new ReadoutLabel(m_ToolPanel);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(PlainToolTip(hint));
        label->setVisible(false);
        toolLayout->addWidget(label);
        return label;
    };
    m_XAxis = readout("btnXAxis", Tr("X-axis value at cursor"));
    m_YAxis = readout("btnYAxis", Tr("Y-axis value at cursor"));
    toolLayout->addWidget(m_Progress);
    toolLayout->addStretch(1);

    auto* messagePanel = new QWidget(panels);
    messagePanel->setMinimumWidth(50);
    auto* messageLayout = new QHBoxLayout(messagePanel);
    messageLayout->setContentsMargins(4, 0, 4, 0);
    m_MessagePicture = new QLabel(messagePanel);
    // Fixed to 16 by 16, the size ShowMessageText asks the icon for, so the text does not shift
    // when the picture changes.
    m_MessagePicture->setFixedSize(16, 16);
    m_MessageText = new ElidedLabel(messagePanel);
    m_MessageText->setObjectName(QStringLiteral("StatusText"));
    m_MessageText->setTextFormat(Qt::PlainText); // file names, errors and the timer's texts
    m_MessageText->setProperty(Localizer::DataTextProperty, true); // the messages come translated
    messageLayout->addWidget(m_MessagePicture);
    messageLayout->addWidget(m_MessageText, 1);

    m_DriverPanel = new QWidget(panels);
    m_DriverPanel->setObjectName(QStringLiteral("BarManagerBar22"));
    auto* driverLayout = new QHBoxLayout(m_DriverPanel);
    driverLayout->setContentsMargins(0, 0, 0, 0);

    new StatusPanelsLayout(panels, m_ToolPanel, messagePanel, m_DriverPanel);
    // Permanent, so that a hint does not hide the panels; the hint goes to the message panel instead.
    addPermanentWidget(panels, 1);
    // Temporary messages of QStatusBar, the hints, come through messageChanged. Routing them here
    // shows them in the message panel rather than over the permanent panels.
    connect(this, &QStatusBar::messageChanged, this, &StatusBar::ShowHint);

    // While a hint is showing, a new message is only stored in m_Message. ShowHint displays it
    // when the hint is cleared.
    m_Message.SetOnChanged([this](const QString& text, int image) {
        if (m_Hint.isEmpty())
            ShowMessageText(text, image);
    });
}

void StatusBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyleOption bar;
    bar.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &bar, &painter, this);
    // The frame reaches 2 pixels past the panels on the left and right and 1 pixel above and
    // below.
    const QRect frame = m_Panels->geometry().adjusted(-2, -1, 2, 1);
    // The frame is drawn only when the panels are visible and the area being repainted touches it.
    if (m_Panels->isVisible() && event->rect().intersects(frame)) {
        QStyleOption item;
        item.rect = frame;
        item.palette = palette();
        item.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &item, &painter, m_Panels);
    }
}

void StatusBar::ShowHint(const QString& hint)
{
    m_Hint = hint;
    // An empty hint brings back the current message with its picture. A hint is shown without a
    // picture.
    if (hint.isEmpty())
        ShowMessageText(m_Message.Text(), m_Message.Image());
    else
        ShowMessageText(hint, StatusImageNone);
}

void StatusBar::ShowMessageText(const QString& text, int image)
{
    m_MessageText->SetFullText(text);
    // The pixmap is made at the label's device pixel ratio, so the 16 by 16 picture stays sharp on
    // high-density screens.
    m_MessagePicture->setPixmap(StatusIcon(image).pixmap(QSize(16, 16), m_MessagePicture->devicePixelRatioF()));
}

StatusBar::~StatusBar()
{
    // The callback captures this. Clearing it first stops m_Message from calling into the bar
    // while its members are being destroyed.
    m_Message.SetOnChanged({});
}

void StatusBar::SetFloorWidth(int width)
{
    m_FloorWidth = width;
    // updateGeometry makes the layout read minimumSizeHint again, which now includes the new
    // floor.
    updateGeometry();
}

QSize StatusBar::minimumSizeHint() const
{
    QSize size = QStatusBar::minimumSizeHint();
    // The minimum width is never below the floor. A base width of 300 with a floor of 500 gives
    // 500; a floor of 0 leaves the base width.
    size.setWidth(std::max(size.width(), m_FloorWidth));
    return size;
}

void StatusBar::StatusBarStatusText(const QString& text, int image, int seconds)
{
    // Timing and the image are handled by m_Message. The text reaches the panel through the
    // callback set in the constructor, unless a hint is showing.
    m_Message.StatusBarStatusText(text, image, seconds);
}

void StatusBar::ClearStatusText()
{
    m_Message.ClearStatusText();
}

void StatusBar::ShowProgressItem()
{
    // The value is reset each time the bar is shown, so a new transfer starts from an empty bar,
    // not from where the last one stopped.
    m_Progress->setValue(0);
    m_Progress->setVisible(true);
}

void StatusBar::HideProgressItem()
{
    m_Progress->setVisible(false);
}

void StatusBar::SetAxisReadouts(const QString& x, const QString& y)
{
    // The texts are set whether or not the read-outs are visible. ShowAxisReadouts is what makes
    // them appear.
    m_XAxis->setText(x);
    m_YAxis->setText(y);
}

void StatusBar::ShowAxisReadouts()
{
    m_XAxis->setVisible(true);
    m_YAxis->setVisible(true);
}
