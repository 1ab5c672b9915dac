#pragma once

// The common ground of the page view-model tests: the scripted server
// fixture with routes by verb and path prefix, and the file pickers replaced
// by choices the test makes (a file in a temporary folder, or a cancel).

#include "app/services/FileDialogs.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
#include "tests/support/client/PickerStandIns.h"
#include "tests/support/client/ScriptedServerTest.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWindow>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Testing {

class PageTest : public ScriptedServerTest, public PickerStandIns {
protected:
    PageTest();

    // Answers the job list with jobs and each job's detail from details (by
    // key; a 404 for a key it lacks), as they are when the request comes.
    void ServeJobs(const std::vector<Core::JobSummary>& jobs, const std::map<std::string, Core::JobDetail>& details);

    [[nodiscard]] QString TempPath(const QString& name) const;
    QString WriteTempFile(const QString& name, const QByteArray& content) const;
    [[nodiscard]] static QByteArray ReadFile(const QString& path);

private:
    QWindow window_;
    QTemporaryDir dir_;
};

} // namespace Quorvex::Testing
