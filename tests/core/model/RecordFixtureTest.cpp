#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "ProfileComparison.h"
#include "core/foundation/Json.h"
#include "core/model/ExternalTargetModeEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/MailSettings.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/ProfileCheckRequest.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

namespace Quorvex::Core {
namespace {

using Testing::ReadFixtureJson;

// Reads one member of a fixture as T and checks that writing it back gives
// the same JSON value: same members, same order, same values, nulls kept.
template <class T> T ReadAndWriteBack(const Json& fixture, const char* member)
{
    SCOPED_TRACE(member);
    const auto it = fixture.find(member);
    if (it == fixture.end()) {
        ADD_FAILURE() << "fixture lacks " << member;
        return T {};
    }
    T value = FromJsonValue<T>(*it);
    EXPECT_EQ(ToJsonValue(value), *it);
    // The compact text form reads back to the same JSON as well.
    EXPECT_EQ(ToJsonValue(FromJson<T>(ToJson(value))), *it);
    return value;
}

TEST(RecordFixtures, StatusAndJobs)
{
    const Json fixture = ReadFixtureJson("status-and-jobs.json");

    const auto status = ReadAndWriteBack<ServiceStatus>(fixture, "serviceStatus");
    EXPECT_TRUE(status.ServiceRunning);
    EXPECT_EQ(status.JobsToday, 42);
    EXPECT_EQ(status.DocumentsSent, 40);
    EXPECT_EQ(status.LastPollAt, MakeDateTime(2024, 3, 7, 14, 5, 9, 1234567));
    EXPECT_EQ(status.LastError, std::nullopt);

    const auto jobs = ReadAndWriteBack<std::vector<JobSummary>>(fixture, "recentJobs");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].QueueName, "INVOICES");
    EXPECT_EQ(jobs[1].User, std::nullopt);
    EXPECT_EQ(jobs[1].Title, std::string {});
    EXPECT_EQ(jobs[1].ProcessedAt, MakeDateTime(2024, 3, 7, 14, 7, 30, 5'000'000));

    const auto detail = ReadAndWriteBack<JobDetail>(fixture, "jobDetail");
    ASSERT_TRUE(detail.Summary.has_value());
    EXPECT_EQ(*detail.Summary, jobs[0]);
    ASSERT_NE(detail.Documents, nullptr);
    ASSERT_EQ(detail.Documents->size(), 2u);
    EXPECT_EQ((*detail.Documents)[0].Id, 9007199254740993LL) << "64-bit ids stay exact";
    EXPECT_EQ((*detail.Documents)[1].Id, -1);
    EXPECT_EQ((*detail.Documents)[1].Error, "no recipients");
    EXPECT_TRUE((*detail.Documents)[1].TestDelivery);

    const auto bare = ReadAndWriteBack<JobDetail>(fixture, "jobDetailWithoutSummary");
    EXPECT_FALSE(bare.Summary.has_value());
    ASSERT_NE(bare.Documents, nullptr) << "an empty list is a list, not none";
    EXPECT_TRUE(bare.Documents->empty());
}

TEST(RecordFixtures, EntriesAndSearch)
{
    const Json fixture = ReadFixtureJson("entries-and-search.json");

    const auto entries = ReadAndWriteBack<std::vector<ServerEntry>>(fixture, "entries");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (ServerEntry {17, "Block", "spam@example.com", "bounced twice"}));
    EXPECT_EQ(entries[1].Value, "Lager S\u00fcd");
    EXPECT_EQ(entries[1].Comment, std::nullopt);

    const auto results = ReadAndWriteBack<std::vector<SearchResultItem>>(fixture, "searchResults");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Added, MakeDateTime(2024, 3, 7, 14, 6, 0, 1));
    EXPECT_EQ(results[1].Key, "10018/A");
    EXPECT_EQ(results[1].OutputFileName, std::nullopt);

    const auto update = ReadAndWriteBack<TextUpdateRequest>(fixture, "textUpdate");
    EXPECT_EQ(update.Content, "billing@example.com; cfo@example.com");
}

TEST(RecordFixtures, Settings)
{
    const Json fixture = ReadFixtureJson("settings.json");

    const auto server = ReadAndWriteBack<ServerSettings>(fixture, "serverSettings");
    EXPECT_EQ(server.Port, 8471);
    EXPECT_EQ(server.Password, std::string {}) << "an empty password is the empty text";
    EXPECT_TRUE(server.HasPassword);
    EXPECT_EQ(server.Text8, "C:\\ProgramData\\Spool\\In");
    EXPECT_EQ(server.CodePage, 37);

    const auto mail = ReadAndWriteBack<MailSettings>(fixture, "mailSettings");
    EXPECT_EQ(mail.SmtpPort, 587);
    EXPECT_EQ(mail.MaxAttachmentMegabytes, 25);

    const auto request = ReadAndWriteBack<TestMailRequest>(fixture, "testMailRequest");
    ASSERT_TRUE(request.Settings.has_value());
    EXPECT_EQ(request.Settings->Password, "typed secret");
    EXPECT_EQ(request.Settings->SenderName, std::nullopt);
    EXPECT_EQ(request.Recipient, "admin@example.com");

    // A nested record may be none: null or a missing member reads as none
    // and is written as null.
    for (const char* json : {R"({"settings":null,"recipient":"a@example.com"})", R"({"recipient":"a@example.com"})"}) {
        SCOPED_TRACE(json);
        const auto bare = FromJson<TestMailRequest>(json);
        EXPECT_EQ(bare, (TestMailRequest {std::nullopt, "a@example.com"}));
        EXPECT_EQ(ToJson(bare), R"({"settings":null,"recipient":"a@example.com"})");
    }

    const auto reply = ReadAndWriteBack<OkMessageReply>(fixture, "okMessageReply");
    EXPECT_EQ(reply, (OkMessageReply {false, "Authentication failed"}));
}

