// The search page, the entry list and the profile editor as a person uses
// them: picking a row, then searching again, switching the kind filter,
// leaving and coming back while the server changes its records. After each
// step the highlighted row and the panel that edits the pick must show the
// view model's selection, and the next command must go to the server for
// the record on screen, or not at all when nothing is picked.

#include "tests/app/journeys/Journey.h"

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"

#include <algorithm>

namespace Quorvex::Testing {
namespace {

class SearchJourney : public Journey {
protected:
    SearchViewModel& Vm() const { return *PageViewModel<SearchViewModel>(Shell(), PageIndex::Search); }

    // Types the phrase, clicks the search button and waits for the rows.
    void SearchFor(const QString& phrase)
    {
        const std::size_t before = server.RequestCount();
        Retype(Item("searchBox"), phrase);
        Click("searchButton");
        WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::Search).empty() && !Vm().IsBusy(); },
                "the search");
        Settle();
    }

    void ExpectRowOnScreen(int row)
    {
        ASSERT_GE(row, 0);
        ASSERT_LT(static_cast<std::size_t>(row), Vm().Results().Size());
        const auto& result = Vm().Results().At(static_cast<std::size_t>(row));
        ASSERT_TRUE(Vm().SelectedItem().has_value());
        EXPECT_EQ(*Vm().SelectedItem(), result);
        ExpectHighlight("resultsCard", row);
        EXPECT_TRUE(Shown("editPanel"));
        EXPECT_EQ(Text("editBox"), QString::fromStdString(result.Recipients.value_or("")));
    }

    void ExpectNothingOnScreen()
    {
        EXPECT_FALSE(Vm().SelectedItem().has_value());
        ExpectHighlight("resultsCard", -1);
        EXPECT_FALSE(Shown("editPanel"));
    }
};

TEST_F(SearchJourney, ANewSearchLeavesNoResultOfTheLastOneToActOn)
{
    Start();
    Navigate(PageIndex::Search);
    WaitFor([&] { return !Vm().IsBusy() && !Vm().Results().IsEmpty(); }, "the first search");
    Settle();
    ExpectNothingOnScreen();

    SearchFor(QStringLiteral("INVOICES"));
    ASSERT_GE(Vm().Results().Size(), 3u);
    ClickRow("resultsCard", 2);
    ExpectRowOnScreen(2);

    // Another search: its rows are new, the last search's pick is gone.
    SearchFor(QStringLiteral("PAYSLIPS"));
    ASSERT_FALSE(Vm().Results().IsEmpty());
    ExpectNothingOnScreen();

    // A correction goes to the row picked from these results.
    ClickRow("resultsCard", 1);
    ExpectRowOnScreen(1);
    const std::int64_t id = Vm().Results().At(1).Id;
    const std::size_t before = server.RequestCount();
    Retype(Item("editBox"), QStringLiteral("payroll@company.example"));
    Click("saveTextButton");
    WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::Search).empty() && !Vm().IsBusy(); },
            "the correction and the search after it");
    const auto corrections = server.RequestsSince(before, "POST", Paths::DocumentText);
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(corrections[0]), std::to_string(id));
    EXPECT_EQ(corrections[0].BodyJson().value("content", ""), "payroll@company.example");
    Settle();
    ExpectNothingOnScreen();

    // Away and back: the page searches again, nothing is picked.
    ClickRow("resultsCard", 0);
    ExpectRowOnScreen(0);
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Search);
    WaitFor([&] { return !Vm().IsBusy() && !Vm().Results().IsEmpty(); }, "the search on showing");
    Settle();
    ExpectNothingOnScreen();
    const std::size_t after = server.RequestCount();
    Click("searchButton");
    WaitFor([&] { return !server.RequestsSince(after, "GET", Paths::Search).empty() && !Vm().IsBusy(); }, "the search");
    EXPECT_TRUE(server.RequestsSince(after, "POST", Paths::DocumentText).empty());
}

class EntryListJourney : public Journey {
protected:
    EntryListViewModel& Vm() const { return *PageViewModel<EntryListViewModel>(Shell(), PageIndex::Entries); }

