#pragma once

// One JSON codec, hash and text form for every described record, class and
// enumeration of the library, so that no type carries hand-written JSON.

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

#include <boost/core/demangle.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvex::Core {

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects that reading JSON accepts: far
// above any record's depth, and low enough that every walk over a value read
// (writing, hashing, copying) stays well within the stack.
inline constexpr std::size_t JsonNestingLimit = 512;

// A JSON text or value that does not have the shape of the type asked for.
class JsonError : public std::runtime_error {
public:
    JsonError(std::string path, const std::string& problem);

    // Where the problem is, as "$", "$.member" or "$.list[2].member".
    [[nodiscard]] const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

namespace JsonDetail {

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
concept DescribedEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

template <class T> struct IsOptional : std::false_type {
};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {
};

template <class T> struct IsVector : std::false_type {
};
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {
};

// Read-only views of a list (a page's lines), written like a vector.
template <class T> struct IsSpan : std::false_type {
};
template <class U, std::size_t N> struct IsSpan<std::span<U, N>> : std::true_type {
};

// Other read-only lists of texts (a page's lines as views), written the same.
template <class T>
concept IsListView =
    std::ranges::random_access_range<const T> && std::is_same_v<std::ranges::range_value_t<const T>, std::string_view>;

template <class T> struct IsStringMap : std::false_type {
};
template <class U, class C, class A> struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {
};

template <class T> struct IsSharedPtr : std::false_type {
};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
};

template <class T>
inline constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// The JSON name of a member: its declared name with the first letter lower-cased.
std::string CamelCase(std::string_view name);
// Member names match ignoring ASCII letter case.
bool NameMatches(std::string_view declared, std::string_view given);

// The text as valid UTF-8: every ill-formed sequence (the longest start of a
// sequence that cannot be completed, or a lone byte) becomes U+FFFD.
std::string ValidUtf8(std::string_view text);
[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

inline std::size_t Combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T> std::string TypeName()
{
    std::string name = boost::core::demangle(typeid(T).name());
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// ---- Reading ---------------------------------------------------------------
//
// JSON is read in one pass over the text: the library's parser reports each
// value as it meets it, and the value goes straight into the field it is
// for. No document tree is built (except for a target of type Json), so
// reading a wide object is linear and nothing recurses over the input.

enum class ValueKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Object, Array };

// One JSON value as the reader meets it: a scalar, or the start of an object
// or an array whose contents follow.
struct Value final {
    ValueKind Kind {ValueKind::Null};
    bool Boolean {};
    std::int64_t Integer {};
    std::uint64_t Unsigned {};
    double Float {};
    std::string* Text {}; // String
    // Float read from text: the number as written, which a double may not
    // hold exactly (9223372036854775807.0, 1.0000000000000000001).
    const std::string* Number {};
};

class Reader;
// Stores a value into the object at target, which has the type the function
// was made for.
using AcceptFn = void (*)(void* target, Value& value, Reader& reader);

// One described member of a record or class.
struct MemberEntry final {
    std::string JsonName; // camel case: what paths show
    std::string Folded; // lower-case ASCII: what JSON names are matched with
    std::size_t Index {}; // declaration order
    AcceptFn Accept {};
    void* (*Address)(void* object) {};
};

// The described members of one type, with an index from JSON name to member,
// built once per type.
class RecordTable final {
public:
    RecordTable(std::vector<MemberEntry> members, void (*complete)(void*, std::uint64_t));

    // The member a JSON name stands for, ignoring ASCII letter case; null when
    // there is none. With two members of one folded name, the first declared.
    [[nodiscard]] const MemberEntry* Find(std::string_view name) const noexcept;
    // Called after an object was read, with the members found; may be null.
    void (*Complete)(void* object, std::uint64_t found) {};

private:
    std::vector<MemberEntry> members_;
    std::vector<std::uint8_t> buckets_; // member position + 1; 0 is empty
    std::size_t mask_ {};
};

struct ArrayOps final {
    void* (*Append)(void* array) {};
    AcceptFn Element {};
};

struct MapOps final {
    void* (*Entry)(void* map, const std::string& key) {};
    AcceptFn Element {};
};

// Receives the parser's events and routes each value to its target. Errors
// of shape are recorded (the first one counts) and the text is still parsed
// to its end, so that text that is not JSON at all is reported as such.
class Reader final {
public:
    Reader(void* root, AcceptFn accept) noexcept
        : root_(root)
        , rootAccept_(accept)
    {
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    // Reads JSON text into the root; throws JsonError.
    void ReadText(std::string_view text);
    // Reads a JSON value into the root, as if it were given as text; throws
    // JsonError.
    void ReadValue(const Json& json);

    // For the accept functions: the value at hand does not fit its target.
    void Fail(const std::string& problem);
    // Whether the target of the value at hand still holds what its owner's
    // constructor put there (not a value read earlier from a repeated member).
    [[nodiscard]] bool SlotIsFresh() const noexcept { return slotFresh_; }
    // The value at hand is an object or array read into this target.
    void PushRecord(void* record, const RecordTable& table);
    void PushArray(void* array, const ArrayOps& ops);
    void PushMap(void* map, const MapOps& ops);
    void PushJson(Json* container);

    // The event interface of the JSON library's parser.
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error);

private:
    enum class FrameKind : std::uint8_t { Record, Array, Map, JsonObject, JsonArray, SkipObject, SkipArray };

    // One open object or array.
    struct Frame {
        FrameKind Kind {};
        void* Target {};
        const RecordTable* Table {};
        const ArrayOps* Array {};
        const MapOps* Map {};
        bool Fresh {}; // records: the record's own target was fresh
        // Records and JSON objects: where the member named last goes.
        void* Slot {};
        AcceptFn SlotAccept {};
        bool SlotFresh {};
        const MemberEntry* Member {}; // records: the member named last; null when unknown
        std::uint64_t Found {}; // records: members found so far
        std::size_t Count {}; // arrays: values begun so far
        std::string Key; // the name given last, where it is not a member's
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> Members; // wide JSON objects
    };

    struct Slot {
        void* Target;
        AcceptFn Accept;
    };

    static void AcceptSkipped(void* target, Value& value, Reader& reader);

    bool Dispatch(Value& value);
    Slot BeginValue();
    Frame& Push(FrameKind kind, void* target);
    // Records the nesting error when one more level would pass the limit.
    bool LimitReached();
    bool End();
    void JsonMemberSlot(Frame& frame, const std::string& name);
    void Finish();
    // The path of the value at hand; pending: the top array's next value,
    // which has not begun yet.
    [[nodiscard]] std::string CurrentPath(bool pending = false) const;

    void* root_;
    AcceptFn rootAccept_;
    std::size_t textSize_ {};
    std::vector<Frame> frames_;
    std::size_t depth_ {};
    bool slotFresh_ {true};
    bool failed_ {}; // a shape error was recorded: the rest is only parsed
    bool stopped_ {}; // the nesting limit was reached: parsing stops
    std::optional<JsonError> error_;
    std::optional<JsonError> syntaxError_;
};

// Scalars, in the library (never throw; report through the reader).
bool ReadInteger(const Value& value, Reader& reader, std::int64_t min, std::int64_t max, std::int64_t& out);
bool ReadDouble(const Value& value, Reader& reader, double& out);
void ReadDateTime(const Value& value, Reader& reader, DateTime& out);
void AcceptJson(void* target, Value& value, Reader& reader);
std::string DescribeValue(const Value& value);

template <class T> inline constexpr bool ReadsWithStart = Described<T>&& std::is_constructible_v<T, JsonReadStart>;

// A fresh object to read into.
template <class T> T NewValue()
{
    if constexpr (ReadsWithStart<T>) {
        return T(JsonReadStart {});
    } else {
        return T {};
    }
}

template <class T> std::shared_ptr<T> NewShared()
{
    if constexpr (ReadsWithStart<T>) {
        return std::make_shared<T>(JsonReadStart {});
    } else {
        return std::make_shared<T>();
    }
}

template <class T> void Accept(void* target, Value& value, Reader& reader);

template <class T> void AcceptEnum(T& out, const Value& value, Reader& reader)
{
    using U = std::underlying_type_t<T>;
    std::int64_t number = 0;
    if (value.Kind == ValueKind::String) {
        const std::string& text = *value.Text;
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto d) {
            if (!found && NameMatches(d.name, text)) {
                out = d.value;
                found = true;
            }
        });
        if (found) {
            return;
        }
        if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
            if (ReadInteger(value, reader, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), number)) {
                out = static_cast<T>(static_cast<U>(number));
            }
            return;
        }
        reader.Fail("\"" + text + "\" is not a member of " + TypeName<T>());
        return;
    }
    if (value.Kind == ValueKind::Integer || value.Kind == ValueKind::Unsigned || value.Kind == ValueKind::Float) {
        if (ReadInteger(value, reader, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), number)) {
            out = static_cast<T>(static_cast<U>(number));
        }
        return;
    }
    reader.Fail("expected a member name of " + TypeName<T>() + ", got " + DescribeValue(value));
}

