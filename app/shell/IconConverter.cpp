/*
 * Renders SVG icons, found by name among the assets, into square bitmaps and serves them both to
 * C++ callers and to QML as an image provider. requestImage goes through ToBitmap, which looks in
 * a process-wide cache and calls Load on a miss. The bitmaps are shared and constant, so one
 * rendering serves every later request for the same name.
 */
#include "app/shell/IconConverter.h"

#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace Quorvex {
namespace {

QHash<QString, IconConverter::Bitmap>& MutableCache() {
  static QHash<QString, IconConverter::Bitmap> cache;
  return cache;
}

// The cache belongs to the UI thread, but QML may ask an image provider for an
// icon from its loader thread (an asynchronous Image), so every use is serialised.
QMutex& CacheMutex() {
  static QMutex mutex;
  return mutex;
}

IconConverter::Bitmap Load(const QString& name) {
  QFile file(QString::fromLatin1(IconConverter::AssetPrefix) + name +
             QString::fromLatin1(IconConverter::AssetExtension));
  // A file that does not open or is no valid SVG gives null, which the callers treat as no icon.
  if (!file.open(QIODevice::ReadOnly)) {
    return nullptr;
  }
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) {
    return nullptr;
  }
  QImage image(IconConverter::RenderSize, IconConverter::RenderSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before the icon is drawn over it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // An icon that is not square keeps its proportions and leaves transparent margins.
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&painter);
  // The painter must let go of the image before the image is moved away.
  painter.end();
  return std::make_shared<const QImage>(std::move(image));
}

}  // namespace

IconConverter::IconConverter() : QQuickImageProvider(QQuickImageProvider::Image) {}

IconConverter::Bitmap IconConverter::ToBitmap(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) {
    return nullptr;
  }
  const QString name = value.toString();
  if (name.trimmed().isEmpty()) {
    return nullptr;
  }
  // The lock is held while loading too, so two threads asking for the same new icon do not both
  // render it.
  const QMutexLocker lock(&CacheMutex());
  QHash<QString, Bitmap>& cache = MutableCache();
  if (const auto found = cache.constFind(name); found != cache.cend()) {
    return found.value();
  }
  Bitmap bitmap = Load(name);
  // Failures are not cached: a name that gave nothing is tried again on the next request.
  if (bitmap) {
    cache.insert(name, bitmap);
  }
  return bitmap;
}

QVariant IconConverter::FromBitmap(const Bitmap&) {
  throw std::logic_error("Icons cannot be converted back to their names.");
}

const QHash<QString, IconConverter::Bitmap>& IconConverter::Cache() { return MutableCache(); }

QImage IconConverter::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  const Bitmap bitmap = ToBitmap(id);
  if (!bitmap) {
    if (size != nullptr) {
      *size = QSize();
    }
    return QImage();
  }
  // The size reported is that of the full bitmap, even when a scaled copy is returned below.
  if (size != nullptr) {
    *size = bitmap->size();
  }
  // A request with a zero or negative side counts as no request. The bitmap is square, so asking
  // for 32 by 16 yields 16 by 16.
  if (requestedSize.isValid() && !requestedSize.isEmpty() && requestedSize != bitmap->size()) {
    return bitmap->scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return *bitmap;
}

}  // namespace Quorvex
