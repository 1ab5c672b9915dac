#pragma once

#include "core/engine/TextPattern.h"
#include "core/model/EngineSettings.h"
#include "core/model/JobInfo.h"
#include "core/model/JobProcessingResult.h"
#include "core/model/Profile.h"
#include "core/model/SplitDocument.h"
#include "core/ports/IDocumentWriter.h"
#include "core/ports/IJobSource.h"
#include "core/ports/IJobStore.h"
#include "core/ports/IMessageSender.h"
#include "core/ports/IProfileProvider.h"
#include "core/ports/IRecipientResolver.h"

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Quorvex::Core {

// The processing engine: takes pending print jobs through the host's ports
// from claim to recorded outcome.
//
// Threads: the engine starts no threads and takes no locks; it runs on
// whatever executor the host awaits it on, and each port call is awaited
// before the next one starts. One processor must not run two passes at once
// (its set of unmatched jobs is not synchronised), nor a pass and a direct
// ProcessJobAsync for the same job.
//
// Cancellation: the token given to an entry point reaches every port call of
// that pass or job, except the job store's save, which always gets a token
// that is never triggered so the outcome is recorded while work is being
// cancelled. A cancellation (OperationCanceledException) is never recorded as
// a job or document failure; it always reaches the caller, after the job's
// outcome was saved.
class JobProcessor final {
public:
    // The ports and the settings belong to the host and must outlive the
    // processor; settings are read anew at every use.
    JobProcessor(IJobSource& jobSource, IProfileProvider& profileProvider, IRecipientResolver& recipientResolver,
                 IDocumentWriter& documentWriter, IMessageSender& messageSender, IJobStore& jobStore,
                 const EngineSettings& settings);

    JobProcessor(const JobProcessor&) = delete;
    JobProcessor& operator=(const JobProcessor&) = delete;

    // One pass over the pending jobs: fetches the profiles and the jobs once,
    // skips jobs already processed or known to match no profile, and runs
    // ProcessJobAsync for the others, oldest first. Gives the number of jobs
    // processed (whether they succeeded or not). Any failure of the profile
    // provider, the job list, the store or the selection ends the pass.
    boost::asio::awaitable<std::int32_t> ProcessPendingJobsAsync(std::stop_token token);

    // Takes one job through the profile (already chosen by the caller): claim
    // (outside test mode), read, paginate, split, resolve recipients, write
    // and mail every document, then the after-processing action when all
    // went well outside test mode. The outcome is saved in every case and is
    // the object returned. Failures of the job or of single documents are
    // recorded in it; only a cancellation or a failing save reaches the
    // caller.
    boost::asio::awaitable<std::shared_ptr<JobProcessingResult>>
    ProcessJobAsync(JobInfo job, std::shared_ptr<const Profile> profile, std::stop_token token);

    // Fills the recipient lists of all documents of a job from the profile's
    // delivery settings, then cleans them, applies the fallback addresses and,
    // in test mode, the test addresses. A failure (for instance of the
    // resolver) ends the call. The arguments must stay alive until it
    // completes.
    boost::asio::awaitable<void> DeliverAsync(const JobInfo& job, const Profile& profile,
                                              const std::vector<std::shared_ptr<SplitDocument>>& documents,
                                              std::stop_token token);

    // The address helpers under the processor's names (AddressLists does
    // the work).
    [[nodiscard]] static std::vector<std::string> SplitAddressList(std::optional<std::string_view> text);
    [[nodiscard]] static bool IsEmailAddress(std::string_view text);
    [[nodiscard]] static std::vector<std::string> ExtractParenthesizedList(std::optional<std::string_view> text);
    [[nodiscard]] static std::vector<std::string> ExtractOptionValueList(std::string_view text);

    // The shared compiled patterns behind the address helpers.
    [[nodiscard]] static const TextPattern& EmailAddressPattern();
    [[nodiscard]] static const TextPattern& ParenthesizedListPattern();
    [[nodiscard]] static const TextPattern& OptionValuePattern();

    // The body template for profiles without one.
    [[nodiscard]] static std::string DefaultBodyTemplate();

private:
    boost::asio::awaitable<void> RunJobAsync(JobProcessingResult& result, const JobInfo& job, const Profile& profile,
                                             std::stop_token token);
    boost::asio::awaitable<void> HandleDocumentAsync(SplitDocument& document, const JobInfo& job,
                                                     const Profile& profile, DateTime time, std::stop_token token);
    boost::asio::awaitable<void> RunAfterProcessingAsync(const JobInfo& job, const Profile& profile,
                                                         std::stop_token token);

    IJobSource& jobSource_;
    IProfileProvider& profileProvider_;
    IRecipientResolver& recipientResolver_;
    IDocumentWriter& documentWriter_;
    IMessageSender& messageSender_;
    IJobStore& jobStore_;
    const EngineSettings& settings_;
    // Keys of jobs that found no profile: passed over by every later pass of
    // this processor.
    std::unordered_set<std::string> unmatchedJobKeys_;
};

} // namespace Quorvex::Core
