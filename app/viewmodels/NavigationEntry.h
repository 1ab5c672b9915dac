#pragma once

#include "core/foundation/Describe.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <memory>

namespace Quorvex {

class PageViewModelBase;

// One entry of the navigation pane. Two entries are equal when their titles
// are equal and they hold the same view-model object and the same bitmap
// object.
struct NavigationEntry final {
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title CONSTANT FINAL)
    Q_PROPERTY(Quorvex::PageViewModelBase* ViewModel MEMBER ViewModel CONSTANT FINAL)
    Q_PROPERTY(QImage Icon READ IconImage CONSTANT FINAL)
    Q_PROPERTY(QUrl IconSource MEMBER IconSource CONSTANT FINAL)
    Q_PROPERTY(QUrl IconImageSource READ IconImageSource CONSTANT FINAL)

public:
    using Bitmap = std::shared_ptr<const QImage>;

    // Resource folder of the navigation icons and their file extension.
    static constexpr const char* AssetPrefix = ":/assets/icons/nav/";
    static constexpr const char* AssetExtension = ".svg";
    // The same folder as the icon image provider names it (below its own folder).
    static constexpr const char* ProviderFolder = "nav/";
    // The image provider's address of that folder, for QML images.
    static constexpr const char* ImageSourcePrefix = "image://icons/nav/";
    // Edge length, in pixels, an icon is rendered at; views scale it down.
    static constexpr int RenderSize = 96;

    QString Title {};
    PageViewModelBase* ViewModel {};
    Bitmap Icon {};
    // Where the icon came from, for QML images that load it by address.
    QUrl IconSource {};

    [[nodiscard]] QImage IconImage() const { return Icon ? *Icon : QImage(); }
    // The icon as the image provider serves it: the bitmap LoadIcon decoded,
    // so a QML image shows it without decoding the file a second time.
    [[nodiscard]] QUrl IconImageSource() const;

    // The navigation icon of that name from the application's resources,
    // decoded once per process and shared; a missing or unreadable icon gives
    // an empty image, so the pane still works.
    [[nodiscard]] static Bitmap LoadIcon(const QString& iconName);
    // The shell hands in its image provider's decoder, so that entries and the
    // pane's images share one bitmap; without one, LoadIcon decodes the file
    // itself. The decoder takes a name below the provider's folder.
    using IconDecoder = Bitmap (*)(const QString& providerName);
    static void SetIconDecoder(IconDecoder decoder);
    [[nodiscard]] static QUrl IconAddress(const QString& iconName);

    friend bool operator==(const NavigationEntry& a, const NavigationEntry& b)
    {
        return a.Title == b.Title && a.ViewModel == b.ViewModel && a.Icon == b.Icon;
    }
};
QUORVEX_DESCRIBE(NavigationEntry, (Title, ViewModel, Icon, IconSource))

} // namespace Quorvex

Q_DECLARE_METATYPE(Quorvex::NavigationEntry)
