#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/SplitMode.h"

namespace Quorvex::Core {

// How a job's pages are grouped into documents: a key is read from a fixed
// window of every page, and a new key starts a new document. Everything
// starts at zero, so a rule with line 0 gives every page an empty key.
class SplitRule {
public:
    std::int32_t Line {}; // 1-based line of the key window within each page
    std::int32_t StartColumn {}; // 1-based first column of the window
    std::int32_t EndColumn {}; // 1-based last column of the window, inclusive
    SplitMode Mode {}; // what a page with an empty key does
    // A page with a line containing this text (ignoring case) is passed over;
    // none or empty passes over nothing.
    std::optional<std::string> SkipMarker {};
};
QUORVEX_DESCRIBE(SplitRule, (Line, StartColumn, EndColumn, Mode, SkipMarker))

} // namespace Quorvex::Core
