// Every page command, whatever the server does wrong, ends in an error text
// in the page's status line, clears the busy flag and never throws.

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"

#include "tests/app/viewmodels/PageTest.h"
#include "tests/app/viewmodels/QuestionAnswers.h"

#include <tuple>

namespace Quorvex::Testing {
namespace {

// Declared ahead because the two types need each other: the functions in CommandCase take the
// fixture by reference, and the fixture's base class names CommandCase in its parameter tuple.
class CommandFailureTest;

// One row of the command table. It holds functions instead of objects because the table outlives
// the single tests, while googletest builds a new fixture, with new pages, for each of them.
struct CommandCase {
    const char* name;
    // Brings the page into a state in which the command does something,
    // while the server still behaves.
    std::function<void(CommandFailureTest&)> prepare;
    // Hands back the task without waiting for it, so that the test body can drive it inside
    // EXPECT_NO_THROW.
    std::function<QCoro::Task<>(CommandFailureTest&)> run;
    std::function<PageViewModelBase&(CommandFailureTest&)> page;
    // The command reads a JSON reply (so a malformed one must show).
    bool readsJson;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of CommandCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CommandCase& command, std::ostream* out)
{
    *out << command.name;
}

// The constructor scripts a good reply for the requests the pages make, and the Load functions
// then bring one page into the state its commands need. The fault is switched on only after that,
// in the test body.
class CommandFailureTest : public PageTest, public ::testing::WithParamInterface<std::tuple<CommandCase, ServerFault>> {
public:
    CommandFailureTest()
    {
        Core::JobSummary job;
        job.JobKey = "J1";
        job.QueueName = "Sales";
        Core::DocumentEntry document;
        document.Id = 3;
        document.Key = "D3";
        document.Status = "Delivered";
        Core::JobDetail detail;
        detail.Summary = job;
        detail.Documents =
            std::make_shared<const std::vector<Core::DocumentEntry>>(std::vector<Core::DocumentEntry> {document});
        Core::SearchResultItem row;
        row.Id = 8;
        row.Key = "K8";
        auto profile = std::make_shared<Core::Profile>();
        profile->Id = "p-1";
        profile->Name = "First";

        // The same job is served as the only list row and as the detail's summary, so opening it
        // leads to exactly one document, the count LoadJobPage waits for.
        RouteJson("GET", Paths::RecentJobs, std::vector<Core::JobSummary> {job});
        RouteJson("GET", Paths::JobDetail, detail);
        RouteJson("GET", Paths::Search, std::vector<Core::SearchResultItem> {row});
        RouteJson("GET", Paths::Entries, std::vector<Core::ServerEntry> {{4, "User", "alice", std::nullopt}});
        RouteJson("GET", Paths::Profiles, std::vector<std::shared_ptr<Core::Profile>> {profile});
        Route("GET", Paths::DocumentContent, ScriptedReply::Text("content", 200));
        Route("GET", Paths::JobData, ScriptedReply::Text("content", 200));
        // One body answers all four POST routes; its two counts are the fields an import reply
        // carries.
        for (const auto& path : {Paths::DocumentText, Paths::Reprocess, Paths::Import, Paths::ProfileTest}) {
            Route("POST", path, ScriptedReply::Json(R"({"importedCount":1,"skippedCount":0})"));
        }
        Route("PUT", Paths::Entry, ScriptedReply::Json(""));
        Route("PUT", Paths::Profiles, ScriptedReply::Json(""));
        Route("DELETE", Paths::EntryDelete, ScriptedReply::Json(""));
        Route("DELETE", Paths::Profile, ScriptedReply::Json(""));

        saveChoice = TempPath(QStringLiteral("export.bin"));
        // The file has to exist: an unreadable one ends the import in an error before any request
        // is sent, and the case would then pass without meeting the server's fault.
        openChoice = WriteTempFile(QStringLiteral("import.txt"), "User;carol");
    }

