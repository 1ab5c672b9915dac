#pragma once

#include <string>
#include <string_view>

namespace Quorvex::Core {

// A new random (version 4) 128-bit identifier from the operating system's
// random source, in the lower-case hyphenated 8-4-4-4-12 form
// ("3f2b9c1e-6d0a-4b7e-9a51-0c2d4e6f8a1b"). Throws std::system_error when the
// random source fails.
std::string NewGuidText();

// Whether text has the 8-4-4-4-12 hexadecimal form (either letter case).
bool IsGuidText(std::string_view text);

} // namespace Quorvex::Core
