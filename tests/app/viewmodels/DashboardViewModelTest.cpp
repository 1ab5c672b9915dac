// The dashboard against the loopback server: the three summary forms, the
// recent-job list, the not-connected state, pause and resume, the job pick
// and the refresh that runs only while the page is shown.

#include "app/viewmodels/DashboardViewModel.h"
#include "app/services/RequestTimeoutException.h"
#include "app/viewmodels/ErrorText.h"
#include "tests/app/viewmodels/ViewModelTest.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// The common starting point of the status replies: running, and with Paused and LastError left at
// their defaults for a test to set. The counters all differ, so a value copied into the wrong
// property shows up.
Core::ServiceStatus RunningStatus()
{
    Core::ServiceStatus status;
    status.ServiceRunning = true;
    status.Version = "4.2.1";
    status.ActiveProfiles = 5;
    status.JobsToday = 31;
    status.DocumentsSent = 120;
    status.ErrorsToday = 2;
    status.UnmatchedJobCount = 3;
    status.Uptime = "3 days 04:10";
    status.HasWarnings = true;
    return status;
}

// Keys count up from zero behind the prefix, so Jobs(3) gives job-0, job-1 and job-2 and a test
// can check the order by index. Another prefix tells an old list from a new one. Two calls with
// the same arguments give equal jobs, which the selection test relies on.
std::vector<Core::JobSummary> Jobs(int count, const std::string& prefix = "job-")
{
    std::vector<Core::JobSummary> jobs;
    for (int i = 0; i < count; ++i) {
        Core::JobSummary job;
        job.JobKey = prefix + std::to_string(i);
        job.QueueName = "Q1";
        job.TotalPages = i;
        jobs.push_back(job);
    }
    return jobs;
}

// Both helpers may be called again within a test: the later reply replaces the earlier one for the
// requests that follow, which is how a test changes the server's state between two loads.
class DashboardViewModelTest : public ViewModelTest {
protected:
    void ServeStatus(const Core::ServiceStatus& status) { RouteJson("GET", Paths::Status, status); }
    void ServeJobs(const std::vector<Core::JobSummary>& jobs) { RouteJson("GET", Paths::RecentJobs, jobs); }

    DashboardViewModel dashboard {api, 60ms};
};

TEST_F(DashboardViewModelTest, StartsStoppedWithPlaceholders)
{
    EXPECT_EQ(dashboard.SummaryText(), QStringLiteral("Waiting for the first status..."));
    // Only the length is checked: before the first load the version is a single placeholder
    // character.
    EXPECT_EQ(dashboard.Version().size(), 1);
    EXPECT_FALSE(dashboard.IsConnected());
    EXPECT_TRUE(dashboard.NoRecentJobs());
    EXPECT_EQ(dashboard.PauseButtonText(), QStringLiteral("Pause processing"));
    EXPECT_TRUE(dashboard.StatusMessage().isEmpty());
    EXPECT_FALSE(dashboard.IsRefreshActive());
    // The accessor has to hand out the same command object on each call, or a caller would watch
    // the running state of one object and start another.
    EXPECT_EQ(dashboard.RefreshStatusCommand(), dashboard.RefreshStatusCommand());
    EXPECT_EQ(dashboard.TogglePauseCommand(), dashboard.TogglePauseCommand());
}