    // Waits until the list shows the server's entries of the filter's kind.
    void WaitForEntries()
    {
        WaitFor(
            [&] {
                return !Vm().IsBusy() &&
                    Vm().Entries().Items() == server.Data().EntriesOf(Vm().KindFilter().toStdString());
            },
            "the entries of the chosen kind");
        Settle();
    }

    void ExpectEntryOnScreen(int row)
    {
        const auto& entry = Vm().Entries().At(static_cast<std::size_t>(row));
        ASSERT_TRUE(Vm().SelectedItem().has_value());
        EXPECT_EQ(*Vm().SelectedItem(), entry);
        ExpectHighlight("entriesCard", row);
        EXPECT_EQ(Text("valueField"), QString::fromStdString(*entry.Value));
        EXPECT_EQ(Text("commentField"), QString::fromStdString(entry.Comment.value_or("")));
    }

    void ExpectNoEntryPicked()
    {
        EXPECT_FALSE(Vm().SelectedItem().has_value());
        ExpectHighlight("entriesCard", -1);
    }
};

TEST_F(EntryListJourney, AnEntryOfAnotherKindIsNeverDeleted)
{
    Start();
    Navigate(PageIndex::Entries);
    WaitForEntries();
    ASSERT_EQ(Vm().KindFilter(), EntryListViewModel::UserKind);
    ClickRow("entriesCard", 2);
    ExpectEntryOnScreen(2);
    const std::int64_t userEntry = Vm().Entries().At(2).Id;

    // Machines listed: the user entry is not on screen, so Delete has
    // nothing to delete.
    Choose(Item("kindFilter"), EntryListViewModel::MachineKind);
    WaitForEntries();
    ExpectNoEntryPicked();
    const std::size_t before = server.RequestCount();
    EXPECT_FALSE(Item("deleteButton")->isEnabled());
    ClickNow(Item("deleteButton"));
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty());
    EXPECT_NE(server.Data().FindEntry(userEntry), nullptr);
    EXPECT_FALSE(Vm().StatusMessage().endsWith(QStringLiteral(" deleted.")));

    // A machine entry picked is the one deleted.
    ClickRow("entriesCard", 1);
    ExpectEntryOnScreen(1);
    const Core::ServerEntry machine = Vm().Entries().At(1);
    Click("deleteButton");
    Answer(true);
    WaitFor([&] { return !server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty(); }, "the deletion");
    WaitForEntries();
    const auto deletions = server.RequestsSince(before, "DELETE", Paths::EntryDelete);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(deletions[0]), std::to_string(machine.Id));
    EXPECT_EQ(Vm().StatusMessage(), QString::fromStdString(*machine.Value) + QStringLiteral(" deleted."));
    ExpectNoEntryPicked();
    EXPECT_EQ(Vm().Entries().Size(), server.Data().EntriesOf(SampleTexts::MachineKind).size());
}

TEST_F(EntryListJourney, ANarrowedListKeepsNoPickThatItNoLongerShows)
{
    Start();
    Navigate(PageIndex::Entries);
    WaitForEntries();
    ClickRow("entriesCard", 0);
    ExpectEntryOnScreen(0);

    // Narrowed by a search text and loaded again: the list is rebuilt.
    Retype(Item("searchBox"), QStringLiteral("warehouse"));
    const std::size_t before = server.RequestCount();
    Click("loadButton");
    WaitFor([&] { return !server.RequestsSince(before, "GET", Paths::Entries).empty() && !Vm().IsBusy(); },
            "the narrowed list");
    Settle();
    ASSERT_FALSE(Vm().Entries().IsEmpty());
    ExpectNoEntryPicked();

    // Away and back with an entry picked: the reload starts with none.
    ClickRow("entriesCard", 0);
    ExpectEntryOnScreen(0);
    Navigate(PageIndex::Search);
    Navigate(PageIndex::Entries);
    WaitFor([&] { return !Vm().IsBusy() && !Vm().Entries().IsEmpty(); }, "the reload on showing");
    Settle();
    ExpectNoEntryPicked();
}

class ProfileJourney : public Journey {
protected:
    ProfileEditorViewModel& Vm() const { return *PageViewModel<ProfileEditorViewModel>(Shell(), PageIndex::Profiles); }

