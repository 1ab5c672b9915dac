#include "app/services/HttpClient.h"

#include "app/services/HttpRequestException.h"
#include "app/services/ReplyRejectedException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/SocketException.h"

#include <QCoreApplication>
#include <QCoro/QCoroAbstractSocket>
#include <QCoro/QCoroSignal>
#include <QList>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTcpSocket>
#include <QTimer>

#include <QElapsedTimer>

#include <exception>
#include <functional>

namespace Quorvex {

// Shared by SendAsync, its time-out and cancellation, and the client that
// aborts it when it goes.
struct HttpRequestState final {
    QPointer<QNetworkReply> current; // the request under way (redirects make new ones)
    bool timedOut {};
    bool cancelled {};
    bool tooLarge {};
    bool bodyCut {}; // a failure's body was read only in part
    bool closed {}; // the client went while the request was under way
    bool plainServer {}; // an https request's server speaks plain HTTP only
    // How far the secure connection of the request under way got: its
    // connection was started (not an open one reused), its handshake ended,
    // its certificate was questioned.
    bool connecting {};
    bool encrypted {};
    bool certificateErrors {};
    QPointer<QObject> waiting; // what wakes the request's wait, while it waits

    // The reply was aborted: nothing more is read from it.
    [[nodiscard]] bool Abandoned() const { return timedOut || cancelled || tooLarge || closed || plainServer; }

    // Ends the request under way; true when there was one.
    bool AbortCurrent() const
    {
        if (current.isNull() || current->isFinished()) {
            return false;
        }
        current->abort();
        return true;
    }
};

// What a wait on a reply waits for: its status and headers, or unread data.
// A finished reply has reached either.
enum class ReplyWait { Headers, Data };

static bool IsThere(const QNetworkReply& reply, ReplyWait until)
{
    if (reply.isFinished()) {
        return true;
    }
    return until == ReplyWait::Headers ? reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
                                       : reply.bytesAvailable() > 0;
}

// (Outside the unnamed namespace: the meta-object compiler needs a named one.)
// Raises Reached when the reply may have got as far as a wait needs. QCoro
// resumes the waiting coroutine from the event loop, never from inside the
// reply's own signal, so the coroutine may drop or abort the reply freely.
class ReplyProgress final : public QObject {
    Q_OBJECT

public:
    ReplyProgress(QNetworkReply& reply, ReplyWait until)
    {
        connect(&reply, &QNetworkReply::finished, this, &ReplyProgress::Reached);
        connect(&reply, &QNetworkReply::readyRead, this, &ReplyProgress::Reached);
        if (until == ReplyWait::Headers) {
            connect(&reply, &QNetworkReply::metaDataChanged, this, &ReplyProgress::Reached);
        }
    }

Q_SIGNALS:
    void Reached();
};

namespace {

// Bytes the network layer may hold unread for a reply read as a stream.
constexpr qint64 StreamReadBufferSize = 256 * 1024;

// How long the plain-HTTP question to an https server may take.
constexpr std::chrono::milliseconds PlainProbeTimeout {3000};

bool HasStatus(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Errors that mean there is no usable HTTP answer even though a status
// arrived: network and proxy failures (a broken transfer, for one). The
// other kinds are derived from the status itself (400 is reported as a
// protocol error, 404 as a content error) and are answers.
bool IsTransportError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 1 && code < 200) || error == QNetworkReply::UnknownNetworkError ||
        error == QNetworkReply::UnknownProxyError;
}

// Waits until the reply has got there or atMost has passed (-1: no limit);
// false when atMost passed first. Each signal the wait listens to means the
// reply got there. While it waits, request (when given) knows what wakes it.
QCoro::Task<bool> WaitFor(QNetworkReply& reply, ReplyWait until,
                          std::chrono::milliseconds atMost = std::chrono::milliseconds {-1},
                          std::shared_ptr<HttpRequestState> request = nullptr)
{
    if (IsThere(reply, until)) {
        co_return true;
    }
    ReplyProgress progress(reply, until);
    if (request) {
        request->waiting = &progress;
    }
    const auto woken = co_await qCoro(&progress, &ReplyProgress::Reached, atMost);
    co_return woken.has_value();
}

bool IsSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// Asks host:port, in plain HTTP, for the least a server can answer; true
// when it answers in plain HTTP. A server that speaks HTTPS answers plain
// bytes with a TLS alert or by closing, or (some do) with a plain 400 that
// names HTTPS; neither counts.
QCoro::Task<bool> AnswersInPlainHttp(QString host, quint16 port)
{
    QTcpSocket socket;
    auto connecting = qCoro(socket).connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol,
                                                  PlainProbeTimeout);
    if (!co_await std::move(connecting)) {
        co_return false;
    }
    socket.write("OPTIONS * HTTP/1.1\r\nHost: " + QUrl::toAce(host) + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    QElapsedTimer elapsed;
    elapsed.start();
    // Enough for the status line and the start of the body.
    constexpr qsizetype Enough = 1024;
    while (answer.size() < Enough && socket.state() == QAbstractSocket::ConnectedState) {
        const auto rest = PlainProbeTimeout - std::chrono::milliseconds(elapsed.elapsed());
        if (rest <= std::chrono::milliseconds::zero()) {
            break;
        }
        auto reading = qCoro(socket).waitForReadyRead(rest);
        if (!co_await std::move(reading)) {
            break;
        }
        answer += socket.read(Enough - answer.size());
    }
    answer += socket.read(Enough - answer.size());
    co_return answer.startsWith("HTTP/") && !answer.contains("HTTPS") && !answer.contains("https");
}

int DefaultPort(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return 443;
    }
    if (scheme == QLatin1String("http")) {
        return 80;
    }
    return -1;
}

