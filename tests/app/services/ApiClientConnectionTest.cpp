// The client's connection: base address, access-key header, reconfiguration.

#include "app/services/ApiClient.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace Quorvex {
namespace {

using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;

// Points a real ApiClient at one or two LoopbackServer instances and judges it by the requests
// they record. A test prepares the reply first, by Enqueue or SetHandler, then awaits a call and
// inspects what arrived. GetStatusAsync stands for the calls of the query client,
// PauseProcessingAsync and ResumeProcessingAsync for those of the command client, so the header
// checks cover both. Where Configure moves the client, two servers are used, and the one that
// recorded the request tells which connection carried it.
struct BaseAddressCase final {
    const char* Suffix; // appended to "http://127.0.0.1:<port>"
    const char* ServerUrl; // expected ApiClient::ServerUrl after the port
    QByteArray StatusTarget; // where the status request lands
};

TEST(ApiClientConnection, RelativePathsResolveBelowTheBaseAddress)
{
    // The closing slash matters: by the usual URL rules a relative path replaces whatever follows
    // the last slash of the base. "/quorvex" kept as given would send the status request to
    // "/api/status"; as "/quorvex/" it lands on "/quorvex/api/status".
    const BaseAddressCase cases[] = {
        {"", "/", "/api/status"},
        {"/", "/", "/api/status"},
        {"/quorvex", "/quorvex/", "/quorvex/api/status"},
        {"/quorvex/", "/quorvex/", "/quorvex/api/status"},
        {"/a/b", "/a/b/", "/a/b/api/status"},
    };
    LoopbackServer server;
    const std::string root = "http://127.0.0.1:" + std::to_string(server.Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Suffix);
        ApiClient api(root + c.Suffix, std::nullopt);
        EXPECT_EQ(api.ServerUrl(), root + c.ServerUrl);
        EXPECT_EQ(api.ServerUrlText(), QString::fromStdString(root + c.ServerUrl));
        server.Enqueue(ScriptedReply::Json("null"));
        AwaitTask(api.GetStatusAsync());
        EXPECT_EQ(server.LastRequest().Target, c.StatusTarget);
    }
}

TEST(ApiClientConnection, RejectsAnAddressThatIsNotAbsolute)
{
    for (const char* bad : {"", "localhost/api", "just text", "/relative/path"}) {
        SCOPED_TRACE(bad);
        // The constructor itself has to throw, so a bad address surfaces before any request is
        // tried and no server is needed here.
        EXPECT_THROW(ApiClient(bad, std::nullopt), std::invalid_argument);
    }
}

TEST(ApiClientConnection, BlankAccessKeySendsNoHeader)
{
    LoopbackServer server;
    const std::optional<std::string> blanks[] = {std::nullopt, std::string(), std::string(" \t ")};
    for (const auto& key : blanks) {
        SCOPED_TRACE(key.value_or("<none>"));
        ApiClient api(server.UrlText(), key);
        server.Enqueue(ScriptedReply::Json("null"));
        AwaitTask(api.GetStatusAsync());
        EXPECT_FALSE(server.LastRequest().Header(HttpClient::AccessKeyHeader).has_value());
        server.Enqueue(ScriptedReply::Json(""));
        AwaitTask(api.PauseProcessingAsync());
        EXPECT_FALSE(server.LastRequest().Header(HttpClient::AccessKeyHeader).has_value());
    }
}

TEST(ApiClientConnection, AccessKeyIsSentAsGivenOnBothClients)
{
    // The other checks use the constant and would follow a rename; this one fails if the header
    // name changes its length.
    EXPECT_EQ(std::string(HttpClient::AccessKeyHeader).size(), 9U);
    LoopbackServer server;
    // Quotes, a space and the signs + / = must arrive unchanged, neither escaped nor trimmed.
    const std::string key = "Ab3/+= key:\"x\"";
    ApiClient api(server.UrlText(), key);
    server.Enqueue(ScriptedReply::Json("null"));
    AwaitTask(api.GetStatusAsync());
    EXPECT_EQ(server.LastRequest().Header(HttpClient::AccessKeyHeader), QByteArray::fromStdString(key));
    server.Enqueue(ScriptedReply::Json(""));
    AwaitTask(api.ResumeProcessingAsync());
    EXPECT_EQ(server.LastRequest().Header(HttpClient::AccessKeyHeader), QByteArray::fromStdString(key));
}

TEST(ApiClientConnection, ConfigureSwitchesAddressAndKey)
{
    LoopbackServer first;
    LoopbackServer second;
    ApiClient api(first.UrlText(), std::string("one"));
    QSignalSpy changed(&api, &ApiClient::ServerUrlChanged);

    api.Configure(second.UrlText() + "base", std::string("two"));

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(api.ServerUrl(), second.UrlText() + "base/");
    second.Enqueue(ScriptedReply::Json("null"));
    AwaitTask(api.GetStatusAsync());
    second.Enqueue(ScriptedReply::Json(""));
    AwaitTask(api.PauseProcessingAsync());
    EXPECT_TRUE(first.Requests().empty());
    ASSERT_EQ(second.Requests().size(), 2U);
    for (const auto& request : second.Requests()) {
        EXPECT_TRUE(request.Target.startsWith("/base/api/"));
        EXPECT_EQ(request.Header(HttpClient::AccessKeyHeader), QByteArray("two"));
    }

    // A new key alone keeps the address and announces nothing.
    api.Configure(second.UrlText() + "base", std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    second.Enqueue(ScriptedReply::Json("null"));
    AwaitTask(api.GetStatusAsync());
    // Passing no key drops the earlier "two" instead of keeping it.
    EXPECT_FALSE(second.LastRequest().Header(HttpClient::AccessKeyHeader).has_value());
}

TEST(ApiClientConnection, ConfigureWithABadAddressKeepsTheOldClients)
{
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    EXPECT_THROW(api.Configure("not an address", std::nullopt), std::invalid_argument);
    // The throw must leave the former address in place, so the client stays usable after a refused
    // entry.
    EXPECT_EQ(api.ServerUrl(), server.UrlText());
}

// A request under way when the connection changes finishes on the old one.
TEST(ApiClientConnection, RequestUnderWayFinishesOnTheOldClient)
{
    LoopbackServer first;
    LoopbackServer second;
    first.SetHandler([](const auto&) {
        ScriptedReply reply = ScriptedReply::Json(R"({"version":"old"})");
        return reply;
    });
    ApiClient api(first.UrlText(), std::nullopt);
    // A QCoro task starts running when it is created, not when it is awaited, so the request
    // already belongs to the first connection when Configure swaps it. Awaiting before Configure
    // would leave nothing under way to test.
    auto pending = api.GetStatusAsync();
    api.Configure(second.UrlText(), std::nullopt);
    const auto status = AwaitTask(std::move(pending));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Version, "old");
    EXPECT_TRUE(second.Requests().empty());
}

} // namespace
} // namespace Quorvex
