// The shell view model: the six pages in navigation order, shown and hidden
// as the selection changes, the pane state and the jump to a job.

#include "app/viewmodels/MainWindowViewModel.h"
#include "app/services/AppSettings.h"
#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "tests/app/viewmodels/ViewModelTest.h"
#include "tests/support/ShellServices.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// Builds summaries with nothing but the key set and keeps the order given, which lets a test reach
// "job-b" at index 1.
std::vector<Core::JobSummary> Jobs(std::initializer_list<const char*> keys)
{
    std::vector<Core::JobSummary> jobs;
    for (const char* key : keys) {
        Core::JobSummary job;
        job.JobKey = key;
        jobs.push_back(job);
    }
    return jobs;
}

// Serves what the shell's pages ask for and saves settings that point at the scripted server. The
// shell reads the settings file while it is being made, so a test that needs other settings or
// other replies for the first load sets them before MakeShell.
class MainWindowViewModelTest : public ViewModelTest {
protected:
    MainWindowViewModelTest()
    {
        Core::ServiceStatus status;
        status.ServiceRunning = true;
        status.Version = "4.2.1";
        RouteJson("GET", Paths::Status, status);
        RouteJson("GET", Paths::RecentJobs, Jobs({"job-a", "job-b"}));
        Route("GET", Paths::ServerInfo, ScriptedReply::Json(R"({"summary":"host"})"));
        Route("GET", Paths::Profiles, ScriptedReply::Json("[]"));
        SaveSettings([this](AppSettings& s) { s.ServerUrl = server.UrlText(); });
    }

    // Loads, changes and saves the whole file, so that one change keeps the others. A test that
    // closes the pane still has the server address written by the constructor.
    void SaveSettings(const std::function<void(AppSettings&)>& change)
    {
        auto settings = AppSettings::Load();
        change(settings);
        settings.Save();
    }

    // Makes fresh services from the saved settings and a shell on top of them, then runs the event
    // loop until the dashboard is at rest. Calling it again replaces the services, so an earlier
    // shell must be gone by then.
    std::unique_ptr<MainWindowViewModel> MakeShell()
    {
        services = std::make_unique<ShellServices>(ShortTimeouts);
        auto shell = services->MakeShell(60ms);
        // The dashboard's first load (status, then recent jobs) ends before
        // the test goes on, so that counts below are the test's own.
        const auto* dashboard = shell->Dashboard();
        WaitFor([dashboard] { return dashboard->IsRefreshActive(); }, "the dashboard's first load");
        return shell;
    }

    // Counts every matching request the server has recorded, the shell's start included. A test
    // that wants a difference takes a baseline first.
    [[nodiscard]] std::size_t Count(const QByteArray& method, const QByteArray& path) const
    {
        return RequestsTo(method, path).size();
    }

    // The shell uses these services by reference. Held by the fixture, they outlive the shell,
    // which is a local of the test body.
    std::unique_ptr<ShellServices> services;
};

