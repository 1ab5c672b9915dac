#include "core/model/JobText.h"
#include "core/model/Page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

std::vector<std::string> LinesOf(const JobText& text)
{
    return std::vector<std::string>(text.begin(), text.end());
}

TEST(JobTextTest, BytesAreCutAfterEachLineFeed)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no bytes", "", {}},
        {"one line without a line feed", "abc", {"abc"}},
        {"one line with one", "abc\n", {"abc\n"}},
        {"CR LF stays with its line", "a\r\nb\r\n", {"a\r\n", "b\r\n"}},
        {"bytes after the last line feed", "a\nb", {"a\n", "b"}},
        {"empty lines", "\n\n", {"\n", "\n"}},
        {"a carriage return alone ends no line", "a\rb\n", {"a\rb\n"}},
        {"form feeds and stray bytes are bytes like others", "\f\xFF\n\x80", {"\f\xFF\n", "\x80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JobText text = JobText::FromBytes(c.bytes);
        EXPECT_EQ(LinesOf(text), c.lines);
        EXPECT_EQ(text.size(), c.lines.size());
        EXPECT_EQ(text.Bytes(), c.bytes);
    }
}

TEST(JobTextTest, PlainLinesStayOneLineEach)
{
    const std::vector<std::string> lines {"a\nb", "", "\r\n", "c"};
    const JobText text = lines;
    EXPECT_EQ(LinesOf(text), lines);
    EXPECT_EQ(text.Bytes(), "a\nb\r\nc");
    EXPECT_EQ(LinesOf(JobText {"x", "y"}), (std::vector<std::string> {"x", "y"}));
    EXPECT_TRUE(JobText {}.empty());
}

// Line ends are kept in 16 bits within blocks of 64 lines, in full where a
// block's lines are long, and blocks come in chunks: lines of every length
// across many blocks and chunks come back as they went in.
TEST(JobTextTest, LongLinesAndManyLinesKeepTheirBounds)
{
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 140000; ++i) {
        const std::size_t length =
            i % 9000 == 17 ? 70000 + static_cast<std::size_t>(i) : static_cast<std::size_t>(i % 5);
        std::string line(length, static_cast<char>('a' + i % 26));
        line += '\n';
        bytes += line;
        expected.push_back(std::move(line));
    }
    const JobText text = JobText::FromBytes(bytes);
    ASSERT_EQ(text.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(text[i], expected[i]) << "line " << i;
    std::vector<std::size_t> ends(300);
    text.Ends(1000, ends.size(), ends.data());
    for (std::size_t k = 0; k < ends.size(); ++k)
        EXPECT_EQ(ends[k], text.End(1000 + k));
    EXPECT_EQ(LinesOf(JobText(expected)), expected);
}

// A host's bytes (a mapping of the job file) stay with the job's text and
// its pages, and go with the last of them; copies share them.
TEST(JobTextTest, TheKeeperLivesAsLongAsTheTextOrItsPages)
{
    auto freed = std::make_shared<bool>(false);
    const auto* bytes = new std::string("A\nB\n");
    std::shared_ptr<const void> keeper(bytes, [freed](const void* kept) {
        delete static_cast<const std::string*>(kept);
        *freed = true;
    });
    const std::string_view view = *bytes;
    auto text = std::make_shared<const JobText>(JobText::FromBytes(std::move(keeper), view));
    {
        const JobText copy = *text;
        EXPECT_EQ(copy[1].data(), (*text)[1].data());
    }
    {
        const Page page(1, text, 0, 2);
        text.reset();
        EXPECT_FALSE(*freed) << "the page holds the text";
        EXPECT_EQ(page.Lines()[1], "B\n");
    }
    EXPECT_TRUE(*freed);
}

} // namespace
