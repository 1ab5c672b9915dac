/*
 * Turns an icon's bare name into a decoded bitmap and into the addresses QML images load it by.
 * LoadIcon uses the decoder held in iconDecoder when one is set and otherwise reads the resource
 * itself, so SetIconDecoder affects only icons loaded after it.
 */
#include "app/viewmodels/NavigationEntry.h"

#include <QtCore/QDebug>
#include <QtGui/QImageReader>

#include <cstring>
#include <string_view>

namespace Quorvex {

namespace {

NavigationEntry::IconDecoder iconDecoder = nullptr;

NavigationEntry::Bitmap DecodeIconFile(const QString& iconName)
{
    QImageReader reader(QLatin1String(NavigationEntry::AssetPrefix) + iconName +
                        QLatin1String(NavigationEntry::AssetExtension));
    // Vector icons are drawn at a size that stays sharp when scaled down.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // Has to come before read(), which does the drawing.
        reader.setScaledSize(QSize(NavigationEntry::RenderSize, NavigationEntry::RenderSize));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return nullptr;
    }
    return std::make_shared<const QImage>(std::move(image));
}

} // namespace

void NavigationEntry::SetIconDecoder(IconDecoder decoder)
{
    iconDecoder = decoder;
}

QUrl NavigationEntry::IconAddress(const QString& iconName)
{
    return QUrl(QStringLiteral("qrc") + QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension));
}

QUrl NavigationEntry::IconImageSource() const
{
    const QString file = IconSource.fileName();
    const auto extension = static_cast<qsizetype>(std::strlen(AssetExtension));
    // The extension is cut by length: "home.svg" becomes "home". Four characters or fewer leave no
    // name, so the address stays empty.
    if (file.size() <= extension) {
        return {};
    }
    return QUrl(QLatin1String(ImageSourcePrefix) + file.chopped(extension));
}

NavigationEntry::Bitmap NavigationEntry::LoadIcon(const QString& iconName)
{
    // Through the shell's decoder the pane's images show this very bitmap.
    Bitmap bitmap =
        iconDecoder != nullptr ? iconDecoder(QLatin1String(ProviderFolder) + iconName) : DecodeIconFile(iconName);
    if (bitmap) {
        return bitmap;
    }
    qWarning() << "navigation icon" << iconName << "could not be loaded from"
               << QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension);
    // Empty but not null. Each failure makes its own object, so two entries whose icons failed
    // here compare unequal.
    return std::make_shared<const QImage>();
}

} // namespace Quorvex
