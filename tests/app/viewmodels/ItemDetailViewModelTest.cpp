/*
 * Drives the job detail page against a scripted server and checks what the page shows and which
 * requests it sent. Tests fill the shared jobs and details, which the server reads when a request
 * comes, so changing them between two loads changes the next reply. Loading the list selects a
 * job, and that selection starts a separate detail load; tests therefore wait for the detail as
 * well as for the list. Counts taken before an action and compared after it show whether the
 * action caused traffic. Where nothing is expected to happen, Settle comes before the check so
 * that late work can still show up.
 */
#include "app/viewmodels/ItemDetailViewModel.h"

#include "tests/app/viewmodels/PageTest.h"

#include <QDir>
#include <QSignalSpy>

#include <map>
#include <memory>

namespace Quorvex::Testing {
namespace {

// Equal arguments give equal records, down to the fixed time, so a reload can return a job that
// has not changed at all. The default queue is "Q-1", and the counts of 4 pages, 2 documents, 1
// delivered and 1 failed reappear in the expected summary text.
Core::JobSummary Job(std::string key, std::string queue = "Q-" + std::string("1"), std::string status = "Done")
{
    Core::JobSummary job;
    job.JobKey = std::move(key);
    job.QueueName = std::move(queue);
    job.User = "alice";
    job.Title = "Invoices";
    job.TotalPages = 4;
    job.DocumentCount = 2;
    job.DeliveredCount = 1;
    job.FailedCount = 1;
    job.Status = std::move(status);
    job.ProcessedAt = Core::MakeDateTime(2024, 3, 1, 8, 30);
    return job;
}

// A status of nullopt stands for a document that has none, which differs from an empty one.
// Likewise a missing output file name and an empty one lead to different export suggestions.
Core::DocumentEntry Document(std::int64_t id, std::string key, std::optional<std::string> status,
                             std::optional<std::string> recipients = "a@example.com",
                             std::optional<std::string> outputFileName = std::nullopt)
{
    Core::DocumentEntry document;
    document.Id = id;
    document.Key = std::move(key);
    document.PageCount = 1;
    document.Recipients = std::move(recipients);
    document.Status = std::move(status);
    document.OutputFileName = std::move(outputFileName);
    return document;
}

// Summary and documents are independent, so a detail can have documents without a summary, or
// counts that differ from the documents listed.
Core::JobDetail Detail(std::optional<Core::JobSummary> summary, std::vector<Core::DocumentEntry> documents,
                       std::string profileName = "Invoices")
{
    Core::JobDetail detail;
    detail.Summary = std::move(summary);
    detail.ProfileName = std::move(profileName);
    // The list is held through a shared pointer to a const vector. The pointer is set even when
    // there are no documents.
    detail.Documents = std::make_shared<const std::vector<Core::DocumentEntry>>(std::move(documents));
    return detail;
}

// Keeps the list's order, so comparing the result also checks the order of the rows. A document
// without a key shows as "?".
std::vector<std::string> Keys(const ObservableRecordList<Core::DocumentEntry>& list)
{
    std::vector<std::string> keys;
    for (const auto& document : list.Items()) {
        keys.push_back(document.Key.value_or("?"));
    }
    return keys;
}

class ItemDetailTest : public PageTest {
protected:
    // The members exist by the time this body runs, so the server can refer to them here while
    // they are still empty. Each test fills them before its first load.
    ItemDetailTest() { ServeJobs(jobs, details); }

    // Loads the list and waits until the selected job's detail is in.
    void LoadList()
    {
        // The list load does not cover the detail that the selection starts, hence the second
        // wait. A selected job needs a key, and its detail a summary, or the wait below cannot be
        // met.
        Run(vm.LoadListAsync());
        if (vm.SelectedItem()) {
            WaitForDetailOf(*vm.SelectedItem()->JobKey);
        }
    }

    void WaitForDetailOf(const std::string& key)
    {
        // Checks the key as well as the presence of a detail, so the previous job's detail cannot
        // end the wait early. Waiting until the page is idle lets the follow-up work finish too.
        WaitFor(
            [&] { return vm.Detail() && vm.Detail()->Summary && vm.Detail()->Summary->JobKey == key && !vm.IsBusy(); },
            "the job's detail");
    }