template <class T> void* AppendNew(void* array)
{
    auto& items = *static_cast<T*>(array);
    if constexpr (ReadsWithStart<typename T::value_type>) {
        items.emplace_back(JsonReadStart {});
    } else {
        items.emplace_back();
    }
    return &items.back();
}

template <class T> const ArrayOps& ArrayOpsOf()
{
    static const ArrayOps ops {&AppendNew<T>, &Accept<typename T::value_type>};
    return ops;
}

template <class T> void* MapEntry(void* map, const std::string& key)
{
    auto& entries = *static_cast<T*>(map);
    // A repeated key: the last value counts.
    const auto placed = entries.insert_or_assign(key, NewValue<typename T::mapped_type>());
    return &placed.first->second;
}

template <class T> const MapOps& MapOpsOf()
{
    static const MapOps ops {&MapEntry<T>, &Accept<typename T::mapped_type>};
    return ops;
}

template <class T, class D> void* MemberAddress(void* object)
{
    return &(static_cast<T*>(object)->*D::pointer);
}

template <class T> void CompleteRead(void* object, std::uint64_t found)
{
    static_cast<T*>(object)->CompleteJsonRead(JsonMembersRead<T>(found));
}

template <class T> const RecordTable& TableOf()
{
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    static_assert(boost::mp11::mp_size<Members>::value <= 64, "a record read from JSON has at most 64 members");
    static const RecordTable table = [] {
        std::vector<MemberEntry> members;
        boost::mp11::mp_for_each<Members>([&](auto d) {
            using D = decltype(d);
            using M = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
            MemberEntry entry;
            entry.JsonName = CamelCase(d.name);
            entry.Index = members.size();
            entry.Accept = &Accept<M>;
            entry.Address = &MemberAddress<T, D>;
            members.push_back(std::move(entry));
        });
        void (*complete)(void*, std::uint64_t) = nullptr;
        if constexpr (requires(T & value) { value.CompleteJsonRead(JsonMembersRead<T>(0)); }) {
            complete = &CompleteRead<T>;
        }
        return RecordTable(std::move(members), complete);
    }();
    return table;
}

