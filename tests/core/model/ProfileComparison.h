#pragma once

#include <gtest/gtest.h>

#include "core/model/Profile.h"

namespace Quorvex::Core::Testing {

// Compares two profiles field by field, sub-objects and field list included,
// and names every field that differs. Written out by hand rather than walking
// the type descriptions, so that a field missing from a description shows up
// as a difference instead of being skipped on both sides.
::testing::AssertionResult ProfilesEqual(const Profile& expected, const Profile& actual);

} // namespace Quorvex::Core::Testing
