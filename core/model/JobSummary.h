#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// One processed job in the server's job lists.
struct JobSummary final {
    std::optional<std::string> JobKey {}; // the job's identifier in the server's interface
    std::optional<std::string> QueueName {};
    std::optional<std::string> User {};
    std::optional<std::string> Title {};
    std::int32_t TotalPages {};
    std::int32_t DocumentCount {};
    std::int32_t DeliveredCount {};
    std::int32_t FailedCount {};
    std::optional<std::string> Status {};
    DateTime ProcessedAt {};

    friend bool operator==(const JobSummary&, const JobSummary&) = default;
};
QUORVEX_DESCRIBE(JobSummary,
                 (JobKey, QueueName, User, Title, TotalPages, DocumentCount, DeliveredCount, FailedCount, Status,
                  ProcessedAt))

} // namespace Quorvex::Core