template <class T> void Accept(void* target, Value& value, Reader& reader)
{
    T& out = *static_cast<T*>(target);
    if constexpr (std::is_same_v<T, Json>) {
        AcceptJson(target, value, reader);
    } else if constexpr (IsOptional<T>::value) {
        using U = typename T::value_type;
        if (value.Kind == ValueKind::Null) {
            out.reset();
            return;
        }
        if constexpr (ReadsWithStart<U>) {
            out.emplace(JsonReadStart {});
        } else {
            out.emplace();
        }
        Accept<U>(&*out, value, reader);
    } else if constexpr (IsSharedPtr<T>::value) {
        using U = std::remove_const_t<typename T::element_type>;
        if (value.Kind == ValueKind::Null) {
            out.reset();
            return;
        }
        if constexpr (!std::is_const_v<typename T::element_type>) {
            // The sub-object its owner's constructor just made: read into it
            // rather than make another and throw this one away.
            if (out && out.use_count() == 1 && reader.SlotIsFresh()) {
                Accept<U>(out.get(), value, reader);
                return;
            }
        }
        std::shared_ptr<U> made = NewShared<U>();
        U* raw = made.get();
        out = std::move(made);
        Accept<U>(raw, value, reader);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.Kind != ValueKind::Boolean) {
            reader.Fail("expected true or false, got " + DescribeValue(value));
            return;
        }
        out = value.Boolean;
    } else if constexpr (IsInteger<T>) {
        std::int64_t number = 0;
        if (ReadInteger(value, reader, std::numeric_limits<T>::min(),
                        static_cast<std::int64_t>(std::numeric_limits<T>::max()), number)) {
            out = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (ReadDouble(value, reader, number)) {
            out = static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.Kind == ValueKind::String) {
            out.assign(*value.Text);
        } else if (value.Kind == ValueKind::Null) {
            out.clear();
        } else {
            reader.Fail("expected a string, got " + DescribeValue(value));
        }
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ReadDateTime(value, reader, out);
    } else if constexpr (DescribedEnum<T>) {
        AcceptEnum(out, value, reader);
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (value.Kind == ValueKind::Null) {
            return;
        }
        if (value.Kind != ValueKind::Array) {
            reader.Fail("expected an array, got " + DescribeValue(value));
            return;
        }
        reader.PushArray(&out, ArrayOpsOf<T>());
    } else if constexpr (IsStringMap<T>::value) {
        out.clear();
        if (value.Kind == ValueKind::Null) {
            return;
        }
        if (value.Kind != ValueKind::Object) {
            reader.Fail("expected an object, got " + DescribeValue(value));
            return;
        }
        reader.PushMap(&out, MapOpsOf<T>());
    } else if constexpr (Described<T>) {
        if (value.Kind != ValueKind::Object) {
            reader.Fail("expected an object, got " + DescribeValue(value));
            return;
        }
        reader.PushRecord(&out, TableOf<T>());
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// ---- Writing ---------------------------------------------------------------

template <class T> Json Write(const T& value);

template <class T> Json WriteEnum(T value)
{
    const char* name = boost::describe::enum_to_string(value, nullptr);
    if (name != nullptr) {
        return Json(name);
    }
    // Values outside the declared members are carried unchanged.
    return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
}

template <class T> Json WriteObject(const T& value)
{
    Json object = Json::object();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto d) { object[CamelCase(d.name)] = Write(value.*d.pointer); });
    // Computed members: written after the fields, never read back.
    boost::mp11::mp_for_each<
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>>([&](auto d) {
        if constexpr (std::is_invocable_v<decltype(d.pointer), const T&>) {
            object[CamelCase(d.name)] = Write(std::invoke(d.pointer, value));
        }
    });
    return object;
}

