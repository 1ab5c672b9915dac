#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// What is done with the source job after a successful run outside test mode.
// Any other value leaves the job where it is.
enum class AfterProcessingAction : std::int32_t {
    Move = 0, // move the job to AfterProcessingSettings::Target
    Delete = 1 // delete the job
};
QUORVEX_DESCRIBE_ENUM(AfterProcessingAction, Move, Delete)

} // namespace Quorvex::Core
