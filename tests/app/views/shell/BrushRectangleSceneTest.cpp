// The window shows every theme rectangle exactly as the item paints it: the
// opaque diagonal background (which hides what lies under it), clipped glows,
// cards with a gradient border, solid surfaces under a translucent parent,
// and again after what changes a rectangle: a switch of theme, a resize,
// another corner radius.
#include "app/style/BrushRectangle.h"
#include "app/style/ThemeCatalog.h"
#include "tests/app/views/shell/ShellScene.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Quorvex::Testing {
namespace {

// The largest difference of one colour channel between two frames, and where.
struct Difference {
    int Largest = 0;
    QPoint At;
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference result;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (d > result.Largest) {
                result = {d, {x, y}};
            }
        }
    }
    return result;
}

class BrushRectangleScene : public ::testing::Test {
protected:
    void SetUp() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }
    void TearDown() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }

    // The frame the window should show: each rectangle's own painting over a
    // white window, in scene order, inside its clipping ancestors and with
    // its inherited opacity.
    QImage Expected(std::initializer_list<const char*> names)
    {
        QImage frame(scene.Window().size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        for (const char* name : names) {
            auto* item = qobject_cast<BrushRectangle*>(FindItem(root, QString::fromLatin1(name)));
            EXPECT_NE(item, nullptr) << name;
            if (item == nullptr) {
                continue;
            }
            painter.save();
            qreal opacity = 1.0;
            for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
                opacity *= up->opacity();
                if (up != item && up->clip()) {
                    painter.setClipRect(up->mapRectToScene(up->boundingRect()), Qt::IntersectClip);
                }
            }
            painter.setOpacity(opacity);
            painter.translate(item->mapToScene({0, 0}));
            item->paint(&painter);
            painter.restore();
        }
        return frame;
    }

    void ExpectShownAsPainted(std::initializer_list<const char*> names, int tolerance = 2)
    {
        const QImage frame = scene.Window().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage expected = Expected(names);
        ASSERT_EQ(frame.size(), expected.size());
        const Difference difference = Compare(frame, expected);
        EXPECT_LE(difference.Largest, tolerance) << "at " << difference.At.x() << ", " << difference.At.y();
        // Something is drawn at all: the window is not plain white.
        QImage white(frame.size(), frame.format());
        white.fill(Qt::white);
        EXPECT_GT(Compare(frame, white).Largest, 20);
    }

    ShellScene scene;
    QQuickItem* root = nullptr;
};

TEST_F(BrushRectangleScene, TheWindowShowsEachRectangleAsItsItemPaintsIt)
{
    root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Item {
            // Hidden under the opaque background, and never showing through the other rectangles.
            Rectangle { width: 640; height: 400; color: "#FF0000" }
            BrushRectangle { objectName: "background"; width: 640; height: 400; fill: Theme.BackgroundGradientBrush }
            Item {
                x: 20.5; y: 10; width: 300; height: 200
                clip: true
                BrushRectangle {
                    objectName: "glow"; x: -80.25; y: -60; width: 260; height: 260; radius: 130
                    fill: Theme.Glow1Brush
                }
            }
            BrushRectangle {
                objectName: "card"; x: 340; y: 20.4; width: 260; height: 150.6; radius: 16
                fill: Theme.CardBackgroundBrush; border: Theme.CardBorderBrush; borderWidth: 1.2
            }
            Item {
                opacity: 0.5
                BrushRectangle {
                    objectName: "solid"; x: 40; y: 240; width: 200; height: 120; radius: 10
                    fill: Theme.AccentBrush; border: Theme.TextPrimaryBrush; borderWidth: 3
                }
            }
            // Opaque, and so hiding the background under it, but not through a translucent parent.
            BrushRectangle { objectName: "under"; x: 400; y: 240; width: 200; height: 120; fill: "#FF0000" }
            Item {
                opacity: 0.5
                BrushRectangle { objectName: "veiled"; x: 420; y: 260; width: 120; height: 80; fill: Theme.AccentBrush }
            }
        }
    )",
                      {640, 400});
    ASSERT_NE(root, nullptr);
    const auto all = {"background", "glow", "card", "solid", "under", "veiled"};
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
        SCOPED_TRACE("the card resized, the solid one with another radius, the glow moved");
        FindItem(root, "card")->setSize({230, 200});
        FindItem(root, "solid")->setProperty("radius", 40);
        FindItem(root, "glow")->setX(-20);
        ExpectShownAsPainted(all);
    }
    {
        SCOPED_TRACE("back to the light theme");
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
        ExpectShownAsPainted(all);
    }
}

// A glow is shown from an image painted ahead of the frame. The first frame
// shows exactly what the item paints. Later frames may differ by one step of
// a channel: the raster engine's gradient rounds a little differently with
// where a span starts and where its pixels lie in memory, so painting the
// glow again, clipped to the part of the window that changed, differs from
// painting it whole by as much.
TEST_F(BrushRectangleScene, AGlowShowsAsPaintedAfterThemeSwitchesAndResizes)
{
    root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Item {
            BrushRectangle { objectName: "background"; width: 640; height: 400; fill: Theme.BackgroundGradientBrush }
            Item {
                x: 20; y: 10; width: 600; height: 380
                clip: true
                BrushRectangle {
                    objectName: "glow"; x: 280; y: 50; width: 280; height: 280; radius: width / 2
                    fill: Theme.Glow2Brush
                }
            }
        }
    )",
                      {640, 400});
    ASSERT_NE(root, nullptr);
    const auto all = {"background", "glow"};
    {
        SCOPED_TRACE("first frame");
        ExpectShownAsPainted(all, 0);
    }
    {
        SCOPED_TRACE("dark theme");
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Dark1));
        ExpectShownAsPainted(all, 1);
    }
    {
        SCOPED_TRACE("resized");
        FindItem(root, "glow")->setSize({200, 200});
        ExpectShownAsPainted(all, 1);
    }
    {
        SCOPED_TRACE("moved past the clipping edge");
        FindItem(root, "glow")->setPosition({-90, -60});
        ExpectShownAsPainted(all, 1);
    }
    {
        SCOPED_TRACE("back to the light theme");
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
        ExpectShownAsPainted(all, 1);
    }
}

} // namespace
} // namespace Quorvex::Testing
