// A server that misbehaves on purpose: redirects to other servers, replies
// far too large, error bodies without end, downloads that trickle.

#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/ReplyRejectedException.h"
#include "app/services/RequestTimeoutException.h"
#include "tests/app/services/ClientCalls.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;
using Testing::Call;
using Testing::Download;
using Testing::Dropped;
using Testing::FailureOf;
using Testing::LoopbackServer;
using Testing::ReadAll;
using Testing::RejectionOf;
using Testing::ScriptedReply;

constexpr const char* AccessKey = "k-secret-1";

const Call GetStatus = [](ApiClient& api) { return Dropped(api.GetStatusAsync()); };
const Call GetRecentJobs = [](ApiClient& api) { return Dropped(api.GetRecentJobsAsync()); };
const Call Pause = [](ApiClient& api) { return Dropped(api.PauseProcessingAsync()); };
const Call SaveEntry = [](ApiClient& api) {
    return Dropped(api.SaveEntryAsync(Core::ServerEntry {1, "Sender Address", "a@b.c", std::nullopt}));
};
const Call TestServerSettings = [](ApiClient& api) {
    return Dropped(api.TestServerSettingsAsync(Core::ServerSettings {}));
};
const Call TestProfile = [](ApiClient& api) {
    return Dropped(api.TestProfileAsync(std::make_shared<Core::Profile>(), std::string("sample")));
};
const Call Import = [](ApiClient& api) { return Dropped(api.ImportEntriesAsync("Sender Address;a@b.c")); };

struct RedirectCase final {
    const char* Name;
    int Status;
    Call Invoke;
    bool ToOtherHost; // "localhost" on the same port instead of another port
};

// A redirect to another port or host is not followed: the other server
// gets no request, so the access key never reaches it.
TEST(ApiClientRedirects, ToAnotherOriginAreRefused)
{
    const RedirectCase cases[] = {
        {"301 of a query to another port", 301, GetStatus, false},
        {"302 of a command to another port", 302, Pause, false},
        {"307 of a save with a body to another port", 307, SaveEntry, false},
        {"308 of a download to another port", 308, Download, false},
        {"302 of a query to another host", 302, GetStatus, true},
        {"307 of a download to another host", 307, Download, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopbackServer server;
        LoopbackServer other;
        other.SetHandler([](const auto&) { return ScriptedReply::Json("null"); });
        const QByteArray target = c.ToOtherHost
            ? "http://localhost:" + QByteArray::number(server.Port()) + "/api/status"
            : other.Url().toUtf8() + "api/status";
        server.Enqueue(ScriptedReply::Redirect(c.Status, target));
        server.SetHandler([](const auto&) { return ScriptedReply::Json("null"); });
        ApiClient api(server.UrlText(), std::string(AccessKey));

        EXPECT_EQ(RejectionOf(FailureOf(api, c.Invoke)), ReplyRejectedException::Reason::RedirectElsewhere);

        EXPECT_EQ(server.Requests().size(), 1U) << "the redirect was followed to " << target.toStdString();
        EXPECT_TRUE(other.Requests().empty()) << "the redirect was followed to " << target.toStdString();
    }
}

struct FollowCase final {
    const char* Name;
    int Status;
    Call Invoke;
    bool Absolute; // the Location names the server in full
    QByteArray Method; // of the request the target receives
    bool KeepsBody;
};

// Within the server's own origin a redirect is followed, key and all; a
// 303 (and a 301 or 302 of a POST) goes on as a GET without content.
TEST(ApiClientRedirects, WithinTheServersOriginAreFollowed)
{
    const FollowCase cases[] = {
        {"302 of a query, relative", 302, GetStatus, false, "GET", false},
        {"302 of a query, absolute", 302, GetStatus, true, "GET", false},
        {"307 of a save keeps the verb and body", 307, SaveEntry, false, "PUT", true},
        {"308 of a download", 308, Download, true, "GET", false},
        {"303 of a typed POST", 303, TestServerSettings, false, "GET", false},
        {"302 of a command POST", 302, Pause, false, "GET", false},
    };
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::string(AccessKey));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray target = (c.Absolute ? server.Url().toUtf8() : QByteArray("/")) + "moved/here";
        server.Enqueue(ScriptedReply::Redirect(c.Status, target));
        server.Enqueue(ScriptedReply::Json("null"));
        const std::size_t before = server.Requests().size();

        AwaitTask(c.Invoke(api));

        ASSERT_EQ(server.Requests().size(), before + 2);
        const auto& first = server.Requests()[before];
        const auto& followed = server.LastRequest();
        EXPECT_EQ(followed.Target, "/moved/here");
        EXPECT_EQ(followed.Method, c.Method);
        EXPECT_EQ(followed.Header(HttpClient::AccessKeyHeader), QByteArray(AccessKey));
        if (c.KeepsBody) {
            EXPECT_EQ(followed.Body, first.Body);
            EXPECT_FALSE(followed.Body.isEmpty());
        } else {
            EXPECT_TRUE(followed.Body.isEmpty()) << followed.Body.toStdString();
        }
    }
    // The redirect's own body never reaches the reply.
    for (int round = 0; round < 20; ++round) {
        server.Enqueue(ScriptedReply::Redirect(302, "/moved/api/status"));
        server.Enqueue(ScriptedReply::Json(R"({"version":"9.1"})"));
        const auto status = AwaitTask(api.GetStatusAsync());
        ASSERT_TRUE(status);
        EXPECT_EQ(status->Version, "9.1");
    }
}

