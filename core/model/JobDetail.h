#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Describe.h"
#include "core/model/DocumentEntry.h"
#include "core/model/JobSummary.h"

namespace Quorvex::Core {

// One processed job with its documents. The summary compares by value, the
// document list by identity.
struct JobDetail final {
    std::optional<JobSummary> Summary {};
    std::optional<std::string> ProfileName {};
    std::optional<std::string> Outcome {};
    std::int32_t LinesPerPage {};
    std::optional<std::string> Error {};
    std::shared_ptr<const std::vector<DocumentEntry>> Documents {}; // in the server's order

    friend bool operator==(const JobDetail&, const JobDetail&) = default;
};
QUORVEX_DESCRIBE(JobDetail, (Summary, ProfileName, Outcome, LinesPerPage, Error, Documents))

} // namespace Quorvex::Core
