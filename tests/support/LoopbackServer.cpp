/*
 * Plays a scripted HTTP server, and a bare TCP one, on the test's own event loop. Each HTTP
 * request is recorded first, then a reply is chosen from the queue, the handler or a fixed 500. A
 * silent reply is parked, a delayed one put on a timer, and the rest go straight to Send, which
 * can also cut a body short, trickle it or bypass HTTP framing. Responders whose answer is
 * incomplete or written around them move to held_ and stay there until the server is destroyed.
 * Parked connections are watched through QPointer, because the client may hang up meanwhile.
 */
#include "tests/support/LoopbackServer.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Quorvex::Testing {

QByteArray RecordedRequest::Path() const
{
    // indexOf gives -1 without a query, and the target is then the path: "/a?x=1" yields "/a",
    // "/a" stays as it is.
    const qsizetype query = Target.indexOf('?');
    return query < 0 ? Target : Target.left(query);
}

std::optional<QByteArray> RecordedRequest::Header(std::string_view name) const
{
    const QByteArray wanted = QByteArray(name.data(), static_cast<qsizetype>(name.size())).toLower();
    // Both names are lowercased before comparing. If a header occurs more than once, the first one
    // in the list wins.
    for (const auto& [key, value] : Headers) {
        if (key.toLower() == wanted) {
            return value;
        }
    }
    return std::nullopt;
}

Core::Json RecordedRequest::BodyJson() const
{
    return Core::Json::parse(Body.toStdString());
}

ScriptedReply ScriptedReply::Json(std::string_view json, int status)
{
    ScriptedReply reply;
    reply.Status = status;
    reply.Body = QByteArray(json.data(), static_cast<qsizetype>(json.size()));
    return reply;
}

ScriptedReply ScriptedReply::Text(std::string_view text, int status)
{
    ScriptedReply reply = Json(text, status);
    reply.ContentType = "text/plain; charset=utf-8";
    return reply;
}

ScriptedReply ScriptedReply::NoAnswer()
{
    ScriptedReply reply;
    reply.Silent = true;
    return reply;
}

ScriptedReply ScriptedReply::Redirect(int status, QByteArray location)
{
    ScriptedReply reply = Text("moved", status);
    reply.Location = std::move(location);
    return reply;
}

ScriptedReply ScriptedReply::Wire(QByteArray bytes)
{
    ScriptedReply reply;
    reply.Raw = std::move(bytes);
    return reply;
}

LoopbackServer::LoopbackServer(quint16 port)
{
    // Asking for port 0 lets the system choose, so the port actually bound is what must be stored;
    // a result of 0 means that listening failed.
    port_ = listen(QHostAddress::LocalHost, port);
    if (port_ == 0) {
        throw std::runtime_error("the loopback server cannot listen");
    }
}

LoopbackServer::~LoopbackServer() = default;

QString LoopbackServer::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_);
}

void LoopbackServer::Enqueue(ScriptedReply reply)
{
    queue_.push_back(std::move(reply));
}

void LoopbackServer::SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler)
{
    handler_ = std::move(handler);
}

const RecordedRequest& LoopbackServer::LastRequest() const
{
    if (requests_.empty()) {
        ADD_FAILURE() << "the server received no request";
        // ADD_FAILURE does not leave the function, so a reference is still needed, and the static
        // object outlives the call. In the normal case the reference holds only until the next
        // request, which may reallocate requests_.
        static const RecordedRequest none;
        return none;
    }
    return requests_.back();
}

