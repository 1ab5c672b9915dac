#pragma once

#include <memory>

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

namespace Quorvex {

// Turns a button's icon name into its image from the application's own
// resources (":/assets/icons/<name>.svg"). Registered with the QML engine as
// the image provider "icons", so a button shows its icon with
//   Image { source: tag ? "image://icons/" + tag : "" }
// and an accent button, whose caption is white, with "image://icons/<name>?color=white"
// (any colour text works; the icons are drawn in a single colour).
// Each icon is decoded once per process and then shared by every button.
class IconConverter final : public QQuickImageProvider {
public:
    using Bitmap = std::shared_ptr<const QImage>;

    // Resource folder of the button icons and the file extension of every icon.
    static constexpr const char* AssetPrefix = ":/assets/icons/";
    static constexpr const char* AssetExtension = ".svg";
    // Name of the image provider in "image://icons/<name>" addresses.
    static constexpr const char* ProviderId = "icons";
    // Edge length, in pixels, that an icon is rendered at; views scale it down.
    static constexpr int RenderSize = 96;

    IconConverter();

    // The icon named by value, or null for anything that is not a non-blank
    // text naming an icon that loads. A failed load is not remembered.
    [[nodiscard]] static Bitmap ToBitmap(const QVariant& value);
    // Icons only go one way; always throws std::logic_error.
    [[noreturn]] static QVariant FromBitmap(const Bitmap& value);

    // Process-wide cache from icon name (case-sensitive) to its decoded image;
    // entries are only ever added.
    [[nodiscard]] static const QHash<QString, Bitmap>& Cache();

    // Image provider entry point: the icon, recoloured when the id asks for a
    // colour, scaled to requestedSize (when given).
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Quorvex
