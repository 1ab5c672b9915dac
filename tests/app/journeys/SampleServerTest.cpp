// The sample server through the client's own API client: every operation the
// client uses is answered from the data set, writes change it as a server
// would, and the data set holds what the journeys and the screenshots rely
// on (jobs of every status, documents with errors, every entry kind, every
// output format).

#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/viewmodels/ErrorText.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Quorvex::Testing {
namespace {

using namespace std::chrono_literals;

class SampleServerTest : public ::testing::Test {
protected:
    template <class T> T Run(QCoro::Task<T> task) { return AwaitTask(std::move(task)); }

    SampleServer server;
    ApiClient api {server.UrlText(), std::nullopt, ApiTimeouts {5s, 5s}};
};

TEST_F(SampleServerTest, DataSetHoldsEveryKindOfRecord)
{
    const SampleData& data = server.Data();
    EXPECT_GE(data.Jobs.size(), 30u);

    std::set<std::string> jobStatuses;
    std::set<std::string> documentStatuses;
    std::size_t fewest = 100;
    std::size_t most = 0;
    bool documentWithError = false;
    for (const auto& job : data.Jobs) {
        jobStatuses.insert(*job.Summary.Status);
        fewest = std::min(fewest, job.Documents.size());
        most = std::max(most, job.Documents.size());
        for (const auto& document : job.Documents) {
            documentStatuses.insert(*document.Status);
            documentWithError = documentWithError || document.Error.has_value();
        }
    }
    EXPECT_EQ(jobStatuses,
              (std::set<std::string> {SampleTexts::JobCompleted, SampleTexts::JobPartlyDelivered,
                                      SampleTexts::JobFailed, SampleTexts::JobUnmatched, SampleTexts::JobTestRun}));
    EXPECT_EQ(documentStatuses,
              (std::set<std::string> {SampleTexts::Delivered, SampleTexts::TestDelivered, SampleTexts::Failed,
                                      SampleTexts::NoRecipients}));
    EXPECT_EQ(fewest, 1u);
    EXPECT_EQ(most, 14u);
    EXPECT_TRUE(documentWithError);

    for (const auto* kind : {&SampleTexts::UserKind, &SampleTexts::MachineKind, &SampleTexts::DocumentKeyKind}) {
        EXPECT_GE(data.EntriesOf(*kind).size(), 5u) << *kind;
    }
    std::set<Core::OutputFormat> formats;
    for (const auto& profile : data.Profiles) {
        formats.insert(profile->Output->Format);
    }
    EXPECT_EQ(data.Profiles.size(), 4u);
    EXPECT_EQ(formats,
              (std::set<Core::OutputFormat> {Core::OutputFormat::Default, Core::OutputFormat::DirectoryFiles,
                                             Core::OutputFormat::FieldList}));
}

TEST_F(SampleServerTest, AnswersEveryReadFromTheDataSet)
{
    const SampleData& data = server.Data();
    const auto status = Run(api.GetStatusAsync());
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->Version, data.Version);
    EXPECT_GT(status->UnmatchedJobCount, 0);

    const auto jobs = Run(api.GetRecentJobsAsync());
    ASSERT_EQ(jobs.size(), data.Jobs.size());
    // Keys with characters that need escaping reach the server as one segment.
    for (const auto& job : jobs) {
        const auto detail = Run(api.GetJobDetailAsync(job.JobKey));
        ASSERT_TRUE(detail.has_value()) << *job.JobKey;
        EXPECT_EQ(detail->Summary, job);
        EXPECT_EQ(detail->Documents->size(), static_cast<std::size_t>(job.DocumentCount));
    }

    // The default range of the search page finds every document; a range
    // that ends before the oldest job finds none; a phrase narrows.
    const auto today = std::chrono::floor<std::chrono::days>(Core::LocalNow());
    const auto all = Run(api.SearchDocumentsAsync("", today - std::chrono::days {30}, today));
    std::size_t documents = 0;
    for (const auto& job : data.Jobs) {
        documents += job.Documents.size();
    }
    EXPECT_EQ(all.size(), documents);
    EXPECT_TRUE(Run(api.SearchDocumentsAsync("", std::nullopt, today - std::chrono::days {40})).empty());
    const auto narrowed = Run(api.SearchDocumentsAsync("PAYSLIPS", std::nullopt, std::nullopt));
    ASSERT_FALSE(narrowed.empty());
    EXPECT_TRUE(std::all_of(narrowed.begin(), narrowed.end(), [](const auto& row) { return row.Queue == "PAYSLIPS"; }));

    EXPECT_EQ(Run(api.GetProfilesAsync()).size(), 4u);
    const auto users = Run(api.GetEntriesAsync(SampleTexts::UserKind, ""));
    EXPECT_EQ(users, data.EntriesOf(SampleTexts::UserKind));
    const auto found = Run(api.GetEntriesAsync(SampleTexts::UserKind, "accounting"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Value, "jmeyer");

    const auto settings = Run(api.GetServerSettingsAsync());
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(settings->HasPassword);
    EXPECT_FALSE(settings->Password.has_value());
    const auto mail = Run(api.GetMailSettingsAsync());
    ASSERT_TRUE(mail.has_value());
    EXPECT_TRUE(mail->HasPassword);
    const auto info = Run(api.GetServerInfoAsync());
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->Summary->empty());
}

