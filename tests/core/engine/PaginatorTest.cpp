#include "core/engine/Paginator.h"

#include "core/foundation/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

using Lines = std::vector<std::string>;

std::vector<Lines> PagesOf(const std::vector<Page>& pages)
{
    std::vector<Lines> result;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].Number(), static_cast<int>(i + 1)) << "pages are numbered without gaps";
        result.emplace_back(pages[i].Lines().begin(), pages[i].Lines().end());
    }
    return result;
}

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
        {"invalid UTF-8 is kept",
         {"M\xFC"
          "ller\f\xFF"},
         66,
         {{"M\xFC"
           "ller"},
          {"\xFF"}}},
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
    const Case cases[] = {
        {132, 66, {66, 66}}, {133, 66, {66, 66, 1}}, {66, 66, {66}},
        {1000, 0, {1000}},   {1000, -5, {1000}},     {3, 1, {1, 1, 1}},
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
    EXPECT_EQ(PagesOf(Paginator::Paginate(Numbered(133), 66))[2], Lines {"L133"});
}

TEST(PaginatorTest, MovedLinesAreHandedOverWithoutCopies)
{
    // Form feeds at the start of a line: the pages view the job's text where
    // it is.
    Lines lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back((i % 50 == 0 && i > 0 ? "\f" : "") + std::string(100, static_cast<char>('a' + i % 26)));
    JobText job = lines;
    const char* slots = job[0].data();
    const char* text = job[150].data() + 1; // after the form feed
    const auto pages = Paginator::Paginate(std::move(job), 66);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].Lines()[0].data(), slots);
    EXPECT_EQ(pages[3].Lines()[0].data(), text);
    EXPECT_EQ(pages[3].Lines()[0], std::string(100, static_cast<char>('a' + 150 % 26)));
}

TEST(PaginatorTest, LinesEndingInFormFeedsKeepTheirTexts)
{
    // Every page but the first begins with the empty rest of the line that
    // ended the page before: lines move to make room for it, their texts do not.
    Lines lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(std::string(100, static_cast<char>('a' + i % 26)) + (i % 50 == 49 ? "\f\r\n" : "\r\n"));
    JobText job = lines;
    std::vector<const char*> texts;
    for (const std::string_view line : job)
        texts.push_back(line.data());
    const auto pages = Paginator::Paginate(std::move(job), 66);
    ASSERT_EQ(pages.size(), 4u);
    std::vector<const char*> kept;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto pageLines = pages[p].Lines();
        ASSERT_EQ(pageLines.size(), p == 0 ? 50u : 51u);
        if (p > 0) {
            EXPECT_EQ(pageLines[0], "");
        }
        for (std::size_t i = p == 0 ? 0 : 1; i < pageLines.size(); ++i) {
            EXPECT_EQ(pageLines[i].size(), 100u);
            kept.push_back(pageLines[i].data());
        }
    }
    EXPECT_EQ(kept, texts);
}

TEST(PaginatorTest, LinesSplitByFormFeedsKeepTheirOrder)
{
    // Lines that give several page lines move the job to a new line list;
    // page contents must come out the same as for lines that do not.
    Lines lines;
    std::vector<Lines> expected(1);
    for (int i = 0; i < 300; ++i) {
        const std::string text = "line " + std::to_string(i);
        if (i % 7 == 3) {
            lines.push_back(text + "\f" + text + "b");
            expected.back().push_back(text);
            expected.emplace_back();
            expected.back().push_back(text + "b");
        } else {
            lines.push_back(text);
            expected.back().push_back(text);
        }
    }
    EXPECT_EQ(PagesOf(Paginator::Paginate(std::move(lines), 0)), expected);
}

// The rules written down as plainly as possible, one list per page.
std::vector<Lines> ReferencePages(const Lines& input, int maxLinesPerPage)
{
    std::vector<Lines> pages;
    Lines current;
    const auto flush = [&] {
        if (!current.empty())
            pages.push_back(current);
        current.clear();
    };
    for (std::string line : input) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.find('\f') == std::string::npos) {
            current.push_back(line);
            if (maxLinesPerPage > 0 && static_cast<int>(current.size()) >= maxLinesPerPage)
                flush();
            continue;
        }
        Lines parts(1);
        for (const char c : line) {
            if (c == '\f')
                parts.emplace_back();
            else
                parts.back() += c;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                flush();
            if (!parts[i].empty() || i + 1 == parts.size())
                current.push_back(parts[i]);
        }
    }
    while (!current.empty() && Quorvex::Core::Text::IsBlank(current.back()))
        current.pop_back();
    flush();
    return pages;
}

