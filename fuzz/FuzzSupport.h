#pragma once

// Helpers shared by the fuzz targets: a failed invariant aborts with a
// message (libFuzzer saves the input as a crash), and a plain, slow model of
// the text rules (UTF-8 decoding, White_Space, simple case folding) that the
// targets compare the optimised core code with.

#include <unicode/uchar.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvexFuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what, const std::string& detail)
{
    std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n%s\n", file, line, what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Printable form of a text for failure messages: bytes outside printable
// ASCII as \xNN.
inline std::string Show(std::string_view text, std::size_t limit = 400)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        }
    }
    if (text.size() > limit)
        out += "...(" + std::to_string(text.size()) + " bytes)";
    return out + "\"";
}

inline std::string Show(const std::string& text)
{
    return Show(std::string_view(text));
}

inline std::string Show(const char* text)
{
    return Show(std::string_view(text));
}

inline std::string Show(const std::optional<std::string>& text)
{
    return text ? Show(*text) : std::string("none");
}

inline std::string Show(const std::vector<std::string>& list)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + Show(list[i], 80);
    return out + "]";
}

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::QuorvexFuzz::Fail(__FILE__, __LINE__, #condition, (detail));                                             \
    } while (false)

// ---- The text model: written for clarity, not speed.

// A byte that is not part of a well-formed UTF-8 sequence stands for itself,
// as a value above the Unicode range.
inline constexpr char32_t InvalidByte = 0x110000;

struct CodePoint {
    char32_t Value; // the code point, or InvalidByte + byte
    std::size_t Offset; // where it starts in the text
    std::size_t Size; // bytes it takes
};

// Decoding by the table of well-formed byte sequences of the Unicode
// standard (no overlong forms, no surrogates, nothing above U+10FFFF).
inline std::vector<CodePoint> Decode(std::string_view text)
{
    std::vector<CodePoint> out;
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char b0 = byte(i);
        std::size_t size = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 < 0x80) {
            size = 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            size = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            size = 3;
            lo = b0 == 0xE0 ? 0xA0 : 0x80;
            hi = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            size = 4;
            lo = b0 == 0xF0 ? 0x90 : 0x80;
            hi = b0 == 0xF4 ? 0x8F : 0xBF;
        }
        bool ok = size > 0 && i + size <= text.size();
        for (std::size_t k = 1; ok && k < size; ++k) {
            const unsigned char b = byte(i + k);
            ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        }
        if (!ok) {
            out.push_back({InvalidByte + b0, i, 1});
            ++i;
            continue;
        }
        char32_t value = size == 1 ? b0 : size == 2 ? (b0 & 0x1F) : size == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (std::size_t k = 1; k < size; ++k)
            value = (value << 6) | (byte(i + k) & 0x3F);
        out.push_back({value, i, size});
        i += size;
    }
    return out;
}

inline bool IsWhiteSpace(char32_t value)
{
    return value < InvalidByte && u_isUWhiteSpace(static_cast<UChar32>(value));
}

inline char32_t Fold(char32_t value)
{
    return value < InvalidByte ? static_cast<char32_t>(u_foldCase(static_cast<UChar32>(value), U_FOLD_CASE_DEFAULT))
                               : value;
}

inline std::string_view Trim(std::string_view text)
{
    const auto points = Decode(text);
    std::size_t first = 0;
    while (first < points.size() && IsWhiteSpace(points[first].Value))
        ++first;
    std::size_t last = points.size();
    while (last > first && IsWhiteSpace(points[last - 1].Value))
        --last;
    if (first == last)
        return text.substr(0, 0);
    const std::size_t begin = points[first].Offset;
    const std::size_t end = points[last - 1].Offset + points[last - 1].Size;
    return text.substr(begin, end - begin);
}

inline bool IsBlank(std::string_view text)
{
    return Trim(text).empty();
}

// First occurrence of needle in text at or after byte offset from, code
// point by code point after folding: byte offset and byte length of the
// match. An empty needle is found at from.
inline std::optional<std::pair<std::size_t, std::size_t>> FindIgnoreCase(std::string_view text, std::string_view needle,
                                                                         std::size_t from = 0)
{
    if (needle.empty())
        return std::make_pair(from, std::size_t {0});
    const auto haystack = Decode(text);
    const auto pattern = Decode(needle);
    for (std::size_t i = 0; i + pattern.size() <= haystack.size(); ++i) {
        if (haystack[i].Offset < from)
            continue;
        bool equal = true;
        for (std::size_t k = 0; k < pattern.size() && equal; ++k)
            equal = Fold(haystack[i + k].Value) == Fold(pattern[k].Value);
        if (equal) {
            const auto& end = haystack[i + pattern.size() - 1];
            return std::make_pair(haystack[i].Offset, end.Offset + end.Size - haystack[i].Offset);
        }
    }
    return std::nullopt;
}

// Left to right, without overlap. An empty needle replaces nothing.
inline std::string ReplaceIgnoreCase(std::string_view text, std::string_view needle, std::string_view value)
{
    if (needle.empty())
        return std::string(text);
    const auto haystack = Decode(text);
    const auto pattern = Decode(needle);
    std::string out;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i + pattern.size() <= haystack.size()) {
        bool equal = true;
        for (std::size_t k = 0; k < pattern.size() && equal; ++k)
            equal = Fold(haystack[i + k].Value) == Fold(pattern[k].Value);
        if (!equal) {
            ++i;
            continue;
        }
        const auto& last = haystack[i + pattern.size() - 1];
        out.append(text.substr(copied, haystack[i].Offset - copied));
        out.append(value);
        copied = last.Offset + last.Size;
        i += pattern.size();
    }
    out.append(text.substr(copied));
    return out;
}

inline std::size_t Utf16Units(char32_t value)
{
    return value >= 0x10000 && value < InvalidByte ? 2 : 1;
}

} // namespace QuorvexFuzz
