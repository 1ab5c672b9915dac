#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// What becomes of a page whose key window is empty. Any value other than
// AttachToCurrent and Drop is handled as CollectUnmatched.
enum class SplitMode : std::int32_t {
    AttachToCurrent = 0, // joins the document of the last key (the collecting one before any key)
    Drop = 1, // left out of every document
    CollectUnmatched = 2 // goes to the collecting document
};
QUORVEX_DESCRIBE_ENUM(SplitMode, AttachToCurrent, Drop, CollectUnmatched)

} // namespace Quorvex::Core
