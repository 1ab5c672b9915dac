#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/RecipientSource.h"

namespace Quorvex::Core {

// How a profile's documents are mailed. Address lists are one text with
// addresses separated by ';' or ','; entries are trimmed, empty ones dropped.
class DeliverySettings {
public:
    // Qualified: the field shares its type's name.
    ::Quorvex::Core::RecipientSource RecipientSource {};
    std::optional<std::string> FixedAddresses {}; // every document's list for RecipientSource::Fixed
    std::optional<std::string> ResolverSetting1 {}; // only for the recipient resolver
    std::optional<std::string> ResolverSetting2 {}; // only for the recipient resolver
    std::optional<std::string> FallbackAddresses {}; // for a document left without recipients
    std::optional<std::string> CcAddresses {}; // copy recipients of every message
};
QUORVEX_DESCRIBE(DeliverySettings,
                 (RecipientSource, FixedAddresses, ResolverSetting1, ResolverSetting2, FallbackAddresses, CcAddresses))

} // namespace Quorvex::Core
