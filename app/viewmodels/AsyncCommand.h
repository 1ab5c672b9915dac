#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>

namespace Quorvex {

// A command that runs an asynchronous operation of its view model. While an
// execution runs the command is not available again, so a double click does
// not send the same request twice; IsRunning tells the view.
class AsyncCommand final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("commands are created by their view model")
    Q_PROPERTY(bool IsRunning READ IsRunning NOTIFY IsRunningChanged FINAL)

public:
    AsyncCommand(QObject* owner, std::function<QCoro::Task<>()> operation);

    // The command property pattern: created on the first read, then kept.
    template <class Factory> [[nodiscard]] static AsyncCommand* Lazy(AsyncCommand*& slot, Factory&& factory)
    {
        if (slot == nullptr) {
            slot = std::forward<Factory>(factory)();
        }
        return slot;
    }

    // The same for the common case: a command that runs one member operation.
    template <class Owner>
    [[nodiscard]] static AsyncCommand* Lazy(AsyncCommand*& slot, Owner* owner, QCoro::Task<> (Owner::*operation)())
    {
        return Lazy(slot, [owner, operation] {
            return new AsyncCommand(owner, [owner, operation] { return (owner->*operation)(); });
        });
    }

    [[nodiscard]] bool IsRunning() const noexcept { return running_; }

    Q_INVOKABLE [[nodiscard]] bool CanExecute(const QVariant& parameter = {}) const;
    // Starts the operation and returns at once.
    Q_INVOKABLE void Execute(const QVariant& parameter = {});

    // Starts the operation and completes when it has ended; completes at once
    // when an execution is already running. Never fails: a failure that the
    // operation lets escape is dropped here rather than reaching the UI.
    QCoro::Task<> ExecuteAsync();

Q_SIGNALS:
    void IsRunningChanged();
    void CanExecuteChanged();

private:
    void SetRunning(bool running);

    std::function<QCoro::Task<>()> operation_;
    bool running_ = false;
};

} // namespace Quorvex
