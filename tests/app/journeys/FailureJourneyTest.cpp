// A person at the client while things go wrong: the sample server refuses
// the key, fails one path or all, answers slowly, or stops. After each step
// the page must show only what the server said, say in view what failed,
// send nothing the person did not mean to send, and come back once the
// server does.

#include "tests/app/journeys/Journey.h"
#include "tests/app/views/PageContent.h"

#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "app/viewmodels/ShownText.h"

#include <QtGui/QAccessible>

#include <algorithm>
#include <functional>
#include <optional>

namespace Quorvex::Testing {
namespace {

using namespace std::chrono_literals;

class FailureJourney : public Journey {
protected:
    ItemDetailViewModel& Jobs() const { return *Shell().ItemDetail(); }

    // Another page than this one, so that showing this one loads it.
    void ShowAnotherPage(PageIndex page)
    {
        Navigate(page == PageIndex::Dashboard ? PageIndex::Search : PageIndex::Dashboard);
        // The dashboard loads outside its busy flag, and may still be doing
        // so after start-up.
        WaitFor([&] { return !Shell().Dashboard()->Load().IsLoading() && !PageModelAt(PageIndex::Search).IsBusy(); },
                "the other page");
    }
    SettingsViewModel& Settings() const { return *PageViewModel<SettingsViewModel>(Shell(), PageIndex::Settings); }

    // The text of the notice inside the named item.
    [[nodiscard]] QString NoticeText(const char* notice) const { return Text(Item("noticeText", Item(notice))); }

    // The item is enabled for a person: its own flag and its parents'.
    [[nodiscard]] static bool Usable(const QQuickItem* item) { return item != nullptr && item->isEnabled(); }

    void WaitForJobPage()
    {
        WaitFor(
            [&] {
                return !Jobs().IsBusy() && Jobs().SelectedItem() && Jobs().Detail() && Jobs().Detail()->Summary &&
                    Jobs().Detail()->Summary->JobKey == Jobs().SelectedItem()->JobKey;
            },
            "the job list and the selected job's detail");
        Settle();
    }

    // The summary line as the sample server's detail of this job makes it.
    [[nodiscard]] QString SummaryOf(const SampleJob& job) const
    {
        const auto& s = job.Summary;
        return QStringLiteral("%1 pages, %2 documents, %3 delivered, %4 failed, profile: %5")
            .arg(s.TotalPages)
            .arg(s.DocumentCount)
            .arg(s.DeliveredCount)
            .arg(s.FailedCount)
            .arg(QString::fromStdString(job.ProfileName));
    }
};

// The mail card of a settings page that could not be loaded holds the
// client's defaults, not the server's settings: it says so, offers to load
// again, and sends nothing; a group loaded once keeps what was typed when a
// later reload fails, and saves it.
TEST_F(FailureJourney, SettingsThatCouldNotBeLoadedAreNeverSent)
{
    Start();
    server.SetRefusingKey(true);
    Navigate(PageIndex::Settings);
    WaitFor([&] { return Settings().Load().HasFailed() && !Settings().Load().IsLoading(); }, "the failed load");
    Settle();

    // At the top of the page, where it opens.
    EXPECT_TRUE(InView("pageNotice"));
    EXPECT_TRUE(NoticeText("pageNotice").contains(QStringLiteral("access key")))
        << NoticeText("pageNotice").toStdString();
    // The mail card says it could not be loaded, beside a way to load again,
    // and nothing in it can be used.
    ScrollIntoView(Item("mailGroupNotice"));
    EXPECT_TRUE(InView("mailGroupNotice"));
    EXPECT_TRUE(NoticeText("mailGroupNotice").contains(QStringLiteral("could not be loaded")));
    EXPECT_TRUE(Shown(Item("loadAgainButton", Item("mailGroupNotice"))));
    EXPECT_FALSE(Usable(Item("saveMailButton")));
    EXPECT_FALSE(Usable(Item("mailEnabledRadio")));
    EXPECT_FALSE(Usable(Item("saveServerButton")));
    EXPECT_EQ(Text("smtpHostField"), SettingsViewModel::DefaultSmtpHost) << "the client's default, not the server's";

    // The key is put right on the server; the person presses Save at once.
    server.SetRefusingKey(false);
    const std::size_t before = server.RequestCount();
    Click("saveMailButton");
    Click("saveServerButton");
    Settle();
    EXPECT_TRUE(server.RequestsSince(before, "PUT", Paths::MailSettings).empty()) << "the server records no write";
    EXPECT_TRUE(server.RequestsSince(before, "PUT", Paths::ServerSettings).empty());
    EXPECT_EQ(server.Data().MailSettings.SmtpHost, std::optional<std::string>("smtp.company.example"));

    // Loaded again from the card: the server's own settings show.
    Click(Item("loadAgainButton", Item("mailGroupNotice")));
    WaitFor([&] { return Settings().MailGroupLoad().IsLoaded(); }, "the reload");
    Settle();
    EXPECT_FALSE(Shown("mailGroupNotice"));
    EXPECT_FALSE(Shown("pageNotice"));
    EXPECT_TRUE(Usable(Item("saveMailButton")));
    EXPECT_EQ(Text("smtpHostField"), QString::fromStdString(*server.Data().MailSettings.SmtpHost));

    // A later reload fails (the mail group only): what was typed stays, the
    // card says the reload failed, and the save sends what was typed.
    Retype(Item("smtpHostField"), QStringLiteral("relay.typed.example"));
    server.SetFailing(503, Paths::MailSettings);
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Settings);
    WaitFor([&] { return Settings().MailGroupLoad().HasFailed() && !Settings().Load().IsLoading(); },
            "the failed reload");
    Settle();
    EXPECT_EQ(Text("smtpHostField"), QStringLiteral("relay.typed.example"));
    ScrollIntoView(Item("mailGroupNotice"));
    EXPECT_TRUE(InView("mailGroupNotice"));
    EXPECT_TRUE(NoticeText("mailGroupNotice").startsWith(QStringLiteral("Reloading these settings failed")));
    EXPECT_FALSE(Shown("serverGroupNotice")) << "the print-host group loaded well";

