#include "core/foundation/Text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quorvex::Core::Text {
namespace {

// A byte that is not part of a well-formed UTF-8 sequence is carried as a
// value above the Unicode range, so that it equals only the very same byte.
constexpr char32_t InvalidByteBase = 0x110000;

struct CodePoint {
    char32_t Value; // the code point, or InvalidByteBase + byte
    std::uint32_t Size; // bytes taken from the text
};

inline bool IsContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point at p (n >= 1 bytes available). Only well-formed
// sequences in the sense of the Unicode standard are accepted; anything else
// yields the first byte on its own.
inline CodePoint Decode(const unsigned char* p, std::size_t n) noexcept
{
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
        return {b0, 1};
    const CodePoint invalid {InvalidByteBase + b0, 1};
    if (b0 < 0xC2)
        return invalid;
    if (b0 < 0xE0) {
        if (n < 2 || !IsContinuation(p[1]))
            return invalid;
        return {(char32_t(b0 & 0x1F) << 6) | char32_t(p[1] & 0x3F), 2};
    }
    if (b0 < 0xF0) {
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF; // no surrogates
        if (n < 3 || p[1] < lo || p[1] > hi || !IsContinuation(p[2]))
            return invalid;
        return {(char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F), 3};
    }
    if (b0 < 0xF5) {
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80; // no overlong forms
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        if (n < 4 || p[1] < lo || p[1] > hi || !IsContinuation(p[2]) || !IsContinuation(p[3]))
            return invalid;
        return {(char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
                    char32_t(p[3] & 0x3F),
                4};
    }
    return invalid;
}

inline CodePoint DecodeAt(std::string_view text, std::size_t offset) noexcept
{
    return Decode(reinterpret_cast<const unsigned char*>(text.data()) + offset, text.size() - offset);
}

// The code point that ends at offset end (> 0), and where it starts.
inline CodePoint DecodeBefore(std::string_view text, std::size_t end, std::size_t& start) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char last = p[end - 1];
    if (last < 0x80) {
        start = end - 1;
        return {last, 1};
    }
    // A lead byte is always a code point boundary; the continuation bytes
    // before end belong to the nearest lead within three bytes, if its
    // sequence is well formed and reaches exactly to end.
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        const std::size_t at = end - back;
        if (IsContinuation(p[at]))
            continue;
        const CodePoint cp = Decode(p + at, text.size() - at);
        if (cp.Value < InvalidByteBase && at + cp.Size == end) {
            start = at;
            return cp;
        }
        break;
    }
    start = end - 1;
    return {InvalidByteBase + last, 1};
}

inline std::uint32_t Utf16Units(char32_t value) noexcept
{
    return value >= 0x10000 && value < InvalidByteBase ? 2 : 1;
}

inline char32_t Fold(char32_t value) noexcept
{
    if (value < 0x80)
        return value >= 'A' && value <= 'Z' ? value + ('a' - 'A') : value;
    if (value >= InvalidByteBase)
        return value;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(value), U_FOLD_CASE_DEFAULT));
}

// When needle matches text at offset (ignoring case), the offset just after
// the matched text; adds the characters compared.
inline std::optional<std::size_t> CountedMatchAt(std::string_view text, std::size_t offset, std::string_view needle,
                                                 std::size_t& compared) noexcept
{
    std::size_t t = offset;
    std::size_t n = 0;
    while (n < needle.size()) {
        if (t >= text.size())
            return std::nullopt;
        ++compared;
        const auto tc = static_cast<unsigned char>(text[t]);
        const auto nc = static_cast<unsigned char>(needle[n]);
        if ((tc | nc) < 0x80) {
            if (AsciiLower(static_cast<char>(tc)) != AsciiLower(static_cast<char>(nc)))
                return std::nullopt;
            ++t;
            ++n;
            continue;
        }
        const CodePoint a = DecodeAt(text, t);
        const CodePoint b = DecodeAt(needle, n);
        if (Fold(a.Value) != Fold(b.Value))
            return std::nullopt;
        t += a.Size;
        n += b.Size;
    }
    return t;
}

