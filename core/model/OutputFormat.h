#pragma once

#include <cstdint>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// The kind of output a profile produces. The engine does not read it; the
// document writer does, and the client shows the settings that belong to it.
enum class OutputFormat : std::int32_t {
    Default = 0, // no format-specific settings
    DirectoryFiles = 1, // files in OutputSettings::Directory
    FieldList = 2 // OutputSettings::ExtraText2 and the field list
};
QUORVEX_DESCRIBE_ENUM(OutputFormat, Default, DirectoryFiles, FieldList)

} // namespace Quorvex::Core
