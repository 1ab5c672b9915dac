/*
 * Runs the profile editor page against scripted server replies: clicks, keys and wheel turns go
 * into a real scene, and the checks read item properties, view model state and the recorded
 * requests. The fixture's profiles stand for the server's data, and the GET route turns them into
 * JSON at each request, so a test shapes them before it calls Show or reloads. Show loads the view
 * model and then builds the scene over it, and the item helpers need that scene. Actions that end
 * in a request or an animation are waited for before their results are read.
 */
#include "app/viewmodels/ProfileEditorViewModel.h"

#include "app/style/ThemeCatalog.h"
#include "tests/app/viewmodels/PageTest.h"
#include "tests/app/views/pages/ViewScene.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtGui/QWheelEvent>

#include <memory>

namespace Quorvex::Testing {
namespace {

using ProfilePtr = ProfileEditorViewModel::ProfilePtr;

// Sets just these three members. The tests write straight through Criteria, Output and Delivery,
// so they rely on Profile creating those itself, while a SplitRule is assigned by the tests that
// need one.
ProfilePtr MakeProfile(std::string id, std::optional<std::string> name, std::int32_t priority)
{
    auto profile = std::make_shared<Core::Profile>();
    profile->Id = std::move(id);
    profile->Name = std::move(name);
    profile->Priority = priority;
    return profile;
}

// Shared setup for the page's tests: three profiles that differ in what they leave unset, the
// routes that serve them, and helpers that look items up by object name.
class ProfileEditorViewTest : public PageTest {
protected:
    ProfileEditorViewTest()
    {
        // The lambda captures this and serializes profiles when a request arrives, not here.
        // Changes made later in a test therefore reach the next load, as when the list is cut to
        // two entries and loaded again.
        Route("GET", Paths::Profiles,
              [this](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(profiles)); });
        Route("PUT", Paths::Profiles, ScriptedReply::Json(""));
        // Deletions go to this path with the profile's id appended, for example Paths::Profile +
        // "p-1".
        Route("DELETE", Paths::Profile, ScriptedReply::Json(""));

        // Just the first profile has patterns, so the list can be checked both with them ("5 |
        // PC-* | INV*") and without them ("100 |  | ").
        profiles[0]->Criteria->MachinePattern = "PC-*";
        profiles[0]->Criteria->QueuePattern = "INV*";
        // The third profile is the one with a split rule. The split test selects row index 2 for
        // that reason.
        profiles[2]->SplitRule = std::make_shared<Core::SplitRule>();
        profiles[2]->SplitRule->Line = 3;
        profiles[2]->SplitRule->StartColumn = 5;
        profiles[2]->SplitRule->EndColumn = 12;
        profiles[2]->SplitRule->SkipMarker = "COPY";
    }

    // Loads the list (which edits the first profile) and shows the page.
    void Show()
    {
        // The load comes first, so the view is created over a view model that already has its list
        // and edited profile.
        Run(vm.LoadAsync());
        scene = std::make_unique<ViewScene>(QStringLiteral("ProfileEditorView"), &vm);
        ASSERT_TRUE(scene->Loaded());
    }

    // Finds an item by object name, below from when one is given. Hidden items have to be found
    // too: a check that something is not shown still fails here if the name does not exist.
    [[nodiscard]] QQuickItem* Item(const char* name, QQuickItem* from = nullptr) const
    {
        QQuickItem* item = scene->Find(QString::fromLatin1(name), from);
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void. A caller that dereferences the result has to check for null itself.
        EXPECT_NE(item, nullptr) << "no item " << name;
        return item;
    }
    [[nodiscard]] bool Shown(const char* name) const { return ViewScene::IsShown(Item(name)); }
    [[nodiscard]] QString Text(const char* name) const { return ViewScene::TextOf(Item(name)); }

    // Brings an editor input into view, then clicks it.
    void ClickInEditor(QQuickItem* item)
    {
        // A click lands at a position in the window, so an input scrolled out of the editor's
        // visible part has to be moved there first.
        scene->ScrollIntoView(QStringLiteral("editor"), item);
        scene->Click(item);
    }

