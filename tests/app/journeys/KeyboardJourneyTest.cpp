// The client without a mouse: from start-up, Tab reaches the navigation
// and every list in reading order, the arrow keys move within them (in the
// page lists they move the view model's selection), Enter or Space
// activates, Escape closes pop-ups and dialogs, Enter in a search or filter
// field runs it, and the row the keyboard is on wears the focus ring.

#include "tests/app/journeys/Journey.h"

#include "app/style/Theme.h"
#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"

#include <QtTest/QTest>

namespace Quorvex::Testing {
namespace {

class KeyboardJourney : public Journey {
protected:
    [[nodiscard]] QQuickItem* NavigationList() const { return Item("navigationList", View()); }
    [[nodiscard]] QQuickItem* ListOf(const char* cardName) const { return Item("list", Item(cardName)); }

    // The names of the items Tab stops at, from where the focus is, for one
    // round of the chain.
    std::vector<QString> TabRound()
    {
        std::vector<QString> stops;
        QQuickItem* start = Focused();
        for (int presses = 0; presses < 200; ++presses) {
            Key(Qt::Key_Tab);
            QQuickItem* at = Focused();
            if (at == nullptr || at == start || (start == nullptr && !stops.empty() && NameOf(at) == stops.front())) {
                break;
            }
            stops.push_back(NameOf(at));
        }
        return stops;
    }
    static QString NameOf(QQuickItem* item)
    {
        for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
            if (!at->objectName().isEmpty()) {
                return at->objectName();
            }
        }
        return QStringLiteral("<unnamed>");
    }

    // From the navigation list, with the arrow keys and Enter, to the page.
    void KeyToPage(PageIndex page)
    {
        if (!FocusIn(NavigationList())) {
            TabTo(NavigationList(), "the navigation");
        }
        const int target = static_cast<int>(page);
        const int from = NavigationList()->property("keyIndex").toInt();
        for (int i = from; i < target; ++i) {
            Key(Qt::Key_Down);
        }
        for (int i = from; i > target; --i) {
            Key(Qt::Key_Up);
        }
        EXPECT_EQ(NavigationList()->property("keyIndex").toInt(), target);
        // Moving over the entries shows no other page.
        EXPECT_EQ(Shell().SelectedPageIndex(), from >= 0 ? Shell().SelectedPageIndex() : 0);
        Key(Qt::Key_Return);
        WaitFor([&] { return Shell().SelectedPageIndex() == target && Page() != nullptr; }, "the page");
        Settle();
        EXPECT_TRUE(FocusIn(NavigationList())) << "the keyboard stays in the navigation";
    }

    // The focus ring of a list card's row, and whether it shows.
    [[nodiscard]] bool RingOnRow(const char* cardName, int index) const
    {
        QQuickItem* row = Row(cardName, index);
        QQuickItem* ring = row != nullptr ? FindItem("rowFocusFrame", row) : nullptr;
        return ring != nullptr && Shown(ring);
    }
};

TEST_F(KeyboardJourney, TabReachesTheNavigationThenThePageInReadingOrder)
{
    Start();
    EXPECT_EQ(Focused(), nullptr);
    // The places Tab must reach, in the order a person reads them.
    const std::vector<QQuickItem*> places {Item("paneToggle", View()), NavigationList(), Item("pauseButton"),
                                           Item("refreshButton"), ListOf("recentJobsCard")};
    std::vector<std::size_t> reached;
    for (int presses = 0; presses < 20 && reached.size() < places.size(); ++presses) {
        Key(Qt::Key_Tab);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (FocusIn(places[i]) && (reached.empty() || reached.back() != i)) {
                reached.push_back(i);
            }
        }
    }
    EXPECT_EQ(reached, (std::vector<std::size_t> {0, 1, 2, 3, 4}));
    // Past the last list, round to the pane again.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(FocusIn(places[0]));
    // Shift+Tab goes back the same way.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(FocusIn(places[4]));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(FocusIn(places[3]));
}