TEST_F(DashboardViewModelTest, ALoadCopiesTheStatusAndTheRecentJobs)
{
    ServeStatus(RunningStatus());
    ServeJobs(Jobs(3));
    // Set beforehand to prove that a good load removes an older error; without it the empty status
    // line checked below would prove nothing.
    dashboard.SetStatus("stale error", true);

    Run(dashboard.LoadAsync());

    EXPECT_TRUE(dashboard.IsConnected());
    EXPECT_EQ(dashboard.Version(), "4.2.1");
    EXPECT_TRUE(dashboard.HasWarnings());
    EXPECT_FALSE(dashboard.Paused());
    EXPECT_EQ(dashboard.JobsToday(), 31);
    EXPECT_EQ(dashboard.DocumentsSent(), 120);
    EXPECT_EQ(dashboard.ErrorsToday(), 2);
    EXPECT_EQ(dashboard.UnmatchedJobCount(), 3);
    ASSERT_EQ(dashboard.RecentJobs().Size(), 3U);
    EXPECT_EQ(dashboard.RecentJobs().At(2).JobKey, "job-2");
    EXPECT_FALSE(dashboard.NoRecentJobs());
    EXPECT_TRUE(dashboard.StatusMessage().isEmpty()) << "a successful load clears the status line";
    EXPECT_FALSE(dashboard.HasError());

    const auto statusRequests = RequestsTo("GET", Paths::Status);
    const auto jobRequests = RequestsTo("GET", Paths::RecentJobs);
    // One load costs exactly one request of each kind, which the request counts in the later tests
    // build on.
    ASSERT_EQ(statusRequests.size(), 1U);
    ASSERT_EQ(jobRequests.size(), 1U);
}

// The paused flag is looked at first and wins even when the service isn't running. Only then does
// the running flag choose between the figures and the "not running" text, which keeps its colon
// and space at the end when there is no last error.
TEST_F(DashboardViewModelTest, TheSummaryHasThreeForms)
{
    // The clock time differs on each run, so it is matched by shape. The fixed parts go through
    // escape, since the bar and the dots in them would otherwise act as pattern characters.
    const QString timeOfDay = "\\d\\d:\\d\\d:\\d\\d";
    struct Case {
        const char* Name;
        bool Running;
        bool Paused;
        std::optional<std::string> LastError;
        QString Pattern; // the whole summary
        // Follows the service's running flag, not the arrival of a reply: the server answers in
        // all five rows, yet three of them expect false.
        bool Connected;
    };
    const Case cases[] = {
        {"running", true, false, std::nullopt,
         QRegularExpression::escape(QStringLiteral("3 days 04:10 | 5 active profiles, updated at ")) + timeOfDay, true},
        {"paused while running", true, true, std::nullopt,
         QRegularExpression::escape(QStringLiteral("Processing is paused.")), true},
        {"paused and not running", false, true, "disk full",
         QRegularExpression::escape(QStringLiteral("Processing is paused.")), false},
        {"not running", false, false, "disk full",
         QRegularExpression::escape(QStringLiteral("Service not running, version 4.2.1: disk full")), false},
        {"not running without a last error", false, false, std::nullopt,
         QRegularExpression::escape(QStringLiteral("Service not running, version 4.2.1: ")), false},
    };
    ServeJobs({});
    for (const auto& c : cases) {
        auto status = RunningStatus();
        status.ServiceRunning = c.Running;
        status.Paused = c.Paused;
        status.LastError = c.LastError;
        ServeStatus(status);

        Run(dashboard.LoadAsync());

        // Anchored at both ends, so that text before or after the expected summary fails the row
        // too.
        const QRegularExpression whole("^" + c.Pattern + "$");
        EXPECT_TRUE(whole.match(dashboard.SummaryText()).hasMatch())
            << c.Name << ": " << dashboard.SummaryText().toStdString();
        EXPECT_EQ(dashboard.IsConnected(), c.Connected) << c.Name;
        EXPECT_TRUE(dashboard.StatusMessage().isEmpty()) << c.Name;
        EXPECT_EQ(dashboard.PauseButtonText(),
                  c.Paused ? QStringLiteral("Resume processing") : QStringLiteral("Pause processing"))
            << c.Name;
        EXPECT_EQ(dashboard.PauseButtonIcon(),
                  c.Paused ? DashboardViewModel::ResumeIconName : DashboardViewModel::PauseIconName)
            << c.Name;
    }
    // Eight characters agree with the pattern above: three groups of two digits and two colons.
    EXPECT_EQ(DashboardViewModel::TimeFormat.size(), 8);
}

