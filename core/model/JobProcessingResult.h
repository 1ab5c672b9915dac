#pragma once

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"
#include "core/model/JobInfo.h"
#include "core/model/SplitDocument.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Core {

// Kept for hosts that want to classify outcomes; the engine itself judges a
// result by JobProcessingResult::Succeeded.
enum class JobResultStatus : std::int32_t { Unknown = 0, Succeeded = 1, Failed = 2, Canceled = 3 };
QUORVEX_DESCRIBE_ENUM(JobResultStatus, Unknown, Succeeded, Failed, Canceled)

// The outcome of one processed job, filled while the job runs and handed to
// the job store at its end. The engine does not change it after the save.
class JobProcessingResult {
public:
    JobInfo Job {};
    // Name of the profile that processed the job.
    std::optional<std::string> ProfileName {};
    // Local time at construction.
    DateTime StartedAt = LocalNow();
    // Local time just before the save; none until then.
    std::optional<DateTime> FinishedAt {};
    // Every document of the job, also those never handled (still pending).
    std::vector<std::shared_ptr<SplitDocument>> Documents {};
    // Message of the failure that stopped the whole job; none otherwise.
    std::optional<std::string> Error {};

    // Documents delivered, in test mode or not.
    [[nodiscard]] std::int32_t DeliveredCount() const;
    [[nodiscard]] std::int32_t NoRecipientCount() const;
    [[nodiscard]] std::int32_t FailedCount() const;
    // No job error, no document without recipients, no failed document.
    // Pending documents do not count against it.
    [[nodiscard]] bool Succeeded() const;
};
QUORVEX_DESCRIBE(JobProcessingResult,
                 (Job, ProfileName, StartedAt, FinishedAt, Documents, Error, DeliveredCount, NoRecipientCount,
                  FailedCount, Succeeded))

} // namespace Quorvex::Core
