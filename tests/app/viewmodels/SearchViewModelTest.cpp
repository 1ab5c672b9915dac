/*
 * Drives the search page's view model against a scripted server and checks both the requests it
 * sends and the state it shows. A test fills the fixture's rows, sets the search text, dates or
 * selection, runs a command to its end and then reads the results, the status line and the
 * recorded requests. Exports also pass through a file picker, whose requests are recorded and
 * whose answer a test sets beforehand. Saving a text ends in a second search, so the search route
 * serves that command as well.
 */
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"

#include "tests/app/viewmodels/PageTest.h"

#include <QDate>
#include <QDir>

namespace Quorvex::Testing {
namespace {

// The key is built from the id, so Row(7) has the key K7 in the queue Sales, which the export's
// suggested name relies on. A row without recipients needs an explicit nullopt, as leaving the
// argument out gives an address.
Core::SearchResultItem Row(std::int64_t id, std::optional<std::string> outputFileName = std::nullopt,
                           std::optional<std::string> recipients = "a@example.com")
{
    Core::SearchResultItem row;
    row.Id = id;
    row.JobKey = "J1";
    row.Queue = "Sales";
    row.Key = "K" + std::to_string(id);
    row.Recipients = std::move(recipients);
    row.Status = "Delivered";
    row.Added = Core::MakeDateTime(2024, 5, 2, 9, 15);
    row.OutputFileName = std::move(outputFileName);
    return row;
}

// Ids start at 1, so the first row has the key K1.
std::vector<Core::SearchResultItem> Rows(std::size_t count)
{
    std::vector<Core::SearchResultItem> rows;
    for (std::size_t i = 0; i < count; ++i) {
        rows.push_back(Row(static_cast<std::int64_t>(i + 1)));
    }
    return rows;
}

class SearchTest : public PageTest {
protected:
    SearchTest()
    {
        // The reply is built from rows at each request. A reply made here once would stay at the
        // empty list that rows holds during construction.
        Route("GET", Paths::Search, [this](const RecordedRequest&) { return ScriptedReply::Json(Core::ToJson(rows)); });
    }

    // Gives the raw target, still percent-encoded, so tests can check the encoding; empty when no
    // search was sent.
    [[nodiscard]] QByteArray LastSearch() const
    {
        const auto searches = RequestsTo("GET", Paths::Search);
        return searches.empty() ? QByteArray() : searches.back().Target;
    }

