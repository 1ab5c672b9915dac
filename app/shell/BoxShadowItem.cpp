#include "app/shell/BoxShadowItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace Quorvex {
namespace {

// One pass of a running-sum box blur over the rows (horizontal) or columns
// of an 8-bit alpha image.
void BoxBlurPass(QImage& image, int radius, bool horizontal) {
  const int width = image.width();
  const int height = image.height();
  const int lines = horizontal ? height : width;
  const int length = horizontal ? width : height;
  const int window = 2 * radius + 1;
  std::vector<int> line(static_cast<std::size_t>(length));
  for (int l = 0; l < lines; ++l) {
    const auto at = [&](int i) -> uchar& {
      return horizontal ? image.scanLine(l)[i] : image.scanLine(i)[l];
    };
    for (int i = 0; i < length; ++i) {
      line[static_cast<std::size_t>(i)] = at(i);
    }
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) {
      sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
    }
    for (int i = 0; i < length; ++i) {
      at(i) = static_cast<uchar>(sum / window);
      const int leaving = i - radius;
      const int entering = i + radius + 1;
      sum -= (leaving >= 0) ? line[static_cast<std::size_t>(leaving)] : 0;
      sum += (entering < length) ? line[static_cast<std::size_t>(entering)] : 0;
    }
  }
}

// Three box blurs approximate a Gaussian whose standard deviation is half the
// blur length, which is how box-shadow blur lengths are meant.
void Blur(QImage& alpha, double blurLength) {
  const double sigma = blurLength / 2.0;
  if (sigma < 0.5) {
    return;
  }
  // Three passes of width 2r+1 have a variance of r(r+1).
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(1.0 + 4.0 * sigma * sigma) - 1.0) / 2.0)));
  for (int pass = 0; pass < 3; ++pass) {
    BoxBlurPass(alpha, radius, true);
    BoxBlurPass(alpha, radius, false);
  }
}

}  // namespace

BoxShadowItem::BoxShadowItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void BoxShadowItem::SetShadows(const QVariantList& value) {
  if (shadowValues == value) {
    return;
  }
  shadowValues = value;
  shadows.clear();
  for (const QVariant& entry : value) {
    if (entry.metaType() == QMetaType::fromType<BoxShadow>()) {
      shadows.append(entry.value<BoxShadow>());
    }
  }
  update();
  Q_EMIT ShadowsChanged();
}

void BoxShadowItem::SetRadius(double value) {
  if (qFuzzyCompare(radius, value)) {
    return;
  }
  radius = value;
  update();
  Q_EMIT RadiusChanged();
}

void BoxShadowItem::SetExtent(double value) {
  if (qFuzzyCompare(extent, value)) {
    return;
  }
  extent = value;
  update();
  Q_EMIT ExtentChanged();
}

void BoxShadowItem::paint(QPainter* painter) {
  const QRectF area = boundingRect();
  const QRectF card = area.adjusted(extent, extent, -extent, -extent);
  if (card.isEmpty() || shadows.isEmpty()) {
    return;
  }
  const double corner = std::clamp(radius, 0.0, std::min(card.width(), card.height()) / 2.0);
  QPainterPath cardPath;
  cardPath.addRoundedRect(card, corner, corner);
  QPainterPath outside;
  outside.addRect(area);
  outside = outside.subtracted(cardPath);

  painter->setRenderHint(QPainter::Antialiasing);
  painter->setClipPath(outside);
  // The first shadow of a list lies on top, so paint from the last one.
  for (auto it = shadows.crbegin(); it != shadows.crend(); ++it) {
    const BoxShadow& shadow = *it;
    if (shadow.IsInset || !shadow.Color.isValid() || shadow.Color.alpha() == 0) {
      continue;
    }
    const QRectF shape = card.translated(shadow.OffsetX, shadow.OffsetY)
                             .adjusted(-shadow.Spread, -shadow.Spread, shadow.Spread, shadow.Spread);
    if (shape.isEmpty()) {
      continue;
    }
    const double shapeCorner = std::max(0.0, corner + shadow.Spread);
    if (shadow.Blur <= 0.0) {
      QPainterPath path;
      path.addRoundedRect(shape, shapeCorner, shapeCorner);
      painter->fillPath(path, shadow.Color);
      continue;
    }
    // Rasterise the shape into an alpha mask with room for the blur, blur
    // it, and draw the mask in the shadow's colour.
    const int margin = static_cast<int>(std::ceil(shadow.Blur)) + 2;
    const QRect maskRect = shape.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage mask(maskRect.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
      QPainter maskPainter(&mask);
      maskPainter.setRenderHint(QPainter::Antialiasing);
      QPainterPath path;
      path.addRoundedRect(shape.translated(-maskRect.topLeft()), shapeCorner, shapeCorner);
      maskPainter.fillPath(path, Qt::black);
    }
    Blur(mask, shadow.Blur);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(shadow.Color);
    {
      QPainter tintPainter(&tinted);
      tintPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      tintPainter.drawImage(0, 0, mask);
    }
    painter->drawImage(maskRect.topLeft(), tinted);
  }
}

}  // namespace Quorvex
