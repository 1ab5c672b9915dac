#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/RecordSelection.h"
#include "core/foundation/DateTime.h"
#include "core/model/SearchResultItem.h"

#include <QtCore/QDate>

#include <cstddef>
#include <optional>

namespace Quorvex {

class ApiClient;

// The search page: processed documents found by a free text and a date
// range, the export of a found document and the correction of its recipient
// text.
class SearchViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    Q_PROPERTY(Quorvex::RecordListModelBase* Results READ ResultsModel CONSTANT FINAL)
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged FINAL)
    Q_PROPERTY(QString EditedText READ EditedText WRITE SetEditedText NOTIFY EditedTextChanged FINAL)
    // A SearchResultItem (the result list's Record role), or nothing.
    Q_PROPERTY(QVariant SelectedItem READ SelectedItemValue WRITE SetSelectedItemValue NOTIFY SelectedItemChanged FINAL)
    // Calendar days; an invalid date leaves that end of the range open.
    Q_PROPERTY(QDate FromDate READ FromDateValue WRITE SetFromDateValue NOTIFY FromDateChanged FINAL)
    Q_PROPERTY(QDate ToDate READ ToDateValue WRITE SetToDateValue NOTIFY ToDateChanged FINAL)
    // The result list's selection: the row it highlights.
    Q_PROPERTY(Quorvex::RecordSelectionBase* ResultSelection READ ResultSelectionObject CONSTANT FINAL)
    Q_PROPERTY(bool HasSelection READ HasSelection NOTIFY HasSelectionChanged FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SearchCommand READ SearchCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ExportSelectedCommand READ ExportSelectedCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveSelectedTextCommand READ SaveSelectedTextCommand CONSTANT FINAL)

public:
    // The server returns at most this many rows for one search.
    static constexpr std::size_t ResultLimit = 500;
    // How far back the range reaches by default.
    static constexpr int DefaultRangeDays = 30;

    // Between queue and key in the default export file name.
    static const QString FileNameSeparator;

    explicit SearchViewModel(ApiClient& api, QObject* parent = nullptr);
    ~SearchViewModel() override;

    [[nodiscard]] ObservableRecordList<Core::SearchResultItem>& Results() noexcept { return results_; }
    [[nodiscard]] RecordListModelBase* ResultsModel() noexcept { return &results_; }

    [[nodiscard]] const QString& SearchText() const noexcept { return searchText_; }
    void SetSearchText(const QString& value);
    [[nodiscard]] const QString& EditedText() const noexcept { return editedText_; }
    void SetEditedText(const QString& value);

    [[nodiscard]] const std::optional<Core::SearchResultItem>& SelectedItem() const noexcept { return selectedItem_; }
    void SetSelectedItem(const std::optional<Core::SearchResultItem>& value);
    [[nodiscard]] QVariant SelectedItemValue() const;
    void SetSelectedItemValue(const QVariant& value);

    // Local midnight of the day, or none.
    [[nodiscard]] const std::optional<Core::DateTime>& FromDate() const noexcept { return fromDate_; }
    void SetFromDate(const std::optional<Core::DateTime>& value);
    [[nodiscard]] const std::optional<Core::DateTime>& ToDate() const noexcept { return toDate_; }
    void SetToDate(const std::optional<Core::DateTime>& value);
    [[nodiscard]] QDate FromDateValue() const;
    void SetFromDateValue(const QDate& value);
    [[nodiscard]] QDate ToDateValue() const;
    void SetToDateValue(const QDate& value);

    [[nodiscard]] RecordSelection<Core::SearchResultItem>& ResultSelection() noexcept { return resultSelection_; }
    [[nodiscard]] RecordSelectionBase* ResultSelectionObject() noexcept { return &resultSelection_; }

    [[nodiscard]] bool HasSelection() const noexcept { return selectedItem_.has_value(); }

    [[nodiscard]] AsyncCommand* SearchCommand();
    [[nodiscard]] AsyncCommand* ExportSelectedCommand();
    [[nodiscard]] AsyncCommand* SaveSelectedTextCommand();

    // Every showing searches again with the current criteria.
    QCoro::Task<> OnPageShownAsync() override;

    // Commands; none of them fails.
    QCoro::Task<> SearchAsync();
    QCoro::Task<> ExportSelectedAsync();
    QCoro::Task<> SaveSelectedTextAsync();

Q_SIGNALS:
    void SearchTextChanged();
    void EditedTextChanged();
    void SelectedItemChanged();
    void FromDateChanged();
    void ToDateChanged();
    void HasSelectionChanged();

private:
    QCoro::Task<> ExecuteSearchAsync(LoadState::Ticket ticket);
    QCoro::Task<> ExportToFileAsync(Core::SearchResultItem row);
    QCoro::Task<> SaveTextCoreAsync(std::int64_t documentId, QString text);

    void OnSelectedItemChanged(const std::optional<Core::SearchResultItem>& row);

    ApiClient& api_;
    ObservableRecordList<Core::SearchResultItem> results_;
    QString searchText_;
    QString editedText_;
    std::optional<Core::SearchResultItem> selectedItem_;
    std::optional<Core::DateTime> fromDate_;
    std::optional<Core::DateTime> toDate_;
    // After the list and the selected row it follows.
    RecordSelection<Core::SearchResultItem> resultSelection_;

    AsyncCommand* searchCommand_ = nullptr;
    AsyncCommand* exportSelectedCommand_ = nullptr;
    AsyncCommand* saveSelectedTextCommand_ = nullptr;
};

} // namespace Quorvex
