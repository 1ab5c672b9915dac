// The job page as a person uses it: picking jobs and documents, leaving the
// page and coming back, reloading while the server moves, changes or drops
// the job, processing a job again, filtering, correcting a document. After
// each step the highlighted rows, the heading and the edit panel must show
// the view model's selection, and the next command must go to the server for
// the record on screen.

#include "tests/app/journeys/Journey.h"

#include "app/viewmodels/ItemDetailViewModel.h"

#include <QtCore/QFile>

#include <algorithm>

namespace Quorvex::Testing {
namespace {

class JobPageJourney : public Journey {
protected:
    ItemDetailViewModel& Vm() const { return *Shell().ItemDetail(); }

    // The job page after its list and the first job's detail have loaded.
    void OpenJobPage()
    {
        Start();
        Navigate(PageIndex::Jobs);
        WaitForJobPage();
    }

    // Waits until the page has the server's list and the selected job's
    // detail, and nothing runs any more.
    void WaitForJobPage()
    {
        WaitFor(
            [&] {
                return !Vm().IsBusy() && Vm().Jobs().Size() == server.Data().Jobs.size() && Vm().SelectedItem() &&
                    Vm().Detail() && Vm().Detail()->Summary &&
                    Vm().Detail()->Summary->JobKey == Vm().SelectedItem()->JobKey;
            },
            "the job list and the selected job's detail");
        Settle();
    }

    [[nodiscard]] int ListedAt(const std::string& key) const
    {
        const auto& jobs = Vm().Jobs().Items();
        const auto found =
            std::find_if(jobs.begin(), jobs.end(), [&](const Core::JobSummary& job) { return job.JobKey == key; });
        return found == jobs.end() ? -1 : static_cast<int>(found - jobs.begin());
    }

    [[nodiscard]] std::string KeyAt(std::size_t position) const { return server.Data().Jobs.at(position).Key(); }

    // The job with this key is the one on screen: selected in the view
    // model, highlighted in the list, named by the heading, its documents
    // listed.
    void ExpectJobOnScreen(const std::string& key)
    {
        ASSERT_TRUE(Vm().SelectedItem().has_value());
        EXPECT_EQ(Vm().SelectedItem()->JobKey, key);
        const SampleJob* job = server.Data().FindJob(key);
        ASSERT_NE(job, nullptr);
        const int index = ListedAt(key);
        ASSERT_GE(index, 0);
        ExpectHighlight("jobList", index);
        if (QQuickItem* row = Row("jobList", index)) {
            EXPECT_EQ(Text(Item("jobQueue", row)), QString::fromStdString(*job->Summary.QueueName));
        }
        EXPECT_EQ(Text("jobTitle"), QString::fromStdString(*job->Summary.QueueName + " — " + *job->Summary.Title));
        const auto rows = Items("documentRow");
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(Text(Item("documentKey", rows.front())), QString::fromStdString(*job->Documents.front().Key));
    }

    // The document with this identifier is the one on screen: selected,
    // highlighted, and in the edit panel.
    void ExpectDocumentOnScreen(std::int64_t id)
    {
        ASSERT_TRUE(Vm().SelectedDocument().has_value());
        EXPECT_EQ(Vm().SelectedDocument()->Id, id);
        const Core::DocumentEntry* document = server.Data().FindDocument(id);
        ASSERT_NE(document, nullptr);
        const auto& listed = Vm().FilteredDocuments().Items();
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& d) { return d.Id == id; });
        ASSERT_NE(found, listed.end());
        ExpectHighlight("documentList", static_cast<int>(found - listed.begin()));
        EXPECT_TRUE(Shown("editPanel"));
        EXPECT_EQ(Text("editLabel"), QString::fromStdString("Recip. (" + *document->Key + "):"));
        EXPECT_EQ(Text("editBox"), QString::fromStdString(document->Recipients.value_or("")));
    }

    void ExpectNoDocumentOnScreen()
    {
        EXPECT_FALSE(Vm().SelectedDocument().has_value());
        ExpectHighlight("documentList", -1);
        EXPECT_FALSE(Shown("editPanel"));
    }

    // Clicks the list's reload button and waits for the reload to end.
    void Reload()
    {
        const std::size_t before = server.RequestsTo("GET", Paths::RecentJobs).size();
        Click("reloadButton");
        WaitFor([&] { return server.RequestsTo("GET", Paths::RecentJobs).size() > before; }, "the reload");
        WaitForJobPage();
    }

