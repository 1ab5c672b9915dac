/*
 * Checks how the pages of a job are grouped into documents by a key read from a column window on
 * one line, and which pages a marker text removes. Small hand-made pages and rules go through
 * Split, and the result is reduced to an outline of keys and page numbers that a table can spell
 * out. The later tests use Paginate followed by Split as the reference for PaginateAndSplit, on
 * chosen jobs and on random ones. They show that both routes agree; what the right grouping is,
 * the tables say.
 */
#include "core/engine/DocumentSplitter.h"

#include "core/engine/Paginator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvex::Core;

namespace {

// A page per entry: the key (or "" for a key-less page) on line 1 in
// columns 3 to 8, and a body line.
std::vector<Page> PagesWithKeys(const std::vector<std::string>& keys, const std::string& markerPage = {})
{
    std::vector<Page> pages;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An empty markerPage means that no page is marked, even where a key is empty too.
        const bool marked = !markerPage.empty() && keys[i] == markerPage;
        // Page numbers start at 1. The "# " fills columns 1 and 2, so the key starts in column 3,
        // where Rule's window begins.
        pages.emplace_back(static_cast<int>(i + 1),
                           std::vector<std::string> {"# " + keys[i], marked ? "*** copy ***" : "body"});
    }
    return pages;
}

std::shared_ptr<SplitRule> Rule(SplitMode mode, std::optional<std::string> marker = std::nullopt)
{
    // A new rule for each call, so a test can change its copy without touching another's. Both
    // columns belong to the window: 3 to 8 reads six characters, enough for "B  C" and the blanks
    // around a key.
    auto rule = std::make_shared<SplitRule>();
    rule->Line = 1;
    rule->StartColumn = 3;
    rule->EndColumn = 8;
    rule->Mode = mode;
    rule->SkipMarker = std::move(marker);
    return rule;
}

// Each document as its key and page numbers.
using Outline = std::vector<std::pair<std::string, std::vector<int>>>;

Outline OutlineOf(const std::vector<std::shared_ptr<SplitDocument>>& documents)
{
    // A list of pairs and not a map, because the order of the documents counts and a key can come
    // back: A, A, B, A gives two documents named A.
    Outline outline;
    for (const auto& document : documents) {
        std::vector<int> numbers;
        for (const auto& page : document->Pages)
            numbers.push_back(page.Number());
        outline.emplace_back(document->Key, numbers);
    }
    return outline;
}

const std::string Collect(DocumentSplitter::CollectingKey);

TEST(DocumentSplitterTest, FixedNamesHaveTheirLengthsAndAreNotLookedUp)
{
    // Only the lengths and the leading underscore are fixed here; the other tests compare with the
    // constants themselves.
    EXPECT_EQ(DocumentSplitter::WholeJobKey.size(), 5u);
    EXPECT_EQ(DocumentSplitter::CollectingKey.size(), 8u);
    EXPECT_EQ(DocumentSplitter::WholeJobKey[0], '_');
    EXPECT_EQ(DocumentSplitter::CollectingKey[0], '_');
}

