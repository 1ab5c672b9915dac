// Pagination and document splitting of an arbitrary job with an arbitrary
// split rule, compared with a plain model of both: the same pages with the
// same lines, and the same documents with the same keys and pages. The key
// window (columns counted in UTF-16 units) and the skip marker (ignoring
// case) are modelled code point by code point.
//
// The model spells out what it needs itself: the names of the whole-job
// and the collecting document included.
//
// Input: a few bytes for the page length and the rule, then the job text,
// one line per '\n' (kept at the line's end, as a job source may hand it
// over); a 0x1e byte inside a line stands for a line feed that is not at its
// end.

#include "core/engine/DocumentSplitter.h"
#include "core/engine/Paginator.h"
#include "core/model/Page.h"
#include "core/model/SplitRule.h"

#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;

namespace {

using Lines = std::vector<std::string>;

// Keys of the one document of a job split without a rule, and of the one
// that collects key-less pages.
constexpr std::string_view WholeJob = "_FULL";
constexpr std::string_view Collecting = "_UNKEYED";

// A page's lines, however the page keeps them.
Lines LinesOf(const Page& page)
{
    Lines lines;
    for (const std::string_view line : page.Lines())
        lines.emplace_back(line);
    return lines;
}

// Mostly small numbers, where the interesting cases are; now and then any.
std::int32_t SmallOrAny(FuzzedDataProvider& in, std::int32_t low, std::int32_t high)
{
    // One byte decides: values up to 223 fold into low..high by remainder, the other 32 give
    // extremes. With low -2 and high 9 there are 12 results, so a byte of 15 gives -2 + 3 = 1.
    const auto pick = in.ConsumeIntegral<std::uint8_t>();
    if (pick < 224)
        return low + static_cast<std::int32_t>(pick % static_cast<std::uint32_t>(high - low + 1));
    // Of the picks from 224 to 255, a quarter give the largest value, a quarter the smallest, and
    // the rest read a fresh integer, which consumes further input.
    switch (pick % 4) {
    case 0:
        return std::numeric_limits<std::int32_t>::max();
    case 1:
        return std::numeric_limits<std::int32_t>::min();
    default:
        return in.ConsumeIntegral<std::int32_t>();
    }
}

// Lines gather in current until a form feed or the line limit closes the page. The limit is tested
// only after a line without a form feed, so a page can exceed it: with maxLines 1, "a\fb" followed
// by "c" gives the pages [a] and [b, c]. A maxLines of zero or less means no limit.
std::vector<Lines> ModelPaginate(const Lines& input, std::int32_t maxLines)
{
    std::vector<Lines> pages;
    Lines current;
    // A page without lines is not stored, so form feeds in a row leave no empty page between them.
    const auto flush = [&] {
        if (!current.empty()) {
            pages.push_back(current);
            current.clear();
        }
    };
    for (std::string line : input) {
        // All trailing carriage returns and line feeds go, not just one pair; a line feed further
        // inside stays part of the line.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.find('\f') != std::string::npos) {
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
                // An empty part counts only when it is the last. "a\f" closes the page with "a"
                // and then opens the next one with an empty line, while the empty part before the
                // feed in "\fb" adds nothing.
                if (!parts[i].empty() || i + 1 == parts.size())
                    current.push_back(parts[i]);
            }
        } else {
            current.push_back(line);
            if (maxLines > 0 && current.size() >= static_cast<std::size_t>(maxLines))
                flush();
        }
    }
    // Only the page still open at the end loses its trailing blank lines; pages closed earlier
    // keep theirs. If nothing remains, as after a final form feed, the flush below adds no page.
    while (!current.empty() && QuorvexFuzz::IsBlank(current.back()))
        current.pop_back();
    flush();
    return pages;
}

// The code points wholly inside the UTF-16 window, trimmed.
std::string ModelWindow(const std::vector<std::string>& lines, std::int32_t line, std::int32_t start, std::int32_t end)
{
    if (line < 1 || static_cast<std::size_t>(line) > lines.size() || start < 1 || end < start)
        return {};
    const std::string& text = lines[static_cast<std::size_t>(line) - 1];
    const std::uint64_t first = static_cast<std::uint64_t>(start) - 1; // window [first, last)
    const std::uint64_t last = static_cast<std::uint64_t>(end);
    std::uint64_t unit = 0;
    std::string window;
    for (const auto& cp : QuorvexFuzz::Decode(text)) {
        const std::uint64_t width = QuorvexFuzz::Utf16Units(cp.Value);
        if (unit >= first && unit + width <= last)
            window.append(text, cp.Offset, cp.Size);
        unit += width;
    }
    return std::string(QuorvexFuzz::Trim(window));
}

struct ModelDocument {
    std::string Key;
    std::vector<std::int32_t> Pages; // page numbers
};

