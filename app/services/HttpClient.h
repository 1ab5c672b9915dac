#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QNetworkAccessManager;

namespace Quorvex {

// Deletes a QObject from the event loop, so that a reply may be dropped from
// inside one of its own signals.
struct DeleteLater final {
    void operator()(QObject* object) const
    {
        if (object != nullptr) {
            object->deleteLater();
        }
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

// Where one request of an HttpClient stands (HttpClient.cpp).
struct HttpRequestState;

// A reply whose status and headers are in, with what was read of its body:
// the whole body of a reply read whole, the start of a failure's body (at
// most HttpClient::MaxErrorBodyBytes), nothing for a success whose body is
// streamed (it is read from Reply) or dropped.
struct HttpResponse final {
    ReplyPtr Reply;
    int StatusCode {};
    QByteArray Body;
    // The Content-Type and Content-Encoding headers as sent; empty when absent.
    QByteArray ContentType;
    QByteArray ContentEncoding;
    // The body's length as the headers announce it, when they do and the
    // body is not compressed (a compressed body's announced length counts
    // its compressed bytes).
    std::optional<qint64> DeclaredLength;

    [[nodiscard]] bool IsSuccess() const noexcept { return StatusCode >= 200 && StatusCode <= 299; }
};

// One HTTP client: a base address, an optional access-key header sent with
// every request, and a time-out covering each whole request. Immutable; a
// new connection gets a new client. Keep the client (shared_ptr) alive for
// as long as one of its streamed replies is read: the replies belong to its
// manager. Destroying the client aborts its requests under way; their
// SendAsync ends with RequestTimeoutException.
//
// Redirects are followed only within the base address's origin (scheme,
// host and port); the access key goes to no other server. Each redirect is
// a request of its own, so no byte of a redirect's body reaches the reply.
class HttpClient final {
    Q_DECLARE_TR_FUNCTIONS(HttpClient)

public:
    // Name of the header that carries the access key.
    static constexpr const char* AccessKeyHeader = "X-Api-Key";

    // The most a success reply read whole may hold, once unpacked: far above
    // any reply the server gives (a job of a hundred thousand documents),
    // and small enough that the client holds it and its decoded records in
    // memory at once (its JSON is decoded on a worker thread).
    static constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;
    // How much of a failure's body is read for its message; the rest is
    // not fetched.
    static constexpr qint64 MaxErrorBodyBytes = 64 * 1024;
    // Redirects followed for one request; one more fails it.
    static constexpr int MaxRedirects = 10;
    // An https request whose secure connection is not set up this long after
    // its connection started has its server asked, in plain HTTP on another
    // connection, whether it speaks plain HTTP only; such a server never
    // answers the secure handshake, and the request would otherwise wait for
    // its whole time-out.
    static constexpr std::chrono::milliseconds SecureSetupGrace {1000};

    enum class Completion {
        WholeBody, // the reply has finished, its body is read (at most MaxReplyBytes)
        DropBody, // the reply has finished; a success's body was read and dropped
        Headers, // the status and headers are in; a success's body follows as it arrives
    };

    // baseAddress must be absolute and end with '/'; accessKey none: no header.
    HttpClient(QUrl baseAddress, std::optional<QByteArray> accessKey, std::chrono::milliseconds timeout);
    // Aborts every request under way.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] const QUrl& BaseAddress() const noexcept { return baseAddress_; }
    [[nodiscard]] std::chrono::milliseconds Timeout() const noexcept { return timeout_; }
    [[nodiscard]] const std::optional<QByteArray>& AccessKey() const noexcept { return accessKey_; }

    // A relative path (and query) below the base address.
    [[nodiscard]] QUrl Resolve(const std::string& relativePath) const;

    // Sends one request and waits for its reply, whatever its status; the
    // time-out covers the body too, except a streamed success's. Throws
    // HttpRequestException when no reply came (with a nested
    // SocketException where the socket failed; an https request to a server
    // that does not speak HTTPS says so), RequestTimeoutException when the
    // time-out elapsed or the token fired, and ReplyRejectedException for a
    // body over MaxReplyBytes, a redirect to another origin, or a success's
    // body that arrived broken or could not be unpacked. A body of none
    // sends no content (an empty one for POST and PUT).
    QCoro::Task<HttpResponse> SendAsync(QByteArray verb, std::string relativePath,
                                        std::optional<QByteArray> body = std::nullopt, QByteArray contentType = {},
                                        Completion completion = Completion::WholeBody,
                                        std::stop_token cancellation = {});

    // Waits until the reply has unread data or has finished (at once when
    // either is already so), at most for the given time. False when that
    // time passed first.
    static QCoro::Task<bool> WaitForDataAsync(QNetworkReply& reply, std::chrono::milliseconds atMost);

    // Aborts every request under way (not a streamed reply already handed
    // out); each waiting SendAsync ends with RequestTimeoutException.
    void AbortAll();

    // Throws the exception for a reply that ended without an HTTP answer or
    // broke off during its body (or, for a success, could not be unpacked).
    // timedOut: the client gave up waiting.
    [[noreturn]] static void ThrowTransportFailure(const QNetworkReply& reply, bool timedOut);

    // The body's announced length, when it is the length of the body as read
    // (not of a compressed one).
    [[nodiscard]] static std::optional<qint64> DeclaredBodyLength(const QNetworkReply& reply);

private:
    // Throws for an https request whose secure connection never came about.
    [[noreturn]] static void ThrowSecureSetupFailure(const QNetworkReply& reply);
    // Sends one request, redirects left to the caller. readWhole: a success's
    // body is read whole (at most MaxReplyBytes).
    QNetworkReply* Start(const QUrl& url, const QByteArray& verb, const std::optional<QByteArray>& body,
                         const QByteArray& contentType, bool readWhole);

    QUrl baseAddress_;
    std::optional<QByteArray> accessKey_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<QNetworkAccessManager> manager_;
    // The requests under way (a request's state goes with its SendAsync).
    std::vector<std::weak_ptr<HttpRequestState>> inFlight_;
};

} // namespace Quorvex
