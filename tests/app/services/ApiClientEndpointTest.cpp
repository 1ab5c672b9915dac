// Every server operation over a real socket: the request the server sees
// (verb, path and query, access key, body) and the typed reply.

#include "app/services/ApiClient.h"
#include "app/services/RequestTimeoutException.h"
#include "tests/app/services/ClientCalls.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Core::Json;
using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ReadAll;
using Testing::ScriptedReply;

// Sends typed sample records through ApiClient and a LoopbackServer and turns the results back
// into JSON, so that requests and replies can be compared as plain values. The table from
// EndpointCases serves two tests: one checks the request and the reply of each row, the other uses
// the row's OnQueryClient flag to prove which of the two time-outs governs the operation. The
// remaining tests cover what the table leaves out: null replies, optional search arguments, the
// entry query, and the import, which sends plain text and reads its counts strictly. Where a reply
// is scripted, it has to be queued before the call is awaited.
constexpr const char* AccessKey = "k-7f3a";

// Gives the table's lambdas one result type whatever the operation returns. The served body is
// written by the same function, so member order and number format cannot cause a false difference;
// what shows is a field that got lost or changed on the way through the client.
template <class T> std::string J(const T& value)
{
    return Core::ToJson(value);
}

// Sample records, with texts that need care (escaping, non-ASCII).
Core::ServiceStatus SampleStatus()
{
    // The values fill the record by position, so a field added in the middle of
    // Core::ServiceStatus shifts those behind it. One time is set and one optional is left empty,
    // which takes both forms through the round trip.
    return {true,  "2.4.1",      3,        12,  30, 1, 2, Core::MakeDateTime(2024, 5, 6, 7, 8, 9),
            false, std::nullopt, "3 days", true};
}

Core::JobSummary SampleJob(const char* key)
{
    // The leap day shortly before midnight makes a shifted day or a lost fraction visible. In the
    // user name the text after a hex escape must not begin with a digit or a letter from a to f,
    // because C++ would read it as part of the escape.
    return {key,
            "LPT-Invoices",
            "m\xC3\xBCller",
            "Invoice run",
            12,
            3,
            2,
            1,
            "Completed",
            Core::MakeDateTime(2024, 2, 29, 23, 59, 58, 1234567)};
}

Core::JobDetail SampleDetail()
{
    // The two documents complement each other: recipients and file name are set in the first and
    // empty in the second, the error text the other way round. Each optional field is thus read
    // once with a value and once as null.
    auto documents = std::make_shared<const std::vector<Core::DocumentEntry>>(std::vector<Core::DocumentEntry> {
        {41, "C-100", 2, "a@example.com", "Sent", std::nullopt, false, "C-100.pdf"},
        {42, "C-101", 1, std::nullopt, "Failed", "mailbox full", true, std::nullopt}});
    return {SampleJob("Q1/42"), "Invoices", "Completed", 66, std::nullopt, documents};
}

std::shared_ptr<Core::Profile> SampleProfile(const char* id)
{
    // Only these four fields are set; the rest keep their defaults.
    // ProfileTestSendsAMissingSplitRuleAsNull relies on that, so setting a split rule here would
    // break it.
    auto profile = std::make_shared<Core::Profile>();
    profile->Id = id;
    profile->Name = "Invoices \xE2\x82\xAC";
    profile->Priority = 7;
    profile->TestMode = true;
    return profile;
}

Core::ServerSettings SampleServerSettings()
{
    // The texts t3 and t8 to t11 carry their own place in the list, third and eighth to eleventh,
    // so a difference in the JSON points straight at the field. A field inserted before them
    // breaks that match.
    return {true, "QUORVEX01", "t3",  8471, "svc", "typed-pass", false, "t8",
            "t9", "t10",       "t11", 10,   66,    "Automatic",  37};
}

Core::MailSettings SampleMail()
{
    return {true, "smtp.example.com", 587, true, "mailer", "pw", false, "noreply@example.com", "Quorvex", 25};
}

