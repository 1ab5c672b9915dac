#pragma once

#include <QtGui/QColor>

#include <algorithm>
#include <cmath>

namespace Quorvex::Testing {

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white), as the
// WCAG contrast rules define it.
inline double RelativeLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio of two opaque colours: 1 (the same) to 21 (black on white).
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// colour painted over an opaque background, by its alpha.
inline QColor Over(const QColor& colour, const QColor& background)
{
    const double a = colour.alphaF();
    return QColor::fromRgbF(static_cast<float>(colour.redF() * a + background.redF() * (1 - a)),
                            static_cast<float>(colour.greenF() * a + background.greenF() * (1 - a)),
                            static_cast<float>(colour.blueF() * a + background.blueF() * (1 - a)));
}

} // namespace Quorvex::Testing
