#pragma once

#include "app/viewmodels/LoadState.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ViewModelRoot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace Quorvex {

class Question;

// Thrown by PageViewModelBase::Guard when the page was deleted while its
// work waited: it unwinds the page's coroutines without touching the page,
// and the page's runners end quietly on it.
class PageGone final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "the page is gone"; }
};

// Base of the page view models: the page's status line, its busy flag, the
// hooks the shell calls when the page is shown or hidden, and the runners
// through which page work executes.
//
// Page work is written as coroutines that wait through Guard: each wait
// comes back only while the page exists, so code after a wait never checks
// for a deleted page. Work is started through Run or RunAsync, which drop it
// quietly once the page is gone and route its failures to the page.
class PageViewModelBase : public ViewModelRoot {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class of the page view models")
    Q_PROPERTY(QString StatusMessage READ StatusMessage NOTIFY StatusMessageChanged FINAL)
    Q_PROPERTY(bool HasError READ HasError NOTIFY HasErrorChanged FINAL)
    Q_PROPERTY(bool HasSuccess READ HasSuccess NOTIFY HasSuccessChanged FINAL)
    Q_PROPERTY(bool IsBusy READ IsBusy NOTIFY IsBusyChanged FINAL)
    // Where what the page mainly shows from the server stands (its list, its
    // figures); pages with further parts have a state for each.
    Q_PROPERTY(Quorvex::LoadState* Load READ LoadObject CONSTANT FINAL)

public:
    // The work of a command: started by RunAsync, which awaits it.
    using Work = std::function<QCoro::Task<>()>;
    // The work of a load: applies what the server sends only while its
    // ticket is current.
    using LoadWork = std::function<QCoro::Task<>(LoadState::Ticket ticket)>;
    // The text a load's failure shows, from the error text.
    using LoadFailureText = std::function<QString(const QString& errorText)>;
    // Shows a failure of the work somewhere on the page.
    using FailureReport = std::function<void(const std::exception_ptr& failure)>;
    enum class Outcome { Succeeded, Failed, PageGone };

    explicit PageViewModelBase(QObject* parent = nullptr);
    ~PageViewModelBase() override;

    [[nodiscard]] const QString& StatusMessage() const noexcept { return statusMessage_; }
    void SetStatusMessage(const QString& value);
    [[nodiscard]] bool HasError() const noexcept { return hasError_; }
    void SetHasError(bool value);
    [[nodiscard]] bool HasSuccess() const noexcept { return hasSuccess_; }
    void SetHasSuccess(bool value);
    [[nodiscard]] bool IsBusy() const noexcept { return isBusy_; }
    void SetIsBusy(bool value);
    [[nodiscard]] LoadState& Load() noexcept { return load_; }
    [[nodiscard]] const LoadState& Load() const noexcept { return load_; }
    [[nodiscard]] LoadState* LoadObject() noexcept { return &load_; }

    // The server address named in error texts, one value for every page.
    [[nodiscard]] static QString ServerUrl();
    static void SetServerUrl(const QString& value);

    // Where the page reports the outcome of each server call (the pane's
    // connection indicator); none: nowhere.
    void SetConnection(ServerConnection* connection);
    [[nodiscard]] ServerConnection* Connection() const noexcept { return connection_; }

    // Called by the shell when another page becomes the selected page.
    virtual void OnPageHidden();
    // Called by the shell each time the page becomes the selected page; the
    // shell does not await the task.
    virtual QCoro::Task<> OnPageShownAsync();
    // Asked by the shell before another page is shown: true when the page
    // may be left at once. Otherwise the page has asked the person (work of
    // theirs would be lost) and runs leave once they agree. The base has
    // nothing to lose.
    virtual bool RequestLeave(std::function<void()> leave);

    // Sets the status line. An empty or null message clears it: both flags
    // become false whatever isError says. The message may hold the server's
    // words: it is cut as every shown server text is (ShownText).
    void SetStatus(const QString& message, bool isError);

    // Runs work with the busy flag set; the flag stays set until every run
    // has ended. Success shows successMessage when one is given (else the
    // status line stays as the work left it); any failure shows its error
    // text, or goes to report when one is given. The returned task never
    // fails.
    QCoro::Task<> RunAsync(Work work, std::optional<QString> successMessage = std::nullopt, FailureReport report = {});

    // Runs a load of what the page shows from the server through the
    // runner: the state is loading meanwhile, then loaded, or failed with
    // the failure's text, which the status line shows as well (through
    // failureText when given). Only the load whose ticket is current changes
    // the state. Never fails.
    QCoro::Task<> RunLoadAsync(LoadState& state, LoadWork fetch, LoadFailureText failureText = {});

    // Runs work as the page's own, without the busy flag: a failure goes to
    // report while the page exists (without report it is dropped: for work
    // that reports its own failures); once the page is gone the work is
    // dropped and nothing of the page is touched. Never fails.
    QCoro::Task<Outcome> Run(Work work, FailureReport report = {});

    // Awaits task; comes back only while the page still exists, and throws
    // PageGone otherwise (also in place of the task's own failure).
    template <class T> QCoro::Task<T> Guard(QCoro::Task<T> task);
    // The same for a call to the server, whose outcome also goes to the
    // connection indicator.
    template <class T> QCoro::Task<T> Ask(QCoro::Task<T> call);

    // Lets the user pick a file and gives its whole text; none when the user
    // cancels, the page is gone, or the file cannot be read (then the status
    // line says why rather than the failure being lost).
    QCoro::Task<std::optional<QString>> OpenFileTextAsync(QString title);

    // Puts the question to the person and gives their answer: false also
    // when the page went while it was open.
    QCoro::Task<bool> ConfirmAsync(Question& question, QString title, QString text);

Q_SIGNALS:
    void StatusMessageChanged();
    void HasErrorChanged();
    void HasSuccessChanged();
    void IsBusyChanged();

private:
    [[nodiscard]] static bool IsPageGone(const std::exception_ptr& failure);
    // A server call ended (failure: none when it succeeded).
    void NoteCall(const std::exception_ptr& failure);
    QCoro::Task<Outcome> RunCountedAsync(Work work, std::optional<QString> successMessage, FailureReport report);
    // Guard, and Ask when serverCall.
    template <class T> QCoro::Task<T> AwaitWhilePresent(QCoro::Task<T> task, bool serverCall);
    // After a guarded wait: PageGone when the page went meanwhile, else the
    // awaited task's own failure, if any. serverCall: the wait was for a
    // server call, whose outcome goes to the connection indicator first.
    static void Resume(const QPointer<PageViewModelBase>& self, const std::exception_ptr& failure, bool serverCall);

    QString statusMessage_;
    bool hasError_ = false;
    bool hasSuccess_ = false;
    bool isBusy_ = false;
    int running_ = 0;
    LoadState load_;
    QPointer<ServerConnection> connection_;
};

template <class T> QCoro::Task<T> PageViewModelBase::Guard(QCoro::Task<T> task)
{
    return AwaitWhilePresent(std::move(task), false);
}

template <class T> QCoro::Task<T> PageViewModelBase::Ask(QCoro::Task<T> call)
{
    return AwaitWhilePresent(std::move(call), true);
}

template <class T> QCoro::Task<T> PageViewModelBase::AwaitWhilePresent(QCoro::Task<T> task, bool serverCall)
{
    const QPointer<PageViewModelBase> self(this);
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        Resume(self, failure, serverCall);
    } else {
        std::optional<T> result;
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        Resume(self, failure, serverCall);
        co_return std::move(*result);
    }
}

} // namespace Quorvex
