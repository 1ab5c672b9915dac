/*
 * Drives the profile editor against a scripted server that answers from the fixture's own list, so
 * a test changes what the next load returns by changing that list. A load puts a separate copy of
 * the selected profile under edit. Changes stay in the editor until a save or a test run sends a
 * profile built from them, and the tests read the recorded requests to see what went out.
 * Discarding unsaved changes through the view's selection, or deleting a profile, first opens a
 * question and goes on only with its answer.
 */
#include "app/viewmodels/ProfileEditorViewModel.h"

#include "tests/app/viewmodels/PageTest.h"
#include "tests/app/viewmodels/QuestionAnswers.h"

#include <limits>

namespace Quorvex::Testing {
namespace {

using ProfilePtr = ProfileEditorViewModel::ProfilePtr;

// Sets only what the tests tell profiles apart by. The rest keeps its defaults, with criteria,
// delivery, output and after-processing present and the split rule absent.
ProfilePtr MakeProfile(std::string id, std::string name, std::int32_t priority = 100)
{
    auto profile = std::make_shared<Core::Profile>();
    profile->Id = std::move(id);
    profile->Name = std::move(name);
    profile->Priority = priority;
    return profile;
}

// A profile with every part of the tree set to something other than its default.
ProfilePtr FullProfile()
{
    auto profile = MakeProfile("6f1c2a9e-0000-4000-8000-000000000001", "Invoices", 7);
    profile->Enabled = false;
    profile->TestMode = true;
    profile->TestRecipients = "test@example.com";
    profile->Criteria->QueuePattern = "INV*";
    profile->Criteria->UserPattern = "";
    // The split rule is the one part that starts as null, so it has to be made before its members
    // can be set.
    profile->SplitRule = std::make_shared<Core::SplitRule>();
    profile->SplitRule->Line = 3;
    profile->SplitRule->StartColumn = 5;
    profile->SplitRule->EndColumn = 12;
    profile->SplitRule->Mode = Core::SplitMode::Drop;
    profile->SplitRule->SkipMarker = "COPY";
    profile->Delivery->RecipientSource = static_cast<Core::RecipientSource>(42); // carried as it is
    profile->Delivery->FallbackAddresses = "office@example.com";
    profile->Output->Format = Core::OutputFormat::FieldList;
    profile->Output->ExtraOption = false;
    Core::FieldDefinition field;
    field.Name = "Amount";
    field.Line = 9;
    field.Column = 40;
    profile->Output->Fields = {field};
    profile->AfterProcessing->Action = Core::AfterProcessingAction::Delete;
    profile->AfterProcessing->Note = "cleanup";
    return profile;
}

// The editor is a member and so is made before the constructor's body sets the routes. That works
// because making it sends no request; a test loads when it is ready.
class ProfileEditorTest : public PageTest {
protected:
    ProfileEditorTest()
    {
        // The reply is built when the request comes, so a change to the list counts from the next
        // load on.
        Route("GET", Paths::Profiles,
              [this](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(profiles)); });
        // Accepts a save without storing it, so a reload afterwards still brings the old profile.
        // A test that needs the stored version sets its own route.
        Route("PUT", Paths::Profiles, ScriptedReply::Json(""));
        Route("DELETE", Paths::Profile, ScriptedReply::Json(""));
    }

    [[nodiscard]] std::vector<RecordedRequest> Saves() const { return RequestsTo("PUT", Paths::Profiles); }