    // Picks an option of a combo box from the keyboard, as a user can.
    void Choose(const char* comboName, int index)
    {
        QQuickItem* combo = Item(comboName);
        ASSERT_NE(combo, nullptr);
        scene->ScrollIntoView(QStringLiteral("editor"), combo);
        int current = combo->property("currentIndex").toInt();
        // The guard ends the loop after 20 presses when the keys do not move the box, so the
        // assertion below reports the combo's name instead of the test hanging. It also limits the
        // reach to 20 entries.
        for (int guard = 0; current != index && guard < 20; ++guard) {
            scene->PressKey(combo, current < index ? Qt::Key_Down : Qt::Key_Up);
            current = combo->property("currentIndex").toInt();
        }
        ASSERT_EQ(current, index) << comboName;
    }

    // Read from the view model, in its order, so tests can compare the data separately from the
    // rows on screen.
    [[nodiscard]] QStringList FieldNames()
    {
        QStringList names;
        for (const auto& field : vm.Fields().Items()) {
            names.append(ToQString(field->Name));
        }
        return names;
    }

    // Body of the newest PUT. With no save recorded it reports a failure and returns an empty
    // Json, because back() on an empty container is undefined.
    [[nodiscard]] Core::Json LastSave() const
    {
        const auto saves = RequestsTo("PUT", Paths::Profiles);
        EXPECT_FALSE(saves.empty());
        return saves.empty() ? Core::Json() : saves.back().BodyJson();
    }

    std::vector<ProfilePtr> profiles {MakeProfile("p-1", "First", 5), MakeProfile("p-2", std::nullopt, 100),
                                      MakeProfile("p-3", "Third", 7)};
    // Declared before scene, which holds a pointer to it. Members are destroyed in reverse order,
    // so the view goes first and never outlives its view model.
    ProfileEditorViewModel vm {api};
    std::unique_ptr<ViewScene> scene;
};

TEST_F(ProfileEditorViewTest, ListShowsTheServersProfilesAndTheSelectionGoesBothWays)
{
    Show();
    // The lookup starts at the profileList card, so another item named "list" elsewhere on the
    // page cannot be picked up.
    QQuickItem* list = Item("list", Item("profileList"));

    const auto rows = scene->FindAll(QStringLiteral("profileRow"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("profileName"), rows[0])), QStringLiteral("First"));
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("profileDetail"), rows[0])),
              QStringLiteral("5 | PC-* | INV*"));
    // A profile without name keeps its empty first line; the second still shows.
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("profileName"), rows[1])), QString());
    EXPECT_TRUE(ViewScene::IsShown(scene->Find(QStringLiteral("profileName"), rows[1])));
    // Priority, machine pattern and queue pattern are joined with " | ", and the separators stay
    // when both patterns are empty.
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("profileDetail"), rows[1])), QStringLiteral("100 |  | "));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    EXPECT_EQ(Text("nameField"), QStringLiteral("First"));

    // Picked in the view: the view model edits a copy of it.
    scene->Click(rows[2]);
    ASSERT_NE(vm.SelectedProfile(), nullptr);
    EXPECT_EQ(vm.SelectedProfile()->Id, "p-3");
    EXPECT_EQ(Text("nameField"), QStringLiteral("Third"));
    EXPECT_EQ(Text("priorityField"), QStringLiteral("7"));
    EXPECT_EQ(list->property("currentIndex").toInt(), 2);

    // Selected by the view model: the list follows.
    vm.SetSelectedProfile(vm.Profiles().At(1));
    // Nothing was clicked here, so the scene needs a turn to take over the view model's change
    // before its items are read.
    scene->Settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_EQ(Text("nameField"), QString());
    EXPECT_EQ(Text("priorityField"), QStringLiteral("100"));
}