TEST(DocumentSplitterTest, SplitsByKeyAndMode)
{
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::shared_ptr<SplitRule> rule;
        Outline expected;
        std::string markerPage {};
    };
    // Pages 1, 3 and 5 have no key. Attaching puts 3 with A and 5 with B, but page 1 has no
    // document before it and is collected. Collecting takes all three, and dropping loses them.
    const std::vector<std::string> mixed {"", "A", "", "B", ""};
    // Keys are trimmed but keep their case, so "A" and "a" part the pages. The collecting document
    // comes last even when it holds page 1. A marker ignores case and is not trimmed: one blank is
    // found in "# A" and removes the page, two blanks are found only in "# B  C". An empty marker
    // removes nothing.
    const Case cases[] = {
        {"keys come back",
         {"A", "A", "B", "A"},
         Rule(SplitMode::AttachToCurrent),
         {{"A", {1, 2}}, {"B", {3}}, {"A", {4}}}},
        {"keys differing in case", {"A", "a"}, Rule(SplitMode::Drop), {{"A", {1}}, {"a", {2}}}},
        {"blanks around the key", {"A", " A", "A  "}, Rule(SplitMode::Drop), {{"A", {1, 2, 3}}}},
        {"attach to current", mixed, Rule(SplitMode::AttachToCurrent), {{"A", {2, 3}}, {"B", {4, 5}}, {Collect, {1}}}},
        {"collect unmatched", mixed, Rule(SplitMode::CollectUnmatched), {{"A", {2}}, {"B", {4}}, {Collect, {1, 3, 5}}}},
        {"undeclared mode collects",
         mixed,
         Rule(static_cast<SplitMode>(9)),
         {{"A", {2}}, {"B", {4}}, {Collect, {1, 3, 5}}}},
        {"drop", mixed, Rule(SplitMode::Drop), {{"A", {2}}, {"B", {4}}}},
        {"all key-less, drop", {"", ""}, Rule(SplitMode::Drop), {}},
        {"all key-less, attach", {"", ""}, Rule(SplitMode::AttachToCurrent), {{Collect, {1, 2}}}},
        {"all key-less, collect", {"", ""}, Rule(SplitMode::CollectUnmatched), {{Collect, {1, 2}}}},
        {"marker page is passed over", {"A", "M", "A"}, Rule(SplitMode::Drop, "COPY"), {{"A", {1, 3}}}, "M"},
        {"marker on every page", {"A", "B"}, Rule(SplitMode::CollectUnmatched, "# "), {}},
        {"empty marker is off", {"A", "B"}, Rule(SplitMode::Drop, ""), {{"A", {1}}, {"B", {2}}}},
        {"marker of blanks", {"A", "B"}, Rule(SplitMode::Drop, " "), {}},
        {"marker of two blanks", {"A", "B  C"}, Rule(SplitMode::Drop, "  "), {{"A", {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the row with page M, page 2 carries "*** copy ***" and is passed over without ending
        // the document around it, so pages 1 and 3 stay together under A.
        const auto pages = PagesWithKeys(c.keys, c.markerPage);
        EXPECT_EQ(OutlineOf(DocumentSplitter::Split(pages, c.rule)), c.expected);
    }
}

TEST(DocumentSplitterTest, WithoutRuleTheWholeJobIsOneDocument)
{
    // The marked page stays in the result: without a rule there is no marker to look for.
    const auto pages = PagesWithKeys({"A", "B", "M"}, "M");
    const auto documents = DocumentSplitter::Split(pages, nullptr);
    EXPECT_EQ(OutlineOf(documents), (Outline {{std::string(DocumentSplitter::WholeJobKey), {1, 2, 3}}}));
    // Equal addresses show that the document's page refers to the same characters instead of a
    // copy.
    EXPECT_EQ(documents[0]->Pages[0].Lines()[0].data(), pages[0].Lines()[0].data()) << "pages share their lines";
    EXPECT_EQ(documents[0]->Status, DocumentStatus::Pending);
    // Recipients is dereferenced without a check, so a new document must already have a list,
    // though an empty one.
    EXPECT_TRUE(documents[0]->Recipients->empty());
}

TEST(DocumentSplitterTest, NoPagesNoDocuments)
{
    // No empty document stands in for a job without pages, neither the whole-job one nor the
    // collecting one.
    EXPECT_TRUE(DocumentSplitter::Split({}, nullptr).empty());
    EXPECT_TRUE(DocumentSplitter::Split({}, Rule(SplitMode::CollectUnmatched)).empty());
}

TEST(DocumentSplitterTest, KeyWindowOutsideThePageGivesEmptyKeys)
{
    const auto pages = PagesWithKeys({"A", "B"});
    // Lines count from 1 and these pages have two, so 0 and -1 lie before the page and 3 just
    // after it.
    for (int line : {0, 3, -1}) {
        SCOPED_TRACE(line);
        auto rule = Rule(SplitMode::CollectUnmatched);
        rule->Line = line;
        EXPECT_EQ(OutlineOf(DocumentSplitter::Split(pages, rule)), (Outline {{Collect, {1, 2}}}));
    }
    // A rule as constructed (all zeros) reads no key either.
    EXPECT_EQ(OutlineOf(DocumentSplitter::Split(pages, std::make_shared<SplitRule>())), (Outline {{Collect, {1, 2}}}));
}

TEST(DocumentSplitterTest, MarkerIgnoresCaseBeyondAscii)
{
    std::vector<Page> pages {Page(1,
                                  {"# A",
                                   "K\xC3\x9C"
                                   "NDIGUNG"}),
                             Page(2, {"# A", "x"})};
    const auto documents = DocumentSplitter::Split(pages,
                                                   Rule(SplitMode::Drop,
                                                        "k\xC3\xBC"
                                                        "ndigung"));
    EXPECT_EQ(OutlineOf(documents), (Outline {{"A", {2}}}));
}

// The one pass looks for the marker in the bytes of many lines at once: a
// marker counts only where it lies within one line's text, never across a
// line's end or into the line end that pagination drops.
TEST(DocumentSplitterTest, MarkersCountOnlyWithinALine)
{
    struct Case {
        const char* name;
        std::string line;
        std::string marker;
        bool passedOver;
    };
    // In the second case the carriage return belongs to the line end and is dropped, so "A\r" is
    // not found; in the third it stands before a B and stays part of the text.
    const Case cases[] = {
        {"across two lines", "key A  long enough for vectors *** CO\r\nPY *** and more text here\r\n", "*** COPY ***",
         false},
        {"into the dropped line end", "key A  long enough for vectors of bytes, A\r\n", "A\r", false},
        {"a carriage return inside the line", "key A  long enough for vectors of bytes, A\rB\r\n", "A\rB", true},
        {"within the line", "key A  long enough for vectors, *** copy *** here\r\n", "*** COPY ***", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (int i = 0; i < 200; ++i)
            bytes += c.line;
        const auto rule = Rule(SplitMode::Drop, c.marker);
        rule->Line = 1;
        // Column 5 of "key A" is the A. The key must not be blank: Drop also removes pages without
        // a key, and an empty result would then say nothing about the marker.
        rule->StartColumn = 5;
        rule->EndColumn = 5;
        const auto documents = DocumentSplitter::PaginateAndSplit(JobText::FromBytes(bytes), 66, rule.get());
        const auto expected = DocumentSplitter::Split(Paginator::Paginate(JobText::FromBytes(bytes), 66), rule.get());
        EXPECT_EQ(OutlineOf(documents), OutlineOf(expected));
        EXPECT_EQ(documents.empty(), c.passedOver);
    }
}

// The one-pass form against pagination and splitting one after the other,
// on random jobs: form feeds anywhere (also where the last pages move to a
// list of their own), keys on random lines, markers in other case, beyond
// ASCII and of blanks only, blank lines at the end, lines long enough for
// every path of the line scan.
TEST(DocumentSplitterTest, PaginatingAndSplittingInOnePassGivesTheSameDocuments)
{
    const std::vector<std::string> pieces {"A1",
                                           "B2",
                                           "a1",
                                           " ",
                                           "  ",
                                           "\f",
                                           "\r",
                                           "\r\n",
                                           "\t",
                                           "\xC3\xA9",
                                           "\xFF",
                                           "\xE2\x84\xAA",
                                           "*** copy ***",
                                           "*** COPY ***",
                                           "Keep",
                                           "KEEP",
                                           std::string(40, 'x'),
                                           std::string(100, 'y')};
    const std::vector<std::optional<std::string>> markers {std::nullopt, "",         "*** COPY ***", "keep", " ",
                                                           "  ",         "\xC3\xA9", "kEEp",         "\f"};
    // The fixed seed gives the same numbers in each run, so a failing round, named in the trace,
    // can be repeated.
    std::mt19937 random(20240311);
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::string> lines(random() % 60);
        for (auto& line : lines) {
            const int count = static_cast<int>(random() % 6);
            for (int k = 0; k < count; ++k)
                line += pieces[random() % pieces.size()];
        }
        // Blank lines at the end, which the last page loses: a marker of
        // blanks found only there passes over nothing.
        if (random() % 3 == 0)
            lines.insert(lines.end(), 1 + random() % 3, random() % 2 == 0 ? "  " : " \t  ");
        const bool withRule = random() % 8 != 0;
        auto rule = Rule(static_cast<SplitMode>(random() % 4), markers[random() % markers.size()]);
        rule->Line = static_cast<int>(random() % 4);
        rule->StartColumn = 1 + static_cast<int>(random() % 3);
        rule->EndColumn = rule->StartColumn + static_cast<int>(random() % 4);
        // Gives -1 to 6. The cast comes before the subtraction, because the generator's numbers
        // are unsigned and 0 - 1 would wrap round.
        const int max = static_cast<int>(random() % 8) - 1;
        SCOPED_TRACE(testing::Message() << "round " << round << ", max " << max << ", marker "
                                        << (rule->SkipMarker ? "\"" + *rule->SkipMarker + "\"" : "none"));

        const auto expected = DocumentSplitter::Split(Paginator::Paginate(lines, max), withRule ? rule.get() : nullptr);
        const auto found = DocumentSplitter::PaginateAndSplit(lines, max, withRule ? rule.get() : nullptr);
        // Must stop the test on a difference: the loops below index the expected documents and
        // pages by the counts of the found ones, which equal outlines guarantee to match.
        ASSERT_EQ(OutlineOf(found), OutlineOf(expected));
        for (std::size_t d = 0; d < found.size(); ++d) {
            for (std::size_t p = 0; p < found[d]->Pages.size(); ++p) {
                // The outline holds only keys and page numbers, so the text of the lines is
                // compared separately.
                const auto& a = found[d]->Pages[p].Lines();
                const auto& b = expected[d]->Pages[p].Lines();
                EXPECT_EQ(std::vector<std::string>(a.begin(), a.end()), std::vector<std::string>(b.begin(), b.end()));
            }
        }
    }
}

// The same on jobs of many groups of lines, as pagination reads them: runs
// of plain lines between form feeds and markers, stretches of lines beyond
// ASCII (where a marker holding k or s is not found byte-wise, and the
// groups after such a stretch are read line by line for a while) between
// stretches of ASCII, markers spelt with the KELVIN SIGN or the LONG S, and
// page lengths around the groups'.
TEST(DocumentSplitterTest, JobsOfManyGroupsGiveTheSameDocumentsInOnePass)
{
    const std::vector<std::optional<std::string>> markers {std::nullopt, "keep",         "kEEp", "*** COPY ***",
                                                           "\xC3\xA9",   "Keep on file", "sk",   " "};
    // The literal with "eep" is split because a hex escape takes in all hex digits that follow,
    // and e is one.
    const std::string marked[] = {"keep",
                                  "KEEP",
                                  "\xE2\x84\xAA"
                                  "eep",
                                  "*** copy ***",
                                  "Keep on file",
                                  "\xC5\xBF"
                                  "k",
                                  "SK"};
    const std::string outside[] = {"\xC3\xA9", "\xE2\x84\xAA", "\xC5\xBF", "\xFF"};
    const int lengths[] = {-1, 0, 1, 2, 5, 63, 64, 65, 66, 130};
    std::mt19937 random(20240918);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines(random() % 900);
        // A job starts in ASCII with a marker on about every 20th line. On average every 60 lines
        // both are drawn anew, the marker then falling on one line in 3 to 102.
        bool ascii = true;
        unsigned markEvery = 20;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A stretch of one kind every so many lines.
            if (random() % 60 == 0) {
                ascii = random() % 2 == 0;
                markEvery = 3 + random() % 100;
            }
            std::string& line = lines[i];
            // The divisor is drawn for each line, so keys repeat and jump: line index 400 gives
            // K400 with divisor 1 and K2 with divisor 200.
            line = "# K" + std::to_string(i / (1 + random() % 200)) + "  " + std::string(random() % 70, 'y');
            if (!ascii)
                line.insert(line.size() / 2, outside[random() % std::size(outside)]);
            // The line has at least its "# K", so the remainder is never taken by zero. The marker
            // can land inside the bytes of a character inserted just before, which leaves broken
            // UTF-8 that both routes must treat alike.
            if (random() % markEvery == 0)
                line.insert(random() % line.size(), marked[random() % std::size(marked)]);
            if (random() % 97 == 0)
                line.insert(0, "\f");
            else if (random() % 97 == 0)
                line += "\f";
            // Comes last, so a form feed added at the end stands before the line end and not after
            // it.
            line += "\r\n";
        }
        auto rule = Rule(static_cast<SplitMode>(random() % 4), markers[random() % markers.size()]);
        rule->Line = static_cast<int>(random() % 5);
        rule->StartColumn = 1 + static_cast<int>(random() % 3);
        rule->EndColumn = rule->StartColumn + static_cast<int>(random() % 6);
        const int max = lengths[random() % std::size(lengths)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", max " << max << ", line " << rule->Line
                                        << ", marker "
                                        << (rule->SkipMarker ? "\"" + *rule->SkipMarker + "\"" : "none"));

        const auto expected = DocumentSplitter::Split(Paginator::Paginate(lines, max), rule.get());
        const auto found = DocumentSplitter::PaginateAndSplit(lines, max, rule.get());
        ASSERT_EQ(OutlineOf(found), OutlineOf(expected));
        for (std::size_t d = 0; d < found.size(); ++d) {
            for (std::size_t p = 0; p < found[d]->Pages.size(); ++p) {
                const auto& a = found[d]->Pages[p].Lines();
                const auto& b = expected[d]->Pages[p].Lines();
                // Stops at the first differing page, as a job here can have hundreds of them.
                ASSERT_EQ(std::vector<std::string>(a.begin(), a.end()), std::vector<std::string>(b.begin(), b.end()));
            }
        }
    }
}

} // namespace
