/*
 * Loads small inline QML documents and reads their properties back, to show that bindings see the
 * C++ theme values. One document binds to the shared Theme singleton and must follow a theme
 * switch; the other is handed a ColorTheme and reads its preview brushes.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "app/style/ColorTheme.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"

namespace Quorvex {
namespace {

// A view binds theme values three ways: the typed property, the map by key and
// the stops of a gradient. All three must follow a theme switch at once.
TEST(ThemeInQml, BindingsFollowAThemeSwitch)
{
    // The static makes the registration run once per process, even when the test is repeated. It
    // must come before setData, which resolves the import.
    static const int registered = [] {
        qmlRegisterSingletonInstance("Quorvex.ShellTest", 1, 0, "Theme", Theme::Instance());
        return 0;
    }();
    (void)registered;

    // Declaration order matters: the created object is destroyed first, then the component, and
    // the engine last.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
    import QtQuick
    import Quorvex.ShellTest
    QtObject {
      property color accent: Theme.AccentBrush
      property color accentByKey: Theme.Resources["AccentBrush"]
      property color cardStart: Theme.CardBackgroundBrush.ColorAt(0)
      property color glowCentre: Theme.Glow1Brush.Stops[0].color
      property real middleStop: Theme.BackgroundGradientBrush.Stops[1].position
      property int shadowCount: Theme.CardShadow.length
      property real shadowBlur: Theme.CardShadow[0].Blur
      property bool dark: Theme.IsDark
    }
  )",
                      QUrl(QStringLiteral("qrc:/ThemeBindings.qml")));
    // Applied before create(), so the bindings get their first values from a known theme.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();

    // Reads the one existing object each time, so the second call passes only if its bindings were
    // evaluated again.
    const auto check = [&object](const ColorTheme& t) {
        SCOPED_TRACE(t.Name().toStdString());
        const QColor accent = ColorTheme::MakeBrush(t.Accent());
        EXPECT_EQ(object->property("accent").value<QColor>(), accent);
        EXPECT_EQ(object->property("accentByKey").value<QColor>(), accent);
        EXPECT_EQ(object->property("cardStart").value<QColor>(), Theme::Instance()->CardBackgroundBrush().ColorAt(0));
        // The centre alpha differs between the two themes used: 112 for DefaultLight and 128 for
        // Dark3.
        EXPECT_EQ(object->property("glowCentre").value<QColor>(), ColorTheme::MakeBrush(t.Glow1(), t.GlowAlpha()));
        EXPECT_DOUBLE_EQ(object->property("middleStop").toDouble(), 0.55);
        EXPECT_EQ(object->property("shadowCount").toInt(), 3);
        EXPECT_GT(object->property("shadowBlur").toDouble(), 0.0);
        EXPECT_EQ(object->property("dark").toBool(), t.IsDark());
    };
    check(*ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Dark3));
    check(*ThemeCatalog::Get(BuiltInTheme::Dark3));
}

TEST(ThemeInQml, SwatchReadsThePreviewBrushesOfATheme)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
    import QtQuick
    QtObject {
      property QtObject theme
      property string label: theme ? theme.DisplayName : ""
      property color pane: theme ? theme.PanePreviewBrush : "transparent"
      property color surface: theme ? theme.SurfacePreviewBrush : "transparent"
      property color backgroundEnd: theme ? theme.BackgroundPreviewBrush.ColorAt(2) : "transparent"
    }
  )",
                      QUrl(QStringLiteral("qrc:/Swatch.qml")));
    // At this point theme is still null, so each binding takes its fallback branch. Setting the
    // property below must make all of them evaluate again.
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    ColorTheme* theme = ThemeCatalog::Get(BuiltInTheme::Light2);
    // The QML property is a plain QtObject, so the pointer is wrapped as QObject* and not as
    // ColorTheme*.
    object->setProperty("theme", QVariant::fromValue(static_cast<QObject*>(theme)));
    EXPECT_EQ(object->property("label").toString(), theme->DisplayName());
    EXPECT_EQ(object->property("pane").value<QColor>(), theme->PanePreviewBrush());
    EXPECT_EQ(object->property("surface").value<QColor>(), theme->SurfacePreviewBrush());
    // The background preview has three stops, and the last one carries BackgroundEnd.
    EXPECT_EQ(object->property("backgroundEnd").value<QColor>(), ColorTheme::MakeBrush(theme->BackgroundEnd()));
}

} // namespace
} // namespace Quorvex
