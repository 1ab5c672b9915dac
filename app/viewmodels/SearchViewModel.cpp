/*
 * Searches documents by text and date range, and exports or corrects the one selected row. A
 * search passes through SearchAsync, which refuses an empty range, to ExecuteSearchAsync, whose
 * ticket decides whether a reply may still be listed. Selecting a row fills the edited text
 * through the callback in SetSelectedItem. Saving that text ends in a new search, so the list
 * shows what the server then holds. Export and save work on copies of the selected row, because
 * the selection may change while they wait.
 */
#include "app/viewmodels/SearchViewModel.h"

#include "app/services/ApiClient.h"
#include "app/services/FileDialogs.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/RecordValues.h"

#include <QtCore/QLocale>

#include <chrono>

namespace Quorvex {

const QString SearchViewModel::FileNameSeparator = QStringLiteral("_");

namespace {

// Today's local midnight.
Core::DateTime Today()
{
    // Rounding down to whole days drops the time: 17 May 14:30 becomes 17 May 00:00. Both ends of
    // the range are kept as such midnights.
    return std::chrono::floor<std::chrono::days>(Core::LocalNow());
}

// None becomes an invalid QDate, and FromQDate turns that back into none, so an open end of the
// range survives the round trip through the view.
QDate ToQDate(const std::optional<Core::DateTime>& value)
{
    if (!value) {
        return {};
    }
    // The chrono month and day convert only to unsigned, hence the two casts where the year needs
    // one.
    const std::chrono::year_month_day date {std::chrono::floor<std::chrono::days>(*value)};
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

// Midnight of the given day, or none for an invalid date, which opens that end of the range.
std::optional<Core::DateTime> FromQDate(const QDate& value)
{
    if (!value.isValid()) {
        return std::nullopt;
    }
    return Core::MakeDateTime(value.year(), value.month(), value.day());
}

} // namespace

// The default range ends today and starts 30 days earlier: on 31 May it runs from 1 May to 31 May.
// The selection object is built from the list and the selected-row member, so both are declared
// before it.
SearchViewModel::SearchViewModel(ApiClient& api, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , results_(this)
    , searchText_(QStringLiteral(""))
    , editedText_(QStringLiteral(""))
    ,
    // Taken once: the range does not move while the client runs.
    fromDate_(Today() - std::chrono::days {DefaultRangeDays})
    , toDate_(Today())
    , resultSelection_(this, results_, &SearchViewModel::selectedItem_, &SearchViewModel::SetSelectedItem,
                       &SearchViewModel::SelectedItemChanged)
{
    Load().Follow(api_);
}

SearchViewModel::~SearchViewModel() = default;

void SearchViewModel::SetSearchText(const QString& value)
{
    SetProperty(searchText_, value, QUORVEX_NOTIFIER(SearchViewModel, SearchText));
}

void SearchViewModel::SetEditedText(const QString& value)
{
    SetProperty(editedText_, value, QUORVEX_NOTIFIER(SearchViewModel, EditedText));
}

// HasSelection is read from the same field, so it is announced along with it. The callback then
// refills the edited text.
void SearchViewModel::SetSelectedItem(const std::optional<Core::SearchResultItem>& value)
{
    SetProperty(selectedItem_, value, QUORVEX_NOTIFIER(SearchViewModel, SelectedItem),
                {QUORVEX_NOTIFIER(SearchViewModel, HasSelection)},
                [this](const std::optional<Core::SearchResultItem>& row) { OnSelectedItemChanged(row); });
}

QVariant SearchViewModel::SelectedItemValue() const
{
    return resultSelection_.SelectedVariant();
}

void SearchViewModel::SetSelectedItemValue(const QVariant& value)
{
    resultSelection_.SelectVariant(value);
}

void SearchViewModel::SetFromDate(const std::optional<Core::DateTime>& value)
{
    SetProperty(fromDate_, value, QUORVEX_NOTIFIER(SearchViewModel, FromDate));
}

void SearchViewModel::SetToDate(const std::optional<Core::DateTime>& value)
{
    SetProperty(toDate_, value, QUORVEX_NOTIFIER(SearchViewModel, ToDate));
}

QDate SearchViewModel::FromDateValue() const
{
    return ToQDate(fromDate_);
}

void SearchViewModel::SetFromDateValue(const QDate& value)
{
    SetFromDate(FromQDate(value));
}

QDate SearchViewModel::ToDateValue() const
{
    return ToQDate(toDate_);
}

void SearchViewModel::SetToDateValue(const QDate& value)
{
    SetToDate(FromQDate(value));
}

AsyncCommand* SearchViewModel::SearchCommand()
{
    return AsyncCommand::Lazy(searchCommand_, this, &SearchViewModel::SearchAsync);
}

AsyncCommand* SearchViewModel::ExportSelectedCommand()
{
    return AsyncCommand::Lazy(exportSelectedCommand_, this, &SearchViewModel::ExportSelectedAsync);
}

AsyncCommand* SearchViewModel::SaveSelectedTextCommand()
{
    return AsyncCommand::Lazy(saveSelectedTextCommand_, this, &SearchViewModel::SaveSelectedTextAsync);
}

QCoro::Task<> SearchViewModel::OnPageShownAsync()
{
    return SearchAsync();
}

QCoro::Task<> SearchViewModel::SearchAsync()
{
    // Only two set dates can contradict each other; an open end passes. Equal dates are a range of
    // one day: 5 March to 5 March is searched, 6 March to 5 March is refused.
    if (fromDate_ && toDate_ && *fromDate_ > *toDate_) {
        // No day lies in such a range: nothing to ask the server, and "0
        // results" would read as if nothing matched the text.
        results_.Clear();
        Load().Forget();
        SetStatus(tr("The date range is empty: From (%1) lies after To (%2). Change one of the dates.")
                      .arg(QLocale().toString(FromDateValue(), QLocale::ShortFormat),
                           QLocale().toString(ToDateValue(), QLocale::ShortFormat)),
                  true);
        co_return;
    }
    LoadWork work = [this](LoadState::Ticket ticket) { return ExecuteSearchAsync(ticket); };
    co_await RunLoadAsync(Load(), std::move(work));
}

QCoro::Task<> SearchViewModel::ExecuteSearchAsync(LoadState::Ticket ticket)
{
    // Emptied first, so that a failed search leaves no stale rows (and no
    // selection: the edit panel of a row of the last search goes).
    results_.Clear();
    Load().Forget();
    // The criteria are copied before the wait, so edits made meanwhile count for the next search
    // only. An empty search box is sent as an empty text, not as none.
    std::optional<std::string> text = searchText_.toStdString();
    auto from = fromDate_;
    auto to = toDate_;
    auto rows = co_await Ask(api_.SearchDocumentsAsync(std::move(text), from, to));
    // Searches may overlap: only the latest one's rows are listed, in one
    // insertion that the list and its view take in at once.
    if (!Load().IsCurrent(ticket)) {
        co_return;
    }
    results_.Append(std::move(rows));
    // With 499 rows the plain count is shown, with 500 the hint. The message spells the number
    // out, so it has to change together with ResultLimit.
    if (results_.Size() == ResultLimit) {
        SetStatus(tr("500 results: the search limit was reached, narrow the search to see every match."), false);
    } else {
        SetStatus(tr("%1 results").arg(QString::number(results_.Size())), false);
    }
}

// Replaces whatever the edit field held. No row, or a row without recipients, gives the empty
// text.
void SearchViewModel::OnSelectedItemChanged(const std::optional<Core::SearchResultItem>& row)
{
    SetEditedText(row && row->Recipients ? ToQString(*row->Recipients) : QString(""));
}

QCoro::Task<> SearchViewModel::ExportSelectedAsync()
{
    if (!selectedItem_) {
        co_return;
    }
    auto row = *selectedItem_;
    Work work = [this, row] { return ExportToFileAsync(row); };
    co_await RunAsync(std::move(work));
}

QCoro::Task<> SearchViewModel::ExportToFileAsync(Core::SearchResultItem row)
{
    // The stored output name is preferred. Without one, queue "Q1" and key "42" suggest "Q1_42"
    // followed by the document extension.
    const QString suggested = row.OutputFileName
        ? ToQString(*row.OutputFileName)
        : ToQString(row.Queue) + FileNameSeparator + ToQString(row.Key) + ItemDetailViewModel::DocumentFileExtension;
    // The callback captures the client's address and the row id by value, not this view model.
    ApiClient* api = &api_;
    // The content source: asked for only once the user has chosen a file.
    FileDialogs::ContentSource fetchDocumentContent = [api, id = row.Id] { return api->DownloadDocumentAsync(id); };
    auto result = co_await Guard(FileDialogs::SaveFileAsync(suggested, std::move(fetchDocumentContent)));
    // An empty result leaves the status line as it was.
    if (result) {
        SetStatus(tr("Saved to %1").arg(*result), false);
    }
}

QCoro::Task<> SearchViewModel::SaveSelectedTextAsync()
{
    if (!selectedItem_) {
        co_return;
    }
    const auto row = *selectedItem_;
    // Built now: the text may be edited further while the request runs.
    const QString text = editedText_;
    // Both values go into one arg call, which replaces in a single pass, so a key that itself
    // contains "%2" is shown unchanged.
    std::optional<QString> success = tr("Document '%1' saved as: '%2'").arg(ToQString(row.Key), text);
    Work work = [this, id = row.Id, text] { return SaveTextCoreAsync(id, text); };
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> SearchViewModel::SaveTextCoreAsync(std::int64_t documentId, QString text)
{
    std::optional<std::string> content = text.toStdString();
    co_await Ask(api_.UpdateDocumentTextAsync(documentId, std::move(content)));
    // Searching starts only after the update has been answered; started earlier, it could list the
    // old text.
    co_await SearchAsync();
}

} // namespace Quorvex
