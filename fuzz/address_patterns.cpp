// Address lists and the three text patterns. Each operation is compared with
// a plain model of what it must find, which spells out the keywords and the
// address characters itself; and every pattern scan must finish in
// linear time: the pattern is compiled a second time with a callout before
// each of its items, whose count and positions measure the matcher's work,
// and that work must stay within a fixed number of steps per byte of the
// text, the input repeated twice and four times included (a scan that
// grows with the square of the text shows there).

#include "core/engine/AddressLists.h"
#include "core/engine/TextPattern.h"
#include "core/engine/TextPatterns.h"

#include "fuzz/FuzzSupport.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Quorvex::Core;
using QuorvexFuzz::CodePoint;
using QuorvexFuzz::Show;

namespace {

// ---- Models

// The texts the patterns look for, as a job writes them: "MAIL(" + list +
// ")" in a comment, "%%EMAIL ADDR=" + list in a line, ended by white space,
// the end or a further option "SUB=".
constexpr std::string_view ListKeyword = "MAIL(";
constexpr std::string_view OptionKeyword = "%%EMAIL";
constexpr std::string_view FirstOption = "ADDR=";
constexpr std::string_view SecondOption = "SUB=";

std::vector<std::string> ModelSplit(std::string_view text)
{
    std::vector<std::string> entries;
    if (QuorvexFuzz::IsBlank(text))
        return entries;
    std::string piece;
    const auto take = [&] {
        const std::string_view entry = QuorvexFuzz::Trim(piece);
        if (!entry.empty())
            entries.emplace_back(entry);
        piece.clear();
    };
    for (const char c : text) {
        if (c == ';' || c == ',')
            take();
        else
            piece += c;
    }
    take();
    return entries;
}

bool InAddressClass(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '%' || c == '+' || c == '-';
}

bool ModelIsEmail(std::string_view text)
{
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < at; ++i)
        if (!InAddressClass(text[i]))
            return false;
    std::string_view domain = text.substr(at + 1);
    if (!domain.empty() && domain.back() == '\n')
        domain.remove_suffix(1);
    for (const char c : domain)
        if (!InAddressClass(c))
            return false;
    if (domain.size() < 3)
        return false;
    return domain.substr(1, domain.size() - 2).find('.') != std::string_view::npos;
}

// The matcher's white space (\s in Unicode mode) is the Unicode White_Space
// set, as for trimming.
bool PatternSpace(char32_t value)
{
    return QuorvexFuzz::IsWhiteSpace(value);
}

bool PatternNonSpace(char32_t value)
{
    return value < QuorvexFuzz::InvalidByte && !PatternSpace(value);
}

// Whether the code points from index i spell word, ignoring case as the
// matcher does for these ASCII texts (only 's' has a partner outside ASCII:
// LATIN SMALL LETTER LONG S).
bool SpellsAt(const std::vector<CodePoint>& points, std::size_t i, std::string_view word)
{
    if (i + word.size() > points.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char32_t value = points[i + k].Value;
        const char want = word[k];
        const char lower = want >= 'A' && want <= 'Z' ? static_cast<char>(want + 32) : want;
        const char upper = want >= 'a' && want <= 'z' ? static_cast<char>(want - 32) : want;
        const bool same = value == static_cast<char32_t>(lower) || value == static_cast<char32_t>(upper) ||
            (lower == 's' && value == 0x17F);
        if (!same)
            return false;
    }
    return true;
}

// Group 1 of the list keyword's first match: everything from the keyword to
// the first ')' after it. No part of a match runs through a byte that is not
// well-formed UTF-8.
std::optional<std::string> ModelParenthesized(std::string_view text)
{
    const auto points = QuorvexFuzz::Decode(text);
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (!SpellsAt(points, p, ListKeyword))
            continue;
        const std::size_t begin = p + ListKeyword.size();
        for (std::size_t e = begin; e < points.size(); ++e) {
            if (points[e].Value >= QuorvexFuzz::InvalidByte)
                break;
            if (points[e].Value == ')') {
                const std::size_t from = begin < points.size() ? points[begin].Offset : text.size();
                return std::string(text.substr(from, points[e].Offset - from));
            }
        }
    }
    return std::nullopt;
}

