#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

class QNetworkAccessManager;

namespace Quorvex {

// Deletes a QObject from the event loop, so that a reply may be dropped from
// inside one of its own signals.
struct DeleteLater final {
    void operator()(QObject* object) const {
        if (object != nullptr) {
            object->deleteLater();
        }
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

// One HTTP client: a base address, an optional access-key header sent with
// every request, and a time-out covering each whole request. Immutable; a
// new connection gets a new client. Keep the client (shared_ptr) alive for
// as long as one of its replies is in use: the replies belong to its manager.
class HttpClient final {
public:
    // Name of the header that carries the access key.
    static constexpr const char* AccessKeyHeader = "X-Api-Key";

    enum class Completion {
        WholeBody, // the reply has finished, its body is buffered
        Headers,   // the status and headers are in; the body follows as it arrives
    };

    // baseAddress must be absolute and end with '/'; accessKey none: no header.
    HttpClient(QUrl baseAddress, std::optional<QByteArray> accessKey,
               std::chrono::milliseconds timeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] const QUrl& BaseAddress() const noexcept { return baseAddress_; }
    [[nodiscard]] std::chrono::milliseconds Timeout() const noexcept { return timeout_; }
    [[nodiscard]] const std::optional<QByteArray>& AccessKey() const noexcept { return accessKey_; }

    // A relative path (and query) below the base address.
    [[nodiscard]] QUrl Resolve(const std::string& relativePath) const;

    // Sends one request and waits for its reply, whatever its status.
    // Throws HttpRequestException when no reply came (with a nested
    // SocketException where the socket failed) and RequestTimeoutException
    // when the time-out elapsed or the token fired. A body of none sends no
    // content (an empty one for POST and PUT).
    QCoro::Task<ReplyPtr> SendAsync(QByteArray verb, std::string relativePath,
                                    std::optional<QByteArray> body = std::nullopt,
                                    QByteArray contentType = {},
                                    Completion completion = Completion::WholeBody,
                                    std::stop_token cancellation = {});

    // Waits until the reply has unread data or has finished (at once when
    // either is already so).
    static QCoro::Task<void> WaitForDataAsync(QNetworkReply& reply);

    // Throws the exception for a reply that ended without an HTTP answer or
    // broke off during its body. timedOut: the client gave up waiting.
    [[noreturn]] static void ThrowTransportFailure(const QNetworkReply& reply, bool timedOut);

private:
    QUrl baseAddress_;
    std::optional<QByteArray> accessKey_;
    std::chrono::milliseconds timeout_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace Quorvex
