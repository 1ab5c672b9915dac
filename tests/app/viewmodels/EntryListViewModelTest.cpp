/*
 * Drives the entry page through loading, editing, saving, deleting and importing, and checks both
 * the requests that reach the scripted server and what the page shows afterwards. The server's
 * list is a plain vector in the fixture that is turned into JSON anew for each request, so a test
 * changes the server's content by changing the vector. File choices and the answers to delete
 * questions are set in advance. Some steps start a load that the caller gets no task for; tests
 * that depend on its outcome wait for the busy flag before they go on.
 */
#include "app/viewmodels/EntryListViewModel.h"

#include "tests/app/viewmodels/PageTest.h"
#include "tests/app/viewmodels/QuestionAnswers.h"

namespace Quorvex::Testing {
namespace {

// Has a comment by default; pass std::nullopt for an entry without one, which the form has to show
// as empty text.
Core::ServerEntry Entry(std::int64_t id, std::string kind, std::string value,
                        std::optional<std::string> comment = "a comment")
{
    return Core::ServerEntry {id, std::move(kind), std::move(value), std::move(comment)};
}

class EntryListTest : public PageTest {
protected:
    EntryListTest()
    {
        // The lambda reads the vector when a request arrives, not when the route is set. The
        // server doesn't filter by kind or search text, so the tests check the request's target to
        // see what was asked for.
        Route("GET", Paths::Entries,
              [this](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(entries)); });
        Route("PUT", Paths::Entry, ScriptedReply::Json(""));
        Route("DELETE", Paths::EntryDelete, ScriptedReply::Json(""));
    }

    // Counts the list requests of all kinds and search texts.
    [[nodiscard]] std::size_t Loads() const { return RequestsTo("GET", Paths::Entries).size(); }

    // The identifiers are far from the list positions, so a request ending in 12 proves that the
    // entry's Id was sent and not its index.
    std::vector<Core::ServerEntry> entries {Entry(11, "User", "alice"), Entry(12, "User", "bob")};
    EntryListViewModel vm {api};
};

TEST_F(EntryListTest, StartsWithTheFirstKindAndAnEmptyForm)
{
    ASSERT_EQ(vm.KindOptions().size(), 3);
    EXPECT_EQ(vm.KindFilter(), vm.KindOptions().front());
    EXPECT_EQ(vm.Kind(), vm.KindOptions().front());
    EXPECT_TRUE(vm.Value().isEmpty());
    EXPECT_TRUE(vm.Comment().isEmpty());
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(EntryListTest, LoadingAsksForTheKindAndTheSearchText)
{
    vm.SetSearchText(QStringLiteral("a b"));
    Run(vm.OnPageShownAsync());

    ASSERT_EQ(Loads(), 1u);
    // The kind is part of the path and the search text a query value, in which the space has to be
    // encoded as %20.
    EXPECT_EQ(RequestsTo("GET", Paths::Entries)[0].Target, Paths::Entries + "User?query=a%20b");
    EXPECT_EQ(vm.Entries().Size(), 2u);
    EXPECT_TRUE(vm.StatusMessage().isEmpty()) << "a successful load says nothing";
}

TEST_F(EntryListTest, ChangingTheKindFilterReloadsAtOnceTheSearchTextDoesNot)
{
    vm.SetSearchText(QStringLiteral("al"));
    // Leaves time for a request that shouldn't come; without it the zero below would be checked
    // too early to mean anything.
    Settle();
    EXPECT_EQ(Loads(), 0u);

    vm.SetKindFilter(EntryListViewModel::MachineKind);
    // The setter returns no task, so the load it starts can only be awaited through its effects.
    WaitFor([&] { return Loads() == 1 && !vm.IsBusy(); }, "the reload");
    EXPECT_EQ(RequestsTo("GET", Paths::Entries)[0].Target, Paths::Entries + "Machine?query=al");
}

TEST_F(EntryListTest, ABlankValueIsRefusedWithoutARequest)
{
    // The last value mixes a tab, a no-break space and a plain space: all of them count as blank,
    // not only the ASCII ones.
    for (const char* value : {"", "   ", "\t\u00a0 "}) {
        SCOPED_TRACE(value);
        vm.SetValue(QString::fromUtf8(value));
        Run(vm.SaveAsync());
        EXPECT_TRUE(vm.HasError());
        EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Enter a value for the entry."));
    }
    EXPECT_EQ(RequestCount(), 0u);
}

// Identifier 0 is sent although entry 11 is selected, so the server isn't told which row the form
// was filled from. The value loses its outer white space, the no-break space included, while the
// comment goes out exactly as typed.
TEST_F(EntryListTest, SavingSendsIdentifierZeroTheTrimmedValueAndTheCommentUnchanged)
{
    Run(vm.LoadAsync());
    vm.SetSelectedItem(vm.Entries().At(0));
    ASSERT_EQ(vm.Value(), QStringLiteral("alice"));
    vm.SetKind(EntryListViewModel::DocumentKeyKind);
    vm.SetValue(QStringLiteral("  carol\u00a0 "));
    vm.SetComment(QStringLiteral("  keeps its spaces "));

    Run(vm.SaveAsync());

    const auto saves = RequestsTo("PUT", Paths::Entry);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].BodyJson(),
              Core::Json::parse(R"({"id":0,"kind":"DocumentKey","value":"carol","comment":"  keeps its spaces "})"));
    // One load by the test itself and one after the save.
    EXPECT_EQ(Loads(), 2u) << "the list is reloaded";
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("carol saved."));
    EXPECT_TRUE(vm.HasSuccess());
    EXPECT_EQ(vm.Value(), QStringLiteral("  carol\u00a0 ")) << "the form is left as it was";
}

