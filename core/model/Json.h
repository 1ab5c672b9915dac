/*
 * Converts values to JSON and back, hashes them and prints them, choosing the branch for each type
 * at compile time and walking records through their Boost.Describe member lists. ToJson goes
 * through Write, which calls itself for members and elements, and then dumps the tree. FromJson
 * parses the text, starts from a value-initialized T and lets Read fill it in place, while the
 * path grows from "$" so that the first mismatch throws a JsonError saying where it is. Hash and
 * AppendText recurse over the same public members. A new kind of type needs a branch in Write and
 * in Read, or using it there does not compile.
 */
#pragma once

// One JSON codec, hash and text form for every described record, class and
// enumeration of the library, so that no type carries hand-written JSON.

#include "core/model/DateTime.h"
#include "core/model/Describe.h"

#include <boost/core/demangle.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Quorvex::Core {

using Json = nlohmann::ordered_json;

// A JSON text or value that does not have the shape of the type asked for.
class JsonError : public std::runtime_error {
public:
    // The base class is initialized before path_, so the message is built from path before path is
    // moved away.
    JsonError(std::string path, const std::string& problem)
        : std::runtime_error("JSON " + path + ": " + problem), path_(std::move(path)) {}

    // Where the problem is, as "$", "$.member" or "$.list[2].member".
    [[nodiscard]] const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

namespace JsonDetail {

// True for types with a Boost.Describe description. The branches below test it late, after the
// types that have a form of their own.
template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
concept DescribedEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

// This trait and those after it recognise a template by partial specialization: the general case
// is false and the matching form is true. They match the exact type, so a const-qualified T would
// be false.
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// Read-only views of a list (a page's lines), written like a vector.
template <class T>
struct IsSpan : std::false_type {};
template <class U, std::size_t N>
struct IsSpan<std::span<U, N>> : std::true_type {};

// Only maps with std::string keys match, as JSON object keys are strings. A map with another key
// type has no JSON form.
template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// bool has its own branch in Write and Read. Plain char is left out and has no other branch, so a
// char member fails to compile instead of turning into a number; signed char and unsigned char do
// count as integers.
template <class T>
inline constexpr bool IsInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// The JSON name of a member: its declared name with the first letter lower-cased.
std::string CamelCase(std::string_view name);
// Member names match ignoring ASCII letter case.
bool NameMatches(std::string_view declared, std::string_view given);
std::string Describe(const Json& value);
std::int64_t ReadInteger(const Json& value, const std::string& path, std::int64_t min, std::int64_t max);
double ReadDouble(const Json& value, const std::string& path);

// Mixes one more hash into the seed. The result depends on order, so swapping two members' values
// normally changes it, and a zero value still alters the seed: Combine(0, 0) gives the constant,
// not 0.
inline std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
std::string TypeName() {
    // Cuts everything up to the last "::", so Quorvex::Core::JsonError becomes JsonError. A name
    // without "::" is returned whole.
    std::string name = boost::core::demangle(typeid(T).name());
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Write and Read are declared ahead of their bodies because WriteObject and ReadObject call them
// and are called by them. For members such as int or std::string, argument-dependent lookup would
// not find them in this namespace later.
template <class T>
Json Write(const T& value);
template <class T>
void Read(const Json& json, T& out, const std::string& path);

template <class T>
Json WriteEnum(T value) {
    // Gives the enumerator's name exactly as declared, with no lower-casing, or the nullptr passed
    // as default when no enumerator has this value.
    const char* name = boost::describe::enum_to_string(value, nullptr);
    if (name != nullptr) {
        return Json(name);
    }
    // Values outside the declared members are carried unchanged.
    return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
}

template <class T>
void ReadEnum(const Json& json, T& out, const std::string& path) {
    using U = std::underlying_type_t<T>;
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto d) {
            // The first enumerator whose name matches wins; found makes the remaining ones do
            // nothing, as mp_for_each cannot be left early.
            if (!found && NameMatches(d.name, text)) {
                out = d.value;
                found = true;
            }
        });
        if (found) {
            return;
        }
        // Text that starts like a number is read as the underlying value, so "7" works even if no
        // enumerator is 7, mirroring WriteEnum. Names are tried first, and an enumerator name
        // cannot start with a digit or a minus. The cast to unsigned char is needed because
        // isdigit is undefined for negative arguments.
        if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
            out = static_cast<T>(static_cast<U>(ReadInteger(
                json, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())));
            return;
        }
        throw JsonError(path, "\"" + text + "\" is not a member of " + TypeName<T>());
    }
    if (json.is_number()) {
        // The limits of the underlying type are enforced, but not membership: for an enum over
        // std::uint8_t, 200 is accepted whether declared or not, and 256 throws.
        out = static_cast<T>(static_cast<U>(
            ReadInteger(json, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())));
        return;
    }
    throw JsonError(path, "expected a member name of " + TypeName<T>() + ", got " + Describe(json));
}

