// The processing pipeline of one job: call sequences and recorded outcomes.
#include "FakePorts.h"
#include "RunSync.h"

#include "core/foundation/OperationCanceledException.h"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stop_token>
#include <thread>

namespace Quorvex::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture for each test and each parameter row, so tests may change the
// harness, the job and the profile in place without affecting one another.
class ProcessJobTest : public ::testing::Test {
protected:
    // The members below are already initialised when this body runs, so the job number is valid as
    // the map key. The three keys give three documents, A, B and C. A test that wants other input
    // assigns the same entry again before it calls ProcessJob.
    ProcessJobTest() { h.Source.Lines[job.JobNumber] = PagesWithKeys({"A", "B", "C"}); }

    // Flattens the documents into one list, so that a single matcher checks number, order and
    // status together; a lost or swapped document fails as surely as a wrong status.
    std::vector<DocumentStatus> Statuses(const JobProcessingResult& result) const
    {
        std::vector<DocumentStatus> statuses;
        for (const auto& document : result.Documents)
            statuses.push_back(document->Status);
        return statuses;
    }

    // An empty optional in the list means that the document was never written; a path stays even
    // when a later step for that document fails or is cancelled.
    std::vector<std::optional<std::string>> OutputPaths(const JobProcessingResult& result) const
    {
        std::vector<std::optional<std::string>> paths;
        for (const auto& document : result.Documents)
            paths.push_back(document->OutputPath);
        return paths;
    }

    // The fakes write to one common log, which is what lets a test check the order of calls across
    // different ports.
    Harness h;
    JobInfo job = MakeJob(1);
    std::shared_ptr<Profile> profile = KeyedProfile();
};

TEST_F(ProcessJobTest, DeliversEveryDocumentThenMovesAndSavesTheJob)
{
    // The list is split at both the semicolon and the comma, entries are trimmed and the blank one
    // after the last comma is dropped. The entries are not checked as addresses, so "not checked"
    // survives as the second of two.
    profile->Delivery->CcAddresses = "c1@x.org; not checked ,";
    const auto result = h.ProcessJob(job, profile);

    // The order is part of the contract: each document is written and sent before the next one
    // starts, the job is moved only after the last send, and the save comes last so that it can
    // record how the move went.
    EXPECT_THAT(h.Log.Calls,
                ElementsAre("claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C",
                            "send out/C", "move 1 to done", "save 1"));
    ASSERT_EQ(h.Store.Saved.size(), 1u);
    EXPECT_EQ(h.Store.Saved[0].get(), result.get()) << "the returned result is the saved object";
    EXPECT_FALSE(result->Error.has_value());
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->DeliveredCount(), 3);
    EXPECT_EQ(result->Job, job);
    EXPECT_EQ(result->ProfileName, "keyed");
    ASSERT_TRUE(result->FinishedAt.has_value());
    // The two times may be equal when the clock does not advance during such a short run, hence
    // less-or-equal.
    EXPECT_LE(result->StartedAt, *result->FinishedAt);
    EXPECT_THAT(Statuses(*result),
                ElementsAre(DocumentStatus::Delivered, DocumentStatus::Delivered, DocumentStatus::Delivered));
    EXPECT_THAT(OutputPaths(*result), ElementsAre("out/A", "out/B", "out/C"));

    // The writer gets the very document and profile; the message holds the
    // document's own recipient list.
    ASSERT_EQ(h.Writer.Documents.size(), 3u);
    EXPECT_EQ(h.Writer.Documents[1], result->Documents[1].get());
    EXPECT_EQ(h.Writer.ProfilesSeen[0], profile.get());
    ASSERT_EQ(h.Sender.Messages.size(), 3u);
    const OutgoingMessage& second = h.Sender.Messages[1];
    // Compares pointers, not contents: the message must share the list that the result holds, so
    // what is saved is what was mailed.
    EXPECT_EQ(second.ToAddresses.get(), result->Documents[1]->Recipients.get());
    EXPECT_THAT(*second.ToAddresses, ElementsAre("a@x.org"));
    EXPECT_THAT(*second.CcAddresses, ElementsAre("c1@x.org", "not checked"));
    EXPECT_EQ(second.Subject, "S B");
    EXPECT_EQ(second.Body, "Attached is the document B");
    EXPECT_THAT(*second.Attachments, ElementsAre("out/B"));

    // Only the save gets a token that can never be triggered.
    EXPECT_THAT(h.Store.SaveStopPossible, ElementsAre(false));
    EXPECT_TRUE(h.Log.StopPossible[0]);
}

