// The style components of the Quorvex QML module in a real scene: every one
// builds, follows a theme switch without being rebuilt, and keeps the layout
// rules (icon space, wrapping, stretching, hover states) that pages rely on.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"

#include "app/style/BoxShadowItem.h"
#include "app/style/ColorTheme.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"

#include <QtGui/QFontInfo>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// The theme is shared by the whole process, so it is set to the light one both before and after
// each test, and a test may switch it freely or stop halfway.
class StyleComponents : public ::testing::Test {
protected:
    void SetUp() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }
    void TearDown() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }

    ShellScene scene;
};

TEST_F(StyleComponents, EveryComponentOfTheModuleBuilds)
{
    // The list is kept by hand, so a new component is covered only once its name is added here.
    // Each one is built without any properties and must not need a value from its user.
    const char* const components[] = {
        "IconButton",    "AccentButton",       "Card",      "Panel",        "Tile",       "Section",
        "SuccessBox",    "ErrorBox",           "PageTitle", "SectionTitle", "FieldLabel", "Hint",
        "MonospaceText", "MonospaceTextField", "ListItem",  "ThemedPane",   "MainView",   "BrushRectangle",
        "BoxShadowItem", "PathGlyph",          "ViewHost",  "FocusFrame",
    };
    for (const char* name : components) {
        SCOPED_TRACE(name);
        // The QByteArray has to come first, since adding two plain string pointers would not
        // compile.
        const auto object = scene.Create(QByteArray("import QtQuick\nimport Quorvex\n") + name + " {}\n");
        EXPECT_NE(object, nullptr);
    }
}

TEST_F(StyleComponents, ThemeSwitchRecoloursShownComponentsInPlace)
{
    // The scene is built once and the item pointers are taken before the first switch. Reading the
    // new colours through the same pointers shows that the items were recoloured and not replaced.
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import QtQuick.Layouts
        import Quorvex
        ColumnLayout {
            PageTitle { objectName: "title"; text: "Title" }
            FieldLabel { objectName: "label"; text: "Label" }
            Hint { objectName: "hint"; text: "Hint" }
            SuccessBox { objectName: "success"; text: "Saved." }
            ErrorBox { objectName: "error"; text: "Failed." }
            Panel { objectName: "panel"; Text { text: "In a card" } }
        }
    )");
    ASSERT_NE(root, nullptr);
    QQuickItem* title = FindItem(root, "title");
    QQuickItem* label = FindItem(root, "label");
    QQuickItem* hint = FindItem(root, "hint");
    QQuickItem* success = FindItem(root, "success");
    QQuickItem* error = FindItem(root, "error");
    QQuickItem* panel = FindItem(root, "panel");
    // The loop below dereferences these without further checks, so a renamed object has to stop
    // the test here.
    ASSERT_TRUE(title && label && hint && success && error && panel);
    auto* surface = FindItem(panel, "cardSurface");
    ASSERT_NE(surface, nullptr);

    for (const BuiltInTheme which : {BuiltInTheme::DefaultLight, BuiltInTheme::Dark2, BuiltInTheme::Light3}) {
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(which));
        // Expected colours are read from the theme object after the switch, so the test checks the
        // bindings and stays valid when a palette changes.
        const Theme& theme = *Theme::Instance();
        SCOPED_TRACE(ThemeCatalog::Get(which)->Name().toStdString());
        EXPECT_EQ(title->property("color").value<QColor>(), theme.TextPrimaryBrush());
        EXPECT_EQ(label->property("color").value<QColor>(), theme.TextSecondaryBrush());
        EXPECT_EQ(hint->property("color").value<QColor>(), theme.TextMutedBrush());
        EXPECT_EQ(FindItem(success, "boxBackground")->property("color").value<QColor>(),
                  theme.SuccessBackgroundBrush());
        // The text item is reached through a property of the box, which makes that property part
        // of what the component must offer.
        EXPECT_EQ(success->property("textItem").value<QQuickItem*>()->property("color").value<QColor>(),
                  theme.SuccessForegroundBrush());
        EXPECT_EQ(FindItem(error, "boxBackground")->property("color").value<QColor>(), theme.ErrorBackgroundBrush());
        EXPECT_EQ(error->property("textItem").value<QQuickItem*>()->property("color").value<QColor>(),
                  theme.ErrorForegroundBrush());
        EXPECT_EQ(surface->property("fill").value<ThemeGradient>(), theme.CardBackgroundBrush());
        EXPECT_EQ(surface->property("border").value<ThemeGradient>(), theme.CardBorderBrush());
    }
}