// The order of the pages is a contract here: the other tests select pages by these indexes, 1 for
// the job page, 2 for the profile editor and 5 for the settings.
TEST_F(MainWindowViewModelTest, BuildsTheSixPagesAndShowsTheDashboard)
{
    auto shell = MakeShell();
    auto& pages = shell->Pages();
    ASSERT_EQ(pages.Size(), 6U);

    EXPECT_EQ(pages.At(0).ViewModel, shell->Dashboard());
    EXPECT_EQ(pages.At(1).ViewModel, shell->ItemDetail());
    EXPECT_NE(qobject_cast<ProfileEditorViewModel*>(pages.At(2).ViewModel), nullptr);
    EXPECT_NE(qobject_cast<EntryListViewModel*>(pages.At(3).ViewModel), nullptr);
    EXPECT_NE(qobject_cast<SearchViewModel*>(pages.At(4).ViewModel), nullptr);
    EXPECT_NE(qobject_cast<SettingsViewModel*>(pages.At(5).ViewModel), nullptr);
    const QString titles[] = {MainWindowViewModel::DashboardTitle,     MainWindowViewModel::ItemDetailTitle,
                              MainWindowViewModel::ProfileEditorTitle, MainWindowViewModel::EntryListTitle,
                              MainWindowViewModel::SearchTitle,        MainWindowViewModel::SettingsTitle};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pages.At(i).Title, titles[i]);
        ASSERT_TRUE(pages.At(i).Icon) << i;
        EXPECT_FALSE(pages.At(i).Icon->isNull()) << "icon of " << titles[i].toStdString() << " is in the resources";
        // The icon's address is a URL while QFile reads resources by a path that starts with a
        // colon, so the colon is put before the URL's path: /a.svg is looked up as :/a.svg.
        EXPECT_TRUE(QFile::exists(":" + pages.At(i).IconSource.path()))
            << pages.At(i).IconSource.toString().toStdString();
    }

    EXPECT_EQ(shell->SelectedPage(), pages.At(0));
    EXPECT_EQ(shell->SelectedPageIndex(), 0);
    // A second call of the shown hook would have sent a second status request.
    EXPECT_EQ(Count("GET", Paths::Status), 1U) << "the dashboard was told once that it is shown";
    EXPECT_TRUE(shell->Dashboard()->IsRefreshActive()) << "and no page was told it is hidden";
    EXPECT_EQ(Count("GET", Paths::ServerInfo), 0U) << "other pages load only when shown";
    EXPECT_EQ(shell->Api().ServerUrlText(), server.Url());
    // The page base class holds the address on its own, so the shell has to hand it over in
    // addition to configuring the client.
    EXPECT_EQ(PageViewModelBase::ServerUrl(), server.Url());
    EXPECT_TRUE(shell->IsPaneOpen());
    EXPECT_EQ(shell->PaneWidth(), 240);
    // Asking twice gives the same command object, so a view may hold on to it.
    EXPECT_EQ(shell->TogglePaneCommand(), shell->TogglePaneCommand());
}

TEST_F(MainWindowViewModelTest, SelectingAPageHidesTheOldOneAndShowsTheNewOne)
{
    auto shell = MakeShell();

    // The hidden dashboard stops its refresh at once, which is why no wait is needed before the
    // check. The settings page's load is asynchronous and has to be waited for.
    shell->SetSelectedPageIndex(5);
    EXPECT_FALSE(shell->Dashboard()->IsRefreshActive()) << "the dashboard was told it is hidden";
    WaitFor([&] { return Count("GET", Paths::ServerInfo) == 1; }, "the settings page's load");
    // Gives a stray refresh time to reach the server; without it the count below could pass too
    // early.
    Settle();
    EXPECT_FALSE(shell->Dashboard()->IsRefreshActive()) << "no refresh while the settings page is shown";
    EXPECT_EQ(Count("GET", Paths::Status), 1U) << "no refresh while the settings page is shown";

    shell->SetSelectedPage(shell->Pages().At(0));
    // Two in all: the load at the start and the one caused by showing the dashboard again.
    WaitFor([&] { return Count("GET", Paths::Status) == 2; }, "the dashboard's reload");
    WaitFor([&] { return shell->Dashboard()->IsRefreshActive(); }, "the dashboard's refresh");
    EXPECT_EQ(shell->SelectedPageIndex(), 0);
}

TEST_F(MainWindowViewModelTest, SelectingTheSelectedPageAgainDoesNothing)
{
    auto shell = MakeShell();
    shell->SetSelectedPageIndex(5);
    WaitFor([&] { return Count("GET", Paths::ServerInfo) == 1; }, "the settings page's load");
    Settle();
    // Recording starts only after the settings page's load has settled, so any event or request
    // from here on comes from the selections below.
    NotificationRecorder recorder(*shell);
    const auto requests = server.Requests().size();

    shell->SetSelectedPage(shell->Pages().At(5));
    shell->SetSelectedPageIndex(5);
    shell->SetSelectedPageValue(QVariant()); // a cleared selection is ignored
    // There are six pages, so 17 is out of range. It is ignored and not clamped to the last page.
    shell->SetSelectedPageIndex(17);
    Settle();

    EXPECT_TRUE(recorder.Events().isEmpty());
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(shell->SelectedPageIndex(), 5);

    shell->SetSelectedPageValue(shell->Pages().Get(4));
    EXPECT_EQ(shell->SelectedPageIndex(), 4) << "a view selects by entry as well";
}

