// JSON reading and writing of the records the client reads and the server
// sends, compared with a plain model of the record rules that works on the
// JSON library's own parse of the same text:
//
// - text that the library does not take as JSON, or that nests deeper than
//   512 arrays and objects, is refused with JsonError;
// - otherwise every member is matched by name ignoring ASCII case, and every
//   value must fit: an integer member holds exactly the JSON number when
//   that is a whole number within the member's range (written as a number,
//   as digits in a string, or as 2.0 or 1e3), texts are strings (or null),
//   flags true or false, enumerations a member's name in any case or an
//   integer, date-times ISO 8601 text in the years 1 to 9999. The first
//   value in the text that does not fit is refused with JsonError naming its
//   path; what fits is read as exactly the model's value, member by member;
// - what is read writes as the model writes it (compact, declared order,
//   camel-case names, null written, enumerations by name) and reads back as
//   the same value.
//
// The first byte picks the type, the rest is the JSON text. In the text the
// byte 0xf5 (never part of UTF-8) and a count c repeat the byte before them
// c * 256 times, up to 64 KiB of text in all, so that a short input can nest
// deeply. The last choice takes the rest, byte for byte, as a job text to be
// written inside a record.

#include "core/foundation/Json.h"
#include "core/model/EngineSettings.h"
#include "core/model/ExternalTargetModeEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/JobInfo.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ProfileCheckRequest.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerInfo.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

#include "fuzz/DateModel.h"
#include "fuzz/FuzzSupport.h"

#include <boost/core/demangle.hpp>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;
namespace Dates = QuorvexFuzz::Dates;
using LibraryJson = nlohmann::ordered_json;

namespace {

// Arrays and objects inside one another that reading takes; one more is
// refused.
constexpr std::size_t DeepestNesting = 512;

template <class T> std::string Name()
{
    if constexpr (std::is_same_v<T, LibraryJson>)
        return "Json";
    else
        return boost::core::demangle(typeid(T).name());
}

// ---- The library's parse of the text, kept as written: repeated member
// names in their places, and each number that is not an integer as its text.

struct Node {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Object, Array };
    Kind Type = Kind::Null;
    bool Boolean = false;
    std::int64_t Integer = 0;
    std::uint64_t Unsigned = 0;
    std::string Number; // Float: as written
    std::string Text;
    std::vector<std::string> Keys; // Object: the names, in order
    std::vector<Node> Items; // Object: the values of the names; Array: the items
};

enum class Parse : std::uint8_t { Json, NotJson, TooDeep };

class TreeBuilder {
public:
    Node Root;
    Parse Outcome = Parse::Json;

    bool null()
    {
        Place(Node::Kind::Null);
        return true;
    }
    bool boolean(bool value)
    {
        Place(Node::Kind::Boolean).Boolean = value;
        return true;
    }
    bool number_integer(LibraryJson::number_integer_t value)
    {
        Place(Node::Kind::Integer).Integer = value;
        return true;
    }
    bool number_unsigned(LibraryJson::number_unsigned_t value)
    {
        Place(Node::Kind::Unsigned).Unsigned = value;
        return true;
    }
    bool number_float(LibraryJson::number_float_t, const std::string& text)
    {
        Place(Node::Kind::Float).Number = text;
        return true;
    }
    bool string(std::string& value)
    {
        Place(Node::Kind::String).Text = value;
        return true;
    }
    bool binary(LibraryJson::binary_t&)
    {
        Outcome = Parse::NotJson;
        return false;
    }
    bool start_object(std::size_t) { return Open(Node::Kind::Object); }
    bool start_array(std::size_t) { return Open(Node::Kind::Array); }
    bool key(std::string& name)
    {
        key_ = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        Outcome = Parse::NotJson;
        return false;
    }

private:
    // Where the next value goes. The containers above it do not grow while
    // it is open, so the pointers to them stay good.
    Node& Place(Node::Kind kind)
    {
        Node* node = &Root;
        if (!open_.empty()) {
            Node& parent = *open_.back();
            if (parent.Type == Node::Kind::Object)
                parent.Keys.push_back(key_);
            node = &parent.Items.emplace_back();
        }
        node->Type = kind;
        return *node;
    }