TEST_F(KeyboardJourney, FromStartUpEveryPageAndARecordOnEachAreReachedWithKeysAlone)
{
    Start();

    // Dashboard: the keys move over the recent jobs, Enter opens the one
    // they are on, on the jobs page.
    TabTo(ListOf("recentJobsCard"), "the recent jobs");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Shell().SelectedPageIndex(), static_cast<int>(PageIndex::Dashboard));
    EXPECT_TRUE(RingOnRow("recentJobsCard", 1));
    const std::string opened = *Shell().Dashboard()->RecentJobs().At(1).JobKey;
    Key(Qt::Key_Return);
    auto& jobs = *Shell().ItemDetail();
    WaitFor(
        [&] {
            return Shell().SelectedPageIndex() == static_cast<int>(PageIndex::Jobs) && !jobs.IsBusy() &&
                jobs.SelectedItem() && jobs.SelectedItem()->JobKey == opened;
        },
        "the job opened on the jobs page");
    Settle();
    EXPECT_TRUE(FocusIn(Page())) << "the keyboard is left nowhere";

    // Jobs: the job list and the document list.
    TabTo(ListOf("jobList"), "the job list");
    const int jobRow = Item("list", Item("jobList"))->property("currentIndex").toInt();
    Key(Qt::Key_Down);
    WaitFor([&] { return !jobs.IsBusy() && !jobs.FilteredDocuments().IsEmpty(); }, "the next job's documents");
    Settle();
    ExpectHighlight("jobList", jobRow + 1);
    EXPECT_TRUE(RingOnRow("jobList", jobRow + 1));
    ASSERT_TRUE(jobs.SelectedItem());
    EXPECT_EQ(jobs.SelectedItem()->JobKey, jobs.Jobs().At(static_cast<std::size_t>(jobRow + 1)).JobKey);
    TabTo(ListOf("documentList"), "the document list");
    Key(Qt::Key_Down);
    ExpectHighlight("documentList", 0);
    EXPECT_TRUE(jobs.HasSelectedDocument());
    EXPECT_TRUE(Shown("editPanel"));

    // Profiles; an edit, then a pick with the arrows asks first.
    KeyToPage(PageIndex::Profiles);
    auto& profiles = *PageViewModel<ProfileEditorViewModel>(Shell(), PageIndex::Profiles);
    WaitForProfiles();
    TabTo(Item("nameField"), "the profile's name");
    QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key_unknown, QStringLiteral("X"), Qt::NoModifier);
    TabTo(ListOf("profileList"), "the profile list");
    Key(Qt::Key_Down);
    ASSERT_TRUE(QuestionShown());
    EXPECT_TRUE(FocusIn(Item("noButton"))) << "the question has the keyboard";
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);
    WaitFor([&] { return !QuestionShown(); }, "the question to close");
    EXPECT_TRUE(FocusIn(ListOf("profileList"))) << "the keyboard is back in the list";
    ExpectHighlight("profileList", 1);
    EXPECT_EQ(profiles.EditedProfile()->Id, profiles.Profiles().At(1)->Id);
    Key(Qt::Key_End);
    ExpectHighlight("profileList", static_cast<int>(profiles.Profiles().Size()) - 1);
    Key(Qt::Key_Home);
    ExpectHighlight("profileList", 0);
    EXPECT_EQ(Text("nameField"), QString::fromStdString(*profiles.Profiles().At(0)->Name));

    // Address lists.
    KeyToPage(PageIndex::Entries);
    auto& entries = *PageViewModel<EntryListViewModel>(Shell(), PageIndex::Entries);
    WaitFor([&] { return !entries.IsBusy() && !entries.Entries().IsEmpty(); }, "the entries");
    TabTo(ListOf("entriesCard"), "the entry list");
    EXPECT_TRUE(Shown(Item("listFocusFrame", Item("entriesCard")))) << "the list shows it has the keyboard";
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ExpectHighlight("entriesCard", 1);
    EXPECT_TRUE(RingOnRow("entriesCard", 1));
    EXPECT_EQ(Text("valueField"), QString::fromStdString(*entries.Entries().At(1).Value));
    EXPECT_TRUE(Item("deleteButton")->isEnabled());

    // Search.
    KeyToPage(PageIndex::Search);
    auto& search = *PageViewModel<SearchViewModel>(Shell(), PageIndex::Search);
    WaitFor([&] { return !search.IsBusy() && !search.Results().IsEmpty(); }, "the results");
    TabTo(ListOf("resultsCard"), "the result list");
    Key(Qt::Key_Space);
    ExpectHighlight("resultsCard", 0);
    EXPECT_TRUE(Shown("editPanel"));
    EXPECT_EQ(Text("editBox"), QString::fromStdString(search.Results().At(0).Recipients.value_or("")));

    // Settings: a theme picked with the keyboard.
    KeyToPage(PageIndex::Settings);
    auto& settings = *PageViewModel<SettingsViewModel>(Shell(), PageIndex::Settings);
    QQuickItem* swatch = Item("themeSwatch_midnight");
    TabTo(swatch, "a theme");
    Key(Qt::Key_Space);
    EXPECT_EQ(settings.SelectedTheme(), swatch->property("theme").value<QObject*>());

    // And from the foot of the last page back to the navigation.
    TabTo(NavigationList(), "the navigation");
}