    // The priorities are out of order on purpose, with the highest one in the middle. Positions
    // matter too: index 2 is "p-3".
    std::vector<ProfilePtr> profiles {MakeProfile("p-1", "First", 5), MakeProfile("p-2", "Second", 100),
                                      MakeProfile("p-3", "Third", 7)};
    ProfileEditorViewModel vm {api};
};

TEST(ProfileClone, IsADeepCopySharingNothingWithItsSource)
{
    const auto source = FullProfile();
    // The JSON text serves twice: to compare the copy with its source, and to show at the end that
    // the source did not change.
    const std::string before = Core::ToJson(*source);

    const auto copy = ProfileEditorViewModel::CloneProfile(*source);

    EXPECT_EQ(Core::ToJson(*copy), before);
    EXPECT_EQ(copy->Id, source->Id);
    EXPECT_NE(copy.get(), source.get());
    // The parts are held by pointer, so equal pointers here would mean that editing the copy also
    // edits the listed profile.
    EXPECT_NE(copy->Criteria, source->Criteria);
    EXPECT_NE(copy->SplitRule, source->SplitRule);
    EXPECT_NE(copy->Delivery, source->Delivery);
    EXPECT_NE(copy->Output, source->Output);
    EXPECT_NE(copy->AfterProcessing, source->AfterProcessing);

    // Writes into several parts of the copy, among them a field inside the list. Any part still
    // shared would show up in the source's JSON.
    copy->Criteria->QueuePattern = "changed";
    copy->SplitRule->Line = 99;
    copy->Output->Fields[0].Name = "changed";
    copy->AfterProcessing->Note = std::nullopt;
    EXPECT_EQ(Core::ToJson(*source), before);
}

TEST_F(ProfileEditorTest, SelectingAProfileEditsACopyAndDropsItsChangesOnTheNextSelection)
{
    Run(vm.LoadAsync());
    ASSERT_EQ(vm.Profiles().Size(), 3u);
    const auto first = vm.Profiles().At(0);
    ASSERT_EQ(vm.SelectedProfile(), first) << "a load selects the first profile";
    ASSERT_TRUE(vm.EditedProfile());
    // A different object from the listed one, which is what keeps edits out of the list.
    EXPECT_NE(vm.EditedProfile(), first);

    vm.EditedProfile()->Name = "renamed in the editor";
    EXPECT_EQ(first->Name, "First");

    // Selecting directly drops the edits without a question. The question belongs to the selection
    // object the view uses, tested further down.
    vm.SetSelectedProfile(vm.Profiles().At(1));
    EXPECT_EQ(vm.EditedProfile()->Name, "Second");
    vm.SetSelectedProfile(first);
    EXPECT_EQ(vm.EditedProfile()->Name, "First");
}

TEST_F(ProfileEditorTest, TheEditorTakesSplitRuleRecipientSourceOutputFormatAndFieldsFromTheProfile)
{
    profiles = {FullProfile()};
    Run(vm.LoadAsync());

    EXPECT_TRUE(vm.SplitEnabled());
    EXPECT_EQ(vm.SplitRule(), vm.EditedProfile()->SplitRule) << "the edit copy's own rule";
    EXPECT_EQ(vm.SplitRule()->Line, 3);
    // The number has to survive the way through JSON and into the editor unchanged, and must not
    // be taken for fixed addresses.
    EXPECT_EQ(static_cast<int>(vm.RecipientSource()), 42);
    EXPECT_FALSE(vm.UsesFixedAddresses());
    EXPECT_EQ(vm.OutputFormat(), Core::OutputFormat::FieldList);
    EXPECT_TRUE(vm.IsOutputFormat2());
    EXPECT_FALSE(vm.IsOutputFormat1());
    ASSERT_EQ(vm.Fields().Size(), 1u);
    EXPECT_EQ(vm.Fields().At(0)->Name, "Amount");
}

// The editor offers a rule even if the profile has none, so that the view has something to bind
// to. The rule stays with the editor and reaches the request only while splitting is on.
TEST_F(ProfileEditorTest, AProfileWithoutSplitRuleOffersARuleThatIsSavedOnlyWhenSwitchedOn)
{
    Run(vm.LoadAsync());
    ASSERT_FALSE(vm.SplitEnabled());
    ASSERT_TRUE(vm.SplitRule());
    EXPECT_EQ(vm.SplitRule()->Line, 1);
    EXPECT_EQ(vm.SplitRule()->StartColumn, 1);
    EXPECT_EQ(vm.SplitRule()->EndColumn, 10);
    EXPECT_EQ(vm.SplitRule()->Mode, Core::SplitMode::AttachToCurrent);
    EXPECT_FALSE(vm.SplitRule()->SkipMarker);
    EXPECT_FALSE(vm.EditedProfile()->SplitRule) << "not attached to the profile";

    vm.SetSplitEnabled(true);
    Run(vm.SaveAsync());
    ASSERT_EQ(Saves().size(), 1u);
    // The rule goes out with the offered values as they are, since nothing in it was edited.
    EXPECT_EQ(
        Saves()[0].BodyJson()["splitRule"],
        Core::Json::parse(R"({"line":1,"startColumn":1,"endColumn":10,"mode":"AttachToCurrent","skipMarker":null})"));

    vm.SetSplitEnabled(false);
    Run(vm.SaveAsync());
    ASSERT_EQ(Saves().size(), 2u);
    EXPECT_TRUE(Saves()[1].BodyJson()["splitRule"].is_null());
}

TEST_F(ProfileEditorTest, SavingSendsTheBuiltProfileReloadsAndSelectsItAgain)
{
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(2));
    vm.EditedProfile()->Criteria->QueuePattern = "Q*";
    vm.SetRecipientSource(Core::RecipientSource::LookupDocumentKey);
    vm.SetOutputFormat(Core::OutputFormat::FieldList);
    vm.AddField();
    // Held on to because the reload after the save gives the editor a new copy, and the old one is
    // checked below.
    const auto edited = vm.EditedProfile();
    Route("PUT", Paths::Profiles, [&](const RecordedRequest& request) {
        // The server stores what it got; the reload returns its version.
        profiles[2] = std::make_shared<Core::Profile>(Core::FromJson<Core::Profile>(request.Body.toStdString()));
        profiles[2]->Name = "Third (stored)";
        return ScriptedReply::Json("");
    });

    Run(vm.SaveAsync());

    ASSERT_EQ(Saves().size(), 1u);
    const auto sent = Saves()[0].BodyJson();
    EXPECT_EQ(sent["id"], "p-3");
    EXPECT_EQ(sent["criteria"]["queuePattern"], "Q*");
    EXPECT_EQ(sent["delivery"]["recipientSource"], "LookupDocumentKey");
    // The format set on the editor is in the request although the edit copy keeps its default. The
    // sent profile is therefore put together apart from the copy.
    EXPECT_EQ(sent["output"]["format"], "FieldList");
    ASSERT_EQ(sent["output"]["fields"].size(), 1u);
    EXPECT_EQ(sent["output"]["fields"][0]["name"], "Field1");
    EXPECT_EQ(edited->Output->Format, Core::OutputFormat::Default) << "the edit copy itself is not changed";

