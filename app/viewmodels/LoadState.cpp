/*
 * Keeps a running flag apart from the outcome of the last load that ended, so the earlier outcome
 * stays readable during a reload. Begin hands out a number, and the Succeed, Fail or Abandon that
 * ends the load must bring it back. Reset raises the same counter, which cuts off loads still
 * running.
 */
#include "app/viewmodels/LoadState.h"

#include "app/services/ApiClient.h"
#include "app/viewmodels/ShownText.h"

namespace Quorvex {

LoadState::LoadState(QObject* parent)
    : QObject(parent)
{
}

LoadState::~LoadState() = default;

void LoadState::Follow(ApiClient& api)
{
    disconnect(following_);
    following_ = connect(&api, &ApiClient::ServerUrlChanged, this, &LoadState::Reset);
}

LoadState::Phase LoadState::State() const noexcept
{
    if (loading_) {
        return Phase::Loading;
    }
    switch (outcome_) {
    case Outcome::Loaded:
        return Phase::Loaded;
    case Outcome::Failed:
        return Phase::Failed;
    case Outcome::None:
        break;
    }
    return Phase::NotLoaded;
}

LoadState::Ticket LoadState::Begin()
{
    // With tickets 1 and 2 both out, Succeed(1) changes nothing and loading_ stays true until
    // ticket 2 ends.
    ++current_;
    loading_ = true;
    Q_EMIT Changed();
    return current_;
}

void LoadState::Succeed(Ticket ticket)
{
    if (!IsCurrent(ticket)) {
        return;
    }
    // This also uses up the ticket: IsCurrent needs the flag set, so a second outcome for it is
    // ignored.
    loading_ = false;
    outcome_ = Outcome::Loaded;
    hasData_ = true;
    errorText_.clear();
    loadedAt_ = QDateTime::currentDateTime();
    Q_EMIT Changed();
}

void LoadState::Fail(Ticket ticket, const QString& errorText)
{
    if (!IsCurrent(ticket)) {
        return;
    }
    loading_ = false;
    outcome_ = Outcome::Failed;
    // hasData_ and loadedAt_ keep their values, so a failure after a good load makes IsStale true.
    errorText_ = ShownText::Cut(errorText);
    Q_EMIT Changed();
}

void LoadState::Abandon(Ticket ticket)
{
    if (!IsCurrent(ticket)) {
        return;
    }
    loading_ = false;
    Q_EMIT Changed();
}

void LoadState::Forget()
{
    if (!hasData_) {
        return;
    }
    hasData_ = false;
    Q_EMIT Changed();
}

void LoadState::Reset()
{
    // A new ticket number nobody holds: running loads no longer count.
    ++current_;
    loading_ = false;
    outcome_ = Outcome::None;
    hasData_ = false;
    errorText_.clear();
    loadedAt_ = QDateTime();
    Q_EMIT Changed();
}

} // namespace Quorvex