    server.Heal();
    const std::size_t beforeSave = server.RequestCount();
    Click("saveMailButton");
    WaitFor([&] { return !server.RequestsSince(beforeSave, "PUT", Paths::MailSettings).empty(); }, "the save");
    EXPECT_EQ(server.RequestsSince(beforeSave, "PUT", Paths::MailSettings).at(0).BodyJson().at("smtpHost"),
              "relay.typed.example");
}

// With details answering slowly, the summary, documents and error line
// under the heading belong to the heading's job at every step; while they
// load the page says so; after a failure they are empty and the error names
// the job that could not be loaded; a reload brings it.
TEST_F(FailureJourney, ASlowOrFailedDetailNeverShowsAnotherJobsSummary)
{
    Start();
    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    ASSERT_FALSE(Items("documentRow").empty());

    server.SetSlow(400ms, Paths::JobDetail);
    bool saidItLoads = false;
    // At every step: nothing under the heading but the heading job's own.
    const auto agree = [&] {
        const auto& selected = Jobs().SelectedItem();
        if (!selected) {
            return;
        }
        const SampleJob* job = server.Data().FindJob(*selected->JobKey);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(Text("jobTitle"), QString::fromStdString(*job->Summary.QueueName + " — " + *job->Summary.Title));
        const QString summary = Text("detailText");
        EXPECT_TRUE(summary.isEmpty() || summary == SummaryOf(*job)) << summary.toStdString();
        for (QQuickItem* row : Items("documentRow")) {
            const QString key = Text(Item("documentKey", row));
            EXPECT_TRUE(std::any_of(job->Documents.begin(), job->Documents.end(),
                                    [&](const auto& d) { return QString::fromStdString(*d.Key) == key; }))
                << key.toStdString() << " is not a document of " << *selected->JobKey;
        }
        saidItLoads = saidItLoads || (Shown("detailBusy") && Shown("busySign"));
    };
    for (const int row : {4, 6}) {
        ClickRow("jobList", row);
        agree();
        WaitFor(
            [&] {
                agree();
                return Jobs().DetailLoad().IsLoaded() && !Jobs().IsBusy();
            },
            "the slow detail");
        Settle();
        agree();
        EXPECT_EQ(Text("detailText"), SummaryOf(*server.Data().FindJob(*Jobs().SelectedItem()->JobKey)));
    }
    EXPECT_TRUE(saidItLoads) << "while the detail loads the page says so";

    // The detail fails: nothing of the job before, and the error, in view,
    // names the job.
    server.SetFailing(500, Paths::JobDetail);
    ClickRow("jobList", 8);
    WaitFor([&] { return Jobs().DetailLoad().HasFailed() && !Jobs().IsBusy(); }, "the failed detail");
    Settle();
    agree();
    const SampleJob& failed = *server.Data().FindJob(*Jobs().SelectedItem()->JobKey);
    EXPECT_FALSE(Shown("detailText"));
    EXPECT_TRUE(Items("documentRow").empty());
    EXPECT_TRUE(Shown("detailFailed"));
    EXPECT_TRUE(InView("errorBox"));
    EXPECT_TRUE(Text("errorBox").contains(QString::fromStdString(*failed.Summary.QueueName)) &&
                Text("errorBox").contains(QString::fromStdString(*failed.Summary.Title)))
        << Text("errorBox").toStdString();

    // Back: the page's reload loads the job's detail again.
    server.Heal();
    Click("reloadButton");
    WaitForJobPage();
    agree();
    EXPECT_FALSE(Shown("errorBox"));
    EXPECT_FALSE(Shown("detailFailed"));
    EXPECT_EQ(Text("detailText"), SummaryOf(failed));
}

// Every page, with every request failing: the error shows in the page's
// viewport; once the server is back, the page's own reload clears it.
TEST_F(FailureJourney, EveryPageShowsItsFailureInViewAndRecovers)
{
    struct Case {
        const char* Name;
        PageIndex Page;
        // Where the failure shows, and what reloads the page.
        const char* Failure;
        std::function<QQuickItem*()> Reload;
    };
    const auto named = [this](const char* name) { return [this, name] { return Item(name); }; };
    const auto loadAgainIn = [this](const char* notice) {
        return [this, notice] { return Item("loadAgainButton", Item(notice)); };
    };
    const Case cases[] = {
        {"dashboard", PageIndex::Dashboard, "errorBox", named("refreshButton")},
        {"jobs", PageIndex::Jobs, "errorBox", loadAgainIn("jobsNotice")},
        {"routes", PageIndex::Profiles, "errorBox", loadAgainIn("profilesNotice")},
        {"address lists", PageIndex::Entries, "errorBox", named("loadButton")},
        {"search", PageIndex::Search, "errorBox", named("searchButton")},
        {"settings", PageIndex::Settings, "pageNotice", loadAgainIn("pageNotice")},
    };
    Start(QSize(900, 600));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PageViewModelBase& page = PageModelAt(c.Page);
        ShowAnotherPage(c.Page);
        server.SetFailing(500);
        Navigate(c.Page);
        WaitFor([&] { return page.Load().HasFailed() && !page.Load().IsLoading() && !page.IsBusy(); },
                "the failed load");
        Settle();
        EXPECT_TRUE(InView(c.Failure)) << "the failure is where the person looks";
        EXPECT_FALSE(Shell().Connection()->IsConnected());

        server.Heal();
        QQuickItem* reload = c.Reload();
        ASSERT_NE(reload, nullptr);
        EXPECT_TRUE(InView(reload)) << "the way to load again is in view too";
        Click(reload);
        WaitFor([&] { return page.Load().IsLoaded() && !page.Load().IsLoading() && !page.IsBusy(); }, "the reload");
        Settle();
        EXPECT_FALSE(Shown(c.Failure)) << "the failure is gone with the server's answer";
        EXPECT_TRUE(Shell().Connection()->IsConnected());
    }
}