    // The reload replaced every listed object, so the selection has to be found again among the
    // new ones.
    EXPECT_EQ(vm.SelectedProfile(), vm.Profiles().At(2));
    EXPECT_EQ(vm.EditedProfile()->Name, "Third (stored)");
    // The message uses the name that was sent, not the one the server stored.
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Profile 'Third' saved."));
    EXPECT_TRUE(vm.HasSuccess());
}

TEST_F(ProfileEditorTest, TheSaveChecksRefuseABlankNameAndAFieldListWithoutFields)
{
    struct Case {
        const char* name;
        std::optional<std::string> profileName;
        Core::OutputFormat format;
        int fields;
        std::optional<QString> error; // none: saved
    };
    // A name of only spaces and tabs counts as blank. Fields are required for the field list
    // alone, so directory files without any are saved.
    const Case cases[] = {
        {"empty name", "", Core::OutputFormat::Default, 0, QStringLiteral("Give the profile a name.")},
        {"blank name", " \t ", Core::OutputFormat::Default, 0, QStringLiteral("Give the profile a name.")},
        {"no name", std::nullopt, Core::OutputFormat::Default, 0, QStringLiteral("Give the profile a name.")},
        {"field list without fields", "Named", Core::OutputFormat::FieldList, 0,
         QStringLiteral("The field-list output needs at least one field.")},
        {"field list with a field", "Named", Core::OutputFormat::FieldList, 1, std::nullopt},
        {"directory files without fields", "Named", Core::OutputFormat::DirectoryFiles, 0, std::nullopt},
    };
    // Saves go only to the server the profiles were loaded from.
    Run(vm.LoadAsync());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a new profile, so that fields added by one case do not count in
        // the next.
        vm.NewProfile();
        vm.EditedProfile()->Name = c.profileName;
        vm.SetOutputFormat(c.format);
        for (int i = 0; i < c.fields; ++i) {
            vm.AddField();
        }
        // Recorded requests add up over the cases, so each case compares with its own starting
        // count. A refused save must leave it as it was.
        const auto savesBefore = Saves().size();
        Run(vm.SaveAsync());
        if (c.error) {
            EXPECT_TRUE(vm.HasError());
            EXPECT_EQ(vm.StatusMessage(), *c.error);
            EXPECT_EQ(Saves().size(), savesBefore);
        } else {
            EXPECT_FALSE(vm.HasError()) << vm.StatusMessage().toStdString();
            EXPECT_EQ(Saves().size(), savesBefore + 1);
        }
    }
}

TEST_F(ProfileEditorTest, ANewProfileGetsTheNextPriorityAndStartsInTestModeOutsideTheList)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> listed;
        std::int32_t expected;
    };
    // The next priority is the highest listed one plus one: 5, 100 and 7 give 101, and -8 and -3
    // give -2. An empty list gives 1. At the largest 32-bit value it stays there, where adding one
    // would overflow.
    const Case cases[] = {
        {"empty list", {}, 1},
        {"5, 100 and 7", {5, 100, 7}, 101},
        {"negative priorities", {-8, -3}, -2},
        {"the highest possible priority",
         {std::numeric_limits<std::int32_t>::max()},
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profiles.clear();
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            profiles.push_back(MakeProfile("p" + std::to_string(i), "P", c.listed[i]));
        }
        Run(vm.LoadAsync());

        vm.NewProfile();

        ASSERT_TRUE(vm.EditedProfile());
        EXPECT_EQ(vm.EditedProfile()->Priority, c.expected);
        EXPECT_TRUE(vm.EditedProfile()->TestMode);
        EXPECT_EQ(vm.EditedProfile()->Name, ProfileEditorViewModel::NewProfileName.toStdString());
        // The new profile is under edit but not in the list, so nothing is selected and the list
        // keeps its size.
        EXPECT_FALSE(vm.SelectedProfile());
        EXPECT_EQ(vm.Profiles().Size(), c.listed.size());
        EXPECT_EQ(vm.StatusMessage(),
                  QStringLiteral("New profile created in test mode. Save it to add it to the list."));
        EXPECT_FALSE(vm.HasError());
    }
}

// A new field is named after the count plus one. Three additions give Field1 to Field3; with the
// second removed two are left, so the next one is Field3 again. Names may therefore repeat.
TEST_F(ProfileEditorTest, NewFieldsAreNumberedByTheCountAndRemovalDoesNotRenumber)
{
    vm.NewProfile();
    vm.AddField();
    vm.AddField();
    vm.AddField();
    const auto second = vm.Fields().At(1);
    // The command gets the field itself as its argument, and the list is searched for that very
    // object, not for one with equal content.
    vm.RemoveFieldCommand()->Execute(QVariant::fromValue(second));
    vm.RemoveField(std::make_shared<Core::FieldDefinition>()); // not in the list: nothing happens
    vm.AddFieldCommand()->Execute();

    std::vector<std::string> names;
    for (const auto& field : vm.Fields().Items()) {
        names.push_back(field->Name.value_or("?"));
        EXPECT_EQ(field->Line, 1);
        EXPECT_EQ(field->Column, 10);
        EXPECT_EQ(static_cast<int>(field->Kind), 0);
    }
    EXPECT_EQ(names, (std::vector<std::string> {"Field1", "Field3", "Field3"}));
}