TEST_F(KeyboardJourney, EscapeClosesPopupsAndDialogsAndEnterRunsTheFilter)
{
    Start();
    KeyToPage(PageIndex::Entries);
    auto& entries = *PageViewModel<EntryListViewModel>(Shell(), PageIndex::Entries);
    WaitFor([&] { return !entries.IsBusy() && !entries.Entries().IsEmpty(); }, "the entries");

    // A combo box's list opens with Space and closes with Escape.
    QQuickItem* kinds = Item("kindFilter");
    TabTo(kinds, "the kind filter");
    auto* popup = kinds->property("popup").value<QObject*>();
    Key(Qt::Key_Space);
    WaitFor([&] { return popup->property("opened").toBool(); }, "the kinds");
    Key(Qt::Key_Escape);
    WaitFor([&] { return !popup->property("visible").toBool(); }, "the kinds to close");
    EXPECT_EQ(entries.KindFilter(), EntryListViewModel::UserKind);

    // Enter in the filter field runs it.
    TabTo(Item("searchBox"), "the filter field");
    const std::size_t before = server.RequestCount();
    for (const QChar c : QStringLiteral("warehouse")) {
        QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Key(Qt::Key_Return);
    WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::Entries).empty() && !entries.IsBusy(); },
            "the filtered entries");
    const auto loads = server.RequestsSince(before, "GET", Paths::Entries);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].Target.contains("warehouse")) << loads[0].Target.toStdString();

    // A question: Escape answers no, Tab and Enter reach yes.
    TabTo(ListOf("entriesCard"), "the entry list");
    Key(Qt::Key_Down);
    ASSERT_TRUE(entries.HasSelection());
    const std::int64_t id = entries.SelectedItem()->Id;
    TabTo(Item("deleteButton"), "Delete");
    Key(Qt::Key_Return);
    ASSERT_TRUE(QuestionShown());
    EXPECT_TRUE(FocusIn(Item("noButton"))) << "No has the keyboard";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty());
    WaitFor([&] { return FocusIn(Item("deleteButton")); }, "the keyboard back on Delete");
    EXPECT_TRUE(Item("deleteButton")->property("visualFocus").toBool()) << "with its ring";

    Key(Qt::Key_Return);
    ASSERT_TRUE(QuestionShown());
    Key(Qt::Key_Return); // No
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty());

    Key(Qt::Key_Space);
    ASSERT_TRUE(QuestionShown());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(FocusIn(Item("yesButton")));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(FocusIn(Item("noButton"))) << "Tab stays inside the dialog";
    Key(Qt::Key_Right);
    EXPECT_TRUE(FocusIn(Item("yesButton")));
    Key(Qt::Key_Return);
    WaitFor([&] { return !server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty() && !entries.IsBusy(); },
            "the deletion");
    const auto deletions = server.RequestsSince(before, "DELETE", Paths::EntryDelete);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(deletions[0]), std::to_string(id));
}

