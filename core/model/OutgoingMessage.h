#pragma once

#include "core/foundation/Describe.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvex::Core {

// One mail message for one written document, handed to the message sender.
struct OutgoingMessage final {
    // The document's own recipient list (the same list object), never empty.
    std::shared_ptr<const std::vector<std::string>> ToAddresses {};
    // The profile's copy addresses, split but not validated; may be empty.
    std::shared_ptr<const std::vector<std::string>> CcAddresses {};
    std::string Subject {};
    std::string Body {};
    // Exactly one element: the path the document writer returned.
    std::shared_ptr<const std::vector<std::string>> Attachments {};

    friend bool operator==(const OutgoingMessage&, const OutgoingMessage&) = default;
};
QUORVEX_DESCRIBE(OutgoingMessage, (ToAddresses, CcAddresses, Subject, Body, Attachments))

} // namespace Quorvex::Core