TEST_F(EntryListTest, SelectingAnEntryFillsTheFormSelectingNoneKeepsIt)
{
    vm.SetSelectedItem(Entry(5, "Machine", "PC-17", std::nullopt));
    EXPECT_EQ(vm.Kind(), QStringLiteral("Machine"));
    EXPECT_EQ(vm.Value(), QStringLiteral("PC-17"));
    EXPECT_TRUE(vm.Comment().isEmpty());

    vm.SetValue(QStringLiteral("edited"));
    // Clearing the selection must not touch the form, or text being typed would be lost whenever a
    // reload drops the selection.
    vm.SetSelectedItem(std::nullopt);
    EXPECT_EQ(vm.Value(), QStringLiteral("edited"));
}

TEST_F(EntryListTest, NewEntryEmptiesTheFormWithTheListedKind)
{
    // Filter and selected entry have different kinds here, which shows where the new form takes
    // its kind from: the filter, not the entry selected before.
    vm.SetKindFilter(EntryListViewModel::MachineKind);
    vm.SetSelectedItem(Entry(5, "User", "alice"));

    vm.NewEntry();

    EXPECT_FALSE(vm.SelectedItem());
    EXPECT_EQ(vm.Kind(), EntryListViewModel::MachineKind);
    EXPECT_TRUE(vm.Value().isEmpty());
    EXPECT_TRUE(vm.Comment().isEmpty());
}

TEST_F(EntryListTest, DeletingSendsTheSelectedIdentifierThenEmptiesTheFormAndReloads)
{
    Run(vm.LoadAsync());
    vm.SetSelectedItem(vm.Entries().At(1));
    // Has to exist before the deletion starts, because the command waits for an answer to its
    // question.
    QuestionAnswers yes(*vm.QuestionObject(), true);

    Run(vm.DeleteAsync());

    EXPECT_EQ(yes.Asked(), QStringList {QStringLiteral("Delete the entry 'bob' (User) from the server?")});
    const auto deletions = RequestsTo("DELETE", Paths::EntryDelete);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0].Path(), Paths::EntryDelete + "12");
    EXPECT_FALSE(vm.SelectedItem());
    // The emptied form falls back to the kind of the list, as it does for a new entry.
    EXPECT_EQ(vm.Kind(), vm.KindFilter());
    EXPECT_TRUE(vm.Value().isEmpty());
    EXPECT_EQ(Loads(), 2u);
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("bob deleted."));
}