TEST_F(StyleComponents, IconButtonKeepsTheIconSpaceWhenTheIconIsMissing)
{
    struct Case {
        const char* iconName;
        bool expectImage;
    };
    // One icon that exists, then three ways to have none: an empty name, a blank one and an
    // unknown one. The layout checks are the same for all four.
    const Case cases[] = {{"save", true}, {"", false}, {"   ", false}, {"no-such-icon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconName);
        // Show deletes the button of the previous case, so all item pointers are looked up again
        // in each pass.
        QQuickItem* button = scene.Show(QByteArray(R"(
            import QtQuick
            import Quorvex
            IconButton { text: "Save"; iconName: ")") +
                                        c.iconName + "\" }");
        ASSERT_NE(button, nullptr);
        QQuickItem* slot = FindItem(button, "iconSlot");
        QQuickItem* caption = FindItem(button, "caption");
        ASSERT_TRUE(slot && caption);
        EXPECT_TRUE(slot->isVisible());
        // The slot keeps its size even with no image in it. Its 18 and the gap of 8 make up the 26
        // checked below, so captions line up between buttons with and without an icon.
        EXPECT_EQ(slot->width(), 18);
        EXPECT_EQ(slot->height(), 18);
        // The caption follows the icon space after a gap of 8, in the 12/6/14/6 padding.
        EXPECT_EQ(caption->x() - slot->x(), 26);
        EXPECT_EQ(button->property("leftPadding").toReal(), 12);
        EXPECT_EQ(button->property("rightPadding").toReal(), 14);
        EXPECT_EQ(button->property("topPadding").toReal(), 6);
        QQuickItem* icon = FindItem(button, "icon");
        ASSERT_NE(icon, nullptr);
        // An image may load asynchronously, so its status is read only after loading has ended. A
        // missing icon may end as Null or as Error; both differ from Ready and count as no image.
        ASSERT_TRUE(WaitUntil([&] { return icon->property("status").toInt() != 2; })); // not Loading
        const bool ready = icon->property("status").toInt() == 1; // Image.Ready
        EXPECT_EQ(ready, c.expectImage);
    }
}

TEST_F(StyleComponents, AccentButtonDarkensUnderThePointerAndStaysWhite)
{
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Item {
            AccentButton { objectName: "accent"; x: 20; y: 20; text: "Save"; iconName: "save" }
        }
    )");
    ASSERT_NE(root, nullptr);
    QQuickItem* button = FindItem(root, "accent");
    QQuickItem* background = FindItem(button, "buttonBackground");
    QQuickItem* caption = FindItem(button, "caption");
    ASSERT_TRUE(button && background && caption);
    for (const BuiltInTheme which : {BuiltInTheme::DefaultLight, BuiltInTheme::Dark1}) {
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(which));
        const Theme& theme = *Theme::Instance();
        // This point lies inside the 400 by 300 window but away from the button. In the second
        // pass the pointer still rests on the button from the first one, so it must be moved off
        // before the normal colour is read.
        QTest::mouseMove(&scene.Window(), QPoint(300, 250));
        ASSERT_TRUE(WaitUntil([&] { return !button->property("hovered").toBool(); }));
        EXPECT_EQ(background->property("color").value<QColor>(), theme.AccentBrush());
        // White is compared literally and not through the theme, because the caption must not
        // change with it.
        EXPECT_EQ(caption->property("color").value<QColor>(), QColor(Qt::white));

        // The button sits at (20, 20), so its own point (10, 10) is (30, 30) in the window.
        QTest::mouseMove(&scene.Window(), button->mapToScene({10, 10}).toPoint());
        ASSERT_TRUE(WaitUntil([&] { return button->property("hovered").toBool(); }));
        EXPECT_EQ(background->property("color").value<QColor>(), theme.AccentDarkBrush());
        EXPECT_EQ(caption->property("color").value<QColor>(), QColor(Qt::white));

        QTest::mousePress(&scene.Window(), Qt::LeftButton, {}, button->mapToScene({10, 10}).toPoint());
        EXPECT_EQ(background->property("color").value<QColor>(), theme.AccentDarkBrush());
        // Without the release the button would still be held down when the next theme is checked.
        QTest::mouseRelease(&scene.Window(), Qt::LeftButton, {}, button->mapToScene({10, 10}).toPoint());
    }
}

