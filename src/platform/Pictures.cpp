// Pictures drawn from the built-in SVG files by an icon engine that renders each requested size afresh.
#include "platform/Pictures.h"

#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// The colour the drawings mark as their accent (see tools/pictures/make_pictures.py).
const QByteArray AccentToken = QByteArrayLiteral("#acce57");
const QString PictureFolder = QStringLiteral(":/pictures/");

QByteArray ReadSvg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// How much light rim a pixel of this colour needs to stand out on a dark ground: none for light colours, fully for
// black. 0..1.
qreal RimNeed(QRgb p)
{
    constexpr int Light = 150; // grey level from which a colour shows on a dark ground by itself
    constexpr int Dark = 40; // grey level up to which it needs the whole rim
    const int level = qAlpha(p) ? qGray(p) * 255 / qAlpha(p) : 255; // of the colour, not premultiplied
    return std::clamp(qreal(Light - level) / (Light - Dark), 0.0, 1.0) * qAlpha(p) / 255.0;
}

// The picture with a light rim `width` px wide outside its dark edges: on a light ground the rim melts into it, on a
// dark ground (the Black scheme) it keeps the outlines, which are drawn dark, from vanishing.
QImage WithLightRim(const QImage& drawn, int width)
{
    constexpr QRgb RimColour = 0xfff2f5f8;
    constexpr qreal RimOpacity = 0.75;
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage rim(image.size(), QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(rim.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            qreal need = 0;
            for (int dy = -width; dy <= width; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height())
                        need = std::max(need, RimNeed(image.pixel(nx, ny)));
                }
            const int alpha = int(need * RimOpacity * 255 + 0.5);
            out[x] = qPremultiply(qRgba(qRed(RimColour), qGreen(RimColour), qBlue(RimColour), alpha));
        }
    }
    // The drawing over its rim.
    QPainter p(&rim);
    p.drawImage(0, 0, image);
    p.end();
    return rim;
}

// A disabled command's picture: grey, half transparent.
QImage Disabled(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            const int grey = qGray(p);
            const int alpha = qAlpha(p) * 45 / 100;
            const int g = alpha ? grey * alpha / std::max(1, qAlpha(p)) : 0;
            row[x] = qRgba(g, g, g, alpha);
        }
    }
    return image;
}

class SvgPictureEngine : public QIconEngine
{
public:
    SvgPictureEngine(QString id, QByteArray svg) : m_Id(std::move(id)), m_Svg(std::move(svg)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap((QSizeF(rect.size()) * scale).toSize(), mode, state, scale));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `pixels` is the size in device pixels (the toolkit has multiplied the size by `scale` already).
    QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        if (pixels.isEmpty())
            return {};
        const QString key = QStringLiteral("trelvik-picture:%1:%2x%3:%4")
                                .arg(m_Id)
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(mode == QIcon::Disabled ? 1 : 0);
        QPixmap cached;
        if (!QPixmapCache::find(key, &cached)) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QSvgRenderer renderer(m_Svg);
            QPainter p(&image);
            // The drawing keeps its proportions, centred in a rectangle of another shape.
            const QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(pixels), Qt::KeepAspectRatio);
            renderer.render(
                &p,
                QRectF(QPointF((pixels.width() - drawn.width()) / 2.0, (pixels.height() - drawn.height()) / 2.0),
                       drawn));
            p.end();
            image = WithLightRim(image, std::max(1, pixels.width() / 24));
            if (mode == QIcon::Disabled)
                image = Disabled(image);
            cached = QPixmap::fromImage(image);
            QPixmapCache::insert(key, cached);
        }
        cached.setDevicePixelRatio(scale);
        return cached;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    QIconEngine* clone() const override { return new SvgPictureEngine(m_Id, m_Svg); }
    QString key() const override { return QStringLiteral("TrelvikPicture"); }
    QString iconName() override { return m_Id; }
    bool isNull() override { return m_Svg.isEmpty(); }

private:
    QString m_Id;
    QByteArray m_Svg;
};

QIcon MakePicture(const QString& id, const QByteArray& svg)
{
    if (svg.isEmpty())
        return {};
    return QIcon(new SvgPictureEngine(id, svg));
}

} // namespace

QIcon Picture(const QString& name)
{
    return MakePicture(name, ReadSvg(PictureFolder + name + QStringLiteral(".svg")));
}

QIcon Picture(const QString& name, const QColor& accent)
{
    QByteArray svg = ReadSvg(PictureFolder + name + QStringLiteral(".svg"));
    if (!svg.contains(AccentToken))
        return MakePicture(name, svg);
    const QString colour = accent.name(QColor::HexRgb);
    svg.replace(AccentToken, colour.toLatin1());
    return MakePicture(name + colour, svg);
}

QStringList PictureNames()
{
    QStringList names;
    for (const QString& file : QDir(PictureFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

QString PictureId(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    // Only the engine here names its icons by a picture of the folder; theme icons carry theme names.
    const QString id = icon.name();
    const QString name = id.section(QLatin1Char('#'), 0, 0);
    return !name.isEmpty() && QFile::exists(PictureFolder + name + QStringLiteral(".svg")) ? id : QString();
}

QIcon ProgramPicture()
{
    return Picture(QStringLiteral("trelvik"));
}
