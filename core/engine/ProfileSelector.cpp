#include "core/engine/ProfileSelector.h"

#include "core/foundation/Text.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvex::Core {

std::shared_ptr<const Profile> ProfileSelector::FindProfile(const JobInfo& job,
                                                            const std::vector<std::shared_ptr<const Profile>>& profiles)
{
    std::vector<const std::shared_ptr<const Profile>*> enabled;
    enabled.reserve(profiles.size());
    for (const auto& profile : profiles) {
        if (profile && profile->Enabled)
            enabled.push_back(&profile);
    }
    std::stable_sort(enabled.begin(), enabled.end(),
                     [](const auto* left, const auto* right) { return (*left)->Priority < (*right)->Priority; });
    for (const auto* profile : enabled) {
        const Profile& candidate = **profile;
        if (!candidate.Criteria)
            throw std::invalid_argument("Profile '" + candidate.Name.value_or(std::string()) +
                                        "' has no match criteria.");
        if (CriteriaMatch(job, *candidate.Criteria))
            return *profile;
    }
    return nullptr;
}

bool ProfileSelector::CriteriaMatch(const JobInfo& job, const MatchCriteria& criteria)
{
    return WildcardMatch(criteria.MachinePattern, job.MachineName) &&
        WildcardMatch(criteria.QueuePattern, job.QueueName) && WildcardMatch(criteria.UserPattern, job.User) &&
        WildcardMatch(criteria.TitlePattern, job.Title) && WildcardMatch(criteria.DataTypePattern, job.DataType);
}

bool ProfileSelector::WildcardMatch(const std::optional<std::string>& pattern, const std::optional<std::string>& value)
{
    if (Text::IsBlank(pattern))
        return true;
    if (pattern->size() == 1 && (*pattern)[0] == AllPattern)
        return true;
    const std::string_view trimmedValue = value ? Text::Trim(*value) : std::string_view();
    // Not blank, so something is left after trimming.
    const std::string_view trimmedPattern = Text::Trim(*pattern);
    if (trimmedPattern.back() == '*')
        return Text::StartsWithIgnoreCase(trimmedValue, trimmedPattern.substr(0, trimmedPattern.size() - 1));
    return Text::EqualsIgnoreCase(trimmedValue, trimmedPattern);
}

} // namespace Quorvex::Core
