/*
 * Sets up prefix-matched routes and the owner window of the file pickers, and gives page tests job
 * replies and files in a temporary folder that goes with the fixture.
 */
#include "tests/app/viewmodels/PageTest.h"

#include <QDir>
#include <QFile>

namespace Quorvex::Testing {

PageTest::PageTest()
    : ScriptedServerTest(RouteTable::PathMatch::Prefix)
{
    FileDialogs::SetOwner(&window_);
}

void PageTest::ServeJobs(const std::vector<Core::JobSummary>& jobs,
                         const std::map<std::string, Core::JobDetail>& details)
{
    // Both containers are captured by reference, so they must outlive the last request of the
    // test.
    Route("GET", Paths::RecentJobs,
          [&jobs](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(jobs)); });
    Route("GET", Paths::JobDetail, [&details](const RecordedRequest& request) {
        // What follows the route's prefix is the job key, percent-encoded: "A%20B" stands for the
        // key "A B".
        const auto key = QByteArray::fromPercentEncoding(request.Path().mid(Paths::JobDetail.size()));
        const auto found = details.find(key.toStdString());
        if (found == details.end()) {
            return ScriptedReply::Json(R"({"detail":"unknown job"})", 404);
        }
        return ScriptedReply::Json(Core::ToJson(found->second));
    });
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
        // Marks the test as failed but goes on, so the path is returned either way.
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
}

QByteArray PageTest::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened gives the same empty result as an empty file.
        return {};
    }
    return file.readAll();
}

} // namespace Quorvex::Testing
