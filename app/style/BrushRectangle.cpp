#include "app/style/BrushRectangle.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QHashFunctions>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickWindow>

#include "app/style/ImageCache.h"
#include "app/style/SoftwarePaintNode.h"

namespace Quorvex {
namespace {

BrushRectangle::Brush ReadBrush(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<ThemeGradient>()) {
        return value.value<ThemeGradient>();
    }
    if (value.metaType() == QMetaType::fromType<QColor>() || value.metaType() == QMetaType::fromType<QString>()) {
        return value.value<QColor>();
    }
    return std::monostate {};
}

QBrush ToBrush(const BrushRectangle::Brush& brush, const QRectF& area)
{
    if (const auto* colour = std::get_if<QColor>(&brush)) {
        return colour->isValid() ? QBrush(*colour) : QBrush(Qt::NoBrush);
    }
    if (const auto* gradient = std::get_if<ThemeGradient>(&brush); gradient != nullptr && gradient->Count() > 0) {
        return QBrush(gradient->ToGradient(area));
    }
    return Qt::NoBrush;
}

// Square corners, no border and an opaque brush: every whole pixel of the
// area is covered with opaque colour.
bool IsOpaque(const BrushRectangle::Look& look)
{
    if (look.Radius > 0.0 || (look.BorderWidth > 0.0 && !std::holds_alternative<std::monostate>(look.Border))) {
        return false;
    }
    if (const auto* colour = std::get_if<QColor>(&look.Fill)) {
        return colour->isValid() && colour->alpha() == 255;
    }
    if (const auto* gradient = std::get_if<ThemeGradient>(&look.Fill); gradient != nullptr && gradient->Count() > 0) {
        return std::all_of(gradient->Stops().cbegin(), gradient->Stops().cend(), [](const ThemeGradient::Stop& stop) {
            return stop.Color.isValid() && stop.Color.alpha() == 255;
        });
    }
    return false;
}

// A radial gradient costs a square root for every pixel, each frame the
// rectangle is drawn; such a look is painted once into an image instead.
bool ShownFromImage(const BrushRectangle::Look& look)
{
    const auto* gradient = std::get_if<ThemeGradient>(&look.Fill);
    return gradient != nullptr && gradient->Count() > 0 && gradient->Type() == ThemeGradient::Kind::Radial;
}

// A linear gradient paints about as fast as its image is copied, but not in
// the first frame, which has everything else to do: its image is rendered in
// the background beforehand and shown while it fits; a new size is painted.
bool ShownFromImageWhenReady(const BrushRectangle::Look& look)
{
    const auto* gradient = std::get_if<ThemeGradient>(&look.Fill);
    return gradient != nullptr && gradient->Count() > 0 && gradient->Type() != ThemeGradient::Kind::Radial;
}

// Everything a rectangle's image is made from.
struct ImageKey {
    QSizeF Size;
    double Density {};
    BrushRectangle::Look Look;

    friend bool operator==(const ImageKey&, const ImageKey&) = default;
};

size_t qHash(const ImageKey& key, size_t seed = 0)
{
    size_t hash = qHashMulti(seed, key.Size.width(), key.Size.height(), key.Density, key.Look.Radius,
                             key.Look.BorderWidth, key.Look.Fill.index(), key.Look.Border.index());
    for (const BrushRectangle::Brush* brush : {&key.Look.Fill, &key.Look.Border}) {
        if (const auto* colour = std::get_if<QColor>(brush)) {
            hash = qHashMulti(hash, quint64(colour->rgba64()));
        } else if (const auto* gradient = std::get_if<ThemeGradient>(brush)) {
            for (const ThemeGradient::Stop& stop : gradient->Stops()) {
                hash = qHashMulti(hash, stop.Offset, quint64(stop.Color.rgba64()));
            }
        }
    }
    return hash;
}

using RectangleImages = ImageCache<ImageKey>;

// The look over the key's area, at the key's pixel density, on transparency.
QImage RenderImage(const ImageKey& key)
{
    const QSize pixels(static_cast<int>(std::ceil(key.Size.width() * key.Density)),
                       static_cast<int>(std::ceil(key.Size.height() * key.Density)));
    // An opaque look over whole pixels covers every pixel: no alpha channel,
    // so that it is copied rather than blended.
    const bool wholePixels =
        pixels.width() == key.Size.width() * key.Density && pixels.height() == key.Size.height() * key.Density;
    const bool opaque = wholePixels && IsOpaque(key.Look);
    QImage image(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? QColor(Qt::black) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.scale(key.Density, key.Density);
    BrushRectangle::Draw(painter, QRectF(QPointF(0, 0), key.Size), key.Look);
    return image;
}

// Draws a look in the window's own painter, as the software scene graph
// renders it. It keeps a copy of the look, so that rendering never reads the
// item.
class BrushNode final : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    // True when what is drawn changed. The image, if any, is the look painted
    // at the density.
    bool Set(QSizeF newSize, const BrushRectangle::Look& newLook, const QImage& newImage, double newDensity)
    {
        if (newSize == Size() && newLook == look && newImage.cacheKey() == image.cacheKey() && newDensity == density) {
            return false;
        }
        SetSize(newSize);
        SetOpaque(IsOpaque(newLook));
        look = newLook;
        image = newImage;
        density = newDensity;
        return true;
    }

protected:
    void Paint(QPainter& painter) override
    {
        // Where the look lands on whole device pixels, unscaled and at full
        // opacity, the image holds the pixels it paints there; anywhere else
        // the look is painted as it is.
        const QTransform transform = painter.transform();
        const bool onWholePixels = transform.type() <= QTransform::TxScale && transform.m11() == density &&
            transform.m22() == density && std::floor(transform.dx()) == transform.dx() &&
            std::floor(transform.dy()) == transform.dy();
        if (image.isNull() || !onWholePixels || painter.opacity() != 1.0 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
            BrushRectangle::Draw(painter, rect(), look);
            return;
        }
        painter.resetTransform();
        painter.drawImage(QPointF(transform.dx(), transform.dy()), image);
        painter.setTransform(transform);
    }

private:
    BrushRectangle::Look look {};
    QImage image {};
    double density {1.0};
};

} // namespace