// Leaving a page may need an answer first: the shell keeps the selection until the question is
// accepted, and only then hides one page and shows the other.
TEST_F(MainWindowViewModelTest, APageWithUnsavedChangesIsLeftOnlyOnceThePersonAgrees)
{
    auto profiles = std::vector<std::shared_ptr<Core::Profile>> {std::make_shared<Core::Profile>()};
    profiles[0]->Name = "Invoices";
    // Has to be set before the shell is made, in place of the fixture's empty list, so that the
    // editor finds a profile to edit.
    RouteJson("GET", Paths::Profiles, profiles);
    auto shell = MakeShell();
    auto* editor = qobject_cast<ProfileEditorViewModel*>(shell->Pages().At(2).ViewModel);
    ASSERT_NE(editor, nullptr);
    shell->SetSelectedPageIndex(2);
    // Both conditions are needed, because a copy to edit may be there before the load has ended.
    WaitFor([&] { return editor->HasEditedProfile() && !editor->IsBusy(); }, "the profiles");
    editor->SetProfileValue(QStringLiteral("Name"), QStringLiteral("Invoices, renamed"));
    NotificationRecorder recorder(*shell);

    // Refused: the page stays, nothing is announced, the edits stay.
    shell->SetSelectedPageIndex(5);
    // Setting the index only opened the question. The selection still reads 2 and moves on
    // acceptance.
    ASSERT_TRUE(editor->QuestionObject()->IsOpen());
    EXPECT_EQ(shell->SelectedPageIndex(), 2);
    editor->QuestionObject()->Decline();
    EXPECT_EQ(shell->SelectedPageIndex(), 2);
    EXPECT_TRUE(recorder.Events().isEmpty());
    EXPECT_EQ(editor->EditedProfile()->Name, "Invoices, renamed");
    EXPECT_EQ(Count("GET", Paths::ServerInfo), 0U);

    // Agreed: the edits go and the other page shows.
    shell->SetSelectedPageIndex(5);
    // Accepting drops the edits and finishes the held move within the call, so the index is
    // checked without a wait.
    editor->QuestionObject()->Accept();
    EXPECT_EQ(shell->SelectedPageIndex(), 5);
    EXPECT_EQ(editor->EditedProfile()->Name, "Invoices");
    WaitFor([&] { return Count("GET", Paths::ServerInfo) == 1; }, "the settings page's load");
    // Agreeing discards the edits; it does not save them on the way out.
    EXPECT_TRUE(RequestsTo("PUT", Paths::Profiles).empty());

    // Back without changes: leaving again asks nothing.
    shell->SetSelectedPageIndex(2);
    WaitFor([&] { return !editor->IsBusy(); }, "the profiles");
    shell->SetSelectedPageIndex(0);
    EXPECT_FALSE(editor->QuestionObject()->IsOpen());
    EXPECT_EQ(shell->SelectedPageIndex(), 0);
}

// The width follows from the pane state, 240 when open and 88 when closed, so one toggle announces
// two properties. Both "changing" events come before either "changed" event.
TEST_F(MainWindowViewModelTest, TogglingThePaneAnnouncesItsWidthAndRemembersIt)
{
    auto shell = MakeShell();
    NotificationRecorder recorder(*shell);

    shell->TogglePaneCommand()->Execute();

    EXPECT_FALSE(shell->IsPaneOpen());
    EXPECT_EQ(shell->PaneWidth(), 88);
    EXPECT_EQ(recorder.Events(),
              (QStringList {"changing:IsPaneOpen", "changing:PaneWidth", "changed:IsPaneOpen", "changed:PaneWidth"}));
    // The toggle writes the new state to the settings file as well.
    EXPECT_FALSE(AppSettings::Load().IsPaneOpen);

    // A change through the view's binding is not remembered.
    shell->SetIsPaneOpen(true);
    EXPECT_FALSE(AppSettings::Load().IsPaneOpen);

    // A settings file that cannot be written does not stop the pane.
    const auto file = QString::fromStdString(AppSettings::SettingsFilePath());
    QFile::remove(file);
    // A folder in the file's place makes every attempt to write the file fail. The file has to be
    // removed first, because no folder can be made where a file exists.
    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_NO_THROW(shell->TogglePane());
    // The pane was opened through the binding above, so the first toggle closes it and the second
    // opens it again, although neither could be saved.
    EXPECT_FALSE(shell->IsPaneOpen());
    EXPECT_NO_THROW(shell->TogglePane());
    EXPECT_TRUE(shell->IsPaneOpen());
}

