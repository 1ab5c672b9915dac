#pragma once

// Conversions between the core library's value types and the Qt types that
// views bind to. The core stays free of Qt; these live on the client side.

#include "app/viewmodels/ShownText.h"
#include "core/foundation/DateTime.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <boost/describe.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quorvex {

[[nodiscard]] inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline QString ToQString(const std::string& text)
{
    return ToQString(std::string_view(text));
}

[[nodiscard]] inline QString ToQString(const char* text)
{
    return ToQString(std::string_view(text));
}

// None becomes a null QString, so that it can travel back as none.
[[nodiscard]] inline QString ToQString(const std::optional<std::string>& text)
{
    return text ? ToQString(*text) : QString();
}

[[nodiscard]] inline std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

// A null QString becomes none, any other text (also the empty one) a text.
[[nodiscard]] inline std::optional<std::string> ToOptionalStdString(const QString& text)
{
    if (text.isNull()) {
        return std::nullopt;
    }
    return text.toStdString();
}

// Local wall-clock time as the core keeps it, as a local QDateTime.
[[nodiscard]] inline QDateTime ToQDateTime(Core::DateTime value)
{
    using namespace std::chrono;
    const auto day = floor<days>(value);
    const year_month_day date {day};
    const auto sinceMidnight = duration_cast<milliseconds>(value - day);
    const hh_mm_ss<milliseconds> time {sinceMidnight};
    return QDateTime(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day()))),
                     QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                           static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count())),
                     Qt::LocalTime);
}

namespace RecordValuesDetail {

template <class T> struct IsOptional : std::false_type {
};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {
};

template <class T> struct IsSharedPtr : std::false_type {
};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
};

template <class T> struct IsVector : std::false_type {
};
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {
};

template <class T> struct IsStringMap : std::false_type {
};
template <class U, class C, class A> struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {
};

} // namespace RecordValuesDetail

namespace RecordValuesDetail {

// Shown: texts pass the cut of the texts a view shows; otherwise they stay
// whole, for values a person edits and sends back.
template <bool Shown, class T> [[nodiscard]] QVariant Convert(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if constexpr (Shown) {
            return ShownText::Of(std::string_view(value));
        } else {
            return ToQString(value);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        return QVariant(value);
    } else if constexpr (std::is_enum_v<T>) {
        return QVariant(static_cast<qint64>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return QVariant(static_cast<qlonglong>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return QVariant(static_cast<int>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return QVariant(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, Core::DateTime>) {
        return ToQDateTime(value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return value ? Convert<Shown>(*value) : QVariant();
    } else if constexpr (IsVector<T>::value) {
        QVariantList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (const auto& item : value) {
            list.append(Convert<Shown>(item));
        }
        return list;
    } else if constexpr (IsStringMap<T>::value) {
        QVariantMap map;
        for (const auto& [key, item] : value) {
            map.insert(ToQString(key), Convert<Shown>(item));
        }
        return map;
    } else {
        return QVariant::fromValue(value);
    }
}

} // namespace RecordValuesDetail

// The value of one record field as a view sees it: texts as QString (none as
// an invalid QVariant), cut to what a view shows (ShownText), integers, flags
// and numbers as themselves, date-times as local QDateTime, enumerations as
// their integer value, lists and maps as QVariantList / QVariantMap, nested
// records as the record itself (a registered meta-type, opaque to QML but
// handed back to C++ intact).
template <class T> [[nodiscard]] QVariant ToVariant(const T& value)
{
    return RecordValuesDetail::Convert<true>(value);
}

// The same for a value a person edits and sends back: texts stay whole.
template <class T> [[nodiscard]] QVariant ToEditableVariant(const T& value)
{
    return RecordValuesDetail::Convert<false>(value);
}

} // namespace Quorvex
