// Choosing a theme in the list applies it, remembers it, and re-colours the
// page that shows the list at once; the accent frame moves to the new
// theme's swatch and takes the new accent colour.

#include "tests/app/views/settings/SettingsViewTest.h"

#include "app/services/AppSettings.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"

#include <QColor>

namespace Quorvex::Testing {
namespace {

// Reads the frame colour through the border object, which QML exposes as a grouped property.
// Without a frame the result is an invalid QColor, whose alpha is 255, so a missing frame doesn't
// pass for a transparent one.
QColor FrameOf(QQuickItem* swatch)
{
    QQuickItem* frame = SettingsViewTest::FindIn(swatch, "swatchFrame");
    return frame == nullptr ? QColor() : frame->property("border").value<QObject*>()->property("color").value<QColor>();
}

// Items whose colour comes from a theme key, and that key's colour now.
struct Coloured {
    const char* What;
    // A function rather than a pointer, so the item is looked up afresh at each check.
    std::function<QQuickItem*(SettingsViewTest&)> Item;
    const char* Property;
    std::function<QColor()> Expected;
};

TEST_F(SettingsViewTest, ChoosingAThemeRecoloursThePageAtOnce)
{
    ASSERT_NE(view, nullptr);
    // The second argument flags an error, so false puts the text in the success box.
    page->SetStatus("Connected.", false);
    Polish();
    auto* before = qobject_cast<ColorTheme*>(page->SelectedTheme());
    ColorTheme* dark = ThemeCatalog::Get(BuiltInTheme::Dark2);
    // The page must start in another theme that isn't dark; otherwise the click would change
    // nothing and the later checks would prove little.
    ASSERT_NE(before, dark);
    ASSERT_FALSE(Theme::Instance()->IsDark());

    const auto theme = [] { return Theme::Instance(); };
    const Coloured coloured[] = {
        {"page title", [](SettingsViewTest& t) { return t.Find("pageTitle"); }, "color",
         [&] { return theme()->TextPrimaryBrush(); }},
        {"card title", [](SettingsViewTest& t) { return FindIn(t.Find("serverCard"), "cardTitle"); }, "color",
         [&] { return theme()->TextPrimaryBrush(); }},
        {"hint", [](SettingsViewTest& t) { return t.Find("pageHint"); }, "color",
         [&] { return theme()->TextMutedBrush(); }},
        {"password hint", [](SettingsViewTest& t) { return t.Find("serverPasswordHint"); }, "color",
         [&] { return theme()->TextMutedBrush(); }},
        {"server information", [](SettingsViewTest& t) { return t.Find("serverInfoText"); }, "color",
         [&] { return theme()->TextPrimaryBrush(); }},
        {"radio title", [](SettingsViewTest& t) { return FindIn(t.Find("serverEnabledRadio"), "radioTitle"); }, "color",
         [&] { return theme()->TextPrimaryBrush(); }},
        {"check box caption", [](SettingsViewTest& t) { return FindIn(t.Find("serverViewToggle"), "checkCaption"); },
         "color", [&] { return theme()->TextPrimaryBrush(); }},
        {"accent button", [](SettingsViewTest& t) { return FindIn(t.Find("saveServerButton"), "buttonBackground"); },
         "color", [&] { return theme()->AccentBrush(); }},
        {"page success box", [](SettingsViewTest& t) { return FindIn(t.Find("pageStatus"), "boxBackground"); }, "color",
         [&] { return theme()->SuccessBackgroundBrush(); }},
        {"notice", [](SettingsViewTest& t) { return t.Find("noticeBackground"); }, "color",
         [&] { return theme()->NoticeBackgroundBrush(); }},
    };
    // The table could be filled before the load because its functions run only inside check, when
    // the items and the theme's current colours are wanted.
    ShowPage();
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& c : coloured) {
            QQuickItem* item = c.Item(*this);
            // This leaves the lambda, not the test: the remaining rows are skipped, but the steps
            // after the call still run.
            ASSERT_NE(item, nullptr) << c.What;
            EXPECT_EQ(item->property(c.Property).value<QColor>(), c.Expected()) << c.What;
        }
    };
    check("first theme");
    // Held by value, so it keeps the light theme's colour to compare with after the switch.
    const QColor lightText = Theme::Instance()->TextPrimaryBrush();

    Click("themeSwatch_" + dark->Name());

    EXPECT_EQ(page->SelectedTheme(), dark);
    EXPECT_TRUE(Theme::Instance()->IsDark());
    EXPECT_NE(Theme::Instance()->TextPrimaryBrush(), lightText);
    // The same rows run again without reloading the page, so a colour that was read once and not
    // bound would fail here.
    check("after choosing the dark theme");
    EXPECT_EQ(FrameOf(Find("themeSwatch_" + dark->Name())), Theme::Instance()->AccentBrush());
    // The old swatch still has its frame item; being unselected shows as a fully transparent
    // border.
    EXPECT_EQ(FrameOf(Find("themeSwatch_" + before->Name())).alpha(), 0);
    // Loads the settings anew instead of reading the fixture's own object, so the choice must have
    // been stored.
    EXPECT_EQ(AppSettings::Load().ThemeName, dark->Name().toStdString()) << "the choice is kept";
}

} // namespace
} // namespace Quorvex::Testing
