/*
 * Turns property values into brushes and paints a rounded rectangle with them. Each setter ignores
 * an unchanged value; otherwise it stores the value, schedules a repaint and then signals the
 * change. Brushes are not kept: paint derives them from the stored values on every run, because a
 * gradient depends on the item's current area.
 */
#include "app/shell/BrushRectangle.h"

#include <algorithm>

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "app/shell/ThemeGradient.h"

namespace Quorvex {

BrushRectangle::BrushRectangle(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void BrushRectangle::SetFill(const QVariant& value) {
  if (fill == value) {
    return;
  }
  fill = value;
  update();
  Q_EMIT FillChanged();
}

void BrushRectangle::SetBorder(const QVariant& value) {
  if (border == value) {
    return;
  }
  border = value;
  update();
  Q_EMIT BorderChanged();
}

void BrushRectangle::SetBorderWidth(double value) {
  if (qFuzzyCompare(borderWidth, value)) {
    return;
  }
  borderWidth = value;
  update();
  Q_EMIT BorderWidthChanged();
}

void BrushRectangle::SetRadius(double value) {
  if (qFuzzyCompare(radius, value)) {
    return;
  }
  radius = value;
  update();
  Q_EMIT RadiusChanged();
}

QBrush BrushRectangle::BrushFor(const QVariant& value, const QRectF& area) {
  if (value.metaType() == QMetaType::fromType<ThemeGradient>()) {
    const ThemeGradient gradient = value.value<ThemeGradient>();
    // Qt draws a gradient that has no stops as black to white, so an empty one becomes no brush
    // instead.
    if (gradient.Count() == 0) {
      return Qt::NoBrush;
    }
    return QBrush(gradient.ToGradient(area));
  }
  // A colour may arrive as text; text that does not parse converts to an invalid colour and so
  // paints nothing.
  if (value.metaType() == QMetaType::fromType<QColor>() || value.metaType() == QMetaType::fromType<QString>()) {
    const QColor colour = value.value<QColor>();
    return colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush);
  }
  return Qt::NoBrush;
}

void BrushRectangle::paint(QPainter* painter) {
  const QRectF area = boundingRect();
  if (area.isEmpty()) {
    return;
  }
  painter->setRenderHint(QPainter::Antialiasing);
  // Half the shorter side is the largest corner that fits: at 100 by 40 a radius of 30 is drawn as
  // 20, and a negative one as 0.
  const double cornerLimit = std::min(area.width(), area.height()) / 2.0;
  const double corner = std::clamp(radius, 0.0, cornerLimit);

  QPainterPath outer;
  outer.addRoundedRect(area, corner, corner);
  const QBrush fillBrush = BrushFor(fill, area);
  const QBrush borderBrush = borderWidth > 0.0 ? BrushFor(border, area) : QBrush(Qt::NoBrush);
  if (borderBrush.style() == Qt::NoBrush) {
    painter->fillPath(outer, fillBrush);
    return;
  }
  // The border lies inside the edge, as a ring between the outer and the inner outline.
  const QRectF inner = area.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
  QPainterPath innerPath;
  // A border that uses up the area leaves innerPath empty, so the ring covers everything: 10 by 10
  // with a border of 6 gives an inner width of -2.
  if (!inner.isEmpty()) {
    // Shrinking the corner by the border width keeps the ring evenly thick round the bend, for
    // example 20 - 3 = 17.
    const double innerCorner = std::max(0.0, corner - borderWidth);
    innerPath.addRoundedRect(inner, innerCorner, innerCorner);
  }
  // The fill stops at the inner outline, so it does not show through a translucent border.
  painter->fillPath(innerPath, fillBrush);
  painter->fillPath(outer.subtracted(innerPath), borderBrush);
}

}  // namespace Quorvex