// A redirect loop within the origin ends in a request failure.
TEST(ApiClientRedirects, ALoopEnds)
{
    LoopbackServer server;
    server.SetHandler([](const auto&) { return ScriptedReply::Redirect(302, "/api/status"); });
    ApiClient api(server.UrlText(), std::string(AccessKey));
    EXPECT_THROW(AwaitTask(api.GetStatusAsync()), HttpRequestException);
    EXPECT_GT(server.Requests().size(), 1U);
}

// A body of n bytes that is a valid JSON value: a list padded with blanks.
QByteArray PaddedEmptyList(qint64 size)
{
    QByteArray body(size, ' ');
    body[0] = '[';
    body[size - 1] = ']';
    return body;
}

struct SizeCase final {
    const char* Name;
    Call Invoke;
    bool Unannounced; // no Content-Length: the client has to count
};

// A success reply read whole may hold at most HttpClient::MaxReplyBytes;
// more ends in a clear error, whether or not the server announced its length.
TEST(ApiClientReplySize, RepliesOverTheLimitAreRejected)
{
    const SizeCase cases[] = {
        {"query, length announced", GetRecentJobs, false},
        {"query, length not announced", GetRecentJobs, true},
        {"typed POST", TestServerSettings, false},
        {"profile test, not announced", TestProfile, true},
        {"import", Import, false},
    };
    const QByteArray tooLarge = PaddedEmptyList(HttpClient::MaxReplyBytes + 1);
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedReply reply = ScriptedReply::Json(std::string_view(tooLarge.constData(), tooLarge.size()));
        reply.UnannouncedLength = c.Unannounced;
        server.Enqueue(reply);
        EXPECT_EQ(RejectionOf(FailureOf(api, c.Invoke)), ReplyRejectedException::Reason::TooLarge);
    }
}

// The limit is far above any real reply: one of exactly the limit is read.
TEST(ApiClientReplySize, ReplyOfExactlyTheLimitIsRead)
{
    const QByteArray atLimit = PaddedEmptyList(HttpClient::MaxReplyBytes);
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const bool unannounced : {false, true}) {
        SCOPED_TRACE(unannounced ? "length not announced" : "length announced");
        ScriptedReply reply = ScriptedReply::Json(std::string_view(atLimit.constData(), atLimit.size()));
        reply.UnannouncedLength = unannounced;
        server.Enqueue(reply);
        EXPECT_TRUE(AwaitTask(api.GetRecentJobsAsync(), 30s).empty());
    }
}

// Commands do not use their reply body, so no limit applies; downloads are
// streamed and have none either (a large one is read in DownloadAndPickerTest).
TEST(ApiClientReplySize, CommandWithALargeReplyBodySucceeds)
{
    const QByteArray large(HttpClient::MaxReplyBytes + 1, 'x');
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Text(std::string_view(large.constData(), large.size()), 200));
    EXPECT_NO_THROW(AwaitTask(api.PauseProcessingAsync(), 30s));
}

struct ErrorTextCase final {
    const char* Name;
    QByteArray Body;
    std::string Start; // what the message begins with
    bool Json {}; // the reply is sent as JSON
};