Core::ExternalTargetSettings SampleTarget()
{
    // The TestExternalTarget row spells this record out as literal JSON, so a value changed here
    // has to be changed there too.
    return {Core::ExternalTargetMode::Alternate, "db01", "INST", "Quorvex", false, "sa", "pw", true, true,
            Core::ExternalTargetOption::First};
}

Core::OperationResult SampleOperationResult()
{
    auto details = std::make_shared<const std::map<std::string, std::int32_t>>(
        std::map<std::string, std::int32_t> {{"tables", 4}, {"rows", 1200}});
    return {true, "done", true, std::nullopt, details};
}

using Call = std::function<QCoro::Task<std::string>(ApiClient&)>;

// One operation, the request it must cause and the reply it must read. Rows are filled by
// position, and Target has to be written already escaped, since it is compared with the raw bytes
// of the request line.
struct EndpointCase final {
    const char* Name;
    Call Invoke; // gives the typed reply as JSON ("" when there is none)
    QByteArray Verb;
    QByteArray Target; // path and query as the server must see them
    std::optional<Json> Body; // none: the request carries no content
    std::string Reply; // the server's 200 body; also the expected typed reply
    // True if the first time-out of ApiTimeouts applies to the operation, false if the second
    // does. The verb does not decide it: both downloads are GET requests and still belong to the
    // command client.
    bool OnQueryClient;
};

