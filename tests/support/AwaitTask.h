#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Quorvex::Testing {

// The default time a test waits for one coroutine.
inline constexpr std::chrono::milliseconds DefaultDeadline {std::chrono::seconds {15}};

// A task that did not finish before its deadline: the test fails instead
// of hanging.
class DeadlineExceeded : public std::runtime_error {
public:
    explicit DeadlineExceeded(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

namespace AwaitDetail {

template <class T> struct State final {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> Value;
    std::exception_ptr Error;
    bool Done {};
    QEventLoop* Loop {};
};

// Shared state, not references to the caller's frame: when the deadline
// passes, the task may still finish later, after the caller has returned.
template <class T> QCoro::Task<void> Drive(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->Value.emplace(true);
        } else {
            state->Value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->Error = std::current_exception();
    }
    state->Done = true;
    if (state->Loop != nullptr) {
        state->Loop->quit();
    }
}

void RunLoopUntil(const std::function<bool()>& done, QEventLoop& loop, std::chrono::milliseconds deadline);

} // namespace AwaitDetail

// Runs the event loop until the task has finished, then returns its value or
// rethrows its exception. Throws DeadlineExceeded when it takes too long.
template <class T> T AwaitTask(QCoro::Task<T> task, std::chrono::milliseconds deadline = DefaultDeadline)
{
    auto state = std::make_shared<AwaitDetail::State<T>>();
    auto driver = AwaitDetail::Drive<T>(std::move(task), state);
    if (!state->Done) {
        QEventLoop loop;
        state->Loop = &loop;
        AwaitDetail::RunLoopUntil([&state] { return state->Done; }, loop, deadline);
        state->Loop = nullptr;
    }
    if (!state->Done) {
        throw DeadlineExceeded("the task did not finish within " + std::to_string(deadline.count()) + " ms");
    }
    if (state->Error) {
        std::rethrow_exception(state->Error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*state->Value);
    }
}

// Runs the event loop until the condition holds; false when the deadline
// passed first.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = DefaultDeadline);

} // namespace Quorvex::Testing
