#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The first server-side settings group. Password is write-only: the client
// sends what was typed and never shows what a reply carries; HasPassword is
// the server's answer whether it holds one.
struct ServerSettings final {
    bool Enabled {};
    std::optional<std::string> InstanceName {};
    std::optional<std::string> Text3 {};
    std::int32_t Port {};
    std::optional<std::string> UserName {};
    std::optional<std::string> Password {};
    bool HasPassword {};
    std::optional<std::string> Text8 {};
    std::optional<std::string> Text9 {};
    std::optional<std::string> Text10 {};
    std::optional<std::string> Text11 {};
    std::int32_t PollIntervalSeconds {};
    std::int32_t MaxLinesPerPage {};
    std::optional<std::string> Mode {};
    std::int32_t CodePage {};

    friend bool operator==(const ServerSettings&, const ServerSettings&) = default;
};
QUORVEX_DESCRIBE(ServerSettings,
                 (Enabled, InstanceName, Text3, Port, UserName, Password, HasPassword, Text8, Text9, Text10, Text11,
                  PollIntervalSeconds, MaxLinesPerPage, Mode, CodePage))

} // namespace Quorvex::Core