std::vector<ModelDocument> ModelSplit(const std::vector<Lines>& pages, const SplitRule* rule)
{
    std::vector<ModelDocument> documents;
    if (pages.empty())
        return documents;
    if (rule == nullptr) {
        ModelDocument whole {std::string(WholeJob), {}};
        for (std::size_t i = 0; i < pages.size(); ++i)
            whole.Pages.push_back(static_cast<std::int32_t>(i + 1));
        documents.push_back(whole);
        return documents;
    }
    std::optional<std::string> currentKey;
    std::vector<std::int32_t> current;
    std::vector<std::int32_t> collected;
    const auto flush = [&] {
        if (currentKey && !current.empty())
            documents.push_back({*currentKey, current});
        current.clear();
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto number = static_cast<std::int32_t>(i + 1);
        if (rule->SkipMarker && !rule->SkipMarker->empty()) {
            bool marked = false;
            for (const auto& line : pages[i])
                marked = marked || QuorvexFuzz::FindIgnoreCase(line, *rule->SkipMarker).has_value();
            if (marked)
                continue;
        }
        const std::string key = ModelWindow(pages[i], rule->Line, rule->StartColumn, rule->EndColumn);
        if (key.empty()) {
            if (rule->Mode == SplitMode::AttachToCurrent)
                (currentKey ? current : collected).push_back(number);
            else if (rule->Mode != SplitMode::Drop)
                collected.push_back(number);
            continue;
        }
        if (!currentKey || *currentKey != key) {
            flush();
            currentKey = key;
        }
        current.push_back(number);
    }
    flush();
    if (!collected.empty())
        documents.push_back({std::string(Collecting), collected});
    return documents;
}

std::string ShowPages(const std::vector<Lines>& pages)
{
    std::string out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        out += "  page " + std::to_string(i + 1) + ": " + Show(pages[i]) + "\n";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::int32_t maxLines = SmallOrAny(in, -2, 9);
    std::shared_ptr<SplitRule> rule;
    if (in.ConsumeIntegral<std::uint8_t>() % 8 != 0) {
        rule = std::make_shared<SplitRule>();
        rule->Line = SmallOrAny(in, -1, 6);
        rule->StartColumn = SmallOrAny(in, -1, 12);
        rule->EndColumn = SmallOrAny(in, -1, 16);
        rule->Mode = static_cast<SplitMode>(SmallOrAny(in, 0, 3));
        const auto marker = in.ConsumeIntegral<std::uint8_t>();
        if (marker % 4 == 1)
            rule->SkipMarker = std::string();
        else if (marker % 4 >= 2)
            rule->SkipMarker = in.ConsumeRandomLengthString(12);
    }

    const std::string text = in.ConsumeRemainingBytesAsString();
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        for (char& c : line)
            if (c == '\x1e')
                c = '\n';
        lines.push_back(std::move(line));
        start = end == std::string::npos ? text.size() : end + 1;
    }

    const std::vector<Lines> expectedPages = ModelPaginate(lines, maxLines);
    const std::vector<Page> pages = Paginator::Paginate(lines, maxLines);
    std::vector<Lines> actualPages;
    for (const Page& page : pages)
        actualPages.push_back(LinesOf(page));
    for (std::size_t i = 0; i < pages.size(); ++i)
        FUZZ_CHECK(pages[i].Number() == static_cast<std::int32_t>(i + 1),
                   "page " + std::to_string(i + 1) + " is numbered " + std::to_string(pages[i].Number()));
    FUZZ_CHECK(actualPages == expectedPages,
               "max lines " + std::to_string(maxLines) + ", input " + Show(lines) + "\nexpected:\n" +
                   ShowPages(expectedPages) + "got:\n" + ShowPages(actualPages));

    const auto expected = ModelSplit(expectedPages, rule.get());
    std::string detail;
    if (rule)
        detail = "rule line " + std::to_string(rule->Line) + " columns " + std::to_string(rule->StartColumn) + ".." +
            std::to_string(rule->EndColumn) + " mode " + std::to_string(static_cast<int>(rule->Mode)) + " marker " +
            Show(rule->SkipMarker) + "\n";
    detail += "pages:\n" + ShowPages(expectedPages);
    const auto check = [&](const std::vector<std::shared_ptr<SplitDocument>>& documents, const std::string& path) {
        FUZZ_CHECK(documents.size() == expected.size(),
                   path + ": " + detail + "expected " + std::to_string(expected.size()) + " documents, got " +
                       std::to_string(documents.size()));
        for (std::size_t d = 0; d < documents.size(); ++d) {
            FUZZ_CHECK(documents[d] != nullptr, path + ": " + detail + "document " + std::to_string(d) + " is none");
            std::vector<std::int32_t> numbers;
            for (const Page& page : documents[d]->Pages)
                numbers.push_back(page.Number());
            FUZZ_CHECK(documents[d]->Key == expected[d].Key && numbers == expected[d].Pages,
                       path + ": " + detail + "document " + std::to_string(d) + ": expected key " +
                           Show(expected[d].Key) + ", got " + Show(documents[d]->Key) + " (or other pages)");
            // Pages handed to documents keep their lines.
            for (const Page& page : documents[d]->Pages) {
                FUZZ_CHECK(LinesOf(page) == expectedPages[static_cast<std::size_t>(page.Number()) - 1],
                           path + ": " + detail + "page " + std::to_string(page.Number()) +
                               " changed inside a document");
            }
        }
    };
    check(DocumentSplitter::Split(pages, rule.get()), "split");
    // The engine's own path reads the job in one pass; it must agree with the two steps.
    check(DocumentSplitter::PaginateAndSplit(lines, maxLines, rule.get()), "one pass");
    return 0;
}
