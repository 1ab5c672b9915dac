#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/RecordSelection.h"
#include "core/model/JobSummary.h"
#include "core/model/ServiceStatus.h"

#include <QtCore/QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace Quorvex {

class ApiClient;

// The first page: the server's service status, pause and resume, and the
// most recent jobs, refreshed every few seconds while the page is shown.
class DashboardViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    Q_PROPERTY(QString SummaryText READ SummaryText NOTIFY SummaryTextChanged FINAL)
    Q_PROPERTY(bool HasWarnings READ HasWarnings NOTIFY HasWarningsChanged FINAL)
    Q_PROPERTY(bool IsConnected READ IsConnected NOTIFY IsConnectedChanged FINAL)
    Q_PROPERTY(QString Version READ Version NOTIFY VersionChanged FINAL)
    Q_PROPERTY(int JobsToday READ JobsToday NOTIFY JobsTodayChanged FINAL)
    Q_PROPERTY(int DocumentsSent READ DocumentsSent NOTIFY DocumentsSentChanged FINAL)
    Q_PROPERTY(int ErrorsToday READ ErrorsToday NOTIFY ErrorsTodayChanged FINAL)
    Q_PROPERTY(int UnmatchedJobCount READ UnmatchedJobCount NOTIFY UnmatchedJobCountChanged FINAL)
    Q_PROPERTY(bool NoRecentJobs READ NoRecentJobs NOTIFY NoRecentJobsChanged FINAL)
    Q_PROPERTY(bool Paused READ Paused NOTIFY PausedChanged FINAL)
    // The job picked in the list: a JobSummary (the list's Record role), or
    // nothing.
    Q_PROPERTY(QVariant SelectedItem READ SelectedItemValue WRITE SetSelectedItemValue NOTIFY SelectedItemChanged FINAL)
    Q_PROPERTY(QString PauseButtonText READ PauseButtonText NOTIFY PauseButtonTextChanged FINAL)
    Q_PROPERTY(QString PauseButtonIcon READ PauseButtonIcon NOTIFY PauseButtonIconChanged FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* RecentJobs READ RecentJobsModel CONSTANT FINAL)
    // The recent-job list's selection: the row it highlights.
    Q_PROPERTY(Quorvex::RecordSelectionBase* JobSelection READ JobSelectionObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* RefreshStatusCommand READ RefreshStatusCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* TogglePauseCommand READ TogglePauseCommand CONSTANT FINAL)

