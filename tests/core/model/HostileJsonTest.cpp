// Replies a hostile or broken server may send: deep nesting, very wide
// objects, numbers beyond a double, and texts that are not UTF-8 on the way
// out. Every one ends in a JsonError or in sound JSON, never in a crash.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/foundation/Json.h"
#include "core/model/JobDetail.h"
#include "core/model/JobProcessingResult.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServiceStatus.h"

namespace Quorvex::Core {
namespace {

std::string Repeat(std::string_view part, std::size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Arrays nested `levels` deep around `inner`.
std::string NestedArrays(std::size_t levels, std::string_view inner = "")
{
    return Repeat("[", levels) + std::string(inner) + Repeat("]", levels);
}

std::string NestedObjects(std::size_t levels)
{
    return Repeat(R"({"a":)", levels) + "0" + Repeat("}", levels);
}

// An object of `members` distinct members, "m0":0 to "m<n-1>":<n-1 mod 10>.
std::string WideObject(std::size_t members, std::string_view tail = "")
{
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += i == 0 ? "\"m" : ",\"m";
        text += std::to_string(i);
        text += "\":";
        text += std::to_string(i % 10);
    }
    text += tail;
    return text + "}";
}

template <class T> std::function<void(std::string_view)> Reader()
{
    return [](std::string_view text) { (void)FromJson<T>(text); };
}

TEST(HostileJson, MalformedInputEndsInJsonErrorNamingThePath)
{
    const std::size_t limit = JsonNestingLimit;
    const struct {
        const char* what;
        std::function<void(std::string_view)> read;
        std::string json;
        std::string path;
        const char* fragment;
    } cases[] = {
        // Numbers beyond a double.
        {"huge number for an integer", Reader<Profile>(), R"({"priority":1e400})", "$.priority", "out of range"},
        {"huge negative number deep in a list", Reader<JobDetail>(), R"({"documents":[{"id":1},{"id":-1e400}]})",
         "$.documents[1].id", "out of range"},
        {"huge number in an unknown member", Reader<ServiceStatus>(), R"({"extra":[0,1e400]})", "$.extra[1]",
         "out of range"},
        {"huge number in a JSON value", Reader<Json>(), R"({"a":{"b":[0,1e999]}})", "$.a.b[1]", "out of range"},
        {"huge number as the whole reply", Reader<std::vector<JobSummary>>(), "[1e400]", "$[0]", "out of range"},
        // Nesting: the first level past the limit is named.
        {"arrays past the limit", Reader<Json>(), NestedArrays(60000), "$" + Repeat("[0]", limit),
         "nested deeper than 512"},
        {"objects past the limit", Reader<Json>(), NestedObjects(limit + 1), "$" + Repeat(".a", limit),
         "nested deeper than 512"},
        {"deep unknown member of a record", Reader<ServiceStatus>(),
         R"({"version":"1","extra":)" + NestedArrays(60000) + "}", "$.extra" + Repeat("[0]", limit - 1),
         "nested deeper than 512"},
        {"deep value in a map", Reader<OperationResult>(), R"({"details":{"rows":)" + NestedArrays(60000) + "}}",
         "$.details.rows", "expected a whole number"},
        {"deep list for a record list", Reader<std::vector<JobSummary>>(), NestedArrays(60000), "$[0]",
         "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read(c.json);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
            EXPECT_LT(std::string(error.what()).size(), 300u) << "a long path is shortened for reading";
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a JsonError: " << error.what();
        }
    }
}

TEST(HostileJson, NestingUpToTheLimitIsRead)
{
    const Json arrays = FromJson<Json>(NestedArrays(JsonNestingLimit, "7"));
    const Json* inner = &arrays;
    for (std::size_t i = 1; i < JsonNestingLimit; ++i)
        inner = &inner->at(0);
    EXPECT_EQ(inner->at(0), 7);
    // What was read can be walked: written, copied and compared.
    EXPECT_EQ(Json::parse(ToJson(arrays)), arrays);

    // Into a record, the deep part is an unknown member passed over.
    const auto status =
        FromJson<ServiceStatus>(R"({"extra":)" + NestedArrays(JsonNestingLimit - 1) + R"(,"jobsToday":3})");
    EXPECT_EQ(status.JobsToday, 3);
}

TEST(HostileJson, WideObjectsAreReadInLinearTime)
{
    // Far too wide for a parse that searches every earlier member for each
    // new one: that would take many minutes and run into the test's time-out.
    constexpr std::size_t Members = 600000;
    const Json wide = FromJson<Json>(WideObject(Members, R"(,"m7":"again")"));
    ASSERT_TRUE(wide.is_object());
    const auto& members = wide.get_ref<const Json::object_t&>();
    ASSERT_EQ(members.size(), Members);
    // Member order kept; a repeated name keeps its first place, last value.
    EXPECT_EQ(members.begin()[0].first, "m0");
    EXPECT_EQ(members.begin()[7].first, "m7");
    EXPECT_EQ(members.begin()[7].second, "again");
    EXPECT_EQ(members.back().first, "m" + std::to_string(Members - 1));

    const auto status = FromJson<ServiceStatus>(WideObject(Members, R"(,"jobsToday":12)"));
    EXPECT_EQ(status.JobsToday, 12);

    const auto result = FromJson<OperationResult>(R"({"details":)" + WideObject(Members) + "}");
    ASSERT_NE(result.Details, nullptr);
    EXPECT_EQ(result.Details->size(), Members);
    EXPECT_EQ(result.Details->at("m123457"), 7);
}

TEST(HostileJson, JsonValuesReadAsTheLibraryParsesThem)
{
    for (const std::string& text : {
             std::string(R"({"a":1,"b":[true,null,"x",-2,3.5],"a":{"c":{}}})"),
             std::string(R"([{"k":1,"k":2},[],{}])"),
             // Past the size from which members are found through an index.
             WideObject(40, R"(,"m3":[1],"m39":null,"new":1)"),
             std::string("\"\\u00fc\\ud83d\\ude00\""),
             std::string("18446744073709551615"),
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FromJson<Json>(text), Json::parse(text));
    }
}

TEST(HostileJson, WriterReplacesBytesThatAreNotUtf8)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string text;
        std::string written;
    } cases[] = {
        {"valid text stays", "m\xC3\xBCller \xF0\x9F\x98\x80", "m\xC3\xBCller \xF0\x9F\x98\x80"},
        {"a Latin-1 letter", "Rechnung f\xFCr M\xE4rz", "Rechnung f" + replacement + "r M" + replacement + "rz"},
        {"a sequence cut short at the end", "ab\xE2\x82", "ab" + replacement},
        {"a sequence cut short inside", "\xE2\x82x", replacement + "x"},
        {"a stray continuation byte", "\x80z", replacement + "z"},
        {"an overlong form", "\xC0\xAF", replacement + replacement},
        {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobProcessingResult result;
        result.Job.Title = c.text;
        result.Error = c.text;
        std::string json;
        ASSERT_NO_THROW(json = ToJson(result));
        const Json written = Json::parse(json);
        EXPECT_EQ(written["job"]["title"], c.written);
        EXPECT_EQ(written["error"], c.written);
        // The value form is sound too, for a host that writes it itself.
        EXPECT_NO_THROW((void)ToJsonValue(result).dump());

        const auto details = std::make_shared<const std::map<std::string, std::int32_t>>(
            std::map<std::string, std::int32_t> {{c.text, 1}});
        const Json map = Json::parse(ToJson(OperationResult {true, c.text, std::nullopt, std::nullopt, details}));
        EXPECT_EQ(map["message"], c.written);
        EXPECT_EQ(map["details"].begin().key(), c.written);
    }
}

} // namespace
} // namespace Quorvex::Core