// Without a selection the command ends before its question, so neither a dialog nor a request nor
// a status text appears.
TEST_F(EntryListTest, DeletingWithoutASelectionDoesNothing)
{
    QuestionAnswers yes(*vm.QuestionObject(), true);
    EXPECT_FALSE(vm.HasSelection());
    Run(vm.DeleteAsync());
    Settle();
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(yes.Asked().isEmpty());
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(EntryListTest, ADeletionDeclinedSendsNothingAndKeepsTheEntry)
{
    Run(vm.LoadAsync());
    vm.SetSelectedItem(vm.Entries().At(0));
    EXPECT_TRUE(vm.HasSelection());
    // A refusal is a normal outcome, not an error: the selection and the form stay, the question
    // closes and the status line remains empty.
    QuestionAnswers no(*vm.QuestionObject(), false);

    Run(vm.DeleteAsync());
    Settle();

    EXPECT_EQ(no.Asked().size(), 1);
    EXPECT_TRUE(RequestsTo("DELETE", Paths::EntryDelete).empty());
    ASSERT_TRUE(vm.SelectedItem());
    EXPECT_EQ(vm.SelectedItem()->Id, 11);
    EXPECT_EQ(vm.Value(), QStringLiteral("alice"));
    EXPECT_FALSE(vm.QuestionObject()->IsOpen());
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(EntryListTest, TheConfirmedEntryIsDeletedEvenWhenTheListMovedOnMeanwhile)
{
    Run(vm.LoadAsync());
    vm.SetSelectedItem(vm.Entries().At(1));
    // Runs as far as the question and stops there, so the test can change the list while the
    // answer is pending.
    auto deleting = vm.DeleteAsync();
    ASSERT_TRUE(vm.QuestionObject()->IsOpen());
    // A reload that lands while the question is open drops the selection.
    entries = {Entry(13, "User", "carol")};
    Run(vm.LoadAsync());
    EXPECT_FALSE(vm.HasSelection());

    vm.QuestionObject()->Accept();
    Run(std::move(deleting));

    const auto deletions = RequestsTo("DELETE", Paths::EntryDelete);
    ASSERT_EQ(deletions.size(), 1u);
    // Entry 12 is neither selected nor listed any more. The command has to remember the entry it
    // asked about; reading the selection after the answer would find nothing.
    EXPECT_EQ(deletions[0].Path(), Paths::EntryDelete + "12");
}

TEST_F(EntryListTest, ImportingSendsTheFilesTextSwitchesToTheFirstKindReloadsAndShowsTheMessage)
{
    Route("POST", Paths::Import, ScriptedReply::Json(R"({"importedCount":5,"skippedCount":0})"));
    vm.SetKindFilter(EntryListViewModel::DocumentKeyKind);
    // Lets the load of the filter change finish first, so it can't mix with the loads that the
    // import sets off.
    WaitFor([&] { return Loads() == 1 && !vm.IsBusy(); }, "the reload of the new kind");
    // Starts with the three bytes of a UTF-8 byte order mark. They have to be gone from the
    // request body, while the umlaut must arrive as its two bytes C3 A4.
    openChoice = WriteTempFile(QStringLiteral("entries.txt"), QByteArray("\xEF\xBB\xBFUser;dave;ä\n"));

    Run(vm.ImportAsync());
    WaitFor([&] { return !vm.IsBusy(); }, "the loads to end");

    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(openRequests[0].Title, QStringLiteral("Import entries from a file"));
    const auto imports = RequestsTo("POST", Paths::Import);
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].Body, QByteArray("User;dave;\xC3\xA4\n"));
    EXPECT_EQ(vm.KindFilter(), EntryListViewModel::UserKind);
    // A lower bound, because moving the filter back to the first kind starts a load of its own
    // beside the one of the import.
    EXPECT_GE(Loads(), 2u);
    EXPECT_EQ(RequestsTo("GET", Paths::Entries).back().Target, Paths::Entries + "User?query=");
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Import: new 5, left alone: 0"));
    EXPECT_TRUE(vm.HasSuccess());
}