// Builds the table anew for each caller. A lambda's captures live in the lambda object and not in
// the coroutine it starts, so a row must outlive the call made from it. The tests keep to this by
// awaiting each call inside the loop over the table.
std::vector<EndpointCase> EndpointCases()
{
    const auto job = SampleJob("Q1/42 \xC3\xA4");
    const auto profile = SampleProfile("6f1c-9/x");
    const auto checkResult = Core::ProfileCheckResult {
        3, 2,
        std::make_shared<const std::vector<Core::ProfileCheckItem>>(
            std::vector<Core::ProfileCheckItem> {{"C-1", 2, "a@example.com"}, {"C-2", 1, "(no address found)"}}),
        "sample ok"};
    const auto search =
        std::vector<Core::SearchResultItem> {{5, "Q1/42", "LPT-Invoices", "C-100", "a@example.com", "Sent",
                                              Core::MakeDateTime(2024, 3, 4, 5, 6, 7), std::nullopt}};
    // One entry has a comment and the other has none, so the list reply covers both forms.
    const auto entries = std::vector<Core::ServerEntry> {{3, "Sender Address", "a@b.c", "main"},
                                                         {4, "Sender Address", "d@e.f", std::nullopt}};
    const auto info = Core::ServerInfo {"Quorvex server 2.4 on host01", "2.4", "host01", std::nullopt};

    return {
        {"GetStatus",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The task is held in a local of the coroutine, so it lives on while the coroutine is
             // suspended. The rows below follow the same form.
             auto task = api.GetStatusAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/status", std::nullopt, J(SampleStatus()), true},
        {"PauseProcessing",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // An operation without a typed reply returns an empty text, which matches the row's
             // empty Reply. What counts as success here is that the await ends without an
             // exception.
             auto task = api.PauseProcessingAsync();
             co_await std::move(task);
             co_return "";
         },
         "POST", "/api/processor/pause", std::nullopt, "", false},
        {"ResumeProcessing",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.ResumeProcessingAsync();
             co_await std::move(task);
             co_return "";
         },
         "POST", "/api/processor/unpause", std::nullopt, "", false},
        {"GetRecentJobs",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetRecentJobsAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/recent", std::nullopt, J(std::vector<Core::JobSummary> {SampleJob("a"), SampleJob("b")}), true},
        {"GetJobDetail",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The key must stay a single path segment: the slash becomes %2F, the space %20 and
             // the two UTF-8 bytes of the umlaut %C3%A4. An unescaped slash would split the key
             // into two segments.
             auto task = api.GetJobDetailAsync(std::string("Q1/42 \xC3\xA4"));
             co_return J(co_await std::move(task));
         },
         "GET", "/api/processed-jobs/detail/Q1%2F42%20%C3%A4", std::nullopt, J(SampleDetail()), true},
        {"ReprocessJob",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.ReprocessJobAsync(std::string("Q1/42 \xC3\xA4"));
             co_await std::move(task);
             co_return "";
         },
         "POST", "/api/processed-jobs/reprocess/Q1%2F42%20%C3%A4", std::nullopt, "", false},
        {"DownloadJobData",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.DownloadJobDataAsync(std::string("Q1/42 \xC3\xA4"));
             auto stream = co_await std::move(task);
             // The content is read from the stream to its end and compared as raw text, without J.
             // The form feed at the end of the sample must come through, as job data is not JSON
             // and must not be parsed or trimmed.
             auto read = ReadAll(std::move(stream));
             co_return co_await std::move(read);
         },
         "GET", "/api/processed-jobs/download-data/Q1%2F42%20%C3%A4", std::nullopt, "raw job text\f", false},
        {"DownloadDocument",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // This is 2^53 + 1, the first whole number a double cannot hold. An id that passed
             // through a double on its way into the path would arrive as 9007199254740992.
             auto task = api.DownloadDocumentAsync(9007199254740993);
             auto stream = co_await std::move(task);
             auto read = ReadAll(std::move(stream));
             co_return co_await std::move(read);
         },
         "GET", "/api/documents/raw-content/9007199254740993", std::nullopt, "%PDF-1.7 ...", false},
        {"UpdateDocumentText",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The id travels in the path and the text in the body under "content". The expected
             // body is written out by hand, which pins the member name as well.
             auto task = api.UpdateDocumentTextAsync(17, std::string("a@b.c; d@e.f"));
             co_await std::move(task);
             co_return "";
         },
         "POST", "/api/documents/correct-text/17", Json::parse(R"({"content":"a@b.c; d@e.f"})"), "", false},
        {"SearchDocuments",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // An unescaped ampersand would end the phrase and begin another parameter, so "inv
             // /1&x" has to arrive as inv%20%2F1%26x. Dates are sent without their time: 13:14 on
             // 1 March becomes since=2024-03-01.
             auto task = api.SearchDocumentsAsync(std::string("inv /1&x"), Core::MakeDateTime(2024, 3, 1, 13, 14),
                                                  Core::MakeDateTime(2024, 3, 31));
             co_return J(co_await std::move(task));
         },
         "GET", "/api/search?phrase=inv%20%2F1%26x&since=2024-03-01&until=2024-03-31", std::nullopt, J(search), true},
        {"GetProfiles",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetProfilesAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/setups", std::nullopt,
         J(std::vector<std::shared_ptr<Core::Profile>> {SampleProfile("p1"), SampleProfile("p2")}), true},
        {"SaveProfile",
         [profile](ApiClient& api) -> QCoro::Task<std::string> {
             // The captured profile is the same object from which the expected body is made, so
             // the two cannot drift apart.
             auto task = api.SaveProfileAsync(profile);
             co_await std::move(task);
             co_return "";
         },
         "PUT", "/api/setups", Core::ToJsonValue(*profile), "", false},
        {"DeleteProfile",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The slash in the id must be escaped here, while the same id in the body of
             // SaveProfile needs no such care.
             auto task = api.DeleteProfileAsync(std::string("6f1c-9/x"));
             co_await std::move(task);
             co_return "";
         },
         "DELETE", "/api/setups/id/6f1c-9%2Fx", std::nullopt, "", false},
        {"TestProfile",
         [profile](ApiClient& api) -> QCoro::Task<std::string> {
             // Profile and sample text travel together in one object. The line break and the form
             // feed must survive JSON escaping, since the body is parsed again before it is
             // compared.
             auto task = api.TestProfileAsync(profile, std::string("line 1\n\fline 2"));
             co_return J(co_await std::move(task));
         },
         "POST", "/api/setups/sample-check",
         Json {{"profile", Core::ToJsonValue(*profile)}, {"sampleText", "line 1\n\fline 2"}}, J(checkResult), false},
        {"GetEntries",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The kind is a path segment and the search text a parameter, and both are escaped:
             // the space becomes %20, and "a&b=c" becomes a%26b%3Dc so that it stays one value.
             auto task = api.GetEntriesAsync(std::string("Sender Address"), std::string("a&b=c"));
             co_return J(co_await std::move(task));
         },
         "GET", "/api/entry-list/by-kind/Sender%20Address?query=a%26b%3Dc", std::nullopt, J(entries), true},
        {"SaveEntry",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The missing comment must be sent as an explicit null; leaving the member out would
             // not match the body below.
             auto task = api.SaveEntryAsync(Core::ServerEntry {0, "Sender Address", "a@b.c", std::nullopt});
             co_await std::move(task);
             co_return "";
         },
         "PUT", "/api/entries/store", Json::parse(R"({"id":0,"kind":"Sender Address","value":"a@b.c","comment":null})"),
         "", false},
        {"DeleteEntry",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.DeleteEntryAsync(77);
             co_await std::move(task);
             co_return "";
         },
         "DELETE", "/api/entries/deletion/77", std::nullopt, "", false},
        {"GetServerSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetServerSettingsAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/settings/connection", std::nullopt, J(SampleServerSettings()), true},
        {"SaveServerSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // Saving uses the path of the read above, and only the verb tells the two apart.
             auto task = api.SaveServerSettingsAsync(SampleServerSettings());
             co_await std::move(task);
             co_return "";
         },
         "PUT", "/api/settings/connection", Core::ToJsonValue(SampleServerSettings()), "", false},
        {"TestServerSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // A check that fails on the server is an ordinary reply with false and a message. The
             // client has to return it and not throw.
             auto task = api.TestServerSettingsAsync(SampleServerSettings());
             co_return J(co_await std::move(task));
         },
         "POST", "/api/settings/connection/verify", Core::ToJsonValue(SampleServerSettings()),
         J(Core::OkMessageReply {false, "login failed"}), false},
        {"GetMailSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetMailSettingsAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/settings/mail-server", std::nullopt, J(SampleMail()), true},
        {"SaveMailSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.SaveMailSettingsAsync(SampleMail());
             co_await std::move(task);
             co_return "";
         },
         "PUT", "/api/settings/mail-server", Core::ToJsonValue(SampleMail()), "", false},
        {"SendTestMail",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The settings are nested beside the recipient here, unlike in SaveMailSettings,
             // where they are the whole body.
             auto task = api.SendTestMailAsync(SampleMail(), std::string("ops@example.com"));
             co_return J(co_await std::move(task));
         },
         "POST", "/api/settings/mail-server/verify",
         Json {{"settings", Core::ToJsonValue(SampleMail())}, {"recipient", "ops@example.com"}},
         J(Core::OkMessageReply {true, "sent"}), false},
        {"GetServerInfo",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetServerInfoAsync();
             co_return J(co_await std::move(task));
         },
         "GET", "/api/host-info", std::nullopt, J(info), true},
        // The enumerations travel as member names.
        {"TestExternalTarget",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // The literal body pins member names and enumerator texts independently of
             // Core::ToJsonValue, which the ApplyExternalTarget row uses for the same record.
             auto task = api.TestExternalTargetAsync(SampleTarget());
             co_return J(co_await std::move(task));
         },
         "POST", "/api/ext-target/check",
         Json::parse(R"({"mode":"Alternate","address":"db01","instance":"INST","targetName":"Quorvex",
                         "useIntegratedLogin":false,"userName":"sa","password":"pw",
                         "trustCertificate":true,"createIfMissing":true,"option":"First"})"),
         J(SampleOperationResult()), false},
        {"ApplyExternalTarget",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.ApplyExternalTargetAsync(SampleTarget());
             co_return J(co_await std::move(task));
         },
         "POST", "/api/ext-target/commit", Core::ToJsonValue(SampleTarget()), J(SampleOperationResult()), false},
    };
}

