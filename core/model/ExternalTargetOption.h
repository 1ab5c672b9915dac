#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// A one-shot choice the server may ask for before it applies the external
// target. Other values are carried unchanged.
enum class ExternalTargetOption : std::int32_t {
    None = 0, // no choice made: the normal case
    First = 1, // the first of the two offered choices
    Second = 2 // the second of them
};
QUORVEX_DESCRIBE_ENUM(ExternalTargetOption, None, First, Second)

} // namespace Quorvex::Core
