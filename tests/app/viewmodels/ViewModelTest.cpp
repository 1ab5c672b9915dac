/*
 * Stands a scripted server, a client aimed at it and a throwaway data folder under a test, then
 * undoes the process-wide changes. The constructor redirects XDG_DATA_HOME and the shared server
 * address before the members of derived fixtures are built, and the destructor restores both.
 * Incoming requests go to Answer, which looks at the fault first and at the routes second.
 */
#include "tests/app/viewmodels/ViewModelTest.h"

#include "app/viewmodels/PageViewModelBase.h"

#include <QObject>

namespace Quorvex::Testing {

NotificationRecorder::NotificationRecorder(ViewModelRoot& viewModel)
{
    // The view model is the context object, so both connections end with it. The lambdas point to
    // this recorder, which has to stay in place as long as the view model notifies.
    QObject::connect(&viewModel, &ViewModelRoot::PropertyChanging, &viewModel,
                     [this](const PropertyEventArgs& args) { events_.append("changing:" + args.PropertyName()); });
    QObject::connect(&viewModel, &ViewModelRoot::PropertyChanged, &viewModel,
                     [this](const PropertyEventArgs& args) { events_.append("changed:" + args.PropertyName()); });
}

QStringList NotificationRecorder::EventsFor(const QStringList& names) const
{
    QStringList found;
    for (const auto& event : events_) {
        if (names.contains(event.section(':', 1))) {
            found.append(event);
        }
    }
    return found;
}

ViewModelTest::ViewModelTest() : api(server.UrlText(), std::nullopt, ShortTimeouts)
{
    // An empty optional stands for an unset variable, which the destructor unsets again instead of
    // leaving it empty.
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
    }
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    previousServerUrl_ = PageViewModelBase::ServerUrl();
    PageViewModelBase::SetServerUrl(server.Url());
    server.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

ViewModelTest::~ViewModelTest()
{
    PageViewModelBase::SetServerUrl(previousServerUrl_);
    if (previousDataHome_) {
        qputenv("XDG_DATA_HOME", *previousDataHome_);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
}

void ViewModelTest::Route(const QByteArray& method, const QByteArray& path, Responder responder)
{
    routes_.Add(method, path, std::move(responder));
}

void ViewModelTest::Route(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply)
{
    routes_.Add(method, path, reply);
}

std::vector<RecordedRequest> ViewModelTest::RequestsTo(const QByteArray& method, const QByteArray& path) const
{
    return routes_.Matching(server.Requests(), method, path);
}

void ViewModelTest::SetFault(ServerFault fault)
{
    fault_ = fault;
    if (fault == ServerFault::Down) {
        // The client is moved, not the server: a later None would not point it back.
        api.Configure("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", std::nullopt);
    }
}

ScriptedReply ViewModelTest::Answer(const RecordedRequest& request) const
{
    switch (fault_) {
    case ServerFault::ErrorReply:
        return ScriptedReply::Json(std::string(R"({"detail":")") + ServerRefusal + R"("})", 500);
    case ServerFault::MalformedJson:
        return ScriptedReply::Json(R"({"serviceRunning": tr)");
    case ServerFault::None:
    case ServerFault::Down:
        break;
    }
    return routes_.Answer(request).value_or(ScriptedReply::Text("no route", 404));
}

void ViewModelTest::WaitFor(const std::function<bool()>& condition, const char* what)
{
    // ASSERT_TRUE returns from this function only, so a test goes on after a time-out, marked as
    // failed.
    ASSERT_TRUE(WaitUntil(condition)) << "timed out waiting for " << what;
}

} // namespace Quorvex::Testing
