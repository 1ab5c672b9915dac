/*
 * Checks the way from an icon's name to its pixels: decoding into a bitmap, keeping that bitmap in
 * a cache, and serving it to QML through an image provider. The cache is reached through static
 * calls, so the tests of one run share it, and an icon loaded by one test may already be there for
 * the next. Sharing is proved by comparing bitmap pointers, while drawing, scaling and tinting are
 * proved by looking at pixels. The last test runs the whole path with a real QML engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "app/shell/App.h"
#include "app/style/IconConverter.h"
#include "app/viewmodels/NavigationEntry.h"

namespace Quorvex {
namespace {

// Every icon the views put into a button's tag.
constexpr const char* ButtonIcons[] = {
    "refresh",     "search",    "save",   "new",       "delete",       "save-text", "export",
    "pause",       "resume",    "import", "field-add", "field-remove", "browse",    "test-run",
    "export-data", "reprocess", "test",   "connect",   "apply",
};
// The six pages of the navigation pane, in their own folder.
constexpr const char* NavigationIcons[] = {"dashboard", "jobs", "profiles", "entries", "search", "settings"};

// One pixel that is more than about half opaque (alpha 129 or higher) is enough. An image that
// decoded but drew nothing gives false, and so does a null image, whose height of 0 skips the
// loops.
bool HasVisiblePixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(IconConverterConvert, EveryButtonIconLoadsOnceAndIsShared)
{
    for (const char* name : ButtonIcons) {
        SCOPED_TRACE(name);
        const QString key = QString::fromLatin1(name);
        const IconConverter::Bitmap first = IconConverter::ToBitmap(key);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->size(), QSize(IconConverter::RenderSize, IconConverter::RenderSize));
        EXPECT_TRUE(HasVisiblePixels(*first)) << "the icon draws nothing";
        // This compares pointers, not pixels: a fresh decode would look the same and still fail
        // here.
        EXPECT_EQ(IconConverter::ToBitmap(key), first) << "a second conversion decodes again";
        EXPECT_EQ(IconConverter::Cache().value(key), first);
    }
}

TEST(IconConverterConvert, NavigationIconsLoadFromTheirFolder)
{
    for (const char* name : NavigationIcons) {
        const QString path = QStringLiteral(":/assets/icons/nav/%1.svg").arg(QString::fromLatin1(name));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_TRUE(HasVisiblePixels(image.convertToFormat(QImage::Format_ARGB32))) << path.toStdString();
    }
    ASSERT_FALSE(QImage(QStringLiteral(":/assets/main-icon.svg")).isNull()) << "the application icon";
}

// The pane's entries and the images that show them share one decoded bitmap:
// the image provider serves the very bitmap the entry holds.
TEST(IconConverterConvert, NavigationEntriesAndTheirImagesShareOneBitmap)
{
    // Comes before the first LoadIcon of this test, since the checks below expect the entries'
    // bitmaps in IconConverter's own cache.
    App::ShareIconBitmaps();
    IconConverter provider;
    for (const char* name : NavigationIcons) {
        SCOPED_TRACE(name);
        const QString iconName = QString::fromLatin1(name);
        const NavigationEntry entry {iconName, nullptr, NavigationEntry::LoadIcon(iconName),
                                     NavigationEntry::IconAddress(iconName)};
        ASSERT_NE(entry.Icon, nullptr);
        EXPECT_EQ(entry.Icon->size(), QSize(NavigationEntry::RenderSize, NavigationEntry::RenderSize));
        EXPECT_TRUE(HasVisiblePixels(*entry.Icon));
        EXPECT_EQ(NavigationEntry::LoadIcon(iconName), entry.Icon) << "a second load decodes again";

        const QUrl source = entry.IconImageSource();
        ASSERT_EQ(source.scheme(), QStringLiteral("image"));
        // QUrl turns a host into lower case, so the provider's id has to be lower case for this to
        // match.
        ASSERT_EQ(source.host(), QString::fromLatin1(IconConverter::ProviderId));
        // The path of the URL starts with a slash that is not part of the id: "/a/b" stands for
        // the id "a/b". The provider and the cache both use the form without it.
        const QString id = source.path().mid(1);
        EXPECT_EQ(IconConverter::Cache().value(id), entry.Icon);
        QSize size;
        // QImage equality compares the pictures, so this line shows what is served; that the
        // bitmap is shared follows from the pointer check on the cache above.
        EXPECT_EQ(provider.requestImage(id, &size, QSize()), *entry.Icon);
        EXPECT_EQ(size, entry.Icon->size());
    }
    // A missing icon still gives an (empty) bitmap, and an entry without an
    // address has no image address either.
    const NavigationEntry::Bitmap missing = NavigationEntry::LoadIcon(QStringLiteral("no-such-icon"));
    // Unlike IconConverter::ToBitmap, which gives nullptr for an unknown name, LoadIcon gives a
    // pointer to a null image. Callers can dereference it but must ask isNull to notice the miss.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isNull());
    EXPECT_TRUE(NavigationEntry {}.IconImageSource().isEmpty());
}

TEST(IconConverterConvert, NonNamesAndMissingIconsGiveNothingAndAreNotCached)
{
    const QVariant values[] = {QVariant(), QVariant(42), QVariant(QStringLiteral("")), QVariant(QStringLiteral("   ")),
                               QVariant(QStringLiteral("\t\n"))};
    for (const QVariant& value : values) {
        EXPECT_EQ(IconConverter::ToBitmap(value), nullptr) << value.toString().toStdString();
    }
    for (const char* name : {"no-such-icon", "not-an-image", "Save", "nav"}) {
        SCOPED_TRACE(name);
        // The second round shows that a failed first try does not change the answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(IconConverter::ToBitmap(QString::fromLatin1(name)), nullptr);
        }
        // Asks contains rather than value, because value would give a null bitmap both for an
        // absent key and for a stored failure.
        EXPECT_FALSE(IconConverter::Cache().contains(QString::fromLatin1(name)));
    }
    // Names differing only in case are separate entries: the real one still loads.
    EXPECT_NE(IconConverter::ToBitmap(QStringLiteral("save")), nullptr);
    EXPECT_TRUE(IconConverter::Cache().contains(QStringLiteral("save")));
}

TEST(IconConverterConvert, ConvertingBackIsNotSupported)
{
    // A real bitmap and a null one must both throw, so the refusal does not depend on the
    // argument.
    EXPECT_THROW((void)IconConverter::FromBitmap(IconConverter::ToBitmap(QStringLiteral("save"))), std::logic_error);
    EXPECT_THROW((void)IconConverter::FromBitmap(nullptr), std::logic_error);
}

// The colours of the fully opaque pixels; empty when the image has none.
QSet<QRgb> OpaqueColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Partly transparent edge pixels are left out, as rounding in premultiplied formats
            // can shift their colour slightly. QColor::rgb sets alpha to 255, so the values
            // compare directly with those of qRgb.
            if (pixel.alpha() == 255) {
                colours.insert(pixel.rgb());
            }
        }
    }
    return colours;
}

TEST(IconConverterProvider, ScalesAndRecoloursOnRequest)
{
    IconConverter provider;
    QSize size;
    const QImage plain = provider.requestImage(QStringLiteral("save"), &size, QSize(18, 18));
    // The size reported is that of the icon as rendered, not the 18 by 18 asked for; only the
    // returned image is scaled.
    EXPECT_EQ(size, QSize(IconConverter::RenderSize, IconConverter::RenderSize));
    EXPECT_EQ(plain.size(), QSize(18, 18));

    const QImage original = *IconConverter::ToBitmap(QStringLiteral("save"));
    struct Row {
        const char* Id;
        QRgb Expected;
    };
    // "%23" is an encoded "#", which written plainly would start the fragment of an image address.
    // An unknown colour leaves the icon as it is, so that row expects the icon's own colour. It
    // takes one value from the set, which works only while the "save" icon has a single opaque
    // colour.
    const Row rows[] = {{"save?color=white", qRgb(255, 255, 255)},
                        {"save?color=%23FF0000", qRgb(255, 0, 0)},
                        {"save?color=nonsense", OpaqueColours(original).values().value(0)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Id);
        const QImage tinted =
            provider.requestImage(QString::fromLatin1(row.Id), &size, QSize()).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(tinted.size(), original.size());
        // Alpha8 drops the colours and keeps the coverage, so equality here means that tinting
        // changed no pixel's transparency.
        EXPECT_EQ(tinted.convertToFormat(QImage::Format_Alpha8), original.convertToFormat(QImage::Format_Alpha8))
            << "the shape stays";
        EXPECT_EQ(OpaqueColours(tinted), QSet<QRgb> {row.Expected});
    }
    EXPECT_TRUE(provider.requestImage(QStringLiteral("no-such-icon"), &size, QSize(18, 18)).isNull());
    // The variable still held the valid size from the last row, so an invalid one shows that the
    // provider overwrote it for the missing icon.
    EXPECT_FALSE(size.isValid());
}

TEST(IconConverterProvider, QmlImageShowsAnIconThroughTheProvider)
{
    QQmlEngine engine;
    // The engine takes ownership of the provider, so it is created with new and not deleted here.
    engine.addImageProvider(QString::fromLatin1(IconConverter::ProviderId), new IconConverter());
    QQmlComponent component(&engine);
    // Ids inside a component cannot be read from C++, so aliases on the root item expose the two
    // images' states to property().
    component.setData(R"(
    import QtQuick
    Item {
      property alias status: icon.status
      property alias painted: icon.paintedWidth
      property alias missingStatus: missing.status
      Image { id: icon; source: "image://icons/refresh?color=white"; sourceSize: Qt.size(18, 18) }
      Image { id: missing; source: "image://icons/no-such-icon" }
    }
  )",
                      QUrl(QStringLiteral("qrc:/IconButton.qml")));
    // The caller owns the created object. As root is declared after the engine, it is destroyed
    // first, while the engine it belongs to still exists.
    const std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QDeadlineTimer deadline(std::chrono::seconds(10));
    // Events are handled in slices of up to 50 ms so that loading can finish. If it never does,
    // the loop ends after ten seconds and the check below fails instead of the test hanging.
    while (root->property("status").toInt() == 2 /* Loading */ && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(root->property("status").toInt(), 1 /* Ready */);
    // The painted width follows sourceSize, so the scaling request has reached the provider
    // through QML.
    EXPECT_EQ(root->property("painted").toDouble(), 18.0);
    EXPECT_EQ(root->property("missingStatus").toInt(), 3 /* Error */);
}

} // namespace
} // namespace Quorvex
