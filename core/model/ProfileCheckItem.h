#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// One document of a profile's test run.
struct ProfileCheckItem final {
    std::optional<std::string> Key {};
    std::int32_t Pages {};
    // The recipients as one text; a text starting with '(' is a remark of the
    // server in place of addresses.
    std::optional<std::string> Recipients {};

    friend bool operator==(const ProfileCheckItem&, const ProfileCheckItem&) = default;
};
QUORVEX_DESCRIBE(ProfileCheckItem, (Key, Pages, Recipients))

} // namespace Quorvex::Core
