#include "app/viewmodels/ItemDetailViewModel.h"

#include "app/services/ApiClient.h"
#include "app/services/FileDialogs.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/ShownText.h"
#include "core/foundation/Text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Quorvex {

// The options are what the user sees and picks; MatchesFilter compares the chosen one with these
// same constants, so their wording can change freely.
const QString ItemDetailViewModel::AllDocumentsOption = QStringLiteral("All documents");
const QString ItemDetailViewModel::DeliveredOption = QStringLiteral("Delivered");
const QString ItemDetailViewModel::FailedOption = QStringLiteral("Failed");
const QString ItemDetailViewModel::NoRecipientsOption = QStringLiteral("Without recipients");

// Compared with the status that the server gives a document. "Delivered" matches an option's text
// only by coincidence: changing this one would make the filter miss documents.
const std::string ItemDetailViewModel::DeliveredStatus = "Delivered";
const std::string ItemDetailViewModel::TestDeliveredStatus = "TestDelivered";
const std::string ItemDetailViewModel::FailedStatus = "Failed";
const std::string ItemDetailViewModel::NoRecipientsStatus = "NoRecipients";

const QString ItemDetailViewModel::JobDataFileSuffix = QStringLiteral("_print-data.txt");
const QString ItemDetailViewModel::DocumentFileExtension = QStringLiteral(".pdf");