// The message of a failure is cut to a readable length, on a whole
// character, with an ellipsis; only the start of a long body is read.
TEST(ApiClientReplySize, ErrorTextsAreCutToAReadableLength)
{
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 3000; ++i) {
            text += "\xC3\xA4";
        }
        return text;
    }();
    const ErrorTextCase cases[] = {
        {"a plain body of 8 MB", QByteArray(8 * 1024 * 1024, 'x'), "xxxxxxxx"},
        {"a long detail", QByteArray::fromStdString(R"({"detail":")" + std::string(20000, 'd') + R"("})"), "dddddddd",
         true},
        {"a long detail of two-byte characters", QByteArray::fromStdString(R"({"detail":")" + umlauts + R"("})"),
         "\xC3\xA4\xC3\xA4", true},
        {"a JSON body too long to read whole",
         QByteArray::fromStdString(R"({"detail":")" + std::string(HttpClient::MaxErrorBodyBytes, 'd') + R"("})"),
         R"({"detail":"ddd)", true},
    };
    const Call calls[] = {GetStatus, Pause, Download};
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        for (std::size_t which = 0; which < std::size(calls); ++which) {
            SCOPED_TRACE(std::string(c.Name) + ", call " + std::to_string(which));
            const std::string_view body(c.Body.constData(), c.Body.size());
            server.Enqueue(c.Json ? ScriptedReply::Json(body, 500) : ScriptedReply::Text(body, 500));
            try {
                std::rethrow_exception(FailureOf(api, calls[which]));
            } catch (const ApiException& e) {
                const QString message = QString::fromUtf8(e.what());
                EXPECT_EQ(message.size(), static_cast<qsizetype>(ApiClient::MaxErrorMessageLength) + 1);
                EXPECT_TRUE(message.endsWith(QChar(0x2026)));
                EXPECT_FALSE(message.contains(QChar::ReplacementCharacter)) << "a character was split";
                EXPECT_TRUE(std::string(e.what()).starts_with(c.Start)) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected failure: " << e.what();
            }
        }
    }
    // A message of exactly the length stays whole.
    const std::string exact(ApiClient::MaxErrorMessageLength, 'e');
    server.Enqueue(ScriptedReply::Text(exact, 409));
    try {
        std::rethrow_exception(FailureOf(api, GetStatus));
    } catch (const ApiException& e) {
        EXPECT_EQ(e.what(), exact);
    }
}

// A download that trickles in a byte at a time does not go on for ever: once
// the reader has waited a progress window (the client's time-out when that
// is shorter) with too few bytes, it fails as a time-out.
TEST(DownloadProgress, TrickleEndsInATimeOut)
{
    LoopbackServer server;
    ScriptedReply reply = ScriptedReply::Text(std::string(1024 * 1024, 't'), 200);
    reply.TrickleEvery = 20ms;
    reply.TrickleBytes = 1;
    server.Enqueue(reply);
    ApiClient api(server.UrlText(), std::nullopt, ApiTimeouts {10s, 300ms});

    auto stream = AwaitTask(api.DownloadDocumentAsync(3), 5s);
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 received = 0;
    try {
        for (;;) {
            const QByteArray chunk = AwaitTask(stream->ReadAsync(), 10s);
            ASSERT_FALSE(chunk.isEmpty()) << "the trickle ended normally";
            received += chunk.size();
            ASSERT_LT(elapsed.elapsed(), 20000) << "still reading after " << received << " bytes";
        }
    } catch (const RequestTimeoutException& e) {
        EXPECT_STRNE(e.what(), "");
    }
    EXPECT_LT(received, DownloadStream::MinimumBytesPerSecond);
}

// A download at a useful rate goes on, however much longer than the progress
// window it takes as a whole.
TEST(DownloadProgress, SteadyDownloadTakesAsLongAsItNeeds)
{
    const std::string body = [] {
        std::string text(512 * 1024, '\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>('a' + i % 23);
        }
        return text;
    }();
    LoopbackServer server;
    ScriptedReply reply = ScriptedReply::Text(body, 200);
    reply.TrickleEvery = 5ms;
    reply.TrickleBytes = 2 * 1024; // 256 pieces, each far above the minimum for a window
    server.Enqueue(reply);
    ApiClient api(server.UrlText(), std::nullopt, ApiTimeouts {10s, 500ms});

    QElapsedTimer elapsed;
    elapsed.start();
    auto stream = AwaitTask(api.DownloadDocumentAsync(3), 5s);
    EXPECT_EQ(AwaitTask(ReadAll(std::move(stream)), 60s), body);
    EXPECT_GT(elapsed.elapsed(), 500) << "the download took less than one window; it shows nothing";
}

} // namespace
} // namespace Quorvex
