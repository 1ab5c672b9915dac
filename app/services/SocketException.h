#pragma once

#include <stdexcept>
#include <string>

namespace Quorvex {

// A failure of the socket layer, with its portable (Windows Sockets
// numbered) error code, so that callers need not know the platform's errno.
class SocketException : public std::runtime_error {
public:
    static constexpr int ConnectionReset = 10054;
    static constexpr int TimedOut = 10060;
    static constexpr int ConnectionRefused = 10061;
    static constexpr int NetworkDown = 10050;
    static constexpr int HostNotFound = 11001;
    static constexpr int TryAgain = 11002;

    SocketException(int code, const std::string& message)
        : std::runtime_error(message)
        , code_(code)
    {
    }

    [[nodiscard]] int Code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace Quorvex