TEST_F(ProfileEditorViewTest, ALongProfileListScrollsWithinThePage)
{
    // Adds 57 profiles to the fixture's three, which makes 60 rows with 59 as the last index.
    for (int i = 4; i <= 60; ++i) {
        profiles.push_back(MakeProfile("p-" + std::to_string(i), "Profile " + std::to_string(i), i));
    }
    Show();
    QQuickItem* card = Item("profileList");
    QQuickItem* body = Item("body");
    QQuickItem* list = Item("list", card);

    // Half a pixel of tolerance, since layout sizes can be fractional.
    EXPECT_LE(card->height(), body->height() + 0.5);
    EXPECT_GT(list->property("contentHeight").toDouble(), list->height());
    EXPECT_TRUE(list->property("interactive").toBool());
    // The last rows are reachable.
    list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
    scene->Settle();
    QQuickItem* last = nullptr;
    // A list view creates items only around its visible part, so the last row exists only after
    // the scroll above and itemAtIndex would return null before it.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, last), Q_ARG(int, 59));
    ASSERT_NE(last, nullptr);
    // The row's y counts from the top of the content, so taking off contentY gives its place
    // within the visible list. Both its top and its bottom must fall inside.
    const double top = last->y() - list->property("contentY").toDouble();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + last->height(), list->height() + 0.5);

    // A short list keeps the card as short as its rows.
    profiles.resize(2);
    Run(vm.LoadAsync());
    scene->Settle();
    EXPECT_LT(card->height(), body->height() / 2);
    EXPECT_GE(list->height() + 0.5, list->property("contentHeight").toDouble());
}

TEST_F(ProfileEditorViewTest, EditorShowsOnlyWhileAProfileIsEdited)
{
    // With an empty list there is no first profile for the load to edit, which is what keeps the
    // editor hidden.
    profiles.clear();
    Show();
    EXPECT_FALSE(Shown("editor"));
    EXPECT_TRUE(Shown("profileList"));
    // The status line shows while no profile is edited.
    vm.SetStatus(QStringLiteral("shown"), true);
    scene->Settle();
    EXPECT_TRUE(Shown("errorBox"));

    scene->Click(Item("newButton"));

    EXPECT_TRUE(vm.HasEditedProfile());
    EXPECT_TRUE(Shown("editor"));
    EXPECT_EQ(Text("nameField"), ProfileEditorViewModel::NewProfileName);
    EXPECT_EQ(Text("priorityField"), QStringLiteral("1"));
    EXPECT_TRUE(Item("testModeBox")->property("checked").toBool());
    EXPECT_TRUE(Shown("successBox"));
    EXPECT_FALSE(Shown("errorBox"));
    EXPECT_EQ(ViewScene::TextOf(Item("successBox")),
              QStringLiteral("New profile created in test mode. Save it to add it to the list."));
}