    // Exports the job data through the save picker; gives the job key the
    // download asked for.
    std::string ExportJobData()
    {
        saveChoice = TempPath(QStringLiteral("job-data.txt"));
        QFile::remove(*saveChoice);
        const std::size_t before = server.RequestCount();
        Click("exportJobDataButton");
        WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::JobData).empty() && !Vm().IsBusy(); },
                "the job data download");
        const auto downloads = server.RequestsSince(before, "GET", Paths::JobData);
        return downloads.empty() ? std::string() : SampleServer::LastSegment(downloads.back());
    }

    [[nodiscard]] std::string QueueOf(const std::string& key) { return *server.Data().FindJob(key)->Summary.QueueName; }

    // The first listed job (from the top) with at least this many documents
    // of which one has this status.
    [[nodiscard]] std::size_t JobWith(std::size_t documents, const std::string& status, std::size_t from = 0)
    {
        const auto& jobs = server.Data().Jobs;
        for (std::size_t i = from; i < jobs.size(); ++i) {
            const auto& list = jobs[i].Documents;
            if (list.size() >= documents &&
                std::any_of(list.begin(), list.end(), [&](const auto& d) { return d.Status == status; })) {
                return i;
            }
        }
        ADD_FAILURE() << "the sample data has no such job";
        return 0;
    }
};

TEST_F(JobPageJourney, APickedJobStaysOnScreenWhenThePersonLeavesAndComesBack)
{
    OpenJobPage();
    ExpectJobOnScreen(KeyAt(0));

    ClickRow("jobList", 1);
    WaitForJobPage();
    ExpectJobOnScreen(KeyAt(1));

    // Away to the dashboard and back: the page reloads and keeps the job.
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    ExpectJobOnScreen(KeyAt(1));

    // The keyboard moves on from the job on screen.
    PressKey(Item("list", Item("jobList")), Qt::Key_Down);
    WaitForJobPage();
    ExpectJobOnScreen(KeyAt(2));
    const auto details = server.RequestsTo("GET", Paths::JobDetail);
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(SampleServer::LastSegment(details.back()), KeyAt(2));

    // The export offers and downloads the data of the job on screen.
    EXPECT_EQ(ExportJobData(), KeyAt(2));
    ASSERT_FALSE(savePrompts.empty());
    EXPECT_EQ(savePrompts.back(), QString::fromStdString(QueueOf(KeyAt(2))) + ItemDetailViewModel::JobDataFileSuffix);

    // Down past the last row in view: the list scrolls along.
    for (int row = 3; row <= 12; ++row) {
        PressKey(Item("list", Item("jobList")), Qt::Key_Down);
    }
    WaitForJobPage();
    ExpectJobOnScreen(KeyAt(12));
    EXPECT_EQ(ExportJobData(), KeyAt(12));
}

TEST_F(JobPageJourney, AJobProcessedAgainIsFollowedToItsNewPlaceInTheList)
{
    OpenJobPage();
    ClickRow("jobList", 3);
    WaitForJobPage();
    const std::string key = KeyAt(3);
    ExpectJobOnScreen(key);

    // The server gives the job a new time and status and lists it first.
    const std::size_t before = server.RequestCount();
    Click("reprocessButton");
    WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::RecentJobs).empty(); },
            "the reload after processing again");
    WaitForJobPage();
    const auto reprocessed = server.RequestsSince(before, "POST", Paths::Reprocess);
    ASSERT_EQ(reprocessed.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(reprocessed[0]), key);
    ASSERT_EQ(ListedAt(key), 0);
    EXPECT_EQ(Vm().SelectedItem()->Status, SampleTexts::JobReprocessed);
    ExpectJobOnScreen(key);

    EXPECT_EQ(ExportJobData(), key);
    EXPECT_EQ(savePrompts.back(), QString::fromStdString(QueueOf(key)) + ItemDetailViewModel::JobDataFileSuffix);
}

TEST_F(JobPageJourney, AReloadFollowsTheJobWhereTheServerMovesOrChangesItAndFallsBackWhenItIsGone)
{
    OpenJobPage();
    ClickRow("jobList", 2);
    WaitForJobPage();
    const std::string key = KeyAt(2);

    server.Data().MoveJob(key, 5);
    Reload();
    ASSERT_EQ(ListedAt(key), 5);
    ExpectJobOnScreen(key);

    server.Data().FindJob(key)->Summary.Title = "Renamed on the server";
    Reload();
    ExpectJobOnScreen(key);
    EXPECT_TRUE(Text("jobTitle").endsWith(QStringLiteral("Renamed on the server")));

    // Moved far down: the list scrolls to it, also when the page is shown
    // again.
    server.Data().MoveJob(key, 25);
    Reload();
    ASSERT_EQ(ListedAt(key), 25);
    ExpectJobOnScreen(key);
    Navigate(PageIndex::Search);
    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    ExpectJobOnScreen(key);

    // Gone from the list: the page shows the first job, and acts on it.
    server.Data().RemoveJob(key);
    Reload();
    ExpectJobOnScreen(KeyAt(0));
    EXPECT_EQ(ExportJobData(), KeyAt(0));
}

