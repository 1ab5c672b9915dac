#include "core/engine/InMemoryJobStore.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvex::Core {

// The body starts when the result is awaited, so the string behind jobKey must live until then.
boost::asio::awaitable<bool> InMemoryJobStore::IsProcessedAsync(const std::string& jobKey, std::stop_token)
{
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        found = results_.contains(jobKey);
    }
    co_return found;
}

boost::asio::awaitable<void> InMemoryJobStore::SaveAsync(std::shared_ptr<const JobProcessingResult> result,
                                                         std::stop_token)
{
    if (!result)
        throw std::invalid_argument("A job outcome to save must not be null.");
    // The key is taken before the result is moved into the map, which leaves the pointer null.
    std::string key = result->Job.Key();
    {
        std::lock_guard lock(mutex_);
        results_.insert_or_assign(std::move(key), std::move(result));
    }
    co_return;
}

boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>>
InMemoryJobStore::ListRecentAsync(std::int32_t count, std::stop_token)
{
    std::vector<std::shared_ptr<const JobProcessingResult>> recent;
    if (count > 0) {
        {
            std::lock_guard lock(mutex_);
            recent.reserve(results_.size());
            for (const auto& entry : results_)
                recent.push_back(entry.second);
        }
        // Sorting happens outside the lock so savers are not held up by it.
        const auto take = std::min<std::size_t>(recent.size(), static_cast<std::size_t>(count));
        std::partial_sort(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(take), recent.end(),
                          [](const auto& a, const auto& b) { return a->StartedAt > b->StartedAt; });
        recent.resize(take);
    }
    co_return recent;
}

} // namespace Quorvex::Core