// Group 1 of the option keyword's first match: the shortest run of
// non-space characters after "ADDR=" that is followed by "SUB=", a space or
// the end of the text (or one final line feed).
std::optional<std::string> ModelOptionValue(std::string_view text)
{
    const auto points = QuorvexFuzz::Decode(text);
    const auto offset = [&](std::size_t i) { return i < points.size() ? points[i].Offset : text.size(); };
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (!SpellsAt(points, p, OptionKeyword))
            continue;
        std::size_t q = p + OptionKeyword.size();
        const std::size_t spaces = q;
        while (q < points.size() && PatternSpace(points[q].Value))
            ++q;
        if (q == spaces || !SpellsAt(points, q, FirstOption))
            continue;
        const std::size_t begin = q + FirstOption.size();
        for (std::size_t e = begin; e < points.size() && PatternNonSpace(points[e].Value); ++e) {
            const std::size_t after = e + 1; // group 1 is [begin, after)
            const bool ends = SpellsAt(points, after, SecondOption) ||
                (after < points.size() && PatternSpace(points[after].Value)) || after == points.size() ||
                (after + 1 == points.size() && points[after].Value == '\n');
            if (ends)
                return std::string(text.substr(offset(begin), offset(after) - offset(begin)));
        }
    }
    return std::nullopt;
}

// Trimmed entries that are addresses, each only the first time it occurs
// ignoring case (code point by code point, simple case folding).
std::vector<std::string> ModelClean(const std::vector<std::string>& entries)
{
    std::vector<std::string> kept;
    std::vector<std::vector<char32_t>> seen;
    for (const auto& entry : entries) {
        const std::string_view trimmed = QuorvexFuzz::Trim(entry);
        if (!ModelIsEmail(trimmed))
            continue;
        std::vector<char32_t> folded;
        for (const auto& point : QuorvexFuzz::Decode(trimmed))
            folded.push_back(QuorvexFuzz::Fold(point.Value));
        bool repeated = false;
        for (const auto& earlier : seen)
            repeated = repeated || earlier == folded;
        if (!repeated) {
            seen.push_back(std::move(folded));
            kept.emplace_back(trimmed);
        }
    }
    return kept;
}

// ---- Step counting

// A callout comes before every item of the pattern, but a repeated item
// consumes its characters between two callouts: the steps are the callouts
// plus the distance the matcher moved through the text between them, back
// to each new start included.
struct Work {
    std::uint64_t Count = 0;
    std::size_t Position = 0;
    std::size_t Start = SIZE_MAX;
};

std::size_t Distance(std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}

int CountStep(pcre2_callout_block* block, void* data)
{
    auto& steps = *static_cast<Work*>(data);
    if (block->start_match != steps.Start) {
        steps.Count += Distance(steps.Position, block->start_match);
        steps.Position = steps.Start = block->start_match;
    }
    steps.Count += 1 + Distance(steps.Position, block->current_position);
    steps.Position = block->current_position;
    return 0;
}

// The pattern compiled as TextPattern compiles it, plus a callout before
// every item; matched by the interpreter, whose steps the callouts count.
class CountingPattern {
public:
    explicit CountingPattern(const TextPattern& pattern)
        : length_(pattern.Pattern().size())
    {
        pcre2_compile_context* compile = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(compile, PCRE2_NEWLINE_LF);
        std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_AUTO_CALLOUT;
        if (pattern.IgnoreCase())
            options |= PCRE2_CASELESS;
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.Pattern().data()), pattern.Pattern().size(), options,
                              &error, &offset, compile);
        pcre2_compile_context_free(compile);
        FUZZ_CHECK(code_ != nullptr, "the pattern compiles: " + pattern.Pattern());
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
        context_ = pcre2_match_context_create(nullptr);
        pcre2_set_callout(context_, &CountStep, &steps_);
    }

    // Steps of one search of the text, and whether it matched.
    std::uint64_t Steps(std::string_view text, bool& matched)
    {
        steps_ = Work {};
        const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : ""), text.size(), 0,
                                   0, data_, context_);
        FUZZ_CHECK(rc >= 0 || rc == PCRE2_ERROR_NOMATCH, "the counting match fails with " + std::to_string(rc));
        matched = rc >= 0;
        return steps_.Count;
    }

    // A linear scan takes at most a fixed number of steps per byte (the
    // patterns here take about four), and a few for each item of the pattern.
    [[nodiscard]] std::uint64_t Budget(std::size_t textSize) const { return 16 * textSize + 4 * length_; }