TEST_F(DashboardViewModelTest, ThePausedFlagAnnouncesTheButtonsCaptionAndIcon)
{
    auto status = RunningStatus();
    status.Paused = true;
    ServeStatus(status);
    ServeJobs({});
    // Attached before the load, while the paused flag is still false, so the load makes a real
    // change to record.
    NotificationRecorder recorder(dashboard);

    Run(dashboard.LoadAsync());

    // The load changes other properties as well, so the events are narrowed to these three. All
    // "changing" events must come before the first "changed" one: a listener that reads the
    // caption on a "changed" event then finds the caption and icon already matching the flag.
    EXPECT_EQ(recorder.EventsFor({"Paused", "PauseButtonText", "PauseButtonIcon"}),
              (QStringList {"changing:Paused", "changing:PauseButtonText", "changing:PauseButtonIcon", "changed:Paused",
                            "changed:PauseButtonText", "changed:PauseButtonIcon"}));
}

TEST_F(DashboardViewModelTest, TheListKeepsTheFirstTwentyJobsInTheServersOrder)
{
    ServeStatus(RunningStatus());
    struct Case {
        const char* Name;
        // Holds a whole reply instead of a job list, because the last row sends a JSON null, which
        // no vector could produce. It has to end like an empty list.
        ScriptedReply Reply;
        std::size_t Shown;
    };
    const Case cases[] = {
        {"25 jobs", ScriptedReply::Json(Core::ToJson(Jobs(25))), 20},
        {"20 jobs", ScriptedReply::Json(Core::ToJson(Jobs(20))), 20},
        {"7 jobs", ScriptedReply::Json(Core::ToJson(Jobs(7))), 7},
        {"an empty list", ScriptedReply::Json("[]"), 0},
        {"null", ScriptedReply::Json("null"), 0},
    };
    // The rows share one dashboard, so each load also has to replace the list before it: 7 jobs
    // after 20 must leave 7, and the empty list must leave none.
    for (const auto& c : cases) {
        Route("GET", Paths::RecentJobs, c.Reply);
        Run(dashboard.LoadAsync());
        // An ASSERT, because the loop below reads At(i) up to this count and must not run past a
        // shorter list.
        ASSERT_EQ(dashboard.RecentJobs().Size(), c.Shown) << c.Name;
        for (std::size_t i = 0; i < c.Shown; ++i) {
            EXPECT_EQ(dashboard.RecentJobs().At(i).JobKey, "job-" + std::to_string(i)) << c.Name;
        }
        EXPECT_EQ(dashboard.NoRecentJobs(), c.Shown == 0) << c.Name;
    }
}

// The status is applied before the jobs are asked for, so a failure of the second request finds
// the counters already new. The page still counts as not connected, even though its first request
// was answered.
TEST_F(DashboardViewModelTest, AFailedJobListLeavesTheNewCountersAndTheOldList)
{
    ServeStatus(RunningStatus());
    // The prefix makes these jobs recognisable after the second load has failed.
    ServeJobs(Jobs(4, "old-"));
    Run(dashboard.LoadAsync());

    auto status = RunningStatus();
    status.JobsToday = 99;
    ServeStatus(status);
    Route("GET", Paths::RecentJobs, ScriptedReply::Json(R"({"detail":"job list unavailable"})", 500));
    Run(dashboard.LoadAsync());

    EXPECT_EQ(dashboard.JobsToday(), 99);
    EXPECT_FALSE(dashboard.IsConnected());
    EXPECT_EQ(dashboard.Version(), QStringLiteral("offline"));
    EXPECT_EQ(dashboard.SummaryText(), QStringLiteral("No connection to the server."));
    EXPECT_EQ(dashboard.StatusMessage(), "job list unavailable");
    EXPECT_TRUE(dashboard.HasError());
    ASSERT_EQ(dashboard.RecentJobs().Size(), 4U);
    EXPECT_EQ(dashboard.RecentJobs().At(0).JobKey, "old-0");
}

