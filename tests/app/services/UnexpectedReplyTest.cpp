// Replies that are not what the client asked for, each told apart in words
// a person understands: a web page where data was expected, a body that
// broke off or cannot be unpacked, JSON with a NUL byte after it, an https
// address in front of a server that speaks plain HTTP.

#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/ReplyRejectedException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/viewmodels/ErrorText.h"
#include "tests/app/services/ClientCalls.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <array>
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
using Testing::PlainSocketServer;
using Testing::RejectionOf;
using Testing::ScriptedReply;

const Call RecentJobs = [](ApiClient& api) { return Dropped(api.GetRecentJobsAsync()); };
const Call Status = [](ApiClient& api) { return Dropped(api.GetStatusAsync()); };
const Call Import = [](ApiClient& api) { return Dropped(api.ImportEntriesAsync("a@example.com\n")); };
const Call TestMail = [](ApiClient& api) {
    return Dropped(api.SendTestMailAsync(Core::MailSettings {}, std::string("a@example.com")));
};

std::string MessageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A whole answer on the wire: status line, headers, then the body.
QByteArray Answer(const QByteArray& headers, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

QByteArray Chunk(const QByteArray& data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

std::uint32_t Crc32(const QByteArray& data)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            made[i] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : data) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

void AppendLittleEndian(QByteArray& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The HTTP "deflate" coding (a zlib stream) and the "gzip" coding of data.
QByteArray Deflated(const QByteArray& data)
{
    return qCompress(data).mid(4); // qCompress puts the length first
}

QByteArray Gzipped(const QByteArray& data)
{
    const QByteArray zlib = Deflated(data);
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    gzip += zlib.mid(2, zlib.size() - 6); // the raw deflate data, without zlib's header and check
    AppendLittleEndian(gzip, Crc32(data));
    AppendLittleEndian(gzip, static_cast<std::uint32_t>(data.size()));
    return gzip;
}

QByteArray Encoded(const QByteArray& coding, const QByteArray& compressed)
{
    return Answer("Content-Type: application/json\r\nContent-Encoding: " + coding +
                      "\r\nContent-Length: " + QByteArray::number(compressed.size()) + "\r\n",
                  compressed);
}

// A 200 web page where data was expected says so, and names what came.
TEST(UnexpectedReply, AWebPageWhereDataWasExpectedSaysSo)
{
    const QByteArray page = "<!DOCTYPE html><html><head><title>Sign in</title></head><body>Welcome</body></html>";
    const Call calls[] = {RecentJobs, Status, Import, TestMail};
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    const std::pair<QByteArray, QByteArray> types[] = {{"text/html; charset=utf-8", "text/html"},
                                                       {"application/xhtml+xml", "application/xhtml+xml"}};
    for (const auto& [type, named] : types) {
        for (std::size_t which = 0; which < std::size(calls); ++which) {
            SCOPED_TRACE(type.toStdString() + ", call " + std::to_string(which));
            ScriptedReply reply = ScriptedReply::Json(std::string_view(page.constData(), page.size()));
            reply.ContentType = type;
            server.Enqueue(reply);
            const auto failure = FailureOf(api, calls[which]);
            EXPECT_EQ(RejectionOf(failure), ReplyRejectedException::Reason::WebPage);
            const QString text = ErrorText::Describe(failure, server.Url());
            EXPECT_TRUE(text.contains("web page")) << text.toStdString();
            EXPECT_TRUE(text.contains(named)) << text.toStdString();
            EXPECT_FALSE(text.contains("JSON $")) << text.toStdString();
        }
    }
    // JSON sent as a web page is still read: the label alone does not count.
    ScriptedReply labelled = ScriptedReply::Json(R"([{"jobKey":"J-1"}])");
    labelled.ContentType = "text/html";
    server.Enqueue(labelled);
    EXPECT_EQ(AwaitTask(api.GetRecentJobsAsync()).size(), 1U);
}

struct ErrorPageCase final {
    const char* Name;
    int Status;
    QByteArray Page;
    const char* Shows;
};

// A failure's web page shows its status and title, never its markup.
TEST(UnexpectedReply, AnErrorPageShowsItsStatusAndTitle)
{
    const ErrorPageCase cases[] = {
        {"proxy's 502", 502,
         "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1>"
         "</center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n",
         "\u201C502 Bad Gateway\u201D"},
        {"title with entities and breaks", 503, "<HTML><TITLE>\n  Service &amp; Co\n  unavailable </TITLE></HTML>",
         "\u201CService & Co unavailable\u201D"},
        {"no title", 500, "<html><body><h1>Oops</h1></body></html>", "text/html"},
    };
    const Call calls[] = {Status, Download};
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        for (const auto& call : calls) {
            SCOPED_TRACE(c.Name);
            ScriptedReply reply = ScriptedReply::Json(std::string_view(c.Page.constData(), c.Page.size()), c.Status);
            reply.ContentType = "text/html";
            server.Enqueue(reply);
            const auto failure = FailureOf(api, call);
            try {
                std::rethrow_exception(failure);
            } catch (const ApiException& e) {
                const QString message = QString::fromUtf8(e.what());
                EXPECT_EQ(e.StatusCode(), c.Status);
                EXPECT_TRUE(message.contains(QString::number(c.Status))) << e.what();
                EXPECT_TRUE(message.contains(QString::fromUtf8(c.Shows))) << e.what();
                EXPECT_FALSE(message.contains('<')) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not an ApiException: " << e.what();
            }
        }
    }
}

struct BrokenBodyCase final {
    const char* Name;
    Call Invoke;
    QByteArray Wire;
    ReplyRejectedException::Reason Reason;
    const char* Says;
};

// A body that broke on the way says so, not that the JSON was empty or cut.
TEST(UnexpectedReply, ABodyThatBrokeOnTheWaySaysSo)
{
    const QByteArray chunked = "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n";
    QByteArray longList = "[";
    for (int i = 0; i < 2000; ++i) {
        longList += R"({"jobKey":"J-)" + QByteArray::number(i * 7919 % 10007) + R"("},)";
    }
    longList += "{}]";
    QByteArray damaged = Gzipped(R"([{"jobKey":"J-1"}])");
    damaged[damaged.size() - 6] = static_cast<char>(damaged[damaged.size() - 6] ^ 0x40); // the check sum
    const BrokenBodyCase cases[] = {
        {"chunked, broken at its first chunk", RecentJobs, Answer(chunked, "zz\r\n[{}]\r\n0\r\n\r\n"),
         ReplyRejectedException::Reason::Broken, "broke off"},
        {"chunked, broken after a chunk", RecentJobs, Answer(chunked, Chunk(R"([{"jobKey":)") + "!!\r\nrest"),
         ReplyRejectedException::Reason::Broken, "broke off"},
        {"deflate that is not deflate", Status, Encoded("deflate", "not deflate at all"),
         ReplyRejectedException::Reason::Undecodable, "deflate"},
        {"deflate cut short", RecentJobs, Encoded("deflate", Deflated(longList).first(Deflated(longList).size() / 2)),
         ReplyRejectedException::Reason::Undecodable, "deflate"},
        {"gzip with a wrong check sum", RecentJobs, Encoded("gzip", damaged),
         ReplyRejectedException::Reason::Undecodable, "gzip"},
        {"a download of gzip whose data is not deflate", Download,
         Encoded("gzip", Gzipped("content").first(10) + QByteArray(8, '\xff')),
         ReplyRejectedException::Reason::Undecodable, "gzip"},
    };
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Wire(c.Wire));
        const auto failure = FailureOf(api, c.Invoke);
        EXPECT_EQ(RejectionOf(failure), c.Reason);
        const QString text = ErrorText::Describe(failure, server.Url());
        EXPECT_TRUE(text.contains(c.Says)) << text.toStdString();
        EXPECT_FALSE(text.contains("JSON")) << text.toStdString();
        EXPECT_FALSE(text.trimmed().endsWith(':')) << text.toStdString();
    }
    // The same bodies whole are read.
    server.Enqueue(ScriptedReply::Wire(Answer(chunked, Chunk(R"([{"jobKey":"J-1"},)") + Chunk("{}]") + "0\r\n\r\n")));
    EXPECT_EQ(AwaitTask(api.GetRecentJobsAsync()).size(), 2U);
    server.Enqueue(ScriptedReply::Wire(Encoded("deflate", Deflated(R"([{"jobKey":"J-1"}])"))));
    EXPECT_EQ(AwaitTask(api.GetRecentJobsAsync()).size(), 1U);
    server.Enqueue(ScriptedReply::Wire(Encoded("gzip", Gzipped(R"([{"jobKey":"J-1"}])"))));
    EXPECT_EQ(AwaitTask(api.GetRecentJobsAsync()).size(), 1U);
}

