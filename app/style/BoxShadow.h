#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QStringView>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

namespace Quorvex {

// One shadow of a card: offsets, blur and spread in device-independent units.
// Shadow texts use the usual box-shadow syntax, a comma-separated list of
// "[inset] <x> <y> [<blur> [<spread>]] <colour>" with #AARRGGBB colours.
class BoxShadow final {
    Q_GADGET
    QML_VALUE_TYPE(boxShadow)
    Q_PROPERTY(double OffsetX MEMBER OffsetX FINAL)
    Q_PROPERTY(double OffsetY MEMBER OffsetY FINAL)
    Q_PROPERTY(double Blur MEMBER Blur FINAL)
    Q_PROPERTY(double Spread MEMBER Spread FINAL)
    Q_PROPERTY(QColor Color MEMBER Color FINAL)
    Q_PROPERTY(bool IsInset MEMBER IsInset FINAL)

public:
    double OffsetX {};
    double OffsetY {};
    double Blur {};
    double Spread {};
    QColor Color {};
    bool IsInset {};

    // Throws std::invalid_argument naming the offending part when the text is not a shadow list.
    [[nodiscard]] static QList<BoxShadow> ParseList(QStringView text);
    // The same list as QML sees it: a list of boxShadow values.
    [[nodiscard]] static QVariantList ToVariantList(const QList<BoxShadow>& shadows);

    friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

} // namespace Quorvex

Q_DECLARE_METATYPE(Quorvex::BoxShadow)