TEST_F(ProcessJobTest, TestModeNeitherClaimsNorMovesAndMailsTheTestAddresses)
{
    profile->TestMode = true;
    // These addresses replace the profile's own recipients completely, so a test run cannot mail
    // the real ones. TestDelivered still counts as delivered, which is why the job below succeeds
    // with a count of 3.
    h.Settings.TestRecipients = "t1@x.org, t2@x.org";
    const auto result = h.ProcessJob(job, profile);

    EXPECT_THAT(
        h.Log.Calls,
        ElementsAre("read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C", "save 1"));
    EXPECT_THAT(
        Statuses(*result),
        ElementsAre(DocumentStatus::TestDelivered, DocumentStatus::TestDelivered, DocumentStatus::TestDelivered));
    EXPECT_THAT(*h.Sender.Messages[0].ToAddresses, ElementsAre("t1@x.org", "t2@x.org"));
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->DeliveredCount(), 3);
}

TEST_F(ProcessJobTest, DocumentsWithoutRecipientsAreWrittenButNotMailedAndTheJobStays)
{
    // Unlike the Cc entries, a recipient without an address form is discarded. "nobody" therefore
    // leaves an empty list, and the documents end as NoRecipients instead of Failed.
    profile->Delivery->FixedAddresses = "nobody";
    const auto result = h.ProcessJob(job, profile);

    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "read 1", "write A", "write B", "write C", "save 1"));
    EXPECT_THAT(Statuses(*result),
                ElementsAre(DocumentStatus::NoRecipients, DocumentStatus::NoRecipients, DocumentStatus::NoRecipients));
    EXPECT_THAT(OutputPaths(*result), ElementsAre("out/A", "out/B", "out/C"));
    EXPECT_FALSE(result->Error.has_value());
    // Success needs more than an empty job error: every document must have been delivered as well.
    // The same condition guards the move, so a job with undelivered documents stays where it is.
    EXPECT_FALSE(result->Succeeded());
    EXPECT_EQ(result->NoRecipientCount(), 3);
}

// One row per failing step: what the call log shows and what is recorded.
struct FailureCase {
    const char* Name;
    // Names the operation, which of its calls is hit, the kind of fault and its message.
    // {Op::Send, 2, ...} lets the send of A pass and strikes at the send of B.
    Fault Planned;
    std::vector<std::string> Calls;
    // Empty when the failure belongs to a single document, which then carries the message itself.
    std::optional<std::string> JobError;
    std::vector<DocumentStatus> Statuses;
    std::vector<std::optional<std::string>> OutputPaths;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
    // instead of a dump of the object's bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }
};

class ProcessJobFailureTest : public ProcessJobTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(ProcessJobFailureTest, RecordsTheFailureAndStillSaves)
{
    const FailureCase& c = GetParam();
    h.Log.Plan(c.Planned);
    // The profile moves jobs by default, so without this switch the planned Delete fault would
    // never be reached. The Resolve fault needs the same help, because fixed addresses do not go
    // through the resolver.
    if (c.Planned.Operation == Op::Delete)
        profile->AfterProcessing->Action = AfterProcessingAction::Delete;
    if (c.Planned.Operation == Op::Resolve)
        profile->Delivery->RecipientSource = RecipientSource::LookupDocumentKey;

    const auto result = h.ProcessJob(job, profile);

    EXPECT_THAT(h.Log.Calls, ElementsAreArray(c.Calls));
    // Compares the optionals themselves, so a row without a job error also proves that none was
    // recorded.
    EXPECT_EQ(result->Error, c.JobError);
    EXPECT_THAT(Statuses(*result), ElementsAreArray(c.Statuses));
    EXPECT_THAT(OutputPaths(*result), ElementsAreArray(c.OutputPaths));
    EXPECT_FALSE(result->Succeeded());
    ASSERT_EQ(h.Store.Saved.size(), 1u);
    EXPECT_EQ(h.Store.Saved[0].get(), result.get());
    // An error text and the status Failed must go together in both directions: a failed document
    // carries exactly the planned message, and a pending or delivered one carries none. Rows
    // without documents pass this loop untouched.
    for (const auto& document : result->Documents) {
        if (document->Status == DocumentStatus::Failed) {
            EXPECT_EQ(document->Error, c.Planned.Message);
        } else {
            EXPECT_FALSE(document->Error.has_value());
        }
    }
}

