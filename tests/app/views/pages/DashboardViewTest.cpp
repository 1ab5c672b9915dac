// The dashboard view in a real scene: what the server sent shows in the
// header, the tiles and the recent-job list; the error and warning boxes
// follow the view model's flags; the buttons run their commands; a picked
// row reaches the view model and the view model's selection reaches the list.

#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/PageTitles.h"
#include "tests/app/views/pages/ViewTest.h"

#include <QQmlProperty>

#include <algorithm>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// The counts differ from one another, so a tile bound to the wrong field shows up. HasWarnings is
// set, so a loaded view is expected to show the warning box.
Core::ServiceStatus RunningStatus(bool paused = false)
{
    Core::ServiceStatus status;
    status.ServiceRunning = true;
    status.Version = "4.2.1";
    status.ActiveProfiles = 5;
    status.JobsToday = 31;
    status.DocumentsSent = 120;
    status.ErrorsToday = 2;
    status.UnmatchedJobCount = 0;
    status.Uptime = "3 days 04:10";
    status.HasWarnings = true;
    status.Paused = paused;
    return status;
}

// Each job carries its index in its key, queue, user and title, and adds it to its counts and
// minute: job 1 is INVOICES-1 with 11 pages, processed at 14:06. Minutes are 5 + i, which stays a
// valid time up to a count of 55.
std::vector<Core::JobSummary> Jobs(int count)
{
    std::vector<Core::JobSummary> jobs;
    for (int i = 0; i < count; ++i) {
        Core::JobSummary job;
        job.JobKey = "job-" + std::to_string(i);
        job.QueueName = "INVOICES-" + std::to_string(i);
        job.User = "clerk" + std::to_string(i);
        job.Title = "Monthly statement " + std::to_string(i);
        job.TotalPages = 10 + i;
        job.DocumentCount = 2 + i;
        job.Status = "Completed";
        job.ProcessedAt = Core::MakeDateTime(2024, 6, 3, 14, 5 + i);
        jobs.push_back(job);
    }
    return jobs;
}

class DashboardViewTest : public ViewTest {
protected:
    // Unload runs here because dashboard, a member of this class, is already gone by the time the
    // base class is destroyed.
    ~DashboardViewTest() override { Unload(); }

    // Sets both replies a load needs; a test that changes one later routes that path again.
    void Serve(const Core::ServiceStatus& status, const std::vector<Core::JobSummary>& jobs)
    {
        RouteJson("GET", Paths::Status, status);
        RouteJson("GET", Paths::RecentJobs, jobs);
    }

    // Shows the view and lets it load what the server has.
    void ShowLoaded()
    {
        ASSERT_NE(Load(&dashboard), nullptr);
        Run(dashboard.LoadAsync());
        Settle();
    }

    [[nodiscard]] std::vector<QQuickItem*> Rows() const { return FindAll("jobRow"); }
    // The lookup starts at the card, and in TileValue at the tile, because the tiles share the
    // name "value" for their numbers.
    [[nodiscard]] QQuickItem* List() const { return FindIn(Get("recentJobsCard"), "list"); }
    [[nodiscard]] QString TileValue(const char* tile) const { return Text(FindIn(Get(tile), "value")); }

    DashboardViewModel dashboard {api, std::chrono::hours {1}};
};

// No route is set and LoadAsync is not run, so what shows comes from the view model's starting
// values alone.
TEST_F(DashboardViewTest, BeforeTheFirstLoadShowsTheInitialState)
{
    ASSERT_NE(Load(&dashboard), nullptr);

    EXPECT_EQ(Text(Get("pageTitle")), PageTitles::Dashboard());
    EXPECT_EQ(Text(Get("pageHint")), QStringLiteral("Waiting for the first status..."));
    for (const char* tile : {"jobsTodayTile", "documentsSentTile", "errorsTodayTile", "unmatchedTile"}) {
        EXPECT_EQ(TileValue(tile), QStringLiteral("0")) << tile;
    }
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(Get("noRecentJobs")));
    EXPECT_TRUE(Shown(Get("columnHeadings")));
    EXPECT_FALSE(Shown(Get("warningBox")));
    EXPECT_FALSE(Shown(Get("errorBox")));
    EXPECT_EQ(Text(FindIn(Get("pauseButton"), "caption")), QStringLiteral("Pause processing"));
    SaveScreenshot(QStringLiteral("dashboard-empty"));
}

