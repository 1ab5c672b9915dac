/*
 * Tests a page that pairs a job list with the chosen job's detail, running a view model and a
 * rendered scene against scripted server replies. The jobs and details containers are the server's
 * data, so a test changes them before a load; the load fills the view model, and a ViewScene built
 * on it renders the page. Checks then run both ways: input to the scene must reach the view model
 * or the server, and view model changes must reach the scene. Replies and bindings take time, so
 * WaitFor and Settle come before checks that depend on them.
 */
#include "app/viewmodels/ItemDetailViewModel.h"

#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "tests/app/viewmodels/PageTest.h"
#include "tests/app/views/pages/ViewScene.h"

#include <QtGui/QColor>

#include <map>
#include <memory>

namespace Quorvex::Testing {
namespace {

// The counts are fixed and fit the first job's detail of three documents; they are not worked out
// from SetDetail, so J2 also says three while its detail lists one.
Core::JobSummary Job(std::string key, std::string queue, std::string title)
{
    Core::JobSummary job;
    job.JobKey = std::move(key);
    job.QueueName = std::move(queue);
    job.User = "alice";
    job.Title = std::move(title);
    job.TotalPages = 4;
    job.DocumentCount = 3;
    job.DeliveredCount = 2;
    job.FailedCount = 1;
    job.Status = "Done";
    job.ProcessedAt = Core::MakeDateTime(2024, 3, 1, 8, 30);
    return job;
}

// The recipient is the same for each document, so the filter for missing recipients is expected to
// find none.
Core::DocumentEntry Document(std::int64_t id, std::string key, std::string status,
                             std::optional<std::string> error = std::nullopt)
{
    Core::DocumentEntry document;
    document.Id = id;
    document.Key = std::move(key);
    document.PageCount = 2;
    document.Recipients = "a@example.com";
    document.Status = std::move(status);
    document.Error = std::move(error);
    return document;
}

class ItemDetailViewTest : public PageTest {
protected:
    ItemDetailViewTest()
    {
        // Both containers are handed over before details is filled, and tests change jobs later,
        // so the replies have to be made from their contents at request time.
        ServeJobs(jobs, details);

        // One document for each of three statuses, with an error text on D-2 alone; the filter and
        // error-line tests count on this mix and order.
        SetDetail(jobs[0],
                  {Document(1, "D-1", ItemDetailViewModel::DeliveredStatus),
                   Document(2, "D-2", ItemDetailViewModel::FailedStatus, "mail server refused"),
                   Document(3, "D-3", ItemDetailViewModel::TestDeliveredStatus)},
                  "spool file missing");
        SetDetail(jobs[1], {Document(4, "E-1", ItemDetailViewModel::DeliveredStatus)}, std::nullopt);
    }

    // Replaces an earlier detail under the same key, so a test can override what the constructor
    // set. JobKey must hold a value, since it is dereferenced for the map key.
    void SetDetail(const Core::JobSummary& job, std::vector<Core::DocumentEntry> documents,
                   std::optional<std::string> error)
    {
        Core::JobDetail detail;
        detail.Summary = job;
        detail.ProfileName = "Invoices";
        detail.Error = std::move(error);
        detail.Documents = std::make_shared<const std::vector<Core::DocumentEntry>>(std::move(documents));
        details[*job.JobKey] = detail;
    }

    // Loads the list (which selects the first job), waits for its detail and
    // shows the page.
    void Show()
    {
        Run(vm.LoadListAsync());
        // With no jobs nothing gets selected and no detail arrives, so there is nothing to wait
        // for.
        if (!jobs.empty()) {
            WaitFor([&] { return vm.Detail().has_value(); }, "the first job's detail");
        }
        scene = std::make_unique<ViewScene>(QStringLiteral("ItemDetailView"), &vm);
        ASSERT_TRUE(scene->Loaded());
    }

