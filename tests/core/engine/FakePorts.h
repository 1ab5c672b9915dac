#pragma once

#include "core/engine/InMemoryJobStore.h"
#include "core/engine/JobProcessor.h"
#include "core/foundation/OperationCanceledException.h"
#include "core/model/DeliverySettings.h"
#include "core/model/EngineSettings.h"
#include "core/model/JobProcessingResult.h"
#include "core/model/OutgoingMessage.h"
#include "core/model/Profile.h"
#include "core/model/SplitDocument.h"
#include "core/ports/IDocumentWriter.h"
#include "core/ports/IJobSource.h"
#include "core/ports/IJobStore.h"
#include "core/ports/IMessageSender.h"
#include "core/ports/IProfileProvider.h"
#include "core/ports/IRecipientResolver.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// In-memory ports for the engine's tests. Every call first really suspends
// (it is resumed through the executor, as a host's I/O would be), then is
// written to one shared call log in order, then meets the fault planned for
// it, if any.
namespace Quorvex::Core::Testing {

enum class Op { GetProfiles, ListPending, Claim, ReadLines, Resolve, Write, Send, Move, Delete, IsProcessed, Save };

enum class FaultKind {
    Fail, // throws std::runtime_error with the message
    FailUnknown, // throws something that is no std::exception
    Cancel, // throws OperationCanceledException
    HostCancel, // throws the host's own kind derived from it
    StopThenComplete, // requests stop on the harness's stop source and completes normally
    StopThenCancel, // requests stop, then gives up as a port honouring its token does
};

// A fault for the n-th call (from 1) of one operation.
struct Fault final {
    Op Operation {};
    int Occurrence = 1;
    FaultKind Kind = FaultKind::Fail;
    std::string Message = "port failed";
};

// A cancellation of the host's own kind.
class HostCanceledException final : public OperationCanceledException {
public:
    HostCanceledException()
        : OperationCanceledException("host stopped the work")
    {
    }
};

class CallLog final {
public:
    explicit CallLog(std::stop_source& stop)
        : stop_(stop)
    {
    }

    // Suspends once, records the entry, then applies the planned fault.
    boost::asio::awaitable<void> Enter(Op op, std::string entry, const std::stop_token& token);

    void Plan(Fault fault) { faults_.push_back(std::move(fault)); }

    std::vector<std::string> Calls;
    // Whether the token each call received could ever be triggered.
    std::vector<bool> StopPossible;

private:
    std::stop_source& stop_;
    std::vector<Fault> faults_;
    std::map<Op, int> counts_;
};

class FakeJobSource final : public IJobSource {
public:
    explicit FakeJobSource(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<std::vector<JobInfo>> ListPendingJobsAsync(const std::vector<std::string>& queues,
                                                                      std::stop_token token) override;
    boost::asio::awaitable<JobText> ReadJobLinesAsync(const JobInfo& job, std::stop_token token) override;
    boost::asio::awaitable<void> ClaimJobAsync(const JobInfo& job, std::stop_token token) override;
    boost::asio::awaitable<void> DeleteJobAsync(const JobInfo& job, std::stop_token token) override;
    boost::asio::awaitable<void> MoveJobAsync(const JobInfo& job, const std::string& target,
                                              std::stop_token token) override;

    std::vector<JobInfo> Pending;
    // Text of each job by job number; a job without an entry has no lines.
    std::map<std::int32_t, JobText> Lines;
    std::vector<std::vector<std::string>> QueuesAsked;

private:
    CallLog& log_;
};

class FakeProfileProvider final : public IProfileProvider {
public:
    explicit FakeProfileProvider(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<std::vector<std::shared_ptr<const Profile>>>
    GetProfilesAsync(std::stop_token token) override;

    std::vector<std::shared_ptr<const Profile>> Profiles;

private:
    CallLog& log_;
};

class FakeRecipientResolver final : public IRecipientResolver {
public:
    explicit FakeRecipientResolver(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<std::map<std::string, std::vector<std::string>>>
    ResolveAsync(const DeliverySettings& delivery, const std::vector<std::optional<std::string>>& lookupValues,
                 std::stop_token token) override;

    std::map<std::string, std::vector<std::string>> Directory;
    std::vector<std::vector<std::optional<std::string>>> Lookups;
    std::vector<const DeliverySettings*> SettingsSeen;

private:
    CallLog& log_;
};

// Writes nothing; the path it gives is "out/" + the file name.
class FakeDocumentWriter final : public IDocumentWriter {
public:
    explicit FakeDocumentWriter(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<std::string> WriteDocumentAsync(const SplitDocument& document, const Profile& profile,
                                                           const std::string& fileName, std::stop_token token) override;

    std::vector<std::string> FileNames;
    std::vector<const SplitDocument*> Documents;
    std::vector<const Profile*> ProfilesSeen;

private:
    CallLog& log_;
};

class FakeMessageSender final : public IMessageSender {
public:
    explicit FakeMessageSender(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<void> SendMessageAsync(const OutgoingMessage& message, std::stop_token token) override;

    std::vector<OutgoingMessage> Messages;

private:
    CallLog& log_;
};

// The real in-memory store behind a recording front.
class RecordingJobStore final : public IJobStore {
public:
    explicit RecordingJobStore(CallLog& log)
        : log_(log)
    {
    }

    boost::asio::awaitable<bool> IsProcessedAsync(const std::string& jobKey, std::stop_token token) override;
    boost::asio::awaitable<void> SaveAsync(std::shared_ptr<const JobProcessingResult> result,
                                           std::stop_token token) override;
    boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>>
    ListRecentAsync(std::int32_t count, std::stop_token token) override;

    InMemoryJobStore Inner;
    std::vector<std::shared_ptr<const JobProcessingResult>> Saved;
    // Whether the token of each save could ever be triggered.
    std::vector<bool> SaveStopPossible;

private:
    CallLog& log_;
};

// One processor over the fakes, plus the stop source whose token the entry
// points get.
struct Harness {
    Harness();

    std::shared_ptr<JobProcessingResult> ProcessJob(const JobInfo& job, std::shared_ptr<const Profile> profile);
    std::int32_t ProcessPending();

    boost::asio::io_context Io;
    std::stop_source Stop;
    CallLog Log {Stop};
    FakeJobSource Source {Log};
    FakeProfileProvider Profiles {Log};
    FakeRecipientResolver Resolver {Log};
    FakeDocumentWriter Writer {Log};
    FakeMessageSender Sender {Log};
    RecordingJobStore Store {Log};
    EngineSettings Settings;
    JobProcessor Processor {Source, Profiles, Resolver, Writer, Sender, Store, Settings};
};

// ---- Builders shared by the tests.

// A job with the given number, submitted at the given time, on printer
// "prn" and queue "q".
JobInfo MakeJob(std::int32_t number, DateTime submittedAt = MakeDateTime(2024, 3, 7, 10, 0, 0));

// One line per page, pages separated by form feeds; each page's first
// character is its key under KeyedProfile's split rule.
std::vector<std::string> PagesWithKeys(const std::vector<std::string>& keys);

// Split by the first character of each page, fixed recipient "a@x.org", file
// name "{D_KEY}", subject "S {D_KEY}", moved to "done" after success.
std::shared_ptr<Profile> KeyedProfile();

} // namespace Quorvex::Core::Testing