// A compressed body that the network layer refuses to unpack (it would
// unpack to a thousand times its size) says why, not "Decompression
// failed:" and nothing after it.
TEST(UnexpectedReply, ACompressedBodyThatIsRefusedSaysWhy)
{
    const QByteArray bomb = Gzipped(QByteArray(20 * 1024 * 1024, 'a'));
    const Call calls[] = {Download, RecentJobs};
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& call : calls) {
        server.Enqueue(ScriptedReply::Wire(Encoded("gzip", bomb)));
        const auto failure = FailureOf(api, call);
        const auto reason = RejectionOf(failure);
        ASSERT_TRUE(reason);
        const std::string message = MessageOf(failure);
        if (*reason == ReplyRejectedException::Reason::TooLarge) {
            continue; // read whole, the reply may meet the client's own limit first
        }
        EXPECT_EQ(*reason, ReplyRejectedException::Reason::Undecodable);
        EXPECT_EQ(message.find("Decompression failed"), std::string::npos) << message;
        EXPECT_NE(message.find("could not be unpacked: "), std::string::npos) << message;
        EXPECT_GT(message.size(), message.find("unpacked: ") + 20) << message;
    }
}

// JSON is one value and nothing after it: a NUL byte, at which the JSON
// reader would stop as at the end of the text, counts like any other byte.
TEST(UnexpectedReply, ANulByteAfterTheJsonIsRefused)
{
    struct Case {
        const char* Name;
        QByteArray Body;
        Call Invoke;
        const char* Byte;
    };
    const Case cases[] = {
        {"a number and NUL", QByteArray("123\0", 4), Import, "byte 4"},
        {"an object and NUL", QByteArray("{\"importedCount\":1,\"skippedCount\":0}\0", 37), Import, "byte 37"},
        {"a list, NUL and more", QByteArray("[]\0[{\"jobKey\":\"x\"}]", 19), RecentJobs, "byte 3"},
        {"a record, blanks and NUL", QByteArray("{\"version\":\"9\"}  \0", 18), Status, "byte 18"},
    };
    LoopbackServer server;
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(std::string_view(c.Body.constData(), c.Body.size())));
        const auto failure = FailureOf(api, c.Invoke);
        try {
            std::rethrow_exception(failure);
        } catch (const Core::JsonError& e) {
            EXPECT_EQ(e.Path(), "$");
            EXPECT_NE(std::string(e.what()).find(c.Byte), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a JsonError: " << e.what();
        }
    }
    // Without the NUL the same text is read.
    server.Enqueue(ScriptedReply::Json(R"({"importedCount":1,"skippedCount":0})"));
    EXPECT_NO_THROW(AwaitTask(api.ImportEntriesAsync("a@example.com\n")));
}