    [[nodiscard]] QQuickItem* Item(const char* name, QQuickItem* from = nullptr) const
    {
        QQuickItem* item = scene->Find(QString::fromLatin1(name), from);
        // A non-fatal check, as a fatal one needs a void function; a missing item is reported and
        // null is returned.
        EXPECT_NE(item, nullptr) << "no item " << name;
        return item;
    }
    [[nodiscard]] bool Shown(const char* name) const { return ViewScene::IsShown(Item(name)); }
    [[nodiscard]] QString Text(const char* name) const { return ViewScene::TextOf(Item(name)); }
    [[nodiscard]] std::vector<QQuickItem*> Rows(const char* name) const
    {
        return scene->FindAll(QString::fromLatin1(name));
    }

    // Picks through a real click and then asserts that the view model took it, so callers can read
    // SelectedDocument right after.
    void SelectDocument(std::size_t row)
    {
        const auto rows = Rows("documentRow");
        ASSERT_LT(row, rows.size());
        scene->Click(rows[row]);
        ASSERT_TRUE(vm.SelectedDocument().has_value());
    }

    std::vector<Core::JobSummary> jobs {Job("J1", "BILLING", "March invoices"), Job("J2", "LABELS", "Parcel labels")};
    std::map<std::string, Core::JobDetail> details;
    ItemDetailViewModel vm {api};
    // Declared last and therefore destroyed first, while the view model it shows still exists.
    std::unique_ptr<ViewScene> scene;
};

TEST_F(ItemDetailViewTest, ListShowsTheServersJobsAndTheSelectionGoesBothWays)
{
    Show();
    QQuickItem* list = Item("list", Item("jobList"));
    auto rows = Rows("jobRow");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("jobQueue"), rows[1])), QStringLiteral("LABELS"));
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("jobTitleLine"), rows[1])), QStringLiteral("Parcel labels"));
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("jobFacts"), rows[1])),
              QStringLiteral("alice | 4 pages, Done"));
    // A fixed 15-character time.
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("jobTime"), rows[1])), QStringLiteral("01.03.24, 08:30"));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(Shown("detailArea"));
    EXPECT_EQ(Text("jobTitle"), QStringLiteral("BILLING — March invoices"));
    EXPECT_EQ(Text("detailText"), vm.DetailText());
    EXPECT_FALSE(vm.DetailText().isEmpty());

    // Picked in the view: the view model loads that job's detail.
    scene->Click(rows[1]);
    ASSERT_TRUE(vm.SelectedItem().has_value());
    EXPECT_EQ(vm.SelectedItem()->JobKey, "J2");
    // J2 has one document and J1 three, so the count tells whose detail has arrived.
    WaitFor([&] { return vm.FilteredDocuments().Size() == 1; }, "the second job's documents");
    scene->Settle();
    EXPECT_EQ(Text("jobTitle"), QStringLiteral("LABELS — Parcel labels"));
    EXPECT_EQ(Rows("documentRow").size(), 1u);

    // Opened by the view model (as from the dashboard): the list follows.
    Run(vm.OpenJobAsync(QStringLiteral("J1")));
    WaitFor([&] { return vm.FilteredDocuments().Size() == 3; }, "the first job's documents");
    scene->Settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    EXPECT_EQ(Text("jobTitle"), QStringLiteral("BILLING — March invoices"));
}

TEST_F(ItemDetailViewTest, WithoutJobsOnlyTheEmptyListShows)
{
    // Cleared before Show, because the load inside it is what fetches the list.
    jobs.clear();
    Show();
    EXPECT_TRUE(Shown("jobList"));
    EXPECT_TRUE(Rows("jobRow").empty());
    EXPECT_FALSE(Shown("detailArea"));

    // A failed reload shows, although no job and no detail area is there.
    SetFault(ServerFault::ErrorReply);
    scene->Click(Item("reloadButton"));
    WaitFor([&] { return vm.HasError(); }, "the failed reload");
    scene->Settle();
    EXPECT_TRUE(Shown("errorBox"));
    EXPECT_EQ(Text("errorBox"), vm.StatusMessage());
    EXPECT_TRUE(Shown("jobsNotice"));
}

