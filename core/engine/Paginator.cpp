#include "core/engine/Paginator.h"

#include "core/model/Text.h"

#include <cstring>

namespace Quorvex::Core {

void Paginator::FlushPage(std::vector<Page>& pages, std::vector<std::string>& current,
                          std::size_t expectedLines)
{
    if (current.empty())
        return;
    pages.emplace_back(static_cast<std::int32_t>(pages.size() + 1), std::move(current));
    current = {};
    current.reserve(expectedLines);
}

std::vector<Page> Paginator::Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage)
{
    const bool limited = maxLinesPerPage > 0;
    const auto maxLines = limited ? static_cast<std::size_t>(maxLinesPerPage) : std::size_t{0};
    // Full pages are the common case; reserving for one avoids regrowing the
    // line list of every page. Capped, since the setting comes from the host.
    const std::size_t expectedLines = limited ? std::min<std::size_t>(maxLines, 1024) : 0;

    std::vector<Page> pages;
    if (limited)
        pages.reserve(lines.size() / maxLines + 1);
    std::vector<std::string> current;
    current.reserve(expectedLines);

    for (std::string& line : lines) {
        std::size_t size = line.size();
        while (size > 0 && (line[size - 1] == '\r' || line[size - 1] == '\n'))
            --size;
        line.resize(size);

        const char* formFeed = size == 0 ? nullptr : static_cast<const char*>(std::memchr(line.data(), '\f', size));
        if (formFeed == nullptr) {
            current.push_back(std::move(line));
            if (limited && current.size() >= maxLines)
                FlushPage(pages, current, expectedLines);
            continue;
        }

        // Every form feed closes the page; the empty part before the first
        // one is dropped, the part after the last one is kept even when empty
        // (it is the next page's first line). Parts are not length-tested.
        std::size_t partStart = 0;
        bool first = true;
        while (true) {
            const std::size_t feed = line.find('\f', partStart);
            const bool last = feed == std::string::npos;
            const std::size_t partEnd = last ? size : feed;
            if (!first)
                FlushPage(pages, current, expectedLines);
            if (partEnd > partStart || last)
                current.emplace_back(line, partStart, partEnd - partStart);
            if (last)
                break;
            partStart = feed + 1;
            first = false;
        }
    }

    while (!current.empty() && Text::IsBlank(current.back()))
        current.pop_back();
    FlushPage(pages, current, 0);
    return pages;
}

} // namespace Quorvex::Core