// While a page loads or one of its commands waits for a slow server, the
// page shows its busy sign, named for a screen reader, and its commands
// cannot start again; the same on every page. The sign comes and goes
// without moving what the person is looking at: the page's content starts
// at the same height with the sign and without it.
class BusyJourney : public FailureJourney, public ::testing::WithParamInterface<QSize> {
protected:
    [[nodiscard]] double ContentTop() const { return Testing::ContentTop(Item("header")); }

    // Waits for the busy sign; it is in view, says what it waits for, and
    // leaves the content where it was (at top, when known).
    double ExpectBusySign(const QString& says, std::optional<double> top = std::nullopt)
    {
        WaitFor([&] { return Shown("busySign"); }, "the busy sign");
        Settle();
        EXPECT_TRUE(InView("busySign"));
        QAccessible::setActive(true);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Item("busySign"));
        EXPECT_NE(face, nullptr);
        if (face != nullptr) {
            EXPECT_EQ(face->role(), QAccessible::ProgressBar);
            EXPECT_EQ(face->text(QAccessible::Name), says);
        }
        const double now = ContentTop();
        if (top) {
            EXPECT_NEAR(now, *top, 0.5) << "the busy sign moves the page";
        }
        return now;
    }

    // Waits for the busy sign to go; the content is where it was with it.
    void ExpectBusySignGone(double top)
    {
        WaitFor(
            [&] {
                Settle();
                return !Shown("busySign");
            },
            "the busy sign to go");
        EXPECT_NEAR(ContentTop(), top, 0.5) << "the page moves when the busy sign goes";
    }
};

