// The pending-job pass: which jobs are taken up, in which order, and what a
// pass remembers.
#include "FakePorts.h"
#include "RunSync.h"

#include "core/foundation/OperationCanceledException.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace Quorvex::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A profile that takes every job of the given queue, as one document mailed
// to a fixed address and deleted afterwards.
std::shared_ptr<Profile> QueueProfile(const std::string& queue)
{
    auto profile = std::make_shared<Profile>();
    profile->Name = "for " + queue;
    // Jobs of other queues do not match, which the tests use to get jobs without a profile.
    profile->Criteria->QueuePattern = queue;
    profile->Delivery->FixedAddresses = "a@x.org";
    // The whole job becomes one document with the key _FULL. For queue q the file name is
    // therefore _FULL-q, which the call log shows as "send out/_FULL-q", while the write is logged
    // by key as "write _FULL".
    profile->Output->FileNameTemplate = "{D_KEY}-{QUEUE}";
    profile->AfterProcessing->Action = AfterProcessingAction::Delete;
    return profile;
}

// GoogleTest builds a new fixture for each test, so the processor's memory of unmatched keys and
// the store start empty every time.
class PendingJobPassTest : public ::testing::Test {
protected:
    PendingJobPassTest() { h.Profiles.Profiles = {QueueProfile("q")}; }

    // Job n with one line of text, submitted at minute n unless told.
    JobInfo AddJob(std::int32_t number, std::optional<int> minute = std::nullopt, std::string queue = "q")
    {
        // The number doubles as the minute, so higher numbers are younger by default. It must stay
        // below 60 unless a minute is given.
        JobInfo job = MakeJob(number, MakeDateTime(2024, 3, 7, 10, minute.value_or(number), 0));
        job.QueueName = std::move(queue);
        // A job needs both entries: the pending list makes the pass see it, the lines are what the
        // read step returns. Lines are filed by number, so jobs with the same number share them.
        h.Source.Pending.push_back(job);
        h.Source.Lines[number] = {"job " + std::to_string(number)};
        return job;
    }

    Harness h;
};

TEST_F(PendingJobPassTest, NoPendingJobsStillFetchesProfilesAndJobsOnce)
{
    EXPECT_EQ(h.ProcessPending(), 0);
    // Profiles are fetched before the job list, and both are fetched even when there turns out to
    // be nothing to do.
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list"));
    ASSERT_EQ(h.Source.QueuesAsked.size(), 1u);
    EXPECT_THAT(h.Source.QueuesAsked[0], IsEmpty()) << "the default empty queue list is still passed";
}

TEST_F(PendingJobPassTest, PassesTheConfiguredQueuesUnchangedAtEveryPass)
{
    h.Settings.Queues = {"first", "second"};
    h.ProcessPending();
    h.Settings.Queues = {"third"};
    h.ProcessPending();
    EXPECT_THAT(h.Source.QueuesAsked,
                ElementsAre(std::vector<std::string> {"first", "second"}, std::vector<std::string> {"third"}));
}

TEST_F(PendingJobPassTest, ProcessesJobsOldestFirstKeepingTheSourceOrderForEqualTimes)
{
    AddJob(1, 30);
    AddJob(2, 10);
    AddJob(3, 20);
    AddJob(4, 20);
    AddJob(5, 20);

    EXPECT_EQ(h.ProcessPending(), 5);

    std::vector<std::string> claims;
    for (const auto& call : h.Log.Calls)
        if (call.starts_with("claim"))
            claims.push_back(call);
    EXPECT_THAT(claims, ElementsAre("claim 2", "claim 3", "claim 4", "claim 5", "claim 1"));
    // One job's whole sequence, before the next job is looked at.
    const std::vector<std::string> firstJob(h.Log.Calls.begin(), h.Log.Calls.begin() + 9);
    EXPECT_THAT(firstJob,
                ElementsAre("profiles", "list", "processed? 2", "claim 2", "read 2", "write _FULL", "send out/_FULL-q",
                            "delete 2", "save 2"));
}

