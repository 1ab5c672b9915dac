#pragma once

#include <QtCore/QUrl>

#include <optional>
#include <string>

namespace Quorvex {

// The one rule for which server addresses the client can talk to, shared by
// start-up (a hand-edited settings file) and the settings page (a typed one).
class ServerAddress final {
public:
    ServerAddress() = delete;

    // The base address requests are sent below (always ending with a slash);
    // none for an empty, malformed or relative address, and for one whose
    // scheme is not http or https or that names no host.
    [[nodiscard]] static std::optional<QUrl> Parse(const std::string& address);
    [[nodiscard]] static bool IsUsable(const std::string& address) { return Parse(address).has_value(); }

    // The saved address when it is usable, else the default server's, so that
    // a bad address never keeps the client from starting.
    [[nodiscard]] static std::string UsableOrDefault(const std::string& saved);
};

} // namespace Quorvex
