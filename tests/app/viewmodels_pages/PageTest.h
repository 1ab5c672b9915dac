#pragma once

// The common ground of the page view-model tests: a scripted server on the
// loopback interface with routes by verb and path, the one API client the
// page talks through, and the file pickers replaced by choices the test
// makes (a file in a temporary folder, or a cancel).

#include "app/services/ApiClient.h"
#include "app/services/FileDialogs.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "core/foundation/Json.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RouteTable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Testing {

using namespace std::chrono_literals;

// How the server misbehaves for a failure test.
enum class ServerFault {
    None,
    ErrorReply,    // every request gets a 500 with a "detail" message
    MalformedJson, // every request gets a 200 with a truncated JSON body
    Down,          // nothing listens at the client's address
};

class PageTest : public ::testing::Test {
protected:
    // The message of ServerFault::ErrorReply.
    static constexpr const char* ServerRefusal = "The server refused that.";

    PageTest();
    ~PageTest() override;

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Requests with this verb whose path starts with pathPrefix get the
    // responder's reply; a later route wins over an earlier one. Requests
    // that match no route get a 404.
    void Route(const QByteArray& method, const QByteArray& pathPrefix, Responder responder);
    void Route(const QByteArray& method, const QByteArray& pathPrefix, const ScriptedReply& reply);
    template <class T>
    void RouteJson(const QByteArray& method, const QByteArray& pathPrefix, const T& value)
    {
        Route(method, pathPrefix, ScriptedReply::Json(Core::ToJson(value)));
    }

    // Answers the job list with jobs and each job's detail from details (by
    // key; a 404 for a key it lacks), as they are when the request comes.
    void ServeJobs(const std::vector<Core::JobSummary>& jobs, const std::map<std::string, Core::JobDetail>& details);

    // The requests so far with this verb whose path starts with pathPrefix.
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method,
                                                          const QByteArray& pathPrefix) const;
    [[nodiscard]] std::size_t RequestCount() const { return server.Requests().size(); }

    void SetFault(ServerFault fault);

    template <class T>
    T Run(QCoro::Task<T> task)
    {
        return AwaitTask(std::move(task));
    }

    // Runs the event loop until background work has reached the condition;
    // fails the test when it does not within the deadline.
    void WaitFor(const std::function<bool()>& condition, const char* what);
    // Gives work that should not happen the chance to show itself.
    static void Settle() { ProcessEventsFor(100ms); }

    [[nodiscard]] QString TempPath(const QString& name) const;
    QString WriteTempFile(const QString& name, const QByteArray& content) const;
    [[nodiscard]] static QByteArray ReadFile(const QString& path);

    // The save picker's answer: a path, or none to cancel.
    std::optional<QString> saveChoice;
    std::vector<FileDialogs::SaveRequest> saveRequests;
    // The open picker's answer: a path, or none to cancel.
    std::optional<QString> openChoice;
    std::vector<FileDialogs::OpenRequest> openRequests;

    LoopbackServer server;
    ApiClient api;

private:
    ScriptedReply Answer(const RecordedRequest& request) const;

    RouteTable routes_{RouteTable::PathMatch::Prefix};
    ServerFault fault_{ServerFault::None};
    QWindow window_;
    QTemporaryDir dir_;
};

// Paths of the server's interface, as the client sends them.
namespace Paths {
inline const QByteArray RecentJobs = "/api/recent";
inline const QByteArray JobDetail = "/api/processed-jobs/detail/";
inline const QByteArray Reprocess = "/api/processed-jobs/reprocess/";
inline const QByteArray JobData = "/api/processed-jobs/download-data/";
inline const QByteArray DocumentContent = "/api/documents/raw-content/";
inline const QByteArray DocumentText = "/api/documents/correct-text/";
inline const QByteArray Search = "/api/search";
inline const QByteArray Profiles = "/api/setups";
inline const QByteArray Profile = "/api/setups/id/";
inline const QByteArray ProfileTest = "/api/setups/sample-check";
inline const QByteArray Entries = "/api/entry-list/by-kind/";
inline const QByteArray Entry = "/api/entries/store";
inline const QByteArray EntryDelete = "/api/entries/deletion/";
inline const QByteArray Import = "/api/entries/import-as-text";
} // namespace Paths

} // namespace Quorvex::Testing
