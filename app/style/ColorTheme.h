#pragma once

#include <cstdint>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "app/style/ThemeGradient.h"

namespace Quorvex {

// One built-in palette, its colours held as opaque colours. Only the catalog makes these, and it never changes
// them afterwards, so QML sees every property as constant; the setters exist
// for building the catalog (and for tests).
class ColorTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Colour themes come from the theme catalog only.")

    Q_PROPERTY(QString Name READ Name CONSTANT FINAL)
    Q_PROPERTY(QString DisplayName READ DisplayName CONSTANT FINAL)
    Q_PROPERTY(bool IsDark READ IsDark CONSTANT FINAL)
    Q_PROPERTY(QColor PaneBackground READ PaneBackground CONSTANT FINAL)
    Q_PROPERTY(QColor HoverBackground READ HoverBackground CONSTANT FINAL)
    Q_PROPERTY(QColor SelectedBackground READ SelectedBackground CONSTANT FINAL)
    Q_PROPERTY(QColor PaneCardBackground READ PaneCardBackground CONSTANT FINAL)
    Q_PROPERTY(QColor PaneMutedText READ PaneMutedText CONSTANT FINAL)
    Q_PROPERTY(QColor Accent READ Accent CONSTANT FINAL)
    Q_PROPERTY(QColor AccentDark READ AccentDark CONSTANT FINAL)
    Q_PROPERTY(QColor BackgroundStart READ BackgroundStart CONSTANT FINAL)
    Q_PROPERTY(QColor BackgroundMiddle READ BackgroundMiddle CONSTANT FINAL)
    Q_PROPERTY(QColor BackgroundEnd READ BackgroundEnd CONSTANT FINAL)
    Q_PROPERTY(QColor Glow1 READ Glow1 CONSTANT FINAL)
    Q_PROPERTY(QColor Glow2 READ Glow2 CONSTANT FINAL)
    Q_PROPERTY(QColor Glow3 READ Glow3 CONSTANT FINAL)
    Q_PROPERTY(int GlowAlpha READ GlowAlphaValue CONSTANT FINAL)
    Q_PROPERTY(QColor DarkSurface READ DarkSurface CONSTANT FINAL)

    // Swatch brushes of the theme picker; every read builds a new value.
    Q_PROPERTY(QColor PanePreviewBrush READ PanePreviewBrush CONSTANT FINAL)
    Q_PROPERTY(QColor AccentPreviewBrush READ AccentPreviewBrush CONSTANT FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient BackgroundPreviewBrush READ BackgroundPreviewBrush CONSTANT FINAL)
    Q_PROPERTY(QColor SurfacePreviewBrush READ SurfacePreviewBrush CONSTANT FINAL)
    Q_PROPERTY(QColor GlowPreviewBrush READ GlowPreviewBrush CONSTANT FINAL)

public:
    // Card surface of light themes, card border of dark ones, and the surface
    // a dark theme falls back to when it names none of its own.
    static constexpr QRgb SurfaceColor = 0xFFFFFFFF;
    static constexpr std::uint8_t DefaultGlowAlpha = 112;

    explicit ColorTheme(QObject* parent = nullptr);

    [[nodiscard]] const QString& Name() const { return name; }
    [[nodiscard]] const QString& DisplayName() const { return displayName; }
    [[nodiscard]] bool IsDark() const { return isDark; }
    [[nodiscard]] const QColor& PaneBackground() const { return paneBackground; }
    [[nodiscard]] const QColor& HoverBackground() const { return hoverBackground; }
    [[nodiscard]] const QColor& SelectedBackground() const { return selectedBackground; }
    [[nodiscard]] const QColor& PaneCardBackground() const { return paneCardBackground; }
    [[nodiscard]] const QColor& PaneMutedText() const { return paneMutedText; }
    [[nodiscard]] const QColor& Accent() const { return accent; }
    [[nodiscard]] const QColor& AccentDark() const { return accentDark; }
    [[nodiscard]] const QColor& BackgroundStart() const { return backgroundStart; }
    [[nodiscard]] const QColor& BackgroundMiddle() const { return backgroundMiddle; }
    [[nodiscard]] const QColor& BackgroundEnd() const { return backgroundEnd; }
    [[nodiscard]] const QColor& Glow1() const { return glow1; }
    [[nodiscard]] const QColor& Glow2() const { return glow2; }
    [[nodiscard]] const QColor& Glow3() const { return glow3; }
    [[nodiscard]] std::uint8_t GlowAlpha() const { return glowAlpha; }
    [[nodiscard]] int GlowAlphaValue() const { return glowAlpha; }
    [[nodiscard]] const QColor& DarkSurface() const { return darkSurface; }

    void SetName(const QString& value) { name = value; }
    void SetDisplayName(const QString& value) { displayName = value; }
    void SetIsDark(bool value) { isDark = value; }
    void SetPaneBackground(const QColor& value) { paneBackground = value; }
    void SetHoverBackground(const QColor& value) { hoverBackground = value; }
    void SetSelectedBackground(const QColor& value) { selectedBackground = value; }
    void SetPaneCardBackground(const QColor& value) { paneCardBackground = value; }
    void SetPaneMutedText(const QColor& value) { paneMutedText = value; }
    void SetAccent(const QColor& value) { accent = value; }
    void SetAccentDark(const QColor& value) { accentDark = value; }
    void SetBackgroundStart(const QColor& value) { backgroundStart = value; }
    void SetBackgroundMiddle(const QColor& value) { backgroundMiddle = value; }
    void SetBackgroundEnd(const QColor& value) { backgroundEnd = value; }
    void SetGlow1(const QColor& value) { glow1 = value; }
    void SetGlow2(const QColor& value) { glow2 = value; }
    void SetGlow3(const QColor& value) { glow3 = value; }
    void SetGlowAlpha(std::uint8_t value) { glowAlpha = value; }
    void SetDarkSurface(const QColor& value) { darkSurface = value; }

    [[nodiscard]] QColor PanePreviewBrush() const;
    [[nodiscard]] QColor AccentPreviewBrush() const;
    [[nodiscard]] ThemeGradient BackgroundPreviewBrush() const;
    [[nodiscard]] QColor SurfacePreviewBrush() const;
    [[nodiscard]] QColor GlowPreviewBrush() const;

    // Parses "#RRGGBB" (also #RGB, #AARRGGBB and colour names); a given alpha
    // replaces the parsed one. Throws std::invalid_argument for an unreadable text.
    [[nodiscard]] static QColor ParseColor(const QString& colour, std::optional<std::uint8_t> alpha = std::nullopt);
    // A solid brush is its colour; a given alpha replaces the colour's own.
    [[nodiscard]] static QColor MakeBrush(const QColor& colour, std::optional<std::uint8_t> alpha = std::nullopt);
    // Top left to bottom right, the middle stop at 0.55, all stops opaque.
    [[nodiscard]] static ThemeGradient MakeDiagonalGradient(const QColor& start, const QColor& middle,
                                                            const QColor& end);

private:
    QString name {};
    QString displayName {};
    bool isDark {false};
    QColor paneBackground {};
    QColor hoverBackground {};
    QColor selectedBackground {};
    QColor paneCardBackground {};
    QColor paneMutedText {};
    QColor accent {};
    QColor accentDark {};
    QColor backgroundStart {};
    QColor backgroundMiddle {};
    QColor backgroundEnd {};
    QColor glow1 {};
    QColor glow2 {};
    QColor glow3 {};
    std::uint8_t glowAlpha {DefaultGlowAlpha};
    QColor darkSurface {QColor::fromRgb(SurfaceColor)};
};

} // namespace Quorvex