    // Counts the detail requests for all jobs together, since the job's key follows the common
    // path.
    [[nodiscard]] std::size_t DetailRequests() const { return RequestsTo("GET", Paths::JobDetail).size(); }

    std::vector<Core::JobSummary> jobs;
    // Keyed by job key. A job listed without an entry here gets a 404 for its detail.
    std::map<std::string, Core::JobDetail> details;
    ItemDetailViewModel vm {api};
};

TEST_F(ItemDetailTest, AReloadKeepsTheSelectedJobByKeyElseSelectsTheFirstOrNone)
{
    struct Case {
        const char* name;
        std::vector<Core::JobSummary> reloaded;
        std::optional<std::string> expected;
    };
    // The page starts each case with J2 selected. When J2 is gone and the reply is J3, J1, the
    // first row J3 is selected, not the J1 that was listed before.
    const Case cases[] = {
        {"still listed, status changed", {Job("J1"), Job("J2", "Q-1", "Failed")}, "J2"},
        {"left the list", {Job("J3"), Job("J1")}, "J3"},
        {"empty list", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all the cases, so the list and the selection are put back before each
        // reload.
        jobs = {Job("J1"), Job("J2")};
        for (const auto& job : jobs) {
            details[*job.JobKey] = Detail(job, {});
        }
        details["J3"] = Detail(Job("J3"), {});
        LoadList();
        vm.SetSelectedItem(jobs[1]);
        WaitForDetailOf("J2");

        // The server now answers with this list. The details are renewed too, so that a job's
        // summary agrees with its listed record.
        jobs = c.reloaded;
        for (const auto& job : jobs) {
            details[*job.JobKey] = Detail(job, {});
        }
        Run(vm.LoadListAsync());
        ASSERT_EQ(vm.Jobs().Size(), c.reloaded.size());
        if (c.expected) {
            ASSERT_TRUE(vm.SelectedItem());
            EXPECT_EQ(vm.SelectedItem()->JobKey, c.expected);
            WaitForDetailOf(*c.expected);
        } else {
            EXPECT_FALSE(vm.SelectedItem());
            EXPECT_FALSE(vm.HasSelection());
        }
    }
}

TEST_F(ItemDetailTest, ReselectingAnUnchangedJobAfterAReloadDoesNotFetchItsDetailAgain)
{
    jobs = {Job("J1")};
    details["J1"] = Detail(jobs[0], {});
    LoadList();
    // Taken after the first detail has arrived, so only requests caused by the second load can
    // raise the count.
    const auto before = DetailRequests();
    QSignalSpy selectionChanges(&vm, &ItemDetailViewModel::SelectedItemChanged);

    Run(vm.LoadListAsync());
    // A needless detail request would start after the list load, so comparing at once could miss
    // it.
    Settle();

    EXPECT_EQ(selectionChanges.count(), 0);
    EXPECT_EQ(DetailRequests(), before);
}

TEST_F(ItemDetailTest, OpeningAJobSelectsItByKeyOrKeepsTheSelectionOfTheReload)
{
    jobs = {Job("J1"), Job("J2")};
    details["J1"] = Detail(jobs[0], {});
    details["J2"] = Detail(jobs[1], {});

    // No list has been loaded yet, so opening a job has to load the list itself before it can find
    // the key.
    Run(vm.OpenJobAsync(QStringLiteral("J2")));
    ASSERT_TRUE(vm.SelectedItem());
    EXPECT_EQ(vm.SelectedItem()->JobKey, "J2");
    WaitForDetailOf("J2");

    // An unknown key leaves the reload's own rule in force: J2 is still listed and stays selected,
    // rather than J1 at the top.
    Run(vm.OpenJobAsync(QStringLiteral("not-listed")));
    ASSERT_TRUE(vm.SelectedItem());
    EXPECT_EQ(vm.SelectedItem()->JobKey, "J2");
}

TEST_F(ItemDetailTest, SelectingNoneClearsTheDetailAndTheDocumentsWithoutARequest)
{
    jobs = {Job("J1")};
    details["J1"] = Detail(jobs[0], {Document(1, "D1", "Delivered")});
    LoadList();
    ASSERT_EQ(vm.FilteredDocuments().Size(), 1u);
    // Counts requests of every kind, so a list reload would be noticed as well as a detail
    // request.
    const auto before = RequestCount();

    vm.SetSelectedItem(std::nullopt);
    Settle();

    EXPECT_FALSE(vm.Detail());
    EXPECT_TRUE(vm.FilteredDocuments().IsEmpty());
    EXPECT_FALSE(vm.HasSelection());
    EXPECT_EQ(RequestCount(), before);
}

TEST_F(ItemDetailTest, TheFourFiltersPassDocumentsByTheirExactStatus)
{
    jobs = {Job("J1")};
    // The last two documents test the exact match: "delivered" in lower case and a missing status
    // belong to none of the three status filters and appear only when all documents are shown.
    details["J1"] = Detail(jobs[0],
                           {
                               Document(1, "delivered", "Delivered"),
                               Document(2, "test", "TestDelivered"),
                               Document(3, "failed", "Failed"),
                               Document(4, "none", "NoRecipients"),
                               Document(5, "lower", "delivered"),
                               Document(6, "missing", std::nullopt),
                           });
    LoadList();
    const auto afterLoad = RequestCount();

    struct Case {
        QString filter;
        std::vector<std::string> expected;
    };
    // Test deliveries count as delivered. An option the page does not know filters nothing out, so
    // it gives the same six rows as the option for all documents.
    const Case cases[] = {
        {ItemDetailViewModel::DeliveredOption, {"delivered", "test"}},
        {ItemDetailViewModel::FailedOption, {"failed"}},
        {ItemDetailViewModel::NoRecipientsOption, {"none"}},
        {ItemDetailViewModel::AllDocumentsOption, {"delivered", "test", "failed", "none", "lower", "missing"}},
        {QStringLiteral("an option nobody offers"), {"delivered", "test", "failed", "none", "lower", "missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        vm.SetFilter(c.filter);
        EXPECT_EQ(Keys(vm.FilteredDocuments()), c.expected);
    }
    ASSERT_EQ(vm.FilterOptions().size(), 4);
    EXPECT_EQ(vm.FilterOptions().front(), ItemDetailViewModel::AllDocumentsOption);
    EXPECT_EQ(RequestCount(), afterLoad) << "filtering works on the kept documents";
}

TEST_F(ItemDetailTest, TheSummaryTextComesFromTheDetailsOwnSummary)
{
    // The listed job says 4 pages while the detail's summary says 12. The text must show 12, which
    // tells the two sources apart.
    auto listed = Job("J1");
    auto inDetail = Job("J1");
    inDetail.TotalPages = 12;
    inDetail.DocumentCount = 5;
    inDetail.DeliveredCount = 3;
    inDetail.FailedCount = 2;
    jobs = {listed};
    details["J1"] = Detail(inDetail, {Document(1, "D1", "Delivered")}, "Payroll");
    LoadList();

    EXPECT_EQ(vm.DetailText(), QStringLiteral("12 pages, 5 documents, 3 delivered, 2 failed, profile: Payroll"));
}

TEST_F(ItemDetailTest, ADetailWithoutSummaryGivesNoSummaryTextButStillListsItsDocuments)
{
    jobs = {Job("J1")};
    details["J1"] = Detail(std::nullopt, {Document(1, "D1", "Delivered"), Document(2, "D2", "Failed")});
    // LoadList would wait for a summary with the job's key, which this detail does not have. The
    // test loads directly and waits for the two documents instead.
    Run(vm.LoadListAsync());
    WaitFor([&] { return vm.FilteredDocuments().Size() == 2 && !vm.IsBusy(); }, "the documents");

    EXPECT_TRUE(vm.DetailText().isEmpty());
    EXPECT_TRUE(vm.Detail());
    EXPECT_FALSE(vm.HasError());
}

TEST_F(ItemDetailTest, AFailedDetailLoadLeavesNoDetailAndNoDocuments)
{
    jobs = {Job("J1"), Job("J2")};
    details["J1"] = Detail(jobs[0], {Document(1, "D1", "Delivered")});
    // J1's document has to be on show first, otherwise the empty list after the failure would
    // prove nothing.
    LoadList();
    ASSERT_EQ(vm.FilteredDocuments().Size(), 1u);

    vm.SetSelectedItem(jobs[1]); // no detail scripted for J2: the server answers 404
    WaitFor([&] { return vm.HasError() && !vm.IsBusy(); }, "the failure");

    EXPECT_FALSE(vm.Detail());
    EXPECT_TRUE(vm.FilteredDocuments().IsEmpty());
    // The error names the job whose detail could not be loaded.
    EXPECT_EQ(vm.StatusMessage(),
              QStringLiteral("The job %1 (%2) could not be loaded: unknown job")
                  .arg(QString::fromStdString(*jobs[1].QueueName), QString::fromStdString(*jobs[1].Title)));
    EXPECT_TRUE(vm.DetailLoad().HasFailed());
    EXPECT_TRUE(vm.DetailText().isEmpty());
}

TEST_F(ItemDetailTest, SelectingADocumentCopiesItsRecipientsIntoTheEditField)
{
    // A document can be selected without any job loaded, because the edit field is filled from the
    // record passed in.
    vm.SetSelectedDocument(Document(1, "D1", "Delivered", "x@example.com; y@example.com"));
    EXPECT_EQ(vm.EditedText(), QStringLiteral("x@example.com; y@example.com"));
    EXPECT_TRUE(vm.HasSelectedDocument());

    vm.SetSelectedDocument(Document(2, "D2", "Delivered", std::nullopt));
    EXPECT_EQ(vm.EditedText(), QString());

    // Text typed but not saved is dropped when the selection goes, so it cannot carry over to
    // another document.
    vm.SetEditedText(QStringLiteral("typed"));
    vm.SetSelectedDocument(std::nullopt);
    EXPECT_EQ(vm.EditedText(), QString());
    EXPECT_FALSE(vm.HasSelectedDocument());
}

TEST_F(ItemDetailTest, ExportingADocumentSuggestsItsOutputFileNameOrItsKeyWithTheExtension)
{
    struct Case {
        const char* name;
        std::optional<std::string> outputFileName;
        QString expected;
    };
    // Only a missing name falls back to the key. An empty name is still a name, so the picker gets
    // an empty suggestion.
    const Case cases[] = {
        {"output file name", "invoice-0042.pdf", QStringLiteral("invoice-0042.pdf")},
        {"empty output file name", "", QString()},
        {"no output file name", std::nullopt, QStringLiteral("D7") + ItemDetailViewModel::DocumentFileExtension},
    };
    saveChoice = std::nullopt; // cancel: only the suggestion matters here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that index 0 is this case's request and a size of 1 means the
        // picker was asked once.
        saveRequests.clear();
        vm.SetSelectedDocument(Document(7, "D7", "Delivered", "a@example.com", c.outputFileName));
        Run(vm.ExportDocumentAsync());
        ASSERT_EQ(saveRequests.size(), 1u);
        EXPECT_EQ(saveRequests[0].SuggestedFileName, c.expected);
    }
    EXPECT_TRUE(RequestsTo("GET", Paths::DocumentContent).empty()) << "a cancelled picker downloads nothing";
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(ItemDetailTest, ExportsStreamTheServersContentIntoTheChosenFile)
{
    // 200000 bytes cycling through 0 to 250, so zero bytes and values above 127 occur and text
    // handling would show. The period of 251 divides no usual block size: losing 4096 bytes would
    // shift the pattern by 80 and the comparison would fail.
    QByteArray content;
    for (int i = 0; i < 200000; ++i) {
        content.append(static_cast<char>(i % 251));
    }
    Route("GET", Paths::DocumentContent, ScriptedReply::Text(content.toStdString(), 200));
    Route("GET", Paths::JobData, ScriptedReply::Text("line 1\fline 2", 200));
    // A space, a slash and a non-ASCII letter in the key test the path encoding. Left as it is,
    // the slash would split the key into two path segments.
    jobs = {Job("J 1/ä", "Sales")};
    details["J 1/ä"] = Detail(jobs[0], {Document(42, "D1", "Delivered")});
    LoadList();

    saveChoice = TempPath(QStringLiteral("document.bin"));
    vm.SetSelectedDocument(vm.FilteredDocuments().At(0));
    Run(vm.ExportDocumentAsync());
    EXPECT_EQ(ReadFile(*saveChoice), content);
    // The status line names where the file went, in full.
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(*saveChoice));
    EXPECT_TRUE(vm.HasSuccess());
    ASSERT_EQ(RequestsTo("GET", Paths::DocumentContent).size(), 1u);
    // The content is requested by the document's id, 42, not by its key "D1".
    EXPECT_EQ(RequestsTo("GET", Paths::DocumentContent)[0].Path(), Paths::DocumentContent + "42");

    saveChoice = TempPath(QStringLiteral("job.txt"));
    saveRequests.clear();
    Run(vm.ExportJobDataAsync());
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].SuggestedFileName, QStringLiteral("Sales") + ItemDetailViewModel::JobDataFileSuffix);
    // The suggestions are compared using these same constants, so the lengths are a separate check
    // that would catch an emptied or shortened one.
    EXPECT_EQ(ItemDetailViewModel::JobDataFileSuffix.size(), 15);
    EXPECT_EQ(ItemDetailViewModel::DocumentFileExtension.size(), 4);
    EXPECT_EQ(ReadFile(*saveChoice), QByteArray("line 1\fline 2"));
    ASSERT_EQ(RequestsTo("GET", Paths::JobData).size(), 1u);
    // The space becomes %20, the slash %2F, and the letter its two UTF-8 bytes, %C3%A4.
    EXPECT_EQ(RequestsTo("GET", Paths::JobData)[0].Path(), Paths::JobData + "J%201%2F%C3%A4");
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(*saveChoice));
}

TEST_F(ItemDetailTest, AFailedDownloadShowsTheServersErrorAndLeavesTheChosenFileUnwritten)
{
    // The reply's "detail" field is what the status line has to show, not the 410 code.
    Route("GET", Paths::DocumentContent, ScriptedReply::Json(R"({"detail":"document purged"})", 410));
    saveChoice = TempPath(QStringLiteral("never.bin"));
    vm.SetSelectedDocument(Document(5, "D5", "Delivered"));

    Run(vm.ExportDocumentAsync());

    EXPECT_TRUE(vm.HasError());
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("document purged"));
    // Not even an empty file may be left behind, so the target must not appear when the reply is a
    // failure.
    EXPECT_FALSE(QFile::exists(*saveChoice));
    EXPECT_FALSE(vm.IsBusy());
}

