#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The server's processing service as the dashboard shows it.
struct ServiceStatus final {
    bool ServiceRunning {};
    std::optional<std::string> Version {};
    std::int32_t ActiveProfiles {};
    std::int32_t JobsToday {};
    std::int32_t DocumentsSent {};
    std::int32_t ErrorsToday {};
    std::int32_t UnmatchedJobCount {};
    DateTime LastPollAt {};
    bool Paused {};
    std::optional<std::string> LastError {};
    std::optional<std::string> Uptime {};
    bool HasWarnings {};

    // A different Uptime text alone makes two statuses unequal, even when all counters agree.
    friend bool operator==(const ServiceStatus&, const ServiceStatus&) = default;
};
QUORVEX_DESCRIBE(ServiceStatus,
                 (ServiceRunning, Version, ActiveProfiles, JobsToday, DocumentsSent, ErrorsToday, UnmatchedJobCount,
                  LastPollAt, Paused, LastError, Uptime, HasWarnings))

} // namespace Quorvex::Core
