#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The server's mail settings. Password is write-only, as in ServerSettings.
struct MailSettings final {
    bool Enabled {};
    std::optional<std::string> SmtpHost {};
    std::int32_t SmtpPort {};
    bool UseTls {};
    std::optional<std::string> UserName {};
    std::optional<std::string> Password {};
    bool HasPassword {};
    std::optional<std::string> SenderAddress {};
    std::optional<std::string> SenderName {};
    std::int32_t MaxAttachmentMegabytes {};

    // Compares every member in turn, Password included, so two objects that differ only in a typed
    // password are unequal.
    friend bool operator==(const MailSettings&, const MailSettings&) = default;
};
QUORVEX_DESCRIBE(MailSettings,
                 (Enabled, SmtpHost, SmtpPort, UseTls, UserName, Password, HasPassword, SenderAddress, SenderName,
                  MaxAttachmentMegabytes))

} // namespace Quorvex::Core
