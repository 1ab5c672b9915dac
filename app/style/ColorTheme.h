#pragma once

#include <cstdint>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "app/style/ThemeGradient.h"

namespace Quorvex {

// One built-in palette. Only the catalog makes these, and it never changes
// them afterwards, so QML sees every property as constant; the setters exist
// for building the catalog (and for tests).
class ColorTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Colour themes come from the theme catalog only.")

  Q_PROPERTY(QString Name READ Name CONSTANT FINAL)
  Q_PROPERTY(QString DisplayName READ DisplayName CONSTANT FINAL)
  Q_PROPERTY(bool IsDark READ IsDark CONSTANT FINAL)
  Q_PROPERTY(QString PaneBackground READ PaneBackground CONSTANT FINAL)
  Q_PROPERTY(QString HoverBackground READ HoverBackground CONSTANT FINAL)
  Q_PROPERTY(QString SelectedBackground READ SelectedBackground CONSTANT FINAL)
  Q_PROPERTY(QString PaneCardBackground READ PaneCardBackground CONSTANT FINAL)
  Q_PROPERTY(QString PaneMutedText READ PaneMutedText CONSTANT FINAL)
  Q_PROPERTY(QString Accent READ Accent CONSTANT FINAL)
  Q_PROPERTY(QString AccentDark READ AccentDark CONSTANT FINAL)
  Q_PROPERTY(QString BackgroundStart READ BackgroundStart CONSTANT FINAL)
  Q_PROPERTY(QString BackgroundMiddle READ BackgroundMiddle CONSTANT FINAL)
  Q_PROPERTY(QString BackgroundEnd READ BackgroundEnd CONSTANT FINAL)
  Q_PROPERTY(QString Glow1 READ Glow1 CONSTANT FINAL)
  Q_PROPERTY(QString Glow2 READ Glow2 CONSTANT FINAL)
  Q_PROPERTY(QString Glow3 READ Glow3 CONSTANT FINAL)
  Q_PROPERTY(int GlowAlpha READ GlowAlphaValue CONSTANT FINAL)
  Q_PROPERTY(QString DarkSurface READ DarkSurface CONSTANT FINAL)

  // Swatch brushes of the theme picker; every read builds a new value.
  Q_PROPERTY(QColor PanePreviewBrush READ PanePreviewBrush CONSTANT FINAL)
  Q_PROPERTY(QColor AccentPreviewBrush READ AccentPreviewBrush CONSTANT FINAL)
  Q_PROPERTY(Quorvex::ThemeGradient BackgroundPreviewBrush READ BackgroundPreviewBrush CONSTANT FINAL)
  Q_PROPERTY(QColor SurfacePreviewBrush READ SurfacePreviewBrush CONSTANT FINAL)
  Q_PROPERTY(QColor GlowPreviewBrush READ GlowPreviewBrush CONSTANT FINAL)

public:
  // Card surface of light themes, card border of dark ones, and the surface
  // a dark theme falls back to when it names none of its own.
  static constexpr const char* SurfaceColor = "#FFFFFF";
  static constexpr std::uint8_t DefaultGlowAlpha = 112;

  explicit ColorTheme(QObject* parent = nullptr);

  [[nodiscard]] const QString& Name() const { return name; }
  [[nodiscard]] const QString& DisplayName() const { return displayName; }
  [[nodiscard]] bool IsDark() const { return isDark; }
  [[nodiscard]] const QString& PaneBackground() const { return paneBackground; }
  [[nodiscard]] const QString& HoverBackground() const { return hoverBackground; }
  [[nodiscard]] const QString& SelectedBackground() const { return selectedBackground; }
  [[nodiscard]] const QString& PaneCardBackground() const { return paneCardBackground; }
  [[nodiscard]] const QString& PaneMutedText() const { return paneMutedText; }
  [[nodiscard]] const QString& Accent() const { return accent; }
  [[nodiscard]] const QString& AccentDark() const { return accentDark; }
  [[nodiscard]] const QString& BackgroundStart() const { return backgroundStart; }
  [[nodiscard]] const QString& BackgroundMiddle() const { return backgroundMiddle; }
  [[nodiscard]] const QString& BackgroundEnd() const { return backgroundEnd; }
  [[nodiscard]] const QString& Glow1() const { return glow1; }
  [[nodiscard]] const QString& Glow2() const { return glow2; }
  [[nodiscard]] const QString& Glow3() const { return glow3; }
  [[nodiscard]] std::uint8_t GlowAlpha() const { return glowAlpha; }
  [[nodiscard]] int GlowAlphaValue() const { return glowAlpha; }
  [[nodiscard]] const QString& DarkSurface() const { return darkSurface; }

  void SetName(const QString& value) { name = value; }
  void SetDisplayName(const QString& value) { displayName = value; }
  void SetIsDark(bool value) { isDark = value; }
  void SetPaneBackground(const QString& value) { paneBackground = value; }
  void SetHoverBackground(const QString& value) { hoverBackground = value; }
  void SetSelectedBackground(const QString& value) { selectedBackground = value; }
  void SetPaneCardBackground(const QString& value) { paneCardBackground = value; }
  void SetPaneMutedText(const QString& value) { paneMutedText = value; }
  void SetAccent(const QString& value) { accent = value; }
  void SetAccentDark(const QString& value) { accentDark = value; }
  void SetBackgroundStart(const QString& value) { backgroundStart = value; }
  void SetBackgroundMiddle(const QString& value) { backgroundMiddle = value; }
  void SetBackgroundEnd(const QString& value) { backgroundEnd = value; }
  void SetGlow1(const QString& value) { glow1 = value; }
  void SetGlow2(const QString& value) { glow2 = value; }
  void SetGlow3(const QString& value) { glow3 = value; }
  void SetGlowAlpha(std::uint8_t value) { glowAlpha = value; }
  void SetDarkSurface(const QString& value) { darkSurface = value; }

  [[nodiscard]] QColor PanePreviewBrush() const;
  [[nodiscard]] QColor AccentPreviewBrush() const;
  [[nodiscard]] ThemeGradient BackgroundPreviewBrush() const;
  [[nodiscard]] QColor SurfacePreviewBrush() const;
  [[nodiscard]] QColor GlowPreviewBrush() const;

  // Parses "#RRGGBB" (also #RGB, #AARRGGBB and colour names); a given alpha
  // replaces the parsed one. Throws std::invalid_argument for an unreadable text.
  [[nodiscard]] static QColor ParseColor(const QString& colour,
                                         std::optional<std::uint8_t> alpha = std::nullopt);
  // A solid brush is its colour.
  [[nodiscard]] static QColor MakeBrush(const QString& colour,
                                        std::optional<std::uint8_t> alpha = std::nullopt);
  // Top left to bottom right, the middle stop at 0.55, all stops opaque.
  [[nodiscard]] static ThemeGradient MakeDiagonalGradient(const QString& start, const QString& middle,
                                                          const QString& end);

private:
  QString name{};
  QString displayName{};
  bool isDark{false};
  QString paneBackground{};
  QString hoverBackground{};
  QString selectedBackground{};
  QString paneCardBackground{};
  QString paneMutedText{};
  QString accent{};
  QString accentDark{};
  QString backgroundStart{};
  QString backgroundMiddle{};
  QString backgroundEnd{};
  QString glow1{};
  QString glow2{};
  QString glow3{};
  std::uint8_t glowAlpha{DefaultGlowAlpha};
  QString darkSurface{QString::fromLatin1(SurfaceColor)};
};

}  // namespace Quorvex
