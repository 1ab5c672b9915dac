#pragma once

#include "core/model/OutgoingMessage.h"

#include <boost/asio/awaitable.hpp>

#include <stop_token>

namespace Quorvex::Core {

// Sends mail, implemented by the host.
class IMessageSender {
public:
    virtual ~IMessageSender() = default;

    // Waits until the message is handed over for delivery; completing without
    // an exception counts the document as delivered. Called once per written
    // document that has recipients, right after it was written. A failure
    // fails this document only (its output stays written); on cancellation
    // (OperationCanceledException) the document stays pending with its output
    // path and the job's outcome is saved. The message stays valid until the
    // operation completes.
    virtual boost::asio::awaitable<void> SendMessageAsync(const OutgoingMessage& message, std::stop_token token) = 0;
};

} // namespace Quorvex::Core
