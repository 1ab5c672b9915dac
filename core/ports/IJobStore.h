#pragma once

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace Quorvex::Core {

class JobProcessingResult;

// Keeps the outcome of every processed job; InMemoryJobStore is the built-in
// implementation, a host may bring a persistent one.
class IJobStore {
public:
    virtual ~IJobStore() = default;

    // Waits for whether an outcome is stored under the job key; once per
    // pending job of a pass that is not known to be unmatched. A failure or
    // a cancellation (OperationCanceledException) ends the pass.
    virtual boost::asio::awaitable<bool> IsProcessedAsync(const std::string& jobKey, std::stop_token token) = 0;

    // Waits until the outcome is stored under its job's key, replacing an
    // earlier one; once at the end of every processed job, also a failed or
    // cancelled one. The engine always passes a token that is never
    // triggered, so the outcome is recorded even while work is cancelled. The
    // engine does not change the result after this call.
    virtual boost::asio::awaitable<void> SaveAsync(std::shared_ptr<const JobProcessingResult> result,
                                                   std::stop_token token) = 0;

    // Waits for at most count stored outcomes, most recent first; never called
    // by the engine, offered to the host. A count of 0 or less gives none.
    virtual boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>>
    ListRecentAsync(std::int32_t count, std::stop_token token) = 0;
};

} // namespace Quorvex::Core