// Scheme, host and port alike, a default port counting as given.
bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
        a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(DefaultPort(a)) == b.port(DefaultPort(b));
}

// The statuses that send the request on to their Location.
bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Scheme, host and port of an address, for a message.
QString Origin(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toDisplayString();
}

std::optional<qint64> DeclaredLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 value = length.toLongLong(&ok);
    return length.isValid() && ok ? std::optional<qint64>(value) : std::nullopt;
}

std::string Megabytes(qint64 bytes)
{
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// Aborts the request under way from its own thread when the caller's token
// fires.
struct AbortOnStop final {
    std::shared_ptr<HttpRequestState> state;
    void operator()() const
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state = state] {
                if (state->AbortCurrent()) {
                    state->cancelled = true;
                }
            },
            Qt::QueuedConnection);
    }
};

int SocketCode(const QNetworkReply& reply)
{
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

// Throws HttpRequestException with the message, over a nested
// SocketException where the socket layer's failure is known.
[[noreturn]] void ThrowRequestFailure(const QNetworkReply& reply, const std::string& message, std::optional<int> status)
{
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

} // namespace

HttpClient::HttpClient(QUrl baseAddress, std::optional<QByteArray> accessKey, std::chrono::milliseconds timeout)
    : baseAddress_(std::move(baseAddress))
    , accessKey_(std::move(accessKey))
    , timeout_(timeout)
    , manager_(std::make_shared<QNetworkAccessManager>())
{
}

HttpClient::~HttpClient()
{
    AbortAll();
}

void HttpClient::AbortAll()
{
    const auto requests = std::exchange(inFlight_, {});
    for (const auto& request : requests) {
        if (const auto state = request.lock()) {
            state->closed = true;
            state->AbortCurrent();
            // The abort's wake-up is queued; delivered now, the request ends
            // here and then, whether or not an event loop runs again.
            if (state->waiting) {
                QCoreApplication::sendPostedEvents(state->waiting, QEvent::MetaCall);
            }
        }
    }
}

QUrl HttpClient::Resolve(const std::string& relativePath) const
{
    return baseAddress_.resolved(QUrl::fromEncoded(QByteArray::fromStdString(relativePath)));
}

QNetworkReply* HttpClient::Start(const QUrl& url, const QByteArray& verb, const std::optional<QByteArray>& body,
                                 const QByteArray& contentType, bool readWhole)
{
    QNetworkRequest request(url);
    if (readWhole) {
        // Such a body is limited to MaxReplyBytes once unpacked; below that
        // the network layer's own guard against compressed bodies that unpack
        // to many times their size would refuse replies the client can hold.
        request.setDecompressedSafetyCheckThreshold(MaxReplyBytes);
    }
    // Redirects are followed below, one request each, and only within the
    // base address's origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (accessKey_) {
        request.setRawHeader(AccessKeyHeader, *accessKey_);
    }
    if (body && !contentType.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    QNetworkReply* reply = nullptr;
    if (body) {
        reply = manager_->sendCustomRequest(request, verb, *body);
    } else if (verb == "POST" || verb == "PUT") {
        reply = manager_->sendCustomRequest(request, verb, QByteArray());
    } else {
        reply = manager_->sendCustomRequest(request, verb);
    }
    // Bodies are read as they arrive (or by a stream's reader), so the
    // network layer need hold little of one, and a reader slower than the
    // network holds it back.
    reply->setReadBufferSize(StreamReadBufferSize);
    return reply;
}

QCoro::Task<HttpResponse> HttpClient::SendAsync(QByteArray verb, std::string relativePath,
                                                std::optional<QByteArray> body, QByteArray contentType,
                                                Completion completion, std::stop_token cancellation)
{
    if (cancellation.stop_requested()) {
        throw RequestTimeoutException("The request was cancelled before it was sent.");
    }
    auto state = std::make_shared<HttpRequestState>();
    std::erase_if(inFlight_, [](const std::weak_ptr<HttpRequestState>& request) { return request.expired(); });
    inFlight_.push_back(state);
    // The replies belong to the manager: it stays while this request does,
    // even when the client goes first (which aborts the request).
    const std::shared_ptr<QNetworkAccessManager> manager = manager_;
    const std::chrono::milliseconds timeout = timeout_;
    // One time-out for the request and every redirect after it.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [state] {
        if (state->AbortCurrent()) {
            state->timedOut = true;
        }
    });
    timer.start(timeout);
    // Started when a secure connection begins; when it runs out before the
    // handshake is done, the server is asked whether it speaks plain HTTP.
    QTimer secureSetup;
    secureSetup.setSingleShot(true);
    secureSetup.setInterval(std::min(SecureSetupGrace, timeout));

    QUrl url = Resolve(relativePath);
    ReplyPtr reply;
    std::optional<QUrl> elsewhere; // a redirect to another origin, not followed
    bool tooManyRedirects = false;
    HttpResponse response;
    {
        std::stop_callback<AbortOnStop> onStop(cancellation, AbortOnStop {state});
        for (int redirects = 0;; ++redirects) {
            reply.reset(Start(url, verb, body, contentType, completion == Completion::WholeBody));
            state->current = reply.get();
            state->connecting = state->encrypted = state->certificateErrors = false;
            if (IsSecure(url)) {
                QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, &secureSetup,
                                 [state, &secureSetup] {
                                     state->connecting = true;
                                     secureSetup.start();
                                 });
                QObject::connect(reply.get(), &QNetworkReply::encrypted, &secureSetup, [state, &secureSetup] {
                    state->encrypted = true;
                    secureSetup.stop();
                });
                QObject::connect(reply.get(), &QNetworkReply::sslErrors, &secureSetup,
                                 [state](const QList<QSslError>&) { state->certificateErrors = true; });
                QObject::disconnect(&secureSetup, &QTimer::timeout, nullptr, nullptr);
                QObject::connect(
                    &secureSetup, &QTimer::timeout, &secureSetup,
                    [state, &secureSetup, host = url.host(), port = static_cast<quint16>(url.port(443))] {
                        if (state->encrypted || state->current.isNull() || HasStatus(*state->current)) {
                            return;
                        }
                        // Only while this request still waits for its handshake.
                        const QPointer<QNetworkReply> asked = state->current;
                        QCoro::connect(AnswersInPlainHttp(host, port), &secureSetup, [state, asked](bool plain) {
                            if (plain && !state->encrypted && asked == state->current && state->AbortCurrent()) {
                                state->plainServer = true;
                            }
                        });
                    });
            }
            auto headers = WaitFor(*reply, ReplyWait::Headers, std::chrono::milliseconds {-1}, state);
            co_await std::move(headers);
            secureSetup.stop();
            if (state->Abandoned() || !HasStatus(*reply)) {
                break;
            }
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
            if (!IsRedirect(status) || !reply->hasRawHeader("Location") || !location.isValid()) {
                break; // the answer, even a redirect that leads nowhere
            }
            const QUrl next = url.resolved(location);
            if (!SameOrigin(next, baseAddress_)) {
                elsewhere = next;
                break;
            }
            if (redirects == MaxRedirects) {
                tooManyRedirects = true;
                break;
            }
            // The redirect's own body is not wanted. A 303, and a 301 or 302
            // of a POST, go on as a GET without content; the others repeat
            // the request as it was.
            state->AbortCurrent();
            if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
                if (verb != "HEAD") {
                    verb = "GET";
                }
                body.reset();
            }
            url = next;
        }
        if (elsewhere || tooManyRedirects) {
            state->AbortCurrent();
        }
        // An answer, not a reply that ended below HTTP or one the client
        // gave up.
        const bool given = !elsewhere && !tooManyRedirects && HasStatus(*reply) && !state->Abandoned() &&
            !(reply->isFinished() && IsTransportError(reply->error()));
        if (given) {
            response.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            response.ContentType = reply->rawHeader("Content-Type");
            response.ContentEncoding = reply->rawHeader("Content-Encoding");
            response.DeclaredLength = DeclaredBodyLength(*reply);
        }
        const bool success = response.IsSuccess();
        // A streamed success is the caller's to read; every other body is
        // read here, under the time-out: kept whole (up to a limit) or dropped.
        if (given && (!success || completion != Completion::Headers)) {
            const bool keep = !success || completion == Completion::WholeBody;
            const qint64 limit = success ? MaxReplyBytes : MaxErrorBodyBytes;
            const std::optional<qint64> declared = DeclaredLength(*reply);
            if (success && keep && declared.value_or(0) > limit) {
                state->tooLarge = true;
                reply->abort();
            } else if (keep && response.DeclaredLength) {
                response.Body.reserve(std::min(*response.DeclaredLength, limit));
            }
            while (!state->Abandoned()) {
                const QByteArray piece = reply->readAll();
                if (keep && response.Body.size() + piece.size() > limit) {
                    if (success) {
                        state->tooLarge = true;
                    } else {
                        response.Body += piece.left(limit - response.Body.size());
                        state->bodyCut = true;
                    }
                    reply->abort();
                    break;
                }
                if (keep) {
                    response.Body += piece;
                }
                if (reply->isFinished()) {
                    break;
                }
                auto more = WaitFor(*reply, ReplyWait::Data, std::chrono::milliseconds {-1}, state);
                co_await std::move(more);
            }
            // A success whose body is wanted and broke on the way (it could
            // not be unpacked, its framing was wrong) is no answer. A
            // dropped body does not matter, and a failure's body is only its
            // message, whose start is as good as any.
            if (success && keep && !state->Abandoned() && reply->error() != QNetworkReply::NoError) {
                timer.stop();
                ThrowTransportFailure(*reply, false);
            }
        }
    }
    timer.stop();

    // From here on nothing of the client is used: it may be gone.
    if (state->closed) {
        throw RequestTimeoutException("The request was cancelled: its client was closed.");
    }
    if (state->plainServer) {
        throw HttpRequestException(tr("the server answers in plain HTTP, not in HTTPS. Use its address with http:// "
                                      "at the start instead of https://.")
                                       .toStdString());
    }
    if (state->timedOut) {
        throw RequestTimeoutException("The request timed out after " +
                                      (timeout >= std::chrono::seconds {1}
                                           ? std::to_string(timeout.count() / 1000) + " seconds."
                                           : std::to_string(timeout.count()) + " ms."));
    }
    if (state->cancelled) {
        throw RequestTimeoutException("The request was cancelled.");
    }
    if (elsewhere) {
        throw ReplyRejectedException(ReplyRejectedException::Reason::RedirectElsewhere,
                                     "The server redirected the request to another server (" +
                                         Origin(*elsewhere).left(200).toStdString() +
                                         "); it was not followed, so that the access key goes nowhere else.");
    }
    if (tooManyRedirects) {
        throw HttpRequestException("The server redirected the request more than " + std::to_string(MaxRedirects) +
                                   " times.");
    }
    if (state->tooLarge) {
        throw ReplyRejectedException(ReplyRejectedException::Reason::TooLarge,
                                     "The server's reply is larger than " + Megabytes(MaxReplyBytes) +
                                         ", far more than any reply the client expects; it was not read.");
    }
    if (!state->bodyCut && reply->error() != QNetworkReply::NoError &&
        (!HasStatus(*reply) || IsTransportError(reply->error()))) {
        // A secure connection that never came about, with no word on the
        // certificate: the server most likely does not speak HTTPS.
        if (state->connecting && !state->encrypted && !state->certificateErrors && !HasStatus(*reply) &&
            IsSecure(reply->url())) {
            ThrowSecureSetupFailure(*reply);
        }
        ThrowTransportFailure(*reply, false);
    }
    response.Reply = std::move(reply);
    co_return response;
}