    bool Open(Node::Kind kind)
    {
        if (open_.size() == DeepestNesting) {
            Outcome = Parse::TooDeep;
            return false;
        }
        open_.push_back(&Place(kind));
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    std::vector<Node*> open_;
    std::string key_;
};

// ---- What the rules make of a value

template <class T> struct IsOptional : std::false_type {
};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {
};
template <class T> struct IsShared : std::false_type {
};
template <class U> struct IsShared<std::shared_ptr<U>> : std::true_type {
};
template <class T> struct IsList : std::false_type {
};
template <class U> struct IsList<std::vector<U>> : std::true_type {
};
template <class T> struct IsTextMap : std::false_type {
};
template <class U> struct IsTextMap<std::map<std::string, U>> : std::true_type {
};

template <class T> constexpr bool IsRecord = boost::describe::has_describe_members<T>::value;
template <class T> constexpr bool IsEnum = std::is_enum_v<T>&& boost::describe::has_describe_enumerators<T>::value;
template <class T>
constexpr bool IsIntegerMember = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// The first value that does not fit its member.
struct Misfit {
    std::string Path;
    std::string Problem;
};

// A profile read without an identifier gets a fresh one: any, of the GUID
// form.
const std::string AnyIdentifier = "(a fresh identifier)";

bool IsGuidText(const std::optional<std::string>& text)
{
    if (!text || text->size() != 36)
        return false;
    for (std::size_t i = 0; i < 36; ++i) {
        const char c = (*text)[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string JsonNameOf(std::string_view declared)
{
    std::string name(declared);
    if (!name.empty())
        name[0] = LowerAscii(name[0]);
    return name;
}

// A whole number as the exact value of a decimal text (digits with an
// optional minus, fraction and exponent): none when it is not whole; its
// sign and digits when it is (no leading zeros; "0" for zero), or the
// digits "big" when it has more than 20.
struct Whole {
    bool Negative = false;
    std::string Digits;
};

std::optional<Whole> WholeValue(std::string_view text)
{
    std::size_t i = 0;
    const auto digitsFrom = [&] {
        std::string digits;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            digits += text[i++];
        return digits;
    };
    const bool negative = i < text.size() && text[i] == '-';
    i += negative ? 1 : 0;
    const std::string integer = digitsFrom();
    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digitsFrom();
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool minus = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '+' || text[i] == '-') ? 1 : 0;
        for (const char c : digitsFrom())
            exponent = std::min(exponent * 10 + (c - '0'), 100'000'000LL);
        exponent = minus ? -exponent : exponent;
    }
    // All digits, and how many of them stand before the point once the
    // exponent has moved it.
    std::string digits = integer + fraction;
    long long point = static_cast<long long>(integer.size()) + exponent;
    const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, leading);
    point -= static_cast<long long>(leading);
    if (digits.empty())
        return Whole {false, "0"};
    if (point <= 0)
        return std::nullopt; // a digit that is not 0 right of the point
    if (point < static_cast<long long>(digits.size())) {
        if (digits.find_first_not_of('0', static_cast<std::size_t>(point)) != std::string::npos)
            return std::nullopt;
        digits.resize(static_cast<std::size_t>(point));
    } else if (point > 20) {
        return Whole {negative, "big"};
    } else {
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    }
    return Whole {negative, digits};
}

// Whether the whole number lies in [min, max]; its value in out if so.
bool InRange(const Whole& whole, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    if (whole.Digits == "big" || whole.Digits.size() > 19)
        return false;
    const std::string bound = std::to_string(whole.Negative ? min : max);
    const std::string boundDigits = bound[0] == '-' ? bound.substr(1) : bound;
    if (whole.Negative && min >= 0 && whole.Digits != "0")
        return false;
    const bool above = whole.Digits.size() != boundDigits.size() ? whole.Digits.size() > boundDigits.size()
                                                                 : whole.Digits > boundDigits;
    if (above)
        return false;
    out = std::stoll((whole.Negative ? "-" : "") + whole.Digits);
    return true;
}

class Expectation {
public:
    // The value of a member of type T in the node, or a Misfit thrown.
    template <class T> void Read(const Node& node, const std::string& path, T& out);

private:
    template <class T> void ReadInteger(const Node& node, const std::string& path, T& out)
    {
        const std::int64_t min = std::numeric_limits<T>::min();
        const std::int64_t max = static_cast<std::int64_t>(std::numeric_limits<T>::max());
        std::optional<Whole> whole;
        switch (node.Type) {
        case Node::Kind::Integer:
            whole = Whole {node.Integer < 0, std::to_string(node.Integer).substr(node.Integer < 0 ? 1 : 0)};
            break;
        case Node::Kind::Unsigned:
            whole = Whole {false, std::to_string(node.Unsigned)};
            break;
        case Node::Kind::Float:
            whole = WholeValue(node.Number);
            if (!whole)
                throw Misfit {path, "a fraction for an integer"};
            break;
        case Node::Kind::String: {
            const std::string& text = node.Text;
            const std::size_t digits = text.size() - (text.starts_with('-') ? 1 : 0);
            const bool plain =
                digits > 0 && text.find_first_not_of("0123456789", text.size() - digits) == std::string::npos;
            if (!plain)
                throw Misfit {path, "a string of other than digits for an integer"};
            whole = WholeValue(text);
            break;
        }
        default:
            throw Misfit {path, "not a number for an integer"};
        }
        std::int64_t value = 0;
        if (!InRange(*whole, min, max, value))
            throw Misfit {path, "an integer out of range"};
        out = static_cast<T>(value);
    }