class ApiClientEndpoints : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the recorded requests and queued replies
    // of one test do not reach another.
    LoopbackServer server;
};

TEST_F(ApiClientEndpoints, EachSendsItsRequestAndReadsItsReply)
{
    ApiClient api(server.UrlText(), std::string(AccessKey));
    for (const EndpointCase& c : EndpointCases()) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json(c.Reply));
        // The client and the server are shared by all rows, so the count is taken before each
        // call. Exactly one more request may follow, which would expose a silent retry or an extra
        // round trip.
        const std::size_t before = server.Requests().size();

        const std::string reply = AwaitTask(c.Invoke(api));

        // This has to stop the test: with no new request, LastRequest would still be that of the
        // row before, and the checks below would judge the wrong one.
        ASSERT_EQ(server.Requests().size(), before + 1);
        const auto& request = server.LastRequest();
        EXPECT_EQ(request.Method, c.Verb);
        EXPECT_EQ(request.Target, c.Target);
        EXPECT_EQ(request.Header(HttpClient::AccessKeyHeader), QByteArray(AccessKey));
        if (c.Body) {
            // Both sides are compared as parsed JSON, so spacing does not matter.
            EXPECT_EQ(request.BodyJson(), *c.Body);
            // A missing header turns into an empty text and fails the check. Only the start is
            // compared, which leaves room for a charset after the type.
            EXPECT_TRUE(request.Header("Content-Type").value_or("").startsWith("application/json"));
        } else {
            // A row without a body demands that nothing at all was sent, not even a JSON null.
            EXPECT_TRUE(request.Body.isEmpty()) << request.Body.toStdString();
        }
        EXPECT_EQ(reply, c.Reply);
    }
}

