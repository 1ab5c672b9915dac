/*
 * Stands in for the ports around the job processor, so a test can script their answers and check
 * what they were asked. A port call awaits CallLog::Enter, which may throw, and the canned answer
 * and most of the recording come after that await; a faulted call therefore shows in Calls but
 * usually not in the fake's own lists. The harness and the log share one stop source, which lets a
 * fault raise a stop in the middle of a run. The harness drives the processor's coroutines on its
 * own io_context, so tests stay synchronous.
 */
#include "FakePorts.h"

#include "RunSync.h"

#include "core/foundation/OperationCanceledException.h"
#include "core/model/SplitRule.h"

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <stdexcept>

namespace Quorvex::Core::Testing {

namespace {

std::string JobNumberText(const JobInfo& job)
{
    return std::to_string(job.JobNumber);
}

// The job number inside a key "printer|queue|number|time".
std::string JobNumberOfKey(const std::string& key)
{
    // With "prn|q|7|99" the separators are found at 3, 5 and 7, and the text between the last two
    // is "7".
    const auto first = key.find(JobInfo::KeySeparator);
    const auto second = key.find(JobInfo::KeySeparator, first + 1);
    const auto third = key.find(JobInfo::KeySeparator, second + 1);
    // All three must be checked: npos + 1 wraps to 0, so after a failed search the next one starts
    // again at the front. For "a|b" second is npos, yet third is 1. A key of another shape is
    // returned whole and stays readable in the log.
    if (first == std::string::npos || second == std::string::npos || third == std::string::npos)
        return key;
    return key.substr(second + 1, third - second - 1);
}

std::string Join(const std::vector<std::optional<std::string>>& values)
{
    std::string text;
    for (const auto& value : values) {
        if (!text.empty())
            text += ',';
        text += value ? *value : std::string("<none>");
    }
    return text;
}

} // namespace

boost::asio::awaitable<void> CallLog::Enter(Op op, std::string entry, const std::stop_token& token)
{
    // A real suspension: the engine must keep every argument alive across it.
    co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);

    // Calls and StopPossible grow together, so the same index in both describes the same call.
    Calls.push_back(std::move(entry));
    StopPossible.push_back(token.stop_possible());
    // Counted per operation over the whole log, not per job or per fake. A missing counter starts
    // at 0, so the first call is occurrence 1; a fault for the second Write is met there however
    // many other calls lie between.
    const int occurrence = ++counts_[op];
    // Faults are not removed once met. The counter only rises, so each can match one call at most,
    // and of two planned for the same call the first one planned wins.
    const auto fault = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& planned) {
        return planned.Operation == op && planned.Occurrence == occurrence;
    });
    if (fault == faults_.end())
        co_return;

    switch (fault->Kind) {
    case FaultKind::Fail:
        throw std::runtime_error(fault->Message);
    case FaultKind::FailUnknown:
        // An int passes by every handler for std::exception and is caught only by catch (...) or a
        // handler for int.
        throw 42;
    case FaultKind::Cancel:
        throw OperationCanceledException();
    case FaultKind::HostCancel:
        throw HostCanceledException();
    case FaultKind::StopThenComplete:
        // This call still succeeds; the stop shows only when something next looks at a token of
        // the shared source.
        stop_.request_stop();
        co_return;
    case FaultKind::StopThenCancel:
        stop_.request_stop();
        // Depends on the token this call was given: one that does not belong to the shared source
        // sees no stop, and the call then completes normally.
        OperationCanceledException::ThrowIfCancellationRequested(token);
        co_return;
    }
}

boost::asio::awaitable<std::vector<JobInfo>> FakeJobSource::ListPendingJobsAsync(const std::vector<std::string>& queues,
                                                                                 std::stop_token token)
{
    // Recorded before Enter, so the queues asked for are kept even when the listing itself faults.
    QueuesAsked.push_back(queues);
    co_await log_.Enter(Op::ListPending, "list", token);
    co_return Pending;
}

boost::asio::awaitable<JobText> FakeJobSource::ReadJobLinesAsync(const JobInfo& job, std::stop_token token)
{
    co_await log_.Enter(Op::ReadLines, "read " + JobNumberText(job), token);
    // Looked up by number alone, so jobs with equal numbers on different queues share one text.
    const auto found = Lines.find(job.JobNumber);
    co_return found == Lines.end() ? JobText {} : found->second;
}

// Claiming, deleting and moving leave only a log entry. Pending is not changed, so a later listing
// returns the same jobs again.
boost::asio::awaitable<void> FakeJobSource::ClaimJobAsync(const JobInfo& job, std::stop_token token)
{
    co_await log_.Enter(Op::Claim, "claim " + JobNumberText(job), token);
}

boost::asio::awaitable<void> FakeJobSource::DeleteJobAsync(const JobInfo& job, std::stop_token token)
{
    co_await log_.Enter(Op::Delete, "delete " + JobNumberText(job), token);
}

boost::asio::awaitable<void> FakeJobSource::MoveJobAsync(const JobInfo& job, const std::string& target,
                                                         std::stop_token token)
{
    co_await log_.Enter(Op::Move, "move " + JobNumberText(job) + " to " + target, token);
}

boost::asio::awaitable<std::vector<std::shared_ptr<const Profile>>>
FakeProfileProvider::GetProfilesAsync(std::stop_token token)
{
    co_await log_.Enter(Op::GetProfiles, "profiles", token);
    co_return Profiles;
}

