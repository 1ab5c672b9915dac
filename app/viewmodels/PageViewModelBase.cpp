#include "app/viewmodels/PageViewModelBase.h"

#include "app/services/FileDialogs.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/Question.h"

#include <exception>

namespace Quorvex {

namespace {

QString& ClassServerUrl()
{
    static QString url;
    return url;
}

} // namespace

PageViewModelBase::PageViewModelBase(QObject* parent)
    : ViewModelRoot(parent)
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

void PageViewModelBase::SetServerUrl(const QString& value)
{
    ClassServerUrl() = value;
}

void PageViewModelBase::OnPageHidden() { }

QCoro::Task<> PageViewModelBase::OnPageShownAsync()
{
    co_return;
}

bool PageViewModelBase::RequestLeave(std::function<void()>)
{
    return true;
}

void PageViewModelBase::SetStatus(const QString& message, bool isError)
{
    SetStatusMessage(message);
    SetHasError(isError && !message.isEmpty());
    SetHasSuccess(!isError && !message.isEmpty());
}

void PageViewModelBase::Resume(const QPointer<PageViewModelBase>& self, const std::exception_ptr& failure)
{
    if (!self) {
        throw PageGone();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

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

QCoro::Task<> PageViewModelBase::RunAsync(Work work, std::optional<QString> successMessage)
{
    SetIsBusy(true);
    auto running = Run(std::move(work), [this](const std::exception_ptr& failure) {
        SetStatus(ErrorText::Describe(failure, ServerUrl()), true);
    });
    const Outcome outcome = co_await std::move(running);
    if (outcome == Outcome::PageGone) {
        co_return;
    }
    if (outcome == Outcome::Succeeded && successMessage) {
        SetStatus(*successMessage, false);
    }
    SetIsBusy(false);
}

QCoro::Task<std::optional<QString>> PageViewModelBase::OpenFileTextAsync(QString title)
{
    std::optional<QString> text;
    auto picking =
        Run([&text, title]() -> QCoro::Task<> { text = co_await FileDialogs::OpenFileAsync(title); },
            [this](const std::exception_ptr& failure) { SetStatus(ErrorText::Describe(failure, ServerUrl()), true); });
    const Outcome outcome = co_await std::move(picking);
    co_return outcome == Outcome::Succeeded ? text : std::nullopt;
}

QCoro::Task<bool> PageViewModelBase::ConfirmAsync(Question& question, QString title, QString text)
{
    bool yes = false;
    auto asking = Run([&]() -> QCoro::Task<> {
        auto answer = Guard(question.AskAsync(title, text));
        yes = co_await std::move(answer);
    });
    const Outcome outcome = co_await std::move(asking);
    co_return outcome == Outcome::Succeeded&& yes;
}

} // namespace Quorvex
