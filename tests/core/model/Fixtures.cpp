/*
 * Loads test data files as raw text or as JSON parsed from that text.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Quorvex::Core::Testing {

std::string ReadFixture(std::string_view name)
{
    const std::string path = std::string(QUORVEX_TEST_DATA_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Records a failure without stopping the test, so the caller continues with an empty
        // string.
        ADD_FAILURE() << "cannot open fixture " << path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Json ReadFixtureJson(std::string_view name)
{
    return Json::parse(ReadFixture(name));
}

} // namespace Quorvex::Core::Testing
