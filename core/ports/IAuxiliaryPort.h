#pragma once

#include <boost/asio/awaitable.hpp>

#include <stop_token>

namespace Quorvex::Core {

// Part of the host contract for later use; nothing in the library calls or
// implements it yet.
class IAuxiliaryPort {
public:
    virtual ~IAuxiliaryPort() = default;

    // Waits for the host's first auxiliary action; cancellation ends it with
    // OperationCanceledException.
    virtual boost::asio::awaitable<void> FirstOperation(std::stop_token token) = 0;

    // Waits for the host's second auxiliary action; cancellation ends it with
    // OperationCanceledException.
    virtual boost::asio::awaitable<void> SecondOperation(std::stop_token token) = 0;
};

} // namespace Quorvex::Core
