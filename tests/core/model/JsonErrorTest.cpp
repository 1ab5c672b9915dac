/*
 * Feeds malformed or out-of-range JSON to the record readers and checks that the JsonError thrown
 * names the place of the fault as a path from the root "$". A table pairs each text with a reader
 * for its record type and the path expected. A second test covers the other side of the limit:
 * numbers written with a fraction or an exponent that are whole must be read exactly, even where a
 * double could not hold them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/foundation/Json.h"
#include "core/model/JobDetail.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ServiceStatus.h"

namespace Quorvex::Core {
namespace {

// Hides the record type behind one function type, so that a single table can mix Profile,
// JobDetail and other records. The record read is dropped, as only the exception matters.
template <class T> std::function<void(std::string_view)> Reader()
{
    return [](std::string_view text) { (void)FromJson<T>(text); };
}

TEST(RecordJsonErrors, BadJsonThrowsJsonErrorNamingThePath)
{
    // The limits are tested one step outside: 2147483648 is 2^31, and 4294967296 is 2^32, which
    // would turn into 0 if cut to 32 bits. -9223372036854775809 rounds to -2^63 as a double, which
    // is in range, so a check on the double would let it through.
    const struct {
        const char* what;
        std::function<void(std::string_view)> read;
        const char* json;
        // Text that cannot be parsed gives "$" even when it breaks off inside a member, since no
        // record is being filled yet. A wrong value gives the full path, with list items counted
        // from 0.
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
        // Numbers whose double looks whole or in range, though the number
        // as written is not.
        {"fraction a double loses", Reader<ServiceStatus>(), R"({"jobsToday":1.0000000000000000001})", "$.jobsToday"},
        {"fraction a double rounds to 0", Reader<ServiceStatus>(), R"({"jobsToday":1e-400})", "$.jobsToday"},
        {"one below 64 bits", Reader<JobDetail>(), R"({"documents":[{"id":-9223372036854775809}]})",
         "$.documents[0].id"},
        {"2^63 for a 64-bit id", Reader<JobDetail>(), R"({"documents":[{"id":9.223372036854775808e18}]})",
         "$.documents[0].id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The failure after this call is reached only when nothing was thrown, so a reader
            // that accepts a bad text does not pass unnoticed.
            c.read(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonError& error) {
            // The path must match exactly, while the message only has to contain it, so its
            // wording can change freely.
            EXPECT_EQ(error.Path(), c.path) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a JsonError: " << error.what();
        }
    }
}

// An integer member takes a number written with a fraction or an exponent
// when it stands for a whole number, exactly that number.
TEST(RecordJsonErrors, WholeNumbersWrittenAsDecimalsReadExactly)
{
    // 922337203685477580.7e1 moves the point one place and gives exactly the largest 64-bit value.
    // 0e999 is 0 although 10^999 is far beyond a double.
    const struct {
        const char* json;
        std::int64_t id;
    } cases[] = {
        {"9223372036854775807.0", INT64_MAX},
        {"-9223372036854775808.000", INT64_MIN},
        {"922337203685477580.7e1", INT64_MAX},
        {"12e0", 12},
        {"1.5e1", 15},
        {"-0.0", 0},
        {"0e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The number is placed in the text as written, so FromJson can work from its digits. The
        // last check of this test starts from a parsed value instead, where the same number has to
        // be refused.
        const auto detail = FromJson<JobDetail>(std::string(R"({"documents":[{"id":)") + c.json + "}]}");
        // These two stop the test before a missing list or an empty one is read.
        ASSERT_NE(detail.Documents, nullptr);
        ASSERT_EQ(detail.Documents->size(), 1u);
        EXPECT_EQ(detail.Documents->front().Id, c.id);
    }
    // A value built in memory has only its double.
    EXPECT_THROW((void)FromJsonValue<JobDetail>(Json::parse(R"({"documents":[{"id":9223372036854775807.0}]})")),
                 JsonError);
}

} // namespace
} // namespace Quorvex::Core