public:
    // The list shows at most this many jobs, in the server's order.
    static constexpr std::size_t MaxRecentJobs = 20;

    static const QString TimeFormat;
    static const QString PauseIconName;
    static const QString ResumeIconName;

    // refreshInterval: the period of the refresh while the page is shown.
    explicit DashboardViewModel(ApiClient& api, std::chrono::milliseconds refreshInterval = std::chrono::seconds {10},
                                QObject* parent = nullptr);
    ~DashboardViewModel() override;

    // Set by the shell: opens the job page at the job with the given key.
    std::function<void(const QString& jobKey)> OpenJobAction;

    // Hands out the field itself, not a copy: the reference shows the next value after a set and
    // ends with the view model, so code that suspends should take a copy.
    [[nodiscard]] const QString& SummaryText() const noexcept { return summaryText_; }
    void SetSummaryText(const QString& value);
    [[nodiscard]] bool HasWarnings() const noexcept { return hasWarnings_; }
    void SetHasWarnings(bool value);
    [[nodiscard]] bool IsConnected() const noexcept { return isConnected_; }
    void SetIsConnected(bool value);
    [[nodiscard]] const QString& Version() const noexcept { return version_; }
    void SetVersion(const QString& value);
    [[nodiscard]] int JobsToday() const noexcept { return jobsToday_; }
    void SetJobsToday(int value);
    [[nodiscard]] int DocumentsSent() const noexcept { return documentsSent_; }
    void SetDocumentsSent(int value);
    [[nodiscard]] int ErrorsToday() const noexcept { return errorsToday_; }
    void SetErrorsToday(int value);
    [[nodiscard]] int UnmatchedJobCount() const noexcept { return unmatchedJobCount_; }
    void SetUnmatchedJobCount(int value);
    [[nodiscard]] bool NoRecentJobs() const noexcept { return noRecentJobs_; }
    void SetNoRecentJobs(bool value);
    [[nodiscard]] bool Paused() const noexcept { return paused_; }
    void SetPaused(bool value);
    // The typed form for C++ callers. QML gets the same selection through SelectedItemValue, as a
    // QVariant, because it has no notion of std::optional.
    [[nodiscard]] const std::optional<Core::JobSummary>& SelectedItem() const noexcept { return selectedItem_; }
    void SetSelectedItem(const std::optional<Core::JobSummary>& value);
    [[nodiscard]] QVariant SelectedItemValue() const;
    void SetSelectedItemValue(const QVariant& value);

    // No field stores the caption or the icon name, so whatever changes their result must also
    // emit PauseButtonTextChanged and PauseButtonIconChanged; otherwise QML bindings keep the old
    // button.
    [[nodiscard]] QString PauseButtonText() const;
    [[nodiscard]] QString PauseButtonIcon() const;

    // One list in two forms: the typed reference serves C++, the base pointer serves QML, which
    // cannot name a template type in a property. The address never changes, as the CONSTANT
    // property requires.
    [[nodiscard]] ObservableRecordList<Core::JobSummary>& RecentJobs() noexcept { return recentJobs_; }
    [[nodiscard]] RecordListModelBase* RecentJobsModel() noexcept { return &recentJobs_; }
    [[nodiscard]] RecordSelection<Core::JobSummary>& JobSelection() noexcept { return jobSelection_; }
    [[nodiscard]] RecordSelectionBase* JobSelectionObject() noexcept { return &jobSelection_; }

    // Backed by a pointer that starts out null. The property is CONSTANT and has no signal, so
    // repeated calls have to give the same object.
    [[nodiscard]] AsyncCommand* RefreshStatusCommand();
    [[nodiscard]] AsyncCommand* TogglePauseCommand();

    // Loads once, then starts the refresh.
    QCoro::Task<> OnPageShownAsync() override;
    // Stops the refresh.
    void OnPageHidden() override;

    // Fetches the status and the recent jobs; reports its own failures in
    // the page and never fails.
    QCoro::Task<> LoadAsync();
    QCoro::Task<> TogglePauseAsync();
    QCoro::Task<> PauseOrResumeAsync();

    // Whether the periodic refresh runs.
    [[nodiscard]] bool IsRefreshActive() const { return timer_.isActive(); }

Q_SIGNALS:
    // The signals carry no value: a receiver calls the getter, so the field must already hold the
    // new value when its signal goes out.
    void SummaryTextChanged();
    void HasWarningsChanged();
    void IsConnectedChanged();
    void VersionChanged();
    void JobsTodayChanged();
    void DocumentsSentChanged();
    void ErrorsTodayChanged();
    void UnmatchedJobCountChanged();
    void NoRecentJobsChanged();
    void PausedChanged();
    void SelectedItemChanged();
    void PauseButtonTextChanged();
    void PauseButtonIconChanged();

private:
    void OnTimerTick();
    void OnSelectedItemChanged(const std::optional<Core::JobSummary>& item);
    // Static, so the text depends on the given status alone and not on what the page holds at that
    // moment.
    [[nodiscard]] static QString BuildSummary(const Core::ServiceStatus& status);

    // Held by reference, not owned: the client must outlive this object.
    ApiClient& api_;
    // A member, so it is destroyed with the view model and cannot tick after it.
    QTimer timer_;
    bool shown_ = false;

    QString summaryText_;
    bool hasWarnings_ = false;
    bool isConnected_ = false;
    QString version_;
    // The counts start at zero so that bindings read defined values before the first reply.
    int jobsToday_ = 0;
    int documentsSent_ = 0;
    int errorsToday_ = 0;
    int unmatchedJobCount_ = 0;
    // Starts out true to agree with recentJobs_, which starts out empty.
    bool noRecentJobs_ = true;
    bool paused_ = false;
    // A copy of the job rather than a row number or pointer, so it stays readable when the list is
    // refilled.
    std::optional<Core::JobSummary> selectedItem_;
    // Members are destroyed in reverse order, so the selection that refers to this list goes
    // before the list does.
    ObservableRecordList<Core::JobSummary> recentJobs_;
    // After the list and the selected job it follows.
    RecordSelection<Core::JobSummary> jobSelection_;
    AsyncCommand* refreshStatusCommand_ = nullptr;
    AsyncCommand* togglePauseCommand_ = nullptr;
};

} // namespace Quorvex