// Each operation rides its own client: a server that never answers is given
// up at once by a client whose time-out is next to nothing, and on the other
// client the call would still be waiting when the test's deadline ends it.
TEST_F(ApiClientEndpoints, EachRidesItsClient)
{
    server.SetHandler([](const auto&) { return ScriptedReply::NoAnswer(); });
    // The first time-out governs queries, the second commands. AwaitTask's limit of 5 s has to lie
    // between 1 ms and 60 s: on the expected client the request gives up long before it, on the
    // other it would outlast it, and RequestTimeoutException would not come.
    ApiClient queryFast(server.UrlText(), std::nullopt, ApiTimeouts {1ms, 60s});
    ApiClient commandFast(server.UrlText(), std::nullopt, ApiTimeouts {60s, 1ms});
    for (const EndpointCase& c : EndpointCases()) {
        SCOPED_TRACE(c.Name);
        ApiClient& api = c.OnQueryClient ? queryFast : commandFast;
        EXPECT_THROW(AwaitTask(c.Invoke(api), 5s), RequestTimeoutException);
    }
}

// An operation with a typed reply and the JSON its result must give when the server answers null.
// Commands without a reply and the downloads have no row, as they read no JSON.
struct NullReplyCase final {
    const char* Name;
    Call Invoke;
    std::string Expected;
};

