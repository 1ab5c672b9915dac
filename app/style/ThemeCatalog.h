#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "app/style/ColorTheme.h"
#include "app/style/Theme.h"
#include "app/style/ThemeGradient.h"

namespace Quorvex {

// Positions of the built-in themes in ThemeCatalog::Themes().
enum class BuiltInTheme : int {
    DefaultLight = 0,
    Light1 = 1,
    Light2 = 2,
    Light3 = 3,
    Light4 = 4,
    SoftLight = 5,
    Light5 = 6,
    Dark1 = 7,
    Dark2 = 8,
    Dark3 = 9,
};

// The ten built-in colour themes and how one of them becomes the
// application's theme resources. The catalog keeps no current theme: the
// caller remembers (and saves) the choice.
class ThemeCatalog final {
public:
    ThemeCatalog() = delete;

    static constexpr int ThemeCount = 10;
    // Key of the first theme, the one a fresh settings file names.
    static constexpr const char* DefaultThemeName = "harbor";

    // Made once on first use, in a fixed order; they live until the process ends.
    [[nodiscard]] static const QList<ColorTheme*>& Themes();
    [[nodiscard]] static ColorTheme* Get(BuiltInTheme which);

    // The theme whose key equals name exactly (case-sensitive); otherwise,
    // also for an empty or missing name, the first theme. Never null.
    [[nodiscard]] static ColorTheme* FindTheme(const QString& name);
    [[nodiscard]] static ColorTheme* FindTheme(const std::string& name);
    [[nodiscard]] static ColorTheme* FindTheme(const std::optional<std::string>& name);
    [[nodiscard]] static ColorTheme* FindTheme(const char* name);

    // Sets the theme variant and writes every theme resource into Theme::Instance().
    // Without an application object it does nothing.
    static void ApplyTheme(const ColorTheme& theme);
    static void ApplyTheme(const ColorTheme* theme);

    // The 33 entries ApplyTheme writes, in writing order, each value newly built.
    [[nodiscard]] static QList<Theme::Entry> BuildResources(const ColorTheme& theme);

    // Fades from the colour at the given alpha in the centre to fully transparent at the rim.
    [[nodiscard]] static ThemeGradient MakeGlowBrush(const QColor& colour, std::uint8_t alpha);
    // Top left to bottom right.
    [[nodiscard]] static ThemeGradient MakeTwoStopGradient(const QColor& start, const QColor& end);
};

} // namespace Quorvex