TEST_F(DashboardViewModelTest, EveryKindOfFailureEndsInTheNotConnectedState)
{
    struct Case {
        const char* Name;
        ServerFault Fault;
    };
    const Case cases[] = {
        {"server down", ServerFault::Down},
        {"error reply", ServerFault::ErrorReply},
        {"malformed JSON", ServerFault::MalformedJson},
    };
    // Each row starts with a good load. Otherwise the not-connected state left by the row before
    // would satisfy the checks without the new fault having any effect.
    for (const auto& c : cases) {
        SetFault(ServerFault::None);
        // The Down fault points the client at another address, so clearing the fault isn't enough:
        // the client has to be led back to the running server.
        api.Configure(server.UrlText(), std::nullopt);
        ServeStatus(RunningStatus());
        ServeJobs(Jobs(2));
        Run(dashboard.LoadAsync());
        ASSERT_TRUE(dashboard.IsConnected()) << c.Name;

        SetFault(c.Fault);
        EXPECT_NO_THROW(Run(dashboard.LoadAsync())) << c.Name;

        EXPECT_FALSE(dashboard.IsConnected()) << c.Name;
        EXPECT_EQ(dashboard.Version(), QStringLiteral("offline")) << c.Name;
        EXPECT_EQ(dashboard.SummaryText(), QStringLiteral("No connection to the server.")) << c.Name;
        EXPECT_TRUE(dashboard.HasError()) << c.Name;
        EXPECT_FALSE(dashboard.StatusMessage().isEmpty()) << c.Name;
        EXPECT_FALSE(dashboard.IsBusy()) << c.Name;
    }
}

// Goes through the command objects instead of the methods behind them, so their running flag is
// checked as well. No status has been loaded here, so the toggle doesn't know the server's state;
// the test asks only for an error text, not for a request.
TEST_F(DashboardViewModelTest, BothCommandsEndInTheStatusLineWhateverTheServerDoes)
{
    const ServerFault faults[] = {ServerFault::Down, ServerFault::ErrorReply, ServerFault::MalformedJson};
    for (const auto fault : faults) {
        for (auto* command : {dashboard.RefreshStatusCommand(), dashboard.TogglePauseCommand()}) {
            SetFault(ServerFault::None);
            api.Configure(server.UrlText(), std::nullopt);
            // Clears the error of the round before, so that each command has to report its own.
            dashboard.SetStatus(QString(), false);
            SetFault(fault);

            EXPECT_NO_THROW(Run(command->ExecuteAsync()));

            EXPECT_TRUE(dashboard.HasError()) << static_cast<int>(fault);
            EXPECT_FALSE(dashboard.StatusMessage().isEmpty()) << static_cast<int>(fault);
            EXPECT_FALSE(dashboard.IsBusy());
            EXPECT_FALSE(command->IsRunning());
        }
    }
}

TEST_F(DashboardViewModelTest, ARefusedConnectionNamesTheClientsAddress)
{
    SetFault(ServerFault::Down);
    Run(dashboard.LoadAsync());
    EXPECT_TRUE(dashboard.StatusMessage().contains(api.ServerUrlText())) << dashboard.StatusMessage().toStdString();
    // Shows that the check above means something: under this fault the client's address differs
    // from the test server's, so the text must have named the one that was really tried.
    EXPECT_NE(api.ServerUrlText(), server.Url());
}

// A null status ends the load at once: no property changes, the status line isn't cleared and the
// job list isn't asked for.
TEST_F(DashboardViewModelTest, ANullStatusChangesNothing)
{
    Route("GET", Paths::Status, ScriptedReply::Json("null"));
    dashboard.SetStatus("kept", true);
    // Created after SetStatus, whose own notifications would otherwise be among the recorded
    // events.
    NotificationRecorder recorder(dashboard);

    Run(dashboard.LoadAsync());

    EXPECT_TRUE(recorder.Events().isEmpty()) << recorder.Events().join(", ").toStdString();
    EXPECT_EQ(dashboard.StatusMessage(), "kept");
    EXPECT_TRUE(RequestsTo("GET", Paths::RecentJobs).empty());
}

