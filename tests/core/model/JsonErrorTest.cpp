#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/foundation/Json.h"
#include "core/model/JobDetail.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ServiceStatus.h"

namespace Quorvex::Core {
namespace {

template <class T> std::function<void(std::string_view)> Reader()
{
    return [](std::string_view text) { (void)FromJson<T>(text); };
}

TEST(RecordJsonErrors, BadJsonThrowsJsonErrorNamingThePath)
{
    const struct {
        const char* what;
        std::function<void(std::string_view)> read;
        const char* json;
        const char* path;
    } cases[] = {
        {"not JSON", Reader<Profile>(), "profile: yes", "$"},
        {"empty text", Reader<Profile>(), "", "$"},
        {"truncated", Reader<Profile>(), R"({"name":"x","priority":)", "$"},
        {"truncated record", Reader<JobDetail>(), R"({"documents":[{"id":1},)", "$"},
        {"array for an object", Reader<Profile>(), "[]", "$"},
        {"text for an integer", Reader<Profile>(), R"({"priority":"high"})", "$.priority"},
        {"above 32 bits", Reader<Profile>(), R"({"priority":2147483648})", "$.priority"},
        {"below 32 bits", Reader<Profile>(), R"({"priority":-2147483649})", "$.priority"},
        {"numeric text above 32 bits", Reader<Profile>(), R"({"priority":"4294967296"})", "$.priority"},
        {"fraction for an integer", Reader<ServiceStatus>(), R"({"jobsToday":1.5})", "$.jobsToday"},
        {"null for an integer", Reader<Profile>(), R"({"priority":null})", "$.priority"},
        {"text for a flag", Reader<Profile>(), R"({"enabled":"yes"})", "$.enabled"},
        {"number for a text", Reader<Profile>(), R"({"name":5})", "$.name"},
        {"array for a sub-object", Reader<Profile>(), R"({"criteria":[]})", "$.criteria"},
        {"unknown member name", Reader<Profile>(), R"({"delivery":{"recipientSource":"Nowhere"}})",
         "$.delivery.recipientSource"},
        {"enumeration above 32 bits", Reader<Profile>(), R"({"output":{"format":3000000000}})", "$.output.format"},
        {"bad item deep in a list", Reader<Profile>(), R"({"output":{"fields":[{"line":1},{"line":"x"}]}})",
         "$.output.fields[1].line"},
        {"64-bit id out of range", Reader<JobDetail>(), R"({"documents":[{"id":"9223372036854775808"}]})",
         "$.documents[0].id"},
        {"summary of the wrong type", Reader<JobDetail>(), R"({"summary":"none"})", "$.summary"},
        {"not a date-time", Reader<ServiceStatus>(), R"({"lastPollAt":"yesterday"})", "$.lastPollAt"},
        {"map value above 32 bits", Reader<OperationResult>(), R"({"details":{"rows":2147483648}})", "$.details.rows"},
        {"text for an optional flag", Reader<OperationResult>(), R"({"secondCheck":"no"})", "$.secondCheck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), c.path) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a JsonError: " << error.what();
        }
    }
}

} // namespace
} // namespace Quorvex::Core
