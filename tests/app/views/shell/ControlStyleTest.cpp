// The client's Quick Controls style in a real scene: the controls read in all
// ten themes, look the same wherever a page puts them, show the focus ring
// when reached with Tab, show the beginning of a value set from outside, and
// open their tool tips beside the control instead of over its neighbours.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ContrastRatio.h"

#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"

#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// Each test loads a small QML page into one window, drives it with QTest mouse and key events or
// by setting properties, and reads the result back from the live items. Child items are looked up
// by object name, and their colours, borders and geometry are read through the property system, so
// the tests need no C++ type for a control. Input takes effect over several turns of the event
// loop, which is why WaitUntil usually stands between an event and the checks that rely on it. The
// applied theme is shared by the whole process, so the fixture sets it back around each test.
QColor ColourOf(const QObject* item, const char* property = "color")
{
    return item->property(property).value<QColor>();
}

// The border is an object of its own behind a grouped property, so it is fetched first and its
// colour read from there. An item without a border gives an invalid QColor, which equals no real
// theme colour.
QColor BorderOf(const QObject* item)
{
    const QObject* border = item->property("border").value<QObject*>();
    return border != nullptr ? ColourOf(border) : QColor();
}

// Zero stands for an item without a border, so a comparison with a real ring width fails for it
// instead of reading through a null pointer.
qreal BorderWidthOf(const QObject* item)
{
    const QObject* border = item->property("border").value<QObject*>();
    return border != nullptr ? border->property("width").toReal() : 0;
}

// The item's whole rectangle in window coordinates. Rectangles of items with different parents can
// be compared this way, and the same coordinates serve for mouse events.
QRectF SceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// GoogleTest builds a new fixture for each test, so no page or pop-up carries over from one to the
// next. Only the theme outlives a test, and TearDown restores it even when an ASSERT leaves the
// test in the middle of a theme loop.
class ControlStyle : public ::testing::Test {
protected:
    void SetUp() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }
    void TearDown() override { ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight)); }

    // Anywhere in the window, pop-ups included.
    QQuickItem* Find(const QString& name) { return FindItem(scene.Window().contentItem(), name); }
    // The point to aim the mouse at, in whole window pixels: a box at x 20 that is 220 wide is hit
    // at x 130.
    QPoint Centre(const QQuickItem* item) { return SceneRect(item).center().toPoint(); }

    ShellScene scene;
};

// The pop-up is opened once and stays open while the themes change under it, so this also covers
// items that must follow a switch of theme while they are shown. Row 1 remains the current choice
// and row 2 the highlighted one throughout the loop.
TEST_F(ControlStyle, ComboBoxAndItsPopupReadInEveryThemeAndLookLikeTheFieldBesideIt)
{
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            ComboBox {
                objectName: "combo"; x: 20; y: 20; width: 220
                model: ["Every document", "Delivered", "Failed", "A choice whose text is far too long for the box"]
                currentIndex: 1
            }
            TextField { objectName: "field"; x: 260; y: 20; width: 200; placeholderText: "Beside it" }
        }
    )",
                                  {600, 400});
    ASSERT_NE(root, nullptr);
    QQuickItem* combo = Find("combo");
    QQuickItem* field = Find("field");
    ASSERT_TRUE(combo && field);

    // Opened as a person does, then one row down with the keys.
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, Centre(combo));
    // The pop-up's items need not exist right after the click. Waiting for choice3, the last of
    // the four rows, lets the loop below read rows 0 to 3.
    ASSERT_TRUE(WaitUntil([&] { return Find("choicePopupBackground") && Find("choice3"); }));
    QTest::keyClick(&scene.Window(), Qt::Key_Down);
    // The highlight starts on the current row, 1, so one step down gives 2. The current index
    // itself does not move until the choice is accepted.
    ASSERT_TRUE(WaitUntil([&] { return combo->property("highlightedIndex").toInt() == 2; }));

    for (const ColorTheme* colours : ThemeCatalog::Themes()) {
        SCOPED_TRACE(colours->Name().toStdString());
        ThemeCatalog::ApplyTheme(colours);
        const Theme& theme = *Theme::Instance();

        const QColor popup = ColourOf(Find("choicePopupBackground"));
        // The pop-up's colour is the bottom layer of the blend below. Were it translucent, the
        // contrast would also depend on whatever the page shows behind the pop-up.
        ASSERT_EQ(popup.alpha(), 255);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            QQuickItem* choice = Find(QStringLiteral("choice%1").arg(row));
            ASSERT_NE(choice, nullptr);
            const QColor text = ColourOf(FindItem(choice, "choiceText"));
            // A row's background may be translucent, so it is laid over the pop-up's colour first.
            // The text is then measured against the colour that is really seen behind it.
            const QColor behind = Over(ColourOf(FindItem(choice, "choiceBackground")), popup);
            EXPECT_GE(ContrastRatio(text, behind), 4.5)
                << text.name().toStdString() << " on " << behind.name().toStdString();
        }
        // The rows that read badly before: the current choice and the one the keys are on.
        EXPECT_TRUE(FindItem(Find("choice1"), "currentMark")->isVisible());
        EXPECT_EQ(ColourOf(FindItem(Find("choice2"), "choiceBackground")), theme.HighlightBackground());

        // The closed box is framed like a text field, not filled like a disabled button.
        QQuickItem* comboFrame = FindItem(combo, "fieldFrame");
        QQuickItem* fieldFrame = FindItem(field, "fieldFrame");
        ASSERT_TRUE(comboFrame && fieldFrame);
        EXPECT_EQ(ColourOf(comboFrame), ColourOf(fieldFrame));
        EXPECT_EQ(ColourOf(comboFrame), theme.ControlBackground());
        EXPECT_GE(ContrastRatio(ColourOf(FindItem(combo, "shownChoice")), ColourOf(comboFrame)), 4.5);
        EXPECT_GE(ContrastRatio(ColourOf(field, "placeholderTextColor"), ColourOf(fieldFrame)), 4.5);
        EXPECT_GE(ContrastRatio(ColourOf(field), ColourOf(fieldFrame)), 4.5);
    }

    // A choice too long for the box is cut, not run past its edge.
    QTest::keyClick(&scene.Window(), Qt::Key_Down);
    QTest::keyClick(&scene.Window(), Qt::Key_Return);
    // The highlight was still on row 2, so the second step down reaches row 3, the overlong
    // choice, and Return makes it the current one.
    ASSERT_TRUE(WaitUntil([&] { return combo->property("currentIndex").toInt() == 3; }));
    QQuickItem* shown = FindItem(combo, "shownChoice");
    EXPECT_TRUE(shown->property("truncated").toBool());
    EXPECT_LE(SceneRect(shown).right(), SceneRect(combo).right());
}

