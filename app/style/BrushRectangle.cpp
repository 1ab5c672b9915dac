#include "app/style/BrushRectangle.h"

#include <algorithm>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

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

// Draws a look in the window's own painter, as the software scene graph
// renders it. It keeps a copy of the look, so that rendering never reads the
// item.
class BrushNode final : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    // True when what is drawn changed.
    bool Set(QSizeF newSize, const BrushRectangle::Look& newLook)
    {
        if (newSize == Size() && newLook == look) {
            return false;
        }
        SetSize(newSize);
        SetOpaque(IsOpaque(newLook));
        look = newLook;
        return true;
    }

protected:
    void Paint(QPainter& painter) override { BrushRectangle::Draw(painter, rect(), look); }

private:
    BrushRectangle::Look look {};
};

} // namespace

BrushRectangle::BrushRectangle(QQuickItem* parent)
    : QQuickPaintedItem(parent)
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
    Q_EMIT BorderChanged();
}

void BrushRectangle::SetBorderWidth(double value)
{
    if (qFuzzyCompare(look.BorderWidth, value)) {
        return;
    }
    look.BorderWidth = value;
    update();
    Q_EMIT BorderWidthChanged();
}

void BrushRectangle::SetRadius(double value)
{
    if (qFuzzyCompare(look.Radius, value)) {
        return;
    }
    look.Radius = value;
    update();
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

QSGNode* BrushRectangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    QQuickWindow* const scene = window();
    if (scene == nullptr || scene->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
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
    if (node->Set(size(), look)) {
        node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    }
    return node;
}

} // namespace Quorvex
