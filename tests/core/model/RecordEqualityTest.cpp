#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/foundation/Json.h"
#include "core/model/DocumentEntry.h"
#include "core/model/ExternalTargetModeEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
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

// a and b equal (both ways, with equal hashes); c differs from both.
template <class T> void ExpectEqualButNot(const T& a, const T& b, const T& c)
{
    EXPECT_TRUE(a == a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == a);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(HashOf(a), HashOf(b));
    EXPECT_EQ(std::hash<T> {}(a), std::hash<T> {}(b));
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(c == a);
    EXPECT_TRUE(a != c);
}

const DateTime kAt = MakeDateTime(2024, 3, 7, 14, 5, 9, 1234567);

JobSummary Summary(std::optional<std::string> status = "Completed")
{
    return JobSummary {"LPT1|42", "INVOICES", "anna", "Invoice run", 12, 3, 2, 1, status, kAt};
}

TEST(RecordEquality, TextsCompareCaseSensitively)
{
    {
        SCOPED_TRACE("ServerEntry");
        ExpectEqualButNot(ServerEntry {1, "Block", "a@example.com", "c"},
                          ServerEntry {1, "Block", "a@example.com", "c"},
                          ServerEntry {1, "Block", "A@example.com", "c"});
    }
    {
        SCOPED_TRACE("JobSummary");
        ExpectEqualButNot(Summary(), Summary(), Summary("completed"));
    }
    {
        SCOPED_TRACE("MailSettings");
        const MailSettings a {true, "smtp.example.com", 587, true, "u", "", false, "s@example.com", "Quorvex", 25};
        MailSettings c = a;
        c.SmtpHost = "SMTP.example.com";
        ExpectEqualButNot(a, MailSettings {a}, c);
    }
    {
        SCOPED_TRACE("ExternalTargetModeEntry");
        ExpectEqualButNot(ExternalTargetModeEntry {ExternalTargetMode::Alternate, "Cluster"},
                          ExternalTargetModeEntry {ExternalTargetMode::Alternate, "Cluster"},
                          ExternalTargetModeEntry {ExternalTargetMode::Alternate, "cluster"});
    }
}

TEST(RecordEquality, NoneIsNotTheEmptyText)
{
    ExpectEqualButNot(TextUpdateRequest {""}, TextUpdateRequest {""}, TextUpdateRequest {});
    ExpectEqualButNot(TextUpdateRequest {}, TextUpdateRequest {std::nullopt}, TextUpdateRequest {""});
}

TEST(RecordEquality, OptionalFlagsCompareNoneFalseAndTrueApart)
{
    const auto result = [](std::optional<bool> second) {
        return OperationResult {true, "ok", std::nullopt, second, nullptr};
    };
    ExpectEqualButNot(result(std::nullopt), result(std::nullopt), result(false));
    ExpectEqualButNot(result(false), result(false), result(true));
}

TEST(RecordEquality, DateTimesCompareByTick)
{
    SearchResultItem a {7, "job", "Q", "K", "r@example.com", "Delivered", kAt, std::nullopt};
    SearchResultItem c = a;
    c.Added = kAt + Ticks {1};
    ExpectEqualButNot(a, SearchResultItem {a}, c);
}

TEST(RecordEquality, EnumerationsCompareByValue)
{
    ExternalTargetSettings a {
        ExternalTargetMode::Default, "db.example.com", "main", "Quorvex", true, "", "", true, true,
        ExternalTargetOption::None};
    ExternalTargetSettings c = a;
    c.Option = ExternalTargetOption::First;
    ExpectEqualButNot(a, ExternalTargetSettings {a}, c);
    ExternalTargetSettings unknown = a;
    unknown.Mode = static_cast<ExternalTargetMode>(7);
    EXPECT_NE(a, unknown);
}

TEST(RecordEquality, NestedRecordsCompareByValue)
{
    const auto documents = std::make_shared<const std::vector<DocumentEntry>>();
    ExpectEqualButNot(JobDetail {Summary(), "Invoices", "Done", 66, std::nullopt, documents},
                      JobDetail {Summary(), "Invoices", "Done", 66, std::nullopt, documents},
                      JobDetail {Summary("Failed"), "Invoices", "Done", 66, std::nullopt, documents});
    EXPECT_NE((JobDetail {std::nullopt, "Invoices", "Done", 66, std::nullopt, documents}),
              (JobDetail {Summary(), "Invoices", "Done", 66, std::nullopt, documents}));

    const MailSettings mail {true, "smtp.example.com", 587, true, "u", "typed", false, "", "", 25};
    MailSettings other = mail;
    other.Password = "Typed";
    ExpectEqualButNot(TestMailRequest {mail, "x@example.com"}, TestMailRequest {mail, "x@example.com"},
                      TestMailRequest {other, "x@example.com"});
}

