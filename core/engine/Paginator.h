#pragma once

#include "core/model/Page.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvex::Core {

// Cuts a print job's lines into numbered pages: a form feed inside a line
// ends the page, and so does reaching the maximum page length.
class Paginator final {
public:
    // Pages numbered 1, 2, 3 ... without gaps. Takes the lines by value so
    // that a caller that moves them in hands their text over to the pages
    // without a copy. Line-end characters (CR, LF) at the end of each line
    // are dropped; blank lines at the very end of the job are dropped.
    // maxLinesPerPage <= 0: pages of any length.
    [[nodiscard]] static std::vector<Page> Paginate(std::vector<std::string> lines,
                                                    std::int32_t maxLinesPerPage);

private:
    // Closes the page in progress, when it has lines, and starts a new one.
    static void FlushPage(std::vector<Page>& pages, std::vector<std::string>& current,
                          std::size_t expectedLines);
};

} // namespace Quorvex::Core