TEST(RecordFixtures, ExternalTarget)
{
    const Json fixture = ReadFixtureJson("external-target.json");

    const auto settings = ReadAndWriteBack<ExternalTargetSettings>(fixture, "settings");
    EXPECT_EQ(settings.Mode, ExternalTargetMode::Alternate);
    EXPECT_EQ(settings.Option, ExternalTargetOption::Second);
    EXPECT_FALSE(settings.UseIntegratedLogin);
    EXPECT_FALSE(settings.CreateIfMissing);

    const auto result = ReadAndWriteBack<OperationResult>(fixture, "result");
    EXPECT_EQ(result.FirstCheck, true);
    EXPECT_EQ(result.SecondCheck, false);
    ASSERT_NE(result.Details, nullptr);
    EXPECT_EQ(result.Details->at("rowsCopied"), 4711);
    EXPECT_EQ(result.Details->size(), 4u);

    const auto bare = ReadAndWriteBack<OperationResult>(fixture, "resultWithoutDetails");
    EXPECT_EQ(bare.FirstCheck, std::nullopt);
    EXPECT_EQ(bare.SecondCheck, std::nullopt);
    EXPECT_EQ(bare.Details, nullptr);

    const auto modes = ReadAndWriteBack<std::vector<ExternalTargetModeEntry>>(fixture, "modes");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1], (ExternalTargetModeEntry {ExternalTargetMode::Alternate, "Cluster"}));
}

TEST(RecordFixtures, ExternalTargetEnumerationsReadFromNumbers)
{
    const auto settings = FromJson<ExternalTargetSettings>(R"({"mode":1,"option":"2"})");
    EXPECT_EQ(settings.Mode, ExternalTargetMode::Alternate);
    EXPECT_EQ(settings.Option, ExternalTargetOption::Second);
    const auto first = FromJson<ExternalTargetSettings>(R"({"Mode":"0","OPTION":1})");
    EXPECT_EQ(first.Mode, ExternalTargetMode::Default);
    EXPECT_EQ(first.Option, ExternalTargetOption::First);
    // Written back by name.
    const Json written = ToJsonValue(settings);
    EXPECT_EQ(written["mode"], "Alternate");
    EXPECT_EQ(written["option"], "Second");
}

TEST(RecordFixtures, ProfileTest)
{
    const Json fixture = ReadFixtureJson("profile-test.json");

    const auto request = ReadAndWriteBack<ProfileCheckRequest>(fixture, "request");
    ASSERT_NE(request.Profile, nullptr);
    EXPECT_EQ(request.Profile->Name, "Labels");
    EXPECT_EQ(request.Profile->SplitRule, nullptr) << "null split rule reads back as none";
    EXPECT_EQ(request.Profile->Delivery->RecipientSource, RecipientSource::ExtractFromText);
    EXPECT_EQ(request.SampleText, "LABEL 1\r\nto: a@example.com\fLABEL 2\n");

    // A new profile without split rule is sent with the member as null, and
    // the fixture's output settings are exactly a new profile's defaults.
    Profile fresh;
    const Json sent = ToJsonValue(ProfileCheckRequest {std::make_shared<const Profile>(fresh), ""});
    ASSERT_TRUE(sent["profile"].contains("splitRule"));
    EXPECT_TRUE(sent["profile"]["splitRule"].is_null());
    EXPECT_EQ(sent["profile"]["output"], fixture["request"]["profile"]["output"]);
    EXPECT_EQ(sent["profile"]["afterProcessing"], fixture["request"]["profile"]["afterProcessing"]);

    const auto result = ReadAndWriteBack<ProfileCheckResult>(fixture, "result");
    ASSERT_NE(result.Documents, nullptr);
    ASSERT_EQ(result.Documents->size(), 2u);
    EXPECT_EQ((*result.Documents)[1], (ProfileCheckItem {std::nullopt, 1, "(no address found)"}));

    const auto empty = ReadAndWriteBack<ProfileCheckResult>(fixture, "emptyResult");
    EXPECT_EQ(empty.PageCount, 5) << "counts are the server's, not the list's";
    ASSERT_NE(empty.Documents, nullptr);
    EXPECT_TRUE(empty.Documents->empty());
}

TEST(RecordFixtures, MissingMembersGiveNoneZeroOrFalse)
{
    const auto status = FromJson<ServiceStatus>(R"({"jobsToday":"17"})");
    EXPECT_EQ(
        status,
        (ServiceStatus {false, std::nullopt, 0, 17, 0, 0, 0, DateTime {}, false, std::nullopt, std::nullopt, false}));
    const auto result = FromJson<OperationResult>("{}");
    EXPECT_EQ(result, OperationResult {});
    const auto check = FromJson<ProfileCheckResult>(R"({"MESSAGE":"m"})");
    EXPECT_EQ(check.Documents, nullptr);
    EXPECT_EQ(check.Message, "m");
}

} // namespace
} // namespace Quorvex::Core
