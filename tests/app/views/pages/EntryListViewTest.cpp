// The entry-list view in a real scene: the entries the server sent for the
// chosen kind, the kind filter and the form written back to the view model,
// the form following the list's selection, and the import, save, new and
// delete buttons with the status boxes inside the form card.

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/PageTitles.h"
#include "tests/app/views/pages/ViewTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// Ids start at 10 and run with the index, so entry 2 has id 12; kind and index are part of the
// value, which tells rows of different kinds apart.
std::vector<Core::ServerEntry> Entries(const std::string& kind, int count)
{
    std::vector<Core::ServerEntry> entries;
    for (int i = 0; i < count; ++i) {
        Core::ServerEntry entry;
        entry.Id = 10 + i;
        entry.Kind = kind;
        entry.Value = kind + "-value-" + std::to_string(i);
        entry.Comment = "Comment " + std::to_string(i);
        entries.push_back(entry);
    }
    return entries;
}

class EntryListViewTest : public ViewTest {
protected:
    EntryListViewTest()
    {
        // Each kind has its own entries.
        Route("GET", Paths::Entries, [](const RecordedRequest& request) {
            // What follows the route's prefix is the kind, so a path ending in User gives three
            // entries and another kind two. The tests tell the kinds apart by that row count.
            const QByteArray path = request.Path();
            const std::string kind = path.mid(Paths::Entries.size()).toStdString();
            return ScriptedReply::Json(Core::ToJson(Entries(kind, kind == "User" ? 3 : 2)));
        });
    }
    // The view is bound to entries, which is destroyed before the base class, so it has to be
    // unloaded here.
    ~EntryListViewTest() override { Unload(); }

    void ShowLoaded()
    {
        ASSERT_NE(Load(&entries), nullptr);
        Run(entries.LoadAsync());
        Settle();
    }

