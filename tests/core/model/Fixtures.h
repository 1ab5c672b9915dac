#pragma once

#include <string>
#include <string_view>

#include "core/foundation/Json.h"

namespace Quorvex::Core::Testing {

// The text of a file in this folder's data/ directory; fails the test when
// the file cannot be read.
std::string ReadFixture(std::string_view name);
// The same file parsed as JSON.
Json ReadFixtureJson(std::string_view name);

} // namespace Quorvex::Core::Testing