// A text as a JSON string; bytes that are not UTF-8 (a job text in a legacy
// code page) become U+FFFD rather than fail the whole record.
inline Json WriteText(std::string_view text)
{
    return IsValidUtf8(text) ? Json(std::string(text)) : Json(ValidUtf8(text));
}

template <class T> Json Write(const T& value)
{
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (IsInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return WriteText(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(FormatIso8601(value));
    } else if constexpr (DescribedEnum<T>) {
        return WriteEnum(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value || IsSpan<T>::value || IsListView<T>) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(Write(item));
        }
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(value.size());
        // The map's keys are distinct already: no search for an equal one.
        for (const auto& [key, item] : value) {
            members.emplace_back(IsValidUtf8(key) ? key : ValidUtf8(key), Write(item));
        }
        return object;
    } else if constexpr (Described<T>) {
        return WriteObject(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// The text as a JSON value, read as FromJson<Json> reads it.
Json Parse(std::string_view text);

template <class T> std::size_t Hash(const T& value)
{
    if constexpr (IsOptional<T>::value) {
        return value ? Hash(*value) : 0;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Lists, maps and other objects inside a record count by identity.
        return value ? std::hash<const void*> {}(value.get()) : 0;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return std::hash<std::int64_t> {}(value.time_since_epoch().count());
    } else if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>> {}(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value || IsStringMap<T>::value) {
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
        std::size_t seed = std::hash<std::string_view> {}(typeid(T).name());
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto d) { seed = Combine(seed, Hash(value.*d.pointer)); });
        return seed;
    } else if constexpr (std::is_same_v<T, Json>) {
        return std::hash<Json> {}(value);
    } else {
        return std::hash<T> {}(value);
    }
}

template <class T> void AppendText(std::string& out, const T& value)
{
    if constexpr (IsOptional<T>::value) {
        if (value) {
            AppendText(out, *value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value) {
            if constexpr (Described<std::remove_const_t<typename T::element_type>>) {
                AppendText(out, *value);
            } else {
                out += TypeName<std::remove_const_t<typename T::element_type>>();
            }
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out += FormatIso8601(value);
    } else if constexpr (DescribedEnum<T>) {
        out += Write(value).dump();
    } else if constexpr (Described<T>) {
        out += TypeName<T>();
        out += " { ";
        bool first = true;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto d) {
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

template <class T> Json ToJsonValue(const T& value)
{
    return JsonDetail::Write(value);
}

// Compact JSON text. Never fails on bytes that are not UTF-8: they are
// written as U+FFFD.
template <class T> std::string ToJson(const T& value)
{
    return JsonDetail::Write(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads a value; every input that does not fit T ends in JsonError naming the
// path of the first misfit.
template <class T> T FromJsonValue(const Json& json)
{
    T value = JsonDetail::NewValue<T>();
    JsonDetail::Reader reader(&value, &JsonDetail::Accept<T>);
    reader.ReadValue(json);
    return value;
}

template <class T> T FromJson(std::string_view text)
{
    T value = JsonDetail::NewValue<T>();
    JsonDetail::Reader reader(&value, &JsonDetail::Accept<T>);
    reader.ReadText(text);
    return value;
}

// Equal values have equal hashes within one run; lists and maps inside a
// record contribute their identity, as their equality does.
template <class T> std::size_t HashOf(const T& value)
{
    return JsonDetail::Hash(value);
}

// The type name and the public members with their values, for logs and test
// messages; nothing parses it.
template <class T> std::string ToText(const T& value)
{
    std::string out;
    JsonDetail::AppendText(out, value);
    return out;
}

template <class T>
requires JsonDetail::Described<T> || JsonDetail::DescribedEnum<T> std::ostream& operator<<(std::ostream& stream,
                                                                                           const T& value)
{
    return stream << ToText(value);
}

} // namespace Quorvex::Core

// Every described record (a type with value equality) hashes as HashOf does.
template <class T>
requires Quorvex::Core::JsonDetail::Described<T> && std::equality_comparable<T>
struct std::hash<T> {
    std::size_t operator()(const T& value) const { return Quorvex::Core::HashOf(value); }
};
