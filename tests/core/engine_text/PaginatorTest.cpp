/*
 * Checks how the lines of a job are cut into numbered pages, by form feeds and by a maximum page
 * length. One helper makes numbered input lines, and another turns the resulting pages back into
 * plain lists of lines while checking their numbers. The tables compare these lists, and the last
 * test looks at the addresses of the texts to show that moved input is not copied.
 */
#include "core/engine/Paginator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

using Lines = std::vector<std::string>;

// Checks the numbering on the way, so that each test using it also fails when a dropped blank page
// leaves a gap in the numbers.
std::vector<Lines> PagesOf(const std::vector<Page>& pages)
{
    std::vector<Lines> result;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].Number(), static_cast<int>(i + 1)) << "pages are numbered without gaps";
        result.push_back(pages[i].Lines());
    }
    return result;
}

// None of these lines is blank, so none can be dropped from the end of the last page and the sizes
// add up to the count.
Lines Numbered(int count, const std::string& prefix = "L")
{
    Lines lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

TEST(PaginatorTest, FormFeedsAndLineEnds)
{
    struct Case {
        const char* name;
        Lines input;
        int max;
        std::vector<Lines> pages;
    };
    // The "maximum of one" case shows when length counts: "A\fB" leaves B on an open page without
    // a test, C still joins it, and only then does D start a new page. Pages with nothing but
    // blank lines vanish, and trailing blanks are cut from the last page alone.
    const Case cases[] = {
        {"no lines", {}, 66, {}},
        {"blank lines only", {"", "  ", "\t", "\r\n"}, 66, {}},
        {"feed at line start", {"A", "\fB", "C"}, 66, {{"A"}, {"B", "C"}}},
        {"feed at line end", {"A\f", "B"}, 66, {{"A"}, {"", "B"}}},
        {"feed at the job's end", {"A", "B\f"}, 66, {{"A", "B"}}},
        {"line of a feed only", {"A", "\f", "B"}, 66, {{"A"}, {"", "B"}}},
        {"two feeds in a row", {"A\f\fB"}, 66, {{"A"}, {"B"}}},
        {"feeds only", {"\f\f\f"}, 66, {}},
        {"first line begins with a feed", {"\fA", "B"}, 66, {{"A", "B"}}},
        {"CR LF endings", {"A\r\n", "B\n\r\r", "\fC\r"}, 66, {{"A", "B"}, {"C"}}},
        {"CR inside a line stays", {"A\rB", "C\r\n"}, 66, {{"A\rB", "C"}}},
        {"feed before the line end", {"A\f\r\n", "B"}, 66, {{"A"}, {"", "B"}}},
        {"inner blank lines stay", {"A", "", "B", " ", ""}, 66, {{"A", "", "B"}}},
        {"earlier pages keep trailing blanks", {"A", " ", "\fB", ""}, 66, {{"A", " "}, {"B"}}},
        {"feed parts are not length-tested", {"A", "B\fC", "D", "E"}, 2, {{"A", "B"}, {"C", "D"}, {"E"}}},
        {"maximum of one", {"A\fB", "C", "D"}, 1, {{"A"}, {"B", "C"}, {"D"}}},
        {"form feed only page then limit", {"\f", "A"}, 1, {{"", "A"}}},
        {"invalid UTF-8 is kept", {"M\xFC" "ller\f\xFF"}, 66, {{"M\xFC" "ller"}, {"\xFF"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PagesOf(Paginator::Paginate(c.input, c.max)), c.pages);
    }
}

TEST(PaginatorTest, PageLength)
{
    struct Case {
        int lines;
        int max;
        std::vector<std::size_t> pageSizes;
    };
    // 133 lines at 66 give 66 + 66 + 1. A maximum of zero or less means no limit, so 1000 lines
    // stay on one page.
    const Case cases[] = {
        {132, 66, {66, 66}},
        {133, 66, {66, 66, 1}},
        {66, 66, {66}},
        {1000, 0, {1000}},
        {1000, -5, {1000}},
        {3, 1, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, max " << c.max);
        const auto pages = PagesOf(Paginator::Paginate(Numbered(c.lines), c.max));
        std::vector<std::size_t> sizes;
        for (const auto& page : pages)
            sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.pageSizes);
    }

    // A blank 67th line is dropped from the last page instead of making a page.
    Lines lines = Numbered(66);
    lines.push_back("   ");
    const auto pages = Paginator::Paginate(lines, 66);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Lines().back(), "L66");
    EXPECT_EQ(Paginator::Paginate(Numbered(133), 66)[2].Lines(), Lines{"L133"});
}

TEST(PaginatorTest, MovedLinesAreHandedOverWithoutCopies)
{
    // At 100 characters the texts are too long for the buffer inside a string object, so a move
    // hands over the same memory. Short texts would change their address even when moved.
    Lines lines{std::string(100, 'a'), std::string(100, 'b')};
    // Has to be read before the call, because the moved vector may no longer hold its lines
    // afterwards.
    const char* text = lines[1].data();
    const auto pages = Paginator::Paginate(std::move(lines), 66);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Lines()[1].data(), text);
}

} // namespace