TEST_P(BusyJourney, EveryPageIsBusyAndHoldsItsCommandsWhileTheServerWorks)
{
    struct Case {
        const char* Name;
        PageIndex Page;
        // A command that must not start while the page is busy.
        const char* Command;
        const char* Says;
    };
    const Case cases[] = {
        {"dashboard", PageIndex::Dashboard, "pauseButton", "Loading..."},
        {"jobs", PageIndex::Jobs, "reloadButton", "Loading..."},
        {"routes", PageIndex::Profiles, "newButton", "Loading..."},
        {"address lists", PageIndex::Entries, "importButton", "Loading..."},
        {"search", PageIndex::Search, "searchButton", "Searching..."},
        {"settings", PageIndex::Settings, "saveServerButton", "Loading..."},
    };
    Start(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PageViewModelBase& page = PageModelAt(c.Page);
        ShowAnotherPage(c.Page);
        server.SetSlow(1500ms);
        Navigate(c.Page);
        const double top = ExpectBusySign(QString::fromLatin1(c.Says));
        EXPECT_TRUE(page.Load().IsLoading());
        EXPECT_FALSE(Usable(Item(c.Command)));
        server.Heal();
        WaitFor([&] { return !page.Load().IsLoading() && !page.IsBusy(); }, "the load");
        ExpectBusySignGone(top);
    }

    // A slow job detail, then a switch to another job while it loads.
    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    const double top = ContentTop();
    server.SetSlow(1500ms, Paths::JobDetail);
    ClickRow("jobList", 3);
    ExpectBusySign(QStringLiteral("Loading..."), top);
    ClickRow("jobList", 5);
    ExpectBusySign(QStringLiteral("Loading..."), top);
    server.Heal();
    WaitForJobPage();
    ExpectBusySignGone(top);

    // The job page's commands while one of them waits.
    ClickRow("documentList", 0);
    const double withDocument = ContentTop();
    server.SetSlow(1500ms, Paths::Reprocess);
    Click("reprocessButton");
    ExpectBusySign(QStringLiteral("Working..."), withDocument);
    for (const char* command : {"reprocessButton", "exportJobDataButton", "reloadButton"}) {
        EXPECT_FALSE(Usable(Item(command))) << command;
    }
    const std::size_t before = server.RequestCount();
    Click("reprocessButton");
    Settle();
    EXPECT_TRUE(server.RequestsSince(before, "POST", Paths::Reprocess).empty())
        << "a click while it runs sends nothing";
    server.Heal();
    WaitFor([&] { return !Jobs().IsBusy(); }, "the command to end");
    ExpectBusySignGone(withDocument);
    EXPECT_TRUE(Usable(Item("reprocessButton")));

    // Enter in a filter box is held like its button while a save runs.
    Navigate(PageIndex::Entries);
    WaitForPageAtRest(PageIndex::Entries);
    ClickRow("entriesCard", 0);
    server.SetSlow(1500ms, Paths::Entry);
    Click("saveButton");
    WaitFor([&] { return PageModelAt(PageIndex::Entries).IsBusy(); }, "the save to start");
    const std::size_t beforeEnter = server.RequestCount();
    PressKey(Item("searchBox"), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(server.RequestsSince(beforeEnter, "GET", Paths::Entries).empty())
        << "Enter while a save runs sends nothing";
    server.Heal();
    WaitForPageAtRest(PageIndex::Entries);
}

// The smallest window the client allows and its usual size.
INSTANTIATE_TEST_SUITE_P(Sizes, BusyJourney, ::testing::Values(QSize(900, 600), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The pane's connection indicator follows the last reply, whichever page it
// came to: a dashboard whose status fails does not keep it red while the
// settings page loads well.
TEST_F(FailureJourney, TheConnectionIndicatorFollowsTheLastReplyFromAnyPage)
{
    Start();
    EXPECT_TRUE(Shown("connectedDot"));
    server.SetFailing(500, Paths::Status);
    Click("refreshButton");
    WaitFor([&] { return Shell().Dashboard()->Load().HasFailed(); }, "the failed refresh");
    Settle();
    EXPECT_TRUE(Shown("disconnectedDot"));
    EXPECT_FALSE(Shown("connectedDot"));
    EXPECT_EQ(Text("statusText"), QStringLiteral("server error 500"));

    Navigate(PageIndex::Settings);
    WaitFor([&] { return Settings().Load().IsLoaded(); }, "the settings");
    Settle();
    EXPECT_TRUE(Shown("connectedDot"));
    EXPECT_FALSE(Shown("disconnectedDot"));

    // Stopped and started again.
    server.Heal();
    server.Stop();
    Click("connectButton");
    WaitFor([&] { return Settings().ConnectionResultFailed(); }, "the failed connection");
    Settle();
    EXPECT_TRUE(Shown("disconnectedDot"));
    EXPECT_EQ(Text("statusText"), QStringLiteral("offline"));
    EXPECT_TRUE(InView("connectionResult")) << "the outcome is beside the button";
    ASSERT_TRUE(server.Start());
    Click("connectButton");
    WaitFor([&] { return Settings().ConnectionResultMessage().startsWith(QStringLiteral("Connected")); },
            "the connection");
    Settle();
    EXPECT_TRUE(Shown("connectedDot")) << Settings().ConnectionResultMessage().toStdString();
}

// Megabytes of unbroken text from the server (a last error, the server's
// information, a job's and a document's error) reach the pages cut; each
// page draws its frame and answers.
TEST_F(FailureJourney, MegabytesOfServerTextReachThePagesCutAndThePagesAnswer)
{
    const std::string huge(3 * 1024 * 1024, 'E');
    server.Data().ServiceRunning = false;
    server.Data().LastError = huge;
    server.Data().Info.Summary = huge;
    server.Data().Jobs[0].Error = huge;
    server.Data().Jobs[0].Documents[0].Error = huge;
    const auto cut = [](const QString& text) {
        return text.size() <= ShownText::MaxLength + 40 && text.endsWith(ShownText::Ellipsis);
    };

    Start();
    EXPECT_TRUE(cut(Text("pageHint"))) << Text("pageHint").size();

    Navigate(PageIndex::Jobs);
    WaitForJobPage();
    EXPECT_TRUE(cut(Text("jobError"))) << Text("jobError").size();
    ASSERT_FALSE(Items("documentError").empty());
    EXPECT_TRUE(cut(Text(Items("documentError").front()))) << Text(Items("documentError").front()).size();

    Navigate(PageIndex::Settings);
    WaitFor([&] { return Settings().Load().IsLoaded(); }, "the settings");
    Settle();
    EXPECT_TRUE(cut(Text("serverInfoText"))) << Text("serverInfoText").size();

    // The window still answers a person: a click on another page shows it.
    Navigate(PageIndex::Dashboard);
    EXPECT_TRUE(Shown("tiles"));
}

} // namespace
} // namespace Quorvex::Testing