TEST_F(ItemDetailTest, CommandsWithoutASelectionDoNothing)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<>()> run;
    };
    // Wrapped in functions so that each command starts at its own turn. Calling them while the
    // table is built would start them before the earlier status is set.
    const Case cases[] = {
        {"export job data", [&] { return vm.ExportJobDataAsync(); }},
        {"export document", [&] { return vm.ExportDocumentAsync(); }},
        {"save text", [&] { return vm.SaveSelectedTextAsync(); }},
        {"job action", [&] { return vm.ReprocessJobAsync(); }},
    };
    // An existing message shows that a command with nothing selected does not even clear the
    // status line.
    vm.SetStatus(QStringLiteral("earlier"), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.run());
        Settle();
        // Nothing was loaded in this test, so the count must still be zero, not merely unchanged.
        EXPECT_EQ(RequestCount(), 0u);
        EXPECT_TRUE(saveRequests.empty());
        EXPECT_EQ(vm.StatusMessage(), QStringLiteral("earlier"));
        EXPECT_FALSE(vm.IsBusy());
    }
}

TEST_F(ItemDetailTest, SavingTheTextSendsItReloadsTheDetailAndShowsTheTextAsItWasAtTheStart)
{
    jobs = {Job("J1")};
    details["J1"] = Detail(jobs[0], {Document(9, "D9", "Failed", "old@example.com")});
    LoadList();
    vm.SetSelectedDocument(vm.FilteredDocuments().At(0));
    vm.SetEditedText(QStringLiteral("new@example.com"));

    // The handler runs while the save is waiting for its reply, which makes it the place to change
    // the edit field in mid-request.
    Route("POST", Paths::DocumentText, [&](const RecordedRequest&) {
        // The user goes on typing while the request runs.
        vm.SetEditedText(QStringLiteral("typed later"));
        // From here on the server holds the saved state, so the status "Delivered" can only reach
        // the page through a fresh detail load.
        details["J1"] = Detail(jobs[0], {Document(9, "D9", "Delivered", "new@example.com")});
        return ScriptedReply::Json("");
    });
    const auto detailsBefore = DetailRequests();
    Run(vm.SaveSelectedTextAsync());

    const auto sent = RequestsTo("POST", Paths::DocumentText);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path(), Paths::DocumentText + "9");
    // Compared as parsed JSON, so spacing does not matter. The body holds the text from the start
    // of the save, not "typed later".
    EXPECT_EQ(sent[0].BodyJson(), Core::Json::parse(R"({"content":"new@example.com"})"));
    EXPECT_EQ(DetailRequests(), detailsBefore + 1);
    EXPECT_EQ(vm.FilteredDocuments().At(0).Status, "Delivered");
    // The message needs the text kept from the start as well: reading the edit field after the
    // reply would give "typed later".
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Document 'D9' saved as: 'new@example.com'"));
    EXPECT_TRUE(vm.HasSuccess());
}

