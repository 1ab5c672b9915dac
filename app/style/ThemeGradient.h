#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QGradient>
#include <QtQml/qqmlregistration.h>

namespace Quorvex {

// A gradient brush as a value: QML reads its kind, geometry and stops (there
// is no way to hand a C++ QGradient to a QML Gradient), C++ painters turn it
// into a QGradient for a given rectangle.
class ThemeGradient final {
    Q_GADGET
    QML_VALUE_TYPE(themeGradient)
    Q_PROPERTY(Kind Type READ Type CONSTANT FINAL)
    Q_PROPERTY(QPointF Start READ Start CONSTANT FINAL)
    Q_PROPERTY(QPointF End READ End CONSTANT FINAL)
    Q_PROPERTY(QPointF Center READ Center CONSTANT FINAL)
    Q_PROPERTY(double Radius READ Radius CONSTANT FINAL)
    Q_PROPERTY(int Count READ Count CONSTANT FINAL)
    // Each stop as { position: <0..1>, color: <color> }, the shape of a QML GradientStop.
    Q_PROPERTY(QVariantList Stops READ StopList CONSTANT FINAL)

public:
    enum class Kind { Linear, Radial };
    Q_ENUM(Kind)

    struct Stop final {
        double Offset {};
        QColor Color {};
        friend bool operator==(const Stop&, const Stop&) = default;
    };

    ThemeGradient() = default;

    // Start and end are relative to the painted area: (0,0) top left, (1,1) bottom right.
    [[nodiscard]] static ThemeGradient Linear(QPointF start, QPointF end, QList<Stop> stops);
    // Centre and radius are relative to the painted area.
    [[nodiscard]] static ThemeGradient Radial(QPointF center, double radius, QList<Stop> stops);

    [[nodiscard]] Kind Type() const { return kind; }
    [[nodiscard]] QPointF Start() const { return start; }
    [[nodiscard]] QPointF End() const { return end; }
    [[nodiscard]] QPointF Center() const { return center; }
    [[nodiscard]] double Radius() const { return radius; }
    [[nodiscard]] int Count() const { return static_cast<int>(stops.size()); }
    [[nodiscard]] const QList<Stop>& Stops() const { return stops; }
    [[nodiscard]] QVariantList StopList() const;

    // Out-of-range indices give an invalid colour and offset 0 instead of failing a binding.
    Q_INVOKABLE QColor ColorAt(int index) const;
    Q_INVOKABLE double OffsetAt(int index) const;

    // The brush mapped onto an actual rectangle, for QPainter.
    [[nodiscard]] QGradient ToGradient(const QRectF& area) const;

    friend bool operator==(const ThemeGradient&, const ThemeGradient&) = default;

private:
    Kind kind {Kind::Linear};
    QPointF start {0.0, 0.0};
    QPointF end {1.0, 1.0};
    QPointF center {0.5, 0.5};
    double radius {0.5};
    QList<Stop> stops {};
};

} // namespace Quorvex

Q_DECLARE_METATYPE(Quorvex::ThemeGradient)
