#include "app/services/ApiClient.h"

#include "app/services/ApiException.h"
#include "app/services/ServerAddress.h"

#include "core/model/ProfileCheckRequest.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

#include <QNetworkRequest>

#include <limits>
#include <stdexcept>
#include <string_view>

namespace Quorvex {

namespace {

// The server's paths, relative to the base address. Texts that end where an
// argument follows carry their own separator.
namespace Paths {
constexpr std::string_view Status = "api/status";
constexpr std::string_view Pause = "api/processor/pause";
constexpr std::string_view Resume = "api/processor/unpause";
constexpr std::string_view RecentJobs = "api/recent";
constexpr std::string_view JobDetail = "api/processed-jobs/detail/";
constexpr std::string_view Reprocess = "api/processed-jobs/reprocess/";
constexpr std::string_view JobData = "api/processed-jobs/download-data/";
constexpr std::string_view DocumentContent = "api/documents/raw-content/";
constexpr std::string_view DocumentText = "api/documents/correct-text/";
constexpr std::string_view Search = "api/search?phrase=";
constexpr std::string_view SearchFrom = "&since=";
constexpr std::string_view SearchTo = "&until=";
constexpr std::string_view Profiles = "api/setups";
constexpr std::string_view Profile = "api/setups/id/";
constexpr std::string_view ProfileTest = "api/setups/sample-check";
constexpr std::string_view Entries = "api/entry-list/by-kind/";
constexpr std::string_view EntrySearch = "?query=";
constexpr std::string_view Entry = "api/entries/store";
constexpr std::string_view EntryDelete = "api/entries/deletion/";
constexpr std::string_view Import = "api/entries/import-as-text";
constexpr std::string_view ServerSettings = "api/settings/connection";
constexpr std::string_view ServerSettingsTest = "api/settings/connection/verify";
constexpr std::string_view MailSettings = "api/settings/mail-server";
constexpr std::string_view TestMail = "api/settings/mail-server/verify";
constexpr std::string_view ServerInfo = "api/host-info";
constexpr std::string_view TargetTest = "api/ext-target/check";
constexpr std::string_view TargetApply = "api/ext-target/commit";

static_assert(Status.size() == 10 && RecentJobs.size() == 10 && Profiles.size() == 10);
static_assert(Pause.size() == 19 && Resume.size() == 21);
static_assert(JobDetail.size() == 26 && DocumentContent.size() == 26 && Import.size() == 26);
static_assert(Reprocess.size() == 29 && JobData.size() == 33 && DocumentText.size() == 27);
static_assert(Search.size() == 18 && SearchFrom.size() == 7 && SearchTo.size() == 7);
static_assert(Profile.size() == 14 && ProfileTest.size() == 23);
static_assert(Entries.size() == 23 && EntrySearch.size() == 7);
static_assert(Entry.size() == 17 && EntryDelete.size() == 21);
static_assert(ServerSettings.size() == 23 && ServerSettingsTest.size() == 30);
static_assert(MailSettings.size() == 24 && TestMail.size() == 31);
static_assert(ServerInfo.size() == 13 && TargetTest.size() == 20 && TargetApply.size() == 21);
} // namespace Paths

// Dates in queries: one calendar day.
constexpr std::string_view QueryDateFormat = "yyyy-MM-dd";
static_assert(QueryDateFormat.size() == 10);

constexpr std::string_view UnauthorizedMessage =
    "The server refused the request: the access key is missing or not accepted.";
// Followed by the status code when the server gave no message.
constexpr std::string_view StatusPrefix = "Error ";
static_assert(StatusPrefix.size() == 6);

constexpr std::string_view ImportLeadIn = "Import: new ";
constexpr std::string_view ImportMiddle = ", left alone: ";
static_assert(ImportLeadIn.size() == 12 && ImportMiddle.size() == 14);

// A text as one URI data segment: everything outside the unreserved set is
// percent-encoded as UTF-8; none counts as empty.
std::string Escape(const std::optional<std::string>& text)
{
    if (!text) {
        return {};
    }
    return QUrl::toPercentEncoding(QString::fromStdString(*text)).toStdString();
}

std::string Join(std::string_view path, std::string_view tail)
{
    std::string result(path);
    result.append(tail);
    return result;
}

std::string Path(std::string_view path)
{
    return std::string(path);
}

bool IsBlank(const std::optional<std::string>& text)
{
    return !text || QString::fromStdString(*text).trimmed().isEmpty();
}

// At most MaxErrorMessageLength characters (code points, never split), an
// ellipsis marking a cut.
std::string CutForDisplay(std::string text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80 && ++characters > ApiClient::MaxErrorMessageLength) {
            text.resize(i);
            text += "\u2026";
            break;
        }
    }
    return text;
}