struct PlainServerCase final {
    const char* Name;
    std::function<quint16()> Start; // the port of a plain server for the case
};

// An https address in front of a server that speaks plain HTTP fails at
// once, or within a second when the server waits silently for a request
// line, and says to use http: never the time-out's "no answer in time".
TEST(UnexpectedReply, HttpsAgainstAPlainServerSaysToUseHttp)
{
    LoopbackServer loopback;
    PlainSocketServer lineReader("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n",
                                 PlainSocketServer::AnswerWhen::AfterRequestHead);
    PlainSocketServer badRequest("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                                 PlainSocketServer::AnswerWhen::AtOnce);
    const std::pair<const char*, quint16> servers[] = {
        {"an HTTP server that closes on a handshake", loopback.Port()},
        {"an HTTP server that waits for a request line", lineReader.Port()},
        {"an HTTP server that answers 400 at once", badRequest.Port()},
    };
    for (const auto& [name, port] : servers) {
        SCOPED_TRACE(name);
        // Time-outs far beyond the test's own deadline.
        ApiClient api("https://127.0.0.1:" + std::to_string(port) + "/", std::nullopt, ApiTimeouts {60s, 60s});
        for (const Call& call : {Status, Download}) {
            const auto failure = FailureOf(api, call, 8s);
            try {
                std::rethrow_exception(failure);
            } catch (const HttpRequestException&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not a request failure: " << typeid(e).name() << ": " << e.what();
            }
            const QString text = ErrorText::Describe(failure, api.ServerUrlText());
            EXPECT_TRUE(text.contains("http://")) << text.toStdString();
            EXPECT_TRUE(text.contains("HTTPS")) << text.toStdString();
        }
    }
    // The server that waits for a request line was asked only the one plain
    // question per request, without the access key or a path of the API.
    for (const QByteArray& received : lineReader.Received()) {
        if (received.startsWith("OPTIONS")) {
            EXPECT_TRUE(received.startsWith("OPTIONS * HTTP/1.1\r\n")) << received.toStdString();
            EXPECT_FALSE(received.contains(HttpClient::AccessKeyHeader));
        }
    }
}

// A server that speaks HTTPS but is slow to finish the handshake is not
// taken for a plain one: the plain question gets no HTTP answer, and the
// request waits on for its own time-out.
TEST(UnexpectedReply, ASilentServerIsNotTakenForAPlainOne)
{
    PlainSocketServer silent(QByteArray(), PlainSocketServer::AnswerWhen::AfterRequestHead);
    ApiClient api("https://127.0.0.1:" + std::to_string(silent.Port()) + "/", std::nullopt,
                  ApiTimeouts {HttpClient::SecureSetupGrace + 500ms, 60s});
    const auto failure = FailureOf(api, Status);
    try {
        std::rethrow_exception(failure);
    } catch (const RequestTimeoutException&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a time-out: " << e.what();
    }
    EXPECT_GE(silent.Connections(), 2) << "the plain question was not asked";
}

} // namespace
} // namespace Quorvex