constexpr auto P = DocumentStatus::Pending;
constexpr auto D = DocumentStatus::Delivered;
constexpr auto F = DocumentStatus::Failed;
// Serves both as "no path written" in the path lists and as "no job error" in the failure rows.
const std::optional<std::string> none;

// Up to the resolver a failure ends the job at once: after a failed claim or read there are no
// documents, after a failed resolver three pending ones. A failing write or send costs only its
// own document. In FirstWrite, A is not sent and has no path, B and C go on as usual, and the move
// is skipped because only two of three were delivered. In SecondSend, B is Failed but keeps
// "out/B", since its file exists.
INSTANTIATE_TEST_SUITE_P(
    EachStep, ProcessJobFailureTest,
    ::testing::Values(
        FailureCase {
            "Claim", {Op::Claim, 1, FaultKind::Fail, "claim refused"}, {"claim 1", "save 1"}, "claim refused", {}, {}},
        FailureCase {"Read",
                     {Op::ReadLines, 1, FaultKind::Fail, "spool gone"},
                     {"claim 1", "read 1", "save 1"},
                     "spool gone",
                     {},
                     {}},
        FailureCase {"Resolver",
                     {Op::Resolve, 1, FaultKind::Fail, "directory down"},
                     {"claim 1", "read 1", "resolve A,B,C", "save 1"},
                     "directory down",
                     {P, P, P},
                     {none, none, none}},
        FailureCase {"FirstWrite",
                     {Op::Write, 1, FaultKind::Fail, "disk full"},
                     {"claim 1", "read 1", "write A", "write B", "send out/B", "write C", "send out/C", "save 1"},
                     none,
                     {F, D, D},
                     {none, "out/B", "out/C"}},
        FailureCase {
            "SecondSend",
            {Op::Send, 2, FaultKind::Fail, "relay refused"},
            {"claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C", "save 1"},
            none,
            {D, F, D},
            {"out/A", "out/B", "out/C"}},
        FailureCase {"Move",
                     {Op::Move, 1, FaultKind::Fail, "target missing"},
                     {"claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C",
                      "move 1 to done", "save 1"},
                     "target missing",
                     {D, D, D},
                     {"out/A", "out/B", "out/C"}},
        FailureCase {"Delete",
                     {Op::Delete, 1, FaultKind::Fail, "not allowed"},
                     {"claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C",
                      "delete 1", "save 1"},
                     "not allowed",
                     {D, D, D},
                     {"out/A", "out/B", "out/C"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProcessJobTest, SomethingThrownThatIsNoStandardExceptionIsRecordedToo)
{
    // What is thrown here offers no message to copy, so the test can only demand that some text is
    // recorded, not which.
    h.Log.Plan({Op::Claim, 1, FaultKind::FailUnknown});
    const auto result = h.ProcessJob(job, profile);
    ASSERT_TRUE(result->Error.has_value());
    EXPECT_FALSE(result->Error->empty());
    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "save 1"));

    // A second harness starts with an empty log and no planned faults, so the failing claim above
    // cannot disturb this run. Here the fault hits a document, and the job error must stay empty.
    Harness other;
    other.Source.Lines[job.JobNumber] = PagesWithKeys({"A", "B"});
    other.Log.Plan({Op::Write, 2, FaultKind::FailUnknown});
    const auto second = other.ProcessJob(job, profile);
    EXPECT_FALSE(second->Error.has_value());
    EXPECT_THAT(Statuses(*second), ElementsAre(D, F));
    ASSERT_TRUE(second->Documents[1]->Error.has_value());
    EXPECT_FALSE(second->Documents[1]->Error->empty());
}

// ---- Cancellation: never an error, outcome saved, then raised.

struct CancelCase {
    const char* Name;
    Fault Planned;
    std::vector<std::string> Calls;
    std::vector<DocumentStatus> Statuses;
    std::vector<std::optional<std::string>> OutputPaths;

    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.Name; }
};

class ProcessJobCancelTest : public ProcessJobTest, public ::testing::WithParamInterface<CancelCase> { };

