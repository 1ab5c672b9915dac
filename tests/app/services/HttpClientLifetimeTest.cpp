// A client that goes while its requests wait: the requests are aborted and
// their calls end as it goes, long before any time-out and without waiting
// for the event loop.

#include "app/services/ApiClient.h"
#include "app/services/HttpClient.h"
#include "app/services/RequestTimeoutException.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;
using Testing::WaitUntil;

// Far beyond the test's deadline: a call that ends did not wait for it.
constexpr std::chrono::milliseconds LongTimeout = 1h;
constexpr std::chrono::milliseconds Deadline = 5s;

TEST(HttpClientLifetime, DestroyingTheClientEndsItsWaitingRequests)
{
    const HttpClient::Completion completions[] = {HttpClient::Completion::WholeBody, HttpClient::Completion::DropBody,
                                                  HttpClient::Completion::Headers};
    for (const auto completion : completions) {
        SCOPED_TRACE(static_cast<int>(completion));
        LoopbackServer server;
        server.SetHandler([](const auto&) { return ScriptedReply::NoAnswer(); });
        auto client = std::make_unique<HttpClient>(QUrl(server.Url()), std::nullopt, LongTimeout);
        auto first = client->SendAsync("GET", "api/status", std::nullopt, {}, completion);
        auto second = client->SendAsync("POST", "api/pause", QByteArray("{}"), "application/json", completion);
        ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 2; }, Deadline));

        client.reset();
        // Ended within the destruction, with no event loop turn after it.
        EXPECT_TRUE(first.isReady());
        EXPECT_TRUE(second.isReady());
        EXPECT_THROW(AwaitTask(std::move(first), Deadline), RequestTimeoutException);
        EXPECT_THROW(AwaitTask(std::move(second), Deadline), RequestTimeoutException);
    }
}

TEST(HttpClientLifetime, DestroyingTheApiClientEndsItsCallsAlsoOnReplacedClients)
{
    LoopbackServer server;
    server.SetHandler([](const auto&) { return ScriptedReply::NoAnswer(); });
    auto api = std::make_unique<ApiClient>(server.UrlText(), std::nullopt, ApiTimeouts {LongTimeout, LongTimeout});
    // The calls hold their HTTP clients; one of them is no longer the
    // client's own once Configure replaced it.
    auto query = api->GetStatusAsync();
    auto command = api->PauseProcessingAsync();
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 2; }, Deadline));
    api->Configure(server.UrlText() + "other/", std::nullopt);
    auto later = api->GetRecentJobsAsync();
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 3; }, Deadline));

    api.reset();
    EXPECT_TRUE(query.isReady() && command.isReady() && later.isReady());
    EXPECT_THROW(AwaitTask(std::move(query), Deadline), RequestTimeoutException);
    EXPECT_THROW(AwaitTask(std::move(command), Deadline), RequestTimeoutException);
    EXPECT_THROW(AwaitTask(std::move(later), Deadline), RequestTimeoutException);
}

} // namespace
} // namespace Quorvex
