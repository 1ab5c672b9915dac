/*
 * Sends two calls from an ApiClient to a loopback server and checks the decoded replies, the
 * request paths and the key header.
 */
#include "app/services/ApiClient.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

using namespace Quorvex;
using namespace Quorvex::Testing;

TEST(Smoke, StatusRoundTrip) {
    LoopbackServer server;
    server.Enqueue(ScriptedReply::Json(R"({"serviceRunning":true,"version":"1.2"})"));
    ApiClient api(server.UrlText(), std::string("k"));
    auto status = AwaitTask(api.GetStatusAsync());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Version, "1.2");
    EXPECT_EQ(server.LastRequest().Target, "/api/status");
    EXPECT_EQ(server.LastRequest().Header("x-api-key"), QByteArray("k"));
    server.Enqueue(ScriptedReply::Json("null"));
    // A JSON null comes back as nullopt. The slash, the space and both UTF-8 bytes of é are
    // percent-encoded, so the id stays one path segment.
    EXPECT_TRUE(AwaitTask(api.GetJobDetailAsync(std::string("a/b c\xC3\xA9"))) == std::nullopt);
    EXPECT_EQ(server.LastRequest().Target, "/api/processed-jobs/detail/a%2Fb%20c%C3%A9");
}