TEST_P(ProcessJobCancelTest, SavesTheOutcomeWithoutErrorAndRaisesTheCancellation)
{
    const CancelCase& c = GetParam();
    h.Log.Plan(c.Planned);
    // Every row uses the lookup, so that the resolver is one of the steps that can be cancelled.
    // It is asked once for all keys, which shows as the single entry "resolve A,B,C".
    profile->Delivery->RecipientSource = RecipientSource::LookupDocumentKey;
    h.Resolver.Directory = {{"A", {"a@x.org"}}, {"B", {"b@x.org"}}, {"C", {"c@x.org"}}};

    // The call throws instead of returning a result, so the store is the only place where the
    // outcome can be examined.
    EXPECT_THROW(h.ProcessJob(job, profile), OperationCanceledException);

    EXPECT_THAT(h.Log.Calls, ElementsAreArray(c.Calls));
    ASSERT_EQ(h.Store.Saved.size(), 1u);
    const JobProcessingResult& saved = *h.Store.Saved[0];
    EXPECT_FALSE(saved.Error.has_value());
    EXPECT_TRUE(saved.FinishedAt.has_value());
    EXPECT_THAT(Statuses(saved), ElementsAreArray(c.Statuses));
    EXPECT_THAT(OutputPaths(saved), ElementsAreArray(c.OutputPaths));
    for (const auto& document : saved.Documents)
        EXPECT_FALSE(document->Error.has_value());
    // Holds also in the rows where the stop was really requested. If the save got the job's token,
    // it could be cancelled along with the work and the record of what was already mailed would be
    // lost.
    EXPECT_THAT(h.Store.SaveStopPossible, ElementsAre(false));
}

