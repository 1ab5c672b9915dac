#pragma once

#include "app/services/RequestTimeoutException.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <vector>

namespace Quorvex {

namespace WorkerThreadsDetail {

// Wakes the coroutine that waits for work on a worker thread; lives on the
// waiting thread, in the waiting coroutine's frame.
class Waker final : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void Woken();
};

// One piece of work and its waiter, shared by both threads.
struct Wait final {
    std::mutex Lock;
    // All guarded by Lock.
    Waker* Waiting {}; // while the coroutine waits
    bool Done {}; // the work has ended, its result is stored
    bool Closed {}; // the owner went: the wait ends without the result
    bool Cancelled {}; // the caller's token fired

    // Marks one of the flags under the lock and wakes the waiter; from any
    // thread.
    void Set(bool Wait::*flag);
};

// Runs work on the worker threads, then marks wait done.
void Start(std::shared_ptr<Wait> wait, std::function<void()> work);

// Waits until the work is done; throws RequestTimeoutException when the
// wait was closed or cancelled first.
QCoro::Task<void> Await(std::shared_ptr<Wait> wait, std::stop_token cancellation);

} // namespace WorkerThreadsDetail

// The client's worker threads: work that would hold the UI thread up
// (decoding a large reply, flushing a saved file to disk) runs there, and
// the coroutine that waits for it resumes on its own thread with the
// result, moved whole. The work must touch nothing of the waiting thread:
// no QObject, nothing of Qt GUI; it gets its input by value.
//
// An instance keeps track of its waits so that its owner can end them at
// once when it goes (EndAll); the work itself runs on and its result is
// dropped.
class WorkerThreads final {
public:
    // Threads in the one pool all instances share: a page's reply and the
    // dashboard's refresh can decode at once; more would only compete with
    // the UI thread for the cores.
    static constexpr int ThreadCount = 2;

    WorkerThreads() = default;
    // Ends every wait still under way.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Runs work on a worker thread and gives its result, or rethrows its
    // failure, on the calling thread. Throws RequestTimeoutException when
    // the token fires or EndAll is called before the work is done.
    template <class T> QCoro::Task<T> RunAsync(std::function<T()> work, std::stop_token cancellation = {});

    // Ends every wait under way with RequestTimeoutException before it
    // returns (their coroutines resume within the call).
    void EndAll();

    // Work of any instance that has been started and has not ended yet. Once
    // it is zero, every result is on its way to its waiter as a posted
    // event; tests wait for this, with the replies, before they look.
    [[nodiscard]] static int Running() noexcept;

private:
    std::shared_ptr<WorkerThreadsDetail::Wait> Register();

    std::vector<std::weak_ptr<WorkerThreadsDetail::Wait>> waits_;
};

template <class T> QCoro::Task<T> WorkerThreads::RunAsync(std::function<T()> work, std::stop_token cancellation)
{
    static_assert(!std::is_void_v<T>, "the work gives a value");
    // Shared with the worker, which may finish after the wait has ended.
    struct Outcome final {
        std::optional<T> Value;
        std::exception_ptr Failure;
    };
    auto outcome = std::make_shared<Outcome>();
    auto wait = Register();
    WorkerThreadsDetail::Start(wait, [outcome, work = std::move(work)] {
        try {
            outcome->Value.emplace(work());
        } catch (...) {
            outcome->Failure = std::current_exception();
        }
    });
    // From here on nothing of this object is used: it may be gone.
    auto waiting = WorkerThreadsDetail::Await(std::move(wait), std::move(cancellation));
    co_await std::move(waiting);
    if (outcome->Failure) {
        std::rethrow_exception(outcome->Failure);
    }
    T value = std::move(*outcome->Value);
    co_return value;
}

} // namespace Quorvex