    template <class E> void ReadEnum(const Node& node, const std::string& path, E& out)
    {
        using U = std::underlying_type_t<E>;
        if (node.Type == Node::Kind::String) {
            bool found = false;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
                if (!found && SameIgnoringAsciiCase(d.name, node.Text)) {
                    out = d.value;
                    found = true;
                }
            });
            if (found)
                return;
            const std::string& text = node.Text;
            if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '-'))
                throw Misfit {path, "not a member's name"};
        }
        U value {};
        ReadInteger(node, path, value);
        out = static_cast<E>(value);
    }

    template <class T> void ReadRecord(const Node& node, const std::string& path, T& out)
    {
        if (node.Type != Node::Kind::Object)
            throw Misfit {path, "not an object for a record"};
        bool idGiven = false;
        for (std::size_t m = 0; m < node.Keys.size(); ++m) {
            const std::string& name = node.Keys[m];
            const Node& value = node.Items[m];
            bool matched = false;
            boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto d) {
                if (matched || !SameIgnoringAsciiCase(d.name, name))
                    return;
                matched = true;
                using M = std::remove_cvref_t<decltype(out.*d.pointer)>;
                M member = Fresh<M>();
                Read(value, path + "." + JsonNameOf(d.name), member);
                out.*d.pointer = std::move(member);
                if constexpr (std::is_same_v<T, Profile>)
                    idGiven = idGiven || std::string_view(d.name) == "Id";
            });
        }
        if constexpr (std::is_same_v<T, Profile>) {
            if (!idGiven)
                out.Id = AnyIdentifier;
        }
    }

    template <class T> static T Fresh() { return T {}; }
};

