#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The mode of the external target the server connects to. Other values are
// carried unchanged.
enum class ExternalTargetMode : std::int32_t {
    Default = 0, // the first mode choice, selected initially
    Alternate = 1 // the second mode choice
};
QUORVEX_DESCRIBE_ENUM(ExternalTargetMode, Default, Alternate)

} // namespace Quorvex::Core