// A JSON value in an error text, kept short whatever the reply held.
std::string Shown(const Core::Json& value)
{
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::int32_t ReadCount(const Core::Json& object, const char* name)
{
    const auto member = object.find(name);
    const std::string path = std::string("$.") + name;
    if (member == object.end()) {
        throw Core::JsonError(path, "the member is missing");
    }
    const auto& value = *member;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    throw Core::JsonError(path, "expected a 32-bit integer, got " + Shown(value));
}

} // namespace

namespace ApiClientDetail {

std::string BodyText(const HttpResponse& reply)
{
    return reply.Body.toStdString();
}

QByteArray JsonContentType()
{
    return QByteArrayLiteral("application/json; charset=utf-8");
}

} // namespace ApiClientDetail

ApiClient::ApiClient(const std::string& serverUrl, const std::optional<std::string>& apiKey, ApiTimeouts timeouts,
                     QObject* parent)
    : QObject(parent)
    , timeouts_(timeouts)
{
    Configure(serverUrl, apiKey);
}

ApiClient::~ApiClient()
{
    // The calls under way hold their HTTP client; without the abort they
    // would wait for a server that nobody listens to any more.
    for (const auto& client : replaced_) {
        if (const auto alive = client.lock()) {
            alive->AbortAll();
        }
    }
    queryClient_->AbortAll();
    commandClient_->AbortAll();
}

std::shared_ptr<HttpClient> ApiClient::CreateHttpClient(const std::string& serverUrl,
                                                        const std::optional<std::string>& apiKey,
                                                        std::chrono::milliseconds timeout)
{
    const auto base = ServerAddress::Parse(serverUrl);
    if (!base) {
        throw std::invalid_argument("\"" + serverUrl + "\" is not an absolute address.");
    }
    std::optional<QByteArray> key;
    if (!IsBlank(apiKey)) {
        key = QByteArray::fromStdString(*apiKey);
    }
    return std::make_shared<HttpClient>(*base, std::move(key), timeout);
}

void ApiClient::Configure(const std::string& serverUrl, const std::optional<std::string>& apiKey)
{
    // Both are built before either is replaced, so a bad address changes nothing.
    auto query = CreateHttpClient(serverUrl, apiKey, timeouts_.Query);
    auto command = CreateHttpClient(serverUrl, apiKey, timeouts_.Command);
    const bool changed = !queryClient_ || queryClient_->BaseAddress() != query->BaseAddress();
    std::erase_if(replaced_, [](const std::weak_ptr<HttpClient>& client) { return client.expired(); });
    for (const auto* old : {&queryClient_, &commandClient_}) {
        if (*old) {
            replaced_.push_back(*old);
        }
    }
    queryClient_ = std::move(query);
    commandClient_ = std::move(command);
    if (changed) {
        Q_EMIT ServerUrlChanged();
    }
}

std::string ApiClient::ServerUrl() const
{
    return ServerUrlText().toStdString();
}

QString ApiClient::ServerUrlText() const
{
    return queryClient_->BaseAddress().toString();
}

QCoro::Task<void> ApiClient::EnsureSuccessAsync(const HttpResponse& reply)
{
    const int status = reply.StatusCode;
    if (reply.IsSuccess()) {
        co_return;
    }
    if (status == 401) {
        throw ApiException(status, std::string(UnauthorizedMessage));
    }
    // Only the start of a long body was read; it is then not JSON, and the
    // text itself is the message.
    std::string message = reply.Body.toStdString();
    const Core::Json parsed = Core::Json::parse(message, nullptr, false);
    if (parsed.is_object()) {
        const auto detail = parsed.find("detail");
        if (detail != parsed.end() && detail->is_string()) {
            message = detail->get<std::string>();
        }
    }
    if (IsBlank(message)) {
        message = std::string(StatusPrefix) + std::to_string(status);
    }
    throw ApiException(status, CutForDisplay(std::move(message)));
}

// Coroutine calls are made in statements of their own and only then
// awaited: g++ 12 can destroy temporaries of a call inside a co_await
// expression twice.

QCoro::Task<void> ApiClient::SendAsync(QByteArray verb, std::string path)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    auto send = client->SendAsync(std::move(verb), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::DropBody);
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
}