TEST_F(EntryListTest, ACancelledImportChangesNothing)
{
    vm.SetStatus(QStringLiteral("earlier"), false);
    // An empty choice stands for a cancelled file dialog. The dialog was opened once, but the
    // earlier status text has to survive.
    openChoice = std::nullopt;

    Run(vm.ImportAsync());
    Settle();

    EXPECT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("earlier"));
}

TEST_F(EntryListTest, AnUnreadableImportFileIsReportedAndNothingIsSent)
{
    // A path at which no file was created, so reading fails on the client's side and the error
    // must appear without any request.
    openChoice = TempPath(QStringLiteral("does-not-exist.txt"));

    EXPECT_NO_THROW(Run(vm.ImportAsync()));

    EXPECT_TRUE(vm.HasError());
    EXPECT_FALSE(vm.StatusMessage().isEmpty());
    EXPECT_EQ(RequestCount(), 0u);
}

TEST_F(EntryListTest, AFailedImportShowsTheErrorNotAMessage)
{
    Route("POST", Paths::Import, ScriptedReply::Json(R"({"detail":"line 3 is not an entry"})", 400));
    openChoice = WriteTempFile(QStringLiteral("entries.txt"), "bad");

    Run(vm.ImportAsync());

    EXPECT_TRUE(vm.HasError());
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("line 3 is not an entry"));
}

// A new outcome replaces the last one: an import after an earlier error
// shows its own message, and the entries it brought are listed (the search
// text that narrowed the list before is dropped).
TEST_F(EntryListTest, AnImportAfterAnErrorShowsItsMessageAndListsTheImportedEntries)
{
    Route("POST", Paths::Import, ScriptedReply::Json(R"({"importedCount":1,"skippedCount":0})"));
    vm.SetSearchText(QStringLiteral("bob"));
    Run(vm.SaveAsync()); // a blank value: the error of an earlier step
    ASSERT_TRUE(vm.HasError());
    // Plays the server's part of the import: the scripted reply only reports a count, so the new
    // entry has to be put into the served list by hand.
    entries.push_back(Entry(13, "User", "dave"));
    openChoice = WriteTempFile(QStringLiteral("entries.txt"), "User;dave");

    Run(vm.ImportAsync());
    WaitFor([&] { return !vm.IsBusy(); }, "the loads to end");

    EXPECT_FALSE(vm.HasError());
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Import: new 1, left alone: 0"));
    EXPECT_TRUE(vm.SearchText().isEmpty());
    EXPECT_EQ(RequestsTo("GET", Paths::Entries).back().Target, Paths::Entries + "User?query=");
    // Two loads ran (the kind's and the import's): the list holds one reply.
    ASSERT_EQ(vm.Entries().Size(), entries.size());
    // The new entry was appended to the served vector, so it must come last, after alice and bob.
    EXPECT_EQ(vm.Entries().Items().back().Value, "dave");
}

// The list holds the latest load's reply only, once, whatever order the
// replies of overlapping loads come in.
TEST_F(EntryListTest, OverlappingLoadsListOnlyTheLatestReply)
{
    Route("GET", Paths::Entries, ScriptedReply::NoAnswer());
    auto first = vm.LoadAsync();
    // The first request must have reached the server before the route changes, or it would get the
    // good reply and the two loads would no longer overlap.
    WaitFor([&] { return server.HeldCount() == 1; }, "the first load to wait");
    Route("GET", Paths::Entries, [this](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(entries)); });
    // The second load starts later and ends first, so its two entries are the ones that have to
    // stay.
    Run(vm.LoadAsync());
    ASSERT_EQ(vm.Entries().Size(), 2u);

    // The first load's reply comes last, with other entries: ignored.
    server.AnswerHeld(ScriptedReply::Json(Core::ToJson(std::vector {Entry(99, "User", "stale")})));
    Run(std::move(first));
    EXPECT_EQ(vm.Entries().Size(), 2u);
    EXPECT_EQ(vm.Entries().At(0).Value, "alice");
    // The late reply may not disturb the load state either: it still describes the second load.
    EXPECT_TRUE(vm.Load().IsLoaded());
}

} // namespace
} // namespace Quorvex::Testing