bool LoopbackServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest recorded;
    const QUrl url = request.url();
    recorded.Target = url.path(QUrl::FullyEncoded).toUtf8();
    if (url.hasQuery()) {
        recorded.Target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    }
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    recorded.Method = QByteArray(methods.valueToKey(static_cast<int>(request.method()))).toUpper();
    recorded.Headers = request.headers();
    recorded.Body = request.body();
    // Recorded before the reply is chosen, so a handler that looks at Requests() already finds the
    // current request in it.
    requests_.push_back(recorded);

    ScriptedReply reply;
    if (!queue_.empty()) {
        reply = std::move(queue_.front());
        queue_.pop_front();
    } else if (handler_) {
        reply = handler_(requests_.back());
    } else {
        reply = ScriptedReply::Text("no reply scripted", 500);
    }

    QHttpServerResponder responder = makeResponder(request, socket);
    if (reply.Silent) {
        silent_.push_back({QPointer<QTcpSocket>(socket), std::move(responder)});
        return true;
    }
    if (reply.Delay) {
        // std::function needs a copyable closure and a responder can only be moved, hence the
        // shared_ptr around it. The reply is captured by value because the local one is gone when
        // the timer fires.
        auto waiting = std::make_shared<QHttpServerResponder>(std::move(responder));
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        delayed_.push_back({timer, [this, waiting, guarded = QPointer<QTcpSocket>(socket), reply]() mutable {
                                if (!guarded.isNull() && guarded->state() == QAbstractSocket::ConnectedState) {
                                    Send(reply, std::move(*waiting), guarded);
                                } else {
                                    held_.push_back(std::move(*waiting));
                                }
                            }});
        QObject::connect(timer, &QTimer::timeout, this, [this, timer] {
            // Looked up by timer, not by index, since other entries may have been erased in
            // between. No match means SendDelayedNow has already taken this reply.
            const auto at = std::find_if(delayed_.begin(), delayed_.end(),
                                         [timer](const Delayed& delayed) { return delayed.Timer == timer; });
            if (at == delayed_.end()) {
                return;
            }
            // Moved out first, because erase destroys the entry that holds the closure.
            auto send = std::move(at->Send);
            delayed_.erase(at);
            timer->deleteLater();
            send();
        });
        timer->start(*reply.Delay);
        return true;
    }
    Send(reply, std::move(responder), socket);
    return true;
}

qsizetype LoopbackServer::SendDelayedNow()
{
    std::vector<Delayed> due;
    // The swap empties delayed_ before anything is sent, so a timer handler finds no entry to send
    // twice. The returned count covers all entries taken, including those whose client had gone.
    due.swap(delayed_);
    for (Delayed& delayed : due) {
        delayed.Timer->stop();
        delayed.Timer->deleteLater();
        delayed.Send();
    }
    return static_cast<qsizetype>(due.size());
}

