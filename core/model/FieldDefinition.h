#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/foundation/Describe.h"
#include "core/model/FieldKind.h"

namespace Quorvex::Core {

// One named field of a profile's output. Nothing in the engine interprets it;
// the document writer receives it inside the profile.
class FieldDefinition {
public:
    // The format a new field starts with.
    static constexpr std::string_view DefaultFormat = "plain-text";
    static_assert(DefaultFormat.size() == 10);

    std::optional<std::string> Name {std::string {}};
    std::int32_t Line {}; // line position in the document text
    std::int32_t Column {}; // column position in the document text
    FieldKind Kind {};
    std::optional<std::string> Format {std::string {DefaultFormat}};
};
QUORVEX_DESCRIBE(FieldDefinition, (Name, Line, Column, Kind, Format))

} // namespace Quorvex::Core