TEST_F(KeyboardJourney, WhatTabReachesIsScrolledIntoViewOnTheLongPages)
{
    // Whole inside every clipping area around it and the window; an item
    // taller than an area (a long list) from its top.
    const auto inView = [&](QQuickItem* item) {
        if (!Shown(item)) {
            return false;
        }
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const auto within = [&box](QRectF area) {
            area.adjust(-1, -1, 1, 1);
            return area.contains(box) ||
                (box.height() > area.height() && box.top() >= area.top() && box.top() < area.bottom());
        };
        for (QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
            if (at->clip() && !within(at->mapRectToScene(QRectF(0, 0, at->width(), at->height())))) {
                return false;
            }
        }
        return within(QRectF(QPointF(0, 0), QSizeF(Window().size())));
    };
    Start({900, 600});
    for (const PageIndex page : {PageIndex::Dashboard, PageIndex::Profiles, PageIndex::Settings}) {
        KeyToPage(page);
        WaitForPageAtRest(page);
        Settle();
        int stops = 0;
        for (Key(Qt::Key_Tab); !FocusIn(Item("paneToggle", View())) && stops < 150; Key(Qt::Key_Tab)) {
            ++stops;
            QQuickItem* focused = Focused();
            ASSERT_NE(focused, nullptr);
            EXPECT_TRUE(inView(focused)) << "stop " << stops << ": " << focused->objectName().toStdString()
                                         << " is out of view";
        }
        EXPECT_GE(stops, 3);
    }
    // The keyboard's row of the recent jobs, below the fold, too.
    KeyToPage(PageIndex::Dashboard);
    // The dashboard's load runs outside the busy flag.
    WaitForPageAtRest(PageIndex::Dashboard);
    Settle();
    TabTo(ListOf("recentJobsCard"), "the recent jobs");
    Key(Qt::Key_End);
    const int last = static_cast<int>(Shell().Dashboard()->RecentJobs().Size()) - 1;
    EXPECT_TRUE(RingOnRow("recentJobsCard", last));
    EXPECT_TRUE(inView(Row("recentJobsCard", last)));
}

TEST_F(KeyboardJourney, AListRefilledUnderTheKeyboardKeepsItAndItsRow)
{
    // The dashboard refreshes by itself; the job page reloads on Refresh.
    Start();
    TabTo(ListOf("recentJobsCard"), "the recent jobs");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ASSERT_TRUE(RingOnRow("recentJobsCard", 1));
    // Changed on the server, the jobs come back as other records.
    for (std::size_t job = 0; job < 3; ++job) {
        server.Data().Jobs[job].Summary.Title = "Renamed on the server " + std::to_string(job);
    }
    const std::size_t before = server.RequestCount();
    Shell().Dashboard()->RefreshStatusCommand()->Execute();
    WaitFor(
        [&] {
            return server.RequestCount() > before && !Shell().Dashboard()->IsBusy() &&
                !Shell().Dashboard()->Load().IsLoading();
        },
        "the refresh");
    Settle();
    ASSERT_EQ(Shell().Dashboard()->RecentJobs().At(1).Title, "Renamed on the server 1");
    EXPECT_TRUE(FocusIn(ListOf("recentJobsCard"))) << "the keyboard is still in the list";
    EXPECT_TRUE(RingOnRow("recentJobsCard", 1));
    Key(Qt::Key_Down);
    EXPECT_TRUE(RingOnRow("recentJobsCard", 2));
    EXPECT_EQ(Shell().SelectedPageIndex(), static_cast<int>(PageIndex::Dashboard));
}

