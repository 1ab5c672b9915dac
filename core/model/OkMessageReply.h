#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The short reply of the server-settings test and of the test mail.
struct OkMessageReply final {
    bool Ok {};
    std::optional<std::string> Message {};

    friend bool operator==(const OkMessageReply&, const OkMessageReply&) = default;
};
QUORVEX_DESCRIBE(OkMessageReply, (Ok, Message))

} // namespace Quorvex::Core
