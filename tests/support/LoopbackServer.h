#pragma once

#include "core/foundation/Json.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorvex::Testing {

// One request as the server received it.
struct RecordedRequest final {
    QByteArray Method; // "GET", "POST", ...
    QByteArray Target; // path and query, percent-encoding as sent
    QList<QPair<QByteArray, QByteArray>> Headers; // as sent
    QByteArray Body;

    // The path without the query, still percent-encoded.
    [[nodiscard]] QByteArray Path() const;
    // A header's value by name, ignoring letter case; none when absent.
    [[nodiscard]] std::optional<QByteArray> Header(std::string_view name) const;
    // The body parsed as JSON (throws when it is not JSON).
    [[nodiscard]] Core::Json BodyJson() const;
};

// How the server answers one request.
struct ScriptedReply final {
    int Status {200};
    QByteArray Body {};
    QByteArray ContentType {"application/json"};
    // Never answer by itself: the client runs into its time-out, unless the
    // test answers first (LoopbackServer::AnswerHeld).
    bool Silent {false};
    // Send the headers (with the full length) and only this many bytes of
    // the body, then hold the connection open.
    std::optional<qsizetype> StallAfter {};
    // A redirect's target, sent as the Location header.
    std::optional<QByteArray> Location {};
    // Send the body without announcing its length; closing the connection
    // ends it.
    bool UnannouncedLength {false};
    // Send the headers (with the full length), then TrickleBytes of the body
    // every TrickleEvery; once the body is out, hold the connection open.
    std::optional<std::chrono::milliseconds> TrickleEvery {};
    qsizetype TrickleBytes {1};
    // Answer only this long after the request came (a slow server); a
    // client that hung up meanwhile gets nothing.
    std::optional<std::chrono::milliseconds> Delay {};
    // Send the headers (with the full length) and only this many bytes of
    // the body, then close the connection.
    std::optional<qsizetype> CloseAfter {};
    // The whole answer as it goes over the wire (status line, headers and
    // body), written as it stands: for replies no well-behaved server
    // sends. Status, Body and ContentType are then not used. The
    // connection closes after it, unless RawRepeat follows.
    std::optional<QByteArray> Raw {};
    // Written after Raw again and again, as fast as the client takes it,
    // until the client hangs up: a body without end.
    std::optional<QByteArray> RawRepeat {};

    static ScriptedReply Json(std::string_view json, int status = 200);
    static ScriptedReply Text(std::string_view text, int status);
    static ScriptedReply NoAnswer();
    static ScriptedReply Redirect(int status, QByteArray location);
    // Raw bytes on the wire (see Raw).
    static ScriptedReply Wire(QByteArray bytes);
};

// An HTTP server on 127.0.0.1 and a free port, for one test. It records every
// request and answers each with the next queued reply, or with what the
// handler returns; with neither it answers 500 "no reply scripted".
class LoopbackServer final : public QAbstractHttpServer {
public:
    // Listens on the given port; 0 takes any free one.
    explicit LoopbackServer(quint16 port = 0);
    ~LoopbackServer() override;

    // "http://127.0.0.1:<port>/"
    [[nodiscard]] QString Url() const;
    [[nodiscard]] std::string UrlText() const { return Url().toStdString(); }
    [[nodiscard]] quint16 Port() const noexcept { return port_; }

    void Enqueue(ScriptedReply reply);
    // Used when the queue is empty.
    void SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);

    // Answers, with this reply, every request held so far by a NoAnswer reply
    // whose client still waits; returns how many it answered. Lets a test end
    // a pending call at the moment it chooses.
    qsizetype AnswerHeld(const ScriptedReply& reply);
    // Requests held by a NoAnswer reply and not answered yet.
    [[nodiscard]] qsizetype HeldCount() const noexcept { return static_cast<qsizetype>(silent_.size()); }

    // Stops listening and drops every open connection, as a server that
    // went down; requests then fail with a refused connection.
    void StopListening();
    // Listens again on the same port; false when the port is taken.
    bool ListenAgain();
    [[nodiscard]] bool IsListening() const;
    // Replies given a delay and not sent yet.
    [[nodiscard]] qsizetype DelayedCount() const noexcept { return static_cast<qsizetype>(delayed_.size()); }
    // Sends every delayed reply now, as a server that has recovered; returns
    // how many it sent.
    qsizetype SendDelayedNow();

    [[nodiscard]] const std::vector<RecordedRequest>& Requests() const noexcept { return requests_; }
    // The last request; fails the test when there was none.
    [[nodiscard]] const RecordedRequest& LastRequest() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void Send(const ScriptedReply& reply, QHttpServerResponder responder, QTcpSocket* socket);

    quint16 port_ {};
    // A delayed reply waiting for its timer: sending it ends the wait.
    struct Delayed {
        QTimer* Timer;
        std::function<void()> Send;
    };
    std::vector<Delayed> delayed_;
    std::deque<ScriptedReply> queue_;
    std::function<ScriptedReply(const RecordedRequest&)> handler_;
    std::vector<RecordedRequest> requests_;
    // A silent reply's responder, with its connection (gone when the client
    // hung up).
    struct Silent {
        QPointer<QTcpSocket> Socket;
        QHttpServerResponder Responder;
    };
    std::vector<Silent> silent_;
    // Stalled, trickling and answered held replies, kept until the server goes.
    std::vector<QHttpServerResponder> held_;
};

// A plain TCP server on 127.0.0.1 and a free port that speaks no HTTP of its
// own: it answers each connection with fixed bytes, at once or only once a
// whole request head (up to a blank line) has come, as a server that reads
// a request line by line does; then it closes. Before that it says nothing,
// whatever it receives.
class PlainSocketServer final : public QTcpServer {
public:
    enum class AnswerWhen { AtOnce, AfterRequestHead };

    PlainSocketServer(QByteArray answer, AnswerWhen when);

    [[nodiscard]] quint16 Port() const noexcept { return serverPort(); }
    // Connections accepted so far.
    [[nodiscard]] int Connections() const noexcept { return connections_; }
    // What each connection sent before it was answered, in order.
    [[nodiscard]] const std::vector<QByteArray>& Received() const noexcept { return received_; }

private:
    void Accept();

    QByteArray answer_;
    AnswerWhen when_;
    int connections_ {};
    std::vector<QByteArray> received_;
};

// A port on 127.0.0.1 on which nothing listens (bound once, then released).
quint16 ClosedLocalPort();

} // namespace Quorvex::Testing
