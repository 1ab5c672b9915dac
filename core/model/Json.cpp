/*
 * Compares member names, reads numbers and builds the wording of error messages for the JSON
 * templates, and parses text into a JSON value. The number readers take a JSON number or a string
 * holding one, and return it or throw a JsonError carrying the caller's path. Describe supplies
 * the "got ..." part of those messages, so a mismatch reads alike wherever it is found.
 */
#include "core/model/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Quorvex::Core::JsonDetail {

namespace {

// Only A to Z change, whatever the locale. Bytes of non-ASCII UTF-8 letters pass through as they
// are, so such letters must match exactly in names.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string OutOfRange(std::int64_t min, std::int64_t max) {
    return "outside the range " + std::to_string(min) + " to " + std::to_string(max);
}

// Digits with an optional leading minus: the only numeric text accepted.
bool IsIntegerText(const std::string& text) {
    // Skips the minus, so both "" and "-" end with i at the size and are refused. "+5", " 5" and
    // "5.0" fail in the loop, although strtoll would take at least part of each.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string CamelCase(std::string_view name) {
    std::string result(name);
    if (!result.empty()) {
        result[0] = LowerAscii(result[0]);
    }
    return result;
}

bool NameMatches(std::string_view declared, std::string_view given) {
    // Equal sizes also keep given[i] within bounds in the loop below.
    if (declared.size() != given.size()) {
        return false;
    }
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (LowerAscii(declared[i]) != LowerAscii(given[i])) {
            return false;
        }
    }
    return true;
}

std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
        // The dumped form has its quotes and escapes, and they count towards the limit: 41
        // characters or more become 37 plus three dots, 40 in all.
        std::string text = value.dump();
        if (text.size() > 40) {
            text = text.substr(0, 37) + "...";
        }
        return "the string " + text;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    default:
        return "an unsupported value";
    }
}

std::int64_t ReadInteger(const Json& value, const std::string& path, std::int64_t min, std::int64_t max) {
    // Must come before is_number_integer, which is true for unsigned values too: a number above
    // the signed range would be read there as a negative one. Only max is tested because callers
    // pass an integer type's lowest value, which is never above 0.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) {
            throw JsonError(path, value.dump() + " is " + OutOfRange(min, max));
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) {
            throw JsonError(path, value.dump() + " is " + OutOfRange(min, max));
        }
        return number;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 is taken as 3 and 3.5 is refused. An infinity equals its own truncation and gets
        // past this test; the range test below stops it.
        if (std::trunc(number) != number) {
            throw JsonError(path, "expected a whole number, got " + value.dump());
        }
        if (!(number >= double(min) && number <= double(max))) {
            throw JsonError(path, value.dump() + " is " + OutOfRange(min, max));
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (!IsIntegerText(text)) {
            throw JsonError(path, "expected a whole number, got " + Describe(value));
        }
        // strtoll reports overflow through errno but never clears it. The check is needed because
        // "99999999999999999999" comes back clamped to the largest long long, which the comparison
        // with max alone would accept for a 64-bit target.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE || number < min || number > max) {
            throw JsonError(path, "\"" + text + "\" is " + OutOfRange(min, max));
        }
        return number;
    }
    throw JsonError(path, "expected a whole number, got " + Describe(value));
}

double ReadDouble(const Json& value, const std::string& path) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        errno = 0;
        const double number = std::strtod(text.c_str(), &end);
        // The end must be the string's last byte, so "1.5mm" is refused. Empty text needs its own
        // test, since there the end pointer equals the start and would pass as 0. "inf" and "nan"
        // do convert and are stopped by isfinite.
        if (!text.empty() && end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(number)) {
            return number;
        }
    }
    throw JsonError(path, "expected a number, got " + Describe(value));
}

Json Parse(std::string_view text) {
    // Turns the library's parse error into a JsonError, with "$" as the path because no member has
    // been reached yet.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string problem = "not valid JSON";
        if (text.empty()) {
            problem = "empty text where JSON was expected";
        } else if (error.byte >= text.size()) {
            problem = "the JSON text ends too early";
        } else {
            problem += " at byte " + std::to_string(error.byte);
        }
        throw JsonError("$", problem);
    }
}

} // namespace Quorvex::Core::JsonDetail
