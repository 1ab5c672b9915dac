#pragma once

#include "app/services/DownloadStream.h"
#include "app/services/HttpClient.h"
#include "app/services/WorkerThreads.h"
#include "core/foundation/DateTime.h"
#include "core/foundation/Json.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerInfo.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex {

// The two time-outs of the client. Tests pass short ones; the application
// keeps the defaults.
struct ApiTimeouts final {
    // Every GET whose reply is read as JSON.
    std::chrono::milliseconds Query {std::chrono::seconds {10}};
    // Commands, saves, tests, imports and downloads, which may run long.
    std::chrono::milliseconds Command {std::chrono::minutes {30}};
};

namespace ApiClientDetail {

// What decoding a reply on a worker thread needs of it, copied off the
// reply (the body's bytes are shared, not copied), so that the reply itself
// stays on its own thread.
struct ReplyContent final {
    QByteArray Body;
    QByteArray ContentType;
    QByteArray ContentEncoding;
    std::optional<qint64> DeclaredLength;
};
ReplyContent ContentOf(const HttpResponse& reply);

QByteArray JsonContentType();

// The body as JSON text. (Worker thread, as everything below.)
std::string_view TextOf(const ReplyContent& content);
// A body that the JSON reader read in full is refused when a NUL byte
// follows its value: the reader stops at one, as at the end of the text.
void RefuseTrailingNul(std::string_view text);
// A body the JSON reader refused (readerError): when it is no JSON at all,
// the failure that says what came instead (a web page, a body that broke
// off on the way); otherwise the reader's own error.
[[noreturn]] void ThrowUnreadable(const ReplyContent& content, std::exception_ptr readerError);
// Where the first `count` items of a JSON array text end (the index of the
// comma after the last of them), when the text is an array of more items
// than that whose strings and brackets all close, with nothing but white
// space after it; none otherwise.
std::optional<std::size_t> EndOfFirstItems(std::string_view text, std::size_t count);

// The reply read as T.
template <class T> T Decode(const ReplyContent& content)
{
    const std::string_view text = TextOf(content);
    std::optional<T> value;
    try {
        value.emplace(Core::FromJson<T>(text));
    } catch (const Core::JsonError&) {
        ThrowUnreadable(content, std::current_exception());
    }
    RefuseTrailingNul(text);
    return std::move(*value);
}

// The first `count` items of a list reply, read as the whole reply would
// read them (the same errors at the same places), without reading the rest:
// the rest is only checked to be whole (its strings and brackets close,
// nothing follows it), so an item after the first ones that is no record,
// or no JSON, goes unnoticed. A reply that is not such a list is read whole.
template <class Item> std::vector<Item> DecodeFirst(const ReplyContent& content, std::size_t count)
{
    const std::string_view text = TextOf(content);
    const std::optional<std::size_t> end = EndOfFirstItems(text, count);
    if (!end) {
        auto all = Decode<std::optional<std::vector<Item>>>(content);
        std::vector<Item> items = all ? std::move(*all) : std::vector<Item>();
        if (items.size() > count) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(count), items.end());
        }
        return items;
    }
    std::string first(text.substr(0, *end));
    first += ']';
    return Core::FromJson<std::vector<Item>>(first);
}

} // namespace ApiClientDetail

// The client's one gateway to the server's HTTP/JSON interface. All calls
// come from the UI thread and resume there; every reply's JSON is decoded
// on a worker thread (WorkerThreads) and its records handed back whole, so
// that no reply holds the UI thread up however large it is. Failures are
// thrown: HttpRequestException (transport, with a nested SocketException
// where the socket layer failed), RequestTimeoutException (time-out or
// cancellation), ApiException (a non-success reply), ReplyRejectedException
// (a reply not taken as it came: too large, a web page, broken) and
// Core::JsonError (a reply that is JSON but not of the expected shape).
class ApiClient final : public QObject {
    Q_OBJECT
    // For the main view's server address line; changes with Configure.
    Q_PROPERTY(QString ServerUrl READ ServerUrlText NOTIFY ServerUrlChanged FINAL)

public:
    // Throws std::invalid_argument when serverUrl is not an absolute address.
    ApiClient(const std::string& serverUrl, const std::optional<std::string>& apiKey, ApiTimeouts timeouts = {},
              QObject* parent = nullptr);
    // Aborts every request still under way (also on clients Configure
    // replaced) and leaves every decode under way: the calls waiting for
    // them end with RequestTimeoutException before it returns.
    ~ApiClient() override;

    // Replaces both HTTP clients; requests already under way finish on the
    // old ones. Throws std::invalid_argument for an address that is not absolute.
    void Configure(const std::string& serverUrl, const std::optional<std::string>& apiKey);

    // The base address, always ending with a slash.
    [[nodiscard]] std::string ServerUrl() const;
    [[nodiscard]] QString ServerUrlText() const;

