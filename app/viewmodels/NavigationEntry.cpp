#include "app/viewmodels/NavigationEntry.h"

#include "app/shell/IconConverter.h"

#include <QtCore/QDebug>

#include <cstring>
#include <string_view>

namespace Quorvex {

// The provider's folder, extension and size must be the navigation icons' own.
static_assert([] {
    const std::string_view path = NavigationEntry::AssetPrefix;
    const std::string_view provider = IconConverter::AssetPrefix;
    return path.starts_with(provider) && path.substr(provider.size()) == NavigationEntry::ProviderFolder;
}());
static_assert(std::string_view(NavigationEntry::AssetExtension) == IconConverter::AssetExtension);
static_assert(NavigationEntry::RenderSize == IconConverter::RenderSize);

QUrl NavigationEntry::IconAddress(const QString& iconName)
{
    return QUrl(QStringLiteral("qrc") + QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension));
}

QUrl NavigationEntry::IconImageSource() const
{
    const QString file = IconSource.fileName();
    const auto extension = static_cast<qsizetype>(std::strlen(AssetExtension));
    if (file.size() <= extension) {
        return {};
    }
    return QUrl(QStringLiteral("image://") + QLatin1String(IconConverter::ProviderId) + u'/' +
                QLatin1String(ProviderFolder) + file.chopped(extension));
}

NavigationEntry::Bitmap NavigationEntry::LoadIcon(const QString& iconName)
{
    // The image provider's cache: the pane's images then show this very bitmap.
    if (IconConverter::Bitmap bitmap = IconConverter::ToBitmap(QLatin1String(ProviderFolder) + iconName)) {
        return bitmap;
    }
    qWarning() << "navigation icon" << iconName << "could not be loaded from"
               << QLatin1String(AssetPrefix) + iconName + QLatin1String(AssetExtension);
    return std::make_shared<const QImage>();
}

} // namespace Quorvex