// A JSON null is an empty list for list replies and none for record replies.
TEST_F(ApiClientEndpoints, NullReplyIsEmptyListOrNone)
{
    const NullReplyCase cases[] = {
        {"GetRecentJobs",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // An empty vector is written as "[]", so this proves that callers of list operations
             // can loop over the result without asking whether there is one.
             auto task = api.GetRecentJobsAsync();
             co_return J(co_await std::move(task));
         },
         "[]"},
        {"SearchDocuments",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.SearchDocumentsAsync(std::string("x"), std::nullopt, std::nullopt);
             co_return J(co_await std::move(task));
         },
         "[]"},
        {"GetProfiles",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetProfilesAsync();
             co_return J(co_await std::move(task));
         },
         "[]"},
        {"GetEntries",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetEntriesAsync(std::string("k"), std::string(""));
             co_return J(co_await std::move(task));
         },
         "[]"},
        {"GetStatus",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             // From here on the result is an optional, and an empty one is written as "null".
             auto task = api.GetStatusAsync();
             co_return J(co_await std::move(task));
         },
         "null"},
        {"GetJobDetail",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetJobDetailAsync(std::string("k"));
             co_return J(co_await std::move(task));
         },
         "null"},
        {"TestProfile",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.TestProfileAsync(SampleProfile("p"), std::string("x"));
             co_return J(co_await std::move(task));
         },
         "null"},
        {"GetServerSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetServerSettingsAsync();
             co_return J(co_await std::move(task));
         },
         "null"},
        {"TestServerSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.TestServerSettingsAsync(SampleServerSettings());
             co_return J(co_await std::move(task));
         },
         "null"},
        {"GetMailSettings",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetMailSettingsAsync();
             co_return J(co_await std::move(task));
         },
         "null"},
        {"SendTestMail",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.SendTestMailAsync(SampleMail(), std::string("a@b.c"));
             co_return J(co_await std::move(task));
         },
         "null"},
        {"GetServerInfo",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.GetServerInfoAsync();
             co_return J(co_await std::move(task));
         },
         "null"},
        {"TestExternalTarget",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.TestExternalTargetAsync(SampleTarget());
             co_return J(co_await std::move(task));
         },
         "null"},
        {"ApplyExternalTarget",
         [](ApiClient& api) -> QCoro::Task<std::string> {
             auto task = api.ApplyExternalTargetAsync(SampleTarget());
             co_return J(co_await std::move(task));
         },
         "null"},
    };
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The body is the same for all rows; the difference between "[]" and "null" arises in the
        // client alone.
        server.Enqueue(ScriptedReply::Json("null"));
        EXPECT_EQ(AwaitTask(c.Invoke(api)), c.Expected);
    }
}

// A search call with the complete target it must produce. As the whole query is compared, a
// parameter sent with an empty date would fail just like a missing one.
struct SearchCase final {
    const char* Name;
    std::optional<std::string> Text;
    // Sent as since, and To as until; an empty optional leaves its parameter out.
    std::optional<Core::DateTime> From;
    std::optional<Core::DateTime> To;
    QByteArray Target;
};

TEST_F(ApiClientEndpoints, SearchSendsOnlyTheDatesGiven)
{
    // The phrase is treated differently from the dates: without a text the parameter is still
    // sent, with nothing after the equals sign. In the second row 23:59 is cut off, leaving
    // until=2024-12-31.
    const SearchCase cases[] = {
        {"no dates", "C-100", std::nullopt, std::nullopt, "/api/search?phrase=C-100"},
        {"only to", "C-100", std::nullopt, Core::MakeDateTime(2024, 12, 31, 23, 59),
         "/api/search?phrase=C-100&until=2024-12-31"},
        {"only from", "C-100", Core::MakeDateTime(2024, 1, 2), std::nullopt,
         "/api/search?phrase=C-100&since=2024-01-02"},
        {"no text", std::nullopt, std::nullopt, std::nullopt, "/api/search?phrase="},
    };
    ApiClient api(server.UrlText(), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Enqueue(ScriptedReply::Json("[]"));
        AwaitTask(api.SearchDocumentsAsync(c.Text, c.From, c.To));
        EXPECT_EQ(server.LastRequest().Target, c.Target);
    }
}

TEST_F(ApiClientEndpoints, EntryQueryAlwaysEndsWithTheSearchParameter)
{
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Json("[]"));
    AwaitTask(api.GetEntriesAsync(std::string("Kind A"), std::string("")));
    EXPECT_EQ(server.LastRequest().Target, "/api/entry-list/by-kind/Kind%20A?query=");
    server.Enqueue(ScriptedReply::Json("[]"));
    // With neither kind nor search text, the slash after by-kind and the query parameter both
    // stay, so the shape of the address does not depend on the arguments.
    AwaitTask(api.GetEntriesAsync(std::nullopt, std::nullopt));
    EXPECT_EQ(server.LastRequest().Target, "/api/entry-list/by-kind/?query=");
}

