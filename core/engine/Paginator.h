#pragma once

#include "core/model/JobText.h"
#include "core/model/Page.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // The pages view the job's text, which they keep alive between them: no
    // line is copied. Plain lines (a std::vector<std::string>) are turned
    // into a job text first.
    [[nodiscard]] static std::vector<Page> Paginate(JobText text, std::int32_t maxLinesPerPage);

    // Takes every page, in page order, while its lines are at hand.
    class PageWatcher {
    public:
        virtual ~PageWatcher() = default;
        // keyLine: the page's line at the watched position, empty when the
        // page has no such line (a view into the job's text, which the page
        // keeps alive); hasMarker: a line of the page holds the scanner's
        // marker.
        virtual void OnPage(Page page, std::string_view keyLine, bool hasMarker) = 0;
    };

    // The same pages, handed to the watcher one by one, with each line's
    // bytes read once also for the scanner's marker: what splitting needs,
    // without reading the job a second time. keyLine: the 1-based page line
    // handed to the watcher (below 1: none).
    static void Paginate(JobText text, std::int32_t maxLinesPerPage, const LineScanner& scanner, std::int32_t keyLine,
                         PageWatcher& watcher);

private:
    // Paginates with the widest line scan the machine has.
    static void Run(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                    std::int32_t keyLine, PageWatcher& watcher);
    // The same, with the line scan's vectors of up to 16 or 32 bytes.
    static void RunSse2(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                        std::int32_t keyLine, PageWatcher& watcher);
    static void RunAvx2(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                        std::int32_t keyLine, PageWatcher& watcher);
};

} // namespace Quorvex::Core