template <class T> void Expectation::Read(const Node& node, const std::string& path, T& out)
{
    using Kind = Node::Kind;
    if constexpr (IsOptional<T>::value) {
        if (node.Type == Kind::Null) {
            out.reset();
            return;
        }
        auto value = Fresh<typename T::value_type>();
        Read(node, path, value);
        out = std::move(value);
    } else if constexpr (IsShared<T>::value) {
        using U = std::remove_const_t<typename T::element_type>;
        if (node.Type == Kind::Null) {
            out.reset();
            return;
        }
        auto value = std::make_shared<U>(Fresh<U>());
        Read(node, path, *value);
        out = std::move(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (node.Type != Kind::Boolean)
            throw Misfit {path, "not true or false for a flag"};
        out = node.Boolean;
    } else if constexpr (IsIntegerMember<T>) {
        ReadInteger(node, path, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.Type == Kind::String)
            out = node.Text;
        else if (node.Type == Kind::Null)
            out.clear();
        else
            throw Misfit {path, "not a string for a text"};
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto ticks = node.Type == Kind::String ? Dates::ReadIso(node.Text) : std::nullopt;
        if (!ticks)
            throw Misfit {path, "not an ISO 8601 date-time of the years 1 to 9999"};
        out = DateTime {Ticks {*ticks}};
    } else if constexpr (IsEnum<T>) {
        ReadEnum(node, path, out);
    } else if constexpr (IsList<T>::value) {
        out.clear();
        if (node.Type == Kind::Null)
            return;
        if (node.Type != Kind::Array)
            throw Misfit {path, "not an array for a list"};
        for (std::size_t i = 0; i < node.Items.size(); ++i) {
            auto item = Fresh<typename T::value_type>();
            Read(node.Items[i], path + "[" + std::to_string(i) + "]", item);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsTextMap<T>::value) {
        out.clear();
        if (node.Type == Kind::Null)
            return;
        if (node.Type != Kind::Object)
            throw Misfit {path, "not an object for a map"};
        for (std::size_t m = 0; m < node.Keys.size(); ++m) {
            auto item = Fresh<typename T::mapped_type>();
            Read(node.Items[m], path + "." + node.Keys[m], item);
            out.insert_or_assign(node.Keys[m], std::move(item));
        }
    } else if constexpr (IsRecord<T>) {
        ReadRecord(node, path, out);
    } else {
        static_assert(sizeof(T) == 0, "no rule for this type");
    }
}

// ---- Comparing what was read with what the rules give

template <class T> std::string ShowValue(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return Show(value);
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (IsIntegerMember<T>)
        return std::to_string(value);
    else if constexpr (IsEnum<T>)
        return std::to_string(static_cast<std::int64_t>(value));
    else if constexpr (std::is_same_v<T, DateTime>) {
        const std::int64_t ticks = value.time_since_epoch().count();
        return std::to_string(ticks) + " ticks" +
            (Dates::InYearRange(ticks) ? " (" + Dates::WriteIso(ticks) + ")" : "");
    } else
        return "(" + Name<T>() + ")";
}

// The path of the first difference, with both values; none when equal.
template <class T> std::optional<std::string> Difference(const T& got, const T& expected, const std::string& path)
{
    const auto differ = [&](const std::string& what) { return std::optional<std::string>(path + ": " + what); };
    if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (!got || !expected) {
            if (static_cast<bool>(got) == static_cast<bool>(expected))
                return std::nullopt;
            return differ(got ? "a value where none was expected" : "none where a value was expected");
        }
        return Difference(*got, *expected, path);
    } else if constexpr (IsList<T>::value) {
        if (got.size() != expected.size())
            return differ(std::to_string(got.size()) + " items, expected " + std::to_string(expected.size()));
        for (std::size_t i = 0; i < got.size(); ++i)
            if (auto d = Difference(got[i], expected[i], path + "[" + std::to_string(i) + "]"))
                return d;
        return std::nullopt;
    } else if constexpr (IsTextMap<T>::value) {
        if (got.size() != expected.size())
            return differ(std::to_string(got.size()) + " entries, expected " + std::to_string(expected.size()));
        for (auto g = got.begin(), e = expected.begin(); g != got.end(); ++g, ++e) {
            if (g->first != e->first)
                return differ("the key " + Show(g->first) + ", expected " + Show(e->first));
            if (auto d = Difference(g->second, e->second, path + "." + g->first))
                return d;
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, Json>) {
        if (got == expected && got.dump() == expected.dump())
            return std::nullopt;
        return differ("the value " + Show(got.dump()) + ", expected " + Show(expected.dump()));
    } else if constexpr (IsRecord<T>) {
        std::optional<std::string> first;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto d) {
            if (first)
                return;
            const std::string at = path + "." + JsonNameOf(d.name);
            if constexpr (std::is_same_v<T, Profile>) {
                if (std::string_view(d.name) == "Id" && expected.Id == AnyIdentifier) {
                    if (!IsGuidText(got.Id))
                        first = at + ": " + (got.Id ? Show(*got.Id) : "none") + ", expected a fresh identifier";
                    return;
                }
            }
            first = Difference(got.*d.pointer, expected.*d.pointer, at);
        });
        return first;
    } else {
        if (got == expected)
            return std::nullopt;
        return differ(ShowValue(got) + ", expected " + ShowValue(expected));
    }
}

// ---- How the rules write a value

