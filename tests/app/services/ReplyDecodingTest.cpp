// Replies are decoded on worker threads and their records handed to the UI
// thread whole; a wait for a decode ends when the client goes or the caller
// cancels, and a decode that ends after its page has gone never touches the
// page. The dashboard's call decodes only the jobs it shows.

#include "app/services/ApiClient.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/WorkerThreads.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <latch>
#include <memory>
#include <semaphore>
#include <thread>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;
using Testing::WaitUntil;

// Holds every worker thread busy until released, so that work started
// meanwhile waits in the queue: a decode "still under way" for as long as a
// test needs it.
class BusyWorkers final {
public:
    BusyWorkers()
    {
        for (int i = 0; i < WorkerThreads::ThreadCount; ++i) {
            tasks_.push_back(workers_.RunAsync<int>([this] {
                started_.count_down();
                release_.acquire();
                return 0;
            }));
        }
        started_.wait();
    }
    ~BusyWorkers() { Release(); }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

    void Release()
    {
        if (!released_) {
            released_ = true;
            release_.release(WorkerThreads::ThreadCount);
            for (auto& task : tasks_) {
                AwaitTask(std::move(task));
            }
        }
    }

private:
    WorkerThreads workers_;
    std::latch started_ {WorkerThreads::ThreadCount};
    std::counting_semaphore<WorkerThreads::ThreadCount> release_ {0};
    std::vector<QCoro::Task<int>> tasks_;
    bool released_ {};
};

// Waits until the replies are in and the decodes of `count` of them wait
// behind BusyWorkers.
void WaitForQueuedDecodes(int count)
{
    ASSERT_TRUE(WaitUntil([count] { return WorkerThreads::Running() == WorkerThreads::ThreadCount + count; }, 10s))
        << WorkerThreads::Running() << " pieces of work under way";
}

// Waits until the work queued behind BusyWorkers has run and its waiters
// have been told: the pool takes work in order, and once every thread runs
// one of these at the same time, each has finished what it took before.
void Drain()
{
    WorkerThreads after;
    auto together = std::make_shared<std::latch>(WorkerThreads::ThreadCount);
    std::vector<QCoro::Task<int>> tasks;
    for (int i = 0; i < WorkerThreads::ThreadCount; ++i) {
        tasks.push_back(after.RunAsync<int>([together] {
            together->arrive_and_wait();
            return 0;
        }));
    }
    for (auto& task : tasks) {
        AwaitTask(std::move(task));
    }
}

TEST(WorkerThreads, WorkRunsOffTheWaitingThreadAndItsResultComesBackWhole)
{
    WorkerThreads workers;
    std::atomic<QThread*> ranOn {nullptr};
    auto task = workers.RunAsync<std::unique_ptr<std::vector<std::string>>>([&ranOn] {
        ranOn = QThread::currentThread();
        return std::make_unique<std::vector<std::string>>(100000, std::string(40, 'r'));
    });
    const auto result = AwaitTask(std::move(task));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), 100000U);
    EXPECT_NE(ranOn.load(), nullptr);
    EXPECT_NE(ranOn.load(), QCoreApplication::instance()->thread());

    // A failure comes back as it was thrown.
    auto failing = workers.RunAsync<int>([]() -> int { throw std::out_of_range("no such page"); });
    try {
        AwaitTask(std::move(failing));
        ADD_FAILURE() << "the failure was lost";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no such page");
    }
}

TEST(WorkerThreads, EndingOrCancellingAWaitEndsItAtOnce)
{
    BusyWorkers busy;
    std::atomic<int> ran {0};
    WorkerThreads workers;
    auto ended = workers.RunAsync<int>([&ran] { return ++ran; });
    std::stop_source stop;
    auto cancelled = workers.RunAsync<int>([&ran] { return ++ran; }, stop.get_token());

    // Cancelled from another thread: the wait ends on its own thread.
    std::thread([&stop] { stop.request_stop(); }).join();
    ASSERT_TRUE(WaitUntil([&cancelled] { return cancelled.isReady(); }, 5s));
    EXPECT_THROW(AwaitTask(std::move(cancelled)), RequestTimeoutException);

    // Ended: within the call, without an event loop turn.
    EXPECT_FALSE(ended.isReady());
    workers.EndAll();
    EXPECT_TRUE(ended.isReady());
    EXPECT_THROW(AwaitTask(std::move(ended)), RequestTimeoutException);

    // The work itself still runs, later, and its results are dropped.
    busy.Release();
    Drain();
    EXPECT_EQ(ran.load(), 2);
}