// A cancelled document goes back to Pending, not Failed, because nothing went wrong with it. Its
// path tells how far it came: cancelled in the send, B keeps "out/B"; cancelled in the write, it
// has none. InMove shows three delivered documents saved although the call still throws.
INSTANTIATE_TEST_SUITE_P(
    EachStep, ProcessJobCancelTest,
    ::testing::Values(
        CancelCase {"InClaim", {Op::Claim, 1, FaultKind::Cancel}, {"claim 1", "save 1"}, {}, {}},
        CancelCase {"InRead", {Op::ReadLines, 1, FaultKind::StopThenCancel}, {"claim 1", "read 1", "save 1"}, {}, {}},
        CancelCase {"InResolver",
                    {Op::Resolve, 1, FaultKind::Cancel},
                    {"claim 1", "read 1", "resolve A,B,C", "save 1"},
                    {P, P, P},
                    {none, none, none}},
        // The sender gives up on the second of three documents: that one
        // keeps its written path, the third is never reached.
        CancelCase {"InSecondSend",
                    {Op::Send, 2, FaultKind::StopThenCancel},
                    {"claim 1", "read 1", "resolve A,B,C", "write A", "send out/A", "write B", "send out/B", "save 1"},
                    {D, P, P},
                    {"out/A", "out/B", none}},
        CancelCase {"InSecondWrite",
                    {Op::Write, 2, FaultKind::Cancel},
                    {"claim 1", "read 1", "resolve A,B,C", "write A", "send out/A", "write B", "save 1"},
                    {D, P, P},
                    {"out/A", none, none}},
        // The host cancels while the first document is mailed, but the
        // sender completes: the loop stops before the second document.
        CancelCase {"BetweenDocuments",
                    {Op::Send, 1, FaultKind::StopThenComplete},
                    {"claim 1", "read 1", "resolve A,B,C", "write A", "send out/A", "save 1"},
                    {D, P, P},
                    {"out/A", none, none}},
        CancelCase {"InMove",
                    {Op::Move, 1, FaultKind::Cancel},
                    {"claim 1", "read 1", "resolve A,B,C", "write A", "send out/A", "write B", "send out/B", "write C",
                     "send out/C", "move 1 to done", "save 1"},
                    {D, D, D},
                    {"out/A", "out/B", "out/C"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A sender as a host would write it: it waits on a timer and gives up when
// its token is triggered, from whichever thread. Tells when it has begun to
// wait, its reaction to the token in place.
class WaitingSender final : public IMessageSender {
public:
    boost::asio::awaitable<void> SendMessageAsync(const OutgoingMessage&, std::stop_token token) override
    {
        const auto executor = co_await boost::asio::this_coro::executor;
        // The hour is only a bound that the test never waits for; the wait is meant to end through
        // the cancel below.
        boost::asio::steady_timer timer(executor, std::chrono::hours(1));
        // The callback runs on the thread that requests the stop, but a timer must not be touched
        // from two threads at once, so the cancel is posted to the timer's own executor. Being
        // declared after the timer and the executor, the callback is unregistered before they are
        // destroyed.
        std::stop_callback onStop(token, [&] { boost::asio::post(executor, [&] { timer.cancel(); }); });
        // A promise can be fulfilled only once and a second set_value would throw, so the flag
        // keeps the sender usable for more than one message.
        if (!waitingTold_) {
            waitingTold_ = true;
            waiting_.set_value();
        }
        boost::system::error_code ignored;
        // Cancelling the timer completes the wait with an error code. Without the redirect,
        // use_awaitable would throw it as a system error, and the engine would see a failed send
        // instead of a cancellation.
        co_await timer.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
        // Turns the wake-up into the cancellation the engine recognises; had the timer simply run
        // out, the send would count as completed.
        OperationCanceledException::ThrowIfCancellationRequested(token);
    }

    // May be called once only, since a promise hands out a single future.
    std::future<void> Waiting() { return waiting_.get_future(); }

private:
    std::promise<void> waiting_;
    bool waitingTold_ = false;
};

TEST_F(ProcessJobTest, AStopFromAnotherThreadReachesAWaitingPortAndTheOutcomeIsSaved)
{
    WaitingSender sender;
    // Uses the harness's ports except for the sender. Log and store are therefore shared with the
    // checks below, but no "send out/A" appears, because this sender does not log.
    JobProcessor processor {h.Source, h.Profiles, h.Resolver, h.Writer, sender, h.Store, h.Settings};
    // The host stops the work while the sender waits; the deadline only keeps
    // an engine that never gets there from hanging the test.
    std::future<void> waiting = sender.Waiting();
    // Written by the host thread and read only after the join, which orders the two accesses; no
    // atomic is needed.
    bool reached = false;
    std::thread host([&] {
        reached = waiting.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        h.Stop.request_stop();
    });
    EXPECT_THROW(RunSync(h.Io, processor.ProcessJobAsync(job, profile, h.Stop.get_token())),
                 OperationCanceledException);
    // Must come before anything that could leave the test, because destroying a thread that is
    // still joinable terminates the program.
    host.join();
    EXPECT_TRUE(reached) << "the sender was never reached";

    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "read 1", "write A", "save 1"));
    const JobProcessingResult& saved = *h.Store.Saved.at(0);
    EXPECT_FALSE(saved.Error.has_value());
    EXPECT_THAT(Statuses(saved), ElementsAre(P, P, P));
    EXPECT_THAT(OutputPaths(saved), ElementsAre("out/A", none, none));
}

TEST_F(ProcessJobTest, TheHostsOwnCancellationKindReachesTheCallerUnchanged)
{
    // The host may signal cancellation with a type of its own. It must be neither recorded as an
    // error nor replaced by OperationCanceledException, or the host could not recognise it.
    h.Log.Plan({Op::Write, 1, FaultKind::HostCancel});
    EXPECT_THROW(h.ProcessJob(job, profile), HostCanceledException);
    ASSERT_EQ(h.Store.Saved.size(), 1u);
    EXPECT_FALSE(h.Store.Saved[0]->Error.has_value());
}

TEST_F(ProcessJobTest, ATokenCancelledBeforehandStopsAtTheFirstDocumentButSaves)
{
    // Ports are asked with the cancelled token; the fakes do not look at it,
    // so the loop's own check is what stops the job.
    h.Stop.request_stop();
    EXPECT_THROW(h.ProcessJob(job, profile), OperationCanceledException);
    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "read 1", "save 1"));
    // The job was read and split before the check, so its three documents exist and are saved as
    // pending.
    EXPECT_THAT(Statuses(*h.Store.Saved[0]), ElementsAre(P, P, P));
}

