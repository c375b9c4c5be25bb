// The status bar's panels, message picture and progress item.
#include "app/StatusBar.h"
#include "app/ElidedLabel.h"
#include "app/Localizer.h"
#include "model/text/Tr.h"
#include "platform/SmallImages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStyle>

namespace {

AbstractTimer& TimerOrOwn(AbstractTimer* timer, std::unique_ptr<Timer>& own)
{
    if (timer)
        return *timer;
    own = std::make_unique<Timer>();
    own->setObjectName(QStringLiteral("StatusBarTimer"));
    return *own;
}

} // namespace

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

    m_ToolPanel = new QWidget(this);
    m_ToolPanel->setObjectName(QStringLiteral("BarManagerBar13"));
    m_ToolPanel->setMinimumWidth(320);
    auto* toolLayout = new QHBoxLayout(m_ToolPanel);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    m_Progress = new QProgressBar(m_ToolPanel);
    m_Progress->setObjectName(QStringLiteral("StatusProgress"));
    m_Progress->setToolTip(Tr("Transfer progress"));
    m_Progress->setTextVisible(false);
    m_Progress->setVisible(false);
    const auto readout = [this, toolLayout](const char* name, const QString& hint) {
        auto* label = new QLabel(m_ToolPanel);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(hint);
        label->setMinimumWidth(110);
        label->setVisible(false);
        toolLayout->addWidget(label);
        return label;
    };
    m_XAxis = readout("btnXAxis", Tr("X-axis value at cursor"));
    m_YAxis = readout("btnYAxis", Tr("Y-axis value at cursor"));
    toolLayout->addWidget(m_Progress);
    toolLayout->addStretch(1);

    auto* messagePanel = new QWidget(this);
    messagePanel->setMinimumWidth(50);
    auto* messageLayout = new QHBoxLayout(messagePanel);
    messageLayout->setContentsMargins(4, 0, 4, 0);
    m_MessagePicture = new QLabel(messagePanel);
    m_MessagePicture->setFixedSize(16, 16);
    m_MessageText = new ElidedLabel(messagePanel);
    m_MessageText->setObjectName(QStringLiteral("StatusText"));
    m_MessageText->setTextFormat(Qt::PlainText); // file names, errors and the timer's texts
    m_MessageText->setProperty(Localizer::DataTextProperty, true); // the messages come translated
    messageLayout->addWidget(m_MessagePicture);
    messageLayout->addWidget(m_MessageText, 1);

    m_DriverPanel = new QWidget(this);
    m_DriverPanel->setObjectName(QStringLiteral("BarManagerBar22"));
    m_DriverPanel->setMinimumWidth(518);
    auto* driverLayout = new QHBoxLayout(m_DriverPanel);
    driverLayout->setContentsMargins(0, 0, 0, 0);

    addWidget(m_ToolPanel, 0);
    addWidget(messagePanel, 1);
    addPermanentWidget(m_DriverPanel, 0);
    // The panels keep their widths while there is room; in a narrower window the bar is cut at its right end
    // rather than holding the whole window at the panels' 900 px.
    setMinimumWidth(1);

    m_Message.SetOnChanged([this](const QString& text, int image) {
        m_MessageText->SetFullText(text);
        m_MessagePicture->setPixmap(StatusIcon(image).pixmap(QSize(16, 16), m_MessagePicture->devicePixelRatioF()));
    });
}

StatusBar::~StatusBar()
{
    m_Message.SetOnChanged({});
}

void StatusBar::StatusBarStatusText(const QString& text, int image, int seconds)
{
    m_Message.StatusBarStatusText(text, image, seconds);
}

void StatusBar::ClearStatusText()
{
    m_Message.ClearStatusText();
}

void StatusBar::ShowProgressItem()
{
    m_Progress->setValue(0);
    m_Progress->setVisible(true);
}

void StatusBar::HideProgressItem()
{
    m_Progress->setVisible(false);
}

void StatusBar::SetAxisReadouts(const QString& x, const QString& y)
{
    m_XAxis->setText(x);
    m_YAxis->setText(y);
}

void StatusBar::ShowAxisReadouts()
{
    m_XAxis->setVisible(true);
    m_YAxis->setVisible(true);
}