TEST_F(ItemDetailViewTest, ErrorLinesShowOnlyForErrorsThatAreThere)
{
    Show();
    EXPECT_TRUE(Shown("jobError"));
    EXPECT_EQ(Text("jobError"), QStringLiteral("spool file missing"));
    const auto rows = Rows("documentRow");
    ASSERT_EQ(rows.size(), 3u);
    const bool expected[] = {false, true, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ViewScene::IsShown(scene->Find(QStringLiteral("documentError"), rows[i])), expected[i]);
    }
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("documentError"), rows[1])),
              QStringLiteral("mail server refused"));
    // The row with the error is taller by its error line.
    EXPECT_GT(rows[1]->height(), rows[0]->height());

    scene->Click(Rows("jobRow")[1]);
    WaitFor([&] { return vm.Detail().has_value(); }, "the second job's detail");
    scene->Settle();
    EXPECT_FALSE(Shown("jobError"));
}

TEST_F(ItemDetailViewTest, FilterChoiceReachesTheViewModelAndRefiltersTheList)
{
    // option is an index into FilterOptions, rows the number left of the first job's three
    // documents. Delivered keeps D-1 and D-3, failed keeps D-2; the last case goes back to option
    // 0, which also tests moving up.
    struct Case {
        int option;
        std::size_t rows;
    };
    // All, delivered (two statuses), failed, without recipients.
    const Case cases[] = {{1, 2}, {2, 1}, {3, 0}, {0, 3}};
    Show();
    QQuickItem* filter = Item("filterBox");
    EXPECT_EQ(filter->property("model").toStringList(), vm.FilterOptions());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        int current = filter->property("currentIndex").toInt();
        // Walks the box to the option one key press at a time, from 3 back to 0 with three Ups.
        // The guard ends the loop after ten presses should a key not move the box.
        for (int guard = 0; current != c.option && guard < 10; ++guard) {
            scene->PressKey(filter, current < c.option ? Qt::Key_Down : Qt::Key_Up);
            current = filter->property("currentIndex").toInt();
        }
        EXPECT_EQ(vm.Filter(), vm.FilterOptions().at(c.option));
        EXPECT_EQ(Rows("documentRow").size(), c.rows);
    }
    // Set by the view model: the box follows.
    vm.SetFilter(vm.FilterOptions().at(2));
    scene->Settle();
    EXPECT_EQ(filter->property("currentIndex").toInt(), 2);
}

TEST_F(ItemDetailViewTest, SelectedDocumentsRecipientsAreEditedAndSaved)
{
    Route("POST", Paths::DocumentText, ScriptedReply::Json(""));
    Show();
    EXPECT_FALSE(Shown("editPanel"));

    // Row 1 is D-2 with id 2: the label shows the key, while the path of the save request ends in
    // the id.
    SelectDocument(1);
    EXPECT_EQ(vm.SelectedDocument()->Key, "D-2");
    EXPECT_TRUE(Shown("editPanel"));
    EXPECT_EQ(Text("editLabel"), QStringLiteral("Recip. (D-2):"));
    EXPECT_EQ(Text("editBox"), QStringLiteral("a@example.com"));

    scene->Retype(Item("editBox"), QStringLiteral("b@example.com"));
    EXPECT_EQ(vm.EditedText(), QStringLiteral("b@example.com"));
    scene->Click(Item("saveTextButton"));
    WaitFor([&] { return vm.HasSuccess(); }, "the text save");
    scene->Settle();

    const auto sent = RequestsTo("POST", Paths::DocumentText);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path(), Paths::DocumentText + "2");
    EXPECT_EQ(sent[0].BodyJson()["content"], "b@example.com");
    EXPECT_TRUE(Shown("successBox"));
    EXPECT_FALSE(Shown("errorBox"));
    EXPECT_EQ(Text("successBox"), vm.StatusMessage());

    // The reload after the save drops the document selection; the panel goes.
    vm.SetSelectedDocument(std::nullopt);
    // Clearing the selection directly keeps this check independent of when the reload ends.
    scene->Settle();
    EXPECT_FALSE(Shown("editPanel"));
}