TEST_F(ProfileEditorTest, DeletingAnUnsavedNewProfileDoesNothing)
{
    Run(vm.LoadAsync());
    vm.NewProfile();
    // Clears the message that creating the profile left, so that an empty status line proves the
    // deletion said nothing.
    vm.SetStatus(QString(), false);

    Run(vm.DeleteAsync());
    // Gives a request sent by mistake time to reach the server before the check that there is
    // none.
    Settle();

    EXPECT_TRUE(RequestsTo("DELETE", Paths::Profile).empty());
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
    EXPECT_TRUE(vm.EditedProfile());
}

TEST_F(ProfileEditorTest, DeletingAListedProfileRemovesItAndEditsTheFirstOneLeft)
{
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(1));
    // Takes the profile out of the list the server answers with, so a load after the deletion no
    // longer returns it.
    Route("DELETE", Paths::Profile, [&](const RecordedRequest&) {
        profiles.erase(profiles.begin() + 1);
        return ScriptedReply::Json("");
    });
    // Must exist before the deletion starts: the task waits for an answer, and this helper gives
    // it.
    QuestionAnswers yes(*vm.QuestionObject(), true);

    Run(vm.DeleteAsync());

    EXPECT_EQ(yes.Asked(),
              QStringList {QStringLiteral("Delete profile 'Second' from the server? This cannot be undone.")});
    const auto deletions = RequestsTo("DELETE", Paths::Profile);
    ASSERT_EQ(deletions.size(), 1u);
    // The profile's id is appended to the route's path, which the fixture matches by prefix.
    EXPECT_EQ(deletions[0].Path(), Paths::Profile + "p-2");
    EXPECT_EQ(vm.Profiles().Size(), 2u);
    ASSERT_TRUE(vm.EditedProfile());
    EXPECT_EQ(vm.EditedProfile()->Id, "p-1");
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Profile 'Second' deleted."));
}

TEST_F(ProfileEditorTest, AReloadReplacesTheEditCopyWithTheServersVersionOfTheSameProfile)
{
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(2));
    vm.EditedProfile()->Name = "unsaved change";

    // Showing the page reloads without asking, so the unsaved name is lost, while the same profile
    // stays selected.
    Run(vm.OnPageShownAsync());

    EXPECT_EQ(vm.SelectedProfile(), vm.Profiles().At(2));
    EXPECT_EQ(vm.EditedProfile()->Name, "Third");
}

TEST_F(ProfileEditorTest, AReloadWithNoProfilesClearsTheSelectionButKeepsTheEditCopy)
{
    Run(vm.LoadAsync());
    const auto edited = vm.EditedProfile();
    profiles.clear();

    Run(vm.LoadAsync());

    EXPECT_FALSE(vm.SelectedProfile());
    // The very same object, not an equal copy: what was being edited survives even if the server
    // no longer lists a profile.
    EXPECT_EQ(vm.EditedProfile(), edited);
}

TEST_F(ProfileEditorTest, AFailedLoadLeavesTheListEmpty)
{
    Run(vm.LoadAsync());
    // From here on the reply arrives but cannot be read. The three profiles of the first load must
    // go, or they would pass for the result of the second.
    SetFault(ServerFault::MalformedJson);

    Run(vm.LoadAsync());

    EXPECT_TRUE(vm.Profiles().IsEmpty());
    EXPECT_TRUE(vm.HasError());
    EXPECT_FALSE(vm.StatusMessage().isEmpty());
}

TEST_F(ProfileEditorTest, ChangingTheRecipientSourceAnnouncesBothComputedFlags)
{
    std::vector<QString> changing;
    std::vector<QString> changed;
    QObject::connect(&vm, &ViewModelRoot::PropertyChanging,
                     [&](const PropertyEventArgs& args) { changing.push_back(args.PropertyName()); });
    QObject::connect(&vm, &ViewModelRoot::PropertyChanged,
                     [&](const PropertyEventArgs& args) { changed.push_back(args.PropertyName()); });
    ASSERT_TRUE(vm.UsesFixedAddresses());
    ASSERT_FALSE(vm.UsesKeyLookup());

    // One set changes three properties, as both flags are computed from the source. The names have
    // to come in the same order before and after the change.
    vm.SetRecipientSourceValue(3);

    const std::vector<QString> expected {QStringLiteral("RecipientSource"), QStringLiteral("UsesKeyLookup"),
                                         QStringLiteral("UsesFixedAddresses")};
    EXPECT_EQ(changing, expected);
    EXPECT_EQ(changed, expected);
    EXPECT_TRUE(vm.UsesKeyLookup());
    EXPECT_FALSE(vm.UsesFixedAddresses());
}