ItemDetailViewModel::ItemDetailViewModel(ApiClient& api, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , detailLoad_(this)
    , jobs_(this)
    , filteredDocuments_(this)
    , filterOptions_ {AllDocumentsOption, DeliveredOption, FailedOption, NoRecipientsOption}
    , filter_(AllDocumentsOption)
    , jobSelection_(this, jobs_, &ItemDetailViewModel::selectedItem_, &ItemDetailViewModel::SetSelectedItem,
                    &ItemDetailViewModel::SelectedItemChanged)
    , documentSelection_(this, filteredDocuments_, &ItemDetailViewModel::selectedDocument_,
                         &ItemDetailViewModel::SetSelectedDocument, &ItemDetailViewModel::SelectedDocumentChanged)
{
    Load().Follow(api_);
    detailLoad_.Follow(api_);
}

ItemDetailViewModel::~ItemDetailViewModel() = default;

void ItemDetailViewModel::SetFilter(const QString& value)
{
    // Filters the documents already received, so changing the option needs no request.
    SetProperty(filter_, value, QUORVEX_NOTIFIER(ItemDetailViewModel, Filter), {},
                [this](const QString&) { ApplyFilter(); });
}

void ItemDetailViewModel::SetEditedText(const QString& value)
{
    SetProperty(editedText_, value, QUORVEX_NOTIFIER(ItemDetailViewModel, EditedText));
}

void ItemDetailViewModel::SetDetailText(const QString& value)
{
    // Holds the server's profile name.
    SetProperty(detailText_, ShownText::Cut(value), QUORVEX_NOTIFIER(ItemDetailViewModel, DetailText));
}

void ItemDetailViewModel::SetSelectedItem(const std::optional<Core::JobSummary>& value)
{
    // HasSelection depends on the same field, so its notifier goes along; without it a binding on
    // it would miss the change.
    SetProperty(selectedItem_, value, QUORVEX_NOTIFIER(ItemDetailViewModel, SelectedItem),
                {QUORVEX_NOTIFIER(ItemDetailViewModel, HasSelection)},
                [this](const std::optional<Core::JobSummary>& item) { OnSelectedItemChanged(item); });
}

QVariant ItemDetailViewModel::SelectedItemValue() const
{
    return jobSelection_.SelectedVariant();
}

void ItemDetailViewModel::SetSelectedItemValue(const QVariant& value)
{
    jobSelection_.SelectVariant(value);
}

void ItemDetailViewModel::SetDetail(const std::optional<Core::JobDetail>& value)
{
    // DetailError is read out of the detail, so it has to be announced together with it.
    SetProperty(detail_, value, QUORVEX_NOTIFIER(ItemDetailViewModel, Detail),
                {QUORVEX_NOTIFIER(ItemDetailViewModel, DetailError)});
}

QVariant ItemDetailViewModel::DetailValue() const
{
    return detail_ ? QVariant::fromValue(*detail_) : QVariant();
}

QVariant ItemDetailViewModel::DetailError() const
{
    // A null QString reaches QML as "", so none travels as no value at all.
    return detail_ && detail_->Error ? QVariant(ShownText::Of(detail_->Error)) : QVariant();
}

void ItemDetailViewModel::SetSelectedDocument(const std::optional<Core::DocumentEntry>& value)
{
    SetProperty(selectedDocument_, value, QUORVEX_NOTIFIER(ItemDetailViewModel, SelectedDocument),
                {QUORVEX_NOTIFIER(ItemDetailViewModel, HasSelectedDocument)},
                [this](const std::optional<Core::DocumentEntry>& document) { OnSelectedDocumentChanged(document); });
}

QVariant ItemDetailViewModel::SelectedDocumentValue() const
{
    return documentSelection_.SelectedVariant();
}

void ItemDetailViewModel::SetSelectedDocumentValue(const QVariant& value)
{
    documentSelection_.SelectVariant(value);
}

AsyncCommand* ItemDetailViewModel::RefreshCommand()
{
    return AsyncCommand::Lazy(refreshCommand_, this, &ItemDetailViewModel::LoadListAsync);
}

AsyncCommand* ItemDetailViewModel::ExportJobDataCommand()
{
    return AsyncCommand::Lazy(exportJobDataCommand_, this, &ItemDetailViewModel::ExportJobDataAsync);
}

AsyncCommand* ItemDetailViewModel::ExportDocumentCommand()
{
    return AsyncCommand::Lazy(exportDocumentCommand_, this, &ItemDetailViewModel::ExportDocumentAsync);
}

AsyncCommand* ItemDetailViewModel::SaveSelectedTextCommand()
{
    return AsyncCommand::Lazy(saveSelectedTextCommand_, this, &ItemDetailViewModel::SaveSelectedTextAsync);
}

AsyncCommand* ItemDetailViewModel::ReprocessJobCommand()
{
    return AsyncCommand::Lazy(reprocessJobCommand_, this, &ItemDetailViewModel::ReprocessJobAsync);
}

QCoro::Task<> ItemDetailViewModel::OnPageShownAsync()
{
    // What the page said last time belongs to then, not to this visit.
    SetStatus(QString(), false);
    return LoadListAsync();
}

QCoro::Task<> ItemDetailViewModel::LoadListAsync()
{
    LoadWork work = [this](LoadState::Ticket ticket) { return FetchJobsAsync(ticket); };
    co_await RunLoadAsync(Load(), std::move(work));
}

QCoro::Task<> ItemDetailViewModel::FetchJobsAsync(LoadState::Ticket ticket)
{
    auto jobs = co_await Ask(api_.GetRecentJobsAsync());
    // A later load has taken over: its reply is the one to show.
    if (!Load().IsCurrent(ticket)) {
        co_return;
    }

    // The selection to keep is the one when the reply arrives, not when the
    // load began: two loads may overlap (the page shown, and a job opened
    // from the dashboard), and the earlier one must not undo the other's pick.
    // It is kept by key: the server may have given the job a new time or
    // status, or moved it in the list.
    jobSelection_.Refill(std::move(jobs), [](const Core::JobSummary& listed, const Core::JobSummary& selected) {
        return listed.JobKey == selected.JobKey;
    });
    if (!selectedItem_ && !jobs_.IsEmpty()) {
        SetSelectedItem(jobs_.At(0));
    } else if (selectedItem_ && !detailLoad_.IsLoaded() && !detailLoad_.IsLoading()) {
        // The same job stays selected, but its detail did not load: a reload
        // of the page tries it again.
        (void)LoadDetailsAsync();
    }
}

QCoro::Task<> ItemDetailViewModel::OpenJobAsync(QString jobKey)
{
    auto opening = Run([this, key = jobKey.toStdString()]() -> QCoro::Task<> {
        co_await Guard(LoadListAsync());
        for (const auto& job : jobs_.Items()) {
            if (job.JobKey == key) {
                SetSelectedItem(job);
                co_return;
            }
        }
    });
    co_await std::move(opening);
}

void ItemDetailViewModel::OnSelectedItemChanged(const std::optional<Core::JobSummary>& value)
{
    const std::optional<std::string> key = value ? value->JobKey : std::nullopt;
    if (key != detailKey_) {
        // Another job: what the page said about the last one goes with it.
        SetStatus(QString(), false);
    }
    // Runs on by itself; the runner reports its outcome.
    (void)LoadDetailsAsync();
}

QCoro::Task<> ItemDetailViewModel::LoadDetailsAsync()
{
    // The summary, the documents and the error line always belong to the
    // job in the heading: whatever the page held goes at once, and the new
    // job's detail shows when its load succeeds.
    const std::optional<std::string> key = selectedItem_ ? selectedItem_->JobKey : std::nullopt;
    if (key != detailKey_) {
        detailLoad_.Forget();
    }
    detailKey_ = key;
    keptDocuments_.reset();
    filteredDocuments_.Clear();
    SetDetail(std::nullopt);
    SetDetailText(QString(""));
    if (!selectedItem_) {
        detailLoad_.Reset();
        co_return;
    }
    const Core::JobSummary job = *selectedItem_;
    LoadWork work = [this, job](LoadState::Ticket ticket) { return FetchDetailAsync(ticket, job); };
    LoadFailureText failureText = [job](const QString& errorText) {
        return tr("The job %1 (%2) could not be loaded: %3")
            .arg(ShownText::Of(job.QueueName), ShownText::Of(job.Title), errorText);
    };
    co_await RunLoadAsync(detailLoad_, std::move(work), std::move(failureText));
}

QCoro::Task<> ItemDetailViewModel::FetchDetailAsync(LoadState::Ticket ticket, Core::JobSummary job)
{
    auto detail = co_await Ask(api_.GetJobDetailAsync(job.JobKey));
    // A slower reply for a job that is no longer selected (or a load that a
    // later one replaced) must not overwrite the detail of the job that is.
    if (!detailLoad_.IsCurrent(ticket) || !selectedItem_ || selectedItem_->JobKey != job.JobKey) {
        co_return;
    }

    SetDetail(detail);
    // Shared with the detail, not copied: the filter only reads them.
    keptDocuments_ = detail ? detail->Documents : nullptr;

    QString text;
    if (detail && detail->Summary) {
        const auto& summary = *detail->Summary;
        text = tr("%1 pages, %2 documents, %3 delivered, %4 failed")
                   .arg(QString::number(summary.TotalPages), QString::number(summary.DocumentCount),
                        QString::number(summary.DeliveredCount), QString::number(summary.FailedCount));
        // A job that no profile took has no profile to name.
        if (!Core::Text::IsBlank(detail->ProfileName)) {
            text = tr("%1, profile: %2").arg(text, ShownText::Of(detail->ProfileName));
        } else {
            text = tr("%1, no profile").arg(text);
        }
    }
    SetDetailText(text);
    ApplyFilter();
}

void ItemDetailViewModel::ApplyFilter()
{
    std::vector<Core::DocumentEntry> passing;
    if (keptDocuments_) {
        std::copy_if(keptDocuments_->begin(), keptDocuments_->end(), std::back_inserter(passing),
                     [this](const Core::DocumentEntry& document) { return MatchesFilter(document); });
    }
    // A picked document that the filter still shows stays picked.
    documentSelection_.Refill(std::move(passing));
}

bool ItemDetailViewModel::MatchesFilter(const Core::DocumentEntry& document) const
{
    if (filter_ == DeliveredOption) {
        // A test delivery counts as delivered, so one option covers two statuses.
        return document.Status == DeliveredStatus || document.Status == TestDeliveredStatus;
    }
    if (filter_ == FailedOption) {
        return document.Status == FailedStatus;
    }
    if (filter_ == NoRecipientsOption) {
        return document.Status == NoRecipientsStatus;
    }
    // Reached for "All documents" and also for an option text not known here, so an unexpected
    // value hides nothing.
    return true;
}

void ItemDetailViewModel::OnSelectedDocumentChanged(const std::optional<Core::DocumentEntry>& document)
{
    // The edited text is the document's recipients. A document without any, or no document,
    // empties the field so that text from the previous pick cannot be saved to another one.
    SetEditedText(document && document->Recipients ? ToQString(*document->Recipients) : QString(""));
}

QCoro::Task<> ItemDetailViewModel::ExportJobDataAsync()
{
    if (!selectedItem_) {
        co_return;
    }
    // Copied, because the selection may move to another job while the file dialog is open.
    auto job = *selectedItem_;
    Work work = [this, job] { return ExportJobDataCoreAsync(job); };
    co_await RunAsync(std::move(work));
}

QCoro::Task<> ItemDetailViewModel::ExportJobDataCoreAsync(Core::JobSummary job)
{
    const QString suggested = ToQString(job.QueueName) + JobDataFileSuffix;
    ApiClient* api = &api_;
    FileDialogs::ContentSource downloadSelectedJobData = [api, key = job.JobKey] {
        return api->DownloadJobDataAsync(key);
    };
    auto result = co_await Guard(FileDialogs::SaveFileAsync(suggested, std::move(downloadSelectedJobData)));
    if (result) {
        SetStatus(tr("Saved to %1").arg(*result), false);
    }
}

QCoro::Task<> ItemDetailViewModel::ExportDocumentAsync()
{
    if (!selectedDocument_) {
        co_return;
    }
    auto document = *selectedDocument_;
    Work work = [this, document] { return ExportDocumentCoreAsync(document); };
    co_await RunAsync(std::move(work));
}

QCoro::Task<> ItemDetailViewModel::ExportDocumentCoreAsync(Core::DocumentEntry document)
{
    const QString suggested =
        document.OutputFileName ? ToQString(*document.OutputFileName) : ToQString(document.Key) + DocumentFileExtension;
    ApiClient* api = &api_;
    FileDialogs::ContentSource downloadDocument = [api, id = document.Id] { return api->DownloadDocumentAsync(id); };
    auto result = co_await Guard(FileDialogs::SaveFileAsync(suggested, std::move(downloadDocument)));
    if (result) {
        SetStatus(tr("Saved to %1").arg(*result), false);
    }
}

QCoro::Task<> ItemDetailViewModel::SaveSelectedTextAsync()
{
    if (!selectedDocument_) {
        co_return;
    }
    const auto document = *selectedDocument_;
    // Built now: the text may be edited further while the request runs.
    const QString text = editedText_;
    std::optional<QString> success = tr("Document '%1' saved as: '%2'").arg(ToQString(document.Key), text);
    Work work = [this, id = document.Id, text] { return SaveTextCoreAsync(id, text); };
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> ItemDetailViewModel::SaveTextCoreAsync(std::int64_t documentId, QString text)
{
    std::optional<std::string> content = text.toStdString();
    co_await Ask(api_.UpdateDocumentTextAsync(documentId, std::move(content)));
    co_await LoadDetailsAsync();
}

QCoro::Task<> ItemDetailViewModel::ReprocessJobAsync()
{
    if (!selectedItem_) {
        co_return;
    }
    auto job = *selectedItem_;
    std::optional<QString> success = tr("%1: the job is being processed again.").arg(ToQString(job.QueueName));
    Work work = [this, job] { return ReprocessCoreAsync(job); };
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> ItemDetailViewModel::ReprocessCoreAsync(Core::JobSummary job)
{
    co_await Ask(api_.ReprocessJobAsync(job.JobKey));
    co_await LoadListAsync();
}

} // namespace Quorvex
