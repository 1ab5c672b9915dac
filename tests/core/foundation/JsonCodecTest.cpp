/*
 * Checks JSON writing and reading of described types, then the equality, hash and text form of the
 * same types. The describe macros list an enum's values or a type's members, and the codec tests
 * pass those types through ToJson, ToJsonValue and FromJson. MakeSample supplies a filled record
 * for the writing, round-trip and record tests, while the reading tests use literal JSON. Failed
 * reads are judged by the path and message of the JsonError.
 */
#include "core/foundation/Json.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Quorvex::Core::Testing {

enum class Colour : std::int32_t { Red = 0, DeepBlue = 1 };
QUORVEX_DESCRIBE_ENUM(Colour, Red, DeepBlue)

struct Inner final {
    std::optional<std::string> Label {};
    std::int32_t Count {};
    friend bool operator==(const Inner&, const Inner&) = default;
};
QUORVEX_DESCRIBE(Inner, (Label, Count))

struct Sample final {
    std::optional<std::string> Name {};
    std::int32_t Small {};
    std::int64_t Large {};
    bool Flag {};
    std::optional<bool> Maybe {};
    DateTime At {};
    Colour Tint {};
    Inner Nested {};
    std::shared_ptr<const std::vector<std::string>> Tags {};
    std::shared_ptr<const std::map<std::string, std::int32_t>> Figures {};

    [[nodiscard]] std::string Summary() const { return Name.value_or("") + "/" + std::to_string(Small); }

    // The defaulted comparison goes member by member, so Tags and Figures compare as pointers: two
    // lists with the same contents but separate storage are unequal.
    friend bool operator==(const Sample&, const Sample&) = default;
};
// Summary is a member function listed among the fields. It is written like them, in list order,
// but has no storage to read back into.
QUORVEX_DESCRIBE(Sample, (Name, Small, Large, Flag, Maybe, At, Tint, Nested, Tags, Figures, Summary))

class Settings {
public:
    // These initial values differ from empty ones, so a test can tell a member left alone from one
    // that was cleared.
    std::optional<std::string> Title {"untitled"};
    std::int32_t Priority {100};
    std::shared_ptr<Inner> Child {std::make_shared<Inner>()};
    std::vector<Inner> Items {};
};
QUORVEX_DESCRIBE(Settings, (Title, Priority, Child, Items))

namespace {

// Large exceeds 32 bits, so a narrowing codec would show up. The last DateTime argument counts 100
// ns steps: 1234500 of them are 0.12345 s, written as ".12345" without trailing zeros.
Sample MakeSample()
{
    return Sample {
        "Job",
        -5,
        9'000'000'000LL,
        true,
        std::nullopt,
        MakeDateTime(2026, 12, 21, 11, 18, 32, 1234500),
        Colour::DeepBlue,
        Inner {"x", 3},
        std::make_shared<const std::vector<std::string>>(std::vector<std::string> {"a", "b"}),
        std::make_shared<const std::map<std::string, std::int32_t>>(std::map<std::string, std::int32_t> {{"k", 7}})};
}

TEST(JsonCodec, WritesCamelCaseMembersInOrderWithComputedMembersAndNulls)
{
    EXPECT_EQ(ToJson(MakeSample()),
              R"({"name":"Job","small":-5,"large":9000000000,"flag":true,"maybe":null,)"
              R"("at":"2026-12-21T11:18:32.12345","tint":"DeepBlue","nested":{"label":"x","count":3},)"
              R"("tags":["a","b"],"figures":{"k":7},"summary":"Job/-5"})");
}

TEST(JsonCodec, RoundTripKeepsEveryField)
{
    const Sample original = MakeSample();
    const Sample read = FromJson<Sample>(ToJson(original));
    EXPECT_EQ(read.Name, original.Name);
    EXPECT_EQ(read.Small, original.Small);
    EXPECT_EQ(read.Large, original.Large);
    EXPECT_EQ(read.Maybe, original.Maybe);
    EXPECT_EQ(read.At, original.At);
    EXPECT_EQ(read.Tint, original.Tint);
    EXPECT_EQ(read.Nested, original.Nested);
    // Dereferenced to compare contents, since the pointers themselves differ after reading.
    EXPECT_EQ(*read.Tags, *original.Tags);
    EXPECT_EQ(*read.Figures, *original.Figures);
    // The lists are new objects, so the records differ by the identity rule.
    EXPECT_NE(read, original);
}

TEST(JsonCodec, ReadsLeniently)
{
    // Member names match in any letter case, whole numbers may come as strings, an enum may come
    // as its number, and an unknown member is skipped with its nested value.
    const auto read = FromJson<Sample>(
        R"({"NAME":"n","small":"42","LARGE":"-7","tint":1,"Maybe":false,"unknown":{"x":1},"nested":{"COUNT":"2"}})");
    EXPECT_EQ(read.Name, "n");
    EXPECT_EQ(read.Small, 42);
    EXPECT_EQ(read.Large, -7);
    EXPECT_EQ(read.Tint, Colour::DeepBlue);
    EXPECT_EQ(read.Maybe, false);
    EXPECT_EQ(read.Nested.Count, 2);
    EXPECT_FALSE(read.Flag);
    EXPECT_EQ(read.Tags, nullptr);

    EXPECT_EQ(FromJson<Sample>(R"({"tint":"deepblue"})").Tint, Colour::DeepBlue);
    EXPECT_EQ(FromJson<Sample>(R"({"tint":"1"})").Tint, Colour::DeepBlue);
}

TEST(JsonCodec, UnknownEnumValuesAreCarried)
{
    const auto read = FromJson<Sample>(R"({"tint":17})");
    // 17 has no enumerator, so the number itself must survive reading, and it is written back as a
    // number instead of a name.
    EXPECT_EQ(static_cast<std::int32_t>(read.Tint), 17);
    EXPECT_EQ(ToJsonValue(read)["tint"], 17);
}

TEST(JsonCodec, ConfigurationClassesKeepDefaultsForMissingMembers)
{
    const auto read = FromJson<Settings>(R"({"priority":5,"items":[{"label":null,"count":1}]})");
    EXPECT_EQ(read.Title, "untitled");
    EXPECT_EQ(read.Priority, 5);
    ASSERT_NE(read.Child, nullptr);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0].Label, std::nullopt);

    // An explicit null is not the same as a missing member: it replaces the default with nullopt,
    // a null pointer or an empty list.
    const auto cleared = FromJson<Settings>(R"({"title":null,"child":null,"items":null})");
    EXPECT_EQ(cleared.Title, std::nullopt);
    EXPECT_EQ(cleared.Child, nullptr);
    EXPECT_TRUE(cleared.Items.empty());
}

