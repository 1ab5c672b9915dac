#pragma once

#include "core/foundation/Describe.h"

#include <cstdint>

namespace Quorvex::Core {

// Outcome of one document of a job. The value 2 is never assigned.
enum class DocumentStatus : std::int32_t {
    Pending = 0, // not handled (yet); every new document starts here
    NoRecipients = 1, // written, but nobody to mail it to
    Delivered = 3, // written and mailed
    Failed = 4, // writing or mailing failed; the document's Error says why
    TestDelivered = 5 // written and mailed to the test addresses
};
QUORVEX_DESCRIBE_ENUM(DocumentStatus, Pending, NoRecipients, Delivered, Failed, TestDelivered)

} // namespace Quorvex::Core