QCoro::Task<bool> HttpClient::WaitForDataAsync(QNetworkReply& reply, std::chrono::milliseconds atMost)
{
    auto wait = WaitFor(reply, ReplyWait::Data, atMost);
    const bool reached = co_await std::move(wait);
    co_return reached;
}

std::optional<qint64> HttpClient::DeclaredBodyLength(const QNetworkReply& reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return DeclaredLength(reply);
}

void HttpClient::ThrowSecureSetupFailure(const QNetworkReply& reply)
{
    const QString text = reply.error() == QNetworkReply::RemoteHostClosedError
        ? tr("the server closed the connection before a secure (HTTPS) connection was set up. If it serves plain "
             "HTTP, use its address with http:// at the start instead of https://.")
        : tr("no secure (HTTPS) connection could be set up with the server (%1). If it serves plain HTTP, use its "
             "address with http:// at the start instead of https://.")
              .arg(reply.errorString());
    ThrowRequestFailure(reply, text.toStdString(), std::nullopt);
}

void HttpClient::ThrowTransportFailure(const QNetworkReply& reply, bool timedOut)
{
    const std::string message = reply.errorString().toStdString();
    if (timedOut) {
        throw RequestTimeoutException(message);
    }
    std::optional<int> status;
    if (HasStatus(reply)) {
        status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    // A success whose body arrived broken: the network layer found its
    // framing wrong, or could not unpack it. (For other statuses such
    // errors only restate the status.)
    if (status && *status >= 200 && *status <= 299 && !IsTransportError(reply.error())) {
        const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed();
        if (!encoding.isEmpty()) {
            // The network layer gives its reason after a colon, when it has one.
            const QString given = reply.errorString().section(u':', 1).trimmed();
            // Without one, it is one of the two it checks for.
            const QString reason = !given.isEmpty()
                ? given
                : tr("its compressed data is damaged, or it would unpack to many times its own size, which the "
                     "client refuses");
            throw ReplyRejectedException(ReplyRejectedException::Reason::Undecodable,
                                         tr("The server's reply came compressed (%1) and could not be unpacked: %2.")
                                             .arg(QString::fromLatin1(encoding).left(40), reason)
                                             .toStdString());
        }
        throw ReplyRejectedException(
            ReplyRejectedException::Reason::Broken,
            tr("The server's reply arrived broken (%1). Try again; if it happens again, the server or a proxy "
               "between it and the client is at fault.")
                .arg(reply.errorString())
                .toStdString());
    }
    ThrowRequestFailure(reply, message, status);
}

} // namespace Quorvex

#include "HttpClient.moc"