// When needle matches text at offset (ignoring case), the offset just after
// the matched text.
inline std::optional<std::size_t> MatchAt(std::string_view text, std::size_t offset, std::string_view needle) noexcept
{
    std::size_t compared = 0; // not asked for here
    return CountedMatchAt(text, offset, needle, compared);
}

// The first offset at or after from (a code point boundary) whose byte is
// first or second, or is not ASCII. Every such offset is a code point
// boundary, since ASCII bytes are whole code points.
inline std::size_t NextCandidate(std::string_view text, std::size_t from, char first, char second) noexcept
{
    const char* data = text.data();
    std::size_t i = from;
    const std::size_t size = text.size();
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(first);
    const __m128i b = _mm_set1_epi8(second);
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(block, a), _mm_cmpeq_epi8(block, b));
        // The sign bit of each byte marks the bytes that are not ASCII.
        const int mask = _mm_movemask_epi8(hit) | _mm_movemask_epi8(block);
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == first || c == second || static_cast<unsigned char>(c) >= 0x80)
            return i;
    }
    return size;
}

} // namespace

bool IsWhiteSpace(char32_t codePoint) noexcept
{
    if (codePoint < 0x80)
        return codePoint == ' ' || (codePoint >= 0x09 && codePoint <= 0x0D);
    if (codePoint >= InvalidByteBase)
        return false;
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint)) != 0;
}

bool IsBlank(std::string_view text) noexcept
{
    return TrimStart(text).empty();
}

bool IsBlank(const std::string& text) noexcept
{
    return IsBlank(std::string_view(text));
}

bool IsBlank(const char* text) noexcept
{
    return text == nullptr || IsBlank(std::string_view(text));
}

bool IsBlank(const std::optional<std::string>& text) noexcept
{
    return !text || IsBlank(std::string_view(*text));
}

std::string_view TrimStart(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size()) {
        const CodePoint cp = DecodeAt(text, i);
        if (!IsWhiteSpace(cp.Value))
            break;
        i += cp.Size;
    }
    return text.substr(i);
}

std::string_view TrimEnd(std::string_view text) noexcept
{
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = 0;
        const CodePoint cp = DecodeBefore(text, end, start);
        if (!IsWhiteSpace(cp.Value))
            break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) noexcept
{
    return TrimEnd(TrimStart(text));
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) noexcept
{
    const auto end = MatchAt(left, 0, right);
    return end && *end == left.size();
}

std::size_t IgnoreCaseHash::operator()(std::string_view text) const noexcept
{
    // FNV-1a over the folded code points (stray bytes as the values above
    // the Unicode range that EqualsIgnoreCase compares them by).
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t value = 0;
        if (byte < 0x80) {
            value = static_cast<char32_t>(AsciiLower(static_cast<char>(byte)));
            ++i;
        } else {
            const CodePoint cp = DecodeAt(text, i);
            value = Fold(cp.Value);
            i += cp.Size;
        }
        hash = (hash ^ value) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) noexcept
{
    return MatchAt(text, 0, prefix).has_value();
}

namespace {

inline bool HasNonAscii(std::string_view text) noexcept
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (_mm_movemask_epi8(block) != 0)
            return true;
    }
#endif
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    }
    return false;
}

// How a search that checks candidate places ended: found, or not found, or
// given up because checking cost too much, with the first place it did not
// rule out, from which the search goes on in one pass.
struct Outcome {
    std::optional<Span> Found;
    std::size_t Resume = std::string_view::npos;
};

// Candidate checks stop once they have compared this many characters: about
// the length of what is searched, so that a search never costs more than a
// few passes over the text.
inline std::size_t CheckLimit(std::size_t searched, std::size_t needleLength) noexcept
{
    return searched + 4 * needleLength + 64;
}

