#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>

namespace Quorvex {

// A synchronous command bound to one operation of its view model, optionally
// with a typed parameter. Created without an executability condition: it can
// always run. QML calls Execute(); a parameterless command ignores the
// parameter.
class Command final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("commands are created by their view model")

public:
    // A command that runs operation without a parameter.
    [[nodiscard]] static Command* Create(QObject* owner, std::function<void()> operation);

    // A command whose parameter is converted to T before operation runs; a
    // parameter that cannot be converted becomes a default T.
    template <class T>
    [[nodiscard]] static Command* CreateWithParameter(QObject* owner, std::function<void(T)> operation)
    {
        return new Command(
            owner, [operation = std::move(operation)](const QVariant& parameter) { operation(parameter.value<T>()); });
    }

    // The command property pattern: the command is created on the first read
    // and the same object is returned on every later read.
    template <class Factory> [[nodiscard]] static Command* Lazy(Command*& slot, Factory&& factory)
    {
        if (slot == nullptr) {
            slot = std::forward<Factory>(factory)();
        }
        return slot;
    }

    Q_INVOKABLE [[nodiscard]] bool CanExecute(const QVariant& parameter = {}) const;
    Q_INVOKABLE void Execute(const QVariant& parameter = {});

Q_SIGNALS:
    // Part of the command contract for views; never raised, as nothing can
    // make a command unavailable.
    void CanExecuteChanged();

private:
    Command(QObject* owner, std::function<void(const QVariant&)> operation);

    std::function<void(const QVariant&)> operation_;
};

} // namespace Quorvex
