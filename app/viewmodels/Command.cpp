/*
 * Stores one operation taking a QVariant and runs it synchronously on the caller's thread.
 */
#include "app/viewmodels/Command.h"

namespace Quorvex {

Command::Command(QObject* owner, std::function<void(const QVariant&)> operation)
    : QObject(owner)
    , operation_(std::move(operation))
{
}

Command* Command::Create(QObject* owner, std::function<void()> operation)
{
    // The wrapper drops the parameter, so both kinds of command share one stored signature.
    return new Command(owner, [operation = std::move(operation)](const QVariant&) { operation(); });
}

bool Command::CanExecute(const QVariant&) const
{
    return true;
}

void Command::Execute(const QVariant& parameter)
{
    operation_(parameter);
}

} // namespace Quorvex
