/*
 * Scripts the server side of client tests. Each request the loopback server receives goes through
 * one handler, where the current fault can override the route table. Construction redirects the
 * data folder and the pages' server address, and destruction puts both back.
 */
#include "tests/support/client/ScriptedServerTest.h"

#include "app/viewmodels/PageViewModelBase.h"

#include <string>

namespace Quorvex::Testing {

namespace {

// The environment variable is set before the members that may read it are
// built, and put back afterwards.
std::optional<QByteArray> SwapDataHome(const QTemporaryDir& dir)
{
    std::optional<QByteArray> previous;
    // qgetenv gives an empty array for both an unset and an empty variable, so this check keeps
    // the two apart for the restore.
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        previous = qgetenv("XDG_DATA_HOME");
    }
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    return previous;
}

} // namespace

ScriptedServerTest::ScriptedServerTest(RouteTable::PathMatch match)
    : previousDataHome_(SwapDataHome(dataHome_))
    , api(server.UrlText(), std::nullopt, ShortTimeouts)
    , routes_(match)
{
    WatchReplies();
    previousServerUrl_ = PageViewModelBase::ServerUrl();
    PageViewModelBase::SetServerUrl(server.Url());
    // Set last, since the handler reads the routes and the fault, which are built after the
    // server.
    server.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

ScriptedServerTest::~ScriptedServerTest()
{
    PageViewModelBase::SetServerUrl(previousServerUrl_);
    if (previousDataHome_) {
        qputenv("XDG_DATA_HOME", *previousDataHome_);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
}

void ScriptedServerTest::Route(const QByteArray& method, const QByteArray& path, Responder responder)
{
    routes_.Add(method, path, std::move(responder));
}

void ScriptedServerTest::Route(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply)
{
    routes_.Add(method, path, reply);
}

std::vector<RecordedRequest> ScriptedServerTest::RequestsTo(const QByteArray& method, const QByteArray& path) const
{
    return routes_.Matching(server.Requests(), method, path);
}

void ScriptedServerTest::SetFault(ServerFault fault)
{
    fault_ = fault;
    // Down alone touches the client; the other faults take effect in Answer, which reads the fault
    // on each request.
    if (fault == ServerFault::Down) {
        api.Configure("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", std::nullopt);
    }
}

ScriptedReply ScriptedServerTest::Answer(const RecordedRequest& request) const
{
    // The first two faults return before the route table is consulted, so no responder runs under
    // them.
    switch (fault_) {
    case ServerFault::ErrorReply:
        return ScriptedReply::Json(std::string(R"({"detail":")") + ServerRefusal + "\"}", 500);
    case ServerFault::MalformedJson:
        // The body stops after a key's colon, so it cannot parse even though its beginning is well
        // formed.
        return ScriptedReply::Json(R"({"jobKey": "J1", "totalPages": )");
    case ServerFault::None:
    case ServerFault::Down:
        break;
    }
    return routes_.Answer(request).value_or(ScriptedReply::Text("no route", 404));
}

void ScriptedServerTest::WaitFor(const std::function<bool()>& condition, const char* what)
{
    // A fatal assertion returns from this function only, so the calling test carries on after a
    // timeout unless it checks for the failure.
    ASSERT_TRUE(WaitUntil(condition)) << "timed out waiting for " << what;
}

void ScriptedServerTest::Settle()
{
    ASSERT_TRUE(WaitUntilRequestsSettled([this] { return server.HeldCount(); }))
        << "the client still has " << UnfinishedReplies() << " requests in flight";
}

} // namespace Quorvex::Testing