template <class T> LibraryJson Written(const T& value)
{
    if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        return value ? Written(*value) : LibraryJson(nullptr);
    } else if constexpr (std::is_same_v<T, bool> || IsIntegerMember<T> || std::is_same_v<T, std::string>) {
        return LibraryJson(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return LibraryJson(Dates::WriteIso(value.time_since_epoch().count()));
    } else if constexpr (IsEnum<T>) {
        std::optional<std::string> name;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto d) {
            if (!name && d.value == value)
                name = d.name;
        });
        return name ? LibraryJson(*name) : LibraryJson(static_cast<std::int64_t>(value));
    } else if constexpr (IsList<T>::value) {
        LibraryJson array = LibraryJson::array();
        for (const auto& item : value)
            array.push_back(Written(item));
        return array;
    } else if constexpr (IsTextMap<T>::value) {
        LibraryJson object = LibraryJson::object();
        for (const auto& [key, item] : value)
            object[key] = Written(item);
        return object;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (IsRecord<T>) {
        // The stored members in declaration order, then the computed ones.
        LibraryJson object = LibraryJson::object();
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto d) { object[JsonNameOf(d.name)] = Written(value.*d.pointer); });
        boost::mp11::mp_for_each<
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>>(
            [&](auto d) {
                if constexpr (std::is_invocable_v<decltype(d.pointer), const T&>)
                    object[JsonNameOf(d.name)] = Written(std::invoke(d.pointer, value));
            });
        return object;
    } else {
        static_assert(sizeof(T) == 0, "no rule for this type");
    }
}

// ---- The checks

template <class T> std::optional<T> ReadWithCodec(std::string_view text, std::optional<JsonError>& error)
{
    try {
        return FromJson<T>(text);
    } catch (const JsonError& refused) {
        error = refused;
    } catch (const std::exception& other) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "reading fails only with JsonError",
                          Name<T>() + ": " + typeid(other).name() + ": " + other.what() + "\ntext: " + Show(text));
    }
    return std::nullopt;
}

template <class T> std::string WriteWithCodec(const T& value)
{
    try {
        return ToJson(value);
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "a record can be written",
                          Name<T>() + ": " + typeid(error).name() + ": " + error.what());
    }
}

template <class T> void CheckWrite(const T& value, std::string_view input)
{
    const std::string written = WriteWithCodec(value);
    const std::string expected = Written(value).dump();
    FUZZ_CHECK(written == expected,
               Name<T>() + " read from " + Show(input) + "\nwrites as " + Show(written) + "\nexpected  " +
                   Show(expected));
    std::optional<JsonError> error;
    const std::optional<T> again = ReadWithCodec<T>(written, error);
    FUZZ_CHECK(again.has_value(),
               Name<T>() + ": what was written does not read again: " + (error ? error->what() : std::string()) +
                   "\nwritten: " + Show(written));
    const auto difference = Difference(*again, value, "$");
    FUZZ_CHECK(!difference,
               Name<T>() + ": read again, the value differs at " + difference.value_or("") +
                   "\nwritten: " + Show(written));
}

template <class T> void Check(std::string_view text)
{
    std::optional<JsonError> error;
    const std::optional<T> read = ReadWithCodec<T>(text, error);

    TreeBuilder tree;
    LibraryJson::sax_parse(text.data(), text.data() + text.size(), &tree);
    if (tree.Outcome != Parse::Json) {
        FUZZ_CHECK(error.has_value(),
                   Name<T>() + ": text that is " + (tree.Outcome == Parse::TooDeep ? "nested too deep" : "not JSON") +
                       " was read\ntext: " + Show(text));
        return;
    }
    // The library stops at a NUL byte; the reader may also refuse what
    // follows the value there.
    if (error && text.find('\0') != std::string_view::npos)
        return;

    std::optional<Misfit> misfit;
    T expected {};
    if constexpr (std::is_same_v<T, Json>) {
        expected = LibraryJson::parse(text.data(), text.data() + text.size());
    } else {
        try {
            Expectation().Read(tree.Root, "$", expected);
        } catch (const Misfit& found) {
            misfit = found;
        }
    }
    if (misfit) {
        FUZZ_CHECK(error.has_value(),
                   Name<T>() + ": " + misfit->Problem + " at " + misfit->Path + " was read\ntext: " + Show(text));
        FUZZ_CHECK(error->Path() == misfit->Path,
                   Name<T>() + ": refused at " + error->Path() + " (" + error->what() + "), expected at " +
                       misfit->Path + " (" + misfit->Problem + ")\ntext: " + Show(text));
        return;
    }
    FUZZ_CHECK(read.has_value(),
               Name<T>() + ": text that fits was refused: " + (error ? error->what() : "") + "\ntext: " + Show(text));
    const auto difference = Difference(*read, expected, "$");
    FUZZ_CHECK(!difference, Name<T>() + ": read wrongly at " + difference.value_or("") + "\ntext: " + Show(text));
    CheckWrite(*read, text);
}

