#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/RecordSelection.h"
#include "core/model/DocumentEntry.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex {

class ApiClient;

// The job page: the server's recent jobs, the detail of the selected one with
// its documents under one of four filters, the correction of a document's
// recipient text, the export of the job's data or of one document, and the
// job action (process the job again).
class ItemDetailViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    Q_PROPERTY(Quorvex::RecordListModelBase* Jobs READ JobsModel CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* FilteredDocuments READ FilteredDocumentsModel CONSTANT FINAL)
    Q_PROPERTY(QStringList FilterOptions READ FilterOptions CONSTANT FINAL)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter NOTIFY FilterChanged FINAL)
    Q_PROPERTY(QString EditedText READ EditedText WRITE SetEditedText NOTIFY EditedTextChanged FINAL)
    Q_PROPERTY(QString DetailText READ DetailText NOTIFY DetailTextChanged FINAL)
    // A JobSummary (the job list's Record role), or nothing.
    Q_PROPERTY(QVariant SelectedItem READ SelectedItemValue WRITE SetSelectedItemValue NOTIFY SelectedItemChanged FINAL)
    // A JobDetail, or nothing while none is loaded.
    Q_PROPERTY(QVariant Detail READ DetailValue NOTIFY DetailChanged FINAL)
    // The loaded job's error text, or nothing (undefined in QML) when there is
    // none; an empty text is still an error text. The view hides the line.
    Q_PROPERTY(QVariant DetailError READ DetailError NOTIFY DetailErrorChanged FINAL)
    // A DocumentEntry (the document list's Record role), or nothing.
    Q_PROPERTY(QVariant SelectedDocument READ SelectedDocumentValue WRITE SetSelectedDocumentValue NOTIFY
                   SelectedDocumentChanged FINAL)
    // The job list's and the document list's selections: the rows the lists
    // highlight and the members that the heading and the edit label show.
    Q_PROPERTY(Quorvex::RecordSelectionBase* JobSelection READ JobSelectionObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordSelectionBase* DocumentSelection READ DocumentSelectionObject CONSTANT FINAL)
    Q_PROPERTY(bool HasSelection READ HasSelection NOTIFY HasSelectionChanged FINAL)
    Q_PROPERTY(bool HasSelectedDocument READ HasSelectedDocument NOTIFY HasSelectedDocumentChanged FINAL)
    // The selected job's detail (summary, documents): loading, loaded or
    // failed; the job list's state is the page's Load.
    Q_PROPERTY(Quorvex::LoadState* DetailLoad READ DetailLoadObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* RefreshCommand READ RefreshCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ExportJobDataCommand READ ExportJobDataCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ExportDocumentCommand READ ExportDocumentCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveSelectedTextCommand READ SaveSelectedTextCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ReprocessJobCommand READ ReprocessJobCommand CONSTANT FINAL)

