#pragma once

// A realistic server for the client to talk to: a data set of the kind a
// production server holds (jobs of every status with their documents, entries
// of every kind, profiles of every output format, the server-side settings)
// and a loopback HTTP server that answers every operation of the client from
// it. Writes change the data set as the server would; tests change it between
// steps (move, change or remove a record) and read the recorded requests.

#include "core/model/DocumentEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/Profile.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerInfo.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServerPaths.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvex::Testing {

// The texts the sample server writes, as the client expects them.
namespace SampleTexts {
// Job statuses.
inline const std::string JobCompleted = "Completed";
inline const std::string JobPartlyDelivered = "CompletedWithErrors";
inline const std::string JobFailed = "Failed";
inline const std::string JobUnmatched = "NoProfile";
inline const std::string JobTestRun = "TestRun";
inline const std::string JobReprocessed = "Reprocessed";
// Document statuses (those the job page's filter knows).
inline const std::string Delivered = "Delivered";
inline const std::string TestDelivered = "TestDelivered";
inline const std::string Failed = "Failed";
inline const std::string NoRecipients = "NoRecipients";
// Entry kinds.
inline const std::string UserKind = "User";
inline const std::string MachineKind = "Machine";
inline const std::string DocumentKeyKind = "DocumentKey";
} // namespace SampleTexts

// One processed job as the server keeps it: the list entry, the detail's
// further members, its documents and the print data it came from.
struct SampleJob {
    Core::JobSummary Summary;
    std::string ProfileName;
    std::optional<std::string> Error;
    std::vector<Core::DocumentEntry> Documents;
    std::string PrintData;

    [[nodiscard]] const std::string& Key() const { return *Summary.JobKey; }
};

// The server's data. Every member may be changed by a test between steps;
// the server answers from what it holds when a request comes.
struct SampleData {
    // Newest first, as the server lists its recent jobs.
    std::vector<SampleJob> Jobs;
    std::vector<Core::ServerEntry> Entries;
    std::vector<std::shared_ptr<Core::Profile>> Profiles;

    bool ServiceRunning {true};
    bool Paused {false};
    std::string Version {"4.2.1"};
    std::string Uptime {"6 d 03:12"};
    // What the status says went wrong while the service is not running.
    std::string LastError {"The print host PRINTHOST-HH01 does not answer"};

    Core::ServerSettings ServerSettings;
    std::optional<std::string> ServerPassword;
    Core::MailSettings MailSettings;
    std::optional<std::string> MailPassword;
    Core::ExternalTargetSettings ExternalTarget;
    Core::ServerInfo Info;

    // The shared data set: 32 jobs over the last ten days, of every status,
    // with 1 to 14 documents each (some with errors); 30 entries of the three
    // kinds; four profiles covering every output format; settings with stored
    // passwords. The same every time it is built (times are relative to the
    // day it is built).
    [[nodiscard]] static SampleData Realistic();

    // Lookups; null when there is none.
    [[nodiscard]] SampleJob* FindJob(const std::string& key);
    [[nodiscard]] Core::DocumentEntry* FindDocument(std::int64_t id);
    [[nodiscard]] Core::ServerEntry* FindEntry(std::int64_t id);
    [[nodiscard]] std::shared_ptr<Core::Profile> FindProfile(const std::string& id) const;
    // The entries of one kind, in the server's order.
    [[nodiscard]] std::vector<Core::ServerEntry> EntriesOf(const std::string& kind) const;

    // Changes a test makes between steps. The job's position in the list.
    void MoveJob(const std::string& key, std::size_t position);
    void RemoveJob(const std::string& key);
    void RemoveEntry(std::int64_t id);
    // What the server does when it processes a job again: a new time and
    // status, and the job moves to the top of the list.
    void Reprocess(const std::string& key);

    // The service status as the server reports it from the data set.
    [[nodiscard]] Core::ServiceStatus Status() const;

    std::int64_t NextDocumentId {1};
    std::int64_t NextEntryId {1};
};

// How the sample server misbehaves, switched while it runs: by a test, or by
// hand through SampleServer::Command. A path is a prefix of the request's
// path; an empty one takes every request.
struct SampleSwitches {
    // Replies come this late (the slow rule with the longest matching path).
    std::vector<std::pair<QByteArray, std::chrono::milliseconds>> Slow;
    // Requests are answered with this status and an error text (the fail
    // rule with the longest matching path).
    std::vector<std::pair<QByteArray, int>> Fail;
    // Every request is answered with 401, as for an access key the server
    // does not accept.
    bool RefuseKey {false};
};

// A loopback HTTP server answering every operation of the client from a
// sample data set.
class SampleServer final {
public:
    // Listens on 127.0.0.1 and the given port (0: any free port).
    explicit SampleServer(SampleData data = SampleData::Realistic(), quint16 port = 0);
    ~SampleServer();

    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // "http://127.0.0.1:<port>/"
    [[nodiscard]] QString Url() const { return server_.Url(); }
    [[nodiscard]] std::string UrlText() const { return server_.UrlText(); }

    [[nodiscard]] SampleData& Data() noexcept { return data_; }
    [[nodiscard]] const SampleData& Data() const noexcept { return data_; }
    [[nodiscard]] LoopbackServer& Loopback() noexcept { return server_; }

    [[nodiscard]] const std::vector<RecordedRequest>& Requests() const noexcept { return server_.Requests(); }
    // The requests so far with this verb whose path begins with pathPrefix.
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method, const QByteArray& pathPrefix) const;
    // How many requests the server has received; a test notes it before a
    // step and looks only at what came after.
    [[nodiscard]] std::size_t RequestCount() const noexcept { return server_.Requests().size(); }
    // The requests with this verb and path prefix received since the
    // request count was since.
    [[nodiscard]] std::vector<RecordedRequest> RequestsSince(std::size_t since, const QByteArray& method,
                                                             const QByteArray& pathPrefix) const;

    // The last path segment of a request, percent-decoded (a job key, an
    // identifier).
    [[nodiscard]] static std::string LastSegment(const RecordedRequest& request);

    // Switches of behaviour. A delay or status of 0 ends the rule for that
    // path.
    void SetSlow(std::chrono::milliseconds delay, const QByteArray& path = {});
    void SetFailing(int status, const QByteArray& path = {});
    void SetRefusingKey(bool refusing);
    // Ends every slow, fail and refuse-key switch and sends at once what
    // slowness held back (a stopped server stays stopped).
    void Heal();
    // A server that went down: no longer listening, open connections
    // dropped. Start listens again on the same port.
    void Stop();
    bool Start();
    [[nodiscard]] bool IsListening() const { return server_.IsListening(); }

    // One command as a person types it (see Help); gives the server's answer.
    //   slow MS [PATH], fail STATUS [PATH], refuse-key, accept-key, stop,
    //   start, heal, status, help
    QString Command(const QString& line);
    [[nodiscard]] static QString Help();
    // The switches in force, in words.
    [[nodiscard]] QString Describe() const;

private:
    ScriptedReply Answer(const RecordedRequest& request);
    ScriptedReply AnswerFromData(const RecordedRequest& request);

    SampleData data_;
    SampleSwitches switches_;
    LoopbackServer server_;
};

} // namespace Quorvex::Testing