    std::vector<Core::SearchResultItem> rows;
    SearchViewModel vm {api};
};

TEST_F(SearchTest, ShowingThePageSearchesTheLastThirtyDaysWithAnEmptyText)
{
    // Both ends of the range derive from this one date: on 2024-05-31 the search would run from
    // 2024-05-01 until 2024-05-31.
    const QDate today = QDate::currentDate();
    rows = Rows(2);

    Run(vm.OnPageShownAsync());

    // An empty text is still sent, as an empty phrase, while a missing date drops its parameter
    // altogether (see the next test).
    EXPECT_EQ(LastSearch(),
              QByteArray("/api/search?phrase=&since=") + today.addDays(-30).toString(Qt::ISODate).toUtf8() +
                  "&until=" + today.toString(Qt::ISODate).toUtf8());
    EXPECT_EQ(vm.FromDateValue(), today.addDays(-30));
    EXPECT_EQ(vm.ToDateValue(), today);
    EXPECT_EQ(vm.Results().Size(), 2u);
}

TEST_F(SearchTest, ClearedDatesSearchWithoutARange)
{
    vm.SetSearchText(QStringLiteral("Müller & Co"));
    // An invalid QDate and a nullopt are two ways to clear a date, one through each kind of
    // setter; both must end as no date.
    vm.SetFromDateValue(QDate());
    vm.SetToDate(std::nullopt);
    EXPECT_FALSE(vm.FromDate());

    Run(vm.SearchAsync());

    // The ü goes out as its two UTF-8 bytes, and the & must be encoded or it would end the phrase
    // parameter.
    EXPECT_EQ(LastSearch(), QByteArray("/api/search?phrase=M%C3%BCller%20%26%20Co"));
}

TEST_F(SearchTest, ExactlyTheResultLimitShowsTheNoticeOtherCountsShowTheCount)
{
    struct Case {
        std::size_t rows;
        QString expected;
    };
    // The notice depends on the count being exactly 500. 501 rows get the plain count again, so
    // the comparison is for equality, not for "at least".
    const Case cases[] = {
        {0, QStringLiteral("0 results")},
        {499, QStringLiteral("499 results")},
        {500, QStringLiteral("500 results: the search limit was reached, narrow the search to see every match.")},
        {501, QStringLiteral("501 results")},
    };
    // One view model runs all four searches, so each must replace the rows before it: after 499
    // the next shows 500, not 999.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        rows = Rows(c.rows);
        Run(vm.SearchAsync());
        EXPECT_EQ(vm.Results().Size(), c.rows);
        EXPECT_EQ(vm.StatusMessage(), c.expected);
        EXPECT_TRUE(vm.HasSuccess());
    }
}

TEST_F(SearchTest, AFailedSearchLeavesTheListEmpty)
{
    // Filled first, so that an emptied list can be told from one that never held rows.
    rows = Rows(3);
    Run(vm.SearchAsync());
    ASSERT_EQ(vm.Results().Size(), 3u);

    SetFault(ServerFault::ErrorReply);
    Run(vm.SearchAsync());

    EXPECT_TRUE(vm.Results().IsEmpty());
    EXPECT_TRUE(vm.HasError());
    EXPECT_EQ(vm.StatusMessage(), QString::fromUtf8(ServerRefusal));
}

TEST_F(SearchTest, SelectingARowCopiesItsRecipientsIntoTheEditField)
{
    vm.SetSelectedItem(Row(1, std::nullopt, "x@example.com"));
    EXPECT_EQ(vm.EditedText(), QStringLiteral("x@example.com"));
    EXPECT_TRUE(vm.HasSelection());
    // A row without recipients must clear the field; otherwise the text of the row selected before
    // would stay and could be saved for this one.
    vm.SetSelectedItem(Row(2, std::nullopt, std::nullopt));
    EXPECT_EQ(vm.EditedText(), QString());
    vm.SetSelectedItem(std::nullopt);
    EXPECT_FALSE(vm.HasSelection());
}

TEST_F(SearchTest, TheExportSuggestsTheOutputFileNameOrQueueSeparatorKeyAndExtension)
{
    struct Case {
        const char* name;
        std::optional<std::string> outputFileName;
        QString expected;
    };
    const Case cases[] = {
        {"output file name", "2024-05-02_Sales_K7.pdf", QStringLiteral("2024-05-02_Sales_K7.pdf")},
        {"none", std::nullopt,
         QStringLiteral("Sales") + SearchViewModel::FileNameSeparator + QStringLiteral("K7") +
             ItemDetailViewModel::DocumentFileExtension},
    };
    // The expected name above is built from the same constant and would follow any change to it,
    // so its length is pinned here.
    EXPECT_EQ(SearchViewModel::FileNameSeparator.size(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the one request found belongs to this case.
        saveRequests.clear();
        vm.SetSelectedItem(Row(7, c.outputFileName));
        Run(vm.ExportSelectedAsync());
        ASSERT_EQ(saveRequests.size(), 1u);
        EXPECT_EQ(saveRequests[0].SuggestedFileName, c.expected);
    }
    EXPECT_TRUE(RequestsTo("GET", Paths::DocumentContent).empty()) << "a cancelled picker downloads nothing";
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(SearchTest, TheExportWritesTheDocumentIntoTheChosenFile)
{
    Route("GET", Paths::DocumentContent, ScriptedReply::Text("%PDF-1.4 document body", 200));
    saveChoice = TempPath(QStringLiteral("found.pdf"));
    vm.SetSelectedItem(Row(31));

    Run(vm.ExportSelectedAsync());

    EXPECT_EQ(ReadFile(*saveChoice), QByteArray("%PDF-1.4 document body"));
    ASSERT_EQ(RequestsTo("GET", Paths::DocumentContent).size(), 1u);
    // The document is fetched by the row's id (31), not by its key (K31).
    EXPECT_EQ(RequestsTo("GET", Paths::DocumentContent)[0].Path(), Paths::DocumentContent + "31");
    // The status line names where the file went, in full.
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(*saveChoice));
    EXPECT_TRUE(vm.HasSuccess());
}

TEST_F(SearchTest, SavingTheTextSendsItForTheRowSearchesAgainAndShowsTheTextAsItWas)
{
    rows = Rows(1);
    Run(vm.SearchAsync());
    vm.SetSelectedItem(vm.Results().At(0));
    vm.SetEditedText(QStringLiteral("fixed@example.com"));
    // The handler runs while the save is under way and changes the edit field. The request and the
    // status line must both keep the text as it was when the save began.
    Route("POST", Paths::DocumentText, [&](const RecordedRequest&) {
        vm.SetEditedText(QStringLiteral("typed later"));
        return ScriptedReply::Json("");
    });
    // Counted after the first search, so the difference is the search that follows the save.
    const auto searchesBefore = RequestsTo("GET", Paths::Search).size();

    Run(vm.SaveSelectedTextAsync());

    const auto sent = RequestsTo("POST", Paths::DocumentText);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path(), Paths::DocumentText + "1");
    EXPECT_EQ(sent[0].BodyJson(), Core::Json::parse(R"({"content":"fixed@example.com"})"));
    EXPECT_EQ(RequestsTo("GET", Paths::Search).size(), searchesBefore + 1);
    EXPECT_EQ(vm.StatusMessage(), QStringLiteral("Document 'K1' saved as: 'fixed@example.com'"));
}

TEST_F(SearchTest, CommandsWithoutASelectionDoNothing)
{
    Run(vm.ExportSelectedAsync());
    Run(vm.SaveSelectedTextAsync());
    Settle();
    // Zero also shows that building the view model sends nothing by itself.
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(saveRequests.empty());
    EXPECT_TRUE(vm.StatusMessage().isEmpty());
}

TEST_F(SearchTest, ARangeWhoseStartLiesAfterItsEndSaysItIsEmptyAndAsksNothing)
{
    vm.SetFromDate(Core::MakeDateTime(2024, 3, 10));
    vm.SetToDate(Core::MakeDateTime(2024, 3, 1));
    // The range is checked before anything is sent, so the count must not move.
    const auto before = RequestCount();

    Run(vm.SearchAsync());

    EXPECT_EQ(RequestCount(), before);
    EXPECT_TRUE(vm.Results().IsEmpty());
    EXPECT_TRUE(vm.HasError());
    EXPECT_TRUE(vm.StatusMessage().startsWith(QStringLiteral("The date range is empty")))
        << vm.StatusMessage().toStdString();
}

} // namespace
} // namespace Quorvex::Testing
