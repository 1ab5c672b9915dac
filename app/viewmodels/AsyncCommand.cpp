#include "app/viewmodels/AsyncCommand.h"

#include <QtCore/QPointer>

namespace Quorvex {

AsyncCommand::AsyncCommand(QObject* owner, std::function<QCoro::Task<>()> operation)
    : QObject(owner)
    , operation_(std::move(operation))
{
}

bool AsyncCommand::CanExecute(const QVariant&) const
{
    return !running_;
}

void AsyncCommand::Execute(const QVariant&)
{
    // The task runs on by itself; nothing needs its outcome.
    (void)ExecuteAsync();
}

QCoro::Task<> AsyncCommand::ExecuteAsync()
{
    if (running_) {
        co_return;
    }
    QPointer<AsyncCommand> self(this);
    SetRunning(true);
    try {
        co_await operation_();
    } catch (...) {
        // Page operations report their own failures; anything else must still
        // not reach the event loop.
    }
    if (self) {
        SetRunning(false);
    }
}

void AsyncCommand::SetRunning(bool running)
{
    if (running_ == running) {
        return;
    }
    running_ = running;
    Q_EMIT IsRunningChanged();
    Q_EMIT CanExecuteChanged();
}

} // namespace Quorvex
