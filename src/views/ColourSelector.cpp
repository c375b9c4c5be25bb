// The pop-up colour palette: "Automatic", a grid of 40 fixed colours and "More Colors..." (the system dialog).
#include "views/ColourSelector.h"
#include "model/text/Tr.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Eight columns by five rows, the usual office palette ($RRGGBB here, as Qt writes them).
constexpr std::array<unsigned, ColourSelector::FixedColourCount> Palette = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333, 0x800000, 0xFF6600,
    0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080, 0xFF0000, 0xFF9900, 0x99CC00, 0x339966,
    0x33CCCC, 0x3366FF, 0x800080, 0x969696, 0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF,
    0x993366, 0xC0C0C0, 0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

} // namespace

// Entries 1 to 40 read the palette at entry - 1 (entry 1 gives Palette[0], entry 40 gives
// Palette[39]). Any other number falls back to AutomaticColour, including 0 for "Automatic" and
// out-of-range values such as 41 or -1.
QColor ColourSelector::FixedColour(int entry)
{
    return entry >= 1 && entry <= FixedColourCount ? QColor(QRgb(Palette[size_t(entry - 1)])) : AutomaticColour();
}

// The Qt::Popup flag makes the frame a pop-up window rather than a child drawn inside its parent.
ColourSelector::ColourSelector(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ColorSelector"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* automatic = new QPushButton(Tr("Automatic"), this);
    automatic->setObjectName(QStringLiteral("colourAutomatic"));
    connect(automatic, &QPushButton::clicked, this, [this] { Pick(AutomaticColour()); });
    layout->addWidget(automatic);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The swatches fill the grid row by row, eight to a row: entry 9 goes to row (9 - 1) / 8 = 1,
    // column (9 - 1) % 8 = 0. Each click handler holds its own copy of the colour.
    for (int entry = 1; entry <= FixedColourCount; ++entry) {
        const QColor colour = FixedColour(entry);
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(QStringLiteral("colour%1").arg(entry));
        swatch->setFixedSize(16, 16);
        swatch->setToolTip(colour.name());
        swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid #808080").arg(colour.name()));
        connect(swatch, &QToolButton::clicked, this, [this, colour] { Pick(colour); });
        grid->addWidget(swatch, (entry - 1) / 8, (entry - 1) % 8);
    }
    layout->addLayout(grid);
    auto* more = new QPushButton(Tr("More Colors..."), this);
    more->setObjectName(QStringLiteral("colourMore"));
    connect(more, &QPushButton::clicked, this, &ColourSelector::MoreColours);
    layout->addWidget(more);
    // QColorDialog::getColor returns an invalid colour when it is cancelled. That case becomes
    // std::nullopt, so MoreColours picks nothing.
    m_MoreDialog = [this](const QColor& current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, this);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
}

void ColourSelector::SetMoreColoursDialog(std::function<std::optional<QColor>(const QColor&)> dialog)
{
    m_MoreDialog = std::move(dialog);
}

void ColourSelector::Popup(const QPoint& globalPos)
{
    // The size is settled before the frame is moved and shown, so it opens at its full size at the
    // given point.
    adjustSize();
    move(globalPos);
    show();
    raise();
    setFocus();
}

void ColourSelector::Pick(const QColor& colour)
{
    // The colour is stored and the palette hidden before the signal goes out, so a receiver that
    // reads SelectedColor already sees the new colour.
    m_Selected = colour;
    hide();
    emit SelectColor(colour);
}

void ColourSelector::MoreColours()
{
    // The palette closes first so that the colour dialog is not stacked under a pop-up.
    hide();
    // If an empty function was set through SetMoreColoursDialog, the palette only closes.
    if (!m_MoreDialog)
        return;
    // The last selected colour is the dialog's starting colour. Both an empty answer and an
    // invalid colour leave the selection as it was.
    if (const std::optional<QColor> chosen = m_MoreDialog(m_Selected); chosen && chosen->isValid())
        Pick(*chosen);
}
