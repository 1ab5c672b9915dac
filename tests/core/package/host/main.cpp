// A minimal server host: its own ports around the installed engine, one pass
// over one pending job, the outcome read back from the in-memory store.
#include "core/engine/InMemoryJobStore.h"
#include "core/engine/JobProcessor.h"
#include "core/foundation/Json.h"
#include "core/model/Profile.h"
#include "core/ports/IDocumentWriter.h"
#include "core/ports/IJobSource.h"
#include "core/ports/IMessageSender.h"
#include "core/ports/IProfileProvider.h"
#include "core/ports/IRecipientResolver.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include <chrono>
#include <iostream>

using namespace Quorvex::Core;

namespace {

// Lists the same job on each call and remembers nothing but the last move target, so it never
// stops offering that job. Whatever keeps the second pass in main from handling it again has to
// come from outside this class.
class Source final : public IJobSource {
public:
    boost::asio::awaitable<std::vector<JobInfo>> ListPendingJobsAsync(const std::vector<std::string>&,
                                                                      std::stop_token) override
    {
        JobInfo job;
        job.Printer = "host-printer";
        job.QueueName = "invoices";
        job.JobNumber = 1;
        job.SubmittedAt = MakeDateTime(2024, 5, 1, 9, 30);
        co_return std::vector<JobInfo> {job};
    }
    boost::asio::awaitable<JobText> ReadJobLinesAsync(const JobInfo&, std::stop_token) override
    {
        // The form feed parts the text in two. The first three characters are AAA before it and
        // BBB after it, the two keys behind the two messages main expects.
        co_return JobText::FromBytes("AAA first\n\fBBB second\n");
    }
    boost::asio::awaitable<void> ClaimJobAsync(const JobInfo&, std::stop_token) override { co_return; }
    boost::asio::awaitable<void> DeleteJobAsync(const JobInfo&, std::stop_token) override { co_return; }
    boost::asio::awaitable<void> MoveJobAsync(const JobInfo&, const std::string& target, std::stop_token) override
    {
        movedTo = target;
        co_return;
    }
    std::string movedTo;
};

class Profiles final : public IProfileProvider {
public:
    boost::asio::awaitable<std::vector<std::shared_ptr<const Profile>>> GetProfilesAsync(std::stop_token) override
    {
        auto profile = std::make_shared<Profile>();
        profile->Name = "host profile";
        profile->SplitRule = std::make_shared<SplitRule>();
        profile->SplitRule->Line = 1;
        profile->SplitRule->StartColumn = 1;
        profile->SplitRule->EndColumn = 3;
        profile->Delivery->RecipientSource = RecipientSource::LookupDocumentKey;
        co_return std::vector<std::shared_ptr<const Profile>> {profile};
    }
};

class Resolver final : public IRecipientResolver {
public:
    boost::asio::awaitable<std::map<std::string, std::vector<std::string>>>
    ResolveAsync(const DeliverySettings&, const std::vector<std::optional<std::string>>& values,
                 std::stop_token) override
    {
        std::map<std::string, std::vector<std::string>> found;
        // Empty optionals are skipped and a repeated value overwrites its own equal entry, so each
        // distinct key ends up with exactly one recipient.
        for (const auto& value : values)
            if (value)
                found[*value] = {*value + "@example.org"};
        co_return found;
    }
};

class Writer final : public IDocumentWriter {
public:
    boost::asio::awaitable<std::string> WriteDocumentAsync(const SplitDocument&, const Profile&,
                                                           const std::string& fileName, std::stop_token) override
    {
        // No file is created, only a path returned. That is enough here because Sender stores the
        // message without opening anything.
        co_return "/srv/out/" + fileName;
    }
};

class Sender final : public IMessageSender {
public:
    boost::asio::awaitable<void> SendMessageAsync(const OutgoingMessage& message, std::stop_token) override
    {
        sent.push_back(message);
        co_return;
    }
    std::vector<OutgoingMessage> sent;
};

} // namespace

int main()
{
    // Destruction runs in reverse: io with any unfinished coroutine, then the processor, then the
    // ports and the store. An early return on time-out therefore leaves no coroutine behind that
    // outlives them.
    Source source;
    Profiles profiles;
    Resolver resolver;
    Writer writer;
    Sender sender;
    InMemoryJobStore store;
    EngineSettings settings;
    JobProcessor processor(source, profiles, resolver, writer, sender, store, settings);

    boost::asio::io_context io;
    auto pass =
        boost::asio::co_spawn(io, processor.ProcessPendingJobsAsync(std::stop_token {}), boost::asio::use_future);
    // The lambda itself is handed over, not the awaitable from calling it, so co_spawn keeps its
    // captures alive while the coroutine runs. Neither coroutine starts before run_for below.
    auto listed = boost::asio::co_spawn(
        io,
        [&]() -> boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>> {
            const std::stop_token never;
            co_await processor.ProcessPendingJobsAsync(never); // nothing left: already stored
            auto recent = co_await store.ListRecentAsync(10, never);
            co_return recent;
        },
        boost::asio::use_future);
    io.run_for(std::chrono::seconds(30));

    // Polled without waiting, because get() on an unfinished future would block forever: after
    // run_for nothing runs io any more.
    if (pass.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
        listed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        std::cerr << "the engine did not finish\n";
        return 1;
    }
    const std::int32_t processed = pass.get();
    const auto recent = listed.get();
    // recent[0] is read only once the size is known to be 1. A job handled twice would show as
    // more than two sent messages.
    if (processed != 1 || recent.size() != 1 || recent[0]->DeliveredCount() != 2 || !recent[0]->Succeeded() ||
        sender.sent.size() != 2 || source.movedTo.empty()) {
        std::cerr << "unexpected outcome: " << ToJson(*recent.at(0)) << '\n';
        return 1;
    }
    std::cout << ToJson(*recent[0]) << '\n';
    return 0;
}
