/*
 * Derives a result's counts and its verdict from the documents' current statuses. Nothing is
 * cached: each call walks Documents again through CountDocuments, so the answers follow status
 * changes made while the job runs.
 */
#include "core/model/JobProcessingResult.h"

#include <algorithm>

namespace Quorvex::Core {

namespace {

template <typename Predicate>
std::int32_t CountDocuments(const std::vector<std::shared_ptr<SplitDocument>>& documents, Predicate predicate)
{
    return static_cast<std::int32_t>(std::count_if(documents.begin(), documents.end(), [&](const auto& document) {
        // Null entries count in none of the totals.
        return document && predicate(document->Status);
    }));
}

} // namespace

std::int32_t JobProcessingResult::DeliveredCount() const
{
    return CountDocuments(Documents, [](DocumentStatus status) {
        return status == DocumentStatus::Delivered || status == DocumentStatus::TestDelivered;
    });
}

std::int32_t JobProcessingResult::NoRecipientCount() const
{
    return CountDocuments(Documents, [](DocumentStatus status) { return status == DocumentStatus::NoRecipients; });
}

std::int32_t JobProcessingResult::FailedCount() const
{
    return CountDocuments(Documents, [](DocumentStatus status) { return status == DocumentStatus::Failed; });
}

bool JobProcessingResult::Succeeded() const
{
    // A job without error and without documents succeeds, since both counts are 0.
    return !Error && NoRecipientCount() == 0 && FailedCount() == 0;
}

} // namespace Quorvex::Core