TEST_F(ProcessJobTest, AFailingSaveFailsTheCallAfterTheWorkWasDone)
{
    h.Log.Plan({Op::Save, 1, FaultKind::Fail, "store offline"});
    try {
        h.ProcessJob(job, profile);
        ADD_FAILURE() << "the save's failure must reach the caller";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "store offline");
    }
    // The failed save is itself logged as the last entry, so the one before it is the move:
    // documents and job have already been dealt with when the save fails.
    EXPECT_EQ(h.Log.Calls.at(h.Log.Calls.size() - 2), "move 1 to done");
    // The store behind the fake has no record of the job, so it still counts as unprocessed
    // although its documents were mailed.
    EXPECT_FALSE(RunSync(h.Store.Inner.IsProcessedAsync(job.Key(), {})));
}

TEST_F(ProcessJobTest, AFailingSaveWinsOverAPendingCancellation)
{
    h.Log.Plan({Op::Send, 1, FaultKind::Cancel});
    h.Log.Plan({Op::Save, 1, FaultKind::Fail, "store offline"});
    // Two exceptions compete and only one can leave the call. The inner handler catches a
    // cancellation first, so the outer check can be met only by the store's failure.
    EXPECT_THROW(
        {
            try {
                h.ProcessJob(job, profile);
            } catch (const OperationCanceledException&) {
                FAIL() << "the cancellation is lost when the save fails";
            }
        },
        std::runtime_error);
}

// ---- Templates, output and bad profiles.

TEST_F(ProcessJobTest, BodyFallsBackToTheBuiltInTemplateOnlyWhenAbsent)
{
    h.Source.Lines[job.JobNumber] = PagesWithKeys({"A"});
    // Absent and empty are different settings: an absent template means the built-in text, while
    // the empty one further down is used as it stands and gives an empty body.
    profile->Output->BodyTemplate = std::nullopt;
    h.ProcessJob(job, profile);
    ASSERT_EQ(h.Sender.Messages.size(), 1u);
    EXPECT_EQ(h.Sender.Messages[0].Body, "Attached is the document A");

    Harness other;
    other.Source.Lines[job.JobNumber] = PagesWithKeys({"A"});
    profile->Output->BodyTemplate = "";
    other.ProcessJob(job, profile);
    ASSERT_EQ(other.Sender.Messages.size(), 1u);
    EXPECT_EQ(other.Sender.Messages[0].Body, "");
}

TEST_F(ProcessJobTest, BuiltInBodyTemplateHasItsFixedLength)
{
    // Matches the text seen above: "Attached is the document " has 25 characters and the
    // placeholder {D_KEY} has 7, together 32.
    EXPECT_EQ(JobProcessor::DefaultBodyTemplate().size(), 32u);
}

TEST_F(ProcessJobTest, AllTemplatesOfAJobUseItsSubmissionTime)
{
    // The last second of a year makes a mistake visible: the current time, or a shift by even one
    // second, would change the date in every name and subject.
    job.SubmittedAt = MakeDateTime(2023, 12, 31, 23, 59, 59);
    profile->Output->FileNameTemplate = "{YR4}{MON}{DAY}-{D_KEY}";
    profile->Output->SubjectTemplate = "{JDATE} {QUEUE}";
    h.ProcessJob(job, profile);
    EXPECT_THAT(h.Writer.FileNames, ElementsAre("20231231-A", "20231231-B", "20231231-C"));
    for (const auto& message : h.Sender.Messages)
        EXPECT_EQ(message.Subject, "2023-12-31 q");
}

TEST_F(ProcessJobTest, FileNamesAreMadeSafeButSubjectsKeepTheKey)
{
    // The slash would act as a directory separator in a file name and becomes an underscore there;
    // a subject has no such limit and shows the key as it is.
    h.Source.Lines[job.JobNumber] = PagesWithKeys({"A/B"});
    const auto result = h.ProcessJob(job, profile);
    EXPECT_THAT(h.Writer.FileNames, ElementsAre("A_B"));
    EXPECT_EQ(h.Sender.Messages.at(0).Subject, "S A/B");
    EXPECT_TRUE(result->Succeeded());
}

TEST_F(ProcessJobTest, MissingFileNameTemplateFailsEveryDocumentButNotTheJob)
{
    // The name is built before the writer is called, so the log has no "write" entry. The fault is
    // met anew for each document and recorded there, which leaves the job error empty but also
    // prevents the move.
    profile->Output->FileNameTemplate = std::nullopt;
    const auto result = h.ProcessJob(job, profile);
    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "read 1", "save 1"));
    EXPECT_THAT(Statuses(*result), ElementsAre(F, F, F));
    EXPECT_THAT(OutputPaths(*result), ElementsAre(none, none, none));
    EXPECT_FALSE(result->Error.has_value());
    EXPECT_EQ(result->FailedCount(), 3);
    for (const auto& document : result->Documents)
        EXPECT_TRUE(document->Error.has_value() && !document->Error->empty());
}

