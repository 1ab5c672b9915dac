#pragma once

#include <stdexcept>
#include <string>

namespace Quorvex {

// The server answered, but not with success. The message is what the
// server said (or the status code when it said nothing); it is meant to be
// shown to the user as it stands.
class ApiException : public std::runtime_error {
public:
    ApiException(int statusCode, const std::string& message)
        : std::runtime_error(message)
        , statusCode_(statusCode)
    {
    }

    [[nodiscard]] int StatusCode() const noexcept { return statusCode_; }

private:
    int statusCode_;
};

} // namespace Quorvex
