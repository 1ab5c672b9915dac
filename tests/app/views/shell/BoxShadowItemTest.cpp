// The blur of a card's shadow, and the window showing every card shadow
// exactly as the item paints it, also where items of one size and look share
// one shadow image, and after what makes a shadow change: a switch of theme,
// a resize, another corner radius.
#include "app/style/BoxShadowItem.h"
#include "app/style/BoxShadow.h"
#include "app/style/ThemeCatalog.h"
#include "tests/app/views/shell/ShellScene.h"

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
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A shadow without offset around a card on whole pixels: whatever shortcuts
// the blur takes along the card's straight sides, it comes out the same on
// opposite sides and fades steadily away from the card, for wide and narrow
// cards and for blurs wider than the card.
TEST(BoxShadowBlur, ACentredShadowIsSymmetricAndFadesAwayFromTheCard)
{
    const struct {
        QSize Card;
        const char* Shadow;
    } cases[] = {
        {{600, 90}, "0 0 24 0 #FF000000"},
        {{90, 400}, "0 0 10 2 #FF000000"},
        {{30, 20}, "0 0 48 0 #FF000000"},
        {{200, 100}, "0 0 3 -1 #FF000000"},
    };
    constexpr int Extent = 64;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shadow);
        BoxShadowItem item;
        item.SetExtent(Extent);
        item.SetRadius(12);
        item.SetShadows(BoxShadow::ToVariantList(BoxShadow::ParseList(QString::fromLatin1(c.Shadow))));
        const QSize size = c.Card + QSize(2 * Extent, 2 * Extent);
        item.setSize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        const auto alpha = [&](int x, int y) { return qAlpha(image.pixel(x, y)); };
        // Qt's rasteriser itself is off by one step of alpha here and there.
        int asymmetric = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int a = alpha(x, y);
                asymmetric = std::max({asymmetric, std::abs(a - alpha(size.width() - 1 - x, y)),
                                       std::abs(a - alpha(x, size.height() - 1 - y))});
            }
        }
        EXPECT_LE(asymmetric, 1);
        // Outwards from the middle of the bottom side and of the right side.
        const int middleX = size.width() / 2;
        const int middleY = size.height() / 2;
        EXPECT_GT(alpha(middleX, Extent + c.Card.height() + 1), 0);
        for (int step = 1; step < Extent; ++step) {
            EXPECT_LE(alpha(middleX, Extent + c.Card.height() + step),
                      alpha(middleX, Extent + c.Card.height() + step - 1))
                << "below the card, " << step << " out";
            EXPECT_LE(alpha(Extent + c.Card.width() + step, middleY),
                      alpha(Extent + c.Card.width() + step - 1, middleY))
                << "right of the card, " << step << " out";
        }
    }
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
    )",
                      {700, 440});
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

// Cards of every shape: narrower and lower than a minimal card, just as large,
// tall, wide and large; square corners, large corners and the dark theme's
// sharp ring; each shown as its own painting would show it.
TEST_F(BoxShadowScene, CardsOfAnySizeAndCornerAreShownAsPainted)
{
    root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Rectangle {
            color: "#FFFFFF"
            BoxShadowItem { objectName: "small"; width: 188; height: 168; radius: 16; shadows: Theme.CardShadow }
            BoxShadowItem { objectName: "tall"; x: 200; width: 238; height: 548; radius: 16; shadows: Theme.CardShadow }
            BoxShadowItem { objectName: "large"; x: 450; width: 628; height: 468; radius: 16; shadows: Theme.CardShadow }
            BoxShadowItem { objectName: "square"; y: 560; width: 528; height: 340; radius: 0; shadows: Theme.CardShadow }
            BoxShadowItem {
                objectName: "round"; x: 540; y: 480; width: 628; height: 420; radius: 90; shadows: Theme.CardHoverShadow
            }
        }
    )",
                      {1180, 910});
    ASSERT_NE(root, nullptr);
    const auto all = {"small", "tall", "large", "square", "round"};
    for (const BuiltInTheme which : {BuiltInTheme::DefaultLight, BuiltInTheme::Dark2}) {
        SCOPED_TRACE(ThemeCatalog::Get(which)->Name().toStdString());
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(which));
        ExpectShownAsPainted(all);
    }
    {
        SCOPED_TRACE("grown and shrunk across the minimal card's size");
        FindItem(root, "small")->setSize({188, 420});
        FindItem(root, "large")->setSize({300, 200});
        ExpectShownAsPainted(all);
    }
}

} // namespace
} // namespace Quorvex::Testing
