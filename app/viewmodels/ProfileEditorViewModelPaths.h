#pragma once

// Read and write access by member path ("Criteria.QueuePattern") to the
// plain profile classes, which the editor's inputs bind to without change
// notification. Only leaf members of the kinds an input edits are reachable:
// texts, integers, flags and enumerations.

#include "app/viewmodels/RecordValues.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Quorvex::ProfileEditorPaths {

namespace Detail {

template <class T> struct IsSharedPtr : std::false_type {
};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
};

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

// First segment of path and the rest after the first dot (empty when none).
inline std::pair<QStringView, QStringView> SplitPath(QStringView path)
{
    const auto dot = path.indexOf(u'.');
    if (dot < 0) {
        return {path, {}};
    }
    return {path.left(dot), path.mid(dot + 1)};
}

template <class T> bool AssignLeaf(T& target, const QVariant& value)
{
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (!value.isValid() || value.isNull()) {
            target.reset();
        } else if (value.canConvert<QString>()) {
            target = value.toString().toStdString();
        } else {
            return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.canConvert<QString>()) {
            return false;
        }
        target = value.toString().toStdString();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.typeId() != QMetaType::Bool) {
            return false;
        }
        target = value.toBool();
        return true;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_enum_v<T>) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        target = static_cast<T>(static_cast<std::int32_t>(number));
        return true;
    } else {
        return false;
    }
}

template <class T>
constexpr bool IsLeaf = std::is_same_v<T, std::optional<std::string>> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_enum_v<T>;

} // namespace Detail

// The value at path below object, or an invalid value when the path names no
// leaf member (or passes through a missing sub-object).
template <class T> [[nodiscard]] QVariant Read(const T& object, QStringView path)
{
    const auto [head, rest] = Detail::SplitPath(path);
    QVariant result;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        if (head != QLatin1String(member.name)) {
            return;
        }
        using Member = std::remove_cvref_t<decltype(object.*member.pointer)>;
        const auto& value = object.*member.pointer;
        if constexpr (Detail::IsLeaf<Member>) {
            if (rest.isEmpty()) {
                // Edited and saved: never cut.
                result = ToEditableVariant(value);
            }
        } else if constexpr (Detail::IsSharedPtr<Member>::value) {
            if constexpr (Detail::Described<typename Member::element_type>) {
                if (value && !rest.isEmpty()) {
                    result = Read(*value, rest);
                }
            }
        } else if constexpr (Detail::Described<Member>) {
            if (!rest.isEmpty()) {
                result = Read(value, rest);
            }
        }
    });
    return result;
}

// Stores value at path below object; false (nothing changed) when the path
// names no leaf member or the value does not fit it.
template <class T> bool Write(T& object, QStringView path, const QVariant& value)
{
    const auto [head, rest] = Detail::SplitPath(path);
    bool written = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        if (head != QLatin1String(member.name)) {
            return;
        }
        using Member = std::remove_cvref_t<decltype(object.*member.pointer)>;
        auto& target = object.*member.pointer;
        if constexpr (Detail::IsLeaf<Member>) {
            if (rest.isEmpty()) {
                written = Detail::AssignLeaf(target, value);
            }
        } else if constexpr (Detail::IsSharedPtr<Member>::value) {
            if constexpr (Detail::Described<typename Member::element_type>) {
                if (target && !rest.isEmpty()) {
                    written = Write(*target, rest, value);
                }
            }
        } else if constexpr (Detail::Described<Member>) {
            if (!rest.isEmpty()) {
                written = Write(target, rest, value);
            }
        }
    });
    return written;
}

} // namespace Quorvex::ProfileEditorPaths