TEST(JsonCodec, MalformedInputThrowsWithPath)
{
    struct Case {
        const char* json;
        const char* path;
        const char* fragment;
    };
    // Paths start at "$" and count list items from 0, so the 3 in ["a",3] is at $.tags[1].
    // 2147483648 is one above the 32-bit maximum, giving a range error instead of a format error.
    const Case cases[] = {
        {"not json", "$", "not valid JSON"},
        {R"({"name":"x")", "$", "ends too early"},
        {"", "$", "empty"},
        {R"([1,2])", "$", "expected an object"},
        {R"({"small":"12a"})", "$.small", "whole number"},
        {R"({"small":2147483648})", "$.small", "outside the range"},
        {R"({"small":1.5})", "$.small", "whole number"},
        {R"({"flag":"true"})", "$.flag", "true or false"},
        {R"({"flag":null})", "$.flag", "true or false"},
        {R"({"name":5})", "$.name", "expected a string"},
        {R"({"tint":"Green"})", "$.tint", "not a member"},
        {R"({"at":"yesterday"})", "$.at", "ISO 8601"},
        {R"({"nested":{"count":[]}})", "$.nested.count", "whole number"},
        {R"({"tags":["a",3]})", "$.tags[1]", "expected a string"},
        {R"({"figures":{"k":"x"}})", "$.figures.k", "whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)FromJson<Sample>(c.json);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

TEST(RecordRules, EqualityIsOrdinalAndListsCompareByIdentity)
{
    const Sample a = MakeSample();
    // The copy shares the pointers in Tags and Figures, which is why it starts out equal.
    Sample b = a;
    EXPECT_EQ(a, b);
    b.Name = "JOB";
    EXPECT_NE(a, b);
    Sample c = a;
    c.Tags = std::make_shared<const std::vector<std::string>>(*a.Tags);
    EXPECT_NE(a, c);
}

TEST(RecordRules, EqualRecordsHashEqually)
{
    const Sample a = MakeSample();
    const Sample b = a;
    EXPECT_EQ(std::hash<Sample> {}(a), std::hash<Sample> {}(b));
    // The second element duplicates the first and is dropped, while "A" differs from "a" by case,
    // leaving two.
    std::unordered_set<Inner> set {Inner {"a", 1}, Inner {"a", 1}, Inner {"A", 1}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(HashOf(Inner {}), HashOf(Inner {std::nullopt, 0}));
}

TEST(RecordRules, TextFormNamesTypeAndMembers)
{
    // Unlike JSON, this form keeps the declared member names and leaves strings unquoted.
    EXPECT_EQ(ToText(Inner {"x", 3}), "Inner { Label = x, Count = 3 }");
}

} // namespace
} // namespace Quorvex::Core::Testing