TEST_F(ItemDetailViewTest, JobAndDocumentButtonsRunTheirCommands)
{
    Route("POST", Paths::Reprocess, ScriptedReply::Json(""));
    Show();

    scene->Click(Item("reprocessButton"));
    WaitFor([&] { return vm.HasSuccess(); }, "the job action");
    ASSERT_EQ(RequestsTo("POST", Paths::Reprocess).size(), 1u);
    EXPECT_EQ(RequestsTo("POST", Paths::Reprocess)[0].Path(), Paths::Reprocess + "J1");

    // The exports ask for a file first; cancelling them asks the server nothing.
    scene->Click(Item("exportJobDataButton"));
    // saveRequests records each question to the save picker; the test sets no answer for it, which
    // counts as cancelling.
    WaitFor([&] { return saveRequests.size() == 1; }, "the job data's save picker");
    EXPECT_EQ(saveRequests[0].SuggestedFileName, QStringLiteral("BILLING") + ItemDetailViewModel::JobDataFileSuffix);

    // The job action reloads the detail, so the test waits for all three documents of J1 before it
    // clicks one of their rows.
    WaitFor([&] { return vm.FilteredDocuments().Size() == 3; }, "the reloaded documents");
    scene->Settle();
    SelectDocument(0);
    scene->Click(Item("exportDocumentButton"));
    WaitFor([&] { return saveRequests.size() == 2; }, "the document's save picker");
    EXPECT_EQ(saveRequests[1].SuggestedFileName, QStringLiteral("D-1") + ItemDetailViewModel::DocumentFileExtension);
    EXPECT_TRUE(RequestsTo("GET", Paths::JobData).empty());
    EXPECT_TRUE(RequestsTo("GET", Paths::DocumentContent).empty());
}

TEST_F(ItemDetailViewTest, ThemeSwitchRecoloursTheShownPage)
{
    Show();
    const auto colourOf = [&](const char* name, QQuickItem* from = nullptr) {
        return Item(name, from)->property("color").value<QColor>();
    };
    // The same row is read again after the switch, which shows that live items recolour and need
    // not be rebuilt.
    QQuickItem* errorRow = Rows("documentRow").at(1);
    EXPECT_EQ(colourOf("jobError"), Theme::Instance()->ErrorForegroundBrush());
    EXPECT_EQ(colourOf("documentError", errorRow), Theme::Instance()->ErrorForegroundBrush());
    EXPECT_EQ(colourOf("jobTime"), Theme::Instance()->TextMutedBrush());

    const QColor mutedBefore = Theme::Instance()->TextMutedBrush();
    // A theme with the same muted colour would prove nothing, so the loop stops at the first one
    // that differs.
    for (ColorTheme* theme : ThemeCatalog::Themes()) {
        ThemeCatalog::ApplyTheme(theme);
        if (Theme::Instance()->TextMutedBrush() != mutedBefore) {
            break;
        }
    }
    ASSERT_NE(Theme::Instance()->TextMutedBrush(), mutedBefore) << "no theme with another muted colour";
    scene->Settle();
    EXPECT_EQ(colourOf("jobTime"), Theme::Instance()->TextMutedBrush());
    EXPECT_EQ(colourOf("jobError"), Theme::Instance()->ErrorForegroundBrush());
    EXPECT_EQ(colourOf("documentError", errorRow), Theme::Instance()->ErrorForegroundBrush());
}

} // namespace
} // namespace Quorvex::Testing

