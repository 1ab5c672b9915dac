#pragma once

// The common ground of every client test that talks to a scripted server: a
// loopback server answering by verb and path from a route table, switches
// that make it misbehave, the API client the code under test talks through
// (short time-outs, so a silent server fails fast), and a private data
// folder for the settings file.

#include "app/services/ApiClient.h"
#include "core/foundation/Json.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReplyWatch.h"
#include "tests/support/RouteTable.h"
#include "tests/support/ServerPaths.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvex::Testing {

using namespace std::chrono_literals;

// How the server misbehaves for a failure test.
enum class ServerFault {
    None,
    ErrorReply, // every request gets a 500 with a "detail" message
    MalformedJson, // every request gets a 200 with a truncated JSON body
    Down, // nothing listens at the client's address
};

// Members are public so that tables of cases can act on a fixture.
class ScriptedServerTest : public ::testing::Test {
public:
    // The message of ServerFault::ErrorReply.
    static constexpr const char* ServerRefusal = "The server refused that.";
    // Well inside the deadline of a test's own waits.
    static constexpr ApiTimeouts ShortTimeouts {1500ms, 3000ms};

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Requests with this verb and path (exactly, or starting with it, as the
    // fixture matches; the query aside) get the responder's reply; a later
    // route wins over an earlier one. Requests that match no route get a 404.
    void Route(const QByteArray& method, const QByteArray& path, Responder responder);
    void Route(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply);
    template <class T> void RouteJson(const QByteArray& method, const QByteArray& path, const T& value)
    {
        Route(method, path, ScriptedReply::Json(Core::ToJson(value)));
    }

    // The requests so far that a route with this verb and path would take.
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method, const QByteArray& path) const;
    [[nodiscard]] std::size_t RequestCount() const { return server.Requests().size(); }

    // Down points the API client at a port where nothing listens; the
    // address the pages name in their messages stays as it was.
    void SetFault(ServerFault fault);

    template <class T> T Run(QCoro::Task<T> task) { return AwaitTask(std::move(task)); }

    // Runs the event loop until background work has reached the condition;
    // fails the test when it does not within the deadline.
    void WaitFor(const std::function<bool()>& condition, const char* what);

    // The barrier before checking that something did not happen: runs the
    // event loop until the client has nothing in flight (besides the
    // requests the server holds unanswered) and nothing queued that would
    // send more. Fails the test when it does not come to rest.
    void Settle();

    // The folder that holds the client's settings file in this test.
    [[nodiscard]] QString DataHome() const { return dataHome_.path(); }

protected:
    explicit ScriptedServerTest(RouteTable::PathMatch match);
    ~ScriptedServerTest() override;

private:
    // Before the client: the settings file of anything built below lands
    // here.
    QTemporaryDir dataHome_;
    std::optional<QByteArray> previousDataHome_;

public:
    LoopbackServer server;
    ApiClient api;

private:
    [[nodiscard]] ScriptedReply Answer(const RecordedRequest& request) const;

    QString previousServerUrl_;
    RouteTable routes_;
    ServerFault fault_ {ServerFault::None};
};

} // namespace Quorvex::Testing
