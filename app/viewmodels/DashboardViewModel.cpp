/*
 * Shows the server's status and recent jobs on the dashboard and keeps them fresh while the page
 * is shown. Showing the page loads once and then starts a timer, whose ticks load again; the
 * refresh command and a finished pause or resume use the same load. Each load takes a ticket and
 * checks it after every answer, so an overtaken load changes nothing more. The state found by the
 * last load also decides whether the toggle pauses or resumes. Picking a job passes its key to
 * OpenJobAction.
 */
#include "app/viewmodels/DashboardViewModel.h"

#include "app/services/ApiClient.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ShownText.h"

#include <QtCore/QTime>

#include <exception>
#include <utility>

namespace Quorvex {

const QString DashboardViewModel::TimeFormat = QStringLiteral("HH:mm:ss");
const QString DashboardViewModel::PauseIconName = QStringLiteral("pause");
const QString DashboardViewModel::ResumeIconName = QStringLiteral("resume");

DashboardViewModel::DashboardViewModel(ApiClient& api, std::chrono::milliseconds refreshInterval, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , summaryText_(tr("Waiting for the first status..."))
    , version_(tr("-"))
    , recentJobs_(this)
    , jobSelection_(this, recentJobs_, &DashboardViewModel::selectedItem_, &DashboardViewModel::SetSelectedItem,
                    &DashboardViewModel::SelectedItemChanged)
{
    // The timer is only configured here; it does not run until the page is shown and its first
    // load has ended.
    timer_.setInterval(refreshInterval);
    connect(&timer_, &QTimer::timeout, this, &DashboardViewModel::OnTimerTick);
    Load().Follow(api_);
}

DashboardViewModel::~DashboardViewModel() = default;

void DashboardViewModel::SetSummaryText(const QString& value)
{
    // Holds the server's words (its version, uptime, last error).
    SetProperty(summaryText_, ShownText::Cut(value), QUORVEX_NOTIFIER(DashboardViewModel, SummaryText));
}

void DashboardViewModel::SetHasWarnings(bool value)
{
    SetProperty(hasWarnings_, value, QUORVEX_NOTIFIER(DashboardViewModel, HasWarnings));
}

void DashboardViewModel::SetIsConnected(bool value)
{
    SetProperty(isConnected_, value, QUORVEX_NOTIFIER(DashboardViewModel, IsConnected));
}

void DashboardViewModel::SetVersion(const QString& value)
{
    SetProperty(version_, ShownText::Cut(value), QUORVEX_NOTIFIER(DashboardViewModel, Version));
}

void DashboardViewModel::SetJobsToday(int value)
{
    SetProperty(jobsToday_, value, QUORVEX_NOTIFIER(DashboardViewModel, JobsToday));
}

void DashboardViewModel::SetDocumentsSent(int value)
{
    SetProperty(documentsSent_, value, QUORVEX_NOTIFIER(DashboardViewModel, DocumentsSent));
}

void DashboardViewModel::SetErrorsToday(int value)
{
    SetProperty(errorsToday_, value, QUORVEX_NOTIFIER(DashboardViewModel, ErrorsToday));
}

void DashboardViewModel::SetUnmatchedJobCount(int value)
{
    SetProperty(unmatchedJobCount_, value, QUORVEX_NOTIFIER(DashboardViewModel, UnmatchedJobCount));
}

void DashboardViewModel::SetNoRecentJobs(bool value)
{
    SetProperty(noRecentJobs_, value, QUORVEX_NOTIFIER(DashboardViewModel, NoRecentJobs));
}

void DashboardViewModel::SetPaused(bool value)
{
    // The button's text and icon are computed from paused_ and have no setter of their own, so
    // their notifiers must go along with this one or the view would keep the old label.
    SetProperty(
        paused_, value, QUORVEX_NOTIFIER(DashboardViewModel, Paused),
        {QUORVEX_NOTIFIER(DashboardViewModel, PauseButtonText), QUORVEX_NOTIFIER(DashboardViewModel, PauseButtonIcon)});
}

void DashboardViewModel::SetSelectedItem(const std::optional<Core::JobSummary>& value)
{
    // The last argument is the hook that opens the picked job, which ties opening to the selection
    // itself rather than to a click handler.
    SetProperty(selectedItem_, value, QUORVEX_NOTIFIER(DashboardViewModel, SelectedItem), {},
                [this](const std::optional<Core::JobSummary>& item) { OnSelectedItemChanged(item); });
}

QVariant DashboardViewModel::SelectedItemValue() const
{
    return jobSelection_.SelectedVariant();
}

void DashboardViewModel::SetSelectedItemValue(const QVariant& value)
{
    jobSelection_.SelectVariant(value);
}

QString DashboardViewModel::PauseButtonText() const
{
    return paused_ ? tr("Resume processing") : tr("Pause processing");
}

QString DashboardViewModel::PauseButtonIcon() const
{
    return paused_ ? ResumeIconName : PauseIconName;
}

AsyncCommand* DashboardViewModel::RefreshStatusCommand()
{
    return AsyncCommand::Lazy(refreshStatusCommand_, this, &DashboardViewModel::LoadAsync);
}

AsyncCommand* DashboardViewModel::TogglePauseCommand()
{
    return AsyncCommand::Lazy(togglePauseCommand_, this, &DashboardViewModel::TogglePauseAsync);
}

QCoro::Task<> DashboardViewModel::OnPageShownAsync()
{
    // Set before the first wait, so that a hide arriving during the load can clear it again and be
    // noticed afterwards.
    shown_ = true;
    auto showing = Run([this]() -> QCoro::Task<> {
        co_await Guard(LoadAsync());
        // Hidden again while the first load ran: no refresh for a page nobody sees.
        if (shown_) {
            // Starting a QTimer that already runs restarts its interval, so showing the page twice
            // does not double the refreshes.
            timer_.start();
        }
    });
    co_await std::move(showing);
}

void DashboardViewModel::OnPageHidden()
{
    // Stopping the timer alone would not be enough: during the first load it has not started yet,
    // and the flag is what keeps it from starting later. A load already under way is not cancelled
    // here.
    shown_ = false;
    timer_.stop();
}

void DashboardViewModel::OnTimerTick()
{
    // A slow server is not asked again before it has answered: a tick while
    // a load waits starts nothing.
    if (!Load().IsLoading()) {
        (void)LoadAsync();
    }
}

QString DashboardViewModel::BuildSummary(const Core::ServiceStatus& status)
{
    // Paused is tested first, so a paused server that also reports its service as not running gets
    // the paused text.
    if (status.Paused) {
        return tr("Processing is paused.");
    }
    if (!status.ServiceRunning) {
        return tr("Service not running, version %1: %2").arg(ToQString(status.Version), ToQString(status.LastError));
    }
    // All values go into one arg() call, because chained calls would also replace a %2 that
    // happens to stand in the server's own text. With uptime "2h" and 3 profiles at 14:05:09 the
    // result is "2h | 3 active profiles, updated at 14:05:09". The time comes from this machine's
    // clock, not from the server.
    return tr("%1 | %2 active profiles, updated at %3")
        .arg(ToQString(status.Uptime), QString::number(status.ActiveProfiles),
             QTime::currentTime().toString(TimeFormat));
}

QCoro::Task<> DashboardViewModel::LoadAsync()
{
    // Taken before the first request, so starting a load makes it the current one even while an
    // older one still waits for its answer.
    const LoadState::Ticket ticket = Load().Begin();
    auto loading = Run(
        [this, ticket]() -> QCoro::Task<> {
            const auto status = co_await Ask(api_.GetStatusAsync());
            // A later load (or another server) has taken over.
            if (!Load().IsCurrent(ticket)) {
                co_return;
            }
            // No status came back, though nothing was thrown: the load is given up without
            // touching the shown values or reporting an error.
            if (!status) {
                Load().Abandon(ticket);
                co_return;
            }
            if (Connection() != nullptr) {
                Connection()->ReportStatus(*status);
            }
            // The status is shown before the jobs are requested, so a slow job list does not hold
            // back the figures.
            SetVersion(ToQString(status->Version));
            SetIsConnected(status->ServiceRunning);
            SetPaused(status->Paused);
            SetHasWarnings(status->HasWarnings);
            SetSummaryText(BuildSummary(*status));
            SetJobsToday(status->JobsToday);
            SetDocumentsSent(status->DocumentsSent);
            SetErrorsToday(status->ErrorsToday);
            SetUnmatchedJobCount(status->UnmatchedJobCount);

            // Only the jobs shown come back (at most MaxRecentJobs), and only
            // they are decoded.
            auto jobs = co_await Ask(api_.GetRecentJobsAsync({}, MaxRecentJobs));
            // The second wait gives another load time to start, so the ticket is checked again
            // before the list is replaced.
            if (!Load().IsCurrent(ticket)) {
                co_return;
            }
            // A picked job that is listed again stays picked; one that is not is
            // no longer selected.
            jobSelection_.Refill(std::move(jobs));
            // Read after the refill, since it describes the new list.
            SetNoRecentJobs(recentJobs_.IsEmpty());
            // Clears the error text that an earlier failed load may have left.
            SetStatus(QString(), false);
            Load().Succeed(ticket);
        },
        [this, ticket](const std::exception_ptr& failure) {
            // A late failure of an overtaken load must not mark the page offline over the newer
            // load's result.
            if (!Load().IsCurrent(ticket)) {
                return;
            }
            // This also covers a failed job request, which comes after the status was applied: the
            // connected flag and version set moments before are replaced here.
            SetIsConnected(false);
            SetVersion(tr("offline"));
            SetSummaryText(tr("No connection to the server."));
            const QString text = ErrorText::Describe(failure, api_.ServerUrlText());
            SetStatus(text, true);
            // The figures and jobs of the last good load stay, marked as such.
            Load().Fail(ticket, text);
        });
    co_await std::move(loading);
}

QCoro::Task<> DashboardViewModel::TogglePauseAsync()
{
    // Pause or resume follows the state the last load found; after a failed
    // load nobody knows which of the two the server is in.
    if (!Load().IsLoaded()) {
        SetStatus(tr("The server's state is not known: refresh the dashboard before pausing or resuming."), true);
        co_return;
    }
    // The choice between pausing and resuming is made inside the operation, from paused_ as it is
    // when that starts.
    co_await RunAsync([this] { return PauseOrResumeAsync(); });
}

QCoro::Task<> DashboardViewModel::PauseOrResumeAsync()
{
    if (paused_) {
        co_await Ask(api_.ResumeProcessingAsync());
    } else {
        co_await Ask(api_.PauseProcessingAsync());
    }
    // paused_ is not flipped by hand; the button changes once this load has read the server's
    // state. It also takes a new ticket, so a status requested before the pause and answered late
    // is ignored.
    co_await LoadAsync();
}

void DashboardViewModel::OnSelectedItemChanged(const std::optional<Core::JobSummary>& item)
{
    // A cleared selection opens nothing, which matters when a refill drops the picked job. Without
    // an action set, picking a job only selects it.
    if (item && OpenJobAction) {
        OpenJobAction(ToQString(item->JobKey));
    }
}

} // namespace Quorvex