// Texts from a print job (document keys, page lines) reach records as the
// host hands them over, UTF-8 or not. Written, each ill-formed sequence
// becomes one U+FFFD (as a UTF-8 decoder that substitutes maximal subparts
// reads it) and everything else stays as it was.
void CheckJobText(std::string_view text)
{
    std::string expected;
    {
        std::vector<UChar> wide(text.size() + 1);
        int32_t length = 0;
        int32_t substitutions = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                             static_cast<int32_t>(text.size()), 0xFFFD, &substitutions, &status);
        FUZZ_CHECK(U_SUCCESS(status), "the job text converts");
        expected.resize(static_cast<std::size_t>(length) * 3 + 1);
        int32_t narrow = 0;
        status = U_ZERO_ERROR;
        u_strToUTF8(expected.data(), static_cast<int32_t>(expected.size()), &narrow, wide.data(), length, &status);
        FUZZ_CHECK(U_SUCCESS(status), "the job text converts back");
        expected.resize(static_cast<std::size_t>(narrow));
    }
    JobInfo job;
    job.Title = std::string(text);
    job.Comment = std::string(text);
    const std::string written = WriteWithCodec(job);
    LibraryJson parsed;
    try {
        parsed = LibraryJson::parse(written);
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "a job text writes as JSON",
                          Show(text) + " writes as " + Show(written) + ": " + error.what());
    }
    const auto title = parsed.find("title");
    FUZZ_CHECK(title != parsed.end() && title->is_string() && title->get<std::string>() == expected,
               "the job text " + Show(text) + " writes as " + Show(written) + ", expected the title " + Show(expected));
    std::optional<JsonError> error;
    const auto again = ReadWithCodec<JobInfo>(written, error);
    FUZZ_CHECK(again && again->Title == expected && again->Comment == expected,
               "the job text " + Show(text) + " written as " + Show(written) + " does not read back");
}

using Reader = void (*)(std::string_view);

// What the client reads from the server, and what it sends.
constexpr Reader Readers[] = {
    &Check<Json>,
    &Check<std::optional<ServiceStatus>>,
    &Check<std::vector<JobSummary>>,
    &Check<std::optional<JobDetail>>,
    &Check<std::vector<SearchResultItem>>,
    &Check<std::vector<std::shared_ptr<Profile>>>,
    &Check<std::optional<ProfileCheckResult>>,
    &Check<std::vector<ServerEntry>>,
    &Check<std::optional<ServerSettings>>,
    &Check<std::optional<MailSettings>>,
    &Check<std::optional<ServerInfo>>,
    &Check<std::optional<ExternalTargetSettings>>,
    &Check<std::vector<ExternalTargetModeEntry>>,
    &Check<std::optional<OperationResult>>,
    &Check<std::optional<OkMessageReply>>,
    &Check<std::optional<ProfileCheckRequest>>,
    &Check<std::optional<TestMailRequest>>,
    &Check<std::optional<TextUpdateRequest>>,
    &Check<JobInfo>,
    &Check<EngineSettings>,
    &CheckJobText,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Date-times with an offset are converted to local time.
    setenv("TZ", Dates::Zone, 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % std::size(Readers);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (Readers[choice] == &CheckJobText) {
        CheckJobText(rest); // job texts are taken byte for byte
        return 0;
    }
    std::string text;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\xf5' && i + 1 < rest.size() && !text.empty()) {
            constexpr std::size_t limit = 64 * 1024;
            const std::size_t count = std::size_t {static_cast<unsigned char>(rest[i + 1])} * 256;
            text.append(std::min(count, limit - std::min(limit, text.size())), text.back());
            ++i;
        } else {
            text += rest[i];
        }
    }
    Readers[choice](text);
    return 0;
}