TEST_F(DashboardViewTest, RefreshShowsTheStatusAndTheJobsTheServerSent)
{
    Serve(RunningStatus(), Jobs(3));
    ASSERT_NE(Load(&dashboard), nullptr);

    Click(Get("refreshButton"));
    // The click only starts the load; the rows arrive later, and the checks below need them in
    // place.
    WaitFor([this] { return Rows().size() == 3; }, "three rows");

    // One request in total: loading the view sent none, and the click sent just one.
    EXPECT_EQ(RequestsTo("GET", Paths::Status).size(), 1u);
    EXPECT_EQ(Text(Get("pageHint")), dashboard.SummaryText());
    // The summary check alone would pass with any text the view model makes; this one ties it to
    // the Uptime that was sent.
    EXPECT_TRUE(Text(Get("pageHint")).startsWith(QStringLiteral("3 days 04:10")));
    EXPECT_EQ(TileValue("jobsTodayTile"), QStringLiteral("31"));
    EXPECT_EQ(TileValue("documentsSentTile"), QStringLiteral("120"));
    EXPECT_EQ(TileValue("errorsTodayTile"), QStringLiteral("2"));
    EXPECT_EQ(TileValue("unmatchedTile"), QStringLiteral("0"));
    EXPECT_FALSE(Shown(Get("noRecentJobs")));
    EXPECT_TRUE(Shown(Get("warningBox")));
    EXPECT_FALSE(Shown(Get("errorBox")));

    // Rows in the server's order, the time column in hours and minutes.
    const auto rows = Rows();
    // Sorted by y, because the order in which FindAll returns rows need not be the order on
    // screen.
    std::vector<std::pair<qreal, QQuickItem*>> byPosition;
    for (QQuickItem* row : rows) {
        byPosition.emplace_back(row->y(), row);
    }
    std::sort(byPosition.begin(), byPosition.end());
    for (int i = 0; i < 3; ++i) {
        QQuickItem* row = byPosition[static_cast<std::size_t>(i)].second;
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(FindIn(row, "queueCell")), QStringLiteral("INVOICES-%1").arg(i));
        EXPECT_EQ(Text(FindIn(row, "titleCell")), QStringLiteral("Monthly statement %1").arg(i));
        // Minutes are 5 + i, so the rows read 14:05, 14:06 and 14:07; the fixed 0 in the pattern
        // fits up to i = 4.
        EXPECT_EQ(Text(FindIn(row, "timeCell")), QStringLiteral("14:0%1").arg(5 + i));
    }
}

TEST_F(DashboardViewTest, LongTitlesAreCutWithinTheirColumn)
{
    auto jobs = Jobs(1);
    jobs[0].Title = std::string(400, 'W');
    Serve(RunningStatus(), jobs);
    ShowLoaded();

    QQuickItem* row = Rows().at(0);
    QQuickItem* title = FindIn(row, "titleCell");
    QQuickItem* time = FindIn(row, "timeCell");
    EXPECT_TRUE(title->property("truncated").toBool());
    // The cut title ends before the fixed columns on its right begin.
    EXPECT_LE(title->mapToItem(row, QPointF(title->width(), 0)).x(), time->mapToItem(row, QPointF(0, 0)).x());
    EXPECT_DOUBLE_EQ(time->width(), 70.0);
    EXPECT_DOUBLE_EQ(FindIn(row, "queueCell")->width(), 140.0);
}