// Whether the ASCII needle equals text at offset, ASCII letters in any case;
// adds the bytes compared.
inline bool AsciiEqualsAt(const char* text, std::string_view needle, std::size_t& compared) noexcept
{
    for (std::size_t k = 0; k < needle.size(); ++k) {
        if (AsciiLower(text[k]) != AsciiLower(needle[k])) {
            compared += k + 1;
            return false;
        }
    }
    compared += needle.size();
    return true;
}

// Byte-wise search for an ASCII needle (not empty), ignoring the case of ASCII
// letters. Exact for every text when no character outside ASCII can fold to
// a needle character: a byte outside ASCII then never matches, and no match
// can start inside a multi-byte sequence. Candidates are the positions where
// both the needle's first and last byte match, sixteen positions at a time.
inline Outcome AsciiFind(std::string_view text, std::string_view needle, std::size_t from, [[maybe_unused]] char first,
                         [[maybe_unused]] char firstCase, [[maybe_unused]] char last, [[maybe_unused]] char lastCase,
                         std::size_t& compared) noexcept
{
    const std::size_t m = needle.size();
    if (text.size() < m || from > text.size() - m)
        return {};
    const std::size_t lastStart = text.size() - m;
    const std::size_t limit = compared + CheckLimit(text.size() - from, m);
    const char* data = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    if (lastStart - from >= 15) {
        const __m128i firstValue = _mm_set1_epi8(first);
        const __m128i firstBit = _mm_set1_epi8(firstCase);
        const __m128i lastValue = _mm_set1_epi8(last);
        const __m128i lastBit = _mm_set1_epi8(lastCase);
        const std::size_t finalBlock = lastStart - 15;
        for (;;) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m - 1));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstBit), firstValue),
                                              _mm_cmpeq_epi8(_mm_or_si128(b, lastBit), lastValue));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            while (mask != 0) {
                const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
                if (AsciiEqualsAt(data + at, needle, compared))
                    return {Span {at, m}};
                if (compared > limit)
                    return {std::nullopt, at + 1};
                mask &= mask - 1;
            }
            if (i == finalBlock)
                return {};
            // The last block overlaps the one before; positions seen twice
            // held no match the first time either.
            i = std::min(i + 16, finalBlock);
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        if (AsciiEqualsAt(data + i, needle, compared))
            return {Span {i, m}};
        if (compared > limit)
            return {std::nullopt, i + 1};
    }
    return {};
}

// As AsciiFind, jumping from one occurrence of the needle byte at anchor
// (a byte without letter case) to the next.
inline Outcome AnchoredAsciiFind(std::string_view text, std::string_view needle, std::size_t from, std::size_t anchor,
                                 std::size_t& compared) noexcept
{
    const std::size_t m = needle.size();
    if (text.size() < m || from > text.size() - m)
        return {};
    const std::size_t limit = compared + CheckLimit(text.size() - from, m);
    const char* data = text.data();
    const char value = needle[anchor];
    const char* p = data + from + anchor;
    const char* end = data + (text.size() - m) + anchor + 1;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, value, static_cast<std::size_t>(end - p)));
        if (p == nullptr)
            return {};
        const auto at = static_cast<std::size_t>(p - data) - anchor;
        if (AsciiEqualsAt(data + at, needle, compared))
            return {Span {at, m}};
        if (compared > limit)
            return {std::nullopt, at + 1};
        ++p;
    }
    return {};
}

// The one-pass search over ASCII bytes, on the same terms as AsciiFind: the
// needle's bytes lower-cased in folded, fallback its prefix table.
std::optional<Span> AsciiOnePassFind(std::string_view text, std::size_t from, const std::vector<char32_t>& folded,
                                     const std::vector<std::uint32_t>& fallback, std::size_t& compared) noexcept
{
    const std::size_t m = folded.size();
    std::size_t matched = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = static_cast<char32_t>(static_cast<unsigned char>(AsciiLower(text[i])));
        while (matched > 0 && folded[matched] != c) {
            ++compared;
            matched = fallback[matched - 1];
        }
        ++compared;
        if (folded[matched] == c && ++matched == m)
            return Span {i + 1 - m, m};
    }
    return std::nullopt;
}