namespace Quorvex::Testing {
namespace {

// Renders the page for a person to look at, when QUORVEX_VIEW_SHOTS names a
// folder.
TEST_F(ItemDetailViewTest, RendersForLooking)
{
    // An unset or empty variable skips the test, so ordinary runs write no pictures from here.
    const QString folder = qEnvironmentVariable("QUORVEX_VIEW_SHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QUORVEX_VIEW_SHOTS to a folder to render the page";
    }
    // A third job with overlong texts and no documents shows how the list copes with them; it must
    // be added before Show loads the list. The first job stays selected.
    jobs.push_back(Job("J3", "VERY-LONG-QUEUE-NAME-FOR-LABELS", "A title that is far too long to fit into the list"));
    SetDetail(jobs[2], {}, std::nullopt);
    Show();
    SelectDocument(1);
    vm.SetStatus(QStringLiteral("Document 'D-2' saved as: 'b@example.com'"), false);
    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/item-detail.png")));
    // Once more in the first dark theme: every colour the page sets follows.
    for (ColorTheme* theme : ThemeCatalog::Themes()) {
        if (theme->IsDark()) {
            ThemeCatalog::ApplyTheme(theme);
            break;
        }
    }
    // The same scene is grabbed again and not rebuilt, so a colour that does not follow the theme
    // stands out.
    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/item-detail-dark.png")));
}

// A long document key is cut in the edit label: the recipient box keeps
// the room to edit in, at the narrowest window too.
TEST_F(ItemDetailViewTest, ALongDocumentKeyLeavesTheRecipientBoxItsRoom)
{
    const std::string key = "INV-2024-000123456-NORTH-BRANCH-HAMBURG-HARBOUR"; // 47 characters
    // A shorter key might fit the label, and the truncation checks would then fail for the wrong
    // reason.
    ASSERT_EQ(key.size(), 47u);
    SetDetail(jobs[0], {Document(1, key, ItemDetailViewModel::DeliveredStatus)}, std::nullopt);
    // Show is not used, since it builds the scene without a size; this test needs one 660 wide.
    Run(vm.LoadListAsync());
    WaitFor([&] { return vm.Detail().has_value(); }, "the first job's detail");
    scene = std::make_unique<ViewScene>(QStringLiteral("ItemDetailView"), &vm, QSize(900 - 240, 600));
    ASSERT_TRUE(scene->Loaded());
    SelectDocument(0);
    scene->Settle();

    QQuickItem* label = Item("editLabel");
    QQuickItem* box = Item("editBox");
    // The label is cut on screen only; its text property still holds the full key.
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_TRUE(ViewScene::TextOf(label).contains(QString::fromStdString(key))) << "the whole label stays for its tip";
    EXPECT_GE(box->width(), 180.0);
    EXPECT_GE(box->width(), label->width());

    // As wide as the main window opens: the box keeps more than a label's room.
    scene = std::make_unique<ViewScene>(QStringLiteral("ItemDetailView"), &vm, QSize(1280 - 240, 800));
    ASSERT_TRUE(scene->Loaded());
    // The selected document lives in the view model, so the new scene, 1040 wide, shows the edit
    // panel without another click.
    scene->Settle();
    EXPECT_GE(Item("editBox")->width(), 320.0);
    EXPECT_TRUE(Item("editLabel")->property("truncated").toBool());
}

// The job list says in its card that it could not be loaded; once it
// loads, the notice goes and gives its room back to the list.
TEST_F(ItemDetailViewTest, TheListsLoadNoticeGoesWithTheFailureAndLeavesNoGap)
{
    // The fault comes before the first load, so no detail arrives; Show would wait for one in
    // vain, so the load and the scene are done by hand.
    SetFault(ServerFault::ErrorReply);
    Run(vm.LoadListAsync());
    scene = std::make_unique<ViewScene>(QStringLiteral("ItemDetailView"), &vm);
    ASSERT_TRUE(scene->Loaded());
    scene->Settle();
    QQuickItem* list = Item("list", Item("jobList"));
    EXPECT_TRUE(Shown("jobsNotice"));
    EXPECT_GT(list->y(), 0.0);

    // The server has to answer again before the click, or the retry would fail as well.
    SetFault(ServerFault::None);
    scene->Click(Item("loadAgainButton", Item("jobsNotice")));
    // Needs both: the detail shows that the list loaded and a job was selected, IsBusy that the
    // view model has finished its work.
    WaitFor([&] { return vm.Detail().has_value() && !vm.IsBusy(); }, "the reload");
    scene->Settle();
    EXPECT_FALSE(Shown("jobsNotice"));
    // At y 0 with its parent's full height, the list has taken back all the room of the notice.
    EXPECT_EQ(list->y(), 0.0);
    EXPECT_EQ(list->height(), list->parentItem()->height());
}

} // namespace
} // namespace Quorvex::Testing