    // The listed profile with this identifier is highlighted and edited.
    void ExpectProfileOnScreen(const std::string& id)
    {
        const auto& listed = Vm().Profiles().Items();
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& p) { return p->Id == id; });
        ASSERT_NE(found, listed.end());
        const int row = static_cast<int>(found - listed.begin());
        ASSERT_NE(Vm().SelectedProfile(), nullptr);
        EXPECT_EQ(Vm().SelectedProfile()->Id, id);
        ExpectHighlight("profileList", row);
        if (QQuickItem* shown = Row("profileList", row)) {
            EXPECT_EQ(Text(Item("profileName", shown)), QString::fromStdString(*(*found)->Name));
        }
        EXPECT_EQ(Text("nameField"), QString::fromStdString(*(*found)->Name));
    }

    [[nodiscard]] std::string IdAt(std::size_t row) const { return *server.Data().Profiles.at(row)->Id; }
};

TEST_F(ProfileJourney, TheProfileEditedIsTheOneHighlightedAndSaved)
{
    Start();
    Navigate(PageIndex::Profiles);
    WaitForProfiles();
    ExpectProfileOnScreen(IdAt(0));

    ClickRow("profileList", 2);
    ExpectProfileOnScreen(IdAt(2));

    // Away and back: the reload edits the same profile again.
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Profiles);
    WaitForProfiles();
    ExpectProfileOnScreen(IdAt(2));

    // Renamed on the server, then gone: the list and editor follow.
    server.Data().Profiles[2]->Name = "Payslips, renamed on the server";
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Profiles);
    WaitForProfiles();
    ExpectProfileOnScreen(IdAt(2));
    const std::string gone = IdAt(2);
    server.Data().Profiles.erase(server.Data().Profiles.begin() + 2);
    Navigate(PageIndex::Dashboard);
    Navigate(PageIndex::Profiles);
    WaitForProfiles();
    ExpectProfileOnScreen(IdAt(0));

    // Saved: the request carries the profile on screen.
    ClickRow("profileList", 1);
    ExpectProfileOnScreen(IdAt(1));
    const std::size_t before = server.RequestCount();
    Click("saveButton");
    WaitFor([&] { return !server.RequestsSince(before, "PUT", Paths::Profiles).empty() && !Vm().IsBusy(); },
            "the save");
    const auto saves = server.RequestsSince(before, "PUT", Paths::Profiles);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].BodyJson().value("id", ""), IdAt(1));
    EXPECT_NE(saves[0].BodyJson().value("id", ""), gone);
    WaitForProfiles();
    ExpectProfileOnScreen(IdAt(1));
}

// The window narrowed and widened again while a profile is edited: the
// list and the editor share the page's width as they do when the page is
// opened at that size, never leaving the editor a sliver at the edge.
TEST_F(ProfileJourney, TheListAndTheEditorShareThePageWhateverTheWindowWasBefore)
{
    Start({1280, 800});
    Navigate(PageIndex::Profiles);
    WaitForProfiles();
    const auto sceneRect = [&](const char* name) {
        QQuickItem* item = Item(name);
        return item == nullptr ? QRectF() : item->mapRectToScene(QRectF(QPointF(0, 0), item->size()));
    };
    for (const QSize size : {QSize(900, 600), QSize(1280, 800), QSize(900, 600), QSize(1280, 800)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Window().resize(size);
        View()->setSize(QSizeF(size));
        Settle();
        const QRectF page = sceneRect("header");
        const QRectF list = sceneRect("profileList");
        const QRectF editor = sceneRect("editor");
        EXPECT_TRUE(Shown("profileList"));
        EXPECT_GE(list.width(), 200);
        EXPECT_NEAR(editor.right(), page.right(), 1);
        if (editor.contains(list.center())) {
            // The list above the editor's fields: the editor spans the page.
            EXPECT_NEAR(editor.left(), page.left(), 1) << "the editor is squeezed to " << editor.width() << " px";
            EXPECT_LE(list.right(), editor.right());
        } else {
            // Side by side: the list at the page's left, the editor after it.
            EXPECT_NEAR(list.left(), page.left(), 1);
            EXPECT_LT(list.right(), editor.left());
            EXPECT_GE(editor.width(), 0.6 * page.width()) << "the editor is squeezed to " << editor.width() << " px";
        }
        ExpectProfileOnScreen(IdAt(0));
    }
}

} // namespace
} // namespace Quorvex::Testing