TEST_F(ApiClientEndpoints, SaveProfileUsesThePathTheProfilesAreReadFrom)
{
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Json("[]"));
    AwaitTask(api.GetProfilesAsync());
    // Copied, because the save below replaces the last request. Comparing the two targets, not a
    // fixed text, keeps this valid if the path itself changes.
    const QByteArray readFrom = server.LastRequest().Target;
    server.Enqueue(ScriptedReply::Json(""));
    AwaitTask(api.SaveProfileAsync(SampleProfile("p")));
    EXPECT_EQ(server.LastRequest().Method, "PUT");
    EXPECT_EQ(server.LastRequest().Target, readFrom);
}

// A profile without a split rule sends it as null.
TEST_F(ApiClientEndpoints, ProfileTestSendsAMissingSplitRuleAsNull)
{
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Json("null"));
    AwaitTask(api.TestProfileAsync(SampleProfile("p"), std::nullopt));
    const Json body = server.LastRequest().BodyJson();
    // Ends the test if the member is missing, since the line below reads into it.
    ASSERT_TRUE(body.contains("profile"));
    // The member has to exist and be null; a splitRule left out of the body fails as well.
    EXPECT_TRUE(body["profile"].at("splitRule").is_null());
    EXPECT_TRUE(body.at("sampleText").is_null());
}

TEST_F(ApiClientEndpoints, ImportPostsPlainTextAndBuildsTheMessage)
{
    ApiClient api(server.UrlText(), std::string(AccessKey));
    // The counts come in the reverse order and beside an unknown member, so they have to be found
    // by name and the rest ignored.
    server.Enqueue(ScriptedReply::Json(R"({"skippedCount":0,"importedCount":5,"other":"x"})"));
    // Mixed line ends and a non-ASCII letter show whether the text is altered on the way.
    const std::string text = "Sender Address;a@b.c\r\nSender Address;\xC3\xA9@x.y\n";

    const std::string message = AwaitTask(api.ImportEntriesAsync(text));

    EXPECT_EQ(message, "Import: new 5, left alone: 0");
    const auto& request = server.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/api/entries/import-as-text");
    // Compared as raw text and not as JSON: the import must not be quoted or escaped like the
    // other bodies.
    EXPECT_EQ(request.Body.toStdString(), text);
    EXPECT_TRUE(request.Header("Content-Type").value_or("").startsWith("text/plain"));
    EXPECT_EQ(request.Header(HttpClient::AccessKeyHeader), QByteArray(AccessKey));
}

TEST_F(ApiClientEndpoints, ImportRejectsRepliesWithoutTwoIntegerCounts)
{
    // Each reply breaks one rule. 4294967296 is 2^32, which cut down to 32 bits would become 0 and
    // pass for a valid count, so the range has to be checked before narrowing. Null is refused
    // too, although record and list replies accept it.
    const char* replies[] = {
        R"([5, 0])",
        R"({"importedCount":5})",
        R"({"ImportedCount":5,"SkippedCount":0})", // names are exact
        R"({"importedCount":"5","skippedCount":0})",
        R"({"importedCount":5,"skippedCount":4294967296})",
        R"({"importedCount":1.5,"skippedCount":0})",
        R"(null)",
        R"({"importedCount":5,)",
    };
    ApiClient api(server.UrlText(), std::nullopt);
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        server.Enqueue(ScriptedReply::Json(reply));
        // Malformed JSON and well-formed JSON of the wrong shape must raise the same exception
        // type, so a caller can handle both in one place.
        EXPECT_THROW(AwaitTask(api.ImportEntriesAsync("x")), Core::JsonError);
    }
}

} // namespace
} // namespace Quorvex
