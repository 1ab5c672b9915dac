#include "core/engine/Paginator.h"

#include "core/model/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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
    const bool limited = maxLinesPerPage > 0;
    const auto maxLines = limited ? static_cast<std::size_t>(maxLinesPerPage) : std::size_t{0};
    const std::size_t n = lines.size();

    // First pass: line ends, form feeds and the page ranges, counted in page
    // lines. Every input line gives at least one page line (the part after
    // its last form feed is always kept), so page line i is input line i
    // until the first line that a form feed splits into several.
    std::vector<PageRange> ranges;
    ranges.reserve(limited ? n / maxLines + 1 : 1);
    std::vector<std::size_t> splitLines; // input lines giving more than one page line
    std::size_t count = 0;               // page lines so far
    std::size_t pageStart = 0;
    for (std::size_t r = 0; r < n; ++r) {
        std::string& line = lines[r];
        std::size_t size = line.size();
        while (size > 0 && (line[size - 1] == '\r' || line[size - 1] == '\n'))
            --size;
        if (size != line.size())
            line.resize(size);

        const void* feed = size == 0 ? nullptr : std::memchr(line.data(), '\f', size);
        if (feed == nullptr) {
            ++count;
            if (limited && count - pageStart >= maxLines)
                FlushPage(ranges, pageStart, count);
            continue;
        }
        // Every form feed closes the page; empty parts are dropped except the
        // last, which is the next page's first line even when empty. Parts
        // are not length-tested.
        std::size_t kept = 0;
        std::size_t start = 0;
        for (auto at = static_cast<std::size_t>(static_cast<const char*>(feed) - line.data());
             at != std::string::npos; at = line.find('\f', start)) {
            if (start > 0)
                FlushPage(ranges, pageStart, count);
            if (at > start) {
                ++count;
                ++kept;
            }
            start = at + 1;
        }
        FlushPage(ranges, pageStart, count);
        ++count;
        ++kept;
        if (kept == 1)
            line.erase(0, start); // the only page line is the last part: keep it in place
        else
            splitLines.push_back(r);
    }

    // Second pass, only when some line gave several page lines: from the
    // back, every line moves up to its page line's place (never onto a line
    // not yet moved); the places beyond the input list are in an overflow
    // list. Lines before the first split line stay where they are.
    const std::size_t extra = count - n;
    std::vector<std::string> overflow(extra);
    const auto slot = [&](std::size_t index) -> std::string& {
        return index < n ? lines[index] : overflow[index - n];
    };
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::vector<std::string> texts;
    std::size_t next = count; // one past the page lines still to place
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

    while (count > pageStart && Text::IsBlank(slot(count - 1)))
        --count;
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

} // namespace Quorvex::Core