QCoro::Task<void> ApiClient::PostCommandAsync(std::string path)
{
    auto task = SendAsync(QByteArrayLiteral("POST"), std::move(path));
    co_await std::move(task);
}

QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadAsync(std::string path)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    auto send = client->SendAsync(QByteArrayLiteral("GET"), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::Headers);
    HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    co_return std::make_unique<DownloadStream>(std::move(reply.Reply), client, client->Timeout());
}

QCoro::Task<std::optional<Core::ServiceStatus>> ApiClient::GetStatusAsync(std::stop_token cancellation)
{
    auto task = GetAsync<Core::ServiceStatus>(Path(Paths::Status), std::move(cancellation));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::PauseProcessingAsync()
{
    auto task = PostCommandAsync(Path(Paths::Pause));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::ResumeProcessingAsync()
{
    auto task = PostCommandAsync(Path(Paths::Resume));
    co_await std::move(task);
}

QCoro::Task<std::vector<Core::JobSummary>> ApiClient::GetRecentJobsAsync(std::stop_token cancellation)
{
    auto task = GetAsync<std::vector<Core::JobSummary>>(Path(Paths::RecentJobs), std::move(cancellation));
    auto jobs = co_await std::move(task);
    co_return jobs ? std::move(*jobs) : std::vector<Core::JobSummary>();
}

QCoro::Task<std::optional<Core::JobDetail>> ApiClient::GetJobDetailAsync(std::optional<std::string> jobKey)
{
    auto task = GetAsync<Core::JobDetail>(Join(Paths::JobDetail, Escape(jobKey)));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::ReprocessJobAsync(std::optional<std::string> jobKey)
{
    auto task = PostCommandAsync(Join(Paths::Reprocess, Escape(jobKey)));
    co_await std::move(task);
}

QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadJobDataAsync(std::optional<std::string> jobKey)
{
    auto task = DownloadAsync(Join(Paths::JobData, Escape(jobKey)));
    co_return co_await std::move(task);
}

QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadDocumentAsync(std::int64_t documentId)
{
    auto task = DownloadAsync(Join(Paths::DocumentContent, std::to_string(documentId)));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::UpdateDocumentTextAsync(std::int64_t documentId, std::optional<std::string> text)
{
    std::optional<Core::TextUpdateRequest> body(Core::TextUpdateRequest {.Content = std::move(text)});
    auto task = PostCommandAsync<Core::TextUpdateRequest>(Join(Paths::DocumentText, std::to_string(documentId)),
                                                          std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::vector<Core::SearchResultItem>> ApiClient::SearchDocumentsAsync(std::optional<std::string> text,
                                                                                 std::optional<Core::DateTime> from,
                                                                                 std::optional<Core::DateTime> to)
{
    std::string url = Join(Paths::Search, Escape(text));
    if (from) {
        url += Paths::SearchFrom;
        url += Core::FormatDateTime(*from, QueryDateFormat);
    }
    if (to) {
        url += Paths::SearchTo;
        url += Core::FormatDateTime(*to, QueryDateFormat);
    }
    auto task = GetAsync<std::vector<Core::SearchResultItem>>(std::move(url));
    auto rows = co_await std::move(task);
    co_return rows ? std::move(*rows) : std::vector<Core::SearchResultItem>();
}

QCoro::Task<std::vector<std::shared_ptr<Core::Profile>>> ApiClient::GetProfilesAsync()
{
    auto task = GetAsync<std::vector<std::shared_ptr<Core::Profile>>>(Path(Paths::Profiles));
    auto profiles = co_await std::move(task);
    co_return profiles ? std::move(*profiles) : std::vector<std::shared_ptr<Core::Profile>>();
}

QCoro::Task<void> ApiClient::SaveProfileAsync(std::shared_ptr<const Core::Profile> profile)
{
    using Body = std::shared_ptr<const Core::Profile>;
    std::optional<Body> body(std::move(profile));
    auto task = SendAsync<Body>(QByteArrayLiteral("PUT"), Path(Paths::Profiles), std::move(body));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::DeleteProfileAsync(std::optional<std::string> profileId)
{
    auto task = SendAsync(QByteArrayLiteral("DELETE"), Join(Paths::Profile, Escape(profileId)));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::ProfileCheckResult>>
ApiClient::TestProfileAsync(std::shared_ptr<const Core::Profile> profile, std::optional<std::string> sampleText)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    const Core::ProfileCheckRequest request {.Profile = std::move(profile), .SampleText = std::move(sampleText)};
    auto send = client->SendAsync(QByteArrayLiteral("POST"), Path(Paths::ProfileTest),
                                  QByteArray::fromStdString(Core::ToJson(request)), ApiClientDetail::JsonContentType());
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    co_return Core::FromJson<std::optional<Core::ProfileCheckResult>>(ApiClientDetail::BodyText(reply));
}

QCoro::Task<std::vector<Core::ServerEntry>> ApiClient::GetEntriesAsync(std::optional<std::string> kind,
                                                                       std::optional<std::string> searchText)
{
    std::string url = Join(Paths::Entries, Escape(kind));
    url += Paths::EntrySearch;
    url += Escape(searchText);
    auto task = GetAsync<std::vector<Core::ServerEntry>>(std::move(url));
    auto entries = co_await std::move(task);
    co_return entries ? std::move(*entries) : std::vector<Core::ServerEntry>();
}

QCoro::Task<void> ApiClient::SaveEntryAsync(Core::ServerEntry entry)
{
    std::optional<Core::ServerEntry> body(std::move(entry));
    auto task = SendAsync<Core::ServerEntry>(QByteArrayLiteral("PUT"), Path(Paths::Entry), std::move(body));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::DeleteEntryAsync(std::int64_t entryId)
{
    auto task = SendAsync(QByteArrayLiteral("DELETE"), Join(Paths::EntryDelete, std::to_string(entryId)));
    co_await std::move(task);
}

QCoro::Task<std::string> ApiClient::ImportEntriesAsync(std::string fileText)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    auto send = client->SendAsync(QByteArrayLiteral("POST"), Path(Paths::Import), QByteArray::fromStdString(fileText),
                                  QByteArrayLiteral("text/plain; charset=utf-8"));
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    const Core::Json counts = Core::FromJson<Core::Json>(ApiClientDetail::BodyText(reply));
    if (!counts.is_object()) {
        throw Core::JsonError("$", "expected an object with the import counts, got " + Shown(counts));
    }
    const std::int32_t imported = ReadCount(counts, "importedCount");
    const std::int32_t skipped = ReadCount(counts, "skippedCount");
    std::string message(ImportLeadIn);
    message += std::to_string(imported);
    message += ImportMiddle;
    message += std::to_string(skipped);
    co_return message;
}

QCoro::Task<std::optional<Core::ServerSettings>> ApiClient::GetServerSettingsAsync()
{
    auto task = GetAsync<Core::ServerSettings>(Path(Paths::ServerSettings));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::SaveServerSettingsAsync(Core::ServerSettings settings)
{
    std::optional<Core::ServerSettings> body(std::move(settings));
    auto task = SendAsync<Core::ServerSettings>(QByteArrayLiteral("PUT"), Path(Paths::ServerSettings), std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::OkMessageReply>> ApiClient::TestServerSettingsAsync(Core::ServerSettings settings)
{
    auto task = PostAsync<Core::OkMessageReply>(Path(Paths::ServerSettingsTest), std::move(settings));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::MailSettings>> ApiClient::GetMailSettingsAsync()
{
    auto task = GetAsync<Core::MailSettings>(Path(Paths::MailSettings));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::SaveMailSettingsAsync(Core::MailSettings settings)
{
    std::optional<Core::MailSettings> body(std::move(settings));
    auto task = SendAsync<Core::MailSettings>(QByteArrayLiteral("PUT"), Path(Paths::MailSettings), std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::OkMessageReply>> ApiClient::SendTestMailAsync(Core::MailSettings settings,
                                                                              std::optional<std::string> recipient)
{
    Core::TestMailRequest request {.Settings = std::move(settings), .Recipient = std::move(recipient)};
    auto task = PostAsync<Core::OkMessageReply>(Path(Paths::TestMail), std::move(request));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::ServerInfo>> ApiClient::GetServerInfoAsync(std::stop_token cancellation)
{
    auto task = GetAsync<Core::ServerInfo>(Path(Paths::ServerInfo), std::move(cancellation));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::OperationResult>>
ApiClient::TestExternalTargetAsync(Core::ExternalTargetSettings settings)
{
    auto task = PostAsync<Core::OperationResult>(Path(Paths::TargetTest), std::move(settings));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::OperationResult>>
ApiClient::ApplyExternalTargetAsync(Core::ExternalTargetSettings settings)
{
    auto task = PostAsync<Core::OperationResult>(Path(Paths::TargetApply), std::move(settings));
    co_return co_await std::move(task);
}

} // namespace Quorvex
