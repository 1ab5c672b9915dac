/*
 * Tests the profile record: the values a new one starts with, and how it is written to and read
 * from JSON. MakeFullProfile and a fixture file hold the same profile, so writing and reading are
 * each checked against a fixed form and not just against each other. Most comparisons of whole
 * profiles go through ProfilesEqual, which names the differing fields. The remaining tests cover
 * lenient input, missing, repeated and null members, and identifiers, which are generated anew for
 * each profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>

#include "Fixtures.h"
#include "ProfileComparison.h"
#include "core/foundation/Guid.h"
#include "core/foundation/Json.h"
#include "core/model/Profile.h"
#include "core/model/TemplatePlaceholders.h"

namespace Quorvex::Core {
namespace {

using Testing::ProfilesEqual;
using Testing::ReadFixtureJson;

// The profile of data/profile-full.json: every field set, no field at its
// default, every enumeration at a non-zero member.
Profile MakeFullProfile()
{
    Profile p;
    p.Id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    p.Name = "Invoices";
    p.Priority = 5;
    p.Enabled = false;
    // Criteria, Delivery, Output and AfterProcessing can be filled directly, because a new profile
    // already holds these objects.
    p.Criteria->MachinePattern = "SRV-*";
    p.Criteria->QueuePattern = "INV?";
    p.Criteria->UserPattern = "acct*";
    p.Criteria->TitlePattern = "*invoice*";
    p.Criteria->DataTypePattern = "RAW";
    // A new profile has no split rule, so one has to be created before its members are set.
    p.SplitRule = std::make_shared<SplitRule>();
    p.SplitRule->Line = 3;
    p.SplitRule->StartColumn = 10;
    p.SplitRule->EndColumn = 19;
    p.SplitRule->Mode = SplitMode::CollectUnmatched;
    p.SplitRule->SkipMarker = "COPY";
    p.Delivery->RecipientSource = RecipientSource::LookupDocumentKeyAlt;
    p.Delivery->FixedAddresses = "a@example.com; b@example.com";
    // The line break inside the text checks that such characters survive writing and reading.
    p.Delivery->ResolverSetting1 = "table=customers\nkey=number";
    p.Delivery->ResolverSetting2 = "second";
    p.Delivery->FallbackAddresses = "office@example.com";
    p.Delivery->CcAddresses = "archive@example.com";
    p.Output->Format = OutputFormat::FieldList;
    p.Output->Directory = "/srv/out";
    p.Output->FileNameTemplate = "{JDATE}-{D_KEY}";
    p.Output->SubjectTemplate = "Invoice {D_KEY}";
    p.Output->BodyTemplate = "Dear customer,\nplease find invoice {D_KEY} attached.";
    p.Output->ExtraText1 = "first extra";
    // False, because the default is true. Left at true, a reader that ignored this member would go
    // unnoticed. Enabled is set to false above with the same effect.
    p.Output->ExtraOption = false;
    p.Output->ExtraText2 = "second extra";
    FieldDefinition number;
    number.Name = "Number";
    number.Line = 3;
    number.Column = 10;
    number.Format = "digits";
    FieldDefinition name;
    // Letters outside ASCII, so that the encoding of texts is covered as well.
    name.Name = "Kundenname \u00c4\u00d6\u00dc";
    name.Line = 4;
    name.Column = 1;
    p.Output->Fields = {number, name};
    p.AfterProcessing->Action = AfterProcessingAction::Delete;
    p.AfterProcessing->Target = "archive";
    p.AfterProcessing->Note = "kept for 30 days";
    p.TestMode = true;
    p.TestRecipients = "test@example.com";
    return p;
}

TEST(ProfileDefaults, NewProfileHasTheDocumentedDefaults)
{
    const Profile p;
    // The name starts as an empty text, which is not the same as none. The optional texts checked
    // below start as none.
    EXPECT_EQ(p.Name, std::string {});
    EXPECT_EQ(p.Priority, 100);
    EXPECT_TRUE(p.Enabled);
    EXPECT_FALSE(p.TestMode);
    EXPECT_EQ(p.TestRecipients, std::nullopt);
    EXPECT_EQ(p.SplitRule, nullptr) << "no split rule: each job is one document";

    // The assertion ends the test here if the object is missing, as the lines after it read
    // through the pointer.
    ASSERT_NE(p.Criteria, nullptr);
    // Loops over pointers to the members, so the optionals are inspected in place and not copied.
    for (const auto* pattern : {&p.Criteria->MachinePattern, &p.Criteria->QueuePattern, &p.Criteria->UserPattern,
                                &p.Criteria->TitlePattern, &p.Criteria->DataTypePattern})
        EXPECT_EQ(*pattern, std::nullopt);

    ASSERT_NE(p.Delivery, nullptr);
    EXPECT_EQ(p.Delivery->RecipientSource, RecipientSource::Fixed);
    for (const auto* text : {&p.Delivery->FixedAddresses, &p.Delivery->ResolverSetting1, &p.Delivery->ResolverSetting2,
                             &p.Delivery->FallbackAddresses, &p.Delivery->CcAddresses})
        EXPECT_EQ(*text, std::nullopt);

    ASSERT_NE(p.Output, nullptr);
    EXPECT_EQ(p.Output->Format, OutputFormat::Default);
    EXPECT_EQ(p.Output->Directory, std::nullopt);
    // Checked for a value first, because reading the content of an empty optional is undefined.
    ASSERT_TRUE(p.Output->FileNameTemplate.has_value());
    EXPECT_EQ(p.Output->FileNameTemplate->size(), 31u);
    ASSERT_TRUE(p.Output->SubjectTemplate.has_value());
    EXPECT_EQ(p.Output->SubjectTemplate->size(), 15u);
    EXPECT_EQ(p.Output->BodyTemplate, std::nullopt);
    EXPECT_EQ(p.Output->ExtraText1, std::nullopt);
    EXPECT_TRUE(p.Output->ExtraOption);
    EXPECT_EQ(p.Output->ExtraText2, std::nullopt);
    EXPECT_TRUE(p.Output->Fields.empty());

    ASSERT_NE(p.AfterProcessing, nullptr);
    EXPECT_EQ(p.AfterProcessing->Action, AfterProcessingAction::Move);
    ASSERT_TRUE(p.AfterProcessing->Target.has_value());
    EXPECT_EQ(p.AfterProcessing->Target->size(), 10u);
    EXPECT_EQ(p.AfterProcessing->Note, std::nullopt);
}

TEST(ProfileDefaults, SubObjectsStartAtTheirOwnDefaults)
{
    // A rule made on its own starts at position 0, which lies outside the positions that
    // Page::GetText reads, as these count from 1.
    const SplitRule rule;
    EXPECT_EQ(rule.Line, 0);
    EXPECT_EQ(rule.StartColumn, 0);
    EXPECT_EQ(rule.EndColumn, 0);
    EXPECT_EQ(rule.Mode, SplitMode::AttachToCurrent);
    EXPECT_EQ(rule.SkipMarker, std::nullopt);

    // Unlike the optional texts of the output settings, Format starts with a value here, so the
    // test asserts its presence before taking the size.
    const FieldDefinition field;
    EXPECT_EQ(field.Name, std::string {});
    EXPECT_EQ(field.Line, 0);
    EXPECT_EQ(field.Column, 0);
    EXPECT_EQ(field.Kind, FieldKind::Text);
    EXPECT_EQ(static_cast<int>(field.Kind), 0);
    ASSERT_TRUE(field.Format.has_value());
    EXPECT_EQ(field.Format->size(), 10u);
}

TEST(ProfileDefaults, DefaultTemplatesUseKnownPlaceholders)
{
    namespace tp = TemplatePlaceholders;
    const OutputSettings output;
    // Every "{...}" in a default template must be one of the engine's keys,
    // or the engine would leave it in the file name unexpanded.
    const std::regex placeholder(R"(\{([^{}]*)\})");
    // Both templates are dereferenced without a check, which relies on the defaults being set. The
    // list holds copies, so the text stays alive while the iterator below points into it.
    for (const auto& text : {*output.FileNameTemplate, *output.SubjectTemplate}) {
        int found = 0;
        // The iterator keeps a pointer to the expression, which is why placeholder is a named
        // object and not a temporary. A default-constructed iterator marks the end, and found goes
        // up with each match.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
             ++it, ++found) {
            // Group 1 is the part between the braces, so "{QUEUE}" gives "QUEUE".
            const std::string key = (*it)[1];
            EXPECT_NE(std::find(tp::KeysInReplacementOrder.begin(), tp::KeysInReplacementOrder.end(), key),
                      tp::KeysInReplacementOrder.end())
                << key << " in " << text;
        }
        // Without this, a template with no placeholder would pass, since the loop body would not
        // run once.
        EXPECT_GT(found, 0) << text;
        EXPECT_NE(text.find(tp::Placeholder(tp::DocumentKey)), std::string::npos)
            << "documents of one job need different names: " << text;
    }
}

TEST(ProfileDefaults, PlaceholderKeysAreDistinctAndDelimited)
{
    namespace tp = TemplatePlaceholders;
    // A set drops duplicates, so an equal size means that no key occurs twice.
    const std::set<std::string_view> keys(tp::KeysInReplacementOrder.begin(), tp::KeysInReplacementOrder.end());
    EXPECT_EQ(keys.size(), tp::KeysInReplacementOrder.size());
    EXPECT_EQ(tp::Placeholder(tp::QueueName), "{QUEUE}");
    // find_first_of takes a C string here, so the array needs the closing zero. Without it the
    // search would read past the end.
    const char delimiters[] = {tp::Open, tp::Close, '\0'};
    for (auto key : tp::KeysInReplacementOrder)
        EXPECT_EQ(key.find_first_of(delimiters), std::string_view::npos) << key;
}

TEST(ProfileDefaults, IdentifierIsAFreshVersion4Guid)
{
    // Lower-case 8-4-4-4-12, version nibble 4, variant bits 10xx.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // Holds the identifiers so far. insert returns false in second when the text is already there,
    // which is how a repeat is found.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Declared inside the loop, so that the constructor runs and makes an identifier each
        // time.
        const Profile p;
        ASSERT_TRUE(p.Id.has_value());
        EXPECT_TRUE(std::regex_match(*p.Id, guid)) << *p.Id;
        EXPECT_TRUE(IsGuidText(*p.Id)) << *p.Id;
        EXPECT_TRUE(seen.insert(*p.Id).second) << "identifier repeated: " << *p.Id;
    }
}

TEST(Guid, RecognisesTheHyphenatedForm)
{
    // Capital letters are accepted, although generated identifiers use lower case only. The cases
    // with an underscore and with "g" keep the right length of 36, so a check of the length alone
    // would not refuse them.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"0f8fad5bd9cb469fa16570867728950e", false}, // no hyphens
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false}, // braces
        {"0f8fad5b-d9cb-469f-a165-70867728950", false}, // one digit short
        {"0f8fad5b-d9cb-469f-a165_70867728950e", false}, // wrong separator
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false}, // not hex
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsGuidText(c.text), c.valid) << c.text;
}

TEST(ProfileJson, FullProfileIsWrittenAsTheFixture)
{
    // Compares the whole tree, so a member that is missing, renamed or extra fails the test.
    EXPECT_EQ(ToJsonValue(MakeFullProfile()), ReadFixtureJson("profile-full.json"));
}

TEST(ProfileJson, FullProfileIsReadFromTheFixture)
{
    // Reads the fixture and not our own output. A member name misspelled alike in writer and
    // reader would survive a round trip but fail here.
    const auto read = FromJsonValue<Profile>(ReadFixtureJson("profile-full.json"));
    EXPECT_TRUE(ProfilesEqual(MakeFullProfile(), read));
}

TEST(ProfileJson, RoundTripKeepsEveryField)
{
    const Profile full = MakeFullProfile();
    // Goes through text, so writing out and parsing are included, not just the conversion to Json
    // values.
    EXPECT_TRUE(ProfilesEqual(full, FromJson<Profile>(ToJson(full))));

    // A fresh profile covers the none values and the missing split rule. Its identifier must come
    // back from the text, because the profile being read into would otherwise have a different
    // one.
    const Profile fresh;
    EXPECT_TRUE(ProfilesEqual(fresh, FromJson<Profile>(ToJson(fresh))));
}

TEST(ProfileJson, ComparisonHelperReportsADifferenceDeepInTheTree)
{
    const Profile a = MakeFullProfile();
    // Made through JSON, so b has sub-objects of its own and the changes below leave a as it was.
    Profile b = FromJson<Profile>(ToJson(a));
    b.Output->Fields[1].Kind = static_cast<FieldKind>(3);
    b.SplitRule.reset();
    const auto result = ProfilesEqual(a, b);
    // The two changes lie in different parts of the profile. Finding both in one message shows
    // that the comparison goes on after a difference, and that list items are named by index.
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("Output.Fields[1].Kind"), std::string::npos);
    EXPECT_NE(std::string(result.message()).find("SplitRule"), std::string::npos);
}

TEST(ProfileJson, EnumerationValuesOutsideTheMembersAreCarried)
{
    Profile p;
    // 9 and -1 belong to no member, so there is no name to write. They appear as plain numbers and
    // have to come back with the same value.
    p.Delivery->RecipientSource = static_cast<RecipientSource>(9);
    p.AfterProcessing->Action = static_cast<AfterProcessingAction>(-1);
    const Json json = ToJsonValue(p);
    EXPECT_EQ(json["delivery"]["recipientSource"], 9);
    EXPECT_EQ(json["afterProcessing"]["action"], -1);
    EXPECT_TRUE(ProfilesEqual(p, FromJsonValue<Profile>(json)));
}

// Numbers as numeric strings, enumerations as names in any case, as numbers
// or numeric strings, member names in any letter case.
TEST(ProfileJson, ReadsLenientForms)
{
    const struct {
        const char* json;
        // A plain function pointer is enough, as the lambdas capture nothing. Each one looks only
        // at the members its text sets.
        void (*check)(const Profile&);
    } cases[] = {
        {R"({"priority":"7"})", [](const Profile& p) { EXPECT_EQ(p.Priority, 7); }},
        {R"({"priority":"-12"})", [](const Profile& p) { EXPECT_EQ(p.Priority, -12); }},
        {R"({"PRIORITY":2147483647})", [](const Profile& p) { EXPECT_EQ(p.Priority, 2147483647); }},
        {R"({"Priority":-2147483648})", [](const Profile& p) { EXPECT_EQ(p.Priority, INT32_MIN); }},
        {R"({"delivery":{"recipientSource":3}})",
         [](const Profile& p) { EXPECT_EQ(p.Delivery->RecipientSource, RecipientSource::LookupDocumentKey); }},
        {R"({"Delivery":{"RecipientSource":"5"}})",
         [](const Profile& p) { EXPECT_EQ(p.Delivery->RecipientSource, RecipientSource::LookupDocumentKeyAlt); }},
        {R"({"DELIVERY":{"RECIPIENTSOURCE":"lookupuser"}})",
         [](const Profile& p) { EXPECT_EQ(p.Delivery->RecipientSource, RecipientSource::LookupUser); }},
        {R"({"splitrule":{"LINE":"2","startcolumn":"4","EndColumn":8,"mode":"drop"}})",
         [](const Profile& p) {
             // ASSERT_NE leaves only this lambda, which works because it returns void. The loop
             // then continues with the next case.
             ASSERT_NE(p.SplitRule, nullptr);
             EXPECT_EQ(p.SplitRule->Line, 2);
             EXPECT_EQ(p.SplitRule->StartColumn, 4);
             EXPECT_EQ(p.SplitRule->EndColumn, 8);
             EXPECT_EQ(p.SplitRule->Mode, SplitMode::Drop);
         }},
        {R"({"splitRule":{"mode":"2"}})",
         [](const Profile& p) { EXPECT_EQ(p.SplitRule->Mode, SplitMode::CollectUnmatched); }},
        {R"({"output":{"FORMAT":1,"fields":[{"KIND":"0","Line":"3","column":"12"}]}})",
         [](const Profile& p) {
             EXPECT_EQ(p.Output->Format, OutputFormat::DirectoryFiles);
             // Must hold before item 0 is read in the lines below.
             ASSERT_EQ(p.Output->Fields.size(), 1u);
             EXPECT_EQ(p.Output->Fields[0].Kind, FieldKind::Text);
             EXPECT_EQ(p.Output->Fields[0].Line, 3);
             EXPECT_EQ(p.Output->Fields[0].Column, 12);
         }},
        {R"({"afterprocessing":{"action":"DELETE"},"TESTMODE":true,"Enabled":false})",
         [](const Profile& p) {
             EXPECT_EQ(p.AfterProcessing->Action, AfterProcessingAction::Delete);
             EXPECT_TRUE(p.TestMode);
             EXPECT_FALSE(p.Enabled);
         }},
        {R"({"afterProcessing":{"action":"1"}})",
         [](const Profile& p) { EXPECT_EQ(p.AfterProcessing->Action, AfterProcessingAction::Delete); }},
        {R"({"unknownMember":{"deep":[1,2]},"name":"kept"})", [](const Profile& p) { EXPECT_EQ(p.Name, "kept"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The profile is a temporary that lives until check returns, so the check may use the
        // reference but must not keep it.
        c.check(FromJson<Profile>(c.json));
    }
}

TEST(ProfileJson, MissingMembersKeepTheirDefaults)
{
    const Profile defaults;
    // Even an empty object gives a complete profile, because reading starts from a newly made one.
    Profile fromEmpty = FromJson<Profile>("{}");
    EXPECT_TRUE(IsGuidText(fromEmpty.Id.value_or(""))) << "a profile read without id gets one";
    // The two identifiers were generated separately and always count as a difference, so they are
    // made equal before the rest is compared.
    fromEmpty.Id = defaults.Id;
    EXPECT_TRUE(ProfilesEqual(defaults, fromEmpty));

    // A partial sub-object keeps the defaults of the members it lacks.
    const auto partial = FromJson<Profile>(R"({"output":{"directory":"/out"},"afterProcessing":{"note":"n"}})");
    // Only the directory was given. The templates next to it must equal those of a new profile and
    // must not turn into none.
    EXPECT_EQ(partial.Output->Directory, "/out");
    EXPECT_EQ(partial.Output->FileNameTemplate, defaults.Output->FileNameTemplate);
    EXPECT_EQ(partial.Output->SubjectTemplate, defaults.Output->SubjectTemplate);
    EXPECT_TRUE(partial.Output->ExtraOption);
    EXPECT_EQ(partial.AfterProcessing->Action, AfterProcessingAction::Move);
    EXPECT_EQ(partial.AfterProcessing->Target, defaults.AfterProcessing->Target);
    EXPECT_EQ(partial.Priority, 100);
    EXPECT_TRUE(partial.Enabled);
}

// A member given twice: the second value replaces the first whole, also for
// the sub-objects that a new profile starts with.
TEST(ProfileJson, ARepeatedMemberReplacesTheFirst)
{
    const auto p = FromJson<Profile>(R"({
        "output": {"directory": "/a", "fields": [{"name": "x"}]},
        "output": {"subjectTemplate": "s"},
        "id": "first", "ID": "second"})");
    // The directory and the field list came from the first "output" only. That both are gone shows
    // that the two objects are not merged.
    EXPECT_EQ(p.Output->Directory, std::nullopt);
    EXPECT_TRUE(p.Output->Fields.empty());
    EXPECT_EQ(p.Output->SubjectTemplate, "s");
    // The second object starts from new output settings, so a member it does not mention has its
    // default.
    EXPECT_EQ(p.Output->FileNameTemplate, OutputSettings {}.FileNameTemplate);
    // "id" and "ID" name the same member, as letter case does not count, so the later one wins.
    EXPECT_EQ(p.Id, "second");
}

TEST(ProfileJson, NullMembersGiveNone)
{
    // Null is different from a missing member: a missing one keeps its default, while null removes
    // it. This holds even for the sub-objects that a new profile creates, so code that uses a
    // profile read from JSON can meet null pointers there.
    const auto p = FromJson<Profile>(R"({
        "id": null, "name": null, "criteria": null, "splitRule": null, "delivery": null,
        "output": null, "afterProcessing": null, "testRecipients": null})");
    EXPECT_EQ(p.Id, std::nullopt);
    EXPECT_EQ(p.Name, std::nullopt);
    EXPECT_EQ(p.Criteria, nullptr);
    EXPECT_EQ(p.SplitRule, nullptr);
    EXPECT_EQ(p.Delivery, nullptr);
    EXPECT_EQ(p.Output, nullptr);
    EXPECT_EQ(p.AfterProcessing, nullptr);
    EXPECT_EQ(p.TestRecipients, std::nullopt);

    // Texts the constructor sets may still arrive as none.
    const auto q = FromJson<Profile>(R"({
        "output": {"fileNameTemplate": null, "subjectTemplate": null, "fields": null},
        "afterProcessing": {"target": null}})");
    EXPECT_EQ(q.Output->FileNameTemplate, std::nullopt);
    EXPECT_EQ(q.Output->SubjectTemplate, std::nullopt);
    // A list has no none state, so null gives an empty one.
    EXPECT_TRUE(q.Output->Fields.empty());
    EXPECT_EQ(q.AfterProcessing->Target, std::nullopt);

    // None is written as null, not left out, and survives the round trip.
    const Json written = ToJsonValue(p);
    // Presence is asserted first, so that the null check looks at a member that was really
    // written.
    ASSERT_TRUE(written.contains("criteria"));
    EXPECT_TRUE(written["criteria"].is_null());
    // Sub-objects that are none on both sides count as equal, and their members are not touched.
    EXPECT_TRUE(ProfilesEqual(p, FromJsonValue<Profile>(written)));
}

TEST(ProfileJson, ProfileListIsAnArrayOfProfiles)
{
    const auto list =
        FromJson<std::vector<Profile>>(R"([{"name":"first","priority":1},{"name":"second","splitRule":{"line":1}}])");
    // Asserted because both items are read by index below.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "first");
    EXPECT_EQ(list[0].Priority, 1);
    // Only the second item has a split rule, so this also shows that nothing read for one item
    // reaches the other.
    EXPECT_EQ(list[0].SplitRule, nullptr);
    EXPECT_EQ(list[1].Name, "second");
    ASSERT_NE(list[1].SplitRule, nullptr);
    EXPECT_EQ(list[1].SplitRule->Line, 1);
    // Neither item gives an identifier, so each must get a new one of its own.
    EXPECT_NE(list[0].Id, list[1].Id);
}

} // namespace
} // namespace Quorvex::Core