TEST_F(ProcessJobTest, MissingSubjectTemplateFailsTheMessageAfterTheWrite)
{
    h.Source.Lines[job.JobNumber] = PagesWithKeys({"A"});
    // The subject is built only after the write, so the file exists and its path is kept although
    // the document fails and nothing is sent.
    profile->Output->SubjectTemplate = std::nullopt;
    const auto result = h.ProcessJob(job, profile);
    EXPECT_THAT(h.Log.Calls, ElementsAre("claim 1", "read 1", "write A", "save 1"));
    EXPECT_THAT(Statuses(*result), ElementsAre(F));
    EXPECT_THAT(OutputPaths(*result), ElementsAre("out/A"));
}

// A profile that lacks a required part, or no profile at all: the job (or
// its documents) records why, nothing crashes, and the outcome is saved.
struct BadProfileCase {
    const char* Name;
    // Takes the pointer by reference so that a row can remove the whole profile, not just one of
    // its parts. The lambdas in the rows capture nothing and so convert to a plain function
    // pointer.
    void (*Break)(std::shared_ptr<Profile>&);
    std::vector<std::string> Calls;
    // Tells only whether a job error is expected; its wording is left open and need only be
    // non-empty.
    bool JobError;
    std::vector<DocumentStatus> Statuses;

    friend void PrintTo(const BadProfileCase& c, std::ostream* os) { *os << c.Name; }
};

class ProcessJobBadProfileTest : public ProcessJobTest, public ::testing::WithParamInterface<BadProfileCase> { };

TEST_P(ProcessJobBadProfileTest, RecordsTheFaultAndSaves)
{
    const BadProfileCase& c = GetParam();
    c.Break(profile);
    const auto result = h.ProcessJob(job, profile);
    EXPECT_THAT(h.Log.Calls, ElementsAreArray(c.Calls));
    EXPECT_EQ(result->Error.has_value(), c.JobError);
    if (result->Error) {
        EXPECT_FALSE(result->Error->empty());
    }
    EXPECT_THAT(Statuses(*result), ElementsAreArray(c.Statuses));
    EXPECT_EQ(h.Store.Saved.size(), 1u);
}

