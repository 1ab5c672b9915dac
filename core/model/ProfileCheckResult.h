#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Describe.h"
#include "core/model/ProfileCheckItem.h"

namespace Quorvex::Core {

// The server's reply to a profile's test run. The counts are the server's
// own; they need not match the list.
struct ProfileCheckResult final {
    std::int32_t PageCount {};
    std::int32_t DocumentCount {};
    std::shared_ptr<const std::vector<ProfileCheckItem>> Documents {}; // in document order
    std::optional<std::string> Message {};

    friend bool operator==(const ProfileCheckResult&, const ProfileCheckResult&) = default;
};
QUORVEX_DESCRIBE(ProfileCheckResult, (PageCount, DocumentCount, Documents, Message))

} // namespace Quorvex::Core
