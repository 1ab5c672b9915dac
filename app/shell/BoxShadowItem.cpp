#include "app/shell/BoxShadowItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QtCore/QCache>
#include <QtCore/QHashFunctions>
#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace Quorvex {
namespace {

// Sums of a box window divided by its width, looked up rather than divided
// for every pixel.
std::vector<uchar> DivisionTable(int window) {
  std::vector<uchar> table(static_cast<std::size_t>(255 * window + 1));
  for (std::size_t sum = 0; sum < table.size(); ++sum) {
    table[sum] = static_cast<uchar>(sum / static_cast<std::size_t>(window));
  }
  return table;
}

// A running-sum box blur of one row, in place; outside the row counts as 0.
void BlurRow(uchar* row, int length, int radius, const uchar* divide, uchar* original) {
  std::memcpy(original, row, static_cast<std::size_t>(length));
  int sum = 0;
  for (int i = 0; i <= std::min(radius, length - 1); ++i) {
    sum += original[i];
  }
  for (int i = 0; i < length; ++i) {
    row[i] = divide[sum];
    const int leaving = i - radius;
    const int entering = i + radius + 1;
    if (leaving >= 0) {
      sum -= original[leaving];
    }
    if (entering < length) {
      sum += original[entering];
    }
  }
}

// The horizontal pass. The rows along a card's straight sides are all alike,
// so a row equal to the one above takes that row's result.
void BlurRows(uchar* bits, qsizetype stride, int width, int height, int radius, const uchar* divide) {
  std::vector<uchar> original(static_cast<std::size_t>(width));
  std::vector<uchar> previous(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    uchar* row = bits + y * stride;
    if (y > 0 && std::memcmp(row, previous.data(), previous.size()) == 0) {
      std::memcpy(row, row - stride, previous.size());
      continue;
    }
    std::memcpy(previous.data(), row, previous.size());
    BlurRow(row, width, radius, divide, original.data());
  }
}

// The vertical pass, a row at a time over running sums of every column, so
// that memory is read in order.
void BlurColumns(uchar* bits, qsizetype stride, int width, int height, int radius, const uchar* divide) {
  const auto w = static_cast<std::size_t>(width);
  std::vector<uchar> original(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(&original[w * static_cast<std::size_t>(y)], bits + y * stride, w);
  }
  const auto sourceRow = [&](int y) { return &original[w * static_cast<std::size_t>(y)]; };
  std::vector<int> sums(w, 0);
  for (int y = 0; y <= std::min(radius, height - 1); ++y) {
    const uchar* row = sourceRow(y);
    for (std::size_t x = 0; x < w; ++x) {
      sums[x] += row[x];
    }
  }
  for (int y = 0; y < height; ++y) {
    uchar* out = bits + y * stride;
    for (std::size_t x = 0; x < w; ++x) {
      out[x] = divide[sums[x]];
    }
    if (const int leaving = y - radius; leaving >= 0) {
      const uchar* row = sourceRow(leaving);
      for (std::size_t x = 0; x < w; ++x) {
        sums[x] -= row[x];
      }
    }
    if (const int entering = y + radius + 1; entering < height) {
      const uchar* row = sourceRow(entering);
      for (std::size_t x = 0; x < w; ++x) {
        sums[x] += row[x];
      }
    }
  }
}

// Three box blurs approximate a Gaussian whose standard deviation is half the
// blur length, which is how box-shadow blur lengths are meant.
void Blur(QImage& alpha, double blurLength) {
  const double sigma = blurLength / 2.0;
  if (sigma < 0.5 || alpha.isNull()) {
    return;
  }
  // Three passes of width 2r+1 have a variance of r(r+1).
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(1.0 + 4.0 * sigma * sigma) - 1.0) / 2.0)));
  const std::vector<uchar> divide = DivisionTable(2 * radius + 1);
  uchar* const bits = alpha.bits();
  const qsizetype stride = alpha.bytesPerLine();
  for (int pass = 0; pass < 3; ++pass) {
    BlurRows(bits, stride, alpha.width(), alpha.height(), radius, divide.data());
    BlurColumns(bits, stride, alpha.width(), alpha.height(), radius, divide.data());
  }
}

// What a blurred shadow image depends on: the image's size, the rounded
// rectangle within it, the blur and the colour.
struct ShadowKey {
  QSize Size;
  QRectF Shape;
  double Corner{};
  double BlurLength{};
  QRgba64 Colour{};

  friend bool operator==(const ShadowKey& a, const ShadowKey& b) {
    // Exact, not QRectF's fuzzy comparison: the hash is exact too.
    return a.Size == b.Size && a.Shape.x() == b.Shape.x() && a.Shape.y() == b.Shape.y() &&
           a.Shape.width() == b.Shape.width() && a.Shape.height() == b.Shape.height() && a.Corner == b.Corner &&
           a.BlurLength == b.BlurLength && a.Colour == b.Colour;
  }
};

size_t qHash(const ShadowKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.Size.width(), key.Size.height(), key.Shape.x(), key.Shape.y(), key.Shape.width(),
                    key.Shape.height(), key.Corner, key.BlurLength, quint64(key.Colour));
}

// The shape rasterised, blurred and tinted in the shadow's colour.
QImage RenderShadow(const ShadowKey& key) {
  QImage mask(key.Size, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter maskPainter(&mask);
    maskPainter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(key.Shape, key.Corner, key.Corner);
    maskPainter.fillPath(path, Qt::black);
  }
  Blur(mask, key.BlurLength);
  QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
  tinted.fill(QColor::fromRgba64(key.Colour));
  {
    QPainter tintPainter(&tinted);
    tintPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tintPainter.drawImage(0, 0, mask);
  }
  return tinted;
}

// Blurred shadows shared by every item: cards of one size and look (the
// dashboard's tiles, a card that repaints) blur theirs once. Painting may run
// on a render thread, one per window, so the cache is locked; the images are
// handed out as implicitly shared copies, so an entry may be dropped while an
// item still draws it. A change of theme changes the colours and with them
// the keys; the old entries age out.
class ShadowCache {
public:
  static ShadowCache& Instance() {
    // Never deleted: a window may still paint while static objects are torn down.
    static ShadowCache* const cache = new ShadowCache();
    return *cache;
  }

  QImage Get(const ShadowKey& key) {
    {
      const QMutexLocker lock(&mutex);
      if (const QImage* found = images.object(key)) {
        return *found;
      }
    }
    // Rendered unlocked, so another thread's paint never waits on this blur.
    QImage image = RenderShadow(key);
    const QMutexLocker lock(&mutex);
    images.insert(key, new QImage(image), static_cast<qsizetype>(image.sizeInBytes() / 1024 + 1));
    return image;
  }

private:
  // In KiB: room for the shadows of a few pages of cards.
  static constexpr qsizetype CapacityKiB = 32 * 1024;

  ShadowCache() : images(CapacityKiB) {}

  QMutex mutex;
  QCache<ShadowKey, QImage> images;
};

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
    // The shape in an image with room for the blur, blurred and tinted.
    const int margin = static_cast<int>(std::ceil(shadow.Blur)) + 2;
    const QRect maskRect = shape.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    const QImage tinted = ShadowCache::Instance().Get(
        {maskRect.size(), shape.translated(-maskRect.topLeft()), shapeCorner, shadow.Blur, shadow.Color.rgba64()});
    painter->drawImage(maskRect.topLeft(), tinted);
  }
}

}  // namespace Quorvex