TEST_F(SampleServerTest, WritesChangeTheDataSetAsTheServerWould)
{
    SampleData& data = server.Data();

    // Processing a job again gives it a new time and status and puts it first.
    const std::string third = data.Jobs[2].Key();
    Run(api.ReprocessJobAsync(third));
    const auto jobs = Run(api.GetRecentJobsAsync());
    EXPECT_EQ(jobs.front().JobKey, third);
    EXPECT_EQ(jobs.front().Status, SampleTexts::JobReprocessed);

    // A corrected recipient text shows in the job's detail and in the search.
    const auto document = data.Jobs[0].Documents[0];
    Run(api.UpdateDocumentTextAsync(document.Id, "new@customer.example"));
    const auto detail = Run(api.GetJobDetailAsync(data.Jobs[0].Key()));
    EXPECT_EQ(detail->Documents->front().Recipients, "new@customer.example");
    const auto rows = Run(api.SearchDocumentsAsync("new@customer", std::nullopt, std::nullopt));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, document.Id);

    // Entries: a save with a known kind and value replaces the comment, a new
    // value adds one; a deletion removes it; an import adds what is new.
    const std::size_t users = data.EntriesOf(SampleTexts::UserKind).size();
    Run(api.SaveEntryAsync({0, SampleTexts::UserKind, "jmeyer", "moved to controlling"}));
    Run(api.SaveEntryAsync({0, SampleTexts::UserKind, "newuser", "new colleague"}));
    auto listed = Run(api.GetEntriesAsync(SampleTexts::UserKind, ""));
    ASSERT_EQ(listed.size(), users + 1);
    EXPECT_EQ(listed[0].Comment, "moved to controlling");
    Run(api.DeleteEntryAsync(listed.back().Id));
    EXPECT_EQ(Run(api.GetEntriesAsync(SampleTexts::UserKind, "")).size(), users);
    EXPECT_EQ(Run(api.ImportEntriesAsync("# kind;value;comment\nUser;jmeyer;known\nMachine;PRT-NEW;new\nColour;x\n")),
              "Import: new 1, left alone: 2");

    // Profiles: a save adds a new one in priority order, a deletion removes it.
    auto profile = std::make_shared<Core::Profile>();
    profile->Name = "Credit notes";
    profile->Priority = 15;
    Run(api.SaveProfileAsync(profile));
    auto profiles = Run(api.GetProfilesAsync());
    ASSERT_EQ(profiles.size(), 5u);
    EXPECT_EQ(profiles[1]->Id, profile->Id);
    Run(api.DeleteProfileAsync(profile->Id));
    EXPECT_EQ(Run(api.GetProfilesAsync()).size(), 4u);

    Run(api.PauseProcessingAsync());
    EXPECT_TRUE(Run(api.GetStatusAsync())->Paused);
    Run(api.ResumeProcessingAsync());
    EXPECT_FALSE(Run(api.GetStatusAsync())->Paused);
}

TEST_F(SampleServerTest, UnknownRecordsAreRefusedWithTheServersMessage)
{
    try {
        Run(api.GetJobDetailAsync("srv01:NOPE:1"));
        FAIL() << "no failure";
    } catch (const std::exception& failure) {
        EXPECT_EQ(std::string(failure.what()), "There is no processed job srv01:NOPE:1.");
    }
    EXPECT_ANY_THROW(Run(api.DeleteEntryAsync(999999)));
    EXPECT_ANY_THROW(Run(api.DeleteProfileAsync("no-such-profile")));
}