TEST_F(PendingJobPassTest, AJobWithoutProfileIsRememberedAndNeverAskedForAgain)
{
    const JobInfo lost = AddJob(1, std::nullopt, "elsewhere");

    EXPECT_EQ(h.ProcessPending(), 0);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list", "processed? 1"));
    EXPECT_THAT(h.Store.Saved, IsEmpty());

    // Even once a matching profile exists, this processor passes it over
    // without asking the store.
    h.Profiles.Profiles.push_back(QueueProfile("elsewhere"));
    h.Log.Calls.clear();
    EXPECT_EQ(h.ProcessPending(), 0);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list"));

    // A new processor over the same store gives it another chance.
    JobProcessor fresh {h.Source, h.Profiles, h.Resolver, h.Writer, h.Sender, h.Store, h.Settings};
    h.Log.Calls.clear();
    EXPECT_EQ(RunSync(h.Io, fresh.ProcessPendingJobsAsync({})), 1);
    EXPECT_THAT(h.Log.Calls,
                ElementsAre("profiles", "list", "processed? 1", "claim 1", "read 1", "write _FULL",
                            "send out/_FULL-elsewhere", "delete 1", "save 1"));
    EXPECT_EQ(h.Store.Saved.back()->Job, lost);
}

TEST_F(PendingJobPassTest, AStoredJobIsSkippedWithoutSelectingAProfile)
{
    AddJob(1);
    EXPECT_EQ(h.ProcessPending(), 1);

    // An enabled profile without criteria would make any selection fail.
    auto broken = std::make_shared<Profile>();
    // A new profile comes with criteria, so they must be removed to make it unusable.
    broken->Criteria.reset();
    h.Profiles.Profiles.insert(h.Profiles.Profiles.begin(), broken);
    h.Log.Calls.clear();
    // The store is asked before a profile is selected. In the opposite order the broken profile at
    // the front would make this pass throw.
    EXPECT_EQ(h.ProcessPending(), 0);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list", "processed? 1"));
}

TEST_F(PendingJobPassTest, TheSecondOfTwoJobsWithOneKeyIsSkipped)
{
    AddJob(1, 5);
    AddJob(1, 5);
    EXPECT_EQ(h.ProcessPending(), 1);
    EXPECT_THAT(h.Log.Calls,
                ElementsAre("profiles", "list", "processed? 1", "claim 1", "read 1", "write _FULL", "send out/_FULL-q",
                            "delete 1", "save 1", "processed? 1"));
}

TEST_F(PendingJobPassTest, AFailedJobCountsAndIsNotTakenUpAgain)
{
    AddJob(1);
    // The number in a planned fault says which call of that operation fails, counted from one. It
    // is not a job number.
    h.Log.Plan({Op::Claim, 1, FaultKind::Fail, "locked"});
    // A failed job has still been handled and saved, so it counts. The save is also what keeps the
    // next pass from trying it again.
    EXPECT_EQ(h.ProcessPending(), 1);
    ASSERT_EQ(h.Store.Saved.size(), 1u);
    EXPECT_EQ(h.Store.Saved[0]->Error, "locked");

    h.Log.Calls.clear();
    EXPECT_EQ(h.ProcessPending(), 0);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list", "processed? 1"));
}

TEST_F(PendingJobPassTest, NullProfilesFromTheHostArePassedOver)
{
    AddJob(1);
    // Nulls stand on both sides of the usable profile, so skipping them must work before and after
    // the match.
    h.Profiles.Profiles.insert(h.Profiles.Profiles.begin(), nullptr);
    h.Profiles.Profiles.push_back(nullptr);
    EXPECT_EQ(h.ProcessPending(), 1);
}

