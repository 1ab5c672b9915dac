#include "core/model/Page.h"
#include "core/foundation/Text.h"
#include "core/model/SplitDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

TEST(PageTest, GetTextReadsATrimmedClippedWindow)
{
    const std::string smile = "\xF0\x9F\x98\x80"; // two UTF-16 columns
    const Page page(1,
                    {"ABC  123", "x", "", "     ", "\tTAB",
                     "\xC3\xA4\xC3\xB6"
                     "KEY9 ",
                     "a" + smile + "KEY",
                     "\xFC"
                     "ber 42",
                     "K2  \r"});
    struct Case {
        int line;
        int start;
        int end;
        std::string expected;
    };
    const Case cases[] = {
        {1, 4, 8, "123"},
        {1, 1, 3, "ABC"},
        {2, 1, 10, "x"}, // clipped at the line's end
        {2, 2, 10, ""}, // starts after the end
        {3, 1, 10, ""}, // an empty line
        {4, 1, 5, ""}, // blanks only
        {5, 1, 1, ""}, // a tab is white space
        {5, 1, 4, "TAB"}, // and there is no tab expansion
        {1, 1, 2147483647, "ABC  123"},
        {10, 1, 10, ""},
        {0, 1, 10, ""},
        {-1, 1, 10, ""},
        {1, 0, 5, ""},
        {1, 5, 4, ""},
        {1, -3, 4, ""},
        // Columns are UTF-16 code units.
        {6, 3, 6, "KEY9"},
        {7, 4, 6, "KEY"},
        {7, 2, 3, smile},
        {7, 3, 6, "KEY"}, // the window begins in the second half of the pair
        {7, 1, 2, "a"}, // ... or ends in its first half
        // A legacy code-page line: one column per byte, the byte kept as it is.
        {8, 1, 3,
         "\xFC"
         "be"},
        {8, 5, 7, "42"},
        {9, 1, 10, "K2"}, // a carriage return inside a line is white space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << ", " << c.start << ", " << c.end);
        EXPECT_EQ(page.GetText(c.line, c.start, c.end), c.expected);
    }
}

// A window over ASCII bytes is read as bytes; every other window by
// columns. Both give the trimmed UTF-16 slice, on lines ASCII up to, into or
// beyond the window, with white space inside and outside ASCII at its edges.
TEST(PageTest, WindowTextIsTheTrimmedSliceOfColumns)
{
    const std::string lines[] = {"",
                                 "ABC  123",
                                 "  K1  ",
                                 "\t\vK\f\r",
                                 "\x1F K \x1C",
                                 "K\xC2\xA0",
                                 "\xC2\xA0K",
                                 "K\xC2\x85 ",
                                 "K\x85 ",
                                 "\xE3\x80\x80K\xE3\x80\x80",
                                 "abc\xC3\xA9"
                                 "def",
                                 "abcdefghij\xC3\xA9",
                                 "\xFF"
                                 "abc",
                                 "a\xF0\x9F\x98\x80KEY",
                                 "  abcdefghijklmnop  "};
    const int columns[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 30, 2147483647};
    for (const std::string& line : lines) {
        for (const int start : columns) {
            for (const int end : columns) {
                if (end < start)
                    continue;
                SCOPED_TRACE(testing::Message() << '"' << line << "\" " << start << ", " << end);
                const auto from = static_cast<std::size_t>(start) - 1;
                const auto width = static_cast<std::size_t>(end) - from;
                EXPECT_EQ(Page::WindowText(line, start, end),
                          std::string(Text::Trim(Text::Utf16Slice(line, from, width))));
            }
        }
    }
}

TEST(PageTest, CopiesShareTheLines)
{
    const Page page(3, {"a", "b"});
    const Page copy = page; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.Number(), 3);
    EXPECT_EQ(copy.Lines()[0].data(), page.Lines()[0].data());
    EXPECT_EQ(std::vector<std::string>(copy.Lines().begin(), copy.Lines().end()),
              (std::vector<std::string> {"a", "b"}));
}

TEST(PageTest, SharedStorageRangesAreChecked)
{
    const auto storage = std::make_shared<const JobText>(std::vector<std::string> {"a", "b", "c"});
    const Page page(2, storage, 1, 2);
    EXPECT_EQ(page.Lines().size(), 2u);
    EXPECT_EQ(page.GetText(1, 1, 1), "b");
    EXPECT_EQ(page.GetText(3, 1, 1), ""); // "c" is line 2; nothing beyond the range is visible
    EXPECT_EQ(Page(1, storage, 3, 0).Lines().size(), 0u);
    EXPECT_THROW(Page(1, storage, 2, 2), std::out_of_range);
    EXPECT_THROW(Page(1, storage, 4, 0), std::out_of_range);
    EXPECT_THROW(Page(1, nullptr, 0, 0), std::out_of_range);
}

TEST(SplitDocumentTest, NewDocumentIsPendingWithAnEmptyRecipientList)
{
    const SplitDocument document("K1", {Page(1, {"x"}), Page(2, {"y"})});
    EXPECT_EQ(document.Key, "K1");
    ASSERT_EQ(document.Pages.size(), 2u);
    EXPECT_EQ(document.Pages[1].Number(), 2);
    ASSERT_NE(document.Recipients, nullptr);
    EXPECT_TRUE(document.Recipients->empty());
    EXPECT_EQ(document.Status, DocumentStatus::Pending);
    EXPECT_EQ(static_cast<int>(document.Status), 0);
    EXPECT_FALSE(document.Error.has_value());
    EXPECT_FALSE(document.OutputPath.has_value());
}

TEST(SplitDocumentTest, StatusValuesAreFixed)
{
    EXPECT_EQ(static_cast<int>(DocumentStatus::NoRecipients), 1);
    EXPECT_EQ(static_cast<int>(DocumentStatus::Delivered), 3);
    EXPECT_EQ(static_cast<int>(DocumentStatus::Failed), 4);
    EXPECT_EQ(static_cast<int>(DocumentStatus::TestDelivered), 5);
}

} // namespace
