#include "core/foundation/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Text = Quorvex::Core::Text;

namespace {

// Bytes that are not well-formed UTF-8, as a legacy code page would give them.
const std::string Latin1Umlaut = "M\xFC"
                                 "ller"; // ü in ISO 8859-1
const std::string StrayContinuation = "a\x80"
                                      "b";
const std::string TruncatedSequence = "ab\xE2\x80"; // first two bytes of U+2028 only
const std::string Overlong = "\xC0\xA0"; // an overlong encoding of a blank
const std::string EncodedSurrogate = "\xED\xA0\x80";
const std::string AboveUnicode = "\xF4\x90\x80\x80";

TEST(TextTest, BlankAndTrimFollowUnicodeWhiteSpace)
{
    struct Case {
        std::string text;
        bool blank;
        std::string trimmed;
    };
    const Case cases[] = {
        {"", true, ""},
        {" \t\r\n\f\v", true, ""},
        {"\xC2\xA0\xE2\x80\x83\xE3\x80\x80", true, ""}, // no-break space, em space, ideographic space
        {"\xC2\x85 \xE2\x80\xA8", true, ""}, // next line, line separator
        {"  abc \t", false, "abc"},
        {"\xE2\x80\x83"
         "a b"
         "\xC2\xA0",
         false, "a b"},
        {"\xE2\x80\x8B", false, "\xE2\x80\x8B"}, // zero-width space is no White_Space
        {"x", false, "x"},
        // Not UTF-8: invalid bytes are never white space and stay as they are.
        {" " + Latin1Umlaut + " ", false, Latin1Umlaut},
        {"\xA0", false, "\xA0"}, // a Latin-1 no-break space is just a byte
        {" " + TruncatedSequence, false, TruncatedSequence},
        {Overlong, false, Overlong},
        {"\x80 ", false, "\x80"},
        {" \xE2\x80\xA8\x80", false, "\x80"}, // a stray byte after a white-space character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::IsBlank(c.text), c.blank);
        EXPECT_EQ(std::string(Text::Trim(c.text)), c.trimmed);
    }
    EXPECT_TRUE(Text::IsBlank(std::optional<std::string>()));
    EXPECT_TRUE(Text::IsBlank(std::optional<std::string>(" ")));
    EXPECT_FALSE(Text::IsBlank(std::optional<std::string>("a")));
    EXPECT_TRUE(Text::IsBlank(static_cast<const char*>(nullptr)));
    EXPECT_EQ(Text::TrimStart("  a  "), "a  ");
    EXPECT_EQ(Text::TrimEnd("  a  "), "  a");
    // Walking backwards: a stray byte after a complete sequence stops the trim,
    // a complete white-space sequence after a stray byte is removed.
    EXPECT_EQ(Text::TrimEnd("x\xE2\x80\xA8\x80"), "x\xE2\x80\xA8\x80");
    EXPECT_EQ(Text::TrimEnd("x\x80\xE2\x80\xA8"), "x\x80");
    EXPECT_EQ(Text::TrimEnd("x\xE2\xE2\x80\xA8"), "x\xE2");
}

TEST(TextTest, IgnoreCaseComparisonsFoldEachCodePoint)
{
    struct Case {
        std::string left;
        std::string right;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "ABC", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"", "", true},
        {"\xC3\x84rger", "\xC3\xA4RGER", true}, // Ä / ä
        {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x82", true}, // Σ folds like σ and final ς
        {"\xE2\x84\xAA", "k", true}, // Kelvin sign folds to k
        {"\xC5\xBF", "S", true}, // long s folds to s
        {"stra\xC3\x9F"
         "e",
         "STRASSE", false}, // ß has no simple one-letter folding
        {"i", "\xC4\xB0", false}, // no Turkish rules
        {Latin1Umlaut,
         "m\xFC"
         "LLER",
         true}, // the invalid byte equals itself
        {Latin1Umlaut,
         "m\xDC"
         "ller",
         false}, // ... and only itself (no Latin-1 case rules)
        {"\x80", "\xC2\x80", false}, // a stray byte is not the code point U+0080
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left + " / " + c.right);
        EXPECT_EQ(Text::EqualsIgnoreCase(c.left, c.right), c.equal);
        EXPECT_EQ(Text::EqualsIgnoreCase(c.right, c.left), c.equal);
        if (c.equal) {
            EXPECT_EQ(Text::IgnoreCaseHash {}(c.left), Text::IgnoreCaseHash {}(c.right)) << "equal texts hash alike";
        }
    }

