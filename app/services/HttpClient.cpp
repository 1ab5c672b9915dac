#include "app/services/HttpClient.h"

#include "app/services/HttpRequestException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/SocketException.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <exception>
#include <functional>

namespace Quorvex {

namespace {

// Bytes the network layer may hold unread for a reply read as a stream.
constexpr qint64 StreamReadBufferSize = 256 * 1024;

bool HasStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Errors that mean there is no usable HTTP answer even though a status
// arrived: network and proxy failures (a broken transfer, for one). The
// other kinds are derived from the status itself (400 is reported as a
// protocol error, 404 as a content error) and are answers.
bool IsTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 1 && code < 200) || error == QNetworkReply::UnknownNetworkError ||
           error == QNetworkReply::UnknownProxyError;
}

// Resumes a coroutine when the reply reaches a state. The coroutine is
// resumed from the event loop, never from inside the reply's signal, so it
// may drop the reply (or the timer that aborted it) freely.
class ReplyAwaiter final {
public:
    enum class Until { Finished, Headers, Data };

    ReplyAwaiter(QNetworkReply& reply, Until until) : reply_(&reply), until_(until) {}

    [[nodiscard]] bool await_ready() const {
        if (reply_->isFinished()) {
            return true;
        }
        switch (until_) {
        case Until::Finished:
            return false;
        case Until::Headers:
            return HasStatus(*reply_);
        case Until::Data:
            return reply_->bytesAvailable() > 0;
        }
        return false;
    }

    void await_suspend(std::coroutine_handle<> handle) {
        auto fired = std::make_shared<bool>(false);
        auto connections = std::make_shared<QList<QMetaObject::Connection>>();
        auto wake = [handle, fired, connections] {
            if (*fired) {
                return;
            }
            *fired = true;
            const QList<QMetaObject::Connection> all = *connections;
            for (const auto& connection : all) {
                QObject::disconnect(connection);
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        connections->append(QObject::connect(reply_, &QNetworkReply::finished, reply_, wake));
        if (until_ == Until::Headers) {
            connections->append(QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, wake));
        }
        if (until_ != Until::Finished) {
            connections->append(QObject::connect(reply_, &QNetworkReply::readyRead, reply_, wake));
        }
    }

    void await_resume() const noexcept {}

private:
    QNetworkReply* reply_;
    Until until_;
};

struct WaitState final {
    bool timedOut{};
    bool cancelled{};
};

// Aborts the reply from its own thread when the caller's token fires.
struct AbortOnStop final {
    QNetworkReply* reply;
    std::shared_ptr<WaitState> state;
    void operator()() const {
        QMetaObject::invokeMethod(
            reply,
            [reply = reply, state = state] {
                if (!reply->isFinished()) {
                    state->cancelled = true;
                    reply->abort();
                }
            },
            Qt::QueuedConnection);
    }
};

int SocketCode(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return SocketException::ConnectionRefused;
    case QNetworkReply::HostNotFoundError: {
        // The resolver's temporary failure (EAI_AGAIN) arrives as an
        // unknown host with the resolver's own text.
        const QString text = reply.errorString();
        if (text.contains(QLatin1String("emporary failure"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("try again"), Qt::CaseInsensitive)) {
            return SocketException::TryAgain;
        }
        return SocketException::HostNotFound;
    }
    case QNetworkReply::TimeoutError:
        return SocketException::TimedOut;
    case QNetworkReply::RemoteHostClosedError:
        return SocketException::ConnectionReset;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return SocketException::NetworkDown;
    default:
        return 0;
    }
}

} // namespace

HttpClient::HttpClient(QUrl baseAddress, std::optional<QByteArray> accessKey,
                       std::chrono::milliseconds timeout)
    : baseAddress_(std::move(baseAddress)),
      accessKey_(std::move(accessKey)),
      timeout_(timeout),
      manager_(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() = default;

QUrl HttpClient::Resolve(const std::string& relativePath) const {
    return baseAddress_.resolved(QUrl::fromEncoded(QByteArray::fromStdString(relativePath)));
}

QCoro::Task<ReplyPtr> HttpClient::SendAsync(QByteArray verb, std::string relativePath,
                                            std::optional<QByteArray> body, QByteArray contentType,
                                            Completion completion, std::stop_token cancellation) {
    if (cancellation.stop_requested()) {
        throw RequestTimeoutException("The request was cancelled before it was sent.");
    }
    QNetworkRequest request(Resolve(relativePath));
    if (accessKey_) {
        request.setRawHeader(AccessKeyHeader, *accessKey_);
    }
    if (body && !contentType.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    if (completion == Completion::Headers) {
        // Once the headers are in, the body may take as long as it needs,
        // but a transfer that stalls for a whole time-out is given up.
        request.setTransferTimeout(static_cast<int>(timeout_.count()));
    }

    QNetworkReply* raw = nullptr;
    if (body) {
        raw = manager_->sendCustomRequest(request, verb, *body);
    } else if (verb == "POST" || verb == "PUT") {
        raw = manager_->sendCustomRequest(request, verb, QByteArray());
    } else {
        raw = manager_->sendCustomRequest(request, verb);
    }
    ReplyPtr reply(raw);
    if (completion == Completion::Headers) {
        // Keeps the client from buffering the whole body when the reader
        // is slower than the network.
        reply->setReadBufferSize(StreamReadBufferSize);
    }

    auto state = std::make_shared<WaitState>();
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [r = reply.get(), state] {
        state->timedOut = true;
        r->abort();
    });
    timer.start(timeout_);
    {
        std::stop_callback<AbortOnStop> onStop(cancellation, AbortOnStop{reply.get(), state});
        ReplyAwaiter awaiter(*reply, completion == Completion::Headers ? ReplyAwaiter::Until::Headers
                                                                       : ReplyAwaiter::Until::Finished);
        co_await awaiter;
    }
    timer.stop();

    if (state->timedOut) {
        throw RequestTimeoutException(
            "The request timed out after " +
            (timeout_ >= std::chrono::seconds{1} ? std::to_string(timeout_.count() / 1000) + " seconds."
                                                 : std::to_string(timeout_.count()) + " ms."));
    }
    if (state->cancelled) {
        throw RequestTimeoutException("The request was cancelled.");
    }
    if (reply->error() != QNetworkReply::NoError &&
        (!HasStatus(*reply) || IsTransportError(reply->error()))) {
        ThrowTransportFailure(*reply, false);
    }
    co_return reply;
}

QCoro::Task<void> HttpClient::WaitForDataAsync(QNetworkReply& reply) {
    ReplyAwaiter awaiter(reply, ReplyAwaiter::Until::Data);
    co_await awaiter;
}

void HttpClient::ThrowTransportFailure(const QNetworkReply& reply, bool timedOut) {
    const std::string message = reply.errorString().toStdString();
    if (timedOut) {
        throw RequestTimeoutException(message);
    }
    std::optional<int> status;
    if (HasStatus(reply)) {
        status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    const int code = SocketCode(reply);
    if (code == 0) {
        throw HttpRequestException(message, status);
    }
    try {
        throw SocketException(code, message);
    } catch (const SocketException&) {
        std::throw_with_nested(HttpRequestException(message, status));
    }
}

} // namespace Quorvex