TEST_F(ProfileEditorViewTest, WhatTheUserEntersIsSaved)
{
    Show();

    scene->Retype(Item("nameField"), QStringLiteral("Renamed"));
    scene->Retype(Item("priorityField"), QStringLiteral("42"));
    scene->Retype(Item("queuePatternField"), QStringLiteral("Q*"));
    scene->Retype(Item("testRecipientsField"), QStringLiteral("qa@example.com"));
    // Each click flips a box. The save below sends testMode true and enabled false, so the two
    // start out as false and true.
    ClickInEditor(Item("testModeBox"));
    ClickInEditor(Item("enabledBox"));
    scene->ScrollIntoView(QStringLiteral("editor"), Item("bodyTemplateField"));
    scene->Type(Item("bodyTemplateField"), QStringLiteral("Dear customer"));
    // Index 1 is the entry that is saved as "Delete".
    Choose("afterActionBox", 1);
    scene->Retype(Item("afterTargetField"), QStringLiteral("done"));
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Name")).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Priority")).toInt(), 42);

    // Text that is no number never reaches the integer.
    scene->Retype(Item("priorityField"), QStringLiteral("x"));
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Priority")).toInt(), 42);
    // A valid number goes back in before the save, and a different one from 42, so the saved 43
    // shows that the field still works after the rejected text.
    scene->Retype(Item("priorityField"), QStringLiteral("43"));

    ClickInEditor(Item("saveButton"));
    // The save finishes asynchronously. LastSave would find no request, or the success box no
    // text, if they were read straight after the click.
    WaitFor([&] { return vm.HasSuccess(); }, "the save");

    const auto sent = LastSave();
    EXPECT_EQ(sent["id"], "p-1");
    EXPECT_EQ(sent["name"], "Renamed");
    EXPECT_EQ(sent["priority"], 43);
    EXPECT_EQ(sent["criteria"]["queuePattern"], "Q*");
    // Nobody touched this pattern: a save sends the whole profile, including the values the user
    // left alone.
    EXPECT_EQ(sent["criteria"]["machinePattern"], "PC-*");
    EXPECT_EQ(sent["testRecipients"], "qa@example.com");
    EXPECT_EQ(sent["testMode"], true);
    EXPECT_EQ(sent["enabled"], false);
    EXPECT_EQ(sent["output"]["bodyTemplate"], "Dear customer");
    EXPECT_EQ(sent["afterProcessing"]["action"], "Delete");
    EXPECT_EQ(sent["afterProcessing"]["target"], "done");
    scene->Settle();
    EXPECT_TRUE(Shown("successBox"));
    EXPECT_EQ(ViewScene::TextOf(Item("successBox")), QStringLiteral("Profile 'Renamed' saved."));
}

TEST_F(ProfileEditorViewTest, SaveChecksShowInTheErrorBox)
{
    Show();
    scene->Retype(Item("nameField"), QString());
    ClickInEditor(Item("saveButton"));

    // The name is checked before anything is sent, so the message is there right after the click
    // and no wait is needed.
    EXPECT_TRUE(RequestsTo("PUT", Paths::Profiles).empty());
    EXPECT_TRUE(Shown("errorBox"));
    EXPECT_FALSE(Shown("successBox"));
    EXPECT_EQ(ViewScene::TextOf(Item("errorBox")), QStringLiteral("Give the profile a name."));
}

TEST_F(ProfileEditorViewTest, RecipientSourceShowsTheFieldsThatBelongToIt)
{
    struct Case {
        // Serves both as the index in the combo box and as the value the view model reports, so
        // the two must stay in the same order.
        int source;
        bool fixed;
        bool keyLookup;
    };
    // The order makes fields come and go: the key lookup shows at 3 and must vanish at 1, the
    // fixed addresses appear at 0 and must vanish at 5.
    const Case cases[] = {{3, false, true}, {1, false, false}, {0, true, false}, {5, false, false}, {4, false, false}};
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Choose("recipientSourceBox", c.source);
        EXPECT_EQ(vm.RecipientSourceValue(), c.source);
        EXPECT_EQ(Shown("fixedAddressesField"), c.fixed);
        EXPECT_EQ(Shown("keyLookupField"), c.keyLookup);
        EXPECT_TRUE(Shown("fallbackAddressesField"));
        EXPECT_TRUE(Shown("ccAddressesField"));
    }
    // Set by the view model: the box and the fields follow.
    vm.SetRecipientSource(Core::RecipientSource::LookupDocumentKey);
    scene->Settle();
    EXPECT_EQ(Item("recipientSourceBox")->property("currentIndex").toInt(), 3);
    EXPECT_TRUE(Shown("keyLookupField"));

    scene->ScrollIntoView(QStringLiteral("editor"), Item("keyLookupField"));
    scene->Type(Item("keyLookupField"), QStringLiteral("A1=a@example.com"));
    // The dotted name reaches into a nested object, here ResolverSetting1 of the profile's
    // Delivery.
    EXPECT_EQ(vm.ProfileValue(QStringLiteral("Delivery.ResolverSetting1")).toString(),
              QStringLiteral("A1=a@example.com"));
}

