/*
 * Builds the qrc address and the decoded bitmap of a navigation icon from the same resource path.
 */
#include "app/viewmodels/NavigationEntry.h"

#include <QtCore/QDebug>
#include <QtGui/QImageReader>

namespace Quorvex {

QUrl NavigationEntry::IconAddress(const QString& iconName)
{
    // AssetPrefix already starts with a colon, so the name home becomes
    // qrc:/assets/icons/nav/home.svg.
    return QUrl(QStringLiteral("qrc") + QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension));
}

NavigationEntry::Bitmap NavigationEntry::LoadIcon(const QString& iconName)
{
    QImageReader reader(QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension));
    // Vector icons are drawn at a size that stays sharp when scaled down.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(QSize(RenderSize, RenderSize));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning() << "navigation icon" << iconName << "could not be loaded:" << reader.errorString();
    }
    // A failed read still gives a non-null pointer, to an empty image. Each call makes a new
    // object, so entries loaded separately compare unequal.
    return std::make_shared<const QImage>(std::move(image));
}

} // namespace Quorvex