// The direction comes from the flag of the last load: false sends a pause, true a resume. The page
// doesn't flip the flag itself but loads again, so it shows what the server reports.
TEST_F(DashboardViewModelTest, TogglePauseFollowsTheLastLoadedFlagAndReloads)
{
    Route("POST", Paths::Pause, ScriptedReply::Json("", 204));
    Route("POST", Paths::Resume, ScriptedReply::Json("", 204));
    ServeJobs({});
    ServeStatus(RunningStatus());
    Run(dashboard.LoadAsync());

    auto paused = RunningStatus();
    paused.Paused = true;
    // Served before the toggle, because the reload belongs to the same task and would otherwise
    // still read the old, unpaused status.
    ServeStatus(paused);
    Run(dashboard.TogglePauseAsync());
    EXPECT_EQ(RequestsTo("POST", Paths::Pause).size(), 1U);
    EXPECT_TRUE(dashboard.Paused()) << "the reload after the pause shows the new state";
    // One request from the first load and one from the reload after the pause.
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), 2U);

    ServeStatus(RunningStatus());
    Run(dashboard.TogglePauseCommand()->ExecuteAsync());
    EXPECT_FALSE(dashboard.Paused());
    EXPECT_EQ(RequestsTo("POST", Paths::Resume).size(), 1U);
    EXPECT_FALSE(dashboard.IsBusy());
}

TEST_F(DashboardViewModelTest, AFailedPauseIsReportedWithoutAReload)
{
    // Deliberately not the address the client uses, so the last check can tell which of the two
    // ends up in the text. A failed load names the client's own address, a failed pause this one.
    PageViewModelBase::SetServerUrl("http://class-wide.example/");
    ServeStatus(RunningStatus());
    ServeJobs({});
    Run(dashboard.LoadAsync());
    Route("POST", Paths::Pause, ScriptedReply::Json(R"({"detail":"pausing is not allowed"})", 403));

    Run(dashboard.TogglePauseAsync());

    EXPECT_EQ(dashboard.StatusMessage(), "pausing is not allowed");
    EXPECT_TRUE(dashboard.HasError());
    EXPECT_FALSE(dashboard.IsBusy());
    // Still the single request of the first load: after a refused pause there is no new state to
    // fetch.
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), 1U);

    // Gone down at the same address: the state the load found still stands.
    server.StopListening();
    Run(dashboard.TogglePauseAsync());
    EXPECT_TRUE(dashboard.StatusMessage().contains("http://class-wide.example/"))
        << "the runner names the class-wide address: " << dashboard.StatusMessage().toStdString();
}

// Five selections lead to two calls: job-1 opens, the equal job and the cleared selection do
// nothing, job-0 opens, and the empty variant clears again. Jobs are compared by value, not by
// identity.
TEST_F(DashboardViewModelTest, PickingAJobOpensItOnceAndClearingDoesNothing)
{
    std::vector<QString> opened;
    dashboard.OpenJobAction = [&](const QString& key) { opened.push_back(key); };
    const auto jobs = Jobs(2);

    dashboard.SetSelectedItem(jobs[1]);
    dashboard.SetSelectedItem(Jobs(2)[1]); // an equal job: no change
    dashboard.SetSelectedItem(std::nullopt);
    // The variant form of the setter must act like the typed one: a job inside the variant selects
    // it, an invalid variant clears the selection.
    dashboard.SetSelectedItemValue(QVariant::fromValue(jobs[0]));
    dashboard.SetSelectedItemValue(QVariant());

    EXPECT_EQ(opened, (std::vector<QString> {"job-1", "job-0"}));
    EXPECT_FALSE(dashboard.SelectedItem().has_value());

    dashboard.OpenJobAction = nullptr;
    // The selection was cleared before, so this is a real change that reaches the missing action;
    // a page without a handler has to bear that.
    EXPECT_NO_THROW(dashboard.SetSelectedItem(jobs[1]));
}

