// The painted theme items draw what the software scene graph cannot:
// diagonal and radial theme gradients, blurred card shadows and stroked path
// glyphs. Each is painted into an image and read back.
#include "app/style/BoxShadow.h"
#include "app/style/BoxShadowItem.h"
#include "app/style/BrushRectangle.h"
#include "app/style/PathGlyph.h"
#include "app/style/ThemeCatalog.h"
#include "app/style/ThemeGradient.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace Quorvex {
namespace {

// Calls paint() directly, with no window or scene graph. The image starts transparent, so an alpha
// of 0 in the tests means that the item drew nothing at that pixel.
QImage Paint(QQuickPaintedItem& item, QSize size)
{
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

// Adds up the differences of the four channels, from 0 for equal colours to 1020. #FF0000 against
// #FA0500 gives 5 + 5 = 10, which passes the limit of 24 used below.
int ColourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
        std::abs(a.alpha() - b.alpha());
}

TEST(BrushRectangle, PaintsTheDiagonalGradientFromCornerToCorner)
{
    BrushRectangle item;
    const ThemeGradient gradient = ColorTheme::MakeDiagonalGradient("#FF0000", "#00FF00", "#0000FF");
    item.SetFill(QVariant::fromValue(gradient));
    const QImage image = Paint(item, {200, 100});
    EXPECT_LT(ColourDistance(image.pixelColor(0, 0), QColor("#FF0000")), 24);
    EXPECT_LT(ColourDistance(image.pixelColor(199, 99), QColor("#0000FF")), 24);
    // Along the diagonal, not down the side: the top-right corner lies halfway.
    const QColor middle = image.pixelColor(199, 0);
    // The middle stop is pure green. A gradient running straight down would still be red in this
    // corner, with green near 0.
    EXPECT_GT(middle.green(), 100);
}

TEST(BrushRectangle, GlowFadesFromItsAlphaInTheCentreToNothingAtTheRim)
{
    BrushRectangle item;
    item.SetFill(QVariant::fromValue(ThemeCatalog::MakeGlowBrush("#3366FF", 112)));
    // Half the side of the 200 pixel square, so the shape is a circle.
    item.SetRadius(100);
    const QImage image = Paint(item, {200, 200});
    EXPECT_NEAR(image.pixelColor(100, 100).alpha(), 112, 3);
    // About 98 of 100 pixels from the centre, where an even fade from 112 leaves an alpha of about
    // 3.
    EXPECT_LT(image.pixelColor(100, 2).alpha(), 8);
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0); // outside the circle
}

TEST(BrushRectangle, BorderIsDrawnInsideTheEdgeAndSolidColoursWork)
{
    BrushRectangle item;
    item.SetFill(QColor("#FFFFFF"));
    item.SetBorder(QColor("#000000"));
    item.SetBorderWidth(4);
    const QImage image = Paint(item, {50, 50});
    EXPECT_EQ(image.pixelColor(1, 25), QColor("#000000"));
    EXPECT_EQ(image.pixelColor(25, 25), QColor("#FFFFFF"));

    // A value that is no brush must also drop the white fill set before, so the centre turns
    // transparent.
    item.SetFill(QStringLiteral("not a brush at all"));
    item.SetBorder(QVariant());
    const QImage nothing = Paint(item, {50, 50});
    EXPECT_EQ(nothing.pixelColor(25, 25).alpha(), 0);
}

TEST(BoxShadowItem, ShadowsFallAroundTheCardButNeverUnderIt)
{
    BoxShadowItem item;
    item.SetExtent(40);
    item.SetRadius(16);
    item.SetShadows(BoxShadow::ToVariantList(BoxShadow::ParseList(u"0 12 24 0 #80000000")));
    const QImage image = Paint(item, {280, 180}); // a 200 x 100 card inside
    // Below the card (offset down): dark; above it: much lighter; inside: nothing.
    const int below = image.pixelColor(140, 40 + 100 + 8).alpha();
    const int above = image.pixelColor(140, 40 - 8).alpha();
    // The card spans rows 40 to 140 and its shadow, moved down by 12, rows 52 to 152. Row 148 thus
    // lies within the unblurred shadow, while row 32 is 20 above it and gets only blur.
    EXPECT_GT(below, 20);
    EXPECT_GT(below, above);
    EXPECT_EQ(image.pixelColor(140, 90).alpha(), 0);
    // Blurred: it fades out before the item's edge.
    EXPECT_LT(image.pixelColor(140, 179).alpha(), below);
}

TEST(BoxShadowItem, InsetAndNonShadowEntriesAreIgnored)
{
    BoxShadowItem item;
    QVariantList shadows = BoxShadow::ToVariantList(BoxShadow::ParseList(u"inset 0 0 10 0 #FF000000"));
    // The text alone would parse as an outer shadow, but a plain string in the list is not a
    // shadow value.
    shadows.append(QStringLiteral("0 0 10 0 #FF000000"));
    item.SetShadows(shadows);
    // The inset shadow stays in the list and is left out only when painting.
    EXPECT_EQ(item.ShadowList().size(), 1);
    const QImage image = Paint(item, {200, 200});
    for (const QPoint p : {QPoint(10, 10), QPoint(100, 30), QPoint(100, 100)}) {
        EXPECT_EQ(image.pixelColor(p).alpha(), 0);
    }
}

TEST(PathGlyph, StrokesValidPathDataAndRefusesAnythingElse)
{
    PathGlyph glyph;
    // The bars are centred on rows 6, 12 and 18. The first two run from x 3.5 to 20.5, the last
    // only to 12.5, so x 8 is on it and x 18 is past its end.
    glyph.SetPath(QStringLiteral("M3.5 6h17M3.5 12h17M3.5 18h9"));
    glyph.SetStrokeColor(Qt::white);
    glyph.SetStrokeWidth(2.4);
    EXPECT_TRUE(glyph.IsValid());
    const QImage image = Paint(glyph, {24, 24});
    EXPECT_GT(image.pixelColor(12, 6).alpha(), 200);
    EXPECT_EQ(image.pixelColor(12, 9).alpha(), 0);
    EXPECT_GT(image.pixelColor(8, 18).alpha(), 200);
    EXPECT_EQ(image.pixelColor(18, 18).alpha(), 0); // the short bar

    for (const char* bad : {"M0 0' onload='x", "<path/>", ""}) {
        SCOPED_TRACE(bad);
        // The glyph held a valid path before, so an empty image also shows that the old strokes
        // are gone.
        glyph.SetPath(QString::fromLatin1(bad));
        EXPECT_FALSE(glyph.IsValid());
        const QImage empty = Paint(glyph, {24, 24});
        EXPECT_EQ(empty.pixelColor(12, 6).alpha(), 0);
    }
}

} // namespace
} // namespace Quorvex
