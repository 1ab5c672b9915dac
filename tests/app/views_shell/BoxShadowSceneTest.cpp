// The window shows every card shadow exactly as the item paints it, also
// where items of one size and look share one shadow image, and after what
// makes a shadow change: a switch of theme, a resize, another corner radius.
#include "app/shell/BoxShadowItem.h"
#include "app/shell/ThemeCatalog.h"
#include "tests/app/views_shell/ShellScene.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Quorvex::Testing {
namespace {

constexpr QRgb Backdrop = 0xFFFFFFFF;

// The item's own painting over the backdrop, as the window should show it.
QImage Painted(BoxShadowItem& item)
{
    QImage own(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    {
        QPainter painter(&own);
        item.paint(&painter);
    }
    QImage expected(own.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Backdrop);
    QPainter painter(&expected);
    painter.drawImage(0, 0, own);
    return expected;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

class BoxShadowScene : public ::testing::Test {
protected:
    void SetUp() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }
    void TearDown() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }

    // Every shadow item as the window draws it, against its own painting.
    void ExpectShownAsPainted(std::initializer_list<const char*> names)
    {
        const QImage frame = scene.Window().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            auto* item = qobject_cast<BoxShadowItem*>(FindItem(root, QString::fromLatin1(name)));
            ASSERT_NE(item, nullptr);
            const QRect area = item->mapRectToScene(item->boundingRect()).toRect();
            const QImage expected = Painted(*item);
            // Just below the card it is dark enough to be a shadow, so that
            // a window that shows nothing does not pass.
            EXPECT_LT(qGray(expected.pixel(area.width() / 2, area.height() - BoxShadowItem::DefaultExtent + 6)), 240);
            EXPECT_LE(LargestDifference(frame.copy(area), expected), 2);
        }
    }

    ShellScene scene;
    QQuickItem* root = nullptr;
};

TEST_F(BoxShadowScene, TheWindowShowsEachShadowAsItsItemPaintsIt)
{
    root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Rectangle {
            color: "#FFFFFF"
            BoxShadowItem { objectName: "first"; width: 328; height: 228; radius: 16; shadows: Theme.CardShadow }
            BoxShadowItem { objectName: "twin"; x: 340; width: 328; height: 228; radius: 16; shadows: Theme.CardShadow }
            BoxShadowItem {
                objectName: "lifted"; y: 240; width: 428; height: 188; radius: 16; shadows: Theme.CardHoverShadow
            }
        }
    )", {700, 440});
    ASSERT_NE(root, nullptr);
    const auto all = {"first", "twin", "lifted"};
    {
        SCOPED_TRACE("light theme");
        ExpectShownAsPainted(all);
    }
    {
        SCOPED_TRACE("dark theme");
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Dark1));
        ExpectShownAsPainted(all);
    }
    {
        SCOPED_TRACE("one twin resized, the other with another radius");
        FindItem(root, "twin")->setHeight(200);
        FindItem(root, "first")->setProperty("radius", 4);
        ExpectShownAsPainted(all);
    }
    {
        SCOPED_TRACE("back to the light theme");
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
        ExpectShownAsPainted(all);
    }
}

} // namespace
} // namespace Quorvex::Testing
