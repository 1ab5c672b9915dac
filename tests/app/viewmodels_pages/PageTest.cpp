/*
 * Builds the surroundings of a page test and takes them down again. A request from the API client
 * reaches Answer, which applies the current fault first and otherwise asks the route table, so a
 * test steers the replies by adding routes or setting a fault before the request goes out. The
 * server address and the file pickers are static state outside the fixture, so the constructor
 * points them at this instance and the destructor detaches the pickers.
 */
#include "tests/app/viewmodels_pages/PageTest.h"

#include <QDir>
#include <QFile>

namespace Quorvex::Testing {

namespace {

// Short time-outs, so that a request nobody answers fails well within the
// test's own deadline.
constexpr ApiTimeouts TestTimeouts{2s, 3s};

} // namespace

// api takes its address from server, so server must stay declared before it in the class.
PageTest::PageTest() : api(server.UrlText(), std::nullopt, TestTimeouts)
{
    PageViewModelBase::SetServerUrl(server.Url());
    server.SetHandler([this](const RecordedRequest& request) { return Answer(request); });

    FileDialogs::SetOwner(&window_);
    FileDialogs::SetSaveChooser([this](FileDialogs::SaveRequest request) -> QCoro::Task<std::optional<QString>> {
        saveRequests.push_back(request);
        // A copy: co_return moves from what it is given.
        std::optional<QString> choice = saveChoice;
        co_return choice;
    });
    FileDialogs::SetOpenChooser([this](FileDialogs::OpenRequest request) -> QCoro::Task<std::optional<QString>> {
        openRequests.push_back(request);
        std::optional<QString> choice = openChoice;
        co_return choice;
    });
}

PageTest::~PageTest()
{
    // The choosers capture this; left installed, they would refer to a destroyed fixture.
    FileDialogs::SetSaveChooser({});
    FileDialogs::SetOpenChooser({});
    FileDialogs::SetOwner(nullptr);
}

// Both routes hold references, so jobs and details must outlive the last request; do not pass
// temporaries.
void PageTest::ServeJobs(const std::vector<Core::JobSummary>& jobs,
                         const std::map<std::string, Core::JobDetail>& details)
{
    Route("GET", Paths::RecentJobs, [&jobs](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(jobs)); });
    Route("GET", Paths::JobDetail, [&details](const RecordedRequest& request) {
        // What follows the prefix is the key in percent-encoded form: "A%201" looks up "A 1".
        const auto key = QByteArray::fromPercentEncoding(request.Path().mid(Paths::JobDetail.size()));
        const auto found = details.find(key.toStdString());
        if (found == details.end()) {
            return ScriptedReply::Json(R"({"detail":"unknown job"})", 404);
        }
        return ScriptedReply::Json(Core::ToJson(found->second));
    });
}

void PageTest::Route(const QByteArray& method, const QByteArray& pathPrefix, Responder responder)
{
    routes_.Add(method, pathPrefix, std::move(responder));
}

void PageTest::Route(const QByteArray& method, const QByteArray& pathPrefix, const ScriptedReply& reply)
{
    routes_.Add(method, pathPrefix, reply);
}

std::vector<RecordedRequest> PageTest::RequestsTo(const QByteArray& method, const QByteArray& pathPrefix) const
{
    return routes_.Matching(server.Requests(), method, pathPrefix);
}

void PageTest::SetFault(ServerFault fault)
{
    fault_ = fault;
    // The client and the static address both move to a port where nothing listens. Setting None
    // later does not bring the old address back.
    if (fault == ServerFault::Down) {
        const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedLocalPort());
        api.Configure(closed.toStdString(), std::nullopt);
        PageViewModelBase::SetServerUrl(closed);
    }
}

ScriptedReply PageTest::Answer(const RecordedRequest& request) const
{
    switch (fault_) {
    case ServerFault::ErrorReply:
        // ServerRefusal goes into the JSON text unescaped, so it must contain no quotes or
        // backslashes.
        return ScriptedReply::Json(std::string(R"({"detail":")") + ServerRefusal + "\"}", 500);
    case ServerFault::MalformedJson:
        return ScriptedReply::Json(R"({"jobKey": "J1", "totalPages": )");
    case ServerFault::None:
    case ServerFault::Down:
        break;
    }
    return routes_.Answer(request).value_or(ScriptedReply::Json(R"({"detail":"no route"})", 404));
}

void PageTest::WaitFor(const std::function<bool()>& condition, const char* what)
{
    // A failed ASSERT_TRUE leaves only this function; the calling test carries on after the
    // time-out.
    ASSERT_TRUE(WaitUntil(condition)) << "timed out waiting for " << what;
}

QString PageTest::TempPath(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString PageTest::WriteTempFile(const QString& name, const QByteArray& content) const
{
    const QString path = TempPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        // ASSERT macros need a void function, so the failure is recorded and the path is returned
        // all the same.
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
}

QByteArray PageTest::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened gives the same result as an empty one.
        return {};
    }
    return file.readAll();
}

} // namespace Quorvex::Testing