// Where a part is first needed decides what is recorded. Without a profile not even the claim
// happens. Delivery is missed once for the whole job, leaving the documents pending, whereas
// Output is missed by each document, so each fails. AfterProcessing is missed only after all three
// were mailed, and not at all in test mode, where that step is skipped. A missing name does no
// harm.
INSTANTIATE_TEST_SUITE_P(
    EachPart, ProcessJobBadProfileTest,
    ::testing::Values(
        BadProfileCase {"NoProfile", [](std::shared_ptr<Profile>& p) { p.reset(); }, {"save 1"}, true, {}},
        BadProfileCase {"NoDelivery",
                        [](std::shared_ptr<Profile>& p) { p->Delivery.reset(); },
                        {"claim 1", "read 1", "save 1"},
                        true,
                        {P, P, P}},
        BadProfileCase {"NoOutput",
                        [](std::shared_ptr<Profile>& p) { p->Output.reset(); },
                        {"claim 1", "read 1", "save 1"},
                        false,
                        {F, F, F}},
        BadProfileCase {
            "NoAfterProcessing",
            [](std::shared_ptr<Profile>& p) { p->AfterProcessing.reset(); },
            {"claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C", "save 1"},
            true,
            {D, D, D}},
        BadProfileCase {"NoAfterProcessingInTestMode",
                        [](std::shared_ptr<Profile>& p) {
                            p->AfterProcessing.reset();
                            p->TestMode = true;
                        },
                        {"read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C", "save 1"},
                        false,
                        {DocumentStatus::TestDelivered, DocumentStatus::TestDelivered, DocumentStatus::TestDelivered}},
        BadProfileCase {"NoName",
                        [](std::shared_ptr<Profile>& p) { p->Name.reset(); },
                        {"claim 1", "read 1", "write A", "send out/A", "write B", "send out/B", "write C", "send out/C",
                         "move 1 to done", "save 1"},
                        false,
                        {D, D, D}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- After-processing by action and target.

struct AfterCase {
    const char* Name;
    // A plain number, so that rows can hold values with no matching action, such as 2 and -1; the
    // test casts it.
    std::int32_t Action;
    std::optional<std::string> Target;
    // Empty when nothing may be logged between the send and the save.
    std::optional<std::string> ExpectedCall;

    friend void PrintTo(const AfterCase& c, std::ostream* os) { *os << c.Name; }
};

class ProcessJobAfterTest : public ProcessJobTest, public ::testing::WithParamInterface<AfterCase> { };

TEST_P(ProcessJobAfterTest, RunsTheActionOnlyAsConfigured)
{
    const AfterCase& c = GetParam();
    h.Source.Lines[job.JobNumber] = PagesWithKeys({"A"});
    profile->AfterProcessing->Action = static_cast<AfterProcessingAction>(c.Action);
    profile->AfterProcessing->Target = c.Target;
    const auto result = h.ProcessJob(job, profile);

    std::vector<std::string> expected {"claim 1", "read 1", "write A", "send out/A"};
    if (c.ExpectedCall)
        expected.push_back(*c.ExpectedCall);
    expected.push_back("save 1");
    EXPECT_THAT(h.Log.Calls, ElementsAreArray(expected));
    // Holds for every row: an action that is unknown or has no target is passed over without
    // counting as a failure.
    EXPECT_TRUE(result->Succeeded());
}

// A target of blanks and a tab counts as missing, so no move is attempted. Delete needs no target
// and ignores the one given.
INSTANTIATE_TEST_SUITE_P(EachAction, ProcessJobAfterTest,
                         ::testing::Values(AfterCase {"Move", 0, "archive/x", "move 1 to archive/x"},
                                           AfterCase {"MoveToBlankTarget", 0, "  \t", std::nullopt},
                                           AfterCase {"MoveWithoutTarget", 0, std::nullopt, std::nullopt},
                                           AfterCase {"Delete", 1, "ignored", "delete 1"},
                                           AfterCase {"UnknownAction", 2, "archive", std::nullopt},
                                           AfterCase {"NegativeAction", -1, "archive", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProcessJobTest, AJobWithoutDocumentsSucceedsAndIsMoved)
{
    // No lines at all and lines that are all blank must end alike. With no document left
    // undelivered the job counts as a success, so it is moved instead of staying behind.
    for (const std::vector<std::string>& lines : {std::vector<std::string> {}, std::vector<std::string> {"  ", ""}}) {
        Harness fresh;
        fresh.Source.Lines[job.JobNumber] = lines;
        const auto result = fresh.ProcessJob(job, profile);
        EXPECT_THAT(fresh.Log.Calls, ElementsAre("claim 1", "read 1", "move 1 to done", "save 1"));
        EXPECT_THAT(result->Documents, IsEmpty());
        EXPECT_TRUE(result->Succeeded());
    }
}

TEST_F(ProcessJobTest, WithoutSplitRuleTheWholeJobIsOneDocument)
{
    // Without a rule the keys on the pages are not looked at: the three pages stay together under
    // the fixed key "_FULL".
    profile->SplitRule.reset();
    const auto result = h.ProcessJob(job, profile);
    ASSERT_EQ(result->Documents.size(), 1u);
    EXPECT_EQ(result->Documents[0]->Pages.size(), 3u);
    EXPECT_EQ(result->Documents[0]->Key, "_FULL");
}

TEST_F(ProcessJobTest, PageLengthComesFromTheSettingsAtEachJob)
{
    h.Source.Lines[job.JobNumber] = {"A1", "A2", "A3", "A4"};
    profile->SplitRule.reset();
    // Four lines at two per page make 2 pages; with 0 there is no limit and all four lines share 1
    // page. Both runs use the same harness, so a value remembered from the first job would wrongly
    // give 2 again.
    h.Settings.MaxLinesPerPage = 2;
    EXPECT_EQ(h.ProcessJob(job, profile)->Documents.at(0)->Pages.size(), 2u);
    h.Settings.MaxLinesPerPage = 0;
    EXPECT_EQ(h.ProcessJob(job, profile)->Documents.at(0)->Pages.size(), 1u);
}

} // namespace
} // namespace Quorvex::Core::Testing
