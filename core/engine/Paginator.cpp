#include "core/engine/Paginator.h"

#include "core/engine/LineScanner.h"
#include "core/foundation/Text.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace Quorvex::Core {
namespace {

// The parts of a line that a form feed splits into several page lines: the
// offset and length of each part that becomes a page line, in order.
void KeptParts(const std::string& line, std::vector<std::pair<std::size_t, std::size_t>>& parts)
{
    parts.clear();
    std::size_t start = 0;
    for (std::size_t feed = line.find('\f'); feed != std::string::npos; feed = line.find('\f', start)) {
        if (feed > start)
            parts.emplace_back(start, feed - start);
        start = feed + 1;
    }
    parts.emplace_back(start, line.size() - start); // the last part counts even when empty
}

constexpr bool IsLineEnd(char c) noexcept
{
    return c == '\r' || c == '\n';
}

} // namespace

void Paginator::FlushPage(std::vector<PageRange>& pages, std::size_t& pageStart, std::size_t lineCount)
{
    if (lineCount == pageStart)
        return;
    pages.emplace_back(pageStart, lineCount - pageStart);
    pageStart = lineCount;
}

std::vector<Page> Paginator::Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage)
{
    const LineScanner formFeedsOnly;
    return Run(std::move(lines), maxLinesPerPage, formFeedsOnly, 0, nullptr);
}

std::vector<Page> Paginator::Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                      const LineScanner& scanner, std::int32_t keyLine, PageWatcher& watcher)
{
    return Run(std::move(lines), maxLinesPerPage, scanner, keyLine, &watcher);
}