TEST_F(ItemDetailTest, TheJobActionStartsOnTheServerAndReloadsTheList)
{
    jobs = {Job("J1", "Billing")};
    details["J1"] = Detail(jobs[0], {});
    LoadList();
    Route("POST", Paths::Reprocess, ScriptedReply::Json(""));
    // The initial load already requested the list, so the action's reload shows as exactly one
    // more.
    const auto listsBefore = RequestsTo("GET", Paths::RecentJobs).size();

    Run(vm.ReprocessJobAsync());

    const auto sent = RequestsTo("POST", Paths::Reprocess);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path(), Paths::Reprocess + "J1");
    EXPECT_EQ(RequestsTo("GET", Paths::RecentJobs).size(), listsBefore + 1);
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Billing: the job is being processed again."));
    EXPECT_TRUE(vm.HasSuccess());
}

TEST_F(ItemDetailTest, AFailedReloadAfterTheJobActionIsReplacedByTheActionsSuccess)
{
    jobs = {Job("J1", "Billing")};
    details["J1"] = Detail(jobs[0], {});
    LoadList();
    Route("POST", Paths::Reprocess, ScriptedReply::Json(""));
    // Set after LoadList so that the first load succeeds and only the reload after the action
    // fails.
    Route("GET", Paths::RecentJobs, ScriptedReply::Json(R"({"detail":"list unavailable"})", 503));

    Run(vm.ReprocessJobAsync());

    // The action itself worked, so its message has to be set after the reload. In the other order,
    // "list unavailable" would stay on show.
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Billing: the job is being processed again."));
    EXPECT_FALSE(vm.HasError());
}