TEST_F(JobPageJourney, ADocumentPickedStaysWithItsJobAndItsFilter)
{
    OpenJobPage();
    const std::size_t first = JobWith(4, SampleTexts::Failed);
    ASSERT_LT(first, 6u);
    ClickRow("jobList", static_cast<int>(first));
    WaitForJobPage();
    const SampleJob& job = server.Data().Jobs[first];
    ExpectNoDocumentOnScreen();

    // A failed document picked: the edit panel names it.
    const auto failed = std::find_if(job.Documents.begin(), job.Documents.end(),
                                     [](const auto& d) { return d.Status == SampleTexts::Failed; });
    const int failedRow = static_cast<int>(failed - job.Documents.begin());
    ClickRow("documentList", failedRow);
    ExpectDocumentOnScreen(failed->Id);

    // Filtered to failed documents it is still listed, so it stays picked;
    // filtered to delivered ones it is not, so nothing is picked.
    Choose(Item("filterBox"), ItemDetailViewModel::FailedOption);
    ExpectDocumentOnScreen(failed->Id);
    Choose(Item("filterBox"), ItemDetailViewModel::DeliveredOption);
    ExpectNoDocumentOnScreen();
    Choose(Item("filterBox"), ItemDetailViewModel::AllDocumentsOption);

    // Another job: the previous job's document goes with it.
    ClickRow("documentList", 0);
    ExpectDocumentOnScreen(job.Documents[0].Id);
    const std::size_t second = first == 0 ? 1 : 0;
    ClickRow("jobList", static_cast<int>(second));
    WaitForJobPage();
    ExpectJobOnScreen(KeyAt(second));
    ExpectNoDocumentOnScreen();

    // A correction goes to the document on screen.
    const auto& document = server.Data().Jobs[second].Documents.front();
    const std::int64_t id = document.Id;
    ClickRow("documentList", 0);
    ExpectDocumentOnScreen(id);
    const std::size_t before = server.RequestCount();
    Retype(Item("editBox"), QStringLiteral("orders@customer.example"));
    Click("saveTextButton");
    WaitFor([&] { return !server.RequestsSince(before, "POST", Paths::DocumentText).empty() && !Vm().IsBusy(); },
            "the correction");
    const auto corrections = server.RequestsSince(before, "POST", Paths::DocumentText);
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(corrections[0]), std::to_string(id));
    EXPECT_EQ(corrections[0].BodyJson().value("content", ""), "orders@customer.example");
    WaitForJobPage();
    // The documents were reloaded: what is highlighted is what is selected.
    if (Vm().SelectedDocument()) {
        ExpectDocumentOnScreen(Vm().SelectedDocument()->Id);
    } else {
        ExpectNoDocumentOnScreen();
    }
}

TEST_F(JobPageJourney, AJobPickedOnTheDashboardIsTheOneOnTheJobPage)
{
    Start();
    auto& dashboard = *Shell().Dashboard();
    ExpectHighlight("recentJobsCard", -1);

    // Nothing picked yet: shown again or refreshed, the list highlights
    // nothing.
    Navigate(PageIndex::Search);
    Navigate(PageIndex::Dashboard);
    WaitFor([&] { return !dashboard.RecentJobs().IsEmpty(); }, "the dashboard's list");
    ExpectHighlight("recentJobsCard", -1);
    const std::string moved = KeyAt(6);
    server.Data().MoveJob(moved, 0);
    Click("refreshButton");
    WaitFor([&] { return !dashboard.RecentJobs().IsEmpty() && dashboard.RecentJobs().At(0).JobKey == moved; },
            "the refreshed list");
    Settle();
    ExpectHighlight("recentJobsCard", -1);

    ClickRow("recentJobsCard", 4);
    WaitFor([&] { return Shell().SelectedPageIndex() == static_cast<int>(PageIndex::Jobs); }, "the job page");
    WaitFor([&] { return Vm().SelectedItem() && Vm().SelectedItem()->JobKey == KeyAt(4); }, "the job opened");
    WaitForJobPage();
    const std::string opened = KeyAt(4);
    ExpectJobOnScreen(opened);

    // Back on the dashboard, its list shows the dashboard's own selection:
    // the job picked there, listed again unchanged.
    const auto dashboardRow = [&] {
        if (!dashboard.SelectedItem()) {
            return -1;
        }
        const auto& jobs = dashboard.RecentJobs().Items();
        const auto found = std::find(jobs.begin(), jobs.end(), *dashboard.SelectedItem());
        return found == jobs.end() ? -1 : static_cast<int>(found - jobs.begin());
    };
    Navigate(PageIndex::Dashboard);
    WaitFor([&] { return !dashboard.RecentJobs().IsEmpty(); }, "the dashboard's list");
    Settle();
    ExpectHighlight("recentJobsCard", dashboardRow());

    // Processed again on the job page, the job comes back changed and first
    // in the list: the dashboard no longer has it picked.
    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    ExpectJobOnScreen(opened);
    Click("reprocessButton");
    WaitFor([&] { return Vm().SelectedItem() && Vm().SelectedItem()->Status == SampleTexts::JobReprocessed; },
            "the job processed again");
    WaitForJobPage();
    Navigate(PageIndex::Dashboard);
    WaitFor([&] { return !dashboard.RecentJobs().IsEmpty() && dashboard.RecentJobs().At(0).JobKey == opened; },
            "the dashboard's list");
    Settle();
    EXPECT_EQ(dashboardRow(), -1);
    ExpectHighlight("recentJobsCard", dashboardRow());
}

} // namespace
} // namespace Quorvex::Testing