// The server's behaviour switched while it runs, as the journeys and a person
// at the command line switch it: each switch changes what the next request
// meets, and healing (or starting again) brings the data set back.
TEST_F(SampleServerTest, SwitchedBehaviourMeetsTheNextRequest)
{
    const auto failureOf = [&](auto call) -> std::string {
        try {
            Run(std::move(call));
        } catch (const std::exception& failure) {
            return ErrorText::Describe(failure, server.Url()).toStdString();
        }
        return "no failure";
    };
    const auto statusOf = [&](auto call) -> int {
        try {
            Run(std::move(call));
        } catch (const ApiException& failure) {
            return failure.StatusCode();
        }
        return 200;
    };

    // One path fails with its status and the server's text; the others answer.
    server.SetFailing(503, Paths::JobDetail);
    EXPECT_EQ(statusOf(api.GetJobDetailAsync(server.Data().Jobs[0].Key())), 503);
    const std::string text = failureOf(api.GetJobDetailAsync(server.Data().Jobs[0].Key()));
    EXPECT_TRUE(text.starts_with("The sample server fails GET " + Paths::JobDetail.toStdString()) &&
                text.ends_with(" on purpose (status 503)."))
        << text;
    EXPECT_EQ(Run(api.GetRecentJobsAsync()).size(), server.Data().Jobs.size());
    // Every path; the longer path's rule wins where both match.
    server.SetFailing(500);
    EXPECT_EQ(statusOf(api.GetStatusAsync()), 500);
    EXPECT_EQ(statusOf(api.GetJobDetailAsync(server.Data().Jobs[0].Key())), 503);
    server.SetFailing(0, Paths::JobDetail);
    EXPECT_EQ(statusOf(api.GetJobDetailAsync(server.Data().Jobs[0].Key())), 500);
    server.SetFailing(0);
    EXPECT_TRUE(Run(api.GetStatusAsync()).has_value());

    // A refused key: every request is answered 401, writes change nothing.
    server.SetRefusingKey(true);
    EXPECT_EQ(statusOf(api.GetServerSettingsAsync()), 401);
    const auto before = server.Data().MailSettings;
    EXPECT_EQ(statusOf(api.SaveMailSettingsAsync(Core::MailSettings {})), 401);
    EXPECT_EQ(server.Data().MailSettings, before);
    server.SetRefusingKey(false);
    EXPECT_TRUE(Run(api.GetServerSettingsAsync()).has_value());

    // Slow: the reply waits on the server while the client waits for it.
    server.SetSlow(std::chrono::milliseconds {150}, Paths::Status);
    auto slow = api.GetStatusAsync();
    std::optional<Core::ServiceStatus> status;
    bool done = false;
    // No captures: the coroutine outlives the lambda object.
    auto waiting = [](QCoro::Task<std::optional<Core::ServiceStatus>> call, std::optional<Core::ServiceStatus>* into,
                      bool* finished) -> QCoro::Task<> {
        *into = co_await std::move(call);
        *finished = true;
    }(std::move(slow), &status, &done);
    ASSERT_TRUE(WaitUntil([&] { return server.Loopback().DelayedCount() == 1; }));
    EXPECT_FALSE(done);
    // Other paths are not slowed.
    EXPECT_EQ(Run(api.GetRecentJobsAsync()).size(), server.Data().Jobs.size());
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_TRUE(status.has_value());
    EXPECT_EQ(server.Loopback().DelayedCount(), 0);

    // Stopped: the connection is refused, also for a client that was
    // connected; started again on the same address, it answers as before.
    server.Heal();
    server.Stop();
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(failureOf(api.GetStatusAsync()),
              "Connection refused by " + server.UrlText() +
                  ". Check that the server is running and the address is right.");
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(server.IsListening());
    EXPECT_EQ(Run(api.GetRecentJobsAsync()).size(), server.Data().Jobs.size());
}

// The same switches as a person types them at the sample server's input.
TEST_F(SampleServerTest, CommandsSwitchTheBehaviourByHand)
{
    struct Case {
        const char* Command;
        const char* Answer;
    };
    const Case cases[] = {
        {"slow 2000", "slow by 2000 ms on every path"},
        {"slow 300 /api/processed-jobs/detail/",
         "slow by 2000 ms on every path; slow by 300 ms on /api/processed-jobs/detail/"},
        {"slow 0", "slow by 300 ms on /api/processed-jobs/detail/"},
        {"fail 500 /api/settings", "slow by 300 ms on /api/processed-jobs/detail/; failing with 500 on /api/settings"},
        {"refuse-key",
         "slow by 300 ms on /api/processed-jobs/detail/; failing with 500 on /api/settings; refusing the access key"},
        {"heal", ""},
        {"fail 404", "failing with 404 on every path"},
        {"fail 0", ""},
        {"refuse-key", "refusing the access key"},
        {"accept-key", ""},
    };
    const QString listening = QStringLiteral("listening on ") + server.Url();
    for (const Case& c : cases) {
        const QString expected = QString::fromLatin1(c.Answer).isEmpty()
            ? listening
            : listening + QStringLiteral("; ") + QString::fromLatin1(c.Answer);
        EXPECT_EQ(server.Command(QString::fromLatin1(c.Command)).toStdString(), expected.toStdString()) << c.Command;
    }

    EXPECT_EQ(server.Command(QStringLiteral("stop")).toStdString(), "stopped");
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(server.Command(QStringLiteral("start")).toStdString(), listening.toStdString());
    EXPECT_EQ(Run(api.GetProfilesAsync()).size(), 4u);

    for (const char* wrong : {"slow", "slow fast", "fail 42", "fail 500 /a /b", "explode", "stop now"}) {
        EXPECT_TRUE(server.Command(QString::fromLatin1(wrong)).startsWith(QStringLiteral("not understood: "))) << wrong;
    }
    EXPECT_EQ(server.Command(QStringLiteral("help")), SampleServer::Help());
}

} // namespace
} // namespace Quorvex::Testing
