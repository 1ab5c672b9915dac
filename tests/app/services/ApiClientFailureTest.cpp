// How the client fails: non-success replies, transport failures, time-outs,
// cancellation and unreadable replies.

#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/SocketException.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <stop_token>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;

// Runs the task and returns its failure; fails the test when it succeeds.
template <class T> std::exception_ptr FailureOf(QCoro::Task<T> task)
{
    // A missed AwaitTask deadline means the call hung, so it must not count as the client's
    // failure. Its handler comes before the catch-all, which would otherwise swallow it and hand
    // it to the caller as the result.
    try {
        AwaitTask(std::move(task));
    } catch (const Testing::DeadlineExceeded&) {
        throw;
    } catch (...) {
        // Holding the exception as a pointer keeps it alive after this handler ends, so a caller
        // can rethrow it more than once, to check the outer type first and the innermost one
        // after.
        return std::current_exception();
    }
    ADD_FAILURE() << "the call succeeded";
    return nullptr;
}

// The innermost failure of a nested chain.
std::exception_ptr Innermost(std::exception_ptr failure)
{
    // Each pass goes one level down. With a request failure that nests a socket failure, the first
    // pass replaces the former with the latter; the second finds nothing nested and returns the
    // socket failure.
    for (;;) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            try {
                // Returns normally when e carries no nested exception, which makes the current
                // failure the innermost. Otherwise it throws the nested one, and the handler below
                // makes that the next to look at.
                std::rethrow_if_nested(e);
                return failure;
            } catch (...) {
                failure = std::current_exception();
            }
        } catch (...) {
            // Something not derived from std::exception can't be examined for a nested failure
            // here, so it counts as the end of the chain.
            return failure;
        }
    }
}

// One scripted reply and the exact text the resulting failure must carry; Name only labels the row
// in test output.
struct ReplyCheckCase final {
    const char* Name;
    int Status;
    std::string Body;
    std::string Message;
};

// A non-success reply fails with a plain failure carrying the server's
// message, never with a request failure or a time-out.
TEST(ApiClientReplyCheck, NonSuccessRepliesFailWithTheServersMessage)
{
    // The rows fix the order in which a message is chosen. A 401 has its own text whatever the
    // body says. Otherwise a string under the exact key "detail" wins; with null, 42 or "Detail"
    // the raw body is shown instead. Blank text is replaced by the status, so a detail of three
    // spaces under 503 gives "Error 503", not the JSON around it.
    const ReplyCheckCase cases[] = {
        {"401 ignores its detail", 401, R"({"detail":"token expired"})",
         "The server refused the request: the access key is missing or not accepted."},
        {"500 with a text detail", 500, R"({"title":"x","detail":"Profile 'A' is locked."})", "Profile 'A' is locked."},
        {"500 with a null detail", 500, R"({"detail":null})", R"({"detail":null})"},
        {"500 with a numeric detail", 500, R"({"detail":42})", R"({"detail":42})"},
        {"detail is case-sensitive", 500, R"({"Detail":"no"})", R"({"Detail":"no"})"},
        {"array body", 409, R"(["detail"])", R"(["detail"])"},
        {"400 with a plain body", 400, "Bad kind: <none>", "Bad kind: <none>"},
        {"404 with an empty body", 404, "", "Error 404"},
        {"404 with a blank body", 404, " \t\r\n ", "Error 404"},
        {"a blank detail falls back to the status", 503, R"({"detail":"   "})", "Error 503"},
    };
    // Server and client serve all rows. Each row queues one reply and makes one call, which keeps
    // replies and rows in step.
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(c.Body, c.Status));
        const auto failure = FailureOf(api.GetStatusAsync());
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
            EXPECT_EQ(e.StatusCode(), c.Status);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected failure: " << e.what();
        }
    }
}

// The reply check is the same for commands and downloads.
TEST(ApiClientReplyCheck, CommandsAndDownloadsCheckTheirReplies)
{
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Json(R"({"detail":"job is running"})", 409));
    // The inner handler checks the text and then rethrows, because EXPECT_THROW sees only the type
    // and needs the exception to leave the block.
    EXPECT_THROW(
        {
            try {
                AwaitTask(api.ReprocessJobAsync(std::string("k")));
            } catch (const ApiException& e) {
                EXPECT_STREQ(e.what(), "job is running");
                throw;
            }
        },
        ApiException);
    server.Enqueue(ScriptedReply::Json(R"({"detail":"no such document"})", 404));
    EXPECT_THROW(
        {
            try {
                // The error status has to surface while the download call itself is awaited; no
                // stream is ever read.
                AwaitTask(api.DownloadDocumentAsync(5));
            } catch (const ApiException& e) {
                EXPECT_STREQ(e.what(), "no such document");
                throw;
            }
        },
        ApiException);
}

TEST(ApiClientTransport, RefusedConnectionNestsASocketFailure)
{
    const quint16 port = Testing::ClosedLocalPort();
    ApiClient api("http://127.0.0.1:" + std::to_string(port), std::nullopt);
    // The first pass sends a query and the second a command, so both have to report a refused
    // connection in the same nested form.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "query client" : "command client");
        const auto failure = which == 0 ? FailureOf(api.GetStatusAsync()) : FailureOf(api.PauseProcessingAsync());
        try {
            // Only the outermost type is checked here. The empty handler is the passing case; the
            // socket failure underneath is looked for separately below.
            std::rethrow_exception(failure);
        } catch (const HttpRequestException&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a request failure: " << e.what();
        }
        try {
            std::rethrow_exception(Innermost(failure));
        } catch (const SocketException& e) {
            EXPECT_EQ(e.Code(), 10061);
            EXPECT_STRNE(e.what(), "");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "innermost failure is not a socket failure: " << e.what();
        }
    }
}