void LoopbackServer::Send(const ScriptedReply& reply, QHttpServerResponder responder, QTcpSocket* socket)
{
    // The first matching branch wins: Raw, CloseAfter, Location or UnannouncedLength,
    // TrickleEvery, StallAfter, then a plain answer. Silent and Delay are dealt with in
    // handleRequest and ignored here.
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.Status);
    if (reply.Raw) {
        // The responder would add what a well-behaved server sends; the
        // bytes go straight to the socket instead.
        held_.push_back(std::move(responder));
        socket->write(*reply.Raw);
        // An empty piece must not reach the refill loop: it would never raise bytesToWrite, and
        // the loop would not end. disconnectFromHost still sends what is queued before it closes.
        if (!reply.RawRepeat || reply.RawRepeat->isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        // Refilled whenever the socket has sent most of what it holds, so
        // that a client that stops reading stops the server too.
        const QByteArray piece = *reply.RawRepeat;
        const auto refill = [guarded = QPointer<QTcpSocket>(socket), piece] {
            constexpr qint64 Queued = 1024 * 1024;
            // Fills up to 1 MiB and may overshoot by less than one piece: from an empty buffer,
            // 300 KiB pieces stop after the fourth, at 1200 KiB.
            while (!guarded.isNull() && guarded->state() == QAbstractSocket::ConnectedState &&
                   guarded->bytesToWrite() < Queued) {
                guarded->write(piece);
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        // The first call starts the cycle; from then on bytesWritten drives it.
        refill();
        return;
    }
    if (reply.CloseAfter) {
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", reply.ContentType);
        // Announces the whole body although only a part follows: with 10 bytes and CloseAfter 4
        // the client is promised 10, gets 4 and sees the connection close.
        responder.writeHeader("Content-Length", QByteArray::number(reply.Body.size()));
        responder.writeBody(reply.Body.left(*reply.CloseAfter));
        held_.push_back(std::move(responder));
        socket->disconnectFromHost();
        return;
    }
    if (reply.Location || reply.UnannouncedLength) {
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", reply.ContentType);
        if (reply.Location) {
            responder.writeHeader("Location", *reply.Location);
            responder.writeHeader("Content-Length", QByteArray::number(reply.Body.size()));
        } else {
            // Without a Content-Length only the end of the connection marks the end of the body,
            // so the socket has to be closed below.
            responder.writeHeader("Connection", "close");
        }
        responder.writeBody(reply.Body);
        if (reply.UnannouncedLength) {
            socket->disconnectFromHost();
        }
        return;
    }
    if (reply.TrickleEvery) {
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", reply.ContentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.Body.size()));
        // The empty body ends the header block, so that what the timer writes straight to the
        // socket counts as body.
        responder.writeBody(QByteArray());
        held_.push_back(std::move(responder));
        // Ends when the body is out or the client has gone.
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, timer,
                         [timer, guarded = QPointer<QTcpSocket>(socket), body = reply.Body,
                          step = std::max<qsizetype>(reply.TrickleBytes, 1), sent = qsizetype {0}]() mutable {
                             if (guarded.isNull() || guarded->state() != QAbstractSocket::ConnectedState ||
                                 sent >= body.size()) {
                                 timer->deleteLater();
                                 timer->stop();
                                 return;
                             }
                             guarded->write(body.mid(sent, step));
                             sent += step;
                         });
        timer->start(*reply.TrickleEvery);
        return;
    }
    if (reply.StallAfter) {
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", reply.ContentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.Body.size()));
        responder.writeBody(reply.Body.left(*reply.StallAfter));
        held_.push_back(std::move(responder));
        return;
    }
    responder.write(reply.Body, reply.ContentType, status);
}

void LoopbackServer::StopListening()
{
    for (QTcpServer* listening : servers()) {
        // Closing only ends the accepting; open connections would live on without the abort below.
        // port_ keeps its value for ListenAgain.
        listening->close();
        // The connections the server accepted are its children.
        for (QTcpSocket* connection : listening->findChildren<QTcpSocket*>()) {
            connection->abort();
        }
    }
}

bool LoopbackServer::ListenAgain()
{
    if (IsListening()) {
        return true;
    }
    // A failed listen gives 0, which can't equal port_, since the constructor throws on 0.
    return listen(QHostAddress::LocalHost, port_) == port_;
}

bool LoopbackServer::IsListening() const
{
    const auto listening = servers();
    return std::any_of(listening.begin(), listening.end(), [](const QTcpServer* s) { return s->isListening(); });
}

qsizetype LoopbackServer::AnswerHeld(const ScriptedReply& reply)
{
    qsizetype answered = 0;
    std::vector<Silent> waiting;
    // Empties silent_, so HeldCount drops to 0 even for clients that have gone; only live ones are
    // counted as answered. Of the reply, just Status, ContentType and Body are used, not its
    // delays or cuts.
    waiting.swap(silent_);
    for (Silent& held : waiting) {
        if (!held.Socket.isNull() && held.Socket->state() == QAbstractSocket::ConnectedState) {
            held.Responder.write(reply.Body, reply.ContentType,
                                 static_cast<QHttpServerResponder::StatusCode>(reply.Status));
            ++answered;
        }
        // Kept, like every held responder, until the server goes with its connections.
        held_.push_back(std::move(held.Responder));
    }
    return answered;
}

// Has nothing to do, because handleRequest returns true on every path.
void LoopbackServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) { }

PlainSocketServer::PlainSocketServer(QByteArray answer, AnswerWhen when)
    : answer_(std::move(answer))
    , when_(when)
{
    if (!listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the plain socket server cannot listen");
    }
    QObject::connect(this, &QTcpServer::newConnection, this, [this] { Accept(); });
}

void PlainSocketServer::Accept()
{
    // One newConnection signal may stand for several pending connections, so all are taken.
    while (QTcpSocket* socket = nextPendingConnection()) {
        ++connections_;
        // The handler keeps an index, not a reference, because received_ may reallocate when
        // another client connects.
        const std::size_t index = received_.size();
        received_.emplace_back();
        const auto answer = [this, socket] {
            socket->write(answer_);
            socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index, answer] {
            QByteArray& got = received_[index];
            // Judged before the new bytes are added, so the answer goes out once. If a head ends
            // in "\r\n" and the next read brings the second "\r\n", that read triggers it; later
            // reads are only recorded. AtOnce means on the first bytes received, not on
            // connecting.
            const bool answered = when_ == AnswerWhen::AtOnce ? !got.isEmpty() : got.contains("\r\n\r\n");
            got += socket->readAll();
            if (!answered && (when_ == AnswerWhen::AtOnce || got.contains("\r\n\r\n"))) {
                answer();
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

quint16 ClosedLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("no free local port");
    }
    // Read before close(), after which serverPort() returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace Quorvex::Testing
