// A large reply reaches its page's list whole: one insertion for the rows,
// and the list's selection told where it is a few times, not once per row
// (a list view redoes its work for each such signal).

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"

#include "tests/app/viewmodels/PageTest.h"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Quorvex::Testing {
namespace {

// Large enough that a signal for each row would go far beyond the limit of 3 checked below.
constexpr int Rows = 2'000;

// What one list of a page saw while the page loaded.
struct ListSignals {
    // Needs an existing list and selection, and must be created before the load, because a spy
    // records only what is emitted after it is attached.
    ListSignals(QAbstractItemModel& list, RecordSelectionBase& selection)
        : inserted(&list, &QAbstractItemModel::rowsInserted)
        , reset(&list, &QAbstractItemModel::modelReset)
        , announced(&selection, &RecordSelectionBase::IndexChanged)
    {
    }
    QSignalSpy inserted;
    QSignalSpy reset;
    QSignalSpy announced;
};

void ExpectWhole(const ListSignals& seen, int rows, const char* list)
{
    SCOPED_TRACE(list);
    // One insertion or one reset will do, as a view handles either in one go. Both together, or
    // rows in portions, would give a higher count.
    EXPECT_EQ(seen.inserted.count() + seen.reset.count(), 1) << "the rows arrive at once";
    if (seen.inserted.count() == 1) {
        // rowsInserted carries the parent, the first row and the last row, the last one included.
        // For 2000 rows the range is therefore 0 to 1999.
        EXPECT_EQ(seen.inserted.at(0).at(1).toInt(), 0);
        EXPECT_EQ(seen.inserted.at(0).at(2).toInt(), rows - 1);
    }
    // An upper limit rather than an exact count: the selection may move a few times during a load,
    // whatever the number of rows.
    EXPECT_LE(seen.announced.count(), 3) << "the selection is not announced per row";
}

class LargeReplyTest : public PageTest { };

TEST_F(LargeReplyTest, SearchResultsArriveWhole)
{
    std::vector<Core::SearchResultItem> rows;
    for (int i = 0; i < Rows; ++i) {
        rows.push_back({.Id = i + 1, .JobKey = "J1", .Queue = "Sales", .Key = "K" + std::to_string(i)});
    }
    Route("GET", Paths::Search, ScriptedReply::Json(Core::ToJson(rows)));
    SearchViewModel vm {api};
    const ListSignals seen(vm.Results(), vm.ResultSelection());

    Run(vm.SearchAsync());

    ASSERT_EQ(vm.Results().Size(), static_cast<std::size_t>(Rows));
    // The last row must be "K1999", so a full count made up of misplaced rows would not pass.
    EXPECT_EQ(vm.Results().At(Rows - 1).Key, "K" + std::to_string(Rows - 1)) << "in reply order";
    ExpectWhole(seen, Rows, "results");
}

TEST_F(LargeReplyTest, EntriesArriveWhole)
{
    std::vector<Core::ServerEntry> entries;
    for (int i = 0; i < Rows; ++i) {
        entries.push_back({.Id = i + 1, .Kind = "User", .Value = "user" + std::to_string(i)});
    }
    Route("GET", Paths::Entries, ScriptedReply::Json(Core::ToJson(entries)));
    EntryListViewModel vm {api};
    // Attached to the still empty page, so the whole filling of the list is recorded.
    const ListSignals seen(vm.Entries(), vm.EntrySelection());

    Run(vm.LoadAsync());

    ASSERT_EQ(vm.Entries().Size(), static_cast<std::size_t>(Rows));
    EXPECT_EQ(vm.Entries().At(0).Value, "user0");
    ExpectWhole(seen, Rows, "entries");
}

TEST_F(LargeReplyTest, JobsAndTheFirstJobsDocumentsArriveWhole)
{
    std::vector<Core::JobSummary> jobs;
    for (int i = 0; i < Rows; ++i) {
        jobs.push_back({.JobKey = "job-" + std::to_string(i), .QueueName = "Sales"});
    }
    std::vector<Core::DocumentEntry> documents;
    for (int i = 0; i < Rows; ++i) {
        documents.push_back({.Id = i + 1, .Key = "D" + std::to_string(i), .Status = "Delivered"});
    }
    // Only the first job gets a detail, since the load selects that job and no other detail is
    // needed.
    Core::JobDetail detail {.Summary = jobs.front(),
                            .Documents = std::make_shared<const std::vector<Core::DocumentEntry>>(documents)};
    // Served by reference, as they are when each request comes.
    const std::map<std::string, Core::JobDetail> details {{"job-0", detail}};
    // Both containers are named locals declared before the page, because the server reads them
    // again when the detail request comes.
    ServeJobs(jobs, details);
    ItemDetailViewModel vm {api};
    const ListSignals jobSignals(vm.Jobs(), vm.JobSelection());
    // The documents have a list and a selection of their own, filled by a second reply, so they
    // are watched separately from the jobs.
    const ListSignals documentSignals(vm.FilteredDocuments(), vm.DocumentSelection());

    Run(vm.LoadListAsync());
    // The list load can end before the first job's detail is in, so the document signals are
    // complete only after this wait.
    WaitFor([&] { return vm.FilteredDocuments().Size() == static_cast<std::size_t>(Rows); }, "the documents");

    // Compares the whole record, not just the key, with the first job served.
    EXPECT_EQ(vm.SelectedItem(), jobs.front());
    ExpectWhole(jobSignals, Rows, "jobs");
    ExpectWhole(documentSignals, Rows, "documents");
}

} // namespace
} // namespace Quorvex::Testing
