#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// Where a document's own recipients come from. Values outside the members
// give no recipients of their own (fallback and test addresses still apply).
enum class RecipientSource : std::int32_t {
    Fixed = 0, // DeliverySettings::FixedAddresses for every document
    LookupUser = 1, // the resolver's addresses for the job's user
    LookupMachine = 2, // the resolver's addresses for the job's machine
    LookupDocumentKey = 3, // the resolver's addresses for each document's key
    ExtractFromText = 4, // addresses found in the job comment and the document lines
    LookupDocumentKeyAlt = 5 // as LookupDocumentKey; only the resolver tells the two apart
};
QUORVEX_DESCRIBE_ENUM(RecipientSource, Fixed, LookupUser, LookupMachine, LookupDocumentKey, ExtractFromText,
                      LookupDocumentKeyAlt)

} // namespace Quorvex::Core
