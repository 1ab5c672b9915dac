// The record selection that the list pages share: it keeps the view model's
// selected record to what the list shows, follows it across refills (by
// value, or by key where a page keeps its selection by key), gives the row
// for the list to highlight and the members for headings, and takes a
// person's pick by row back to the view model.

#include "app/viewmodels/RecordSelection.h"
#include "app/viewmodels/ViewModelRoot.h"
#include "core/model/ServerEntry.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex {
namespace {

// A page with one list and its selected record, as the page view models
// hold them; the change hook counts its runs.
class ListPage final : public ViewModelRoot {
    Q_OBJECT

public:
    ListPage()
        : selection(
              this, list, [this]() -> const std::optional<Core::ServerEntry>& { return selected; },
              [this](const std::optional<Core::ServerEntry>& entry) { SetSelected(entry); }, &ListPage::SelectedChanged)
    {
    }

    void SetSelected(const std::optional<Core::ServerEntry>& value)
    {
        SetProperty(selected, value, QUORVEX_NOTIFIER(ListPage, Selected), {},
                    [this](const std::optional<Core::ServerEntry>&) { ++hookRuns; });
    }

    ObservableRecordList<Core::ServerEntry> list;
    std::optional<Core::ServerEntry> selected;
    int hookRuns = 0;
    RecordSelection<Core::ServerEntry> selection;

Q_SIGNALS:
    void SelectedChanged();
};

Core::ServerEntry Entry(std::int64_t id, const char* value, const char* comment = "")
{
    return {id, "User", value, comment};
}

const std::vector<Core::ServerEntry> Listed {Entry(1, "alice"), Entry(2, "bob"), Entry(3, "carol")};

bool SameId(const Core::ServerEntry& a, const Core::ServerEntry& b)
{
    return a.Id == b.Id;
}

struct ListChange {
    const char* What;
    std::function<void(ListPage&)> Change;
    // The selection afterwards (bob was selected, at row 1), and its row.
    std::optional<Core::ServerEntry> Selected;
    int Row;
    // Whether the view model's selection changed (its hook ran).
    bool Changed;
};

TEST(RecordSelectionTest, TheSelectionStaysOnWhatTheListShows)
{
    const std::vector<ListChange> changes {
        {"cleared", [](ListPage& page) { page.list.Clear(); }, std::nullopt, -1, true},
        {"refilled with it elsewhere",
         [](ListPage& page) {
             page.selection.Refill(std::vector {Entry(4, "dan"), Entry(3, "carol"), Entry(2, "bob")});
         },
         Entry(2, "bob"), 2, false},
        {"refilled without it",
         [](ListPage& page) {
             page.selection.Refill(std::vector {Entry(1, "alice"), Entry(3, "carol")});
         },
         std::nullopt, -1, true},
        {"refilled with it changed",
         [](ListPage& page) { page.selection.Refill(std::vector {Entry(2, "bob", "moved")}); }, std::nullopt, -1, true},
        {"refilled with it changed, kept by key",
         [](ListPage& page) {
             page.selection.Refill(std::vector {Entry(1, "alice"), Entry(2, "bob", "moved")}, SameId);
         },
         Entry(2, "bob", "moved"), 1, true},
        {"its row removed", [](ListPage& page) { page.list.RemoveAt(1); }, std::nullopt, -1, true},
        {"a row above it removed", [](ListPage& page) { page.list.RemoveAt(0); }, Entry(2, "bob"), 0, false},
        {"its row replaced", [](ListPage& page) { page.list.Set(1, Entry(9, "zoe")); }, std::nullopt, -1, true},
        {"a row added", [](ListPage& page) { page.list.Add(Entry(4, "dan")); }, Entry(2, "bob"), 1, false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.What);
        ListPage page;
        page.list.ReplaceAll(Listed);
        page.SetSelected(Listed[1]);
        ASSERT_EQ(page.selection.Index(), 1);
        const int hookRuns = page.hookRuns;
        QSignalSpy rowSignals(&page.selection, &RecordSelectionBase::IndexChanged);

        change.Change(page);

        EXPECT_EQ(page.selected, change.Selected);
        EXPECT_EQ(page.selection.Index(), change.Row);
        EXPECT_EQ(page.hookRuns > hookRuns, change.Changed);
        // Told again even when the row stayed: a list view may have moved
        // its current row while it took in the change.
        EXPECT_GE(rowSignals.count(), 1);
        EXPECT_EQ(page.selection.Fields().isEmpty(), !change.Selected.has_value());
    }
}

TEST(RecordSelectionTest, APickByRowSelectsThatRowsRecord)
{
    ListPage page;
    page.list.ReplaceAll(Listed);
    EXPECT_EQ(page.selection.Index(), -1);
    EXPECT_TRUE(page.selection.Fields().isEmpty());

    page.selection.SetIndex(2);
    EXPECT_EQ(page.selected, Listed[2]);
    EXPECT_EQ(page.selection.Index(), 2);
    EXPECT_EQ(page.selection.Fields().value(QStringLiteral("Value")).toString(), QStringLiteral("carol"));
    EXPECT_EQ(page.selection.Fields().value(QStringLiteral("Id")).toLongLong(), 3);

    // The same row again changes nothing in the view model.
    const int hookRuns = page.hookRuns;
    page.selection.SetIndex(2);
    EXPECT_EQ(page.hookRuns, hookRuns);

    for (const int row : {-1, 3, 17}) {
        page.SetSelected(Listed[0]);
        page.selection.SetIndex(row);
        EXPECT_FALSE(page.selected.has_value()) << row;
        EXPECT_EQ(page.selection.Index(), -1) << row;
    }
}

TEST(RecordSelectionTest, TheRowFollowsASelectionMadeByTheViewModel)
{
    ListPage page;
    page.list.ReplaceAll(Listed);
    page.SetSelected(Listed[2]);
    EXPECT_EQ(page.selection.Index(), 2);
    EXPECT_EQ(page.selection.Fields().value(QStringLiteral("Value")).toString(), QStringLiteral("carol"));
    // A record the list does not show has no row (the view highlights none).
    page.SetSelected(Entry(7, "eve"));
    EXPECT_EQ(page.selection.Index(), -1);
    page.SetSelected(std::nullopt);
    EXPECT_EQ(page.selection.Index(), -1);
    EXPECT_TRUE(page.selection.Fields().isEmpty());
}

} // namespace
} // namespace Quorvex

#include "RecordSelectionTest.moc"