    EXPECT_TRUE(Text::StartsWithIgnoreCase("ABCdef", "abc"));
    EXPECT_TRUE(Text::StartsWithIgnoreCase("abc", ""));
    EXPECT_FALSE(Text::StartsWithIgnoreCase("ab", "abc"));
    EXPECT_TRUE(Text::StartsWithIgnoreCase("\xE2\x84\xAA"
                                           "elvin",
                                           "KEL"));
    EXPECT_TRUE(Text::StartsWithIgnoreCase(Latin1Umlaut, "M\xFC"));
}

TEST(TextTest, FindIgnoreCaseReportsBytesOfTheText)
{
    struct Case {
        std::string text;
        std::string needle;
        std::size_t from;
        std::optional<std::size_t> offset;
        std::size_t length;
    };
    const Case cases[] = {
        {"xx COPY yy", "copy", 0, 3, 4},
        {"xx COPY yy", "copy", 4, std::nullopt, 0},
        {"copy copy", "COPY", 1, 5, 4},
        {"abc", "", 2, 2, 0},
        {"abc", "abcd", 0, std::nullopt, 0},
        {"", "a", 0, std::nullopt, 0},
        // The match is three bytes long, the needle one: the Kelvin sign folds to k.
        {"o\xE2\x84\xAA", "k", 0, 1, 3},
        {"\xC3\xA9t\xC3\xA9 \xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 1, 6, 5},
        // Long texts with the candidate late in them (crosses the 16-byte scan blocks).
        {std::string(40, 'x') + "Marker" + std::string(40, 'y'), "MARKER", 0, 40, 6},
        {std::string(40, 'x') +
             "\xC3\x84"
             "rger",
         "\xC3\xA4RGER", 0, 40, 6},
        {std::string(33, '-') + "_@_", "_@", 0, 33, 2}, // non-letter needles
        // Invalid bytes only match themselves, never start a false match.
        {"ab\xFF"
         "cd\xFF"
         "CD",
         "\xFF"
         "cd",
         3, 5, 3},
        {StrayContinuation + "B",
         "\x80"
         "b",
         0, 1, 2},
        {"\xE2\x80\xA8", "\x80", 0, std::nullopt, 0}, // no match inside a well-formed sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.needle);
        const auto found = Text::FindIgnoreCase(c.text, c.needle, c.from);
        ASSERT_EQ(found.has_value(), c.offset.has_value());
        if (found) {
            EXPECT_EQ(found->Offset, *c.offset);
            EXPECT_EQ(found->Length, c.length);
        }
        EXPECT_EQ(Text::ContainsIgnoreCase(c.text.substr(c.from), c.needle), c.offset.has_value());
    }
}

TEST(TextTest, ReplaceIgnoreCaseReplacesEveryOccurrenceOnce)
{
    struct Case {
        std::string text;
        std::string needle;
        std::string replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"{Key}-{KEY}-{key}", "{key}", "v", "v-v-v"},
        {"aaa", "aa", "b", "ba"}, // left to right, no overlap
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"{k}", "{k}", "{k}{k}", "{k}{k}"}, // an inserted value is not searched again
        {"o\xE2\x84\xAA!", "k", "K", "oK!"},
        {Latin1Umlaut + "{k}", "{K}", "1", Latin1Umlaut + "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::ReplaceIgnoreCase(c.text, c.needle, c.replacement), c.expected);
    }
}