TEST_F(PendingJobPassTest, CancellationDuringTheSecondJobSavesItAndLeavesTheThird)
{
    AddJob(1);
    AddJob(2);
    AddJob(3);
    h.Log.Plan({Op::Send, 2, FaultKind::StopThenCancel});

    EXPECT_THROW(h.ProcessPending(), OperationCanceledException);

    ASSERT_EQ(h.Store.Saved.size(), 2u);
    EXPECT_EQ(h.Store.Saved[1]->Job.JobNumber, 2);
    EXPECT_FALSE(h.Store.Saved[1]->Error.has_value());
    EXPECT_EQ(h.Store.Saved[1]->Documents.at(0)->Status, DocumentStatus::Pending);
    EXPECT_EQ(h.Log.Calls.back(), "save 2") << "the third job is not looked at";

    // The cancelled job counts as processed: the next pass goes on with the third.
    h.Stop = std::stop_source {};
    h.Log.Calls.clear();
    EXPECT_EQ(h.ProcessPending(), 1);
    EXPECT_THAT(h.Log.Calls,
                ElementsAre("profiles", "list", "processed? 1", "processed? 2", "processed? 3", "claim 3", "read 3",
                            "write _FULL", "send out/_FULL-q", "delete 3", "save 3"));
}

TEST_F(PendingJobPassTest, ACancelledTokenStopsBeforeTheFirstJob)
{
    AddJob(1);
    // The stop arrives while the jobs are listed, but the listing itself succeeds. The pass must
    // look at the token before the first job, or "processed? 1" would appear in the log.
    h.Log.Plan({Op::ListPending, 1, FaultKind::StopThenComplete});
    EXPECT_THROW(h.ProcessPending(), OperationCanceledException);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list"));
}

// Failures that end the pass: the pass's task fails with them, jobs handled
// before keep their outcome, unmatched keys found before stay known.
struct PassFailureCase {
    const char* Name;
    Fault Planned;
    // The expected log ends with the failing call itself, because the fakes log a call before they
    // raise the planned fault.
    std::vector<std::string> Calls;

    // GoogleTest finds this overload and prints the case by name.
    friend void PrintTo(const PassFailureCase& c, std::ostream* os) { *os << c.Name; }
};

class PendingJobPassFailureTest : public PendingJobPassTest, public ::testing::WithParamInterface<PassFailureCase> { };

TEST_P(PendingJobPassFailureTest, EndsThePass)
{
    const PassFailureCase& c = GetParam();
    AddJob(1);
    // The unmatched job in the middle shows up as a store query without a claim when the pass gets
    // that far.
    AddJob(2, std::nullopt, "elsewhere");
    AddJob(3);
    h.Log.Plan(c.Planned);

    // The failure must leave the pass itself. Faults in claiming or sending, in contrast, are
    // recorded in the job's result.
    EXPECT_THROW(h.ProcessPending(), std::runtime_error);
    EXPECT_THAT(h.Log.Calls, ::testing::ElementsAreArray(c.Calls));
}

