/*
 * Derives a theme's swatch brushes from its stored colours. The preview methods read the members
 * and pass them to the static helpers, which return new values and leave the theme unchanged.
 * Solid swatches go through MakeBrush and the background through MakeDiagonalGradient, while
 * ParseColor turns text into a colour without touching any theme.
 */
#include "app/style/ColorTheme.h"

#include <stdexcept>

namespace Quorvex {
namespace {

// Alphas out of 255: 0xCC is 204, or 80 % opaque; 0xE6 is 230, about 90 %; 0xAA is 170, about 67
// %.
constexpr std::uint8_t SurfacePreviewAlphaDark = 0xCC;
constexpr std::uint8_t SurfacePreviewAlphaLight = 0xE6;
constexpr std::uint8_t GlowPreviewAlpha = 0xAA;
constexpr double DiagonalMiddleOffset = 0.55;

} // namespace

ColorTheme::ColorTheme(QObject* parent)
    : QObject(parent)
{
}

QColor ColorTheme::PanePreviewBrush() const
{
    return MakeBrush(paneBackground);
}

QColor ColorTheme::AccentPreviewBrush() const
{
    return MakeBrush(accent);
}

ThemeGradient ColorTheme::BackgroundPreviewBrush() const
{
    return MakeDiagonalGradient(backgroundStart, backgroundMiddle, backgroundEnd);
}

QColor ColorTheme::SurfacePreviewBrush() const
{
    // Light themes all share the fixed card surface, whatever the theme names as its own.
    return isDark ? MakeBrush(darkSurface, SurfacePreviewAlphaDark)
                  : MakeBrush(QColor::fromRgb(SurfaceColor), SurfacePreviewAlphaLight);
}

QColor ColorTheme::GlowPreviewBrush() const
{
    return MakeBrush(glow1, GlowPreviewAlpha);
}

QColor ColorTheme::ParseColor(const QString& colour, std::optional<std::uint8_t> alpha)
{
    QColor parsed = QColor::fromString(colour);
    // QColor reports unreadable text through an invalid colour, not an exception, so the check has
    // to be made here.
    if (!parsed.isValid()) {
        throw std::invalid_argument("Invalid colour text \"" + colour.toStdString() + "\"");
    }
    if (alpha) {
        parsed.setAlpha(*alpha);
    }
    return parsed;
}

QColor ColorTheme::MakeBrush(const QColor& colour, std::optional<std::uint8_t> alpha)
{
    QColor brush = colour;
    // Tests whether an alpha was given, not its value: 0 makes the brush fully transparent, while
    // nullopt keeps the colour's own alpha.
    if (alpha) {
        brush.setAlpha(*alpha);
    }
    return brush;
}

ThemeGradient ColorTheme::MakeDiagonalGradient(const QColor& start, const QColor& middle, const QColor& end)
{
    return ThemeGradient::Linear(
        QPointF(0.0, 0.0), QPointF(1.0, 1.0),
        {{0.0, MakeBrush(start, 0xFF)}, {DiagonalMiddleOffset, MakeBrush(middle, 0xFF)}, {1.0, MakeBrush(end, 0xFF)}});
}

} // namespace Quorvex
