// The in-memory job store: what it reports, keeps and lists, also under
// concurrent callers.
#include "RunSync.h"

#include "core/engine/InMemoryJobStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Quorvex::Core {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::RunSync;

// Printer and submission time are fixed, so the number alone tells the keys apart. The start time
// is no part of the key and serves only for ordering.
std::shared_ptr<JobProcessingResult> ResultFor(std::int32_t number, DateTime started)
{
    auto result = std::make_shared<JobProcessingResult>();
    result->Job.Printer = "prn";
    result->Job.JobNumber = number;
    result->Job.SubmittedAt = MakeDateTime(2024, 1, 1);
    result->StartedAt = started;
    return result;
}

// Keeps the order of the list, so comparing the numbers checks the sorting as well as the content.
std::vector<std::int32_t> Numbers(const std::vector<std::shared_ptr<const JobProcessingResult>>& results)
{
    std::vector<std::int32_t> numbers;
    for (const auto& result : results)
        numbers.push_back(result->Job.JobNumber);
    return numbers;
}

TEST(InMemoryJobStoreTest, ASavedJobIsProcessedWhateverItsOutcome)
{
    InMemoryJobStore store;
    auto failed = ResultFor(1, MakeDateTime(2024, 1, 1, 8));
    failed->Error = "claim refused";
    // Asked before the save too, so the later true can only come from the save.
    EXPECT_FALSE(RunSync(store.IsProcessedAsync(failed->Job.Key(), {})));
    RunSync(store.SaveAsync(failed, {}));
    EXPECT_TRUE(RunSync(store.IsProcessedAsync(failed->Job.Key(), {})));

    // Keys compare exactly.
    std::string other = failed->Job.Key();
    // The key starts with the printer, so this turns "prn" into "Prn", a difference in letter case
    // alone.
    other[0] = 'P';
    EXPECT_FALSE(RunSync(store.IsProcessedAsync(other, {})));
}

TEST(InMemoryJobStoreTest, ALaterResultUnderTheSameKeyReplacesTheEarlierOne)
{
    InMemoryJobStore store;
    auto first = ResultFor(1, MakeDateTime(2024, 1, 1, 8));
    // Started an hour later but with the same number, hence the same key as the first.
    auto second = ResultFor(1, MakeDateTime(2024, 1, 1, 9));
    RunSync(store.SaveAsync(first, {}));
    RunSync(store.SaveAsync(second, {}));
    const auto all = RunSync(store.ListRecentAsync(10, {}));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].get(), second.get()) << "the very object saved, not a copy";
}

TEST(InMemoryJobStoreTest, ListsTheNewestFirstUpToTheCount)
{
    InMemoryJobStore store;
    // The newest start is saved first and the oldest last. Listing by reverse order of saving
    // would give 3, 2, 1, so the expected 1, 2, 3 proves that StartedAt decides.
    for (std::int32_t number : {1, 2, 3})
        RunSync(store.SaveAsync(ResultFor(number, MakeDateTime(2024, 1, 1, 8 + (number * 5) % 3)), {}));
    // Started at 10:00 (1), 09:00 (2), 08:00 (3).
    const struct {
        std::int32_t Count;
        std::vector<std::int32_t> Numbers;
    } cases[] = {{-1, {}}, {0, {}}, {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {100, {1, 2, 3}}};
    // A negative or zero count gives an empty list, and one beyond the stored results gives all of
    // them.
    for (const auto& c : cases)
        EXPECT_EQ(Numbers(RunSync(store.ListRecentAsync(c.Count, {}))), c.Numbers) << "count " << c.Count;
}

TEST(InMemoryJobStoreTest, RefusesANullResult)
{
    InMemoryJobStore store;
    EXPECT_THROW(RunSync(store.SaveAsync(nullptr, {})), std::invalid_argument);
    // The refused save must leave nothing behind in the store.
    EXPECT_THAT(RunSync(store.ListRecentAsync(5, {})), IsEmpty());
}

TEST(InMemoryJobStoreTest, IgnoresACancelledToken)
{
    InMemoryJobStore store;
    std::stop_source stop;
    stop.request_stop();
    RunSync(store.SaveAsync(ResultFor(1, LocalNow()), stop.get_token()));
    // This second result has another start time but the same key, so it finds the job saved above.
    EXPECT_TRUE(RunSync(store.IsProcessedAsync(ResultFor(1, LocalNow())->Job.Key(), stop.get_token())));
    EXPECT_EQ(RunSync(store.ListRecentAsync(1, stop.get_token())).size(), 1u);
}

// Savers, testers and listers on several threads at once, each on its own
// io_context: every save is kept and every list is a consistent snapshot.
TEST(InMemoryJobStoreTest, SafeForConcurrentCallers)
{
    InMemoryJobStore store;
    constexpr int Threads = 4;
    constexpr int PerThread = 250;
    // Workers only ever set this flag, and the expectation on it is checked once, on the main
    // thread.
    std::atomic<bool> inconsistent {false};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                // Numbers never overlap between threads: thread 2 at step 3 saves job 503. Start
                // times do repeat across threads, so the order check below must accept equal
                // neighbours.
                auto result = ResultFor(t * PerThread + i, MakeDateTime(2024, 1, 1) + Ticks(i));
                const std::string key = result->Job.Key();
                RunSync(store.SaveAsync(result, {}));
                // A thread must see its own save at once, whatever the others are doing.
                if (!RunSync(store.IsProcessedAsync(key, {})))
                    inconsistent = true;
                const auto recent = RunSync(store.ListRecentAsync(20, {}));
                // Starting at 1 compares each entry with the one before it and passes over lists
                // of fewer than two.
                for (std::size_t k = 1; k < recent.size(); ++k)
                    if (recent[k - 1]->StartedAt < recent[k]->StartedAt)
                        inconsistent = true;
            }
        });
    }
    // Joining first ensures that all saves are finished before the final count, and a thread still
    // joinable when destroyed would end the program.
    for (auto& worker : workers)
        worker.join();
    EXPECT_FALSE(inconsistent);
    // Asks for 1010 where 1000 are expected, so surplus entries would show up as well as lost
    // ones.
    EXPECT_EQ(RunSync(store.ListRecentAsync(Threads * PerThread + 10, {})).size(),
              static_cast<std::size_t>(Threads * PerThread));
}

} // namespace
} // namespace Quorvex::Core
