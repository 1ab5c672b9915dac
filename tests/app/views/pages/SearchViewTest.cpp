// The search view in a real scene: the result rows the server sent, the
// search text and the two date pickers written back to the view model (a
// cleared picker is no bound at all), the edit panel that follows the
// selection, and the save and export buttons with their status boxes.

#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/PageTitles.h"
#include "app/viewmodels/SearchViewModel.h"
#include "tests/app/views/pages/ViewTest.h"

#include <QDate>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// Each row is numbered from its index, so a test can work out what it expects: row i has Id 100 +
// i, Key "K-i" and the minute 15 + i. Results(3) therefore gives the Ids 100 to 102 and the times
// 09:15 to 09:17. The save and export tests rely on these Ids at the end of the request path.
std::vector<Core::SearchResultItem> Results(int count)
{
    std::vector<Core::SearchResultItem> rows;
    for (int i = 0; i < count; ++i) {
        Core::SearchResultItem row;
        row.Id = 100 + i;
        row.JobKey = "job-" + std::to_string(i);
        row.Queue = "INVOICES";
        row.Key = "K-" + std::to_string(i);
        row.Recipients = "buyer" + std::to_string(i) + "@example.org";
        row.Status = "Delivered";
        row.Added = Core::MakeDateTime(2024, 6, 3, 9, 15 + i);
        rows.push_back(row);
    }
    return rows;
}

// The query of a request as name -> decoded value.
QUrlQuery QueryOf(const RecordedRequest& request)
{
    // A target without a question mark gives an empty query, so hasQueryItem is false for every
    // name instead of the helper failing.
    const QByteArray target = request.Target;
    const auto mark = target.indexOf('?');
    return QUrlQuery(mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1)));
}

class SearchViewTest : public ViewTest {
protected:
    // The search member belongs to this class and is destroyed before the base class and its view.
    // Unloading here takes the view down while the view model it is bound to still exists.
    ~SearchViewTest() override { Unload(); }

    // Registers the route before the view loads, so any search finds an answer, then runs one
    // search to its end. Each test thus starts with at least one search request already recorded.
    // The ASSERT leaves only this helper, not the calling test.
    void ShowSearched(const std::vector<Core::SearchResultItem>& rows)
    {
        RouteJson("GET", Paths::Search, rows);
        ASSERT_NE(Load(&search), nullptr);
        Run(search.SearchAsync());
        Settle();
    }

