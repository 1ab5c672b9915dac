#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// Wildcard patterns a job must match, one per job field. A blank pattern
// (none, empty or white space) matches every job, so a new object matches all.
class MatchCriteria {
public:
    std::optional<std::string> MachinePattern {}; // against JobInfo::MachineName
    std::optional<std::string> QueuePattern {}; // against JobInfo::QueueName
    std::optional<std::string> UserPattern {}; // against JobInfo::User
    std::optional<std::string> TitlePattern {}; // against JobInfo::Title
    std::optional<std::string> DataTypePattern {}; // against JobInfo::DataType
};
QUORVEX_DESCRIBE(MatchCriteria, (MachinePattern, QueuePattern, UserPattern, TitlePattern, DataTypePattern))

} // namespace Quorvex::Core
