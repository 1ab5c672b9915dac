// The barrier the client tests stand on before checking that nothing else
// happens: it must see a request the moment it is sent and end only after
// the reply is in and whatever the caller sent next is done as well.

#include "tests/support/ReplyWatch.h"
#include "app/services/ApiClient.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

namespace Quorvex {
namespace {

using Testing::LoopbackServer;
using Testing::ScriptedReply;
using Testing::UnfinishedReplies;
using Testing::WaitUntilRequestsSettled;

TEST(ReplyWatch, ARequestCountsFromItsStartUntilItsReplyIsIn)
{
    Testing::WatchReplies();
    LoopbackServer server;
    server.Enqueue(ScriptedReply::NoAnswer());
    ApiClient api(server.UrlText(), std::nullopt);
    bool done = false;
    // Kept alive: the coroutine reads its captures after the first suspension.
    const auto fetch = [&]() -> QCoro::Task<> {
        co_await api.GetStatusAsync();
        done = true;
    };
    auto status = fetch();

    EXPECT_EQ(UnfinishedReplies(), 1) << "counted before the server has even seen it";
    ASSERT_TRUE(WaitUntilRequestsSettled([&server] { return server.HeldCount(); }))
        << "a request the server holds is allowed for";
    EXPECT_EQ(server.HeldCount(), 1);
    EXPECT_EQ(UnfinishedReplies(), 1);
    EXPECT_FALSE(done);

    EXPECT_EQ(server.AnswerHeld(ScriptedReply::Json("null")), 1);
    ASSERT_TRUE(WaitUntilRequestsSettled());
    EXPECT_TRUE(done);
    EXPECT_EQ(UnfinishedReplies(), 0);
}

TEST(ReplyWatch, SettlingWaitsForTheRequestsThatFollowAReply)
{
    Testing::WatchReplies();
    LoopbackServer server;
    server.SetHandler([](const Testing::RecordedRequest&) { return ScriptedReply::Json("null"); });
    ApiClient api(server.UrlText(), std::nullopt);
    int steps = 0;
    const auto fetchThrice = [&]() -> QCoro::Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await api.GetStatusAsync();
            ++steps;
        }
    };
    auto chain = fetchThrice();

    ASSERT_TRUE(WaitUntilRequestsSettled());
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(server.Requests().size(), 3u);
}

} // namespace
} // namespace Quorvex