    // Matches on the row's own index property, because the order of a list's child items need not
    // be the order of its rows. The result is null when no such row item exists at the moment.
    [[nodiscard]] QQuickItem* RowAt(int index) const
    {
        for (QQuickItem* row : FindAll("resultRow")) {
            if (row->property("index").toInt() == index) {
                return row;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QQuickItem* List() const { return FindIn(Get("resultsCard"), "list"); }
    // Both pickers contain an item named "dateText", so the search has to start at the picker; a
    // search of the whole scene would give the first of the two.
    [[nodiscard]] QQuickItem* DateText(const char* picker) const { return FindIn(Get(picker), "dateText"); }

    // Replaces a date field's text as a user would and leaves it with Enter.
    void EnterDate(const char* picker, const QString& text)
    {
        // Type does not clear a field, so the old text is selected and deleted first. With an
        // empty text nothing is typed, and Return then commits a blank field, which is how a test
        // clears a picker.
        QQuickItem* field = DateText(picker);
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        PressKey(field, Qt::Key_Delete);
        if (!text.isEmpty()) {
            Type(field, text);
        }
        PressKey(field, Qt::Key_Return);
    }

    SearchViewModel search {api};
};

TEST_F(SearchViewTest, ListsTheRowsTheServerSentAndReportsTheirCount)
{
    ShowSearched(Results(3));

    EXPECT_EQ(Text(Get("pageTitle")), PageTitles::Search());
    ASSERT_EQ(FindAll("resultRow").size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* row = RowAt(i);
        ASSERT_NE(row, nullptr);
        // The last digit of the minute is 5 + i, so row 2 reads 09:17. The pattern holds for up to
        // five rows; a sixth would ask for "09:110".
        EXPECT_EQ(Text(FindIn(row, "addedCell")), QStringLiteral("03.06.2024 09:1%1").arg(5 + i));
        EXPECT_EQ(Text(FindIn(row, "keyCell")), QStringLiteral("K-%1").arg(i));
        EXPECT_EQ(Text(FindIn(row, "recipientsCell")), QStringLiteral("buyer%1@example.org").arg(i));
    }
    EXPECT_TRUE(Shown(Get("successBox")));
    EXPECT_EQ(Text(Get("successBox")), QStringLiteral("3 results"));
    EXPECT_FALSE(Shown(Get("errorBox")));
    EXPECT_FALSE(Shown(Get("editPanel")));

    // A failed search: the error box instead, and an empty list.
    Route("GET", Paths::Search, ScriptedReply::Json(R"({"error":"Search index offline"})", 503));
    // The same path now answers with status 503, and the click goes through the view instead of
    // calling the view model.
    Click(Get("searchButton"));
    // The poll uses Find because Get would record a test failure on each attempt that finds no
    // box.
    WaitFor([this] { return Shown(Find("errorBox")); }, "the error box");
    EXPECT_FALSE(Shown(Get("successBox")));
    // Compared with the view model's own message, so the test does not fix how the error is
    // worded.
    EXPECT_EQ(Text(Get("errorBox")), search.StatusMessage());
    EXPECT_TRUE(FindAll("resultRow").empty());
}

TEST_F(SearchViewTest, TypedSearchTextReachesTheViewModelAndSearchesOnEnterOrTheButton)
{
    ShowSearched({});
    // ShowSearched has already sent a search, so the later checks count from here instead of from
    // zero.
    const auto before = RequestsTo("GET", Paths::Search).size();
    QQuickItem* box = Get("searchBox");

    Type(box, QStringLiteral("acme"));
    EXPECT_EQ(search.SearchText(), QStringLiteral("acme"));
    // Typing alone must not start a search; only Enter or the button may raise the count.
    EXPECT_EQ(RequestsTo("GET", Paths::Search).size(), before);
    PressKey(box, Qt::Key_Return);
    // Waiting for the idle state as well as the count lets the next steps begin with no search
    // still running.
    WaitFor([&] { return RequestsTo("GET", Paths::Search).size() == before + 1 && !search.IsBusy(); }, "the search");
    EXPECT_EQ(QueryOf(RequestsTo("GET", Paths::Search).back()).queryItemValue(QStringLiteral("phrase")),
              QStringLiteral("acme"));

    // The view model's text shows in the box.
    search.SetSearchText(QStringLiteral("beta"));
    Settle();
    // This follows typing on purpose: if typing had cut the box off from the view model's text, it
    // would still read "acme".
    EXPECT_EQ(Text(box), QStringLiteral("beta"));

    Click(Get("searchButton"));
    WaitFor([&] { return RequestsTo("GET", Paths::Search).size() == before + 2; }, "the search");
    EXPECT_EQ(QueryOf(RequestsTo("GET", Paths::Search).back()).queryItemValue(QStringLiteral("phrase")),
              QStringLiteral("beta"));
}

TEST_F(SearchViewTest, DatePickersWriteTheirDatesBackAndAnEmptyPickerIsNoBound)
{
    ShowSearched({});
    // The view model's default range shows in the two fields.
    EXPECT_EQ(Text(DateText("fromDate")), search.FromDateValue().toString(Qt::ISODate));
    EXPECT_EQ(Text(DateText("toDate")), search.ToDateValue().toString(Qt::ISODate));

    EnterDate("fromDate", QStringLiteral("2024-05-01"));
    EXPECT_EQ(search.FromDateValue(), QDate(2024, 5, 1));

    // Text that is no date leaves the date as it was and shows it again.
    EnterDate("fromDate", QStringLiteral("2024-13-45"));
    // Month 13 and day 45 do not exist, so the earlier valid entry of 1 May has to survive in the
    // view model, and the field has to return to it.
    EXPECT_EQ(search.FromDateValue(), QDate(2024, 5, 1));
    EXPECT_EQ(Text(DateText("fromDate")), QStringLiteral("2024-05-01"));

    // Emptying both pickers removes the range from the next search.
    EnterDate("fromDate", QString());
    EnterDate("toDate", QString());
    EXPECT_FALSE(search.FromDate().has_value());
    EXPECT_FALSE(search.ToDate().has_value());
    Click(Get("searchButton"));
    WaitFor([this] { return !RequestsTo("GET", Paths::Search).empty() && !search.IsBusy(); }, "the search");
    // The last recorded request is the one made by the click; the one from ShowSearched still
    // carried the default range.
    const QUrlQuery query = QueryOf(RequestsTo("GET", Paths::Search).back());
    // The parameter has to be absent altogether. An empty "since=" would still count as a query
    // item and fail here.
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("since")));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("until")));

    // A date set by the view model shows in its picker.
    search.SetToDateValue(QDate(2024, 2, 29));
    // The picker was emptied by hand just before, so this also shows that a cleared field still
    // follows the view model. 2024 is a leap year, which makes 29 February a valid date.
    Settle();
    EXPECT_EQ(Text(DateText("toDate")), QStringLiteral("2024-02-29"));
}

