/*
 * Keeps a page's status line and busy flag, and turns exceptions from page work into status text.
 * RunAsync and OpenFileTextAsync share one pattern: they capture an exception, check that the page
 * still exists, and only then write to it through SetStatus. The server address used in those
 * texts is one value shared by every page.
 */
#include "app/viewmodels/PageViewModelBase.h"

#include "app/services/FileDialogs.h"
#include "app/viewmodels/ErrorText.h"

#include <QtCore/QPointer>

#include <exception>

namespace Quorvex {

namespace {

QString& ClassServerUrl()
{
    // Built on the first call, so its use does not depend on the order in which other source files
    // initialise their static objects.
    static QString url;
    return url;
}

} // namespace

PageViewModelBase::PageViewModelBase(QObject* parent) : ViewModelRoot(parent) {}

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

void PageViewModelBase::OnPageHidden() {}

QCoro::Task<> PageViewModelBase::OnPageShownAsync()
{
    co_return;
}

void PageViewModelBase::SetStatus(const QString& message, bool isError)
{
    SetStatusMessage(message);
    SetHasError(isError && !message.isEmpty());
    SetHasSuccess(!isError && !message.isEmpty());
}

QCoro::Task<> PageViewModelBase::RunAsync(Work work, std::optional<QString> successMessage)
{
    // The page may be destroyed while the work waits. The pointer then becomes null, and no member
    // may be touched after the wait until it has been checked.
    QPointer<PageViewModelBase> self(this);
    SetIsBusy(true);
    std::exception_ptr failure;
    try {
        // Calling work may already throw, before it reaches its first wait.
        co_await work();
    } catch (...) {
        // Only stored here, because writing the status at this point could touch a destroyed page.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        SetStatus(ErrorText::Describe(failure, ServerUrl()), true);
    } else if (successMessage) {
        SetStatus(*successMessage, false);
    }
    SetIsBusy(false);
}

QCoro::Task<std::optional<QString>> PageViewModelBase::OpenFileTextAsync(QString title)
{
    QPointer<PageViewModelBase> self(this);
    std::optional<QString> text;
    std::exception_ptr failure;
    try {
        text = co_await FileDialogs::OpenFileAsync(title);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (failure) {
        SetStatus(ErrorText::Describe(failure, ServerUrl()), true);
        co_return std::nullopt;
    }
    co_return text;
}

} // namespace Quorvex
