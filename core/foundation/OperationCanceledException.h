#pragma once

#include <stdexcept>
#include <stop_token>
#include <string>

namespace Quorvex::Core {

// Raised when work stops because its stop token was triggered. The engine
// never records it as a job or document failure: it always reaches the
// engine's caller. A host may derive its own cancellation kinds from it.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException()
        : std::runtime_error("The operation was canceled.")
    {
    }
    explicit OperationCanceledException(const std::string& message)
        : std::runtime_error(message)
    {
    }

    // Throws when a stop has been requested on the token.
    static void ThrowIfCancellationRequested(const std::stop_token& token)
    {
        if (token.stop_requested())
            throw OperationCanceledException();
    }
};

} // namespace Quorvex::Core