TEST_F(StyleComponents, TileTakesTheHoverShadowAtOnceAndRisesOverTime)
{
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import Quorvex
        Item {
            Tile { objectName: "tile"; x: 60; y: 60; width: 160; height: 100 }
            Panel { objectName: "panel"; x: 60; y: 180; width: 160; height: 80 }
        }
    )");
    ASSERT_NE(root, nullptr);
    QQuickItem* tile = FindItem(root, "tile");
    QQuickItem* panel = FindItem(root, "panel");
    ASSERT_TRUE(tile && panel);
    auto* shadow = qobject_cast<BoxShadowItem*>(FindItem(tile, "cardShadow"));
    ASSERT_NE(shadow, nullptr);
    // Measures how far the tile has moved from its place at y 60. Up is negative, so a tile drawn
    // at 57 gives -3, the full rise.
    const auto lift = [&] { return tile->mapToScene({0, 0}).y() - 60; };
    EXPECT_EQ(shadow->Shadows(), Theme::Instance()->CardShadow());
    EXPECT_DOUBLE_EQ(lift(), 0);

    // Inside the tile, which covers 60 to 220 across and 60 to 160 down.
    QTest::mouseMove(&scene.Window(), QPoint(100, 100));
    ASSERT_TRUE(WaitUntil([&] { return tile->property("lifted").toBool(); }));
    // Read with no further wait, since the shadow must change together with the lifted state and
    // not at the end of the movement.
    EXPECT_EQ(shadow->Shadows(), Theme::Instance()->CardHoverShadow());
    // This holds only while the animation runs, so nothing slow may be put between the wait above
    // and this line.
    EXPECT_GT(lift(), -3); // still on its way up
    ASSERT_TRUE(WaitUntil([&] { return qFuzzyCompare(lift(), -3); }));

    // A panel under the pointer keeps its place and its shadow.
    QTest::mouseMove(&scene.Window(), QPoint(100, 220));
    // The pointer is now over the panel, which covers 180 to 260 down, so one move both leaves the
    // tile and enters the panel.
    ASSERT_TRUE(WaitUntil([&] { return !tile->property("lifted").toBool(); }));
    EXPECT_EQ(shadow->Shadows(), Theme::Instance()->CardShadow());
    // qFuzzyCompare works relative to its operands and is of no use against zero, so the return to
    // rest is tested with qFuzzyIsNull.
    ASSERT_TRUE(WaitUntil([&] { return qFuzzyIsNull(lift()); }));
    EXPECT_DOUBLE_EQ(panel->mapToScene({0, 0}).y(), 180);
    EXPECT_EQ(qobject_cast<BoxShadowItem*>(FindItem(panel, "cardShadow"))->Shadows(), Theme::Instance()->CardShadow());
}

TEST_F(StyleComponents, LongMessagesWrapInsteadOfBeingCut)
{
    for (const char* box : {"SuccessBox", "ErrorBox"}) {
        SCOPED_TRACE(box);
        QQuickItem* item = scene.Show(
            QByteArray("import QtQuick\nimport Quorvex\n") + box +
                R"( { width: 220; text: "A message far too long for one line of a narrow box, so it has to wrap" })",
            {220, 200});
        ASSERT_NE(item, nullptr);
        auto* text = item->property("textItem").value<QQuickItem*>();
        ASSERT_NE(text, nullptr);
        // More than one line shows that the text wrapped; an elided or clipped message would stay
        // at one.
        EXPECT_GT(text->property("lineCount").toInt(), 1);
        // The text must leave at least 24 of the box's 220 free at the sides, so it may be 196
        // wide at most.
        EXPECT_LE(text->width(), 220 - 24);
        // The box has to grow with the wrapped text, or the lower lines would fall outside its
        // background.
        EXPECT_GT(item->height(), text->property("contentHeight").toReal());
    }
}

TEST_F(StyleComponents, ListItemsStretchAcrossTheList)
{
    QQuickItem* list = scene.Show(R"(
        import QtQuick
        import QtQuick.Controls
        import Quorvex
        ListView {
            model: 3
            delegate: ListItem {
                required property int index
                contentItem: Text { text: "row " + index; width: 30 }
            }
        }
    )",
                                  {320, 200});
    ASSERT_NE(list, nullptr);
    auto* contentItem = list->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(contentItem, nullptr);
    // The view creates its rows while laying out, not when it is built. Its content item may hold
    // other children too, so the count is only a lower bound.
    ASSERT_TRUE(WaitUntil([&] { return contentItem->childItems().size() >= 3; }));
    int rows = 0;
    for (QQuickItem* row : contentItem->childItems()) {
        // Counts the delegates alone, so a helper item of the view does not upset the width check
        // or the total.
        if (row->inherits("QQuickItemDelegate")) {
            ++rows;
            // The content is only 30 wide, so a row as wide as the list can only come from
            // stretching.
            EXPECT_EQ(row->width(), 320);
        }
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(StyleComponents, MonospaceTextUsesAnInstalledFixedFont)
{
    const auto text = scene.Create("import QtQuick\nimport Quorvex\nMonospaceText { text: \"JOB-1\" }");
    ASSERT_NE(text, nullptr);
    const QFont font = text->property("font").value<QFont>();
    EXPECT_FALSE(font.family().isEmpty());
    // QFont holds what was asked for, while QFontInfo describes the font that was really matched.
    // Only the latter shows that a fixed-width font is installed and in use.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
}

} // namespace
} // namespace Quorvex::Testing
