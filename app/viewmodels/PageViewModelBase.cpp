/*
 * Runs a page's work as coroutines and turns the outcome into its status line, busy flag, load
 * state and connection reports. The runners build on Run, which catches what the work throws and
 * gives an Outcome instead; RunCountedAsync adds the busy count, and RunLoadAsync a ticket that
 * lets only the current load change its state. Waits through Guard or Ask end in Resume, which
 * throws PageGone once the page is deleted.
 */
#include "app/viewmodels/PageViewModelBase.h"

#include "app/services/FileDialogs.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/Question.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ShownText.h"

#include <exception>

namespace Quorvex {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
QString& ClassServerUrl()
{
    static QString url;
    return url;
}

} // namespace

PageViewModelBase::PageViewModelBase(QObject* parent)
    : ViewModelRoot(parent)
    , load_(this)
{
}

PageViewModelBase::~PageViewModelBase() = default;

void PageViewModelBase::SetStatusMessage(const QString& value)
{
    SetProperty(statusMessage_, value, QUORVEX_NOTIFIER(PageViewModelBase, StatusMessage));
}

void PageViewModelBase::SetHasError(bool value)
{
    SetProperty(hasError_, value, QUORVEX_NOTIFIER(PageViewModelBase, HasError));
}

void PageViewModelBase::SetHasSuccess(bool value)
{
    SetProperty(hasSuccess_, value, QUORVEX_NOTIFIER(PageViewModelBase, HasSuccess));
}

void PageViewModelBase::SetIsBusy(bool value)
{
    SetProperty(isBusy_, value, QUORVEX_NOTIFIER(PageViewModelBase, IsBusy));
}

QString PageViewModelBase::ServerUrl()
{
    return ClassServerUrl();
}

// Error texts read the address when they are built, so a change leaves a message already shown as
// it is.
void PageViewModelBase::SetServerUrl(const QString& value)
{
    ClassServerUrl() = value;
}

void PageViewModelBase::SetConnection(ServerConnection* connection)
{
    connection_ = connection;
}

void PageViewModelBase::NoteCall(const std::exception_ptr& failure)
{
    if (connection_ == nullptr) {
        return;
    }
    if (!failure) {
        connection_->ReportReply();
    } else if (!IsPageGone(failure)) {
        connection_->ReportFailure(failure, ServerUrl());
    }
}

void PageViewModelBase::OnPageHidden() { }

QCoro::Task<> PageViewModelBase::OnPageShownAsync()
{
    co_return;
}

// Gives true without calling leave: the caller goes on by itself, and leave is for pages that
// answer false.
bool PageViewModelBase::RequestLeave(std::function<void()>)
{
    return true;
}

void PageViewModelBase::SetStatus(const QString& message, bool isError)
{
    SetStatusMessage(ShownText::Cut(message));
    SetHasError(isError && !message.isEmpty());
    SetHasSuccess(!isError && !message.isEmpty());
}