TEST_F(ProfileEditorViewTest, OutputFormatShowsTheFieldsThatBelongToIt)
{
    struct Case {
        // Combo index and view model value at once, as with the recipient source.
        int format;
        bool directory;
        bool fieldList;
    };
    // Each format reveals at most one group: the directory with its hint for 1, the field list for
    // 2, neither for 0. The file name, subject and body templates stay throughout.
    const Case cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Choose("outputFormatBox", c.format);
        EXPECT_EQ(vm.OutputFormatValue(), c.format);
        EXPECT_EQ(Shown("directoryField"), c.directory);
        EXPECT_EQ(Shown("directoryHint"), c.directory);
        EXPECT_EQ(Shown("fieldListBlock"), c.fieldList);
        EXPECT_TRUE(Shown("fileNameTemplateField"));
        EXPECT_TRUE(Shown("subjectTemplateField"));
        EXPECT_TRUE(Shown("bodyTemplateField"));
    }
}

TEST_F(ProfileEditorViewTest, SplitCheckBoxHidesTheSplitFieldsWithoutClearingThem)
{
    Show();
    scene->Click(scene->FindAll(QStringLiteral("profileRow"))[2]);
    EXPECT_TRUE(Item("splitBox")->property("checked").toBool());
    EXPECT_TRUE(Shown("splitFields"));
    EXPECT_EQ(Text("splitLineField"), QStringLiteral("3"));
    EXPECT_EQ(Text("splitEndField"), QStringLiteral("12"));
    EXPECT_EQ(Text("skipMarkerField"), QStringLiteral("COPY"));
    // Changes the start column from 5 to 6, so the checks after hiding and showing can tell a kept
    // edit from a value reloaded from the original profile.
    scene->Retype(Item("splitStartField"), QStringLiteral("6"));
    // Index 2 is the mode that is saved as "CollectUnmatched".
    Choose("splitModeBox", 2);

    ClickInEditor(Item("splitBox"));
    EXPECT_FALSE(vm.SplitEnabled());
    EXPECT_FALSE(Shown("splitFields"));
    EXPECT_FALSE(Shown("skipMarkerField"));

    ClickInEditor(Item("splitBox"));
    EXPECT_TRUE(vm.SplitEnabled());
    EXPECT_TRUE(Shown("splitFields"));
    EXPECT_EQ(Text("splitStartField"), QStringLiteral("6"));
    EXPECT_EQ(Text("skipMarkerField"), QStringLiteral("COPY"));

    ClickInEditor(Item("saveButton"));
    WaitFor([&] { return vm.HasSuccess(); }, "the save");
    const auto rule = LastSave()["splitRule"];
    EXPECT_EQ(rule["line"], 3);
    EXPECT_EQ(rule["startColumn"], 6);
    EXPECT_EQ(rule["mode"], "CollectUnmatched");
}

