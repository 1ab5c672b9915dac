#pragma once

#include <stdexcept>
#include <string>

namespace Quorvex {

// The server answered, but the client would not take the answer as it came:
// a reply far larger than any it expects, a redirect to another server
// (which would carry the access key there), a web page where data was
// expected, or a body that arrived broken or could not be unpacked. The
// message says which, for the user as it stands.
class ReplyRejectedException : public std::runtime_error {
public:
    enum class Reason {
        TooLarge, // more than the client reads of one reply, or than it announced
        RedirectElsewhere,
        WebPage, // a web page where data was expected
        Broken, // the body broke off or its framing was wrong
        Undecodable, // a compressed body that could not be unpacked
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
