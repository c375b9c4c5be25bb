// The logo pictures, drawn for each scheme's background: dark letters on the light schemes, light on "Black".
#include "app/SchemeLogos.h"

#include "platform/ColourScheme.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// The height of each picture in pixels: the letters are 4 pixels smaller, and a 3-pixel bar runs
// along the bottom.
constexpr int LogoHeight = 20;

QPixmap DrawLogo(const QColor& letters, const QColor& bar)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(LogoHeight - 4);
    const QString name = QStringLiteral("VELTRA");
    // Adds four pixels of margin on each side of the text's measured width.
    const int width = QFontMetrics(font).horizontalAdvance(name) + 8;
    QPixmap picture(width, LogoHeight);
    // The transparent fill lets the tab row's background show around the letters.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar fills the bottom three rows (17 to 19 at height 20); the text is centred in the 17
    // rows above it.
    p.fillRect(QRect(0, LogoHeight - 3, width, 3), bar);
    p.setFont(font);
    p.setPen(letters);
    p.drawText(QRect(0, 0, width, LogoHeight - 3), Qt::AlignCenter, name);
    return picture;
}

QLabel* MakeLogo(QWidget* parent, const QString& objectName, const QPixmap& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(picture);
    // Each logo is hidden when it is made, so nothing shows until Show names a scheme.
    label->setVisible(false);
    return label;
}

} // namespace

SchemeLogos::SchemeLogos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SchemeLogos"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_Blue = MakeLogo(this, QStringLiteral("BlueLogoImg"),
                      DrawLogo(FromWindowsColour(0x723708), FromWindowsColour(0xD8A070)));
    m_Black = MakeLogo(this, QStringLiteral("BlackLogoImg"), DrawLogo(Qt::white, QColor(0xE0, 0x8A, 0x1E)));
    m_Silver = MakeLogo(this, QStringLiteral("SilverLogoImg"),
                        DrawLogo(FromWindowsColour(0x404040), FromWindowsColour(0xC8C8C8)));
    // All three logos sit in the same layout; only one is visible at a time, and hidden widgets
    // take no room in a Qt layout.
    for (QLabel* logo : {m_Blue, m_Black, m_Silver})
        layout->addWidget(logo);
}

void SchemeLogos::Show(const QString& scheme)
{
    // Hiding all three first means a switch from one scheme to another never leaves two logos
    // visible.
    for (QLabel* logo : {m_Blue, m_Black, m_Silver})
        logo->setVisible(false);
    if (QLabel* logo = Logo(scheme))
        logo->setVisible(true);
}

QLabel* SchemeLogos::Logo(const QString& scheme) const
{
    if (scheme == SchemeBlue)
        return m_Blue;
    if (scheme == SchemeBlack)
        return m_Black;
    if (scheme == SchemeSilver)
        return m_Silver;
    // Any other name, including an empty one, gives null, which Show treats as no logo.
    return nullptr;
}
