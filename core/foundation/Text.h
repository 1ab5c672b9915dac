#pragma once

// The one text helper of the core. Texts are UTF-8; everything here is
// ordinal and independent of any culture:
//  - white space is the Unicode White_Space set;
//  - "ignoring case" compares code point by code point after simple
//    (one-to-one) Unicode case folding;
//  - columns count UTF-16 code units, as the print-job formats define them,
//    while walking UTF-8, and a code point is never split.
//
// Hosts may hand over text that is not valid UTF-8 (a legacy code page passed
// on unconverted). Nothing here fails on it: every byte that is not part of a
// well-formed UTF-8 sequence (stray continuation bytes, truncated or overlong
// sequences, encoded surrogates, values above U+10FFFF) stands for itself. It
// counts as one column, is never white space, equals only the very same byte
// (case folding leaves it alone) and is kept byte for byte by trimming and
// slicing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core::Text {

// True for a code point of the Unicode White_Space set.
[[nodiscard]] bool IsWhiteSpace(char32_t codePoint) noexcept;

// None, empty or white space only.
[[nodiscard]] bool IsBlank(std::string_view text) noexcept;
[[nodiscard]] bool IsBlank(const std::string& text) noexcept;
[[nodiscard]] bool IsBlank(const char* text) noexcept;
[[nodiscard]] bool IsBlank(const std::optional<std::string>& text) noexcept;

// Leading and/or trailing white space removed. The result views the argument:
// keep the argument alive while the view is used.
[[nodiscard]] std::string_view Trim(std::string_view text) noexcept;
[[nodiscard]] std::string_view TrimStart(std::string_view text) noexcept;
[[nodiscard]] std::string_view TrimEnd(std::string_view text) noexcept;

// The byte lower-cased when it is an ASCII capital letter; every other byte
// as it is.
[[nodiscard]] constexpr char AsciiLower(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Ordinal comparisons ignoring case.
[[nodiscard]] bool EqualsIgnoreCase(std::string_view left, std::string_view right) noexcept;
[[nodiscard]] bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) noexcept;
[[nodiscard]] bool ContainsIgnoreCase(std::string_view text, std::string_view needle);

// Hash and equality for unordered containers of texts compared ignoring
// case: texts that EqualsIgnoreCase finds equal have equal hashes.
struct IgnoreCaseHash final {
    [[nodiscard]] std::size_t operator()(std::string_view text) const noexcept;
};
struct IgnoreCaseEqual final {
    [[nodiscard]] bool operator()(std::string_view left, std::string_view right) const noexcept
    {
        return EqualsIgnoreCase(left, right);
    }
};

// Where a search found its text: byte offset and byte length within the
// searched text (the length may differ from the needle's, since letters of
// different encoded length can fold to the same letter).
struct Span final {
    std::size_t Offset {};
    std::size_t Length {};
};

// First occurrence of needle at or after byte offset from (a code point
// boundary), ignoring case. An empty needle is found at from.
[[nodiscard]] std::optional<Span> FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// FindIgnoreCase for one needle searched in many texts (every line of a job):
// the needle is examined once, and a needle of ASCII characters is searched
// byte-wise, many positions at a time. Linear in the text's length whatever
// the needle: where checking the places that may hold the needle costs more
// than about the text's length, the rest of the text is searched in one pass
// that never steps back (Knuth, Morris and Pratt). Views the needle: keep it
// alive.
class IgnoreCaseSearcher final {
public:
    explicit IgnoreCaseSearcher(std::string_view needle);

    [[nodiscard]] std::optional<Span> Find(std::string_view text, std::size_t from = 0) const noexcept;
    // The same, adding to compared the number of text characters compared
    // with a needle character (besides the vector scan for the places to
    // check), which stays below a few times the text's length.
    [[nodiscard]] std::optional<Span> Find(std::string_view text, std::size_t from,
                                           std::size_t& compared) const noexcept;
    [[nodiscard]] bool IsFoundIn(std::string_view text) const noexcept { return Find(text).has_value(); }

    // Whether comparing bytes, ASCII letters in either case, finds exactly
    // what Find finds in a text that is (or is not) all ASCII: the needle is
    // ASCII and, for other texts, holds no letter that a character outside
    // ASCII folds to.
    [[nodiscard]] bool IsAsciiExact(bool textIsAscii) const noexcept
    {
        return ascii_ && (textIsAscii || !foldsFromOutsideAscii_);
    }

private:
    std::string_view needle_;
    // ASCII needle: byte-wise search is exact, except that two characters
    // outside ASCII fold to ASCII letters (KELVIN SIGN to k, LONG S to s).
    bool ascii_ = false;
    bool foldsFromOutsideAscii_ = false; // the needle has a k or an s
    // The needle's first and last byte, lower-cased when a letter, and the
    // case bit (0x20) that a text byte is or-ed with before comparing.
    char first_ = 0;
    char firstCase_ = 0;
    char last_ = 0;
    char lastCase_ = 0;
    // A needle byte without letter case that is rarely found in text (not a
    // letter, digit or blank), searched with memchr; npos when there is none.
    std::size_t anchor_ = std::string_view::npos;
    // The needle's characters, case-folded, and for each prefix of them the
    // length of its longest proper prefix that is also its suffix.
    std::vector<char32_t> folded_;
    std::vector<std::uint32_t> fallback_;
};

// Every occurrence of needle, found left to right without overlap and
// ignoring case, replaced by replacement. An empty needle replaces nothing.
[[nodiscard]] std::string ReplaceIgnoreCase(std::string_view text, std::string_view needle,
                                            std::string_view replacement);

// Length in UTF-16 code units.
[[nodiscard]] std::size_t Utf16Length(std::string_view text) noexcept;

// The code points that lie wholly within the UTF-16 window [start, start +
// length) of text; the window is clipped at the text's end. A character of
// two code units (outside the Basic Multilingual Plane) that the window cuts
// in half is left out rather than split.
[[nodiscard]] std::string_view Utf16Slice(std::string_view text, std::size_t start, std::size_t length) noexcept;

} // namespace Quorvex::Core::Text