BrushRectangle::BrushRectangle(QQuickItem* parent)
    : PrefetchingPaintedItem(parent)
{
    setAntialiasing(true);
}

void BrushRectangle::SetFill(const QVariant& value)
{
    if (fill == value) {
        return;
    }
    fill = value;
    look.Fill = ReadBrush(value);
    update();
    ImageInputsChanged();
    Q_EMIT FillChanged();
}

void BrushRectangle::SetBorder(const QVariant& value)
{
    if (border == value) {
        return;
    }
    border = value;
    look.Border = ReadBrush(value);
    update();
    ImageInputsChanged();
    Q_EMIT BorderChanged();
}

void BrushRectangle::SetBorderWidth(double value)
{
    if (qFuzzyCompare(look.BorderWidth, value)) {
        return;
    }
    look.BorderWidth = value;
    update();
    ImageInputsChanged();
    Q_EMIT BorderWidthChanged();
}

void BrushRectangle::SetRadius(double value)
{
    if (qFuzzyCompare(look.Radius, value)) {
        return;
    }
    look.Radius = value;
    update();
    ImageInputsChanged();
    Q_EMIT RadiusChanged();
}

QBrush BrushRectangle::BrushFor(const QVariant& value, const QRectF& area)
{
    return ToBrush(ReadBrush(value), area);
}

void BrushRectangle::Draw(QPainter& painter, const QRectF& area, const Look& look)
{
    if (area.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double cornerLimit = std::min(area.width(), area.height()) / 2.0;
    const double corner = std::clamp(look.Radius, 0.0, cornerLimit);

    QPainterPath outer;
    outer.addRoundedRect(area, corner, corner);
    const QBrush fillBrush = ToBrush(look.Fill, area);
    const QBrush borderBrush = look.BorderWidth > 0.0 ? ToBrush(look.Border, area) : QBrush(Qt::NoBrush);
    if (borderBrush.style() == Qt::NoBrush) {
        painter.fillPath(outer, fillBrush);
        return;
    }
    // The border lies inside the edge, as a ring between the outer and the
    // inner outline: both outlines in one path filled odd-even, which is the
    // outer shape less the inner one without working out their difference.
    const double width = look.BorderWidth;
    const QRectF inner = area.adjusted(width, width, -width, -width);
    QPainterPath ring = outer;
    if (!inner.isEmpty()) {
        const double innerCorner = std::max(0.0, corner - width);
        QPainterPath innerPath;
        innerPath.addRoundedRect(inner, innerCorner, innerCorner);
        painter.fillPath(innerPath, fillBrush);
        ring.addPath(innerPath);
        ring.setFillRule(Qt::OddEvenFill);
    }
    painter.fillPath(ring, borderBrush);
}

void BrushRectangle::paint(QPainter* painter)
{
    Draw(*painter, boundingRect(), look);
}

void BrushRectangle::PrefetchImage(QQuickWindow& scene) const
{
    if (boundingRect().isEmpty() || !(ShownFromImage(look) || ShownFromImageWhenReady(look))) {
        return;
    }
    const ImageKey key {size(), scene.effectiveDevicePixelRatio(), look};
    RectangleImages::Instance().Prefetch(key, [key] { return RenderImage(key); });
}

QSGNode* BrushRectangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    QQuickWindow* const scene = SoftwareWindow();
    if (scene == nullptr) {
        return QQuickPaintedItem::updatePaintNode(oldNode, data);
    }
    if (boundingRect().isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = dynamic_cast<BrushNode*>(oldNode);
    if (node == nullptr) {
        delete oldNode;
        node = new BrushNode(scene);
    }
    const double density = scene->effectiveDevicePixelRatio();
    QImage image;
    if (ShownFromImage(look)) {
        const ImageKey key {size(), density, look};
        image = RectangleImages::Instance().Get(key, [&key] { return RenderImage(key); });
    } else if (ShownFromImageWhenReady(look)) {
        image = RectangleImages::Instance().Find(ImageKey {size(), density, look});
    }
    if (node->Set(size(), look, image, density)) {
        node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    }
    MarkDrawn();
    return node;
}

} // namespace Quorvex
