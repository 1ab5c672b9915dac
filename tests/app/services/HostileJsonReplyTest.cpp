// Hostile success replies met through real calls: bodies nested far beyond
// any record, numbers beyond a double, and an object of hundreds of
// thousands of members. Each ends in the JSON error a page shows, or is read
// in time linear in its size.

#include "app/services/ApiClient.h"
#include "app/viewmodels/ErrorText.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Quorvex {
namespace {

using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;

std::string Repeat(std::string_view part, std::size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// 60,000 arrays, one inside the other: a body of 120 KB.
std::string DeepArrays()
{
    return Repeat("[", 60000) + Repeat("]", 60000);
}

// An object of `members` distinct members ("m0":0, "m1":1, ...) before the
// members in `tail`.
std::string WideObject(std::size_t members, std::string_view tail)
{
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += "\"m";
        text += std::to_string(i);
        text += "\":";
        text += std::to_string(i % 10);
        text += ',';
    }
    text += tail;
    return text + "}";
}

using Call = std::function<QCoro::Task<void>(ApiClient&)>;

Call Import()
{
    return [](ApiClient& api) -> QCoro::Task<void> {
        auto task = api.ImportEntriesAsync("a@example.com\n");
        (void)co_await std::move(task);
    };
}

Call RecentJobs()
{
    return [](ApiClient& api) -> QCoro::Task<void> {
        auto task = api.GetRecentJobsAsync();
        (void)co_await std::move(task);
    };
}

struct BadReplyCase final {
    const char* Name;
    Call Run;
    std::string Body;
    std::string Path;
    const char* Problem;
};

// The call fails with a JsonError naming where the body went wrong, and the
// page's error text is that message, short enough to read.
TEST(HostileJsonReply, FailsWithTheJsonErrorThePageShows)
{
    const std::size_t limit = Core::JsonNestingLimit;
    const BadReplyCase cases[] = {
        {"import counts nested 60,000 deep", Import(), DeepArrays(), "$" + Repeat("[0]", limit),
         "nested deeper than 512 levels"},
        {"import counts as deep objects", Import(), Repeat(R"({"a":)", 60000) + "0" + Repeat("}", 60000),
         "$" + Repeat(".a", limit), "nested deeper than 512 levels"},
        {"a job list with a deep member", RecentJobs(), R"([{"jobKey":"k","extra":)" + DeepArrays() + "}]",
         "$[0].extra" + Repeat("[0]", limit - 2), "nested deeper than 512 levels"},
        {"an import count of 1e400", Import(), R"({"importedCount":1e400,"skippedCount":0})", "$.importedCount",
         "out of range"},
        {"a job count of 1e400", RecentJobs(), R"([{"jobKey":"k"},{"totalPages":1e400}])", "$[1].totalPages",
         "out of range"},
    };
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(c.Body));
        std::exception_ptr failure;
        try {
            AwaitTask(c.Run(api));
            ADD_FAILURE() << "the reply was accepted";
            continue;
        } catch (const Core::JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path);
            failure = std::current_exception();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a JsonError: " << e.what();
            continue;
        }
        const QString text = ErrorText::Describe(failure, server.Url());
        EXPECT_TRUE(text.startsWith("JSON $")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.Problem)) << text.toStdString();
        EXPECT_LT(text.size(), 300) << text.toStdString();
    }
}

// 600,000 members (about 7 MB). Reading that into an ordered object by
// searching every earlier member for each new one would take many minutes,
// far past the test's time-out; read linearly it takes well under a second.
TEST(HostileJsonReply, WideObjectsAreReadInLinearTime)
{
    constexpr std::size_t Members = 600000;
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);

    server.Enqueue(ScriptedReply::Json(WideObject(Members, R"("importedCount":4,"skippedCount":1)")));
    const std::string message = AwaitTask(api.ImportEntriesAsync("a@example.com\n"));
    EXPECT_NE(message.find('4'), std::string::npos) << message;
    EXPECT_NE(message.find('1'), std::string::npos) << message;

    server.Enqueue(ScriptedReply::Json("[" + WideObject(Members, R"("jobKey":"PRN/7","totalPages":3)") + "]"));
    const auto jobs = AwaitTask(api.GetRecentJobsAsync());
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].JobKey, "PRN/7");
    EXPECT_EQ(jobs[0].TotalPages, 3);
}

} // namespace
} // namespace Quorvex