TEST_F(SearchViewTest, TheCalendarPicksADay)
{
    ShowSearched({});
    search.SetFromDateValue(QDate(2024, 3, 10));
    Settle();

    Click(FindIn(Get("fromDate"), "calendarButton"));
    // The day cells may not exist until the calendar has opened, so the condition accepts null and
    // keeps polling.
    WaitFor([this] { return Find("day21") != nullptr && Shown(Find("day21")); }, "the calendar");
    // The calendar opens on the month of the picker's date, 10 March 2024. One step back leads to
    // February, so clicking day 21 must give 2024-02-21, with both month and day changed.
    Click(Get("previousMonth"));
    Click(Get("day21"));
    EXPECT_EQ(search.FromDateValue(), QDate(2024, 2, 21));
    EXPECT_EQ(Text(DateText("fromDate")), QStringLiteral("2024-02-21"));
}

TEST_F(SearchViewTest, TheEditPanelFollowsTheSelectionAndSavesTheEditedText)
{
    const auto rows = Results(3);
    ShowSearched(rows);
    Route("POST", Paths::DocumentText, ScriptedReply::Json("{}"));
    // Get also finds hidden items, since the lookup ignores visibility. The pointer can therefore
    // be fetched once and checked before, during and after the selection.
    QQuickItem* panel = Get("editPanel");
    EXPECT_FALSE(Shown(panel));

    Click(RowAt(1));
    ASSERT_TRUE(search.SelectedItem().has_value());
    // Compares the whole item with the row the server sent, not just its Id.
    EXPECT_EQ(*search.SelectedItem(), rows[1]);
    EXPECT_TRUE(Shown(panel));
    QQuickItem* edit = Get("editBox");
    EXPECT_EQ(Text(edit), QStringLiteral("buyer1@example.org"));

    // Another row replaces the text.
    Click(RowAt(2));
    EXPECT_EQ(Text(edit), QStringLiteral("buyer2@example.org"));

    QMetaObject::invokeMethod(edit, "selectAll");
    Type(edit, QStringLiteral("billing@example.org"));
    EXPECT_EQ(search.EditedText(), QStringLiteral("billing@example.org"));

    Click(Get("saveTextButton"));
    WaitFor([this] { return !RequestsTo("POST", Paths::DocumentText).empty() && !search.IsBusy(); }, "the save");
    const auto saved = RequestsTo("POST", Paths::DocumentText);
    // Exactly one save may be sent; a second request from the same click would fail here.
    ASSERT_EQ(saved.size(), 1u);
    // The route matches by prefix, so the Id is checked separately: row 2 has Id 100 + 2, hence
    // "102".
    EXPECT_EQ(saved[0].Path(), Paths::DocumentText + "102");
    EXPECT_NE(saved[0].Body.indexOf("billing@example.org"), -1);
    EXPECT_TRUE(Shown(Get("successBox")));
    EXPECT_TRUE(Text(Get("successBox")).contains(QStringLiteral("billing@example.org")));

    // No selection hides the panel; the status line stays.
    search.SetSelectedItem(std::nullopt);
    Settle();
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(Get("successBox")));
    // An index of -1 means the list has no current row, so clearing the view model's selection has
    // to reach the list as well as the panel.
    EXPECT_EQ(List()->property("currentIndex").toInt(), -1);
}