template <class T>
Json WriteObject(const T& value) {
    // The ordered JSON type keeps insertion order, so keys come out in the order the members are
    // described. The list holds the type's own public members; those of a base class would need
    // mod_inherited. Empty optionals still get their key, with null.
    Json object = Json::object();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto d) { object[CamelCase(d.name)] = Write(value.*d.pointer); });
    // Computed members: written after the fields, never read back.
    boost::mp11::mp_for_each<
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>>(
        [&](auto d) {
            // Only functions callable on a const object without arguments count as computed
            // members. Other described functions are skipped silently.
            if constexpr (std::is_invocable_v<decltype(d.pointer), const T&>) {
                object[CamelCase(d.name)] = Write(std::invoke(d.pointer, value));
            }
        });
    return object;
}

template <class T>
void ReadObject(const Json& json, T& out, const std::string& path) {
    if (!json.is_object()) {
        throw JsonError(path, "expected an object, got " + Describe(json));
    }
    // The document's keys drive the loop. A key that matches no member is ignored, and a member
    // without a key keeps the value it had in out, which under FromJsonValue is its default.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        bool matched = false;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto d) {
                // Because case is ignored, "pageCount" and "PAGECOUNT" both reach a member
                // PageCount; if both are present, the later one is read over the earlier. Errors
                // name the member as Write would spell it, "$.pageCount", not as the document did.
                if (!matched && NameMatches(d.name, key)) {
                    matched = true;
                    Read(it.value(), out.*d.pointer, path + "." + CamelCase(d.name));
                }
            });
    }
}

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (IsInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(FormatIso8601(value));
    } else if constexpr (DescribedEnum<T>) {
        return WriteEnum(value);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional or a null pointer becomes JSON null, which Read turns back into empty.
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value || IsSpan<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(Write(item));
        }
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) {
            object[key] = Write(item);
        }
        return object;
    } else if constexpr (Described<T>) {
        return WriteObject(value);
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated, not
        // whenever the header is included.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
void Read(const Json& json, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, Json>) {
        out = json;
    } else if constexpr (IsOptional<T>::value) {
        // Null means empty here and is never passed on to the inner type. Otherwise a fresh value
        // is read first and then moved in, so out keeps its old content if the inner Read throws.
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            Read(json, value, path);
            out = std::move(value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            // The pointer may be to const, so the object is built as non-const, filled, and only
            // then handed over as the declared type. Each read makes a new object; one already
            // held by out is not modified.
            auto value = std::make_shared<std::remove_const_t<typename T::element_type>>();
            Read(json, *value, path);
            out = std::move(value);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            throw JsonError(path, "expected true or false, got " + Describe(json));
        }
        out = json.get<bool>();
    } else if constexpr (IsInteger<T>) {
        out = static_cast<T>(ReadInteger(json, path, std::numeric_limits<T>::min(),
                                         static_cast<std::int64_t>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(json, path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Null reads as an empty string, while numbers and booleans are refused rather than
        // converted.
        if (json.is_null()) {
            out.clear();
        } else if (json.is_string()) {
            out = json.get<std::string>();
        } else {
            throw JsonError(path, "expected a string, got " + Describe(json));
        }
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!json.is_string()) {
            throw JsonError(path, "expected a date and time, got " + Describe(json));
        }
        auto value = TryParseIso8601(json.get_ref<const std::string&>());
        if (!value) {
            throw JsonError(path, "\"" + json.get<std::string>() + "\" is not an ISO 8601 date and time");
        }
        out = *value;
    } else if constexpr (DescribedEnum<T>) {
        ReadEnum(json, out, path);
    } else if constexpr (IsVector<T>::value) {
        // The old elements go before anything is checked, so null gives an empty list and a
        // failure partway leaves the elements read so far. The index goes into the path: an error
        // in the third item of "$.list" is reported at "$.list[2]".
        out.clear();
        if (json.is_null()) {
            return;
        }
        if (!json.is_array()) {
            throw JsonError(path, "expected an array, got " + Describe(json));
        }
        out.reserve(json.size());
        std::size_t index = 0;
        for (const auto& item : json) {
            typename T::value_type value{};
            Read(item, value, path + "[" + std::to_string(index++) + "]");
            out.push_back(std::move(value));
        }
    } else if constexpr (IsStringMap<T>::value) {
        out.clear();
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            throw JsonError(path, "expected an object, got " + Describe(json));
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type value{};
            // Map keys are data, so they are stored and shown in the path exactly as written,
            // without the case folding used for member names.
            Read(it.value(), value, path + "." + it.key());
            out.insert_or_assign(it.key(), std::move(value));
        }
    } else if constexpr (Described<T>) {
        ReadObject(json, out, path);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

Json Parse(std::string_view text);

template <class T>
std::size_t Hash(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? Hash(*value) : 0;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Lists, maps and other objects inside a record count by identity.
        return value ? std::hash<const void*>{}(value.get()) : 0;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Hashes the raw tick count since the epoch, so no text formatting is involved.
        return std::hash<std::int64_t>{}(value.time_since_epoch().count());
    } else if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value || IsStringMap<T>::value) {
        // Elements are combined in iteration order, and each map entry adds its key and then its
        // value. An empty list or map hashes to 0.
        std::size_t seed = 0;
        for (const auto& item : value) {
            if constexpr (IsStringMap<T>::value) {
                seed = Combine(seed, Hash(item.first));
                seed = Combine(seed, Hash(item.second));
            } else {
                seed = Combine(seed, Hash(item));
            }
        }
        return seed;
    } else if constexpr (Described<T>) {
        // Starting from the type's name sets apart records of different types that hold the same
        // member values.
        std::size_t seed = std::hash<std::string_view>{}(typeid(T).name());
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto d) { seed = Combine(seed, Hash(value.*d.pointer)); });
        return seed;
    } else if constexpr (std::is_same_v<T, Json>) {
        return std::hash<Json>{}(value);
    } else {
        return std::hash<T>{}(value);
    }
}