    // The task of the list load can end before the job's detail has arrived, hence the second
    // wait. It asks for the document, so that At(0) is valid, and for a clear busy flag, so that
    // no request of the preparation is still open when the fault is set.
    void LoadJobPage()
    {
        Run(jobPage.LoadListAsync());
        WaitFor([&] { return jobPage.FilteredDocuments().Size() == 1 && !jobPage.IsBusy(); }, "the job's detail");
        jobPage.SetSelectedDocument(jobPage.FilteredDocuments().At(0));
    }

    void LoadSearchPage()
    {
        Run(searchPage.SearchAsync());
        searchPage.SetSelectedItem(searchPage.Results().At(0));
    }

    // Selecting the entry also fills the form with "alice". With a blank value EntrySave would be
    // refused locally and never reach the server.
    void LoadEntryPage()
    {
        Run(entryPage.LoadAsync());
        entryPage.SetSelectedItem(entryPage.Entries().At(0));
    }

    // Unlike the other three, this selects nothing by hand: the profile commands work on what the
    // load left in the page.
    void LoadProfilePage()
    {
        Run(profilePage.LoadAsync());
        profilePage.SetSampleText(QStringLiteral("sample"));
    }

    ItemDetailViewModel jobPage {api};
    SearchViewModel searchPage {api};
    EntryListViewModel entryPage {api};
    ProfileEditorViewModel profilePage {api};
    // Deletions are confirmed: the failure is the server's.
    QuestionAnswers entryAnswers {*entryPage.QuestionObject(), true};
    // Both answer objects stand after the pages because members are initialised in the order of
    // declaration, and these initialisers already call into a page.
    QuestionAnswers profileAnswers {*profilePage.QuestionObject(), true};
};

using F = CommandFailureTest;

// Stands in for a preparation where the command needs none: the loads, the search, opening a job
// by its key, and the import, which takes its input from openChoice.
void Nothing(F&) { }
PageViewModelBase& JobPage(F& t)
{
    return t.jobPage;
}
PageViewModelBase& SearchPage(F& t)
{
    return t.searchPage;
}
PageViewModelBase& EntryPage(F& t)
{
    return t.entryPage;
}
PageViewModelBase& ProfilePage(F& t)
{
    return t.profilePage;
}

// A pointer to member such as &F::LoadJobPage fits the prepare column because std::function calls
// it on the fixture it is given. The last column decides whether a command also gets a
// malformed-reply case, so a new command that parses its reply needs true here.
const CommandCase Cases[] = {
    {"JobListLoad", Nothing, [](F& t) { return t.jobPage.LoadListAsync(); }, JobPage, true},
    {"JobOpen", Nothing, [](F& t) { return t.jobPage.OpenJobAsync(QStringLiteral("J1")); }, JobPage, true},
    {"JobDetailLoad", &F::LoadJobPage, [](F& t) { return t.jobPage.LoadDetailsAsync(); }, JobPage, true},
    {"JobDataExport", &F::LoadJobPage, [](F& t) { return t.jobPage.ExportJobDataAsync(); }, JobPage, false},
    {"JobDocumentExport", &F::LoadJobPage, [](F& t) { return t.jobPage.ExportDocumentAsync(); }, JobPage, false},
    {"JobTextSave", &F::LoadJobPage, [](F& t) { return t.jobPage.SaveSelectedTextAsync(); }, JobPage, false},
    {"JobAction", &F::LoadJobPage, [](F& t) { return t.jobPage.ReprocessJobAsync(); }, JobPage, false},
    {"Search", Nothing, [](F& t) { return t.searchPage.SearchAsync(); }, SearchPage, true},
    {"SearchExport", &F::LoadSearchPage, [](F& t) { return t.searchPage.ExportSelectedAsync(); }, SearchPage, false},
    {"SearchTextSave", &F::LoadSearchPage, [](F& t) { return t.searchPage.SaveSelectedTextAsync(); }, SearchPage,
     false},
    {"EntryLoad", Nothing, [](F& t) { return t.entryPage.LoadAsync(); }, EntryPage, true},
    {"EntrySave", &F::LoadEntryPage, [](F& t) { return t.entryPage.SaveAsync(); }, EntryPage, false},
    {"EntryDelete", &F::LoadEntryPage, [](F& t) { return t.entryPage.DeleteAsync(); }, EntryPage, false},
    {"EntryImport", Nothing, [](F& t) { return t.entryPage.ImportAsync(); }, EntryPage, true},
    {"ProfileLoad", Nothing, [](F& t) { return t.profilePage.LoadAsync(); }, ProfilePage, true},
    {"ProfileSave", &F::LoadProfilePage, [](F& t) { return t.profilePage.SaveAsync(); }, ProfilePage, false},
    {"ProfileDelete", &F::LoadProfilePage, [](F& t) { return t.profilePage.DeleteAsync(); }, ProfilePage, false},
    {"ProfileTest", &F::LoadProfilePage, [](F& t) { return t.profilePage.TestAsync(); }, ProfilePage, true},
};

TEST_P(CommandFailureTest, EndsInAnErrorTextAndNeverThrows)
{
    const auto& [command, fault] = GetParam();
    command.prepare(*this);
    PageViewModelBase& page = command.page(*this);
    // Wipes what the preparation left in the status line, so an error found later can only come
    // from the command under test.
    page.SetStatus(QString(), false);
    if (fault == ServerFault::Down) {
        // Gone at the address the page loaded from: pointing the client at
        // another address would make the page refuse to send what it loaded
        // from the first one before it asks any server.
        server.StopListening();
    } else {
        SetFault(fault);
    }

    EXPECT_NO_THROW(Run(command.run(*this)));
    // The command's own task may end while a load it set off is still running, so the busy flag is
    // awaited separately before the page is judged.
    WaitFor([&] { return !page.IsBusy(); }, "the command to end");

    EXPECT_TRUE(page.HasError()) << page.StatusMessage().toStdString();
    EXPECT_FALSE(page.HasSuccess());
    // How exact the check is depends on the fault: a refusal must show the server's own words, a
    // lost connection must name the address, and for malformed JSON a text that isn't empty is
    // enough. None is listed although AllCases never produces it.
    switch (fault) {
    case ServerFault::ErrorReply:
        // A detail load names its job before the server's words.
        EXPECT_TRUE(page.StatusMessage() == QString::fromUtf8(ServerRefusal) ||
                    page.StatusMessage().endsWith(QStringLiteral(": ") + QString::fromUtf8(ServerRefusal)))
            << page.StatusMessage().toStdString();
        break;
    case ServerFault::Down:
        EXPECT_TRUE(page.StatusMessage().contains(PageViewModelBase::ServerUrl()))
            << page.StatusMessage().toStdString();
        break;
    case ServerFault::MalformedJson:
    case ServerFault::None:
        EXPECT_FALSE(page.StatusMessage().isEmpty());
        break;
    }
}

std::string CaseName(const ::testing::TestParamInfo<CommandFailureTest::ParamType>& info)
{
    // Indexed by the numeric value of the fault, so the order here must follow the enumerators of
    // ServerFault. JobOpen with Down becomes "JobOpen_Down"; googletest accepts only letters,
    // digits and underscores in such a name, and each must be unique.
    static const char* const faults[] = {"None", "ErrorReply", "MalformedJson", "Down"};
    return std::string(std::get<0>(info.param).name) + "_" + faults[static_cast<int>(std::get<1>(info.param))];
}

// A malformed reply matters only to commands that read one.
std::vector<CommandFailureTest::ParamType> AllCases()
{
    std::vector<CommandFailureTest::ParamType> all;
    for (const auto& command : Cases) {
        // None is left out, as the test expects an error each time. The 18 commands get two cases
        // each and the 8 that read JSON a third one, which makes 18 * 2 + 8 = 44 tests.
        for (const auto fault : {ServerFault::ErrorReply, ServerFault::MalformedJson, ServerFault::Down}) {
            if (fault != ServerFault::MalformedJson || command.readsJson) {
                all.emplace_back(command, fault);
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandFailureTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
} // namespace Quorvex::Testing
