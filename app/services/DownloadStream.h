#pragma once

#include "app/services/HttpClient.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QIODevice>

#include <chrono>
#include <memory>
#include <optional>

namespace Quorvex {

// A readable stream over a download's body, read as it arrives: the client
// holds no more of the body than its small read buffer. Close (or destroy)
// it when done; an unread rest is dropped.
//
// A download may take as long as it needs while it makes useful progress.
// One that does not is given up: once the reader has waited a whole
// progress window for data (time spent away from ReadAsync does not count,
// so a slow reader is never the cause) and fewer bytes than the minimum
// rate gives for that window arrived since the window began, the read fails
// as a time-out. A stalled body and one that trickles in a few bytes at a
// time both end so. A body that grows past the length its headers announced
// ends too, as a rejected reply.
class DownloadStream final {
public:
    // Bytes the network layer may hold unread for one download.
    static constexpr qint64 ReadBufferSize = 256 * 1024;
    static constexpr qint64 DefaultChunkSize = 64 * 1024;
    // The longest progress window; a client with a shorter time-out uses that.
    static constexpr std::chrono::seconds MaxProgressWindow {60};
    // Below this a download is not making useful progress.
    static constexpr qint64 MinimumBytesPerSecond = 1024;

    // A reply whose headers are in. keepAlive holds what the reply needs to
    // go on (its client), for as long as the stream lives.
    DownloadStream(ReplyPtr reply, std::shared_ptr<const void> keepAlive,
                   std::chrono::milliseconds progressWindow = MaxProgressWindow);
    // Any other readable device (a file, a buffer), read as it stands.
    explicit DownloadStream(std::unique_ptr<QIODevice> device);
    ~DownloadStream();
    DownloadStream(const DownloadStream&) = delete;
    DownloadStream& operator=(const DownloadStream&) = delete;

    // The next piece of the body, at most maxBytes; empty at the end. Throws
    // HttpRequestException when the transfer breaks,
    // RequestTimeoutException when it no longer makes useful progress and
    // ReplyRejectedException when the body is longer than announced or
    // cannot be unpacked.
    QCoro::Task<QByteArray> ReadAsync(qint64 maxBytes = DefaultChunkSize);

    // The body's length as its headers announced it; none when they did not
    // (or announced that of a compressed body), so that it can be known only
    // at its end. A device's own size.
    [[nodiscard]] std::optional<qint64> AnnouncedLength() const noexcept { return announced_; }
    // Bytes handed out so far.
    [[nodiscard]] qint64 BytesRead() const noexcept { return read_; }

    // Drops the device; further reads give the end.
    void Close();

    // The most bytes that were waiting unread at any one read.
    [[nodiscard]] qint64 MaxBufferedBytes() const noexcept { return maxBuffered_; }

private:
    std::unique_ptr<QIODevice, DeleteLater> device_;
    QNetworkReply* reply_ {}; // device_ when it is a reply
    std::shared_ptr<const void> keepAlive_;
    std::optional<qint64> announced_;
    qint64 read_ {};
    qint64 maxBuffered_ {};
    // The current progress window: time waited for data and bytes handed
    // out since it began.
    std::chrono::milliseconds window_ {MaxProgressWindow};
    qint64 windowMinimumBytes_ {};
    std::chrono::steady_clock::duration waited_ {};
    qint64 windowBytes_ {};
};

} // namespace Quorvex
