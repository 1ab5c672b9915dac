#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace Quorvex {

// A request that failed below HTTP: no reply could be had (connection,
// name resolution, TLS, broken transfer). Where the socket layer failed, the
// cause is nested as a SocketException (std::throw_with_nested).
class HttpRequestException : public std::runtime_error {
public:
    explicit HttpRequestException(const std::string& message, std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(message)
        , statusCode_(statusCode)
    {
    }

    // The HTTP status, when a reply had started before the failure.
    [[nodiscard]] std::optional<int> StatusCode() const noexcept { return statusCode_; }

private:
    std::optional<int> statusCode_;
};

} // namespace Quorvex
