/*
 * Checks the shared text patterns for mail addresses, for a list in parentheses after a keyword
 * and for the value of an option line, and the pattern class beneath them. Most tests run a table
 * of texts through one pattern and compare either a plain yes or no or the text of group 1. The
 * rest cover what callers rely on: results that view the searched text, running time on long
 * input, the error for a bad pattern and use from several threads at once. The patterns are
 * reached through functions that return a shared object, so all tests work on the same compiled
 * patterns.
 */
#include "core/engine/TextPatterns.h"
#include "core/engine/TextPattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvex::Core;

namespace {

// Absent means no match or a group that took no part. A group that matched nothing gives an empty
// text instead, as "MAIL()" does.
std::optional<std::string> Group1(const TextPattern& pattern, const std::string& text)
{
    const auto match = pattern.FirstMatch(text);
    if (!match)
        return std::nullopt;
    // The match only views the searched text, so the group is copied into a string of its own. The
    // at() call throws if the pattern has no group 1, which makes the plain index after it valid.
    return match->Groups.at(1) ? std::optional<std::string>(std::string(*match->Groups[1])) : std::nullopt;
}

TEST(TextPatternsTest, FixedTextsHaveTheirLengths)
{
    // The words spelled out in the cases below have these lengths: "MAIL(" has 5 characters,
    // "%%EMAIL" 7, "ADDR" 4 and "SUB" 3, with the equals signs not counted.
    EXPECT_EQ(TextPatterns::ListKeyword.size(), 5u);
    EXPECT_EQ(TextPatterns::OptionKeyword.size(), 7u);
    EXPECT_EQ(TextPatterns::FirstOptionName.size(), 4u);
    EXPECT_EQ(TextPatterns::SecondOptionName.size(), 3u);
    EXPECT_EQ(TextPatterns::ParenthesizedListRegex().GroupCount(), 1u);
    EXPECT_EQ(TextPatterns::OptionValueRegex().GroupCount(), 1u);
    EXPECT_EQ(&TextPatterns::EmailAddressRegex(), &TextPatterns::EmailAddressRegex()) << "compiled once, shared";
}

TEST(TextPatternsTest, EmailAddress)
{
    struct Case {
        std::string text;
        bool matches;
    };
    // The part after the at sign needs a character on each side of some dot: "y..z" passes as
    // "y.", dot, "z", but ".z" and "y." do not. One final line feed is tolerated; a second one, or
    // a carriage return before it, is not.
    const Case cases[] = {
        {"x@y.z", true},
        {"x@y.z\n", true},
        {"first.last-name_1@mail.example-host.co.uk", true},
        {"a+tag%1@b.c", true},
        {"x@y..z", true},
        {"x@yz", false},
        {"x@.z", false},
        {"x@y.", false},
        {"@y.z", false},
        {"x@y@z.w", false},
        {"x y@z.w", false},
        {"x@y.z ", false},
        {"x@y.z\n\n", false},
        {"x@y.z\r\n", false},
        {"x@y.z;", false},
        {" x@y.z", false},
        {"", false},
        {"X@Y.Z", true},
        {"m\xC3\xBCller@y.z", false}, // outside the address class
        {"m\xFCller@y.z", false}, // a legacy byte is no address character either
        {"x@y.z\xFF", false},
        {"\xFFx@y.z", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextPatterns::EmailAddressRegex().IsMatch(c.text), c.matches);
    }
}

TEST(TextPatternsTest, EmailAddressStaysLinearOnLongCandidates)
{
    // A quadratic pattern would not finish within the test's time-out.
    const std::string dots = "a@" + std::string(200000, '.') + "@";
    EXPECT_FALSE(TextPatterns::EmailAddressRegex().IsMatch(dots));
    const std::string longDomain = "a@" + std::string(200000, 'b') + ".c";
    EXPECT_TRUE(TextPatterns::EmailAddressRegex().IsMatch(longDomain));
    // Fails only at the very end, after the whole domain was read, because nothing follows the
    // dot.
    const std::string lastDot = "a@" + std::string(200000, 'b') + ".";
    EXPECT_FALSE(TextPatterns::EmailAddressRegex().IsMatch(lastDot));
}

TEST(TextPatternsTest, ParenthesizedList)
{
    struct Case {
        std::string text;
        std::optional<std::string> group;
    };
    // The group ends at the first closing parenthesis and may run over a line feed. Without a
    // closing one there is no match, but an earlier complete list still counts: "x MAIL(a) MAIL(b"
    // gives "a".
    const Case cases[] = {
        {"Please MAIL(a@b.c;d@e.f) today", "a@b.c;d@e.f"},
        {"mail(a@b.c;d@e.f)", "a@b.c;d@e.f"},
        {"Mail(a@b.c, d@e.f) and MAIL(x@y.z)", "a@b.c, d@e.f"},
        {"MAIL()", ""},
        {"MAIL(a@b.c", std::nullopt},
        {"MAIL a@b.c)", std::nullopt},
        {"MAIL(a@b.c\nd@e.f)", "a@b.c\nd@e.f"},
        {"x MAIL(a) MAIL(b", "a"},
        {"no keyword (at all)", std::nullopt},
        {"M\xC3\x84IL(x)", std::nullopt},
        // Invalid bytes: no match runs through them, valid text elsewhere still matches.
        {"\xFC MAIL(a@b.c)", "a@b.c"},
        {"MAIL(a@b.c \xFC)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Group1(TextPatterns::ParenthesizedListRegex(), c.text), c.group);
    }
}

TEST(TextPatternsTest, OptionValue)
{
    struct Case {
        std::string text;
        std::optional<std::string> group;
    };
    const Case cases[] = {
        {"%%EMAIL  ADDR=a@b.c more text", "a@b.c"},
        {"%%EMAIL  ADDR=a@b.cSUB=Invoice", "a@b.c"},
        {"%%email addr=a@b.c;d@e.f", "a@b.c;d@e.f"},
        {"%%EMAIL ADDR=a@b.c\n", "a@b.c"},
        {"%%EMAIL\tADDR=a@b.c\tSUB=x", "a@b.c"},
        {"%%EMAIL ADDR=a@b.csub=", "a@b.c"},
        {"%%EMAIL ADDR=SUB=x", "SUB=x"}, // the value needs one character before the second name
        {"%%EMAIL ADDR=x", "x"}, // the shortest match
        {"%%EMAILADDR=a@b.c", std::nullopt},
        {"%%EMAIL ADDR= a@b.c", std::nullopt},
        {"%%EMAIL ADDR=", std::nullopt},
        {"%%EMAIL ADDR a@b.c", std::nullopt},
        {"xx %%EMAIL ADDR=a@b.c", "a@b.c"},
        {"%%EMAIL\xE2\x80\x83"
         "ADDR=a@b.c\xC2\xA0x",
         "a@b.c"}, // Unicode white space on both sides
        {"%EMAIL ADDR=a@b.c", std::nullopt},
        // Invalid bytes: the value may not run through one.
        {"\xFC %%EMAIL ADDR=a@b.c", "a@b.c"},
        {"%%EMAIL ADDR=a@b.c\xFC", std::nullopt},
        {"%%EMAIL ADDR=a@b.c \xFC", "a@b.c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Group1(TextPatterns::OptionValueRegex(), c.text), c.group);
    }
}

TEST(TextPatternsTest, FirstMatchReportsOffsetAndValue)
{
    const std::string text = "ab MAIL(x) cd";
    const auto match = TextPatterns::ParenthesizedListRegex().FirstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Offset, 3u);
    EXPECT_EQ(match->Value, "MAIL(x)");
    EXPECT_EQ(match->Value.data(), text.data() + 3) << "views into the searched text";
    // A default string_view has a null data pointer as well as length 0; it has to give no match
    // and no error.
    EXPECT_FALSE(TextPatterns::ParenthesizedListRegex().FirstMatch(std::string_view()));
}

TEST(TextPatternsTest, InvalidPatternIsReported)
{
    // Caught by hand, because the message is checked as well as the type. The pattern has three
    // characters, so offset 3 is its end, where the closing parenthesis is missed.
    try {
        const TextPattern broken("a(b", false);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("offset 3"), std::string::npos) << error.what();
    }
}

TEST(TextPatternsTest, SharedPatternsMatchFromManyThreads)
{
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value, since the loop changes t while the threads run.
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 2000; ++i) {
                const std::string address = "u" + std::to_string(t) + "x" + std::to_string(i) + "@h.de";
                const std::string line = "%%EMAIL ADDR=" + address + " rest";
                const auto list = TextPatterns::OptionValueRegex().FirstMatch(line);
                // The test for a missing match has to come first, because the next one reads its
                // groups.
                if (!list || list->Groups[1] != address || !TextPatterns::EmailAddressRegex().IsMatch(address) ||
                    TextPatterns::ParenthesizedListRegex().IsMatch(line))
                    ++wrong;
            }
        });
    }
    // All threads are joined before the count is read; they also hold a reference to it, so it
    // must outlive them.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
