#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The reply of the external target's test and apply operations. Details
// compares by identity.
struct OperationResult final {
    bool Ok {};
    std::optional<std::string> Message {};
    std::optional<bool> FirstCheck {};
    // True when the server needs an ExternalTargetOption before it can apply;
    // none counts as false.
    std::optional<bool> SecondCheck {};
    std::shared_ptr<const std::map<std::string, std::int32_t>> Details {};

    friend bool operator==(const OperationResult&, const OperationResult&) = default;
};
QUORVEX_DESCRIBE(OperationResult, (Ok, Message, FirstCheck, SecondCheck, Details))

} // namespace Quorvex::Core