// The sample belongs to the editor and not to a profile, so nothing that replaces the edit copy
// may clear it.
TEST_F(ProfileEditorTest, TheSampleTextSurvivesSelectionAndNewProfiles)
{
    vm.SetSampleText(QStringLiteral("page one\fpage two"));
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(1));
    vm.NewProfile();
    EXPECT_EQ(vm.SampleText(), QStringLiteral("page one\fpage two"));
}

TEST_F(ProfileEditorTest, BrowsingLoadsTheChosenFilesTextAndACancelKeepsTheSample)
{
    vm.SetSampleText(QStringLiteral("typed"));
    // No choice stands for a cancelled picker.
    openChoice = std::nullopt;
    Run(vm.BrowseSampleAsync());
    EXPECT_EQ(vm.SampleText(), QStringLiteral("typed"));

    // The line breaks and the form feed have to arrive unchanged, since the sample is compared as
    // a whole.
    openChoice = WriteTempFile(QStringLiteral("sample.txt"), "HEADER\nline\f\nnext page\n");
    Run(vm.BrowseSampleAsync());
    EXPECT_EQ(vm.SampleText(), QStringLiteral("HEADER\nline\f\nnext page\n"));
    // The cancelled request was recorded too, so the second one is at index 1.
    ASSERT_EQ(openRequests.size(), 2u);
    EXPECT_EQ(openRequests[1].Title, QStringLiteral("Choose a sample print job"));
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(ProfileEditorTest, TheTestSendsTheBuiltProfileWithTheSampleTextAndSummarisesTheResult)
{
    struct Case {
        const char* name;
        const char* reply;
        QString expected;
        std::size_t documents;
    };
    // A recipient text in parentheses is a remark and counts as a document without addresses,
    // which makes two of three in the second case; a null recipient in the first case is not
    // counted. The server's message, if there is one, ends the line. The second reply needs its
    // own raw-string delimiter because a remark ends in a parenthesis followed by a quote.
    const Case cases[] = {
        {"counts only",
         R"({"pageCount":3,"documentCount":2,"documents":[{"key":"A","pages":1,"recipients":"a@example.com"},
             {"key":"B","pages":2,"recipients":null}],"message":null})",
         QStringLiteral("3 pages, 2 documents"), 2},
        {"remarks and a message",
         R"json({"pageCount":5,"documentCount":3,"documents":[{"key":"A","pages":1,"recipients":"(no address found)"},
             {"key":"B","pages":2,"recipients":"(unknown key)"},{"key":"C","pages":2,"recipients":"c@example.com"}],
             "message":"Split by key."})json",
         QStringLiteral("5 pages, 3 documents | 2 without addresses (see remarks) Split by key."), 3},
        {"no documents", R"({"pageCount":0,"documentCount":0,"documents":[]})", QStringLiteral("0 pages, 0 documents"),
         0},
    };
    Run(vm.LoadAsync());
    vm.SetSampleText(QStringLiteral("INVOICE 1\f"));
    // Set on the editor and not on the edit copy, to show that a test run sends the same built
    // profile as a save.
    vm.SetOutputFormat(Core::OutputFormat::DirectoryFiles);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Route("POST", Paths::ProfileTest, ScriptedReply::Json(c.reply));
        vm.SetStatus(QStringLiteral("before the test"), false);

        Run(vm.TestAsync());

        EXPECT_EQ(vm.TestResultText(), c.expected);
        EXPECT_EQ(vm.TestDocuments().Size(), c.documents);
        // The result has its own text, so a successful test leaves the status line alone.
        EXPECT_EQ(vm.StatusMessage(), QStringLiteral("before the test"));
    }
    const auto sent = RequestsTo("POST", Paths::ProfileTest).back().BodyJson();
    EXPECT_EQ(sent["sampleText"], "INVOICE 1\f");
    EXPECT_EQ(sent["profile"]["id"], "p-1");
    EXPECT_EQ(sent["profile"]["output"]["format"], "DirectoryFiles");
}

TEST_F(ProfileEditorTest, TheTestNeedsASampleButNotTheSaveChecks)
{
    Run(vm.LoadAsync());
    // A blank name and a field list without fields would each stop a save, but a profile may be
    // tried out before it is complete.
    vm.EditedProfile()->Name = "";
    vm.SetOutputFormat(Core::OutputFormat::FieldList);

    // Only white space counts as no sample, and the refusal comes before any request.
    vm.SetSampleText(QStringLiteral(" \n "));
    Run(vm.TestAsync());
    EXPECT_TRUE(vm.HasError());
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Enter a sample job text or load one from a file first."));
    EXPECT_TRUE(RequestsTo("POST", Paths::ProfileTest).empty());

    Route("POST", Paths::ProfileTest, ScriptedReply::Json(R"({"pageCount":1,"documentCount":1,"documents":[]})"));
    vm.SetSampleText(QStringLiteral("text"));
    Run(vm.TestAsync());
    EXPECT_EQ(RequestsTo("POST", Paths::ProfileTest).size(), 1u);
    EXPECT_EQ(vm.TestResultText(), QStringLiteral("1 pages, 1 documents"));
}

