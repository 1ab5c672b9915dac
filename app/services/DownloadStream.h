#pragma once

#include "app/services/HttpClient.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QIODevice>

#include <memory>

namespace Quorvex {

// A readable stream over a download's body, read as it arrives: the client
// holds no more of the body than its small read buffer. Close (or destroy)
// it when done; an unread rest is dropped.
class DownloadStream final {
public:
    // Bytes the network layer may hold unread for one download.
    static constexpr qint64 ReadBufferSize = 256 * 1024;
    static constexpr qint64 DefaultChunkSize = 64 * 1024;

    // A reply whose headers are in. keepAlive holds what the reply needs to
    // go on (its client), for as long as the stream lives.
    DownloadStream(ReplyPtr reply, std::shared_ptr<const void> keepAlive);
    // Any other readable device (a file, a buffer), read as it stands.
    explicit DownloadStream(std::unique_ptr<QIODevice> device);
    ~DownloadStream();
    DownloadStream(const DownloadStream&) = delete;
    DownloadStream& operator=(const DownloadStream&) = delete;

    // The next piece of the body, at most maxBytes; empty at the end. Throws
    // HttpRequestException or RequestTimeoutException when the transfer breaks.
    QCoro::Task<QByteArray> ReadAsync(qint64 maxBytes = DefaultChunkSize);

    // Drops the device; further reads give the end.
    void Close();

    // The most bytes that were waiting unread at any one read.
    [[nodiscard]] qint64 MaxBufferedBytes() const noexcept { return maxBuffered_; }

private:
    std::unique_ptr<QIODevice, DeleteLater> device_;
    QNetworkReply* reply_{}; // device_ when it is a reply
    std::shared_ptr<const void> keepAlive_;
    qint64 maxBuffered_{};
};

} // namespace Quorvex