TEST_F(ProfileEditorViewTest, FieldRowsAreAddedEditedAndRemovedOneByOne)
{
    Core::FieldDefinition amount;
    amount.Name = "Amount";
    amount.Line = 9;
    amount.Column = 40;
    // Set before Show, because the page sees these values only through the JSON of the load.
    profiles[0]->Output->Format = Core::OutputFormat::FieldList;
    profiles[0]->Output->Fields = {amount};
    Show();
    ASSERT_TRUE(Shown("fieldListBlock"));
    ASSERT_EQ(scene->FindAll(QStringLiteral("fieldRow")).size(), 1u);
    // Text looks through the whole scene, which is unambiguous only while there is a single row.
    // The later checks search within one row instead.
    EXPECT_EQ(Text("fieldName"), QStringLiteral("Amount"));
    EXPECT_EQ(Text("fieldLine"), QStringLiteral("9"));

    ClickInEditor(Item("addFieldButton"));
    ClickInEditor(Item("addFieldButton"));
    auto rows = scene->FindAll(QStringLiteral("fieldRow"));
    ASSERT_EQ(rows.size(), 3u);
    // A new field is named after its position: the second row becomes Field2 and the third Field3.
    EXPECT_EQ(FieldNames(), (QStringList {"Amount", "Field2", "Field3"}));
    // Every row offers the page's kind choices.
    for (QQuickItem* row : rows) {
        EXPECT_EQ(scene->Find(QStringLiteral("fieldKind"), row)->property("model").toStringList(),
                  vm.FieldKindOptionNames());
    }

    scene->Retype(scene->Find(QStringLiteral("fieldName"), rows[1]), QStringLiteral("Total"));
    // Uses the row found before the rename, so editing a field must update its row in place and
    // not rebuild the list.
    scene->Retype(scene->Find(QStringLiteral("fieldColumn"), rows[1]), QStringLiteral("55"));
    EXPECT_EQ(vm.Fields().At(1)->Name, "Total");
    EXPECT_EQ(vm.Fields().At(1)->Column, 55);

    // Removing the middle row shows that the button acts on its own row: Amount before it and
    // Field3 after it both stay.
    ClickInEditor(scene->Find(QStringLiteral("removeFieldButton"), rows[1]));
    EXPECT_EQ(FieldNames(), (QStringList {"Amount", "Field3"}));
    // Looked up again, because the removed row's item may be gone and the old pointers must not be
    // used.
    rows = scene->FindAll(QStringLiteral("fieldRow"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ViewScene::TextOf(scene->Find(QStringLiteral("fieldName"), rows[1])), QStringLiteral("Field3"));
}

TEST_F(ProfileEditorViewTest, TestRunSendsTheSampleAndListsItsDocuments)
{
    Core::ProfileCheckResult result;
    result.PageCount = 30;
    result.DocumentCount = 30;
    std::vector<Core::ProfileCheckItem> documents;
    for (int i = 1; i <= 30; ++i) {
        // One page per document, which agrees with the 30 pages above. The second document stands
        // for one without a recipient address.
        documents.push_back({"K" + std::to_string(i), 1, i == 2 ? "(no address)" : "k@example.com"});
    }
    result.Documents = std::make_shared<const std::vector<Core::ProfileCheckItem>>(std::move(documents));
    RouteJson("POST", Paths::ProfileTest, result);
    Show();

    // Without a sample the test only explains what is missing.
    ClickInEditor(Item("testButton"));
    // The missing sample is noticed before any request, so the later count of exactly one request
    // belongs to the second click alone.
    EXPECT_TRUE(RequestsTo("POST", Paths::ProfileTest).empty());
    EXPECT_EQ(ViewScene::TextOf(Item("errorBox")),
              QStringLiteral("Enter a sample job text or load one from a file first."));

    scene->ScrollIntoView(QStringLiteral("editor"), Item("sampleBox"));
    scene->Type(Item("sampleBox"), QStringLiteral("INVOICE 1"));
    EXPECT_EQ(vm.SampleText(), QStringLiteral("INVOICE 1"));

    ClickInEditor(Item("testButton"));
    WaitFor([&] { return vm.TestDocuments().Size() == 30; }, "the test result");
    scene->Settle();

    const auto sent = RequestsTo("POST", Paths::ProfileTest);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].BodyJson()["sampleText"], "INVOICE 1");
    EXPECT_TRUE(Shown("testSummary"));
    EXPECT_EQ(Text("testSummary"), vm.TestResultText());
    QQuickItem* list = Item("testDocuments");
    // The count comes from the model and covers all 30 documents, even those whose rows are not
    // created because they are out of sight.
    EXPECT_EQ(list->property("count").toInt(), 30);
    // However many documents come back, the list stays within 260.
    EXPECT_GT(list->height(), 100);
    EXPECT_LE(list->height(), 260);
    QQuickItem* first = Item("testDocumentRow", list);
    ASSERT_NE(first, nullptr);
    // Reaches the page count by position, as the second child of the row's first child.
    // Rearranging the row's items in the view breaks this line even if the page looks the same.
    EXPECT_EQ(ViewScene::TextOf(first->childItems().front()->childItems().at(1)), QStringLiteral("1 page(s)"));
}

