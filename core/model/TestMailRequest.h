#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/MailSettings.h"

namespace Quorvex::Core {

// Asks the server to send a test mail with the mail settings as edited, so
// that they can be tried before they are saved.
struct TestMailRequest final {
    // None when a request carries no settings (null or missing in JSON).
    std::optional<MailSettings> Settings {};
    std::optional<std::string> Recipient {};

    friend bool operator==(const TestMailRequest&, const TestMailRequest&) = default;
};
QUORVEX_DESCRIBE(TestMailRequest, (Settings, Recipient))

} // namespace Quorvex::Core
