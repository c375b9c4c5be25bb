// The captioned slider and the colour box of the track windows.
#include "library/track/TrackControls.h"

#include "platform/ColourScheme.h"
#include "platform/PlainText.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSlider>

TrackSlider::TrackSlider(const QString& caption, int min, int max, int tickInterval, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    m_Caption = NewPlainLabel(caption, this);
    m_Slider = new QSlider(Qt::Horizontal, this);
    m_Slider->setRange(min, max);
    m_Slider->setTickInterval(tickInterval);
    m_Slider->setTickPosition(QSlider::TicksBelow);
    m_Slider->setMinimumWidth(110);
    layout->addWidget(m_Caption);
    layout->addWidget(m_Slider);
    // The slider's signal is forwarded as this widget's own. QSlider emits it only when the value
    // actually changes, and its setValue clamps to the range, so a SetValue outside min..max
    // reports the clamped value.
    connect(m_Slider, &QSlider::valueChanged, this, &TrackSlider::ValueChanged);
}

int TrackSlider::Value() const
{
    return m_Slider->value();
}

void TrackSlider::SetValue(int value)
{
    m_Slider->setValue(value);
}

TrackColourBox::TrackColourBox(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    // Painted before any colour is set, so the box starts by showing black (0).
    Paint();
    connect(this, &QToolButton::clicked, this, &TrackColourBox::Choose);
}

void TrackColourBox::SetColour(uint32_t colour)
{
    // The unused top byte is masked off first, so 0xFF0000FF and 0x000000FF count as the same
    // colour and raise no signal.
    colour &= 0xFFFFFF;
    if (colour == m_Colour)
        return;
    m_Colour = colour;
    Paint();
    emit ColourChanged(colour);
}

void TrackColourBox::Choose()
{
    // A cancelled dialog returns an invalid QColor, which leaves the colour unchanged. The
    // dialog's title is the button's caption.
    const QColor chosen = QColorDialog::getColor(FromWindowsColour(m_Colour), this, text());
    if (chosen.isValid())
        SetColour(ToWindowsColour(chosen));
}

void TrackColourBox::Paint()
{
    QPixmap swatch(16, 16);
    swatch.fill(FromWindowsColour(m_Colour));
    QPainter p(&swatch);
    p.setPen(Qt::gray);
    // The grey frame covers the outermost pixels of the 16×16 swatch; end() finishes the painting
    // before the pixmap becomes the icon.
    p.drawRect(0, 0, 15, 15);
    p.end();
    setIcon(QIcon(swatch));
}