template <class Vector>
inline std::vector<Page> Paginator::RunWith(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                            const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
    const bool limited = maxLinesPerPage > 0;
    const auto maxLines = limited ? static_cast<std::size_t>(maxLinesPerPage) : std::size_t{0};
    const std::size_t n = lines.size();
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    const bool searchMarker = watcher != nullptr && scanner.HasMarker();
    // The watched line's place within its page, counted from 0.
    const std::size_t keyIndex = watcher != nullptr && keyLine > 0 ? static_cast<std::size_t>(keyLine) - 1 : none;

    // First pass: line ends, form feeds, the marker and the page ranges,
    // counted in page lines. Every input line gives at least one page line
    // (the part after its last form feed is always kept), so page line i is
    // input line i until the first line that a form feed splits into several.
    std::vector<PageRange> ranges;
    ranges.reserve(limited ? n / maxLines + 1 : 1);
    std::vector<std::size_t> splitLines; // input lines giving more than one page line
    std::size_t count = 0;               // page lines so far
    std::size_t pageStart = 0;
    // Of the page in progress, as page line numbers: where the length test
    // closes it, its watched line, its first line holding the marker.
    const auto pageEndFrom = [&](std::size_t start) { return limited ? start + maxLines : none; };
    const auto keyAtFrom = [&](std::size_t start) { return keyIndex != none ? start + keyIndex : none; };
    std::size_t pageEnd = pageEndFrom(0);
    std::size_t keyAt = keyAtFrom(0);
    std::size_t firstMarked = none;
    std::string_view watchedLine;
    const auto closePage = [&] {
        if (count == pageStart)
            return;
        if (watcher != nullptr)
            watcher->OnPage(watchedLine, firstMarked != none);
        FlushPage(ranges, pageStart, count);
        pageEnd = pageEndFrom(pageStart);
        keyAt = keyAtFrom(pageStart);
        firstMarked = none;
        watchedLine = {};
    };
    // A page line found in pass one: the text it will hold.
    const auto addLine = [&](std::string_view text, bool marked) {
        if (marked && firstMarked == none)
            firstMarked = count;
        if (count == keyAt)
            watchedLine = text;
        ++count;
    };
    for (std::size_t r = 0; r < n; ++r) {
        std::string& line = lines[r];
        const char* data = line.data();
        std::size_t size = line.size();
        if (size > 0 && IsLineEnd(data[size - 1])) {
            do
                --size;
            while (size > 0 && IsLineEnd(data[size - 1]));
            line.resize(size);
        }
        const std::string_view text(data, size);

        // Once a page holds the marker, its other lines need not be searched.
        const LineScanner::Result scan = searchMarker && firstMarked == none
                                             ? scanner.Scan<Vector>(text)
                                             : LineScanner::Result{LineScanner::HasFormFeed<Vector>(text), false};
        if (!scan.FormFeed) {
            addLine(text, scan.Marker);
            if (count >= pageEnd) // lines after a form feed's parts may have taken it past the end
                closePage();
            continue;
        }
        // Every form feed closes the page; empty parts are dropped except the
        // last, which is the next page's first line even when empty. Parts
        // are not length-tested.
        std::size_t kept = 0;
        std::size_t start = 0;
        for (std::size_t at = text.find('\f'); at != std::string_view::npos; at = text.find('\f', start)) {
            if (start > 0)
                closePage();
            if (at > start) {
                // Parts hold no form feed: the scan's answer for the marker counts.
                const std::string_view part = text.substr(start, at - start);
                addLine(part, searchMarker && firstMarked == none && scanner.Scan<Vector>(part).Marker);
                ++kept;
            }
            start = at + 1;
        }
        closePage();
        if (kept == 0)
            line.erase(0, start); // the only page line is the last part: keep it in place
        const std::string_view last = kept == 0 ? std::string_view(line) : text.substr(start);
        addLine(last, searchMarker && firstMarked == none && scanner.Scan<Vector>(last).Marker);
        if (kept > 0)
            splitLines.push_back(r);
    }
    const std::size_t total = count;

    // Second pass, only when some line gave several page lines: from the
    // back, every line moves up to its page line's place (never onto a line
    // not yet moved); the places beyond the input list are in an overflow
    // list. Lines before the first split line stay where they are.
    const std::size_t extra = total - n;
    std::vector<std::string> overflow(extra);
    const auto slot = [&](std::size_t index) -> std::string& {
        return index < n ? lines[index] : overflow[index - n];
    };
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::vector<std::string> texts;
    std::size_t next = total; // one past the page lines still to place
    std::size_t split = splitLines.size();
    for (std::size_t r = n; next > r;) {
        // The lines after the last split line not yet placed all move by the
        // same distance: those whose place lies beyond the input list go to
        // the overflow list, the others move within it.
        const std::size_t segmentStart = split > 0 ? splitLines[split - 1] + 1 : 0;
        const std::size_t distance = next - r;
        std::size_t i = r;
        for (; i > segmentStart && i - 1 + distance >= n; --i)
            overflow[i - 1 + distance - n] = std::move(lines[i - 1]);
        std::move_backward(lines.begin() + static_cast<std::ptrdiff_t>(segmentStart),
                           lines.begin() + static_cast<std::ptrdiff_t>(i),
                           lines.begin() + static_cast<std::ptrdiff_t>(i + distance));
        next -= r - segmentStart;
        r = segmentStart;
        if (split == 0)
            break;

        // The split line itself.
        --split;
        --r;
        std::string& line = lines[r];
        KeptParts(line, parts);
        // The line's own text buffer goes to the last part, or, when that is
        // empty, to the last non-empty part; the others are copied out.
        const std::size_t reused = parts.back().second > 0 ? parts.size() - 1 : parts.size() - 2;
        texts.clear();
        for (std::size_t k = 0; k < parts.size(); ++k)
            texts.push_back(k == reused ? std::string() : line.substr(parts[k].first, parts[k].second));
        line.resize(parts[reused].first + parts[reused].second);
        line.erase(0, parts[reused].first);
        const std::size_t first = next - parts.size();
        if (first + reused != r)
            slot(first + reused) = std::move(line);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k != reused)
                slot(first + k) = std::move(texts[k]);
        }
        next = first;
    }

    // The last page, without its trailing blank lines; told about only now,
    // from its lines in their final places. Its first line with the marker
    // tells whether a line kept holds one.
    while (count > pageStart && Text::IsBlank(slot(count - 1)))
        --count;
    if (count > pageStart && watcher != nullptr) {
        const bool hasKey = keyIndex != none && keyIndex < count - pageStart;
        watcher->OnPage(hasKey ? std::string_view(slot(pageStart + keyIndex)) : std::string_view(),
                        firstMarked != none && firstMarked < count);
    }
    FlushPage(ranges, pageStart, count);

    // A page that straddles the end of the input list gets a list of its own.
    std::shared_ptr<const std::vector<std::string>> straddling;
    for (const auto& [first, length] : ranges) {
        if (first < n && first + length > n) {
            std::vector<std::string> own;
            own.reserve(length);
            for (std::size_t i = first; i < first + length; ++i)
                own.push_back(std::move(slot(i)));
            straddling = std::make_shared<const std::vector<std::string>>(std::move(own));
        }
    }
    const auto primary = std::make_shared<const std::vector<std::string>>(std::move(lines));
    const auto secondary =
        extra > 0 ? std::make_shared<const std::vector<std::string>>(std::move(overflow)) : nullptr;

    std::vector<Page> pages;
    pages.reserve(ranges.size());
    for (const auto& [first, length] : ranges) {
        const auto number = static_cast<std::int32_t>(pages.size() + 1);
        if (first + length <= n)
            pages.emplace_back(number, primary, first, length);
        else if (first >= n)
            pages.emplace_back(number, secondary, first - n, length);
        else
            pages.emplace_back(number, straddling, 0, length);
    }
    return pages;
}

std::vector<Page> Paginator::Run(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                 const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return RunAvx2(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
#endif
    return RunSse2(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
}

std::vector<Page> Paginator::RunSse2(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                     const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
    return RunWith<LineScanner::Vector16>(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
}

// The whole pass is inlined here, so that its vectors are compiled as AVX2
// ones; the function is only called where the machine has AVX2.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]]
#endif
std::vector<Page> Paginator::RunAvx2(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                     const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    return RunWith<LineScanner::Vector32>(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
#else
    return RunWith<LineScanner::Vector16>(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
#endif
}

} // namespace Quorvex::Core