TEST(TextTest, Utf16ColumnsNeverSplitACodePoint)
{
    struct Case {
        std::string text;
        std::size_t length;
        std::size_t start;
        std::size_t count;
        std::string slice;
    };
    const std::string smile = "\xF0\x9F\x98\x80"; // U+1F600: two UTF-16 code units
    const Case cases[] = {
        {"abcdef", 6, 1, 3, "bcd"},
        {"abcdef", 6, 4, 100, "ef"},
        {"abcdef", 6, 6, 1, ""},
        {"abcdef", 6, 9, 1, ""},
        {"abc", 3, 0, SIZE_MAX, "abc"}, // no overflow at the window's end
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 3, 1, 1, "\xC3\xB6"},
        {"\xE2\x82\xAC"
         "12",
         3, 0, 2,
         "\xE2\x82\xAC"
         "1"},
        {"a" + smile + "b", 4, 1, 2, smile},
        {"a" + smile + "b", 4, 1, 1, ""}, // the window holds only the first half
        {"a" + smile + "b", 4, 2, 2, "b"}, // the window starts in the second half
        {"a" + smile + "b", 4, 0, 3, "a" + smile},
        // Each invalid byte is one column and is kept as it is.
        {Latin1Umlaut, 6, 1, 2,
         "\xFC"
         "l"},
        {TruncatedSequence, 4, 2, 2, "\xE2\x80"},
        {EncodedSurrogate, 3, 1, 1, "\xA0"},
        {AboveUnicode, 4, 0, 4, AboveUnicode},
        {Overlong + "x", 3, 2, 1, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::Utf16Length(c.text), c.length);
        EXPECT_EQ(std::string(Text::Utf16Slice(c.text, c.start, c.count)), c.slice);
    }
}

TEST(TextTest, SearcherAgreesWithCodePointComparison)
{
    // Texts of whole code points (and stray bytes), long enough for the
    // block-wise paths; needles cut from them with letters in other case.
    // The expected first match is found by comparing at every boundary.
    const std::vector<std::string> pieces {
        "a", "B", "k", "S", "*", " ", "x", "\xC3\xA9", "\xC3\x89", "\xE2\x84\xAA", "\xC5\xBF", "\xFF", "-", "7"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::vector<std::size_t> boundaries;
        const int length = static_cast<int>(random() % 70);
        for (int i = 0; i < length; ++i) {
            boundaries.push_back(text.size());
            text += pieces[random() % (round % 2 == 0 ? 7 : pieces.size())]; // every other text ASCII only
        }
        boundaries.push_back(text.size());
        std::string needle;
        if (length > 0 && random() % 4 != 0) {
            const std::size_t from = random() % static_cast<std::size_t>(length);
            const std::size_t count = 1 + random() % 5;
            const std::size_t to = std::min(boundaries.size() - 1, from + count);
            needle = text.substr(boundaries[from], boundaries[to] - boundaries[from]);
            for (char& c : needle) {
                if (random() % 2 != 0 && static_cast<unsigned char>(c) < 0x80)
                    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
            }
        } else {
            const int count = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < count; ++i)
                needle += pieces[random() % pieces.size()];
        }
        std::optional<Text::Span> expected;
        for (std::size_t i = 0; i + 1 <= boundaries.size() && !expected; ++i) {
            for (std::size_t j = i; j < boundaries.size(); ++j) {
                const auto candidate = std::string_view(text).substr(boundaries[i], boundaries[j] - boundaries[i]);
                if (Text::EqualsIgnoreCase(candidate, needle)) {
                    expected = Text::Span {boundaries[i], candidate.size()};
                    break;
                }
            }
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": \"" << text << "\" / \"" << needle << "\"");
        const auto found = Text::IgnoreCaseSearcher(needle).Find(text);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_EQ(found->Offset, expected->Offset);
            EXPECT_EQ(found->Length, expected->Length);
        }
    }
}

} // namespace

