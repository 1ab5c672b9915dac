#pragma once

// Common ground of the view-model tests: a scripted server on the loopback
// interface answering by verb and exact path, the API client the view models
// talk through (short time-outs, so a silent server fails fast), a private
// data folder for the settings file, and a recorder of property
// notifications.

#include "app/services/ApiClient.h"
#include "app/viewmodels/ViewModelRoot.h"
#include "core/foundation/Json.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RouteTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Testing {

using namespace std::chrono_literals;

// Paths of the server's interface as the client sends them.
namespace Paths {
inline const QByteArray Status = "/api/status";
inline const QByteArray RecentJobs = "/api/recent";
inline const QByteArray Pause = "/api/processor/pause";
inline const QByteArray Resume = "/api/processor/unpause";
inline const QByteArray ServerInfo = "/api/host-info";
inline const QByteArray ServerSettings = "/api/settings/connection";
inline const QByteArray ServerSettingsTest = "/api/settings/connection/verify";
inline const QByteArray MailSettings = "/api/settings/mail-server";
inline const QByteArray TestMail = "/api/settings/mail-server/verify";
inline const QByteArray TargetTest = "/api/ext-target/check";
inline const QByteArray TargetApply = "/api/ext-target/commit";
} // namespace Paths

// How the server misbehaves for a failure test.
enum class ServerFault {
    None,
    ErrorReply,    // every request gets a 500 with a "detail" message
    MalformedJson, // every request gets a 200 with a truncated JSON body
    Down,          // nothing listens at the client's address
};

// Records the changing and changed notifications of a view model as
// "changing:Name" / "changed:Name", in the order they were raised.
class NotificationRecorder final {
public:
    explicit NotificationRecorder(ViewModelRoot& viewModel);

    [[nodiscard]] const QStringList& Events() const noexcept { return events_; }
    // Only the events naming one of these properties, in order.
    [[nodiscard]] QStringList EventsFor(const QStringList& names) const;
    void Clear() { events_.clear(); }

private:
    QStringList events_;
};

class ViewModelTest : public ::testing::Test {
protected:
    // The message of ServerFault::ErrorReply.
    static constexpr const char* ServerRefusal = "The server refused that.";

    ViewModelTest();
    ~ViewModelTest() override;

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Requests with this verb and exactly this path (query aside) get the
    // responder's reply; a later route wins. Requests that match no route
    // get a 404.
    void Route(const QByteArray& method, const QByteArray& path, Responder responder);
    void Route(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply);
    template <class T>
    void RouteJson(const QByteArray& method, const QByteArray& path, const T& value)
    {
        Route(method, path, ScriptedReply::Json(Core::ToJson(value)));
    }

    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method, const QByteArray& path) const;

    void SetFault(ServerFault fault);

    template <class T>
    T Run(QCoro::Task<T> task)
    {
        return AwaitTask(std::move(task));
    }

    // Runs the event loop until background work reached the condition;
    // fails the test when it does not within the deadline.
    void WaitFor(const std::function<bool()>& condition, const char* what);
    // Gives work that should not happen the chance to show itself.
    static void Settle(std::chrono::milliseconds duration = 150ms) { ProcessEventsFor(duration); }

    // The folder that holds the client's settings file in this test.
    [[nodiscard]] QString DataHome() const { return dataHome_.path(); }

    static constexpr ApiTimeouts ShortTimeouts{1500ms, 3000ms};

    LoopbackServer server;
    ApiClient api;

private:
    ScriptedReply Answer(const RecordedRequest& request) const;

    QTemporaryDir dataHome_;
    std::optional<QByteArray> previousDataHome_;
    QString previousServerUrl_;
    RouteTable routes_{RouteTable::PathMatch::Exact};
    ServerFault fault_{ServerFault::None};
};

} // namespace Quorvex::Testing