INSTANTIATE_TEST_SUITE_P(
    EachPort, PendingJobPassFailureTest,
    ::testing::Values(PassFailureCase {"Profiles", {Op::GetProfiles, 1, FaultKind::Fail}, {"profiles"}},
                      PassFailureCase {"JobList", {Op::ListPending, 1, FaultKind::Fail}, {"profiles", "list"}},
                      PassFailureCase {"StoreQuery",
                                       {Op::IsProcessed, 3, FaultKind::Fail},
                                       {"profiles", "list", "processed? 1", "claim 1", "read 1", "write _FULL",
                                        "send out/_FULL-q", "delete 1", "save 1", "processed? 2", "processed? 3"}},
                      PassFailureCase {"Save",
                                       {Op::Save, 1, FaultKind::Fail},
                                       {"profiles", "list", "processed? 1", "claim 1", "read 1", "write _FULL",
                                        "send out/_FULL-q", "delete 1", "save 1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PendingJobPassTest, AProfileWithoutCriteriaEndsThePassWhenSelectionReachesIt)
{
    // Job 1 does not match the queue profile, so selection goes on to the broken one and throws.
    // Job 2 would have matched first, but the pass is over before its turn.
    AddJob(1, std::nullopt, "elsewhere");
    AddJob(2);
    auto broken = std::make_shared<Profile>();
    broken->Criteria.reset();
    broken->Priority = 1000; // tried only after the queue profile
    h.Profiles.Profiles.push_back(broken);

    EXPECT_THROW(h.ProcessPending(), std::invalid_argument);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list", "processed? 1"));
    EXPECT_THAT(h.Store.Saved, IsEmpty());
}

TEST_F(PendingJobPassTest, UnmatchedJobsFoundBeforeAFailureStayKnown)
{
    AddJob(1, std::nullopt, "elsewhere");
    AddJob(2);
    h.Log.Plan({Op::IsProcessed, 2, FaultKind::Fail});
    EXPECT_THROW(h.ProcessPending(), std::runtime_error);

    h.Log.Calls.clear();
    EXPECT_EQ(h.ProcessPending(), 1);
    EXPECT_THAT(h.Log.Calls,
                ElementsAre("profiles", "list", "processed? 2", "claim 2", "read 2", "write _FULL", "send out/_FULL-q",
                            "delete 2", "save 2"));
}

TEST_F(PendingJobPassTest, ASecondProcessorOverTheSameStoreProcessesNothingTwice)
{
    AddJob(1);
    AddJob(2);
    JobProcessor second {h.Source, h.Profiles, h.Resolver, h.Writer, h.Sender, h.Store, h.Settings};

    EXPECT_EQ(h.ProcessPending(), 2);
    h.Log.Calls.clear();
    EXPECT_EQ(RunSync(h.Io, second.ProcessPendingJobsAsync({})), 0);
    EXPECT_THAT(h.Log.Calls, ElementsAre("profiles", "list", "processed? 1", "processed? 2"));
}

// Two processors with their own job sources share one store, their passes
// interleaved on one executor: every job is stored once, none is lost.
TEST_F(PendingJobPassTest, TwoProcessorsRunningAtOnceShareOneStore)
{
    AddJob(1);
    AddJob(2);
    FakeJobSource otherSource {h.Log};
    for (std::int32_t number : {10, 11}) {
        otherSource.Pending.push_back(MakeJob(number));
        otherSource.Lines[number] = {"other job"};
    }
    JobProcessor second {otherSource, h.Profiles, h.Resolver, h.Writer, h.Sender, h.Store, h.Settings};

    auto firstPass = boost::asio::co_spawn(h.Io, h.Processor.ProcessPendingJobsAsync({}), boost::asio::use_future);
    auto secondPass = boost::asio::co_spawn(h.Io, second.ProcessPendingJobsAsync({}), boost::asio::use_future);
    h.Io.restart();
    h.Io.run_for(DefaultDeadline);
    ASSERT_EQ(firstPass.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    ASSERT_EQ(secondPass.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(firstPass.get(), 2);
    EXPECT_EQ(secondPass.get(), 2);

    // The two passes really ran side by side.
    const auto firstSave = std::find(h.Log.Calls.begin(), h.Log.Calls.end(), "save 1");
    const auto otherClaim = std::find(h.Log.Calls.begin(), h.Log.Calls.end(), "claim 10");
    EXPECT_LT(otherClaim, firstSave);

    const auto recent = RunSync(h.Io, h.Store.Inner.ListRecentAsync(10, {}));
    std::vector<std::int32_t> numbers;
    for (const auto& result : recent)
        numbers.push_back(result->Job.JobNumber);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_THAT(numbers, ElementsAre(1, 2, 10, 11));
}

} // namespace
} // namespace Quorvex::Core::Testing