// The page's column gives the Tab order, and the text field above the buttons is the starting
// point. After each Tab every control in the list is checked, not just the focused one, so a ring
// left behind on the previous control fails too.
TEST_F(ControlStyle, ControlsReachedWithTabShowTheFocusRingAndClickedOnesDoNot)
{
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Layouts
        import Quorvex
        ColumnLayout {
            x: 20; y: 10; spacing: 8
            TextField { objectName: "start" }
            IconButton { objectName: "iconButton"; text: "Refresh"; iconName: "refresh" }
            AccentButton { objectName: "accentButton"; text: "Save"; iconName: "save" }
            Button { objectName: "plainButton"; text: "Open" }
            CheckBox { objectName: "checkBox"; text: "Enabled" }
            RadioButton { objectName: "radioButton"; text: "On" }
            ComboBox { objectName: "comboBox"; model: ["One", "Two"] }
        }
    )",
                                  {400, 420});
    ASSERT_NE(root, nullptr);
    scene.Window().requestActivate();
    // Active focus depends on the window being active. Without this wait the focus checks below
    // could run out of time on a slow window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.Window()));

    const char* const order[] = {"iconButton", "accentButton", "plainButton", "checkBox", "radioButton", "comboBox"};
    // Tells whether a control shows its ring, in either of two forms: a separate focusFrame item
    // that is visible, or a fieldFrame whose border has both the ring's width and its colour. A
    // control added to the list must have one of the two children, since the border helpers read
    // their argument unchecked.
    const auto ringShown = [&](const char* name) {
        QQuickItem* control = Find(QString::fromLatin1(name));
        if (QQuickItem* ring = FindItem(control, "focusFrame")) {
            return ring->isVisible();
        }
        // Boxes framed like a field show the ring as their frame.
        QQuickItem* frame = FindItem(control, "fieldFrame");
        return BorderWidthOf(frame) == 2 && BorderOf(frame) == Theme::Instance()->FocusRing();
    };

    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, Centre(Find("start")));
    ASSERT_TRUE(WaitUntil([&] { return Find("start")->hasActiveFocus(); }));
    for (const char* name : order) {
        SCOPED_TRACE(name);
        QTest::keyClick(&scene.Window(), Qt::Key_Tab);
        ASSERT_TRUE(WaitUntil([&] { return Find(QString::fromLatin1(name))->hasActiveFocus(); }));
        for (const char* other : order) {
            // Both pointers come from the same array, so comparing addresses is enough to tell
            // whether this is the control just reached.
            EXPECT_EQ(ringShown(other), other == name) << other;
        }
    }

    // A click gives the button the focus but no ring.
    QQuickItem* button = Find("iconButton");
    // The focus is on the combo box after the last Tab, so the wait below proves that the click
    // itself moved it.
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, Centre(button));
    ASSERT_TRUE(WaitUntil([&] { return button->hasActiveFocus(); }));
    EXPECT_FALSE(ringShown("iconButton"));
}