// The reserved .invalid domain never resolves.
TEST(ApiClientTransport, UnknownHostNestsASocketFailure)
{
    // Both limits are five seconds, and the lookup has to fail within them for the resolver's
    // error to come out instead of a time-out.
    ApiClient api("http://quorvex-no-such-host.invalid:5080", std::nullopt, ApiTimeouts {5s, 5s});
    const auto failure = FailureOf(api.GetStatusAsync());
    try {
        std::rethrow_exception(failure);
    } catch (const HttpRequestException&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a request failure: " << e.what();
    }
    try {
        std::rethrow_exception(Innermost(failure));
    } catch (const SocketException& e) {
        // Either of two lookup codes passes, unlike the refused connection above, which must give
        // one exact code.
        EXPECT_TRUE(e.Code() == 11001 || e.Code() == 11002) << e.Code();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "innermost failure is not a socket failure: " << e.what();
    }
}

TEST(ApiClientTransport, SilentServerTimesOut)
{
    LoopbackServer server;
    // The handler stays in place for both calls of this test, so neither the query nor the later
    // save gets an answer.
    server.SetHandler([](const auto&) { return ScriptedReply::NoAnswer(); });
    ApiClient api(server.UrlText(), std::nullopt, ApiTimeouts {200ms, 200ms});
    QElapsedTimer elapsed;
    elapsed.start();
    const auto failure = FailureOf(api.GetStatusAsync());
    // The lower bound shows that the call really waited and did not fail at once. It lies 50 ms
    // under the 200 ms limit, which leaves room for coarse timers.
    EXPECT_GE(elapsed.elapsed(), 150);
    try {
        std::rethrow_exception(failure);
    } catch (const RequestTimeoutException&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a time-out: " << e.what();
    }
    // The same for a command that has a body.
    EXPECT_THROW(AwaitTask(api.SaveEntryAsync(Core::ServerEntry {})), RequestTimeoutException);
}

TEST(ApiClientTransport, CancelledGetFailsAsATimeOut)
{
    LoopbackServer server;
    std::stop_source stop;
    // The token fires once the request is with the server, which never answers.
    server.SetHandler([&stop](const auto&) {
        // Firing from inside the handler guarantees that the request has already arrived, so the
        // call is cancelled while it waits for the reply and not before sending.
        stop.request_stop();
        return ScriptedReply::NoAnswer();
    });
    ApiClient api(server.UrlText(), std::nullopt);
    // The 5s is AwaitTask's own deadline, not a limit of the client. A call still waiting when it
    // runs out ends in a different exception and fails the test.
    EXPECT_THROW(AwaitTask(api.GetStatusAsync(stop.get_token()), 5s), RequestTimeoutException);
    EXPECT_EQ(server.Requests().size(), 1U);

    // A token that has already fired sends nothing: the next request is the
    // next one the server sees.
    EXPECT_THROW(AwaitTask(api.GetRecentJobsAsync(stop.get_token()), 5s), RequestTimeoutException);
    // A queued reply is served ahead of the handler, which would otherwise leave this request
    // unanswered too.
    server.Enqueue(ScriptedReply::Json("null"));
    AwaitTask(api.GetServerInfoAsync());
    // Two requests are the cancelled status query and this one; a jobs request that slipped out
    // would make three. The check is fatal because the next line relies on the last request.
    ASSERT_EQ(server.Requests().size(), 2U);
    EXPECT_EQ(server.LastRequest().Target, "/api/host-info");
}

struct MalformedCase final {
    const char* Name;
    std::string Body;
};

// A success reply that is not the expected JSON ends in a readable error.
TEST(ApiClientMalformedReply, FailsWithTheJsonError)
{
    // Three kinds of bad body: text that does not parse, a list where an object belongs, and
    // members whose value does not fit. 99999999999 is above 2147483647, the largest signed 32-bit
    // value, and must be rejected, not wrapped. A bare null as the whole reply is accepted
    // elsewhere, but null for an integer member is not.
    const MalformedCase cases[] = {
        {"wrong member type", R"({"serviceRunning":"yes"})"},     {"truncated", R"({"serviceRunning":tr)"},
        {"not JSON at all", "<html>proxy error</html>"},          {"empty body", ""},
        {"a list for a record", R"([{"serviceRunning":true}])"},  {"null into an integer", R"({"jobsToday":null})"},
        {"integer out of range", R"({"jobsToday":99999999999})"},
    };
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(c.Body));
        try {
            // Only JsonError is caught, so a failure of another type leaves the loop and fails the
            // test. An accepted reply is merely recorded, and the remaining rows still run.
            AwaitTask(api.GetStatusAsync());
            ADD_FAILURE() << "the reply was accepted";
        } catch (const Core::JsonError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
    // A list reply whose items are broken.
    server.Enqueue(ScriptedReply::Json(R"([{"jobKey":"a"},{"totalPages":"many"}])"));
    try {
        AwaitTask(api.GetRecentJobsAsync());
        ADD_FAILURE() << "the reply was accepted";
    } catch (const Core::JsonError& e) {
        // Items count from zero and the first one is valid, so the path has to point at [1], the
        // item with "many" as its page count. Searching for a part of the path leaves the rest of
        // its form open.
        EXPECT_NE(e.Path().find("[1]"), std::string::npos) << e.Path();
    }
}

} // namespace
} // namespace Quorvex