TEST_F(ProfileEditorTest, AnEmptyOrFailedTestReplyKeepsThePreviousResult)
{
    Run(vm.LoadAsync());
    vm.SetSampleText(QStringLiteral("text"));
    // Gives a good result first, which each of the failures below has to leave in place.
    Route("POST", Paths::ProfileTest,
          ScriptedReply::Json(R"({"pageCount":1,"documentCount":1,"documents":[{"key":"A","pages":1}]})"));
    Run(vm.TestAsync());
    ASSERT_EQ(vm.TestDocuments().Size(), 1u);

    struct Case {
        const char* name;
        ScriptedReply reply;
        QString expected;
    };
    // A null reply and a null document list both arrive with a success status but are treated as
    // errors. For a real error status the server's own detail is shown.
    const Case cases[] = {
        {"null", ScriptedReply::Json("null"), QStringLiteral("The server sent no test result.")},
        {"no document list", ScriptedReply::Json(R"({"pageCount":1,"documentCount":1,"documents":null})"),
         QStringLiteral("The server's test result has no document list.")},
        {"server error", ScriptedReply::Json(R"({"detail":"sample too large"})", 413),
         QStringLiteral("sample too large")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Route("POST", Paths::ProfileTest, c.reply);
        Run(vm.TestAsync());
        EXPECT_TRUE(vm.HasError());
        EXPECT_EQ(vm.StatusMessage(), c.expected);
        EXPECT_EQ(vm.TestDocuments().Size(), 1u);
        EXPECT_EQ(vm.TestResultText(), QStringLiteral("1 pages, 1 documents"));
    }
}

TEST_F(ProfileEditorTest, CommandsWithoutAnEditCopyDoNothing)
{
    // With a sample in place, the missing edit copy is the only reason left for the test run to do
    // nothing.
    vm.SetSampleText(QStringLiteral("text"));
    Run(vm.SaveAsync());
    Run(vm.DeleteAsync());
    Run(vm.TestAsync());
    Settle();
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

// A path names a member through dots, and a write returns whether it was taken. Values are
// converted to the member's type: the text "12" becomes a number and 1 becomes an action.
TEST_F(ProfileEditorTest, ViewsReadAndWriteTheEditCopyByPath)
{
    vm.NewProfile();

    EXPECT_TRUE(vm.SetProfileValue(QStringLiteral("Criteria.QueuePattern"), QStringLiteral("INV*")));
    EXPECT_TRUE(vm.SetProfileValue(QStringLiteral("Priority"), QStringLiteral("12")));
    EXPECT_TRUE(vm.SetProfileValue(QStringLiteral("Enabled"), false));
    EXPECT_TRUE(vm.SetProfileValue(QStringLiteral("AfterProcessing.Action"), 1));
    // An invalid QVariant is accepted for an optional member.
    EXPECT_TRUE(vm.SetProfileValue(QStringLiteral("TestRecipients"), QVariant()));
    EXPECT_EQ(vm.EditedProfile()->Criteria->QueuePattern, "INV*");
    EXPECT_EQ(vm.EditedProfile()->Priority, 12);
    EXPECT_FALSE(vm.EditedProfile()->Enabled);
    EXPECT_EQ(vm.EditedProfile()->AfterProcessing->Action, Core::AfterProcessingAction::Delete);
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Criteria.QueuePattern")).toString(), QStringLiteral("INV*"));
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Priority")).toInt(), 12);

    // Refused in turn: a text that is no number, a number too large for 32 bits, a path that ends
    // on a whole part instead of a value, and an unknown name. A refused write leaves the old 12
    // in place.
    EXPECT_FALSE(vm.SetProfileValue(QStringLiteral("Priority"), QStringLiteral("twelve")));
    EXPECT_FALSE(vm.SetProfileValue(QStringLiteral("Priority"), QStringLiteral("99999999999")));
    EXPECT_FALSE(vm.SetProfileValue(QStringLiteral("Criteria"), QStringLiteral("x")));
    EXPECT_FALSE(vm.SetProfileValue(QStringLiteral("NoSuchMember"), 1));
    EXPECT_FALSE(vm.ProfileValue(QStringLiteral("Criteria.NoSuchMember")).isValid());
    EXPECT_EQ(vm.EditedProfile()->Priority, 12);

    EXPECT_TRUE(vm.SetSplitRuleMember(QStringLiteral("SkipMarker"), QStringLiteral("COPY")));
    EXPECT_EQ(vm.SplitRule()->SkipMarker, "COPY");
    vm.AddField();
    EXPECT_TRUE(vm.SetFieldMember(0, QStringLiteral("Name"), QStringLiteral("Total")));
    // Only one field exists, so index 5 is refused and nothing is added.
    EXPECT_FALSE(vm.SetFieldMember(5, QStringLiteral("Name"), QStringLiteral("Total")));
    EXPECT_EQ(vm.Fields().At(0)->Name, "Total");
}

// Every way the editor can change what it would save counts as an unsaved
// change; a fresh load, and an edit taken back, count as none.
struct EditCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    std::function<void(ProfileEditorViewModel&)> edit;
};

// Joins the editor fixture with the parameter, so each edit runs as a test of its own with a fresh
// server and editor.
class UnsavedChangeTest : public ProfileEditorTest, public ::testing::WithParamInterface<EditCase> { };

TEST_P(UnsavedChangeTest, CountsAsAnUnsavedChange)
{
    // The second profile gets one field before the load, because two of the edits remove or change
    // the field at index 0.
    profiles[1]->Output->Fields = {Core::FieldDefinition {}};
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(1));
    ASSERT_FALSE(vm.HasUnsavedChanges());

    // The profile was clean a line earlier, so this single edit alone must make the difference.
    GetParam().edit(vm);

    EXPECT_TRUE(vm.HasUnsavedChanges());
    // Reloaded from the server: nothing left to lose.
    Run(vm.LoadAsync());
    EXPECT_FALSE(vm.HasUnsavedChanges());
}

