// TMagnifyForm: the magnifier's chart, zoom and transparency sliders, the entered chart and the cursor.
#include "views/magnifier/MagnifyForm.h"

#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/SmallImages.h"
#include "platform/chart/Chart.h"
#include "views/ToolWindowPlace.h"
#include "views/magnifier/MagnifierHost.h"
#include "views/magnifier/MagnifierRanges.h"
#include "platform/PlainText.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

TMagnifyForm::TMagnifyForm(MagnifierHost& host, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_Host(&host)
{
    setObjectName(QStringLiteral("MagnifyForm"));
    setWindowTitle(QStringLiteral("Magnifier"));
    setWindowIcon(SmallImage(SmallImageMagnifier));
    // Closing this tool window must not count towards quitting the application when the other
    // windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_Chart = new Chart(this);
    m_Chart->setObjectName(QStringLiteral("RChart"));
    m_Chart->SetMargins(44, 8, 8, 24);
    // SetCursor moves this cross-hair, so both of its lines meet at the cursor.
    m_Chart->CrossHair(1) = ChartCrossHair{ChartCrossHairMode::Both, Qt::black, Qt::SolidLine, 1, 0, 0};
    layout->addWidget(m_Chart, 1);
    auto* sliders = new QWidget(this);
    sliders->setObjectName(QStringLiteral("GridPanel1"));
    auto* grid = new QGridLayout(sliders);
    grid->setContentsMargins(4, 0, 4, 0);
    m_Zoom = new QSlider(Qt::Horizontal, sliders);
    m_Zoom->setObjectName(QStringLiteral("ZoomTrackBar"));
    m_Zoom->setRange(MagnifierZoomMin, MagnifierZoomMax);
    m_Zoom->setPageStep(MagnifierZoomPage);
    m_Zoom->setValue(MagnifierZoomStart);
    m_Zoom->setTickPosition(QSlider::TicksBelow);
    m_Zoom->setTickInterval(MagnifierZoomPage);
    m_Alpha = new QSlider(Qt::Horizontal, sliders);
    m_Alpha->setObjectName(QStringLiteral("AlphaTrackBar"));
    m_Alpha->setRange(MagnifierAlphaMin, MagnifierAlphaMax);
    m_Alpha->setValue(MagnifierAlphaStart);
    m_Alpha->setTickPosition(QSlider::TicksBelow);
    m_Alpha->setTickInterval(10);
    grid->addWidget(NewPlainLabel(Tr("Zoom"), sliders), 0, 0);
    grid->addWidget(m_Zoom, 0, 1);
    grid->addWidget(NewPlainLabel(Tr("Transparency"), sliders), 1, 0);
    grid->addWidget(m_Alpha, 1, 1);
    layout->addWidget(sliders);
    connect(m_Zoom, &QSlider::valueChanged, this, [this] { ZoomTrackBarChange(); });
    connect(m_Alpha, &QSlider::valueChanged, this, [this] { AlphaTrackBarChange(); });
    // The slider's starting position gives the factor until it is first moved.
    m_Scale = MagnifierScale(m_Zoom->value());
    // Applies the starting alpha of 230: blending is on at an opacity of 230 / 255, about 0.90.
    AlphaTrackBarChange();
    resize(300, 300);
    hide();
}

TMagnifyForm::~TMagnifyForm() = default;

void TMagnifyForm::SetScale(Chart& source)
{
    // Being a QPointer, it turns null if the chart is destroyed, and CopySource then copies
    // nothing.
    m_UseRChart = &source;
    // The ranges every layer shows (a joined layer shows layer 1's).
    for (int layer = 1; layer <= ChartMaxLayers; ++layer) {
        m_Entered.X[size_t(layer)] = source.RangeX(layer);
        m_Entered.Y[size_t(layer)] = source.RangeY(layer);
    }
    // These layer-1 bounds are the spans that ApplyScale multiplies by the zoom factor.
    m_XMin = m_Entered.X[1].Lo;
    m_XMax = m_Entered.X[1].Hi;
    m_YMin = m_Entered.Y[1].Lo;
    m_YMax = m_Entered.Y[1].Hi;
    m_Chart->ScaleX(1).Colour = source.ScaleX(1).Colour;
    m_Chart->ScaleX(1).FontColour = source.ScaleX(1).FontColour;
    m_Chart->ScaleY(1).Colour = source.ScaleY(1).Colour;
    m_Chart->ScaleY(1).FontColour = source.ScaleY(1).FontColour;
    // Only layer 1's scales are drawn; the other layers are still ranged by MagnifiedRanges.
    for (int layer = 2; layer <= ChartMaxLayers; ++layer) {
        m_Chart->ScaleX(layer).Visible = false;
        m_Chart->ScaleY(layer).Visible = false;
    }
    // The deltas must match the new chart before any ShowRanges call uses them.
    ApplyScale();
    // While the window is hidden, the copy waits for showEvent. SetScale can then run on every
    // mouse entry without copying items each time.
    m_CopyPending = true;
    if (isVisible())
        CopySource();
}

void TMagnifyForm::CopySource()
{
    if (!m_CopyPending || !m_UseRChart)
        return;
    // Cleared first, so later showings skip the copy until the next SetScale.
    m_CopyPending = false;
    m_Chart->CopyItemsFrom(*m_UseRChart);
    ShowRanges();
}

void TMagnifyForm::ApplyScale()
{
    // For example, an X range of 0..200 at factor 0.295 gives m_DeltaX 59, so 118 units are shown
    // around the cursor.
    m_DeltaX = (m_XMax - m_XMin) * m_Scale;
    m_DeltaY = (m_YMax - m_YMin) * m_Scale;
}

void TMagnifyForm::SetCursor(int x100, int y100)
{
    // For example, x100 = 12345 puts the cursor at 123.45.
    m_X = x100 / 100.0;
    m_Y = y100 / 100.0;
    // Painting is held back so that the new ranges and the moved cross-hair appear in a single
    // repaint.
    m_Chart->SuppressPaint(true);
    ShowRanges();
    m_Chart->CrossHairSetPos(1, m_X, m_Y);
    m_Chart->SuppressPaint(false);
}

void TMagnifyForm::ShowRanges()
{
    m_Chart->RestoreRanges(MagnifiedRanges(m_Entered, m_X, m_Y, m_DeltaX, m_DeltaY));
}

void TMagnifyForm::ZoomTrackBarChange()
{
    m_Scale = MagnifierScale(m_Zoom->value());
    ApplyScale();
    // The cross-hair stays where it is.
    ShowRanges();
}

void TMagnifyForm::AlphaTrackBarChange()
{
    // Only the slider's top position of 255 switches blending off.
    SetAlphaBlend(m_Alpha->value() != 255);
}

void TMagnifyForm::SetAlphaBlend(bool on)
{
    m_AlphaBlend = on;
    setWindowOpacity(on ? m_Alpha->value() / 255.0 : 1.0);
}

void TMagnifyForm::SetStyleColor()
{
    // Once the host is detached, the Blue scheme is used.
    const QString scheme = m_Host ? m_Host->ColorScheme() : SchemeBlue;
    // The tick colour is chosen to contrast with the scheme's background.
    const QColor ticks = scheme == SchemeBlack ? Qt::white : Qt::black;
    for (QSlider* slider : {m_Zoom, m_Alpha}) {
        QPalette p = slider->palette();
        p.setColor(QPalette::WindowText, ticks);
        slider->setPalette(p);
        slider->update();
    }
    // An unknown scheme leaves the chart's colours as they were.
    if (const std::optional<ChartSchemeColours> c = ChartColoursForScheme(scheme)) {
        m_Chart->SetWindowColour(c->window);
        m_Chart->SetChartColour(c->chart);
        m_Chart->SetGridColour(c->grid);
        m_Chart->SetFrameColour(c->frame);
        m_Chart->CrossHair(1).Colour = c->crossHair;
        m_Chart->Changed();
    }
}

void TMagnifyForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetStyleColor();
    CopySource();
    // The first showing places it at the bottom left corner of the main window's work area (the data
    // information window opens at the top right).
    if (!m_Placed && parentWidget()) {
        m_Placed = true;
        const QRect area = OwnerWorkArea(*parentWidget());
        // Places the window 40 pixels in from the left and 8 pixels above the bottom, using the
        // frame height so the title bar is counted.
        move(area.left() + 40, area.bottom() - frameGeometry().height() - 8);
    }
    // Kept on the screen as a whole.
    if (const QScreen* screen = this->screen()) {
        const QRect desk = screen->availableGeometry();
        QPoint at = pos();
        // The left and top checks run after the right and bottom ones, so a window larger than the
        // screen ends at the top-left corner.
        if (at.x() + width() > desk.right())
            at.setX(desk.right() - width());
        if (at.x() < desk.left())
            at.setX(desk.left());
        if (at.y() + height() > desk.bottom())
            at.setY(desk.bottom() - height());
        if (at.y() < desk.top())
            at.setY(desk.top());
        if (at != pos())
            move(at);
    }
    if (m_Host)
        m_Host->MagnifierShown(true);
}

void TMagnifyForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, for example when the owner is minimised. They
    // leave the host's command down; only hide() or close() reports the magnifier as hidden.
    if (m_Host && !event->spontaneous())
        m_Host->MagnifierShown(false);
}