// A good load comes first, so the failure has a warning and two rows to leave standing.
TEST_F(DashboardViewTest, AFailedLoadShowsTheErrorUnderTheWarning)
{
    Serve(RunningStatus(), Jobs(2));
    ShowLoaded();
    ASSERT_TRUE(Shown(Get("warningBox")));

    // Routing the same path again replaces the good status; the jobs route still answers with its
    // two jobs.
    Route("GET", Paths::Status, ScriptedReply::Json(R"({"error":"The status is not available."})", 500));
    Click(Get("refreshButton"));
    WaitFor([this] { return Shown(Find("errorBox")); }, "the error box");

    QQuickItem* error = Get("errorBox");
    QQuickItem* warning = Get("warningBox");
    EXPECT_EQ(Text(error), dashboard.StatusMessage());
    EXPECT_TRUE(Text(error).contains(QStringLiteral("The status is not available.")));
    EXPECT_TRUE(Shown(warning));
    // Scene coordinates make the two comparable whatever their parents; the smaller y is higher
    // up.
    EXPECT_LT(warning->mapToScene({0, 0}).y(), error->mapToScene({0, 0}).y());
    EXPECT_EQ(Text(Get("pageHint")), QStringLiteral("No connection to the server."));
    // The jobs of the last good load stay listed, marked as such.
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(Shown(Get("staleNotice")));
    EXPECT_LT(Get("recentJobsCard")->opacity(), 1.0);
    EXPECT_LT(Get("tiles")->opacity(), 1.0);
    SaveScreenshot(QStringLiteral("dashboard-failed"));

    // A success text of a command is not shown: the dashboard has no success box.
    dashboard.SetStatus(QStringLiteral("done"), false);
    Settle();
    EXPECT_FALSE(Shown(Find("successBox")));
    // The new text has replaced the failure's, so the error box has to go as well.
    EXPECT_FALSE(Shown(Find("errorBox")));
}

TEST_F(DashboardViewTest, PickedRowsReachTheViewModelAndItsSelectionReachesTheList)
{
    const auto jobs = Jobs(3);
    Serve(RunningStatus(), jobs);
    // Collects the keys OpenJobAction is called with, so a missing, wrong or repeated call shows
    // up.
    std::vector<QString> opened;
    dashboard.OpenJobAction = [&opened](const QString& key) { opened.push_back(key); };
    ShowLoaded();
    ASSERT_EQ(Rows().size(), 3u);
    QQuickItem* list = List();
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);

    QQuickItem* second = nullptr;
    // The row is matched by its index property, since its position in Rows() need not be its place
    // in the list.
    for (QQuickItem* row : Rows()) {
        if (row->property("index").toInt() == 1) {
            second = row;
        }
    }
    Click(second);
    ASSERT_TRUE(dashboard.SelectedItem().has_value());
    EXPECT_EQ(*dashboard.SelectedItem(), jobs[1]);
    EXPECT_EQ(opened, std::vector<QString> {QStringLiteral("job-1")});
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(second->property("selected").toBool());

    // The view model's choice moves the list; none clears it.
    dashboard.SetSelectedItem(jobs[2]);
    Settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), 2);
    dashboard.SetSelectedItem(std::nullopt);
    Settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);

    // A reload that lists the selected job again keeps it selected.
    dashboard.SetSelectedItem(jobs[0]);
    Run(dashboard.LoadAsync());
    Settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
}