private:
    std::size_t length_;
    pcre2_code* code_ = nullptr;
    pcre2_match_data* data_ = nullptr;
    pcre2_match_context* context_ = nullptr;
    Work steps_;
};

void CheckLinear(CountingPattern& counter, const TextPattern& pattern, std::string_view text)
{
    bool valid = true;
    for (const auto& point : QuorvexFuzz::Decode(text))
        valid = valid && point.Value < QuorvexFuzz::InvalidByte;
    for (const int times : {1, 2, 4}) {
        std::string repeated;
        for (int i = 0; i < times; ++i)
            repeated += text;
        bool matched = false;
        const std::uint64_t steps = counter.Steps(repeated, matched);
        FUZZ_CHECK(steps <= counter.Budget(repeated.size()),
                   "pattern " + pattern.Pattern() + " took " + std::to_string(steps) + " steps on " +
                       std::to_string(repeated.size()) + " bytes (the input " + std::to_string(times) +
                       " times), more than " + std::to_string(counter.Budget(repeated.size())) +
                       "\ninput: " + Show(text));
        // The counting copy finds what the shared pattern finds. Not asked
        // of text that is not UTF-8: there the library's interpreter, which
        // counts, takes the end of a well-formed stretch for the end of the
        // text, while the compiled matcher the core uses does not.
        FUZZ_CHECK(!valid || matched == pattern.IsMatch(repeated),
                   "pattern " + pattern.Pattern() + " disagrees with its copy on " + Show(repeated));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CountingPattern email(TextPatterns::EmailAddressRegex());
    static CountingPattern list(TextPatterns::ParenthesizedListRegex());
    static CountingPattern option(TextPatterns::OptionValueRegex());
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto split = AddressLists::Split(text);
    const auto expectedSplit = ModelSplit(text);
    FUZZ_CHECK(split == expectedSplit,
               "split of " + Show(text) + "\nexpected " + Show(expectedSplit) + "\ngot " + Show(split));

    FUZZ_CHECK(AddressLists::IsEmailAddress(text) == ModelIsEmail(text),
               "address test of " + Show(text) + ": expected " + (ModelIsEmail(text) ? "a match" : "no match"));
    // As recipient resolution applies it: to each trimmed entry.
    for (const auto& entry : split)
        FUZZ_CHECK(AddressLists::IsEmailAddress(entry) == ModelIsEmail(entry), "address test of " + Show(entry));

    // Recipient cleaning, of the entries and of the pieces between the
    // separators as they stand (blanks around them included).
    FUZZ_CHECK(AddressLists::Clean(split) == ModelClean(split),
               "cleaning " + Show(split) + "\nexpected " + Show(ModelClean(split)) + "\ngot " +
                   Show(AddressLists::Clean(split)));
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ';' || c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    FUZZ_CHECK(AddressLists::Clean(pieces) == ModelClean(pieces),
               "cleaning " + Show(pieces) + "\nexpected " + Show(ModelClean(pieces)) + "\ngot " +
                   Show(AddressLists::Clean(pieces)));

    const auto group = ModelParenthesized(text);
    const auto expectedList = group ? ModelSplit(*group) : std::vector<std::string> {};
    const auto found = AddressLists::ExtractParenthesizedList(text);
    FUZZ_CHECK(found == expectedList,
               "list in " + Show(text) + "\nexpected " + Show(expectedList) + "\ngot " + Show(found));

    const auto value = ModelOptionValue(text);
    const auto expectedOption = value ? ModelSplit(*value) : std::vector<std::string> {};
    const auto optionList = AddressLists::ExtractOptionValueList(text);
    FUZZ_CHECK(optionList == expectedOption,
               "option value in " + Show(text) + "\nexpected " + Show(expectedOption) + " (group " + Show(value) +
                   ")\ngot " + Show(optionList));

    CheckLinear(email, TextPatterns::EmailAddressRegex(), text);
    CheckLinear(list, TextPatterns::ParenthesizedListRegex(), text);
    CheckLinear(option, TextPatterns::OptionValueRegex(), text);
    return 0;
}
