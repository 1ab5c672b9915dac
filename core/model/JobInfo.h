#pragma once

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvex::Core {

// One pending print job as the host's job source reports it.
struct JobInfo final {
    std::optional<std::string> Printer {};
    std::optional<std::string> QueueName {};
    std::int32_t JobNumber {};
    std::optional<std::string> MachineName {};
    std::optional<std::string> DocumentName {};
    std::optional<std::string> User {};
    std::optional<std::string> Title {};
    std::optional<std::string> Comment {};
    std::optional<std::string> DataType {};
    std::int32_t TotalPages {};
    DateTime SubmittedAt {};
    std::optional<std::string> Source {};

    // The job's identity in the store and in the unmatched set: printer,
    // queue, job number and submission time joined by KeySeparator. Built
    // anew on every call; takes no part in equality.
    [[nodiscard]] std::string Key() const;

    static constexpr char KeySeparator = '|';
    // Down to a tenth of a millisecond: two submissions of the same job
    // number closer together than that are taken for the same job.
    static constexpr const char* KeyDateTimeFormat = "yyyyMMdd-HHmmss.ffff";

    friend bool operator==(const JobInfo&, const JobInfo&) = default;
};
QUORVEX_DESCRIBE(JobInfo,
                 (Printer, QueueName, JobNumber, MachineName, DocumentName, User, Title, Comment, DataType, TotalPages,
                  SubmittedAt, Source, Key))

} // namespace Quorvex::Core