TEST_F(ItemDetailTest, TheDetailAlwaysBelongsToTheSelectedJob)
{
    jobs = {Job("J1"), Job("J2")};
    details["J1"] = Detail(jobs[0], {Document(1, "of J1", "Delivered")});
    details["J2"] = Detail(jobs[1], {Document(2, "of J2", "Delivered")});
    // Limits the switch to the first request for J1, so a repeated one would not change the
    // selection again.
    bool switched = false;
    Route("GET", Paths::JobDetail, [&](const RecordedRequest& request) {
        // What follows the common path is the key. These keys need no encoding, so they can be
        // looked up as they are.
        const auto key = request.Path().mid(Paths::JobDetail.size()).toStdString();
        if (key == "J1" && !switched) {
            // The user picks another job while the first one's detail is on its way.
            switched = true;
            vm.SetSelectedItem(jobs[1]);
        }
        // J1's detail is still sent after the switch, so the page receives a reply for a job that
        // is no longer selected.
        return ScriptedReply::Json(Core::ToJson(details.at(key)));
    });
    int foreignDetails = 0;
    // Checked at every change, because a wrong detail shown briefly and then replaced would not be
    // seen at the end. An empty detail is allowed, as it belongs to no job.
    QObject::connect(&vm, &ItemDetailViewModel::DetailChanged, [&] {
        if (vm.Detail() && (!vm.SelectedItem() || vm.Detail()->Summary->JobKey != vm.SelectedItem()->JobKey)) {
            ++foreignDetails;
        }
    });

    Run(vm.LoadListAsync());
    WaitForDetailOf("J2");
    // Two requests mean that J1's detail was really asked for, so its reply had the chance to do
    // harm. Settle then gives that reply time to be handled.
    WaitFor([&] { return RequestsTo("GET", Paths::JobDetail).size() == 2; }, "both detail requests");
    Settle();

    EXPECT_EQ(foreignDetails, 0);
    EXPECT_EQ(vm.Detail()->Summary->JobKey, "J2");
    EXPECT_EQ(Keys(vm.FilteredDocuments()), std::vector<std::string> {"of J2"});
}