    // Matches the row's index property, not the order FindAll returns; null when no such row is
    // there at the moment.
    [[nodiscard]] QQuickItem* RowAt(int index) const
    {
        for (QQuickItem* row : FindAll("entryRow")) {
            if (row->property("index").toInt() == index) {
                return row;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QQuickItem* List() const { return FindIn(Get("entriesCard"), "list"); }
    [[nodiscard]] static QString CurrentText(QQuickItem* combo) { return combo->property("currentText").toString(); }
    // Empties and refills the field through key input, so the edit reaches the view model the way
    // a user's typing does.
    void Replace(QQuickItem* field, const QString& text)
    {
        field->forceActiveFocus();
        // selectAll is a method of the text control and not of QQuickItem, so it is called by
        // name.
        QMetaObject::invokeMethod(field, "selectAll");
        PressKey(field, Qt::Key_Delete);
        Type(field, text);
    }

    EntryListViewModel entries {api};
};

TEST_F(EntryListViewTest, ListsTheEntriesOfTheChosenKind)
{
    ShowLoaded();
    EXPECT_EQ(Text(Get("pageTitle")), PageTitles::EntryList());
    // Fatal, because the lookups of rows 0 and 2 depend on it.
    ASSERT_EQ(FindAll("entryRow").size(), 3u);
    EXPECT_EQ(Text(FindIn(RowAt(0), "valueCell")), QStringLiteral("User-value-0"));
    EXPECT_EQ(Text(FindIn(RowAt(2), "commentCell")), QStringLiteral("Comment 2"));
    QQuickItem* filter = Get("kindFilter");
    EXPECT_EQ(CurrentText(filter), entries.KindFilter());

    // Another kind chosen in the filter reaches the view model, which
    // reloads; the search box keeps its text.
    Type(Get("searchBox"), QStringLiteral("ab"));
    EXPECT_EQ(entries.SearchText(), QStringLiteral("ab"));
    // One key press moves the box from option 0 to option 1.
    PressKey(filter, Qt::Key_Down);
    EXPECT_EQ(entries.KindFilter(), entries.KindOptions().at(1));
    // Two rows can only be the other kind, since User has three.
    WaitFor([this] { return FindAll("entryRow").size() == 2; }, "the other kind's entries");
    const auto loads = RequestsTo("GET", Paths::Entries + entries.KindOptions().at(1).toUtf8());
    ASSERT_FALSE(loads.empty());
    // back() takes the latest request for that kind, which must carry the search text typed before
    // the switch.
    EXPECT_TRUE(loads.back().Target.endsWith("query=ab"));
    EXPECT_EQ(Text(Get("searchBox")), QStringLiteral("ab"));

    // The view model's filter moves the combo box.
    entries.SetKindFilter(entries.KindOptions().at(2));
    Settle();
    EXPECT_EQ(CurrentText(filter), entries.KindOptions().at(2));
}

TEST_F(EntryListViewTest, TheFormFollowsTheSelectionAndWritesBack)
{
    ShowLoaded();
    Click(RowAt(1));
    ASSERT_TRUE(entries.SelectedItem().has_value());
    EXPECT_EQ(entries.SelectedItem()->Id, 11);
    EXPECT_EQ(Text(Get("valueField")), QStringLiteral("User-value-1"));
    EXPECT_EQ(Text(Get("commentField")), QStringLiteral("Comment 1"));
    EXPECT_EQ(CurrentText(Get("kindField")), QStringLiteral("User"));
    EXPECT_EQ(List()->property("currentIndex").toInt(), 1);

    Replace(Get("valueField"), QStringLiteral("  carol  "));
    // The view model keeps the blanks as typed; the saved body further down holds just carol, so
    // the trimming happens on save.
    EXPECT_EQ(entries.Value(), QStringLiteral("  carol  "));
    // Enter in the comment field adds no line break.
    Replace(Get("commentField"), QStringLiteral("front desk"));
    PressKey(Get("commentField"), Qt::Key_Return);
    EXPECT_EQ(entries.Comment(), QStringLiteral("front desk"));
    PressKey(Get("kindField"), Qt::Key_Down);
    EXPECT_EQ(entries.Kind(), entries.KindOptions().at(1));
    // The form's kind is not the filter.
    EXPECT_EQ(entries.KindFilter(), entries.KindOptions().at(0));

    Route("PUT", Paths::Entry, ScriptedReply::Json("{}"));
    Click(Get("saveButton"));
    // A recorded request does not mean that its reply has been handled, so the wait covers IsBusy
    // too.
    WaitFor([this] { return !RequestsTo("PUT", Paths::Entry).empty() && !entries.IsBusy(); }, "the save");
    const Core::Json body = RequestsTo("PUT", Paths::Entry).at(0).BodyJson();
    // The body carries id 0 although the form was filled from entry 11.
    EXPECT_EQ(body.at("id"), 0);
    EXPECT_EQ(body.at("kind"), entries.KindOptions().at(1).toStdString());
    EXPECT_EQ(body.at("value"), "carol");
    EXPECT_EQ(body.at("comment"), "front desk");

    // The message shows where every page shows its status line: under the
    // header, above the list and the form.
    QQuickItem* success = Get("successBox");
    ASSERT_TRUE(Shown(success));
    EXPECT_EQ(Text(success), entries.StatusMessage());
    EXPECT_LT(success->mapToScene({0, 0}).y(), Get("formCard")->mapToScene({0, 0}).y());
}

TEST_F(EntryListViewTest, NewAndDeleteRunTheirCommands)
{
    ShowLoaded();
    Click(RowAt(0));
    // The picked row gives New something to clear: selection, current row and both fields go,
    // while the three listed entries stay.
    Click(Get("newButton"));
    EXPECT_FALSE(entries.SelectedItem().has_value());
    EXPECT_EQ(List()->property("currentIndex").toInt(), -1);
    EXPECT_EQ(Text(Get("valueField")), QString());
    EXPECT_EQ(Text(Get("commentField")), QString());
    EXPECT_EQ(FindAll("entryRow").size(), 3u);

    // A blank value is refused before anything is sent.
    Replace(Get("valueField"), QStringLiteral("   "));
    // This test sets no PUT route and does not wait here: the refusal has to show as soon as the
    // click is done.
    Click(Get("saveButton"));
    EXPECT_TRUE(Shown(Get("errorBox")));
    EXPECT_EQ(Text(Get("errorBox")), QStringLiteral("Enter a value for the entry."));
    EXPECT_TRUE(RequestsTo("PUT", Paths::Entry).empty());

    // Nothing picked: nothing to delete.
    EXPECT_FALSE(Get("deleteButton")->isEnabled());
    Route("DELETE", Paths::EntryDelete, ScriptedReply::Json("{}"));
    Click(RowAt(2));
    EXPECT_TRUE(Get("deleteButton")->isEnabled());
    Click(Get("deleteButton"));
    // The question names the entry; No sends nothing and keeps it.
    ASSERT_TRUE(Shown(Get("questionDialog")));
    EXPECT_EQ(Text(Get("questionText")), QStringLiteral("Delete the entry 'User-value-2' (User) from the server?"));
    Click(Get("noButton"));
    // Gives a request sent by mistake time to be recorded before the check for none.
    Settle();
    EXPECT_TRUE(RequestsTo("DELETE", Paths::EntryDelete).empty());
    EXPECT_EQ(List()->property("currentIndex").toInt(), 2);
    Click(Get("deleteButton"));
    Click(Get("yesButton"));
    WaitFor([this] { return !RequestsTo("DELETE", Paths::EntryDelete).empty() && !entries.IsBusy(); }, "the delete");
    // The path ends in the id and not the row: row 2 is entry 10 + 2 = 12.
    EXPECT_EQ(RequestsTo("DELETE", Paths::EntryDelete).at(0).Path(), Paths::EntryDelete + "12");
    EXPECT_TRUE(Shown(Get("successBox")));
    // The message of the refused save has to be gone by now.
    EXPECT_FALSE(Shown(Get("errorBox")));
    EXPECT_EQ(Text(Get("valueField")), QString());
}

TEST_F(EntryListViewTest, ImportSendsTheChosenFileAndShowsTheServersCounts)
{
    ShowLoaded();
    const QString path = TempPath(QStringLiteral("entries.csv"));
    {
        // The inner scope closes the file, so its text is written out before the import reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("User;alice;front desk\n");
    }
    // openChoice is the path the file picker answers with; openRequests, checked below, counts how
    // often it was asked.
    openChoice = path;
    Route("POST", Paths::Import, ScriptedReply::Json(R"({"importedCount":1,"skippedCount":0})"));

    Click(Get("importButton"));
    WaitFor([this] { return !RequestsTo("POST", Paths::Import).empty() && Shown(Find("successBox")); }, "the import");
    EXPECT_EQ(openRequests.size(), 1u);
    // Finding alice proves that the file's content was sent and not merely its name.
    EXPECT_NE(RequestsTo("POST", Paths::Import).at(0).Body.indexOf("alice"), -1);
    EXPECT_EQ(Text(Get("successBox")), entries.StatusMessage());
    // Rules out that the comparison above passed on two empty texts.
    EXPECT_FALSE(entries.StatusMessage().isEmpty());
}

TEST_F(EntryListViewTest, LongCommentsAreCutAndTheFormKeepsItsWidth)
{
    ShowLoaded();
    auto longOnes = Entries("User", 1);
    longOnes[0].Comment = std::string(500, 'c');
    // This replaces the constructor's route, so the reload gets a single entry with a
    // 500-character comment.
    RouteJson("GET", Paths::Entries, longOnes);
    Run(entries.LoadAsync());
    Settle();
    SaveScreenshot(QStringLiteral("entries-wide"));

    QQuickItem* row = RowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(FindIn(row, "commentCell")->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(FindIn(row, "valueCell")->width(), 140.0);
    EXPECT_DOUBLE_EQ(Get("formCard")->width(), 360.0);

    // 820 less the form's fixed 360 leaves the list 460 at most, margins included; the list gives
    // way and the form does not.
    window.resize(820, 700);
    Settle();
    SaveScreenshot(QStringLiteral("entries-narrow"));
    EXPECT_DOUBLE_EQ(Get("formCard")->width(), 360.0);
    EXPECT_GT(Get("entriesCard")->width(), 100.0);

    // An empty list keeps the form usable.
    RouteJson("GET", Paths::Entries, std::vector<Core::ServerEntry> {});
    Run(entries.LoadAsync());
    Settle();
    EXPECT_TRUE(FindAll("entryRow").empty());
    EXPECT_TRUE(Shown(Get("entriesCard")));
    EXPECT_TRUE(Get("valueField")->isEnabled());
}

} // namespace
} // namespace Quorvex::Testing