    [[nodiscard]] std::shared_ptr<HttpClient> QueryClient() const { return queryClient_; }
    [[nodiscard]] std::shared_ptr<HttpClient> CommandClient() const { return commandClient_; }

    [[nodiscard]] static std::shared_ptr<HttpClient> CreateHttpClient(const std::string& serverUrl,
                                                                      const std::optional<std::string>& apiKey,
                                                                      std::chrono::milliseconds timeout);

    // The longest message taken from a failure's body, in characters; a
    // longer one is cut and ends with an ellipsis.
    static constexpr std::size_t MaxErrorMessageLength = 400;

    // Completes for a 2xx reply, throws ApiException otherwise, with the
    // message taken from what was read of the failure's body (read on a
    // worker thread): its detail member, a web page's title, or the text.
    static QCoro::Task<void> EnsureSuccessAsync(const HttpResponse& reply);

    // Generic request operations. Paths are relative to the base address.
    // GetAsync and PostAsync give none for a JSON null body. A token that
    // fires while the reply is decoded ends the call at once as cancelled.
    template <class T> QCoro::Task<std::optional<T>> GetAsync(std::string path, std::stop_token cancellation = {});
    template <class T, class Body> QCoro::Task<std::optional<T>> PostAsync(std::string path, Body body);
    template <class Body> QCoro::Task<void> SendAsync(QByteArray verb, std::string path, std::optional<Body> body);
    QCoro::Task<void> SendAsync(QByteArray verb, std::string path);
    template <class Body> QCoro::Task<void> PostCommandAsync(std::string path, std::optional<Body> body);
    QCoro::Task<void> PostCommandAsync(std::string path);
    // Completes as soon as the reply headers are in; the body is read from
    // the stream as it arrives.
    QCoro::Task<std::unique_ptr<DownloadStream>> DownloadAsync(std::string path);

    // Endpoints.
    QCoro::Task<std::optional<Core::ServiceStatus>> GetStatusAsync(std::stop_token cancellation = {});
    QCoro::Task<void> PauseProcessingAsync();
    QCoro::Task<void> ResumeProcessingAsync();
    // firstCount: only the first that many jobs are decoded (the server sends
    // them all); the rest of the reply is still checked to be JSON.
    QCoro::Task<std::vector<Core::JobSummary>> GetRecentJobsAsync(std::stop_token cancellation = {},
                                                                  std::optional<std::size_t> firstCount = std::nullopt);
    QCoro::Task<std::optional<Core::JobDetail>> GetJobDetailAsync(std::optional<std::string> jobKey);
    QCoro::Task<void> ReprocessJobAsync(std::optional<std::string> jobKey);
    QCoro::Task<std::unique_ptr<DownloadStream>> DownloadJobDataAsync(std::optional<std::string> jobKey);
    QCoro::Task<std::unique_ptr<DownloadStream>> DownloadDocumentAsync(std::int64_t documentId);
    QCoro::Task<void> UpdateDocumentTextAsync(std::int64_t documentId, std::optional<std::string> text);
    // Dates are sent as local calendar days; an absent date is left out.
    QCoro::Task<std::vector<Core::SearchResultItem>> SearchDocumentsAsync(std::optional<std::string> text,
                                                                          std::optional<Core::DateTime> from,
                                                                          std::optional<Core::DateTime> to);
    QCoro::Task<std::vector<std::shared_ptr<Core::Profile>>> GetProfilesAsync();
    QCoro::Task<void> SaveProfileAsync(std::shared_ptr<const Core::Profile> profile);
    QCoro::Task<void> DeleteProfileAsync(std::optional<std::string> profileId);
    QCoro::Task<std::optional<Core::ProfileCheckResult>> TestProfileAsync(std::shared_ptr<const Core::Profile> profile,
                                                                          std::optional<std::string> sampleText);
    QCoro::Task<std::vector<Core::ServerEntry>> GetEntriesAsync(std::optional<std::string> kind,
                                                                std::optional<std::string> searchText);
    QCoro::Task<void> SaveEntryAsync(Core::ServerEntry entry);
    QCoro::Task<void> DeleteEntryAsync(std::int64_t entryId);
    // Returns the message built from the server's two counts.
    QCoro::Task<std::string> ImportEntriesAsync(std::string fileText);
    QCoro::Task<std::optional<Core::ServerSettings>> GetServerSettingsAsync();
    QCoro::Task<void> SaveServerSettingsAsync(Core::ServerSettings settings);
    QCoro::Task<std::optional<Core::OkMessageReply>> TestServerSettingsAsync(Core::ServerSettings settings);
    QCoro::Task<std::optional<Core::MailSettings>> GetMailSettingsAsync();
    QCoro::Task<void> SaveMailSettingsAsync(Core::MailSettings settings);
    QCoro::Task<std::optional<Core::OkMessageReply>> SendTestMailAsync(Core::MailSettings settings,
                                                                       std::optional<std::string> recipient);
    QCoro::Task<std::optional<Core::ServerInfo>> GetServerInfoAsync(std::stop_token cancellation = {});
    QCoro::Task<std::optional<Core::OperationResult>> TestExternalTargetAsync(Core::ExternalTargetSettings settings);
    QCoro::Task<std::optional<Core::OperationResult>> ApplyExternalTargetAsync(Core::ExternalTargetSettings settings);

Q_SIGNALS:
    void ServerUrlChanged();

private:
    // Sends a GET on the query client and decodes a success's body with
    // decode on a worker thread.
    template <class R>
    QCoro::Task<R> GetDecodedAsync(std::string path, std::stop_token cancellation,
                                   std::function<R(const ApiClientDetail::ReplyContent&)> decode);
    // Decodes a success's body with decode on a worker thread.
    template <class R>
    static QCoro::Task<R> DecodeAsync(std::shared_ptr<WorkerThreads> decoding, const HttpResponse& reply,
                                      std::function<R(const ApiClientDetail::ReplyContent&)> decode,
                                      std::stop_token cancellation = {});