TEST_F(ProfileEditorViewTest, BrowseLoadsTheChosenFileIntoTheSampleBox)
{
    Show();
    // The answer to the open dialog has to be in place before the click that asks for it. The
    // trailing form feed checks that control characters survive the way from the file to the box.
    openChoice = WriteTempFile(QStringLiteral("sample.txt"), "LINE 1\nLINE 2\f");

    ClickInEditor(Item("browseButton"));
    WaitFor([&] { return !vm.SampleText().isEmpty(); }, "the sample file");
    scene->Settle();

    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(Text("sampleBox"), QStringLiteral("LINE 1\nLINE 2\f"));
}

TEST_F(ProfileEditorViewTest, DeleteButtonAsksThenDeletesTheEditedProfile)
{
    Show();
    ClickInEditor(Item("deleteButton"));
    // The question names the profile; No sends nothing.
    ASSERT_TRUE(ViewScene::IsShown(Item("questionDialog")));
    EXPECT_EQ(Text("questionText"), QStringLiteral("Delete profile 'First' from the server? This cannot be undone."));
    scene->Click(Item("noButton"));
    // Find instead of Item, since Item would report a failure if the closed dialog no longer
    // exists.
    EXPECT_FALSE(ViewScene::IsShown(scene->Find(QStringLiteral("questionDialog"))));
    // Gives a wrongly started deletion time to reach the server. Without it the check for no
    // request could pass too early.
    Settle();
    EXPECT_TRUE(RequestsTo("DELETE", Paths::Profile).empty());

    ClickInEditor(Item("deleteButton"));
    scene->Click(Item("yesButton"));
    WaitFor([&] { return vm.HasSuccess(); }, "the deletion");

    const auto deletions = RequestsTo("DELETE", Paths::Profile);
    ASSERT_EQ(deletions.size(), 1u);
    // The id in the path is the only thing that tells the server which profile to delete.
    EXPECT_EQ(deletions[0].Path(), Paths::Profile + "p-1");
    scene->Settle();
    EXPECT_EQ(ViewScene::TextOf(Item("successBox")), QStringLiteral("Profile 'First' deleted."));
}

} // namespace
} // namespace Quorvex::Testing

