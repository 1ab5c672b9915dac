#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// Request body carrying one corrected document text.
struct TextUpdateRequest final {
    std::optional<std::string> Content {};

    friend bool operator==(const TextUpdateRequest&, const TextUpdateRequest&) = default;
};
QUORVEX_DESCRIBE(TextUpdateRequest, (Content))

} // namespace Quorvex::Core