TEST_F(MainWindowViewModelTest, ASavedClosedPaneStartsClosed)
{
    // Saved before the shell exists, since the pane takes its first state from the file.
    SaveSettings([](AppSettings& s) { s.IsPaneOpen = false; });
    auto shell = MakeShell();
    EXPECT_FALSE(shell->IsPaneOpen());
    EXPECT_EQ(shell->PaneWidth(), 88);
}

// Opening a job from another page causes two loads of the job list, one by the page being shown
// and one by the opening itself. They overlap, and the opened job must win in whichever order they
// end.
TEST_F(MainWindowViewModelTest, OpeningAJobShowsTheJobPageAndSelectsTheJob)
{
    auto shell = MakeShell();
    // The dashboard has already loaded this list, so the loads below are counted from here.
    const auto jobLists = Count("GET", Paths::RecentJobs);

    shell->OpenJob("job-b");

    EXPECT_EQ(shell->SelectedPageIndex(), 1);
    EXPECT_FALSE(shell->Dashboard()->IsRefreshActive());
    // The shown hook's load may select the first job for a moment; only
    // the opened job's own selection ends the wait.
    const auto selected = [&](const char* key) {
        // The selection is optional, and until the first load ends it may be empty.
        const auto& item = shell->ItemDetail()->SelectedItem();
        return item.has_value() && item->JobKey == key;
    };
    WaitFor([&] { return selected("job-b"); }, "the opened job to be selected");
    WaitFor([&] { return Count("GET", Paths::RecentJobs) >= jobLists + 2; }, "the shown hook and the opening to load");
    WaitFor([&] { return !shell->ItemDetail()->IsBusy(); }, "both loads to end");
    Settle();
    // The wait above accepts two loads or more; after settling, the exact count rules out a third.
    EXPECT_EQ(Count("GET", Paths::RecentJobs), jobLists + 2);
    EXPECT_TRUE(selected("job-b")) << "a load that ended later kept the opened job";

    // Already on the job page: no page is hidden or shown, the job is opened.
    NotificationRecorder recorder(*shell);
    const auto statusLoads = Count("GET", Paths::Status);
    shell->OpenJob("job-a");
    WaitFor([&] { return selected("job-a"); }, "the other job");
    WaitFor([&] { return !shell->ItemDetail()->IsBusy(); }, "the load to end");
    Settle();
    EXPECT_TRUE(recorder.Events().isEmpty());
    // With the job page already shown there is no shown hook, so the second opening adds a single
    // load: two before, three now.
    EXPECT_EQ(Count("GET", Paths::RecentJobs), jobLists + 3);
    EXPECT_EQ(Count("GET", Paths::Status), statusLoads);
}

TEST_F(MainWindowViewModelTest, PickingAJobOnTheDashboardOpensIt)
{
    auto shell = MakeShell();
    ASSERT_EQ(shell->Dashboard()->RecentJobs().Size(), 2U);

    // Index 1 is "job-b". Picking the row is all the view does; the shell reacts to the selection
    // by opening the job.
    shell->Dashboard()->SetSelectedItemValue(shell->Dashboard()->RecentJobs().Get(1));

    EXPECT_EQ(shell->SelectedPageIndex(), 1);
    // Two job-list loads overlap (the page shown, the job opened); whichever
    // ends last, the picked job is the one that stays selected.
    const auto picked = [&] {
        const auto& selected = shell->ItemDetail()->SelectedItem();
        return selected.has_value() && selected->JobKey == "job-b";
    };
    WaitFor(picked, "the picked job to be selected");
    // Lets the slower of the two loads end before checking again, since it could have put the
    // first job back.
    Settle();
    EXPECT_TRUE(picked());
}