namespace Quorvex::Testing {
namespace {

// Renders the page for a person to look at, when QUORVEX_VIEW_SHOTS names a
// folder: the top of the editor, the middle and the test card.
TEST_F(ProfileEditorViewTest, RendersForLooking)
{
    const QString folder = qEnvironmentVariable("QUORVEX_VIEW_SHOTS");
    // An unset variable and an empty one are treated alike, so normal runs skip this test and
    // write no pictures.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QUORVEX_VIEW_SHOTS to a folder to render the page";
    }
    profiles[0]->Name = "Invoices to customers with a rather long profile name";
    profiles[0]->Output->Format = Core::OutputFormat::FieldList;
    Core::FieldDefinition amount;
    amount.Name = "Amount";
    amount.Line = 9;
    amount.Column = 40;
    profiles[0]->Output->Fields = {amount, amount};
    profiles[0]->Delivery->RecipientSource = Core::RecipientSource::LookupDocumentKey;
    profiles[0]->Delivery->ResolverSetting1 = "A-100=billing@example.com\nA-200=office@example.com";
    profiles[0]->SplitRule = std::make_shared<Core::SplitRule>();
    Core::ProfileCheckResult result;
    result.PageCount = 3;
    result.DocumentCount = 2;
    // The figures belong together: 2 pages and 1 page make the 3 pages of the 2 documents. The
    // reply is fixed, so the sample text below does not influence it.
    result.Documents = std::make_shared<const std::vector<Core::ProfileCheckItem>>(
        std::vector<Core::ProfileCheckItem> {{"A-100", 2, "billing@example.com"}, {"A-300", 1, "(no address found)"}});
    RouteJson("POST", Paths::ProfileTest, result);
    Show();
    vm.SetSampleText(QStringLiteral("A-100  INVOICE 2024-0001\nCustomer: Example Ltd\n\fA-300  INVOICE 2024-0002\n"));
    // Run completes the test before the first picture, so the test card already holds its result
    // when it is rendered.
    Run(vm.TestAsync());

    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/profile-editor-1.png")));
    scene->ScrollIntoView(QStringLiteral("editor"), Item("outputSettings"));
    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/profile-editor-2.png")));
    scene->ScrollIntoView(QStringLiteral("editor"), Item("testCard"));
    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/profile-editor-3.png")));
    // Once more in the first dark theme: every colour the page sets follows.
    for (ColorTheme* theme : ThemeCatalog::Themes()) {
        if (theme->IsDark()) {
            ThemeCatalog::ApplyTheme(theme);
            break;
        }
    }
    ASSERT_TRUE(scene->Grab(folder + QStringLiteral("/profile-editor-3-dark.png")));
}

// The wheel over the sample text box scrolls the editor when the box has
// nothing to scroll, and the box itself once its text is longer than it.
TEST_F(ProfileEditorViewTest, TheWheelPassesOverTheSampleBoxWhenItHasNothingToScroll)
{
    Show();
    QQuickItem* editor = Item("editor");
    // The wheel goes where the box shows, whatever its text's length.
    QQuickItem* box = Item("sampleScroller");
    vm.SetSampleText(QStringLiteral("INVOICE 1\nINVOICE 2"));
    // The box halfway up the editor, so that the editor can scroll both ways.
    scene->ScrollIntoView(QStringLiteral("editor"), box);
    // Scrolling the box into view may leave the editor at its lower end, where a further turn
    // downwards would move nothing. Going back by 40 leaves room for it.
    editor->setProperty("contentY", editor->property("contentY").toDouble() - 40);
    scene->Settle();
    // Sends one wheel notch downwards at the centre of the given item. The event goes to the
    // window, not to the item, so the scene itself decides who receives it, which is what this
    // test is about.
    const auto wheel = [&](QQuickItem* over) {
        const QPointF at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
        QWheelEvent event(at, scene->Window().mapToGlobal(at.toPoint()), QPoint(0, 0), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Flickables take a wheel's speed from the events' times.
        static quint64 time = 100000;
        time += 1000;
        event.setTimestamp(time);
        QCoreApplication::sendEvent(&scene->Window(), &event);
        scene->Settle();
    };

    // A wheel turn moves a flickable over a few frames.
    const double before = editor->property("contentY").toDouble();
    wheel(box);
    // Polls because the movement is animated: right after the event contentY may still have its
    // old value.
    EXPECT_TRUE(WaitUntil([&] {
        scene->Settle();
        return editor->property("contentY").toDouble() > before;
    })) << "the editor scrolls on";

    // A long sample: the box scrolls, the editor stays.
    QString longText;
    // 80 lines are more than the box can show, so from here on it has something to scroll itself.
    for (int line = 0; line < 80; ++line) {
        longText += QStringLiteral("LINE %1\n").arg(line);
    }
    vm.SetSampleText(longText);
    scene->Settle();
    // The box scrolls through its content item, so its position is read there and not from the
    // box.
    auto* inner = box->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(inner, nullptr);
    // The editor may still be gliding from the first turn. Its position is taken only once it
    // rests, or the final comparison would see leftover movement.
    EXPECT_TRUE(WaitUntil([&] {
        scene->Settle();
        return !editor->property("moving").toBool();
    }));
    const double editorBefore = editor->property("contentY").toDouble();
    const double boxBefore = inner->property("contentY").toDouble();
    wheel(box);
    EXPECT_TRUE(WaitUntil([&] {
        scene->Settle();
        return inner->property("contentY").toDouble() > boxBefore;
    })) << "the box scrolls";
    // Exact equality is right here: the editor was at rest, so any difference means that the wheel
    // also reached it.
    EXPECT_EQ(editor->property("contentY").toDouble(), editorBefore);
}

} // namespace
} // namespace Quorvex::Testing