// The one-pass search code point by code point, from a code point boundary.
std::optional<Span> GeneralOnePassFind(std::string_view text, std::size_t from, const std::vector<char32_t>& folded,
                                       const std::vector<std::uint32_t>& fallback, std::size_t& compared) noexcept
{
    const std::size_t m = folded.size();
    std::size_t matched = 0;
    std::size_t units = 0; // code points read from `from`
    std::size_t i = from;
    while (i < text.size()) {
        const CodePoint cp = DecodeAt(text, i);
        const char32_t c = Fold(cp.Value);
        i += cp.Size;
        ++units;
        while (matched > 0 && folded[matched] != c) {
            ++compared;
            matched = fallback[matched - 1];
        }
        ++compared;
        if (folded[matched] == c && ++matched == m) {
            // The match's first code point is m before its end: walked to
            // once, from where the search began.
            std::size_t start = from;
            for (std::size_t k = 0; k < units - m; ++k)
                start += DecodeAt(text, start).Size;
            return Span {start, i - start};
        }
    }
    return std::nullopt;
}

// Code point by code point search, for needles outside ASCII and for texts
// with characters that fold into ASCII.
[[gnu::noinline]] Outcome GeneralFind(std::string_view text, std::string_view needle, std::size_t from,
                                      std::size_t needleLength, std::size_t& compared) noexcept
{
    // Candidates are the positions whose first letter can fold to the
    // needle's first letter: the two ASCII cases of an ASCII letter, and any
    // character outside ASCII (a few of them fold to ASCII letters).
    const CodePoint head = DecodeAt(needle, 0);
    const char32_t folded = Fold(head.Value);
    char first = '\0';
    char second = '\0';
    if (folded < 0x80) {
        first = static_cast<char>(folded);
        second = folded >= 'a' && folded <= 'z' ? static_cast<char>(folded - ('a' - 'A')) : first;
    } else {
        // Only bytes outside ASCII can start a match; use a byte that never
        // stands at a candidate position as the ASCII probe.
        first = second = static_cast<char>(0x80);
    }
    const std::size_t limit = compared + CheckLimit(text.size() - from, needleLength);
    std::size_t i = from;
    while (i < text.size()) {
        i = NextCandidate(text, i, first, second);
        if (i >= text.size())
            break;
        if (const auto end = CountedMatchAt(text, i, needle, compared))
            return {Span {i, *end - i}};
        i += DecodeAt(text, i).Size;
        if (compared > limit)
            return {std::nullopt, i};
    }
    return {};
}

} // namespace

IgnoreCaseSearcher::IgnoreCaseSearcher(std::string_view needle)
    : needle_(needle)
{
    ascii_ = !HasNonAscii(needle);
    for (const char c : needle) {
        const char lower = AsciiLower(c);
        if (lower == 'k' || lower == 's')
            foldsFromOutsideAscii_ = true;
    }
    if (!needle.empty()) {
        const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        first_ = AsciiLower(needle.front());
        firstCase_ = isLetter(first_) ? 0x20 : 0;
        last_ = AsciiLower(needle.back());
        lastCase_ = isLetter(last_) ? 0x20 : 0;
        for (std::size_t i = 0; i < needle.size() && ascii_; ++i) {
            const char c = needle[i];
            if (!isLetter(c) && !(c >= '0' && c <= '9') && c != ' ' && c != '\t') {
                anchor_ = i;
                break;
            }
        }
    }
    // The needle as it compares, one folded code point (or stray byte) each,
    // and its prefix table.
    for (std::size_t i = 0; i < needle.size();) {
        const CodePoint cp = DecodeAt(needle, i);
        folded_.push_back(Fold(cp.Value));
        i += cp.Size;
    }
    fallback_.assign(folded_.size(), 0);
    std::uint32_t k = 0;
    for (std::size_t i = 1; i < folded_.size(); ++i) {
        while (k > 0 && folded_[i] != folded_[k])
            k = fallback_[k - 1];
        if (folded_[i] == folded_[k])
            ++k;
        fallback_[i] = k;
    }
}

