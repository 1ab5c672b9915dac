#pragma once

#include <optional>
#include <string>

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The server's description of itself. The client shows only the summary;
// the other members are the server's own.
struct ServerInfo final {
    std::optional<std::string> Summary {};
    std::optional<std::string> Version {};
    std::optional<std::string> MachineName {};
    std::optional<DateTime> StartedAt {};

    friend bool operator==(const ServerInfo&, const ServerInfo&) = default;
};
QUORVEX_DESCRIBE(ServerInfo, (Summary, Version, MachineName, StartedAt))

} // namespace Quorvex::Core
