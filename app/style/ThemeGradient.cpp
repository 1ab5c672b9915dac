/*
 * Builds gradient values whose geometry is relative to the painted area and hands the stops on in
 * two forms: maps for QML, and a QGradient for painters once a real rectangle is known. Each
 * factory fills only the geometry of its own kind; the other kind's fields keep their defaults.
 */
#include "app/style/ThemeGradient.h"

#include <algorithm>

#include <QtCore/QVariantMap>

namespace Quorvex {

ThemeGradient ThemeGradient::Linear(QPointF start, QPointF end, QList<Stop> stops)
{
    ThemeGradient gradient;
    gradient.kind = Kind::Linear;
    gradient.start = start;
    gradient.end = end;
    gradient.stops = std::move(stops);
    return gradient;
}

ThemeGradient ThemeGradient::Radial(QPointF center, double radius, QList<Stop> stops)
{
    ThemeGradient gradient;
    gradient.kind = Kind::Radial;
    gradient.center = center;
    gradient.radius = radius;
    gradient.stops = std::move(stops);
    return gradient;
}

QVariantList ThemeGradient::StopList() const
{
    QVariantList list;
    list.reserve(stops.size());
    for (const Stop& stop : stops) {
        list.append(QVariantMap {{QStringLiteral("position"), stop.Offset}, {QStringLiteral("color"), stop.Color}});
    }
    return list;
}

QColor ThemeGradient::ColorAt(int index) const
{
    return index >= 0 && index < stops.size() ? stops[index].Color : QColor {};
}

double ThemeGradient::OffsetAt(int index) const
{
    return index >= 0 && index < stops.size() ? stops[index].Offset : 0.0;
}

// The rectangle's origin is added after scaling. For an area 200 wide and 100 high at (10, 20),
// the relative point (0.5, 0.5) becomes (110, 70), and a relative radius of 0.5 becomes 50.
QGradient ThemeGradient::ToGradient(const QRectF& area) const
{
    const auto at = [&area](QPointF relative) {
        return QPointF(area.left() + relative.x() * area.width(), area.top() + relative.y() * area.height());
    };
    QGradient gradient;
    if (kind == Kind::Radial) {
        // A relative radius follows the area's shorter side, so the glow stays round.
        gradient = QRadialGradient(at(center), radius * std::min(area.width(), area.height()));
    } else {
        gradient = QLinearGradient(at(start), at(end));
    }
    // Without stops this adds nothing, and Qt then paints its default black to white.
    for (const Stop& stop : stops) {
        gradient.setColorAt(stop.Offset, stop.Color);
    }
    return gradient;
}

} // namespace Quorvex
