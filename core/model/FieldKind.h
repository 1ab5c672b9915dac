#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The kind of an output field; only the document writer interprets it.
// Other values are carried unchanged.
enum class FieldKind : std::int32_t {
    Text = 0 // plain text read at the field's position; the kind of a new field
};
QUORVEX_DESCRIBE_ENUM(FieldKind, Text)

} // namespace Quorvex::Core