    ApiTimeouts timeouts_;
    std::shared_ptr<HttpClient> queryClient_;
    std::shared_ptr<HttpClient> commandClient_;
    // Clients replaced by Configure that may still carry requests.
    std::vector<std::weak_ptr<HttpClient>> replaced_;
    // The decodes under way; shared with the calls that wait for them, which
    // may outlive the client.
    std::shared_ptr<WorkerThreads> decoding_ {std::make_shared<WorkerThreads>()};
};

// Definitions of the generic request operations.

template <class R>
QCoro::Task<R> ApiClient::DecodeAsync(std::shared_ptr<WorkerThreads> decoding, const HttpResponse& reply,
                                      std::function<R(const ApiClientDetail::ReplyContent&)> decode,
                                      std::stop_token cancellation)
{
    auto decoded = decoding->RunAsync<R>(
        [content = ApiClientDetail::ContentOf(reply), decode = std::move(decode)] { return decode(content); },
        std::move(cancellation));
    R value = co_await std::move(decoded);
    co_return value;
}

template <class R>
QCoro::Task<R> ApiClient::GetDecodedAsync(std::string path, std::stop_token cancellation,
                                          std::function<R(const ApiClientDetail::ReplyContent&)> decode)
{
    // Taken before the first wait: the client may be gone after it.
    const std::shared_ptr<HttpClient> client = queryClient_;
    const std::shared_ptr<WorkerThreads> decoding = decoding_;
    // Calls are made first and awaited after: g++ 12 may destroy temporaries
    // of a call inside a co_await expression twice.
    auto send = client->SendAsync(QByteArrayLiteral("GET"), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::WholeBody, cancellation);
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    auto decoded = DecodeAsync<R>(decoding, reply, std::move(decode), std::move(cancellation));
    R value = co_await std::move(decoded);
    co_return value;
}

template <class T> QCoro::Task<std::optional<T>> ApiClient::GetAsync(std::string path, std::stop_token cancellation)
{
    auto task = GetDecodedAsync<std::optional<T>>(std::move(path), std::move(cancellation),
                                                  &ApiClientDetail::Decode<std::optional<T>>);
    co_return co_await std::move(task);
}

template <class T, class Body> QCoro::Task<std::optional<T>> ApiClient::PostAsync(std::string path, Body body)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    const std::shared_ptr<WorkerThreads> decoding = decoding_;
    auto send = client->SendAsync(QByteArrayLiteral("POST"), std::move(path),
                                  QByteArray::fromStdString(Core::ToJson(body)), ApiClientDetail::JsonContentType());
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    auto decoded = DecodeAsync<std::optional<T>>(decoding, reply, &ApiClientDetail::Decode<std::optional<T>>);
    co_return co_await std::move(decoded);
}

template <class Body>
QCoro::Task<void> ApiClient::SendAsync(QByteArray verb, std::string path, std::optional<Body> body)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    std::optional<QByteArray> content;
    QByteArray contentType;
    if (body) {
        content = QByteArray::fromStdString(Core::ToJson(*body));
        contentType = ApiClientDetail::JsonContentType();
    }
    auto send = client->SendAsync(std::move(verb), std::move(path), std::move(content), std::move(contentType),
                                  HttpClient::Completion::DropBody);
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
}

template <class Body> QCoro::Task<void> ApiClient::PostCommandAsync(std::string path, std::optional<Body> body)
{
    auto task = SendAsync<Body>(QByteArrayLiteral("POST"), std::move(path), std::move(body));
    co_await std::move(task);
}

} // namespace Quorvex