QByteArray JobList(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        json += (i > 0 ? "," : "");
        json += R"({"jobKey":"PRN/)" + QByteArray::number(i) + R"(","totalPages":)" + QByteArray::number(i % 7) + "}";
    }
    return json + "]";
}

// The client goes while a reply waits for its decode: the call ends at once.
TEST(ReplyDecoding, DestroyingTheClientEndsTheCallsWhoseRepliesWaitForTheirDecode)
{
    LoopbackServer server;
    const QByteArray jobs = JobList(500);
    server.SetHandler(
        [&jobs](const auto&) { return ScriptedReply::Json(std::string_view(jobs.constData(), jobs.size())); });
    auto api = std::make_unique<ApiClient>(server.UrlText(), std::nullopt);
    BusyWorkers busy;
    auto query = api->GetRecentJobsAsync();
    auto posted = api->TestServerSettingsAsync(Core::ServerSettings {});
    WaitForQueuedDecodes(2);
    ASSERT_EQ(server.Requests().size(), 2U);
    EXPECT_FALSE(query.isReady());
    EXPECT_FALSE(posted.isReady());

    api.reset();
    EXPECT_TRUE(query.isReady());
    EXPECT_TRUE(posted.isReady());
    EXPECT_THROW(AwaitTask(std::move(query)), RequestTimeoutException);
    EXPECT_THROW(AwaitTask(std::move(posted)), RequestTimeoutException);
    busy.Release();
    Drain();
}

TEST(ReplyDecoding, ACancelledCallEndsWhileItsReplyWaitsForTheDecode)
{
    LoopbackServer server;
    server.SetHandler([](const auto&) { return ScriptedReply::Json(R"({"version":"9"})"); });
    ApiClient api(server.UrlText(), std::nullopt);
    BusyWorkers busy;
    std::stop_source stop;
    auto status = api.GetStatusAsync(stop.get_token());
    WaitForQueuedDecodes(1);
    EXPECT_FALSE(status.isReady());
    stop.request_stop();
    ASSERT_TRUE(WaitUntil([&status] { return status.isReady(); }, 5s));
    EXPECT_THROW(AwaitTask(std::move(status)), RequestTimeoutException);
    busy.Release();
    Drain();
}

// A page that loads the jobs and writes down what it got.
class JobsPage final : public PageViewModelBase {
public:
    JobsPage(ApiClient& api, std::shared_ptr<int> seen)
        : api_(api)
        , seen_(std::move(seen))
    {
    }
    QCoro::Task<> LoadAsync()
    {
        auto loading = Run([this]() -> QCoro::Task<> {
            const auto jobs = co_await Guard(api_.GetRecentJobsAsync());
            *seen_ = static_cast<int>(jobs.size());
            SetStatus(QStringLiteral("loaded"), false);
        });
        co_await std::move(loading);
    }

private:
    ApiClient& api_;
    std::shared_ptr<int> seen_;
};

// A reply decoded after its page has gone touches nothing of the page.
TEST(ReplyDecoding, AReplyDecodedAfterItsPageHasGoneLeavesThePageAlone)
{
    LoopbackServer server;
    const QByteArray jobs = JobList(3);
    server.SetHandler(
        [&jobs](const auto&) { return ScriptedReply::Json(std::string_view(jobs.constData(), jobs.size())); });
    ApiClient api(server.UrlText(), std::nullopt);
    auto seen = std::make_shared<int>(-1);

    // Shown, the page gets its jobs.
    auto page = std::make_unique<JobsPage>(api, seen);
    AwaitTask(page->LoadAsync());
    EXPECT_EQ(*seen, 3);

    *seen = -1;
    BusyWorkers busy;
    auto loading = page->LoadAsync();
    WaitForQueuedDecodes(1);
    page.reset();
    busy.Release();
    Drain();
    ASSERT_TRUE(WaitUntil([&loading] { return loading.isReady(); }, 5s));
    AwaitTask(std::move(loading));
    EXPECT_EQ(*seen, -1) << "the decoded reply reached a page that had gone";
}

