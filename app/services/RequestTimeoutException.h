#pragma once

#include <stdexcept>
#include <string>

namespace Quorvex {

// A request that ran out of its client's time-out, or whose caller
// cancelled it; either way the request was abandoned.
class RequestTimeoutException : public std::runtime_error {
public:
    explicit RequestTimeoutException(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace Quorvex