TEST_F(ItemDetailTest, AJobWithoutAProfileSaysSoInsteadOfABareProfileLabel)
{
    jobs = {Job("J1")};
    // An empty profile name gives "no profile". The text says 2 documents although one is listed,
    // because the counts come from the summary.
    details["J1"] = Detail(Job("J1"), {Document(1, "D1", "NoRecipients")}, "");
    LoadList();
    EXPECT_EQ(vm.DetailText(), QStringLiteral("4 pages, 2 documents, 1 delivered, 1 failed, no profile"));
}

// The summary, the documents and the error line always belong to the job
// the heading names: a switch empties them at once, the new job's detail
// shows when its reply comes, and a late reply for the job before is not
// shown at all.
TEST_F(ItemDetailTest, AfterAJobSwitchOnlyTheNewJobsDetailIsShown)
{
    auto first = Job("J1", "PAYSLIPS");
    auto second = Job("J2", "REMINDERS");
    jobs = {first, second};
    details["J1"] = Detail(first, {Document(1, "D1", "Delivered")}, "Payroll");
    details["J2"] = Detail(second, {Document(2, "D2", "Failed"), Document(3, "D3", "Failed")}, "Dunning");
    LoadList();
    ASSERT_EQ(vm.FilteredDocuments().Size(), 1u);
    vm.SetStatus(QStringLiteral("Saved to PAYSLIPS.txt"), false);

    // Holding the reply back keeps the page in its loading state, so the moment between the two
    // jobs can be examined.
    Route("GET", Paths::JobDetail, ScriptedReply::NoAnswer());
    vm.SetSelectedItem(jobs[1]);
    // Checked without any wait: the old content has to be gone when SetSelectedItem returns, not
    // when the new reply comes.
    EXPECT_TRUE(vm.DetailText().isEmpty());
    EXPECT_TRUE(vm.FilteredDocuments().IsEmpty());
    EXPECT_FALSE(vm.Detail());
    EXPECT_TRUE(vm.DetailLoad().IsLoading());
    EXPECT_TRUE(vm.StatusMessage().isEmpty()) << "what was said of the last job goes with it";

    // Back to the first job while the second's reply still waits, then the
    // second's reply comes late: it is not shown.
    WaitFor([&] { return server.HeldCount() == 1; }, "the second job's request");
    // New requests are answered normally again, while the one already held stays open until
    // AnswerHeld.
    ServeJobs(jobs, details);
    vm.SetSelectedItem(jobs[0]);
    WaitForDetailOf("J1");
    // J2's reply arrives with J1 selected and already shown. Accepting it would put two documents
    // and the profile "Dunning" under J1.
    server.AnswerHeld(ScriptedReply::Json(Core::ToJson(details["J2"])));
    Settle();
    EXPECT_EQ(vm.Detail()->Summary->JobKey, "J1");
    EXPECT_EQ(vm.FilteredDocuments().Size(), 1u);
    EXPECT_TRUE(vm.DetailText().endsWith(QStringLiteral("profile: Payroll"))) << vm.DetailText().toStdString();
}

} // namespace
} // namespace Quorvex::Testing