public:
    // Filter captions, in the order the filter offers them.
    static const QString AllDocumentsOption;
    static const QString DeliveredOption;
    static const QString FailedOption;
    static const QString NoRecipientsOption;

    // Document statuses as the server writes them.
    static const std::string DeliveredStatus;
    static const std::string TestDeliveredStatus;
    static const std::string FailedStatus;
    static const std::string NoRecipientsStatus;

    // Ending of the suggested name of an exported job-data file.
    static const QString JobDataFileSuffix;
    // Extension of a document exported without an output file name; the
    // search page uses it too.
    static const QString DocumentFileExtension;

    explicit ItemDetailViewModel(ApiClient& api, QObject* parent = nullptr);
    ~ItemDetailViewModel() override;

    [[nodiscard]] ObservableRecordList<Core::JobSummary>& Jobs() noexcept { return jobs_; }
    [[nodiscard]] RecordListModelBase* JobsModel() noexcept { return &jobs_; }
    [[nodiscard]] ObservableRecordList<Core::DocumentEntry>& FilteredDocuments() noexcept { return filteredDocuments_; }
    [[nodiscard]] RecordListModelBase* FilteredDocumentsModel() noexcept { return &filteredDocuments_; }
    [[nodiscard]] const QStringList& FilterOptions() const noexcept { return filterOptions_; }

    [[nodiscard]] const QString& Filter() const noexcept { return filter_; }
    void SetFilter(const QString& value);
    [[nodiscard]] const QString& EditedText() const noexcept { return editedText_; }
    void SetEditedText(const QString& value);
    [[nodiscard]] const QString& DetailText() const noexcept { return detailText_; }
    void SetDetailText(const QString& value);

    [[nodiscard]] const std::optional<Core::JobSummary>& SelectedItem() const noexcept { return selectedItem_; }
    void SetSelectedItem(const std::optional<Core::JobSummary>& value);
    [[nodiscard]] QVariant SelectedItemValue() const;
    void SetSelectedItemValue(const QVariant& value);

    [[nodiscard]] const std::optional<Core::JobDetail>& Detail() const noexcept { return detail_; }
    void SetDetail(const std::optional<Core::JobDetail>& value);
    [[nodiscard]] QVariant DetailValue() const;
    [[nodiscard]] QVariant DetailError() const;

    [[nodiscard]] const std::optional<Core::DocumentEntry>& SelectedDocument() const noexcept
    {
        return selectedDocument_;
    }
    void SetSelectedDocument(const std::optional<Core::DocumentEntry>& value);
    [[nodiscard]] QVariant SelectedDocumentValue() const;
    void SetSelectedDocumentValue(const QVariant& value);

    [[nodiscard]] RecordSelection<Core::JobSummary>& JobSelection() noexcept { return jobSelection_; }
    [[nodiscard]] RecordSelectionBase* JobSelectionObject() noexcept { return &jobSelection_; }
    [[nodiscard]] RecordSelection<Core::DocumentEntry>& DocumentSelection() noexcept { return documentSelection_; }
    [[nodiscard]] RecordSelectionBase* DocumentSelectionObject() noexcept { return &documentSelection_; }

    [[nodiscard]] LoadState& DetailLoad() noexcept { return detailLoad_; }
    [[nodiscard]] LoadState* DetailLoadObject() noexcept { return &detailLoad_; }

    [[nodiscard]] bool HasSelection() const noexcept { return selectedItem_.has_value(); }
    [[nodiscard]] bool HasSelectedDocument() const noexcept { return selectedDocument_.has_value(); }

    [[nodiscard]] AsyncCommand* RefreshCommand();
    [[nodiscard]] AsyncCommand* ExportJobDataCommand();
    [[nodiscard]] AsyncCommand* ExportDocumentCommand();
    [[nodiscard]] AsyncCommand* SaveSelectedTextCommand();
    [[nodiscard]] AsyncCommand* ReprocessJobCommand();

    QCoro::Task<> OnPageShownAsync() override;

    // Commands; none of them fails.
    QCoro::Task<> LoadListAsync();
    QCoro::Task<> LoadDetailsAsync();
    QCoro::Task<> ExportJobDataAsync();
    QCoro::Task<> ExportDocumentAsync();
    QCoro::Task<> SaveSelectedTextAsync();
    QCoro::Task<> ReprocessJobAsync();

    // Reloads the list, then selects the job with this key when it is listed.
    QCoro::Task<> OpenJobAsync(QString jobKey);

    // Refills the filtered documents from the kept ones.
    void ApplyFilter();
    [[nodiscard]] bool MatchesFilter(const Core::DocumentEntry& document) const;

Q_SIGNALS:
    void FilterChanged();
    void EditedTextChanged();
    void DetailTextChanged();
    void SelectedItemChanged();
    void DetailChanged();
    void DetailErrorChanged();
    void SelectedDocumentChanged();
    void HasSelectionChanged();
    void HasSelectedDocumentChanged();

private:
    // Works run through the page's runner.
    QCoro::Task<> FetchJobsAsync(LoadState::Ticket ticket);
    QCoro::Task<> FetchDetailAsync(LoadState::Ticket ticket, Core::JobSummary job);
    QCoro::Task<> ExportJobDataCoreAsync(Core::JobSummary job);
    QCoro::Task<> ExportDocumentCoreAsync(Core::DocumentEntry document);
    QCoro::Task<> SaveTextCoreAsync(std::int64_t documentId, QString text);
    QCoro::Task<> ReprocessCoreAsync(Core::JobSummary job);

    void OnSelectedItemChanged(const std::optional<Core::JobSummary>& value);
    void OnSelectedDocumentChanged(const std::optional<Core::DocumentEntry>& value);

    ApiClient& api_;
    LoadState detailLoad_;
    // The key of the job whose detail the page holds or loads.
    std::optional<std::string> detailKey_;
    std::shared_ptr<const std::vector<Core::DocumentEntry>> keptDocuments_;
    ObservableRecordList<Core::JobSummary> jobs_;
    ObservableRecordList<Core::DocumentEntry> filteredDocuments_;
    QStringList filterOptions_;
    QString filter_;
    QString editedText_;
    QString detailText_;
    std::optional<Core::JobSummary> selectedItem_;
    std::optional<Core::JobDetail> detail_;
    std::optional<Core::DocumentEntry> selectedDocument_;
    // After the lists and the selected records they follow.
    RecordSelection<Core::JobSummary> jobSelection_;
    RecordSelection<Core::DocumentEntry> documentSelection_;

    AsyncCommand* refreshCommand_ = nullptr;
    AsyncCommand* exportJobDataCommand_ = nullptr;
    AsyncCommand* exportDocumentCommand_ = nullptr;
    AsyncCommand* saveSelectedTextCommand_ = nullptr;
    AsyncCommand* reprocessJobCommand_ = nullptr;
};

} // namespace Quorvex
