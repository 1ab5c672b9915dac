#include "app/viewmodels/EntryListViewModel.h"

#include "app/services/ApiClient.h"
#include "app/viewmodels/RecordValues.h"
#include "core/foundation/Text.h"

#include <exception>
#include <memory>
#include <utility>

namespace Quorvex {

const QString EntryListViewModel::UserKind = QStringLiteral("User");
const QString EntryListViewModel::MachineKind = QStringLiteral("Machine");
const QString EntryListViewModel::DocumentKeyKind = QStringLiteral("DocumentKey");

EntryListViewModel::EntryListViewModel(ApiClient& api, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , kindOptions_ {UserKind, MachineKind, DocumentKeyKind}
    , entries_(this)
    , kindFilter_(UserKind)
    , searchText_(QStringLiteral(""))
    , kind_(UserKind)
    , value_(QStringLiteral(""))
    , comment_(QStringLiteral(""))
    , question_(this)
    , entrySelection_(this, entries_, &EntryListViewModel::selectedItem_, &EntryListViewModel::SetSelectedItem,
                      &EntryListViewModel::SelectedItemChanged)
{
    Load().Follow(api_);
}

EntryListViewModel::~EntryListViewModel() = default;

void EntryListViewModel::SetKindFilter(const QString& value)
{
    // A new kind starts a load through the callback, unlike a new search text.
    SetProperty(kindFilter_, value, QUORVEX_NOTIFIER(EntryListViewModel, KindFilter), {},
                [this](const QString&) { OnKindFilterChanged(); });
}

void EntryListViewModel::SetSearchText(const QString& value)
{
    // Has no callback, so typing sends nothing; the text takes effect with the next load.
    SetProperty(searchText_, value, QUORVEX_NOTIFIER(EntryListViewModel, SearchText));
}

void EntryListViewModel::SetKind(const QString& value)
{
    SetProperty(kind_, value, QUORVEX_NOTIFIER(EntryListViewModel, Kind));
}

void EntryListViewModel::SetValue(const QString& value)
{
    SetProperty(value_, value, QUORVEX_NOTIFIER(EntryListViewModel, Value));
}

void EntryListViewModel::SetComment(const QString& value)
{
    SetProperty(comment_, value, QUORVEX_NOTIFIER(EntryListViewModel, Comment));
}

void EntryListViewModel::SetSelectedItem(const std::optional<Core::ServerEntry>& value)
{
    SetProperty(selectedItem_, value, QUORVEX_NOTIFIER(EntryListViewModel, SelectedItem),
                {QUORVEX_NOTIFIER(EntryListViewModel, HasSelection)},
                [this](const std::optional<Core::ServerEntry>& entry) { OnSelectedItemChanged(entry); });
}

QVariant EntryListViewModel::SelectedItemValue() const
{
    return entrySelection_.SelectedVariant();
}

void EntryListViewModel::SetSelectedItemValue(const QVariant& value)
{
    entrySelection_.SelectVariant(value);
}

AsyncCommand* EntryListViewModel::RefreshCommand()
{
    return AsyncCommand::Lazy(refreshCommand_, this, &EntryListViewModel::LoadAsync);
}

Command* EntryListViewModel::NewCommand()
{
    return Command::Lazy(newCommand_, [this] { return Command::Create(this, [this] { NewEntry(); }); });
}

AsyncCommand* EntryListViewModel::SaveCommand()
{
    return AsyncCommand::Lazy(saveCommand_, this, &EntryListViewModel::SaveAsync);
}

AsyncCommand* EntryListViewModel::DeleteCommand()
{
    return AsyncCommand::Lazy(deleteCommand_, this, &EntryListViewModel::DeleteAsync);
}

AsyncCommand* EntryListViewModel::ImportCommand()
{
    return AsyncCommand::Lazy(importCommand_, this, &EntryListViewModel::ImportAsync);
}

QCoro::Task<> EntryListViewModel::OnPageShownAsync()
{
    // What the page said last time belongs to then, not to this visit.
    SetStatus(QString(), false);
    return LoadAsync();
}

QCoro::Task<> EntryListViewModel::LoadAsync()
{
    LoadWork work = [this](LoadState::Ticket ticket) { return FetchAsync(ticket); };
    co_await RunLoadAsync(Load(), std::move(work));
}

QCoro::Task<> EntryListViewModel::FetchAsync(LoadState::Ticket ticket)
{
    // Also ends the selection: an entry of another kind or of an earlier
    // search is no longer listed, and no command may act on it.
    entries_.Clear();
    Load().Forget();
    std::optional<std::string> kind = kindFilter_.toStdString();
    std::optional<std::string> search = searchText_.toStdString();
    auto entries = co_await Ask(api_.GetEntriesAsync(std::move(kind), std::move(search)));
    // Two loads may overlap (an import switches the kind, whose hook loads
    // too): only the latest one's reply is listed, and only once, in one
    // insertion that the list and its view take in at once.
    if (!Load().IsCurrent(ticket)) {
        co_return;
    }
    entries_.Append(std::move(entries));
}

void EntryListViewModel::OnKindFilterChanged()
{
    // Runs on by itself; the runner reports its outcome.
    (void)LoadAsync();
}

void EntryListViewModel::OnSelectedItemChanged(const std::optional<Core::ServerEntry>& entry)
{
    // Clearing the list ends the selection on each load, so emptying the form here would wipe what
    // the user has typed whenever the list is refreshed.
    if (!entry) {
        return;
    }
    // Copied first: each setter below may run view code that changes the
    // selection again.
    const Core::ServerEntry selected = *entry;
    SetKind(ToQString(selected.Kind));
    SetValue(ToQString(selected.Value));
    SetComment(ToQString(selected.Comment));
}

void EntryListViewModel::NewEntry()
{
    SetSelectedItem(std::nullopt);
    // The form starts with the kind being listed, so that a newly saved entry shows up in the
    // current list unless the search text excludes it.
    SetKind(kindFilter_);
    SetValue(QStringLiteral(""));
    SetComment(QStringLiteral(""));
}

QCoro::Task<> EntryListViewModel::SaveAsync()
{
    const std::string value = value_.toStdString();
    if (Core::Text::IsBlank(value)) {
        SetStatus(tr("Enter a value for the entry."), true);
        co_return;
    }
    const std::string trimmed {Core::Text::Trim(value)};
    // The server decides whether this adds an entry or replaces one, so the
    // selected entry's identifier is never sent.
    Core::ServerEntry entry {
        .Id = 0, .Kind = ToOptionalStdString(kind_), .Value = trimmed, .Comment = ToOptionalStdString(comment_)};
    Work work = [this, entry] { return SaveEntryCoreAsync(entry); };
    std::optional<QString> success = tr("%1 saved.").arg(ToQString(trimmed));
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> EntryListViewModel::SaveEntryCoreAsync(Core::ServerEntry entry)
{
    co_await Ask(api_.SaveEntryAsync(std::move(entry)));
    co_await LoadAsync();
}

QCoro::Task<> EntryListViewModel::DeleteAsync()
{
    if (!selectedItem_) {
        co_return;
    }
    auto entry = *selectedItem_;
    const QString kind = ToQString(entry.Kind);
    const QString question = kind.isEmpty()
        ? tr("Delete the entry '%1' from the server?").arg(ToQString(entry.Value))
        : tr("Delete the entry '%1' (%2) from the server?").arg(ToQString(entry.Value), kind);
    auto asking = ConfirmAsync(question_, tr("Delete entry"), question);
    if (!co_await std::move(asking)) {
        co_return;
    }
    Work work = [this, entry] { return DeleteEntryCoreAsync(entry); };
    std::optional<QString> success = tr("%1 deleted.").arg(ToQString(entry.Value));
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> EntryListViewModel::DeleteEntryCoreAsync(Core::ServerEntry entry)
{
    co_await Ask(api_.DeleteEntryAsync(entry.Id));
    NewEntry();
    co_await LoadAsync();
}

QCoro::Task<> EntryListViewModel::ImportAsync()
{
    // None also when the page went while the picker was open.
    auto picking = OpenFileTextAsync(tr("Import entries from a file"));
    const std::optional<QString> text = co_await std::move(picking);
    if (!text) {
        co_return;
    }
    Work work = [this, fileText = text->toStdString()] { return ImportEntriesCoreAsync(fileText); };
    co_await RunAsync(std::move(work));
}

QCoro::Task<> EntryListViewModel::ImportEntriesCoreAsync(std::string text)
{
    const QString message = ToQString(co_await Ask(api_.ImportEntriesAsync(std::move(text))));
    // The imported entries are to be seen: the list goes back to the first
    // kind, and an earlier search text no longer narrows it.
    SetSearchText(QStringLiteral(""));
    SetKindFilter(kindOptions_.front());
    co_await Guard(LoadAsync());
    // The server's report replaces whatever the line said before, unless
    // this import's own reload failed (its error then stands).
    if (!Load().HasFailed()) {
        SetStatus(message, false);
    }
}

} // namespace Quorvex
