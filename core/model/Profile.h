#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/foundation/Guid.h"
#include "core/model/AfterProcessingSettings.h"
#include "core/model/DeliverySettings.h"
#include "core/model/MatchCriteria.h"
#include "core/model/OutputSettings.h"
#include "core/model/SplitRule.h"

namespace Quorvex::Core {

// A processing profile: which jobs it takes and how it handles them. Members
// are initialised in declaration order, so the identifier is generated first.
//
// A profile owns its sub-objects, but copying a Profile copies the pointers:
// the copy shares its sub-objects with the original. Whoever needs an
// independent copy must copy each sub-object as well.
class Profile {
public:
    Profile() = default;
    // Where the JSON reader starts: a new profile without its identifier, so
    // that no random identifier is made for a read that brings its own.
    explicit Profile(JsonReadStart)
        : Id {}
    {
    }
    // A profile read without an id gets a fresh one, as a new profile does.
    void CompleteJsonRead(const JsonMembersRead<Profile>& found)
    {
        if (!found.Has(&Profile::Id)) {
            Id = NewGuidText();
        }
    }

    // A new random GUID, lower-case 8-4-4-4-12 form.
    std::optional<std::string> Id {NewGuidText()};
    std::optional<std::string> Name {std::string {}};
    std::int32_t Priority {100}; // selection order, lowest first
    bool Enabled {true};
    // Required; an enabled profile without criteria makes selection fail.
    std::shared_ptr<MatchCriteria> Criteria {std::make_shared<MatchCriteria>()};
    // None: the whole job is one document. Qualified: the field shares its
    // type's name.
    std::shared_ptr<::Quorvex::Core::SplitRule> SplitRule {};
    std::shared_ptr<DeliverySettings> Delivery {std::make_shared<DeliverySettings>()};
    std::shared_ptr<OutputSettings> Output {std::make_shared<OutputSettings>()};
    std::shared_ptr<AfterProcessingSettings> AfterProcessing {std::make_shared<AfterProcessingSettings>()};
    bool TestMode {false};
    // Address list for test mode; none: the engine's default test recipients.
    std::optional<std::string> TestRecipients {};
};
QUORVEX_DESCRIBE(Profile,
                 (Id, Name, Priority, Enabled, Criteria, SplitRule, Delivery, Output, AfterProcessing, TestMode,
                  TestRecipients))

} // namespace Quorvex::Core
