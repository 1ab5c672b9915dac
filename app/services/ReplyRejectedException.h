#pragma once

#include <stdexcept>
#include <string>

namespace Quorvex {

// The server answered, but the client would not take the answer as it came:
// a reply far larger than any it expects, or a redirect to another server
// (which would carry the access key there). The message says which, for the
// user as it stands.
class ReplyRejectedException : public std::runtime_error {
public:
    enum class Reason {
        TooLarge,
        RedirectElsewhere,
    };

    ReplyRejectedException(Reason reason, const std::string& message)
        : std::runtime_error(message)
        , reason_(reason)
    {
    }

    [[nodiscard]] Reason Why() const noexcept { return reason_; }

private:
    Reason reason_;
};

} // namespace Quorvex
