#pragma once

#include "core/model/JobInfo.h"
#include "core/model/MatchCriteria.h"
#include "core/model/Profile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Core {

// Chooses the profile that handles a job: among the enabled profiles, by
// priority, the first whose five wildcard patterns all match the job.
class ProfileSelector final {
public:
    // A pattern that is exactly this text matches everything. It is the
    // asterisk, which also matches everything as an empty prefix, so there is
    // only one way of writing such a pattern.
    static constexpr char AllPattern = '*';

    // Enabled profiles are tried by ascending priority; equal priorities keep
    // the order given. Null entries are passed over. Returns null when no
    // profile matches. Throws std::invalid_argument when an enabled profile
    // that is tried has no criteria.
    [[nodiscard]] static std::shared_ptr<const Profile>
    FindProfile(const JobInfo& job, const std::vector<std::shared_ptr<const Profile>>& profiles);

    // All five patterns match, tested machine, queue, user, title, data type,
    // stopping at the first that fails.
    [[nodiscard]] static bool CriteriaMatch(const JobInfo& job, const MatchCriteria& criteria);

    // A blank pattern matches every value; a pattern ending in '*' matches
    // the values that begin with the rest; any other pattern matches the
    // equal value. Both sides are trimmed and compared ignoring case; a value
    // that is none is tested as the empty text.
    [[nodiscard]] static bool WildcardMatch(const std::optional<std::string>& pattern,
                                            const std::optional<std::string>& value);
};

} // namespace Quorvex::Core