void PageViewModelBase::Resume(const QPointer<PageViewModelBase>& self, const std::exception_ptr& failure,
                               bool serverCall)
{
    // Tested before anything else: this function is static because the page may no longer exist,
    // and PageGone takes the place of the task's own failure.
    if (!self) {
        throw PageGone();
    }
    if (serverCall) {
        self->NoteCall(failure);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// The type of a held exception shows only by throwing it again. failure must not be null, so
// callers test that first.
bool PageViewModelBase::IsPageGone(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PageGone&) {
        return true;
    } catch (...) {
        return false;
    }
}

QCoro::Task<PageViewModelBase::Outcome> PageViewModelBase::Run(Work work, FailureReport report)
{
    const QPointer<PageViewModelBase> self(this);
    std::exception_ptr failure;
    try {
        // Calling work may already throw, before it reaches its first wait.
        co_await work();
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the report, which may hold a bare pointer to the page.
    if (!self || (failure && IsPageGone(failure))) {
        co_return Outcome::PageGone;
    }
    if (failure) {
        if (report) {
            report(failure);
        }
        co_return Outcome::Failed;
    }
    co_return Outcome::Succeeded;
}

QCoro::Task<> PageViewModelBase::RunAsync(Work work, std::optional<QString> successMessage, FailureReport report)
{
    auto running = RunCountedAsync(std::move(work), std::move(successMessage), std::move(report));
    co_await std::move(running);
}

QCoro::Task<PageViewModelBase::Outcome>
PageViewModelBase::RunCountedAsync(Work work, std::optional<QString> successMessage, FailureReport report)
{
    // Counted: with runs overlapping, the page stays busy until the last ends.
    ++running_;
    SetIsBusy(true);
    if (!report) {
        // May capture this directly, since Run calls the report only while the page exists.
        report = [this](const std::exception_ptr& failure) {
            SetStatus(ErrorText::Describe(failure, ServerUrl()), true);
        };
    }
    auto running = Run(std::move(work), std::move(report));
    const Outcome outcome = co_await std::move(running);
    // Returns before any member is touched, because the page may have been deleted during the
    // wait.
    if (outcome == Outcome::PageGone) {
        co_return outcome;
    }
    if (outcome == Outcome::Succeeded && successMessage) {
        SetStatus(*successMessage, false);
    }
    // Two overlapping runs count to 2; the first to end leaves 1 and the page busy, the second
    // reaches 0 and clears the flag.
    if (--running_ == 0) {
        SetIsBusy(false);
    }
    co_return outcome;
}

QCoro::Task<> PageViewModelBase::RunLoadAsync(LoadState& state, LoadWork fetch, LoadFailureText failureText)
{
    const QPointer<LoadState> guardedState(&state);
    // The failure of this part's last load, as the status line shows it.
    const QString earlierFailure = state.HasFailed() ? state.ErrorText() : QString();
    const LoadState::Ticket ticket = state.Begin();
    Work work = [fetch = std::move(fetch), ticket] { return fetch(ticket); };
    FailureReport report = [this, guardedState, ticket, failureText](const std::exception_ptr& failure) {
        const QString described = ErrorText::Describe(failure, ServerUrl());
        const QString text = failureText ? failureText(described) : described;
        // When a newer load has taken over, the failure of the older one changes neither the state
        // nor the status line.
        if (guardedState && guardedState->IsCurrent(ticket)) {
            guardedState->Fail(ticket, text);
            SetStatus(text, true);
        }
    };
    auto running = RunCountedAsync(std::move(work), std::nullopt, std::move(report));
    const Outcome outcome = co_await std::move(running);
    if (outcome == Outcome::Succeeded && guardedState && guardedState->IsCurrent(ticket)) {
        guardedState->Succeed(ticket);
        // The part loads now: its earlier failure no longer stands.
        if (HasError() && !earlierFailure.isEmpty() && StatusMessage() == earlierFailure) {
            SetStatus(QString(), false);
        }
    }
}

QCoro::Task<std::optional<QString>> PageViewModelBase::OpenFileTextAsync(QString title)
{
    std::optional<QString> text;
    // The work writes to a local of this coroutine, which stays alive because the task is awaited
    // below.
    auto picking =
        Run([&text, title]() -> QCoro::Task<> { text = co_await FileDialogs::OpenFileAsync(title); },
            [this](const std::exception_ptr& failure) { SetStatus(ErrorText::Describe(failure, ServerUrl()), true); });
    const Outcome outcome = co_await std::move(picking);
    co_return outcome == Outcome::Succeeded ? text : std::nullopt;
}

QCoro::Task<bool> PageViewModelBase::ConfirmAsync(Question& question, QString title, QString text)
{
    bool yes = false;
    // Without a report, a failed question is dropped and counts as a no. If the page goes while it
    // is open, Guard throws PageGone and the outcome is not Succeeded either.
    auto asking = Run([&]() -> QCoro::Task<> {
        auto answer = Guard(question.AskAsync(title, text));
        yes = co_await std::move(answer);
    });
    const Outcome outcome = co_await std::move(asking);
    co_return outcome == Outcome::Succeeded&& yes;
}

} // namespace Quorvex