TEST_F(SearchViewTest, ExportSavesTheSelectedDocumentWhereTheUserChose)
{
    ShowSearched(Results(2));
    // The form feed between the pages has to reach the file unchanged; the byte comparison at the
    // end would show a lost or converted one.
    Route("GET", Paths::DocumentContent, ScriptedReply::Text("PAGE ONE\fPAGE TWO", 200));
    // This path is the answer given to the save dialog. It lies in the fixture's temporary
    // directory, so the exported file goes away with the test.
    saveChoice = TempPath(QStringLiteral("exported.txt"));

    Click(RowAt(0));
    Click(Get("exportButton"));
    WaitFor([this] { return !saveRequests.empty() && !search.IsBusy(); }, "the export");

    ASSERT_EQ(saveRequests.size(), 1u);
    // The suggested name is built from the selected row's queue and key, here those of row 0.
    EXPECT_EQ(saveRequests[0].SuggestedFileName,
              QStringLiteral("INVOICES") + SearchViewModel::FileNameSeparator + QStringLiteral("K-0") +
                  ItemDetailViewModel::DocumentFileExtension);
    ASSERT_EQ(RequestsTo("GET", Paths::DocumentContent).size(), 1u);
    EXPECT_EQ(RequestsTo("GET", Paths::DocumentContent)[0].Path(), Paths::DocumentContent + "100");
    QFile file(*saveChoice);
    // Opened without the text flag, so the bytes are compared without any line-end translation.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PAGE ONE\fPAGE TWO"));
    EXPECT_TRUE(Text(Get("successBox")).endsWith(QStringLiteral("exported.txt")));
}

TEST_F(SearchViewTest, LongRecipientsAreCutAndNarrowWindowsWrapTheFilterBar)
{
    auto rows = Results(2);
    // The text is 60 + 14 + 200 + 12 = 286 characters long, far too wide for its cell at the
    // window's normal width.
    rows[0].Recipients = std::string(60, 'r') + "@example.org; " + std::string(200, 's') + "@example.org";
    ShowSearched(rows);
    Click(RowAt(0));
    SaveScreenshot(QStringLiteral("search-wide"));

    QQuickItem* row = RowAt(0);
    QQuickItem* recipients = FindIn(row, "recipientsCell");
    EXPECT_TRUE(recipients->property("truncated").toBool());
    // The key and date columns must keep their fixed widths however long the recipients are.
    EXPECT_DOUBLE_EQ(FindIn(row, "keyCell")->width(), 110.0);
    EXPECT_DOUBLE_EQ(FindIn(row, "addedCell")->width(), 130.0);

    QQuickItem* box = Get("searchBox");
    QQuickItem* button = Get("searchButton");
    // Equal y positions in the scene mean that box and button share one line. After the window is
    // narrowed, a greater y for the button means that it has wrapped below the box.
    EXPECT_DOUBLE_EQ(button->mapToScene({0, 0}).y(), box->mapToScene({0, 0}).y());
    // The loaded view follows the window through the size handlers set up in Load, so resizing the
    // window is enough to lay out the page again.
    window.resize(560, 820);
    Settle();
    SaveScreenshot(QStringLiteral("search-narrow"));
    EXPECT_GT(button->mapToScene({0, 0}).y(), box->mapToScene({0, 0}).y());
    EXPECT_DOUBLE_EQ(box->width(), 280.0);
}

} // namespace
} // namespace Quorvex::Testing
