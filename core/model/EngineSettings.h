#pragma once

#include "core/foundation/Describe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Core {

// The engine's settings, filled by the host. The processor keeps a reference
// to the host's object and reads it anew each time, so a change applies from
// the next pass (queues), job (page length) or recipient resolution (test
// addresses) on.
class EngineSettings {
public:
    // Handed unchanged to the job source at every pass; what an empty list
    // means is the source's decision.
    std::vector<std::string> Queues {};
    // Lines per page; 0 or less means pages of any length.
    std::int32_t MaxLinesPerPage = 66;
    // Not read by the engine: the host decides when to start a pass.
    std::int32_t PollIntervalSeconds = 10;
    // Address list for test-mode profiles that name no test addresses.
    std::optional<std::string> TestRecipients = std::string(DefaultTestRecipients);

    static constexpr const char* DefaultTestRecipients = "test.user@mail.test";
};
QUORVEX_DESCRIBE(EngineSettings, (Queues, MaxLinesPerPage, PollIntervalSeconds, TestRecipients))

} // namespace Quorvex::Core
