#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/Command.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/Question.h"
#include "app/viewmodels/RecordSelection.h"
#include "core/model/ServerEntry.h"

#include <QtCore/QStringList>

#include <optional>
#include <string>

namespace Quorvex {

class ApiClient;

// The entry-list page: the server-side entries of one kind, narrowed by a
// search text; a form to add or replace an entry, the deletion of the
// selected one (after the person confirms it) and the import of entries
// from a local file.
class EntryListViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    Q_PROPERTY(QStringList KindOptions READ KindOptions CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* Entries READ EntriesModel CONSTANT FINAL)
    Q_PROPERTY(QString KindFilter READ KindFilter WRITE SetKindFilter NOTIFY KindFilterChanged FINAL)
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged FINAL)
    Q_PROPERTY(QString Kind READ Kind WRITE SetKind NOTIFY KindChanged FINAL)
    Q_PROPERTY(QString Value READ Value WRITE SetValue NOTIFY ValueChanged FINAL)
    Q_PROPERTY(QString Comment READ Comment WRITE SetComment NOTIFY CommentChanged FINAL)
    // A ServerEntry (the list's Record role), or nothing.
    Q_PROPERTY(QVariant SelectedItem READ SelectedItemValue WRITE SetSelectedItemValue NOTIFY SelectedItemChanged FINAL)
    // Whether an entry is selected: Delete has something to delete.
    Q_PROPERTY(bool HasSelection READ HasSelection NOTIFY HasSelectionChanged FINAL)
    // The entry list's selection: the row it highlights.
    Q_PROPERTY(Quorvex::RecordSelectionBase* EntrySelection READ EntrySelectionObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* RefreshCommand READ RefreshCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::Command* NewCommand READ NewCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveCommand READ SaveCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* DeleteCommand READ DeleteCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ImportCommand READ ImportCommand CONSTANT FINAL)
    // The question open before an entry is deleted.
    Q_PROPERTY(Quorvex::Question* Question READ QuestionObject CONSTANT FINAL)

public:
    // The three kinds, as the server names them; the first is the default.
    static const QString UserKind;
    // These texts are sent to the server as well as offered in the page, so rewording one changes
    // the request and not just the display.
    static const QString MachineKind;
    static const QString DocumentKeyKind;

    // The client is kept by reference and must outlive the view model.
    explicit EntryListViewModel(ApiClient& api, QObject* parent = nullptr);
    ~EntryListViewModel() override;

    // Filled once by the constructor and not changed afterwards, which is why the property can be
    // CONSTANT.
    [[nodiscard]] const QStringList& KindOptions() const noexcept { return kindOptions_; }
    [[nodiscard]] ObservableRecordList<Core::ServerEntry>& Entries() noexcept { return entries_; }
    [[nodiscard]] RecordListModelBase* EntriesModel() noexcept { return &entries_; }

    // The kind being listed. Setting another one starts a load.
    [[nodiscard]] const QString& KindFilter() const noexcept { return kindFilter_; }
    void SetKindFilter(const QString& value);
    [[nodiscard]] const QString& SearchText() const noexcept { return searchText_; }
    void SetSearchText(const QString& value);
    // The kind in the form. It can differ from KindFilter and does not influence the list.
    [[nodiscard]] const QString& Kind() const noexcept { return kind_; }
    void SetKind(const QString& value);
    [[nodiscard]] const QString& Value() const noexcept { return value_; }
    void SetValue(const QString& value);
    [[nodiscard]] const QString& Comment() const noexcept { return comment_; }
    void SetComment(const QString& value);

    [[nodiscard]] const std::optional<Core::ServerEntry>& SelectedItem() const noexcept { return selectedItem_; }
    void SetSelectedItem(const std::optional<Core::ServerEntry>& value);
    [[nodiscard]] QVariant SelectedItemValue() const;
    void SetSelectedItemValue(const QVariant& value);
    [[nodiscard]] bool HasSelection() const noexcept { return selectedItem_.has_value(); }

    [[nodiscard]] RecordSelection<Core::ServerEntry>& EntrySelection() noexcept { return entrySelection_; }
    [[nodiscard]] RecordSelectionBase* EntrySelectionObject() noexcept { return &entrySelection_; }

    [[nodiscard]] AsyncCommand* RefreshCommand();
    [[nodiscard]] Command* NewCommand();
    [[nodiscard]] AsyncCommand* SaveCommand();
    [[nodiscard]] AsyncCommand* DeleteCommand();
    [[nodiscard]] AsyncCommand* ImportCommand();
    [[nodiscard]] Quorvex::Question* QuestionObject() noexcept { return &question_; }

    QCoro::Task<> OnPageShownAsync() override;

    // Commands; none of them fails.
    QCoro::Task<> LoadAsync();
    // Reads the form, not the selection, so it also works with nothing selected. A blank value
    // sets an error status and sends nothing.
    QCoro::Task<> SaveAsync();
    // Asks the person to confirm, naming the selected entry, then deletes it.
    QCoro::Task<> DeleteAsync();
    // Asks for a file first and ends without a change when none is given.
    QCoro::Task<> ImportAsync();
    // Clears the selection and empties the form for a new entry of the
    // listed kind.
    void NewEntry();

Q_SIGNALS:
    void KindFilterChanged();
    void SearchTextChanged();
    void KindChanged();
    void ValueChanged();
    void CommentChanged();
    void SelectedItemChanged();
    void HasSelectionChanged();

private:
    QCoro::Task<> FetchAsync(LoadState::Ticket ticket);
    QCoro::Task<> SaveEntryCoreAsync(Core::ServerEntry entry);
    QCoro::Task<> DeleteEntryCoreAsync(Core::ServerEntry entry);
    QCoro::Task<> ImportEntriesCoreAsync(std::string text);

    // Starts a load without waiting for it.
    void OnKindFilterChanged();
    void OnSelectedItemChanged(const std::optional<Core::ServerEntry>& entry);

    ApiClient& api_;
    QStringList kindOptions_;
    ObservableRecordList<Core::ServerEntry> entries_;
    QString kindFilter_;
    QString searchText_;
    QString kind_;
    QString value_;
    QString comment_;
    std::optional<Core::ServerEntry> selectedItem_;
    Quorvex::Question question_;
    // After the list and the selected entry it follows.
    RecordSelection<Core::ServerEntry> entrySelection_;

    AsyncCommand* refreshCommand_ = nullptr;
    Command* newCommand_ = nullptr;
    AsyncCommand* saveCommand_ = nullptr;
    AsyncCommand* deleteCommand_ = nullptr;
    AsyncCommand* importCommand_ = nullptr;
};

} // namespace Quorvex
