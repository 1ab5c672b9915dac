#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// One entry of a server-side list; Kind says which of the lists.
struct ServerEntry final {
    std::int64_t Id {}; // 0 in a saved entry: the server decides whether it is new
    std::optional<std::string> Kind {};
    std::optional<std::string> Value {};
    std::optional<std::string> Comment {};

    friend bool operator==(const ServerEntry&, const ServerEntry&) = default;
};
QUORVEX_DESCRIBE(ServerEntry, (Id, Kind, Value, Comment))

} // namespace Quorvex::Core