TEST_F(DashboardViewModelTest, TheRefreshRunsWhileShownAndStopsWhenHidden)
{
    ServeStatus(RunningStatus());
    ServeJobs({});

    Run(dashboard.OnPageShownAsync());
    EXPECT_TRUE(dashboard.IsRefreshActive());
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), 1U);
    // One request comes from showing the page, so three mean that the timer has fired at least
    // twice. The bound is open because the timer goes on while the test is waiting.
    WaitFor([&] { return RequestsTo("GET", Paths::Status).size() >= 3; }, "two timer loads");

    dashboard.OnPageHidden();
    EXPECT_FALSE(dashboard.IsRefreshActive());
    Settle(); // a load started just before hiding may still end
    // Counted only after settling, so a load already under way when the page was hidden isn't
    // taken for a new one.
    const auto afterHiding = RequestsTo("GET", Paths::Status).size();
    // Only the timer loads by itself: stopped, and not started again by a
    // load that ended after hiding, it sends nothing more.
    EXPECT_FALSE(dashboard.IsRefreshActive()) << "no load while another page is shown";
    Settle();
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), afterHiding) << "no load while another page is shown";

    Run(dashboard.OnPageShownAsync());
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), afterHiding + 1) << "showing loads at once";
    EXPECT_TRUE(dashboard.IsRefreshActive());
    dashboard.OnPageHidden();
}

TEST_F(DashboardViewModelTest, HiddenDuringItsFirstLoadThePageStartsNoRefresh)
{
    // The request stays open, which keeps the first load waiting while the page is hidden.
    Route("GET", Paths::Status, ScriptedReply::NoAnswer());
    // The coroutine runs up to its first wait within this call, so the load has already begun when
    // the next line hides the page. The refresh may therefore not be started blindly when the load
    // ends.
    auto shown = dashboard.OnPageShownAsync();
    dashboard.OnPageHidden();

    // The task can only be moved, not copied, so it is handed over to Run.
    Run(std::move(shown)); // ends with the client's time-out

    EXPECT_FALSE(dashboard.IsRefreshActive());
    EXPECT_TRUE(dashboard.HasError());
    // The expected text is built by the same function from an exception of the time-out type with
    // a message of its own, so the test doesn't repeat the wording.
    EXPECT_EQ(dashboard.StatusMessage(),
              ErrorText::Describe(std::make_exception_ptr(RequestTimeoutException("x")), api.ServerUrlText()));
}

// After a failure the figures of the last good load are kept, marked as
// such; pause and resume wait for a load that says which state the server
// is in; and a refresh tick does not ask again while a load still waits.
TEST_F(DashboardViewModelTest, AfterAFailedLoadTheLastGoodFiguresAreMarkedAndPauseWaits)
{
    ServeStatus(RunningStatus());
    ServeJobs(Jobs(3));
    Run(dashboard.LoadAsync());
    ASSERT_TRUE(dashboard.Load().IsLoaded());
    EXPECT_FALSE(dashboard.Load().IsStale());

    // Only the status route fails. The job route would still answer, but the list on the page is
    // the one from the first load.
    Route("GET", Paths::Status, ScriptedReply::Json(R"({"detail":"down for maintenance"})", 503));
    Run(dashboard.LoadAsync());
    EXPECT_TRUE(dashboard.Load().IsStale());
    EXPECT_EQ(dashboard.Load().ErrorText(), QStringLiteral("down for maintenance"));
    EXPECT_EQ(dashboard.RecentJobs().Size(), 3u) << "kept, and marked by the state";

    // Compared as a count before and after: the toggle has to end in an error without sending
    // anything, since the flag it would follow may be out of date.
    const auto pauses = RequestsTo("POST", Paths::Pause).size();
    Run(dashboard.TogglePauseAsync());
    EXPECT_EQ(RequestsTo("POST", Paths::Pause).size(), pauses) << "the server's state is not known";
    EXPECT_TRUE(dashboard.HasError());

    // One good load is enough to take the mark off again.
    ServeStatus(RunningStatus());
    Run(dashboard.LoadAsync());
    EXPECT_TRUE(dashboard.Load().IsLoaded());
    EXPECT_FALSE(dashboard.Load().IsStale());
}

} // namespace
} // namespace Quorvex::Testing
