#pragma once

#include "core/model/JobProcessingResult.h"
#include "core/ports/IJobStore.h"

#include <mutex>
#include <unordered_map>

namespace Quorvex::Core {

// A job store that keeps every outcome in this process's memory, for hosts
// that need no persistence. Safe for any number of concurrent callers; the
// stored results are the saved objects themselves, never copies. Nothing is
// ever removed, so memory grows by one result per distinct job key.
class InMemoryJobStore final : public IJobStore {
public:
    InMemoryJobStore() = default;

    // Completes at once: whether a result is stored under the key (exact,
    // case-sensitive). Ignores the token.
    boost::asio::awaitable<bool> IsProcessedAsync(const std::string& jobKey, std::stop_token token) override;

    // Completes at once: stores the result under its job's key, replacing an
    // earlier one. A null result is refused with std::invalid_argument.
    // Ignores the token.
    boost::asio::awaitable<void> SaveAsync(std::shared_ptr<const JobProcessingResult> result,
                                           std::stop_token token) override;

    // Completes at once: the newest count results by start time, newest
    // first, from a snapshot taken now. Ignores the token.
    boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>>
    ListRecentAsync(std::int32_t count, std::stop_token token) override;

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const JobProcessingResult>> results_;
};

} // namespace Quorvex::Core