template <class T>
void AppendText(std::string& out, const T& value) {
    // Nothing is written for an empty optional or a null pointer, so such a member shows as its
    // name, " = " and no value.
    if constexpr (IsOptional<T>::value) {
        if (value) {
            AppendText(out, *value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value) {
            if constexpr (Described<std::remove_const_t<typename T::element_type>>) {
                AppendText(out, *value);
            } else {
                // A pointer to something other than a described type, such as a list, shows only
                // the type's name, not its contents.
                out += TypeName<std::remove_const_t<typename T::element_type>>();
            }
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must precede the arithmetic branch, since bool is arithmetic and would print as 1 or 0.
        out += value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out += FormatIso8601(value);
    } else if constexpr (DescribedEnum<T>) {
        // Goes through the JSON form, so a declared enumerator appears in double quotes and any
        // other value as a bare number.
        out += Write(value).dump();
    } else if constexpr (Described<T>) {
        out += TypeName<T>();
        out += " { ";
        // Tracks whether a comma is due and how to close: a record Size with members Width 2 and
        // Height 3 gives "Size { Width = 2, Height = 3 }", and one without members gives "Size {
        // }".
        bool first = true;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto d) {
                if (!first) {
                    out += ", ";
                }
                first = false;
                out += d.name;
                out += " = ";
                AppendText(out, value.*d.pointer);
            });
        out += first ? "}" : " }";
    } else if constexpr (std::is_same_v<T, Json>) {
        out += value.dump();
    } else {
        out += TypeName<T>();
    }
}

} // namespace JsonDetail

template <class T>
Json ToJsonValue(const T& value) {
    return JsonDetail::Write(value);
}

template <class T>
std::string ToJson(const T& value) {
    return JsonDetail::Write(value).dump();
}

template <class T>
T FromJsonValue(const Json& json) {
    // T must be default-constructible. Members absent from the JSON keep what this initialization
    // gives them.
    T value{};
    JsonDetail::Read(json, value, "$");
    return value;
}

template <class T>
T FromJson(std::string_view text) {
    return FromJsonValue<T>(JsonDetail::Parse(text));
}

// Equal values have equal hashes within one run; lists and maps inside a
// record contribute their identity, as their equality does.
template <class T>
std::size_t HashOf(const T& value) {
    return JsonDetail::Hash(value);
}

// The type name and the public members with their values, for logs and test
// messages; nothing parses it.
template <class T>
std::string ToText(const T& value) {
    std::string out;
    JsonDetail::AppendText(out, value);
    return out;
}

// The constraint keeps this operator away from types that are not described, which would otherwise
// all match the template.
template <class T>
    requires JsonDetail::Described<T> || JsonDetail::DescribedEnum<T>
std::ostream& operator<<(std::ostream& stream, const T& value) {
    return stream << ToText(value);
}

} // namespace Quorvex::Core

// Every described record (a type with value equality) hashes as HashOf does.
template <class T>
    requires Quorvex::Core::JsonDetail::Described<T> && std::equality_comparable<T>
struct std::hash<T> {
    // Lets described records serve as keys in unordered containers. Records nested in others do
    // not come through here: Hash handles them in its own branch for described types.
    std::size_t operator()(const T& value) const { return Quorvex::Core::HashOf(value); }
};
