#pragma once

#include "core/model/JobInfo.h"
#include "core/model/JobText.h"

#include <boost/asio/awaitable.hpp>

#include <stop_token>
#include <string>
#include <vector>

namespace Quorvex::Core {

// Where pending print jobs come from, implemented by the host. Every
// reference argument stays valid until the returned operation completes.
// Cancellation: an implementation that gives up because of the token throws
// OperationCanceledException; the engine passes that on to its caller
// unchanged and never records it as the job's failure.
class IJobSource {
public:
    virtual ~IJobSource() = default;

    // Waits for the list of jobs waiting in the given queues (the engine's
    // configured queue list, possibly empty); once per pass. On cancellation
    // no job of the pass is looked at.
    virtual boost::asio::awaitable<std::vector<JobInfo>> ListPendingJobsAsync(const std::vector<std::string>& queues,
                                                                              std::stop_token token) = 0;

    // Waits for the job's text: its bytes in one piece and its lines (line
    // ends may still be attached), best read in one pass with
    // JobText::FromBytes; once per processed job, after the claim. The pages
    // and documents of the job, and so its outcome, keep the text alive. On
    // cancellation the job's outcome is saved without documents and the
    // cancellation goes on.
    virtual boost::asio::awaitable<JobText> ReadJobLinesAsync(const JobInfo& job, std::stop_token token) = 0;

    // Waits until the job is taken out of the way of other consumers; the
    // first step of a job outside test mode. On cancellation nothing else is
    // done to the job.
    virtual boost::asio::awaitable<void> ClaimJobAsync(const JobInfo& job, std::stop_token token) = 0;

    // Kept for the host's own use; the engine never calls it. The default
    // completes at once, so hosts need not implement it.
    virtual boost::asio::awaitable<void> Reserved(const JobInfo& job, std::stop_token token);

    // Waits until the processed job is deleted at its source; runs only after
    // every document was delivered. Cancellation leaves the job in place.
    virtual boost::asio::awaitable<void> DeleteJobAsync(const JobInfo& job, std::stop_token token) = 0;

    // Waits until the processed job is moved to the target (never blank);
    // runs only after every document was delivered. Cancellation leaves the
    // job in place.
    virtual boost::asio::awaitable<void> MoveJobAsync(const JobInfo& job, const std::string& target,
                                                      std::stop_token token) = 0;
};

} // namespace Quorvex::Core