// A value set by the program must leave the cursor and the view at the start, while typing must
// scroll to the cursor. The value has 76 characters and the boxes are 160 wide, about two pixels a
// character, so it cannot fit and the scroll position matters.
TEST_F(ControlStyle, AValueSetFromOutsideShowsFromItsBeginningWhileTypingShowsTheCursor)
{
    const QString longValue =
        QStringLiteral("first.recipient@example.com; second.recipient@example.com; third@example.com");
    struct Case {
        const char* name;
        const char* control;
    };
    const Case cases[] = {
        {"text field", "TextField { objectName: \"box\"; width: 160 }"},
        {"monospaced field", "MonospaceTextField { objectName: \"box\"; width: 160 }"},
        {"masked field", "SettingsPasswordField { objectName: \"box\"; width: 160 }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* root = scene.Show(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Quorvex\n"
                                                 "Item {\n") +
                                          c.control + "\n}",
                                      {300, 120});
        ASSERT_NE(root, nullptr);
        QQuickItem* box = FindItem(root, "box");
        ASSERT_NE(box, nullptr);
        // The horizontal place of a character position as the field is scrolled now. It turns
        // negative once that character has moved out past the left edge, which is how a field
        // showing the end of its value is noticed.
        const auto leftOf = [box](int position) {
            QRectF rect;
            QMetaObject::invokeMethod(box, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, position));
            return rect.x();
        };

        // As when a picked record fills the field.
        box->setProperty("text", longValue);
        (void)scene.Window().grabWindow(); // the field scrolls when it is laid out for a frame
        EXPECT_EQ(box->property("cursorPosition").toInt(), 0);
        // Positions count from the start of the text area inside the padding.
        EXPECT_NEAR(leftOf(0), 0.0, 0.5) << "the field shows the end of the value";

        // Typing at the end still keeps the cursor in sight.
        box->forceActiveFocus();
        // The cursor is still at 0 here. Without End the letter would go in front of the value and
        // the check for a trailing x would fail.
        QTest::keyClick(&scene.Window(), Qt::Key_End);
        QTest::keyClick(&scene.Window(), Qt::Key_X);
        ASSERT_TRUE(box->property("text").toString().endsWith(u'x'));
        (void)scene.Window().grabWindow();
        const int end = box->property("cursorPosition").toInt();
        // 76 characters and the typed one put the cursor at 77, the very end.
        EXPECT_EQ(end, longValue.size() + 1);
        EXPECT_GE(leftOf(end), 0);
        EXPECT_LE(leftOf(end), box->width());
    }
}

TEST_F(ControlStyle, ToolTipsAreThemedAndOpenBesideTheirControl)
{
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            Text { objectName: "above"; x: 20; y: 30; text: "The label above" }
            Button {
                objectName: "nearLeft"; x: 20; y: 50; text: "Point here"
                ToolTip.visible: hovered; ToolTip.text: "What this button does, in a few words"
            }
            Text { objectName: "below"; x: 20; y: 50 + 34; text: "The label below" }
            Button {
                objectName: "nearRight"; x: 600 - width - 8; y: 200; text: "At the edge"
                ToolTip.visible: hovered; ToolTip.text: "A tip for a button at the window's right edge"
            }
        }
    )",
                                  {600, 320});
    ASSERT_NE(root, nullptr);
    const QRectF window(0, 0, 600, 320);
    // The tip on show, or null. The background item can exist while the tip is closed or not yet
    // laid out, so it must also be visible and have a width before its rectangle means anything.
    const auto shownTip = [&]() -> QQuickItem* {
        QQuickItem* background = Find("toolTipBackground");
        return background != nullptr && background->isVisible() && background->width() > 0 ? background : nullptr;
    };

    QQuickItem* nearLeft = Find("nearLeft");
    QTest::mouseMove(&scene.Window(), Centre(nearLeft));
    ASSERT_TRUE(WaitUntil([&] { return shownTip() != nullptr; }));
    QQuickItem* tip = shownTip();
    ASSERT_TRUE(WaitUntil([&] { return tip->property("opacity").toReal() == 1.0; })); // opened fully
    const QRectF tipRect = SceneRect(tip);
    EXPECT_FALSE(tipRect.intersects(SceneRect(Find("above"))));
    EXPECT_FALSE(tipRect.intersects(SceneRect(Find("below"))));
    EXPECT_FALSE(tipRect.intersects(SceneRect(nearLeft)));
    EXPECT_TRUE(window.contains(tipRect));

    QQuickItem* text = Find("toolTipText");
    ASSERT_NE(text, nullptr);
    // The mouse has not moved, so the same tip stays open and both item pointers remain good for
    // every theme.
    for (const ColorTheme* colours : ThemeCatalog::Themes()) {
        SCOPED_TRACE(colours->Name().toStdString());
        ThemeCatalog::ApplyTheme(colours);
        EXPECT_EQ(ColourOf(tip), Theme::Instance()->ToolTipBackground());
        EXPECT_GE(ContrastRatio(ColourOf(text), ColourOf(tip)), 4.5);
    }

    // No room on the right: the tip opens under its control, still in the window.
    QQuickItem* nearRight = Find("nearRight");
    QTest::mouseMove(&scene.Window(), Centre(nearRight));
    // Attached tool tips share one pop-up, so a visible tip may still be the first button's. That
    // button is at y 50 and this one at y 200; asking for a tip that starts lower than this button
    // waits until it has moved here.
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* shown = shownTip();
        return shown != nullptr && SceneRect(shown).top() > SceneRect(nearRight).top();
    }));
    const QRectF edgeTip = SceneRect(shownTip());
    EXPECT_FALSE(edgeTip.intersects(SceneRect(nearRight)));
    EXPECT_TRUE(window.contains(edgeTip));
}