boost::asio::awaitable<std::map<std::string, std::vector<std::string>>>
FakeRecipientResolver::ResolveAsync(const DeliverySettings& delivery,
                                    const std::vector<std::optional<std::string>>& lookupValues, std::stop_token token)
{
    co_await log_.Enter(Op::Resolve, "resolve " + Join(lookupValues), token);
    // Read after the suspension: the arguments must still be alive.
    Lookups.push_back(lookupValues);
    // The address is kept, not a copy, so a test can check which object was passed. It must not be
    // followed once that object is gone.
    SettingsSeen.push_back(&delivery);
    co_return Directory;
}

boost::asio::awaitable<std::string> FakeDocumentWriter::WriteDocumentAsync(const SplitDocument& document,
                                                                           const Profile& profile,
                                                                           const std::string& fileName,
                                                                           std::stop_token token)
{
    co_await log_.Enter(Op::Write, "write " + document.Key, token);
    // The three lists are filled together after Enter: one index describes one write, and a
    // faulted write adds to none of them.
    FileNames.push_back(fileName);
    Documents.push_back(&document);
    ProfilesSeen.push_back(&profile);
    co_return "out/" + fileName;
}

boost::asio::awaitable<void> FakeMessageSender::SendMessageAsync(const OutgoingMessage& message, std::stop_token token)
{
    std::string attachment =
        message.Attachments && !message.Attachments->empty() ? message.Attachments->front() : std::string("<none>");
    co_await log_.Enter(Op::Send, "send " + attachment, token);
    Messages.push_back(message);
}

boost::asio::awaitable<bool> RecordingJobStore::IsProcessedAsync(const std::string& jobKey, std::stop_token token)
{
    co_await log_.Enter(Op::IsProcessed, "processed? " + JobNumberOfKey(jobKey), token);
    const bool known = co_await Inner.IsProcessedAsync(jobKey, token);
    co_return known;
}

boost::asio::awaitable<void> RecordingJobStore::SaveAsync(std::shared_ptr<const JobProcessingResult> result,
                                                          std::stop_token token)
{
    // Taken before Enter, unlike Saved, so a save that faults counts here but has no entry there.
    SaveStopPossible.push_back(token.stop_possible());
    // Built before the co_await: g++ 12 mishandles temporaries of a
    // conditional expression inside one.
    std::string entry = "save " + (result ? JobNumberText(result->Job) : std::string("<null>"));
    co_await log_.Enter(Op::Save, std::move(entry), token);
    // Must come before the move below, which leaves result empty. It also means that a result the
    // inner store refuses is still listed in Saved.
    Saved.push_back(result);
    co_await Inner.SaveAsync(std::move(result), token);
}

boost::asio::awaitable<std::vector<std::shared_ptr<const JobProcessingResult>>>
RecordingJobStore::ListRecentAsync(std::int32_t count, std::stop_token token)
{
    // Goes straight to the inner store without Enter: it is not logged, cannot be given a fault
    // and shifts no occurrence counts.
    auto recent = co_await Inner.ListRecentAsync(count, token);
    co_return recent;
}

// Members are built in the order they are declared, so Stop must stay ahead of Log, Log ahead of
// the fakes, and the fakes and Settings ahead of Processor, which is built from them.
Harness::Harness() = default;

std::shared_ptr<JobProcessingResult> Harness::ProcessJob(const JobInfo& job, std::shared_ptr<const Profile> profile)
{
    // A requested stop cannot be taken back, so after one every later run on this harness starts
    // with a token already stopped.
    return RunSync(Io, Processor.ProcessJobAsync(job, std::move(profile), Stop.get_token()));
}

std::int32_t Harness::ProcessPending()
{
    return RunSync(Io, Processor.ProcessPendingJobsAsync(Stop.get_token()));
}

JobInfo MakeJob(std::int32_t number, DateTime submittedAt)
{
    // Printer and queue are fixed, so two jobs with the same number and time have the same key.
    JobInfo job;
    job.Printer = "prn";
    job.QueueName = "q";
    job.JobNumber = number;
    job.SubmittedAt = submittedAt;
    return job;
}

std::vector<std::string> PagesWithKeys(const std::vector<std::string>& keys)
{
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // The form feed leads the first line of each page after the first: keys A and B give "A",
        // "text of page 1", "\fB", "text of page 2".
        lines.push_back((index == 0 ? "" : "\f") + keys[index]);
        lines.push_back("text of page " + std::to_string(index + 1));
    }
    return lines;
}

std::shared_ptr<Profile> KeyedProfile()
{
    auto profile = std::make_shared<Profile>();
    profile->Name = "keyed";
    profile->SplitRule = std::make_shared<SplitRule>();
    profile->SplitRule->Line = 1;
    profile->SplitRule->StartColumn = 1;
    profile->SplitRule->EndColumn = 3;
    // Delivery, Output and AfterProcessing are used as Profile's constructor leaves them; only the
    // split rule has to be created here.
    profile->Delivery->RecipientSource = RecipientSource::Fixed;
    profile->Delivery->FixedAddresses = "a@x.org";
    profile->Output->FileNameTemplate = "{D_KEY}";
    profile->Output->SubjectTemplate = "S {D_KEY}";
    profile->AfterProcessing->Action = AfterProcessingAction::Move;
    profile->AfterProcessing->Target = "done";
    return profile;
}

} // namespace Quorvex::Core::Testing