std::optional<Span> IgnoreCaseSearcher::Find(std::string_view text, std::size_t from) const noexcept
{
    std::size_t compared = 0;
    return Find(text, from, compared);
}

std::optional<Span> IgnoreCaseSearcher::Find(std::string_view text, std::size_t from,
                                             std::size_t& compared) const noexcept
{
    if (from > text.size())
        return std::nullopt;
    if (needle_.empty())
        return Span {from, 0};
    if (ascii_ && (!foldsFromOutsideAscii_ || !HasNonAscii(text.substr(from)))) {
        const Outcome outcome = anchor_ != std::string_view::npos
            ? AnchoredAsciiFind(text, needle_, from, anchor_, compared)
            : AsciiFind(text, needle_, from, first_, firstCase_, last_, lastCase_, compared);
        if (outcome.Resume == std::string_view::npos)
            return outcome.Found;
        return AsciiOnePassFind(text, outcome.Resume, folded_, fallback_, compared);
    }
    const Outcome outcome = GeneralFind(text, needle_, from, folded_.size(), compared);
    if (outcome.Resume == std::string_view::npos)
        return outcome.Found;
    return GeneralOnePassFind(text, outcome.Resume, folded_, fallback_, compared);
}

std::optional<Span> FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from)
{
    return IgnoreCaseSearcher(needle).Find(text, from);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view needle)
{
    return IgnoreCaseSearcher(needle).Find(text).has_value();
}

std::string ReplaceIgnoreCase(std::string_view text, std::string_view needle, std::string_view replacement)
{
    std::string result;
    if (needle.empty()) {
        result.assign(text);
        return result;
    }
    const IgnoreCaseSearcher searcher(needle);
    std::size_t copied = 0;
    auto found = searcher.Find(text, 0);
    if (!found) {
        result.assign(text);
        return result;
    }
    result.reserve(text.size());
    while (found) {
        result.append(text, copied, found->Offset - copied);
        result.append(replacement);
        copied = found->Offset + found->Length;
        found = searcher.Find(text, copied);
    }
    result.append(text, copied, std::string_view::npos);
    return result;
}

std::size_t Utf16Length(std::string_view text) noexcept
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++units;
            ++i;
            continue;
        }
        const CodePoint cp = DecodeAt(text, i);
        units += Utf16Units(cp.Value);
        i += cp.Size;
    }
    return units;
}

std::string_view Utf16Slice(std::string_view text, std::size_t start, std::size_t length) noexcept
{
    const std::size_t stop = length > SIZE_MAX - start ? SIZE_MAX : start + length;
    std::size_t units = 0; // UTF-16 position of byte offset i
    std::size_t i = 0;
    const auto isAscii = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]) < 0x80; };
    // Skip the code points that begin before the window; one that begins
    // before it and reaches into it is cut, so it is skipped too. An ASCII
    // byte is one code point of one unit.
    while (i < text.size() && units < start) {
        if (isAscii(i)) {
            ++units;
            ++i;
            continue;
        }
        const CodePoint cp = DecodeAt(text, i);
        units += Utf16Units(cp.Value);
        i += cp.Size;
    }
    const std::size_t begin = i;
    while (i < text.size()) {
        if (isAscii(i)) {
            if (units + 1 > stop)
                break;
            ++units;
            ++i;
            continue;
        }
        const CodePoint cp = DecodeAt(text, i);
        const std::uint32_t width = Utf16Units(cp.Value);
        if (units + width > stop)
            break;
        units += width;
        i += cp.Size;
    }
    return text.substr(begin, i - begin);
}

} // namespace Quorvex::Core::Text