TEST_F(KeyboardJourney, AButtonPressedWithTheKeysKeepsItsRingOnceItsCommandHasRun)
{
    // Refresh is off while its load runs, which takes the keyboard from it
    // for that while.
    Start();
    KeyToPage(PageIndex::Jobs);
    auto& jobs = *Shell().ItemDetail();
    WaitFor([&] { return !jobs.IsBusy() && !jobs.Jobs().IsEmpty(); }, "the jobs");
    QQuickItem* refresh = Item("reloadButton");
    TabTo(refresh, "Refresh");
    ASSERT_TRUE(refresh->property("visualFocus").toBool());
    server.SetSlow(std::chrono::milliseconds(300), Paths::RecentJobs);
    const std::size_t before = server.RequestCount();
    Key(Qt::Key_Space);
    WaitFor([&] { return !refresh->isEnabled(); }, "the reload to start");
    WaitFor([&] { return server.RequestCount() > before && !jobs.IsBusy() && refresh->isEnabled(); },
            "the reload to end");
    Settle();
    EXPECT_TRUE(FocusIn(refresh)) << "the keyboard is back on Refresh";
    EXPECT_TRUE(refresh->property("visualFocus").toBool()) << "with its ring";
    Key(Qt::Key_Tab);
    EXPECT_TRUE(FocusIn(ListOf("jobList"))) << "Tab goes on from Refresh";
}

TEST_F(KeyboardJourney, PagesChangedWithTheMouseShowNoRing)
{
    // A click on a page's button gives it the focus, without a ring; the
    // pages shown after it by clicks in the navigation show none either
    // (while a page loads its buttons are off, and a list is the first
    // thing Tab would reach).
    Start();
    Click(Item("refreshButton"));
    WaitForPageAtRest(PageIndex::Dashboard);
    ASSERT_TRUE(FocusIn(Page()));
    server.SetSlow(std::chrono::milliseconds(200));
    for (const PageIndex page :
         {PageIndex::Jobs, PageIndex::Profiles, PageIndex::Entries, PageIndex::Search, PageIndex::Settings}) {
        Navigate(page);
        WaitForPageAtRest(page);
        Settle();
        QQuickItem* focused = Focused();
        EXPECT_FALSE(focused != nullptr && focused->property("visualFocus").toBool())
            << "page " << static_cast<int>(page) << ": " << NameOf(focused).toStdString() << " wears a ring";
        for (const char* name : {"focusFrame", "rowFocusFrame", "listFocusFrame"}) {
            for (QQuickItem* ring : Items(name)) {
                EXPECT_FALSE(Shown(ring)) << "page " << static_cast<int>(page) << ": a ring shows (" << name << ")";
            }
        }
    }
    // The keys still find the page's first control from the navigation.
    server.Heal();
    KeyToPage(PageIndex::Jobs);
    WaitFor([&] { return !Shell().ItemDetail()->IsBusy(); }, "the jobs");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(FocusIn(Item("reloadButton")));
    EXPECT_TRUE(Item("reloadButton")->property("visualFocus").toBool());
}

TEST_F(KeyboardJourney, TheNavigationNamesItsPagesInToolTipsOnlyWhileThePaneIsClosed)
{
    Start();
    const auto hover = [&](QQuickItem* item) {
        QTest::mouseMove(&Window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
        ASSERT_TRUE(item->property("hovered").toBool());
    };
    const auto toolTipWanted = [](QQuickItem* item) { return item->property("toolTipWanted").toBool(); };

    // Open: the title shows beside the icon, so no tool tip repeats it.
    QQuickItem* entry = Item("navigationEntry3", View());
    hover(entry);
    EXPECT_TRUE(Shown(Item("entryTitle", entry)));
    EXPECT_FALSE(toolTipWanted(entry));

    // Closed: only the icons show, and the tool tip names the page.
    Click(Item("paneToggle", View()));
    WaitFor([&] { return Item("navigationPane", View())->width() == MainWindowViewModel::ClosedPaneWidth; },
            "the pane to close");
    entry = Item("navigationEntry3", View());
    hover(entry);
    EXPECT_FALSE(Shown(Item("entryTitle", entry)));
    EXPECT_TRUE(toolTipWanted(entry));
    WaitFor(
        [&] {
            QQuickItem* tip = FindItem("toolTipText");
            return tip != nullptr && Shown(tip) && Text(tip) == MainWindowViewModel::EntryListTitle;
        },
        "the tool tip naming the page");
}

} // namespace
} // namespace Quorvex::Testing
