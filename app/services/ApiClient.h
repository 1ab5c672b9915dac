#pragma once

#include "app/services/DownloadStream.h"
#include "app/services/HttpClient.h"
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
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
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

// The client's one gateway to the server's HTTP/JSON interface. All calls
// come from the UI thread and resume there. Failures are thrown:
// HttpRequestException (transport, with a nested SocketException where the
// socket layer failed), RequestTimeoutException (time-out or cancellation),
// ApiException (a non-success reply) and Core::JsonError (an unreadable reply).
class ApiClient final : public QObject {
    Q_OBJECT
    // For the main view's server address line; changes with Configure.
    Q_PROPERTY(QString ServerUrl READ ServerUrlText NOTIFY ServerUrlChanged FINAL)

public:
    // Throws std::invalid_argument when serverUrl is not an absolute address.
    ApiClient(const std::string& serverUrl, const std::optional<std::string>& apiKey, ApiTimeouts timeouts = {},
              QObject* parent = nullptr);
    // Aborts every request still under way (also on clients Configure
    // replaced): the calls waiting for them end with RequestTimeoutException.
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
    // message taken from what was read of the failure's body.
    static QCoro::Task<void> EnsureSuccessAsync(const HttpResponse& reply);

    // Generic request operations. Paths are relative to the base address.
    // GetAsync and PostAsync give none for a JSON null body.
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
    QCoro::Task<std::vector<Core::JobSummary>> GetRecentJobsAsync(std::stop_token cancellation = {});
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
    ApiTimeouts timeouts_;
    std::shared_ptr<HttpClient> queryClient_;
    std::shared_ptr<HttpClient> commandClient_;
    // Clients replaced by Configure that may still carry requests.
    std::vector<std::weak_ptr<HttpClient>> replaced_;
};

// Definitions of the generic request operations.

namespace ApiClientDetail {
// The body that was read, as UTF-8 text.
std::string BodyText(const HttpResponse& reply);
QByteArray JsonContentType();
} // namespace ApiClientDetail

template <class T> QCoro::Task<std::optional<T>> ApiClient::GetAsync(std::string path, std::stop_token cancellation)
{
    const std::shared_ptr<HttpClient> client = queryClient_;
    // Calls are made first and awaited after: g++ 12 may destroy temporaries
    // of a call inside a co_await expression twice.
    auto send = client->SendAsync(QByteArrayLiteral("GET"), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::WholeBody, std::move(cancellation));
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    co_return Core::FromJson<std::optional<T>>(ApiClientDetail::BodyText(reply));
}

template <class T, class Body> QCoro::Task<std::optional<T>> ApiClient::PostAsync(std::string path, Body body)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    auto send = client->SendAsync(QByteArrayLiteral("POST"), std::move(path),
                                  QByteArray::fromStdString(Core::ToJson(body)), ApiClientDetail::JsonContentType());
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    co_return Core::FromJson<std::optional<T>>(ApiClientDetail::BodyText(reply));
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
