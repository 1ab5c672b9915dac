#include "app/services/WorkerThreads.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <utility>

namespace Quorvex {

namespace WorkerThreadsDetail {

namespace {

std::atomic<int> running {0};

QThreadPool& Pool()
{
    // Never destroyed: work still running when the program ends is not
    // waited for, and no thread outlives a pool it refers to.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool();
        made->setMaxThreadCount(WorkerThreads::ThreadCount);
        return made;
    }();
    return *pool;
}

} // namespace

void Wait::Set(bool Wait::*flag)
{
    const std::lock_guard lock(Lock);
    this->*flag = true;
    if (Waiting != nullptr) {
        // Posted, not emitted here: the waiter may be about to suspend and
        // would miss a signal sent before it listens. It stays alive while
        // this is under way: it leaves the wait under the lock first.
        Waker* const waker = Waiting;
        QMetaObject::invokeMethod(
            waker, [waker] { Q_EMIT waker->Woken(); }, Qt::QueuedConnection);
    }
}

void Start(std::shared_ptr<Wait> wait, std::function<void()> work)
{
    running.fetch_add(1);
    Pool().start([wait = std::move(wait), work = std::move(work)]() mutable {
        work();
        // What the work held goes here, on the worker.
        work = nullptr;
        wait->Set(&Wait::Done);
        running.fetch_sub(1);
    });
}

QCoro::Task<void> Await(std::shared_ptr<Wait> wait, std::stop_token cancellation)
{
    Waker waker;
    // Destroyed before the waker: no thread wakes it after this.
    struct Leave final {
        Wait& From;
        ~Leave()
        {
            const std::lock_guard lock(From.Lock);
            From.Waiting = nullptr;
        }
    } leave {*wait};
    std::stop_callback onStop(cancellation, [wait] { wait->Set(&Wait::Cancelled); });
    for (;;) {
        bool closed = false;
        bool cancelled = false;
        bool done = false;
        {
            const std::lock_guard lock(wait->Lock);
            closed = wait->Closed;
            cancelled = wait->Cancelled;
            done = wait->Done;
            wait->Waiting = &waker;
        }
        if (closed) {
            throw RequestTimeoutException("The request was cancelled: its client was closed.");
        }
        if (cancelled) {
            throw RequestTimeoutException("The request was cancelled.");
        }
        if (done) {
            co_return;
        }
        co_await qCoro(&waker, &Waker::Woken);
    }
}

} // namespace WorkerThreadsDetail

int WorkerThreads::Running() noexcept
{
    return WorkerThreadsDetail::running.load();
}

WorkerThreads::~WorkerThreads()
{
    EndAll();
}

std::shared_ptr<WorkerThreadsDetail::Wait> WorkerThreads::Register()
{
    std::erase_if(waits_, [](const std::weak_ptr<WorkerThreadsDetail::Wait>& wait) { return wait.expired(); });
    auto wait = std::make_shared<WorkerThreadsDetail::Wait>();
    waits_.push_back(wait);
    return wait;
}

void WorkerThreads::EndAll()
{
    const auto waits = std::exchange(waits_, {});
    for (const auto& entry : waits) {
        const auto wait = entry.lock();
        if (!wait) {
            continue;
        }
        WorkerThreadsDetail::Waker* waker = nullptr;
        {
            const std::lock_guard lock(wait->Lock);
            wait->Closed = true;
            waker = wait->Waiting;
        }
        if (waker != nullptr) {
            // Woken here and then, whether or not an event loop runs again.
            Q_EMIT waker->Woken();
            QCoreApplication::sendPostedEvents(waker, QEvent::MetaCall);
        }
    }
}

} // namespace Quorvex
