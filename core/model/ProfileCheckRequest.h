#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/Profile.h"

namespace Quorvex::Core {

// Asks the server to try a profile, saved or not, on a sample print job.
// The profile compares by identity, as every configuration object does.
struct ProfileCheckRequest final {
    // Qualified: the field shares its type's name.
    std::shared_ptr<const ::Quorvex::Core::Profile> Profile {};
    // The whole sample job text: lines, pages separated by form feeds.
    std::optional<std::string> SampleText {};

    friend bool operator==(const ProfileCheckRequest&, const ProfileCheckRequest&) = default;
};
QUORVEX_DESCRIBE(ProfileCheckRequest, (Profile, SampleText))

} // namespace Quorvex::Core
