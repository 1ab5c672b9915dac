#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/ExternalTargetMode.h"

namespace Quorvex::Core {

// A mode of the external target with the text that names it, for a list of
// the available modes.
struct ExternalTargetModeEntry final {
    ExternalTargetMode Mode {};
    std::optional<std::string> DisplayName {};

    friend bool operator==(const ExternalTargetModeEntry&, const ExternalTargetModeEntry&) = default;
};
QUORVEX_DESCRIBE(ExternalTargetModeEntry, (Mode, DisplayName))

} // namespace Quorvex::Core