TEST_F(DashboardViewTest, PauseButtonRunsItsCommandAndFollowsThePausedFlag)
{
    Serve(RunningStatus(false), Jobs(1));
    Route("POST", Paths::Pause, ScriptedReply::Json("{}"));
    ShowLoaded();
    QQuickItem* pause = Get("pauseButton");
    EXPECT_EQ(Text(FindIn(pause, "caption")), QStringLiteral("Pause processing"));
    EXPECT_EQ(pause->property("iconName").toString(), DashboardViewModel::PauseIconName);

    // The server pauses; the reload after the command reports it.
    RouteJson("GET", Paths::Status, RunningStatus(true));
    // The changed status has to be routed before this click, since the command reloads it after
    // the POST.
    Click(pause);
    // The flag changes first and the button's text and icon follow, hence the Settle after the
    // wait.
    WaitFor([this] { return dashboard.Paused(); }, "the paused state");
    Settle();
    EXPECT_EQ(RequestsTo("POST", Paths::Pause).size(), 1u);
    EXPECT_EQ(Text(FindIn(pause, "caption")), QStringLiteral("Resume processing"));
    EXPECT_EQ(pause->property("iconName").toString(), DashboardViewModel::ResumeIconName);
    EXPECT_EQ(Text(Get("pageHint")), QStringLiteral("Processing is paused."));

    // A failed resume shows its message in the error box.
    Route("POST", Paths::Resume, ScriptedReply::Json(R"({"error":"Resume refused."})", 500));
    // The button now stands for resuming, so this second click has to post to Resume; a Pause
    // request would not bring the error.
    Click(pause);
    WaitFor([this] { return Shown(Find("errorBox")); }, "the error box");
    EXPECT_TRUE(Text(Get("errorBox")).contains(QStringLiteral("Resume refused.")));
}

// The attention tile's number takes the error colour even at a count of 0, which RunningStatus
// sends; an ordinary tile is read as well to show that its number keeps the primary text colour.
TEST_F(DashboardViewTest, AttentionTileAndMutedTimesFollowTheTheme)
{
    Serve(RunningStatus(), Jobs(1));
    ShowLoaded();
    QQuickItem* border = Get("attentionBorder");
    QQuickItem* value = FindIn(Get("unmatchedTile"), "value");
    QQuickItem* time = FindIn(Rows().at(0), "timeCell");
    QQuickItem* other = FindIn(Get("jobsTodayTile"), "value");

    // A light and a dark theme in turn: a colour fixed at load time could match the first but
    // would not follow to the second.
    for (BuiltInTheme which : {BuiltInTheme::DefaultLight, BuiltInTheme::Dark3}) {
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(which));
        Settle();
        SCOPED_TRACE(static_cast<int>(which));
        const Theme& theme = *Theme::Instance();
        // border.color is a grouped property, which QObject::property cannot read by its dotted
        // name; QQmlProperty can.
        EXPECT_EQ(QQmlProperty::read(border, QStringLiteral("border.color")).value<QColor>(),
                  theme.AttentionBorderBrush());
        EXPECT_EQ(ColorOf(value), theme.ErrorForegroundBrush());
        EXPECT_EQ(ColorOf(other), theme.TextPrimaryBrush());
        EXPECT_EQ(ColorOf(time), theme.TextMutedBrush());
        if (theme.IsDark()) {
            SaveScreenshot(QStringLiteral("dashboard-dark"));
        }
    }
    // The theme is shared by the whole process, so the light one is put back for the tests that
    // follow.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
}

TEST_F(DashboardViewTest, NarrowWindowsWrapTheTiles)
{
    Serve(RunningStatus(), Jobs(4));
    ShowLoaded();
    SaveScreenshot(QStringLiteral("dashboard-wide"));
    const char* names[] = {"jobsTodayTile", "documentsSentTile", "errorsTodayTile", "unmatchedTile"};
    const qreal rowY = Get(names[0])->y();
    for (const char* name : names) {
        EXPECT_DOUBLE_EQ(Get(name)->y(), rowY) << name;
    }

    window.resize(640, 820);
    Settle();
    SaveScreenshot(QStringLiteral("dashboard-narrow"));
    // At 210 or more each, three tiles and two gaps of 18 need 666, more than the window's 640, so
    // the last tile must be on a lower row.
    EXPECT_GT(Get(names[3])->y(), rowY);
    for (const char* name : names) {
        EXPECT_GE(Get(name)->width(), 210.0) << name;
    }
    // 18 apart side by side.
    EXPECT_DOUBLE_EQ(Get(names[1])->x() - (Get(names[0])->x() + Get(names[0])->width()), 18.0);
}

} // namespace
} // namespace Quorvex::Testing