// Each control is set side by side with its counterpart from the settings page, in the same theme
// and state, and their indicators must match in size, corner, fill and border. The page's control
// is then checked for where its indicator stands beside the caption.
TEST_F(ControlStyle, CheckBoxesAndRadioButtonsLookTheSameOnEveryPage)
{
    // The settings page wraps the controls for its captions; the profile
    // editor uses them as they are.
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Layouts
        import Quorvex
        ColumnLayout {
            CheckBox { objectName: "plainCheck"; text: "Enabled" }
            SettingsCheck { objectName: "settingsCheck"; text: "Use TLS" }
            // Each in a group of its own, so both can be checked at once.
            Column { RadioButton { objectName: "plainRadio"; text: "On" } }
            Column { SettingsRadio { objectName: "settingsRadio"; title: "On"; hint: "What the choice does, under its title" } }
        }
    )",
                                  {400, 300});
    ASSERT_NE(root, nullptr);
    struct Pair {
        const char* plain;
        const char* page;
        const char* indicator;
        const char* caption; // of the page's control
    };
    const Pair pairs[] = {{"plainCheck", "settingsCheck", "checkIndicator", "checkCaption"},
                          {"plainRadio", "settingsRadio", "radioIndicator", "radioTitle"}};
    for (const BuiltInTheme which : {BuiltInTheme::DefaultLight, BuiltInTheme::Dark3}) {
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(which));
        for (const bool checked : {false, true}) {
            for (const Pair& pair : pairs) {
                SCOPED_TRACE(std::string(pair.page) + (checked ? " checked" : " unchecked"));
                QQuickItem* plain = Find(QString::fromLatin1(pair.plain));
                QQuickItem* page = Find(QString::fromLatin1(pair.page));
                plain->setProperty("checked", checked);
                page->setProperty("checked", checked);
                QQuickItem* a = FindItem(plain, pair.indicator);
                QQuickItem* b = FindItem(page, pair.indicator);
                ASSERT_TRUE(a && b);
                EXPECT_EQ(a->size(), b->size());
                EXPECT_EQ(a->property("radius").toReal(), b->property("radius").toReal());
                EXPECT_EQ(ColourOf(a), ColourOf(b));
                EXPECT_EQ(BorderOf(a), BorderOf(b));
                EXPECT_EQ(plain->property("spacing").toReal(), page->property("spacing").toReal());
                // The box or ring stands before the caption, not on it.
                QQuickItem* caption = FindItem(page, pair.caption);
                ASSERT_NE(caption, nullptr);
                // The caption item may itself begin under the indicator and keep its text clear
                // with left padding. The comparison therefore uses the place where the text
                // starts, not the item's left edge.
                const qreal textStart = caption->mapToScene({caption->property("leftPadding").toReal(), 0}).x();
                EXPECT_LE(SceneRect(b).right(), textStart);
                EXPECT_DOUBLE_EQ(SceneRect(b).left(),
                                 page->mapToScene({page->property("leftPadding").toReal(), 0}).x());
                // Level with the caption's first line, also when a hint follows.
                const QRectF captionRect = SceneRect(caption);
                // The caption's height shared equally among its lines: a caption 36 high with two
                // lines has a first line of 18, and the indicator's centre must lie within those
                // 18. Centring it on the whole caption, at 18, would only just pass, and with
                // three lines it would fail.
                const qreal firstLine = captionRect.height() / caption->property("lineCount").toInt();
                EXPECT_GE(SceneRect(b).center().y(), captionRect.top());
                EXPECT_LE(SceneRect(b).center().y(), captionRect.top() + firstLine);
            }
        }
    }
}

} // namespace
} // namespace Quorvex::Testing
