/*
 * Loads icons from SVG resources and serves them to QML, tinted and scaled on request.
 * requestImage splits the id into name and options and gets the shared bitmap from ToBitmap, which
 * looks in the cache under the mutex and calls Load on a miss. Tinting and scaling work on a copy,
 * so the cache holds one untinted image per name.
 */
#include "app/style/IconConverter.h"

#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QUrlQuery>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace Quorvex {
namespace {

QHash<QString, IconConverter::Bitmap>& MutableCache()
{
    static QHash<QString, IconConverter::Bitmap> cache;
    return cache;
}

// The cache belongs to the UI thread, but QML may ask an image provider for an
// icon from its loader thread (an asynchronous Image), so every use is serialised.
QMutex& CacheMutex()
{
    static QMutex mutex;
    return mutex;
}

IconConverter::Bitmap Load(const QString& name)
{
    QFile file(QString::fromLatin1(IconConverter::AssetPrefix) + name +
               QString::fromLatin1(IconConverter::AssetExtension));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid()) {
        return nullptr;
    }
    QImage image(IconConverter::RenderSize, IconConverter::RenderSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An icon that is not square keeps its proportions: one twice as wide as high covers 96 x 48
    // pixels, and the rest stays transparent.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    // Painting must be finished before the image is moved into the shared pointer.
    painter.end();
    return std::make_shared<const QImage>(std::move(image));
}

} // namespace

IconConverter::IconConverter()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

IconConverter::Bitmap IconConverter::ToBitmap(const QVariant& value)
{
    // Only a real string counts; a number is refused, not converted to text.
    if (value.typeId() != QMetaType::QString) {
        return nullptr;
    }
    const QString name = value.toString();
    if (name.trimmed().isEmpty()) {
        return nullptr;
    }
    // Held during Load as well, so two threads asking for the same new icon decode it once.
    const QMutexLocker lock(&CacheMutex());
    QHash<QString, Bitmap>& cache = MutableCache();
    if (const auto found = cache.constFind(name); found != cache.cend()) {
        return found.value();
    }
    Bitmap bitmap = Load(name);
    if (bitmap) {
        cache.insert(name, bitmap);
    }
    return bitmap;
}

QVariant IconConverter::FromBitmap(const Bitmap&)
{
    throw std::logic_error("Icons cannot be converted back to their names.");
}

const QHash<QString, IconConverter::Bitmap>& IconConverter::Cache()
{
    return MutableCache();
}

QImage IconConverter::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // For "save?color=white" the name is "save" and the options are "color=white"; the cache key
    // never includes the colour.
    const qsizetype query = id.indexOf(u'?');
    const QString name = query < 0 ? id : id.left(query);
    const Bitmap bitmap = ToBitmap(name);
    if (size != nullptr) {
        *size = bitmap ? bitmap->size() : QSize();
    }
    if (!bitmap) {
        return QImage();
    }
    // Shares its pixels with the cached image until the painter below writes to it; Qt then
    // detaches the copy.
    QImage image = *bitmap;
    if (query >= 0) {
        const QUrlQuery options(id.mid(query + 1));
        if (const QColor tint = QColor::fromString(options.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
            tint.isValid()) {
            // Keep the icon's shape (its alpha) and paint it in the requested colour.
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            // SourceIn multiplies the tint by the alpha already there: a half-transparent edge
            // pixel becomes half-transparent tint, and empty pixels stay empty.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    // A request with a zero or negative side keeps the rendered size. The proportions are kept, so
    // asking for 48 x 24 gives 24 x 24.
    if (requestedSize.isValid() && !requestedSize.isEmpty() && requestedSize != image.size()) {
        return image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace Quorvex