TEST_F(MainWindowViewModelTest, ShowsTheAddressItsClientTalksToAndFollowsAChange)
{
    auto shell = MakeShell();
    EXPECT_EQ(shell->ServerUrl(), server.Url());
    int changes = 0;
    QObject::connect(shell.get(), &MainWindowViewModel::ServerUrlChanged, [&changes] { ++changes; });
    shell->Api().Configure("http://example.invalid:5080", std::nullopt);
    // One change of the client's configuration gives one signal, and the shell then shows the
    // client's form of the address, with the trailing slash added.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shell->ServerUrl(), "http://example.invalid:5080/");
}

TEST_F(MainWindowViewModelTest, AnUnusableSavedAddressFallsBackToTheDefault)
{
    SaveSettings([](AppSettings& s) { s.ServerUrl = "not an address"; });
    ShellServices fromFile(ShortTimeouts);
    // Built by hand because MakeShell waits for a dashboard load from the scripted server, which
    // this shell does not talk to. The services are declared first and so are destroyed after the
    // shell.
    MainWindowViewModel shell(fromFile.settings, *fromFile.api, fromFile.themes, 60ms);
    const QString fallback = QString(AppSettings::DefaultServerUrl) + "/";
    // The client's address ends with a slash, while the one the pages share is the default as
    // written.
    EXPECT_EQ(shell.Api().ServerUrlText(), fallback);
    EXPECT_EQ(PageViewModelBase::ServerUrl(), AppSettings::DefaultServerUrl);
    EXPECT_EQ(shell.Settings().ServerUrl, "not an address") << "the settings page still shows what was saved";
}

TEST_F(MainWindowViewModelTest, ASettingsFileThatCouldNotBeUsedIsNamedOnTheSettingsPageFirst)
{
    {
        // The block ends the life of the QFile, which writes out and closes the file before the
        // services read it.
        QFile file(QString::fromStdString(AppSettings::SettingsFilePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"ServerUrl": "http://printhost:5080/", "ThemeN)"); // cut short
    }
    ShellServices fromFile(ShortTimeouts);
    ASSERT_FALSE(fromFile.settings.LoadProblem.empty());
    MainWindowViewModel shell(fromFile.settings, *fromFile.api, fromFile.themes, 60ms);
    auto* settingsPage = qobject_cast<SettingsViewModel*>(shell.Pages().At(5).ViewModel);
    ASSERT_NE(settingsPage, nullptr);

    // The defaults are in use: the page that says so comes first, with the
    // problem at its top rather than on the connection's result line.
    EXPECT_EQ(shell.SelectedPageIndex(), 5);
    const QString problem = QString::fromStdString(fromFile.settings.LoadProblem);
    EXPECT_EQ(settingsPage->SettingsFileProblem(), problem);
    // The message names the file that holds the unreadable settings, so the person can find them.
    EXPECT_TRUE(problem.contains("settings.unreadable.json")) << problem.toStdString();

    // Still there on a later visit, until a saved connection has written a
    // file of the client's own.
    shell.SetSelectedPageIndex(0);
    shell.SetSelectedPageIndex(5);
    EXPECT_EQ(settingsPage->SettingsFileProblem(), problem);
    // Saving the connection needs a server that answers, and the defaults now in use do not point
    // at the scripted one.
    settingsPage->SetServerUrl(server.Url());
    Run(settingsPage->SaveConnectionAsync());
    EXPECT_FALSE(settingsPage->ConnectionResultFailed()) << settingsPage->ConnectionResultMessage().toStdString();
    EXPECT_TRUE(settingsPage->SettingsFileProblem().isEmpty()) << settingsPage->SettingsFileProblem().toStdString();
    // Leaves and returns once more, to show that a visit does not bring the cleared problem back.
    shell.SetSelectedPageIndex(0);
    shell.SetSelectedPageIndex(5);
    EXPECT_TRUE(settingsPage->SettingsFileProblem().isEmpty());
}

// The counterpart of the test above: without a load problem the settings page does not come first.
TEST_F(MainWindowViewModelTest, AReadableSettingsFileStartsOnTheDashboard)
{
    const auto shell = MakeShell();
    EXPECT_EQ(shell->SelectedPageIndex(), 0);
}

} // namespace
} // namespace Quorvex::Testing