TEST(RecordEquality, ListsAndMapsCompareByIdentity)
{
    const std::vector<DocumentEntry> content {
        DocumentEntry {1, "K1", 2, "a@example.com", "Delivered", std::nullopt, false, "K1.txt"}};
    const auto list = std::make_shared<const std::vector<DocumentEntry>>(content);
    const auto sameContent = std::make_shared<const std::vector<DocumentEntry>>(content);
    {
        SCOPED_TRACE("JobDetail");
        ExpectEqualButNot(JobDetail {Summary(), "P", "Done", 66, std::nullopt, list},
                          JobDetail {Summary(), "P", "Done", 66, std::nullopt, list},
                          JobDetail {Summary(), "P", "Done", 66, std::nullopt, sameContent});
    }
    {
        SCOPED_TRACE("ProfileCheckResult");
        const std::vector<ProfileCheckItem> items {ProfileCheckItem {"K", 2, "(no address)"}};
        const auto a = std::make_shared<const std::vector<ProfileCheckItem>>(items);
        const auto b = std::make_shared<const std::vector<ProfileCheckItem>>(items);
        ExpectEqualButNot(ProfileCheckResult {4, 1, a, "m"}, ProfileCheckResult {4, 1, a, "m"},
                          ProfileCheckResult {4, 1, b, "m"});
        EXPECT_EQ(*a, *b) << "the items themselves compare by value";
    }
    {
        SCOPED_TRACE("OperationResult");
        const std::map<std::string, std::int32_t> figures {{"tables", 3}, {"rows", 10}};
        const auto a = std::make_shared<const std::map<std::string, std::int32_t>>(figures);
        const auto b = std::make_shared<const std::map<std::string, std::int32_t>>(figures);
        ExpectEqualButNot(OperationResult {true, "m", true, false, a}, OperationResult {true, "m", true, false, a},
                          OperationResult {true, "m", true, false, b});
    }
    {
        SCOPED_TRACE("read twice from the same JSON");
        const std::string json = ToJson(JobDetail {Summary(), "P", "Done", 66, std::nullopt, list});
        EXPECT_NE(FromJson<JobDetail>(json), FromJson<JobDetail>(json));
    }
}

TEST(RecordEquality, ProfileInACheckRequestComparesByIdentity)
{
    const auto profile = std::make_shared<const Profile>();
    const auto copy = std::make_shared<const Profile>(*profile); // equal content, other object
    ExpectEqualButNot(ProfileCheckRequest {profile, "page"}, ProfileCheckRequest {profile, "page"},
                      ProfileCheckRequest {copy, "page"});
}

TEST(RecordHash, EqualRecordsHaveEqualHashesForEveryRecordType)
{
    const auto documents = std::make_shared<const std::vector<DocumentEntry>>();
    const auto items = std::make_shared<const std::vector<ProfileCheckItem>>();
    const auto details = std::make_shared<const std::map<std::string, std::int32_t>>();
    const auto profile = std::make_shared<const Profile>();
    const auto check = [](const auto& a, const auto& b) {
        EXPECT_EQ(a, b);
        EXPECT_EQ(HashOf(a), HashOf(b)) << a;
    };
    check(ServiceStatus {true, "2.4", 3, 10, 20, 1, 2, kAt, false, std::nullopt, "1d 2h", true},
          ServiceStatus {true, "2.4", 3, 10, 20, 1, 2, kAt, false, std::nullopt, "1d 2h", true});
    check(Summary(), Summary());
    check(DocumentEntry {5, "K", 1, std::nullopt, "Failed", "boom", true, std::nullopt},
          DocumentEntry {5, "K", 1, std::nullopt, "Failed", "boom", true, std::nullopt});
    check(JobDetail {Summary(), "P", "o", 66, "e", documents}, JobDetail {Summary(), "P", "o", 66, "e", documents});
    check(ServerEntry {0, "k", "v", std::nullopt}, ServerEntry {0, "k", "v", std::nullopt});
    check(SearchResultItem {1, "j", "q", "k", "r", "s", kAt, "f"},
          SearchResultItem {1, "j", "q", "k", "r", "s", kAt, "f"});
    check(TextUpdateRequest {"t"}, TextUpdateRequest {"t"});
    check(ProfileCheckItem {"k", 1, "r"}, ProfileCheckItem {"k", 1, "r"});
    check(ProfileCheckResult {1, 1, items, std::nullopt}, ProfileCheckResult {1, 1, items, std::nullopt});
    check(ProfileCheckRequest {profile, "x"}, ProfileCheckRequest {profile, "x"});
    const ServerSettings server {true, "PRINTSRV01", "", 8471, "", "",          false, "t8",
                                 "",   "t10",        "", 10,   66, "Automatic", 37};
    check(server, ServerSettings {server});
    const MailSettings mail {false, "smtp.example.com", 587, true, "", "", false, "", "Quorvex", 25};
    check(mail, MailSettings {mail});
    check(TestMailRequest {mail, "r"}, TestMailRequest {mail, "r"});
    check(OkMessageReply {true, "sent"}, OkMessageReply {true, "sent"});
    check(ExternalTargetSettings {}, ExternalTargetSettings {});
    check(OperationResult {false, "m", std::nullopt, true, details},
          OperationResult {false, "m", std::nullopt, true, details});
    check(ExternalTargetModeEntry {ExternalTargetMode::Default, "d"},
          ExternalTargetModeEntry {ExternalTargetMode::Default, "d"});
}

TEST(RecordHash, RecordsWorkAsKeysOfHashedSets)
{
    std::unordered_set<ServerEntry> entries;
    entries.insert(ServerEntry {1, "Block", "a@example.com", std::nullopt});
    entries.insert(ServerEntry {1, "Block", "a@example.com", std::nullopt});
    entries.insert(ServerEntry {1, "Block", "a@example.com", ""});
    entries.insert(ServerEntry {1, "block", "a@example.com", std::nullopt});
    EXPECT_EQ(entries.size(), 3u);
}

} // namespace
} // namespace Quorvex::Core
