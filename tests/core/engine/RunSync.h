#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include <chrono>
#include <future>
#include <stdexcept>
#include <utility>

namespace Quorvex::Core::Testing {

// Long enough for any test here; short enough that a hang fails fast.
inline constexpr std::chrono::seconds DefaultDeadline {10};

// Runs one coroutine to its end on the io_context (on this thread) and gives
// its value or rethrows its exception. Throws when it has not finished by the
// deadline, or when it waits for something that can never come.
template <typename T>
T RunSync(boost::asio::io_context& io, boost::asio::awaitable<T> work,
          std::chrono::steady_clock::duration deadline = DefaultDeadline)
{
    std::future<T> future = boost::asio::co_spawn(io, std::move(work), boost::asio::use_future);
    io.restart();
    io.run_for(deadline);
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        io.stop();
        throw std::runtime_error("The coroutine did not finish before its deadline.");
    }
    return future.get();
}

template <typename T>
T RunSync(boost::asio::awaitable<T> work, std::chrono::steady_clock::duration deadline = DefaultDeadline)
{
    boost::asio::io_context io;
    return RunSync(io, std::move(work), deadline);
}

} // namespace Quorvex::Core::Testing
