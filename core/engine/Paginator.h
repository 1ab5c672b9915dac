#pragma once

#include "core/model/Page.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

class LineScanner;

// Cuts a print job's lines into numbered pages: a form feed inside a line
// ends the page, and so does reaching the maximum page length.
class Paginator final {
public:
    // Pages numbered 1, 2, 3 ... without gaps. Line-end characters (CR, LF)
    // at the end of each line are dropped; blank lines at the very end of the
    // job are dropped. maxLinesPerPage <= 0: pages of any length.
    //
    // Takes the lines by value: a caller that moves them in hands them over
    // without a copy. The lines stay in that list, which becomes the storage
    // the job's pages share. Of a line that form feeds cut into several page
    // lines, one part keeps the line's text and only the others are new
    // texts; the places the extra page lines need beyond the list are in a
    // second, small one.
    [[nodiscard]] static std::vector<Page> Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage);

    // Told about every page, in page order, while its lines are at hand.
    class PageWatcher {
    public:
        virtual ~PageWatcher() = default;
        // keyLine: the page's line at the watched position, empty when the
        // page has no such line (valid during the call only); hasMarker: a
        // line of the page holds the scanner's marker.
        virtual void OnPage(std::string_view keyLine, bool hasMarker) = 0;
    };

    // The same pages, with each line's bytes read once also for the
    // scanner's marker, and the watcher told about each page: what splitting
    // needs, without reading the job a second time. keyLine: the 1-based
    // page line handed to the watcher (below 1: none).
    [[nodiscard]] static std::vector<Page> Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                                    const LineScanner& scanner, std::int32_t keyLine,
                                                    PageWatcher& watcher);

private:
    // Paginates with the widest line scan the machine has.
    static std::vector<Page> Run(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                 const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher);
    // The same, with the line scan's vectors of up to 16 or 32 bytes.
    static std::vector<Page> RunSse2(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                     const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher);
    static std::vector<Page> RunAvx2(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                     const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher);
};

} // namespace Quorvex::Core