TEST(PaginatorTest, AgreesWithThePlainRulesOnRandomJobs)
{
    // Form feeds anywhere (so that lines move to places beyond the input
    // list and pages straddle its end), line ends, blank lines, page lengths.
    std::mt19937 random(20240307);
    const char* pieces[] = {"a", "bc", " ", "\f", "\f\f", "\r", "\r\n", "\t", "\xFC", "xyz"};
    for (int round = 0; round < 400; ++round) {
        Lines input(random() % 40);
        for (auto& line : input) {
            const int length = static_cast<int>(random() % 5);
            for (int k = 0; k < length; ++k)
                line += pieces[random() % std::size(pieces)];
        }
        const int max = static_cast<int>(random() % 6) - 1;
        SCOPED_TRACE(testing::Message() << "round " << round << ", max " << max);
        EXPECT_EQ(PagesOf(Paginator::Paginate(input, max)), ReferencePages(input, max));
    }
}

// A job file's bytes, cut into lines after each line feed, give the pages
// of those lines: on random jobs long enough for every path of the scan of
// lines in groups (form feeds anywhere, long lines, many lines).
TEST(PaginatorTest, AJobFilesBytesGiveThePagesOfItsLines)
{
    std::mt19937 random(20240613);
    const char* pieces[] = {"a",    "bc", " ",  "\f",   "\f\f", "\r",
                            "\r\n", "\n", "\t", "\xFC", "xyz",  "0123456789012345678901234567890123456789"};
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int count = static_cast<int>(random() % 300);
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % std::size(pieces)];
        Lines lines;
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t feed = bytes.find('\n', start);
            const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
            lines.push_back(bytes.substr(start, end - start));
            start = end;
        }
        const int max = static_cast<int>(random() % 80) - 1;
        SCOPED_TRACE(testing::Message() << "round " << round << ", max " << max);
        EXPECT_EQ(PagesOf(Paginator::Paginate(JobText::FromBytes(bytes), max)), ReferencePages(lines, max));
    }
}

// Jobs of many groups of lines, as pagination reads them: long runs of
// plain lines, which go to their pages a run at a time, between form feeds
// at a line's start, end or middle, and page lengths around the groups'.
TEST(PaginatorTest, RunsOfPlainLinesAgreeWithThePlainRules)
{
    std::mt19937 random(20240917);
    const int lengths[] = {-1, 0, 1, 2, 3, 63, 64, 65, 66, 130};
    for (int round = 0; round < 300; ++round) {
        Lines input(random() % 700);
        // Form feeds rare in some jobs, frequent in others.
        const unsigned feedEvery = 4 + random() % 200;
        for (std::size_t i = 0; i < input.size(); ++i) {
            std::string& line = input[i];
            line = "line " + std::to_string(i) + std::string(random() % 90, 'x');
            switch (random() % feedEvery) {
            case 0:
                line.insert(0, "\f");
                break;
            case 1:
                line += '\f';
                break;
            case 2:
                line.insert(line.size() / 2, "\f\f");
                break;
            default:
                break;
            }
            line += random() % 4 == 0 ? "\n" : "\r\n";
        }
        if (random() % 3 == 0)
            input.insert(input.end(), 1 + random() % 70, "  \r\n");
        const int max = lengths[random() % std::size(lengths)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", max " << max);
        std::string bytes;
        for (const std::string& line : input)
            bytes += line;
        const std::vector<Lines> expected = ReferencePages(input, max);
        EXPECT_EQ(PagesOf(Paginator::Paginate(input, max)), expected);
        EXPECT_EQ(PagesOf(Paginator::Paginate(JobText::FromBytes(bytes), max)), expected);
    }
}

} // namespace