namespace {

std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The first place where the needle matches, tried at every byte (no text
// or needle below can match starting inside another character's bytes).
std::optional<std::size_t> FirstMatchByBoundaries(const std::string& text, const std::string& needle)
{
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (Text::StartsWithIgnoreCase(std::string_view(text).substr(i), needle))
            return i;
    }
    return std::nullopt;
}

const std::string LongS = "\xC5\xBF"; // folds to s
const std::string Kelvin = "\xE2\x84\xAA"; // folds to k
const std::string EAcute = "\xC3\xA9";
const std::string CapitalEAcute = "\xC3\x89";

// Needles that almost match at every place of a long text: checking each
// place in full would cost the text's length times the needle's. The
// characters compared stay within a few times the text's length, and the
// match (or none) is the one found code point by code point.
TEST(TextTest, SearchIsLinearWhateverTheNeedle)
{
    struct Case {
        const char* name;
        std::string text;
        std::string needle;
        bool found;
    };
    const std::size_t n = 20000;
    const Case cases[] = {
        {"letters outside ASCII, near miss at the end", Repeat(EAcute, n / 2), Repeat(EAcute, 200) + "x", false},
        {"the same, other case, found at the end", Repeat(CapitalEAcute, n / 2) + "X", Repeat(EAcute, 200) + "x", true},
        {"ASCII near miss before the end", std::string(n, 'a'), std::string(198, 'a') + "ba", false},
        {"ASCII, found at the very end", std::string(n, 'a') + "b", std::string(199, 'A') + "b", true},
        {"punctuation anchor at every place", std::string(n, '-'), std::string(199, '-') + "x", false},
        {"punctuation anchor, found at the end", std::string(n, '-') + "x", std::string(199, '-') + "X", true},
        {"long s against s, ASCII needle with an s", Repeat(LongS, n / 2), std::string(200, 's') + "x", false},
        {"long s and s mixed, found", Repeat("s" + LongS, n / 4) + "x", std::string(150, 'S') + "x", true},
        {"Kelvin sign against k", Repeat(Kelvin, n / 3) + "kq", std::string(100, 'k') + "q", true},
        {"periodic needle", Repeat("ab", n / 2) + "abc", Repeat("AB", 100) + "c", true},
        {"stray bytes", Repeat("\xFF", n) + "\xFE", Repeat("\xFF", 150) + "\xFE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Text::IgnoreCaseSearcher searcher(c.needle);
        std::size_t compared = 0;
        const auto found = searcher.Find(c.text, 0, compared);
        EXPECT_LE(compared, 4 * c.text.size() + 8 * c.needle.size() + 128) << "characters compared";
        ASSERT_EQ(found.has_value(), c.found);
        if (found) {
            EXPECT_EQ(std::optional<std::size_t>(found->Offset), FirstMatchByBoundaries(c.text, c.needle));
            EXPECT_TRUE(
                Text::EqualsIgnoreCase(std::string_view(c.text).substr(found->Offset, found->Length), c.needle));
        }
    }
}

// Where checking places gives way to the one pass, the first match must
// still be found, and from any starting place: short periodic texts of
// letters that fold alike, needles that trip the limit at once.
TEST(TextTest, OnePassFindsTheFirstMatchLikeCheckingEveryPlace)
{
    const std::vector<std::string> pieces {"a", "A", "s", "S", LongS, "k", Kelvin, EAcute, CapitalEAcute, "\xFF", "-"};
    std::mt19937 random(20240612);
    for (int round = 0; round < 300; ++round) {
        std::string unit;
        for (int k = 0; k < 1 + static_cast<int>(random() % 3); ++k)
            unit += pieces[random() % pieces.size()];
        std::string text = Repeat(unit, 40 + random() % 200);
        std::string needle = Repeat(unit, 20 + random() % 40);
        if (random() % 2 == 0)
            needle += pieces[random() % pieces.size()];
        if (random() % 2 == 0)
            text += needle;
        SCOPED_TRACE(testing::Message() << "round " << round << ": \"" << unit << "\"");
        const Text::IgnoreCaseSearcher searcher(needle);
        std::size_t compared = 0;
        const auto found = searcher.Find(text, 0, compared);
        EXPECT_LE(compared, 4 * text.size() + 8 * needle.size() + 128);
        const auto expected = FirstMatchByBoundaries(text, needle);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_EQ(found->Offset, *expected);
            EXPECT_TRUE(Text::EqualsIgnoreCase(std::string_view(text).substr(found->Offset, found->Length), needle));
        }
    }
}

} // namespace