std::vector<Core::JobSummary> FirstJobs(ApiClient& api, LoopbackServer& server, const QByteArray& body,
                                        std::size_t count)
{
    server.Enqueue(ScriptedReply::Json(std::string_view(body.constData(), body.size())));
    return AwaitTask(api.GetRecentJobsAsync({}, count));
}

// Only the first jobs are decoded, as the whole list would decode them; the
// rest of the reply must still be whole.
TEST(ReplyDecoding, TheFirstJobsAreTheFirstOfTheWholeList)
{
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    const QByteArray many = JobList(50);
    server.Enqueue(ScriptedReply::Json(std::string_view(many.constData(), many.size())));
    const auto all = AwaitTask(api.GetRecentJobsAsync());
    ASSERT_EQ(all.size(), 50U);

    const auto first = FirstJobs(api, server, many, 20);
    EXPECT_EQ(first, std::vector<Core::JobSummary>(all.begin(), all.begin() + 20));
    EXPECT_EQ(FirstJobs(api, server, JobList(2), 20).size(), 2U);
    EXPECT_EQ(FirstJobs(api, server, JobList(20), 20).size(), 20U);
    EXPECT_TRUE(FirstJobs(api, server, "null", 20).empty());
    EXPECT_TRUE(FirstJobs(api, server, "[]", 20).empty());
    EXPECT_TRUE(FirstJobs(api, server, many, 0).empty());
    // Strings that hold what ends an item are no boundaries.
    const auto tricky =
        FirstJobs(api, server, R"([{"jobKey":"a,b]},{\"c"},{"jobKey":"[{,"},{"jobKey":"\\"},{"jobKey":"last"}])", 3);
    ASSERT_EQ(tricky.size(), 3U);
    EXPECT_EQ(tricky[0].JobKey, "a,b]},{\"c");
    EXPECT_EQ(tricky[2].JobKey, "\\");
    // A job after the first ones that is not a job is not read at all.
    EXPECT_EQ(FirstJobs(api, server, R"([{"jobKey":"a"},{"jobKey":"b"},{"totalPages":"many"}])", 2).size(), 2U);
    EXPECT_EQ(FirstJobs(api, server, R"([{"jobKey":"a"},{"jobKey":"b"},{"jobKey":tru}])", 2).size(), 2U);

    struct Broken {
        const char* Name;
        QByteArray Body;
        const char* Path;
    };
    const Broken broken[] = {
        {"a wrong job among the first", R"([{"jobKey":"a"},{"totalPages":"many"},{"jobKey":"c"}])", "$[1].totalPages"},
        {"text cut short after the first", R"([{"jobKey":"a"},{"jobKey":"b"},{"jobKey":"c"},{"jobK)", "$"},
        {"something after the list", R"([{"jobKey":"a"},{"jobKey":"b"},{"jobKey":"c"}] x)", "$"},
        {"a NUL after the list", QByteArray(R"([{"jobKey":"a"},{"jobKey":"b"},{"jobKey":"c"}])") + QByteArray(1, '\0'),
         "$"},
        {"not a list", R"({"jobKey":"a"})", "$"},
        {"brackets that do not match after the first", R"([{"jobKey":"a"},{"jobKey":"b"},[}])", "$"},
        {"a string left open after the first", R"([{"jobKey":"a"},{"jobKey":"b"},{"jobKey":"c}])", "$"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(std::string_view(c.Body.constData(), c.Body.size())));
        try {
            AwaitTask(api.GetRecentJobsAsync({}, 2));
            ADD_FAILURE() << "the reply was accepted";
        } catch (const Core::JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a JsonError: " << e.what();
        }
    }
}

} // namespace
} // namespace Quorvex
