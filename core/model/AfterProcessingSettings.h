#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/foundation/Describe.h"
#include "core/model/AfterProcessingAction.h"

namespace Quorvex::Core {

// What happens to the source job after a successful run outside test mode.
class AfterProcessingSettings {
public:
    // Where jobs are moved unless the profile says otherwise.
    static constexpr std::string_view DefaultTarget = "_processed";
    static_assert(DefaultTarget.size() == 10);

    AfterProcessingAction Action {AfterProcessingAction::Move};
    // Handed to the job source's move; a blank target skips the move.
    std::optional<std::string> Target {std::string {DefaultTarget}};
    std::optional<std::string> Note {}; // for the administrators only
};
QUORVEX_DESCRIBE(AfterProcessingSettings, (Action, Target, Note))

} // namespace Quorvex::Core