// GoogleTest finds this overload by the argument's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const EditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

// Each value differs from what the second profile has, such as 101 against its priority of 100; an
// equal value would not count as a change.
INSTANTIATE_TEST_SUITE_P(
    EveryEdit, UnsavedChangeTest,
    ::testing::Values(
        EditCase {"Name", [](auto& vm) { vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed")); }},
        EditCase {"Priority", [](auto& vm) { vm.SetProfileValue(QStringLiteral("Priority"), 101); }},
        EditCase {"Pattern",
                  [](auto& vm) { vm.SetProfileValue(QStringLiteral("Criteria.QueuePattern"), QStringLiteral("X*")); }},
        EditCase {"Flag", [](auto& vm) { vm.SetProfileValue(QStringLiteral("Enabled"), false); }},
        EditCase {"SplitOn", [](auto& vm) { vm.SetSplitEnabled(true); }},
        EditCase {"RecipientSource", [](auto& vm) { vm.SetRecipientSourceValue(3); }},
        EditCase {"OutputFormat", [](auto& vm) { vm.SetOutputFormatValue(2); }},
        EditCase {"FieldRemoved", [](auto& vm) { vm.RemoveField(vm.Fields().At(0)); }},
        EditCase {"FieldAdded", [](auto& vm) { vm.AddField(); }},
        EditCase {"FieldEdited", [](auto& vm) { vm.SetFieldMember(0, QStringLiteral("Line"), 7); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileEditorTest, AnEditTakenBackIsNoChangeAndSplitRuleEditsCountOnlyWithSplitting)
{
    Run(vm.LoadAsync());
    EXPECT_FALSE(vm.HasUnsavedChanges());
    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
    // Writing the old name back makes the profile clean again, so content is compared and no mark
    // is set by the mere act of editing.
    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("First"));
    EXPECT_FALSE(vm.HasUnsavedChanges());

    // Without splitting the rule is not saved, so its edits lose nothing.
    vm.SetSplitRuleMember(QStringLiteral("Line"), 4);
    EXPECT_FALSE(vm.HasUnsavedChanges());
    // Switching on brings the rule, with its edited line, into what a save would send.
    vm.SetSplitEnabled(true);
    EXPECT_TRUE(vm.HasUnsavedChanges());

    // No edit copy: nothing to lose.
    ProfileEditorViewModel empty {api};
    EXPECT_FALSE(empty.HasUnsavedChanges());
}

// The view's list asks before it moves. The pick is held while the question is open, dropped on no
// and carried out on yes.
TEST_F(ProfileEditorTest, PickingAnotherProfileWithUnsavedChangesAsksAndNoKeepsTheEdits)
{
    Run(vm.LoadAsync());
    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
    RecordSelectionBase& list = vm.ProfileSelection();

    list.SetIndex(2);
    ASSERT_TRUE(vm.QuestionObject()->IsOpen());
    EXPECT_EQ(vm.QuestionObject()->Text(),
              QStringLiteral("The changes to profile 'Renamed' are not saved. Discard them?"));
    // Nothing moves while the question is open.
    EXPECT_EQ(list.Index(), 0);
    EXPECT_EQ(vm.EditedProfile()->Name, "Renamed");

    vm.QuestionObject()->Decline();
    // Selection, index and edits must all still agree after a refusal, or the list would point at
    // one profile while another is being edited.
    EXPECT_EQ(vm.SelectedProfile(), vm.Profiles().At(0));
    EXPECT_EQ(list.Index(), 0);
    EXPECT_EQ(vm.EditedProfile()->Name, "Renamed");
    EXPECT_TRUE(vm.HasUnsavedChanges());

    list.SetIndex(2);
    // The held pick is carried out within this call, so the new selection can be checked at once.
    vm.QuestionObject()->Accept();
    EXPECT_EQ(vm.SelectedProfile(), vm.Profiles().At(2));
    EXPECT_EQ(list.Index(), 2);
    EXPECT_EQ(vm.EditedProfile()->Name, "Third");
    EXPECT_FALSE(vm.HasUnsavedChanges());
    EXPECT_TRUE(RequestsTo("PUT", Paths::Profiles).empty());

    // Without changes a pick asks nothing.
    list.SetIndex(1);
    EXPECT_FALSE(vm.QuestionObject()->IsOpen());
    EXPECT_EQ(vm.EditedProfile()->Name, "Second");
}

TEST_F(ProfileEditorTest, ADiscardAgreedWhileAReloadDroppedTheProfileSelectsNothingUnlisted)
{
    Run(vm.LoadAsync());
    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
    // Holding the pointer keeps the object alive, so no newly loaded profile can end up at the
    // same address and confuse the comparison below.
    const ProfilePtr third = vm.Profiles().At(2);
    vm.ProfileSelection().SetIndex(2);
    ASSERT_TRUE(vm.QuestionObject()->IsOpen());
    // The picked profile vanishes from the server while the question is open, and the reload
    // replaces the whole list. The pick now refers to an object that is no longer listed.
    profiles.pop_back();
    Run(vm.LoadAsync());

    vm.QuestionObject()->Accept();
    EXPECT_NE(vm.SelectedProfile(), third);
}

TEST_F(ProfileEditorTest, NewWithUnsavedChangesAsksFirstAndBringsTheNewProfileIntoView)
{
    Run(vm.LoadAsync());
    int created = 0;
    // Counts the signal by which a view can bring the new profile into view. It must come once for
    // each profile really created and not for a declined one.
    QObject::connect(&vm, &ProfileEditorViewModel::NewProfileCreated, [&] { ++created; });

    vm.SetProfileValue(QStringLiteral("Priority"), 55);
    vm.NewCommand()->Execute();
    ASSERT_TRUE(vm.QuestionObject()->IsOpen());
    vm.QuestionObject()->Decline();
    EXPECT_EQ(vm.EditedProfile()->Priority, 55);
    EXPECT_EQ(created, 0);

    vm.NewCommand()->Execute();
    vm.QuestionObject()->Accept();
    EXPECT_EQ(vm.EditedProfile()->Name, ProfileEditorViewModel::NewProfileName.toStdString());
    EXPECT_EQ(created, 1);

    // A new profile with nothing typed into it yet loses nothing.
    EXPECT_FALSE(vm.HasUnsavedChanges());
    // The untouched new profile is simply replaced by another one, without a question.
    vm.NewCommand()->Execute();
    EXPECT_FALSE(vm.QuestionObject()->IsOpen());
    EXPECT_EQ(created, 2);
}

TEST_F(ProfileEditorTest, LeavingThePageWithUnsavedChangesAsksAndYesDiscardsThem)
{
    Run(vm.LoadAsync());
    int left = 0;
    const auto leave = [&] { ++left; };
    // True means the caller may leave at once and goes on by itself: the callback is not run, as
    // the count of 0 below shows. False means that the callback is kept and runs only if the
    // question is accepted.
    EXPECT_TRUE(vm.RequestLeave(leave));
    EXPECT_FALSE(vm.QuestionObject()->IsOpen());

    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
    EXPECT_FALSE(vm.RequestLeave(leave));
    ASSERT_TRUE(vm.QuestionObject()->IsOpen());
    vm.QuestionObject()->Decline();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(vm.EditedProfile()->Name, "Renamed");

    EXPECT_FALSE(vm.RequestLeave(leave));
    vm.QuestionObject()->Accept();
    EXPECT_EQ(left, 1);
    // Discarding goes back to the listed profile, so the page is clean when it is shown again.
    EXPECT_EQ(vm.EditedProfile()->Name, "First");
    EXPECT_FALSE(vm.HasUnsavedChanges());

    // An unsaved new profile with edits goes as a whole.
    vm.NewProfile();
    vm.SetProfileValue(QStringLiteral("Name"), QStringLiteral("Draft"));
    EXPECT_FALSE(vm.RequestLeave(leave));
    vm.QuestionObject()->Accept();
    EXPECT_EQ(left, 2);
    // A profile that was never saved has no listed version to go back to, so no edit copy remains.
    EXPECT_FALSE(vm.EditedProfile());
}

TEST_F(ProfileEditorTest, ADeletionDeclinedSendsNothing)
{
    Run(vm.LoadAsync());
    vm.SetSelectedProfile(vm.Profiles().At(2));
    // Answers no as soon as the deletion asks.
    QuestionAnswers no(*vm.QuestionObject(), false);

    Run(vm.DeleteAsync());
    Settle();

    EXPECT_EQ(no.Asked(),
              QStringList {QStringLiteral("Delete profile 'Third' from the server? This cannot be undone.")});
    EXPECT_TRUE(RequestsTo("DELETE", Paths::Profile).empty());
    EXPECT_EQ(vm.EditedProfile()->Id, "p-3");
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(ProfileEditorTest, APageGoneWhileItsDeleteQuestionIsOpenSendsNothing)
{
    auto page = std::make_unique<ProfileEditorViewModel>(api);
    Run(page->LoadAsync());
    // The call runs as far as its question before it returns, so the question can be checked
    // without running the event loop.
    auto deleting = page->DeleteAsync();
    ASSERT_TRUE(page->QuestionObject()->IsOpen());

    page.reset();
    // With the page destroyed nobody can answer any more. The task still has to come to an end,
    // and an end without an answer must not count as a yes.
    Run(std::move(deleting));
    Settle();

    EXPECT_TRUE(RequestsTo("DELETE", Paths::Profile).empty());
}

} // namespace
} // namespace Quorvex::Testing
