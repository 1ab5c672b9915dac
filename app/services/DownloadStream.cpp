/*
 * Hands out a body piece by piece from one of two sources: a network reply, which is awaited, or
 * another device, which is read at once. One pointer owns either source, and a second, non-owning
 * one is set just for a reply and selects the path in ReadAsync. An empty piece means the end.
 * Close clears both pointers, which a read that is still waiting notices when it resumes.
 */
#include "app/services/DownloadStream.h"

#include "app/services/ReplyRejectedException.h"
#include "app/services/RequestTimeoutException.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>

namespace Quorvex {

DownloadStream::DownloadStream(ReplyPtr reply, std::shared_ptr<const void> keepAlive,
                               std::chrono::milliseconds progressWindow)
    : device_(reply.release())
    , keepAlive_(std::move(keepAlive))
    , window_(std::clamp<std::chrono::milliseconds>(progressWindow, std::chrono::milliseconds {1}, MaxProgressWindow))
    , windowMinimumBytes_(std::max<qint64>(1, MinimumBytesPerSecond * window_.count() / 1000))
{
    reply_ = static_cast<QNetworkReply*>(device_.get());
    announced_ = HttpClient::DeclaredBodyLength(*reply_);
}

DownloadStream::DownloadStream(std::unique_ptr<QIODevice> device)
    : device_(device.release())
{
    // A sequential device has no fixed size to report, so its length stays unknown.
    if (!device_->isSequential()) {
        announced_ = device_->size();
    }
}

DownloadStream::~DownloadStream() = default;

void DownloadStream::Close()
{
    if (reply_ != nullptr && !reply_->isFinished()) {
        reply_->abort();
    }
    // Cleared before the device it points into goes; a second Close then finds nothing to do.
    reply_ = nullptr;
    device_.reset();
}

QCoro::Task<QByteArray> DownloadStream::ReadAsync(qint64 maxBytes)
{
    // A request for zero bytes would give an empty piece, which callers take for the end.
    maxBytes = std::max<qint64>(maxBytes, 1);
    if (!device_) {
        co_return QByteArray();
    }
    if (reply_ == nullptr) {
        maxBuffered_ = std::max(maxBuffered_, device_->bytesAvailable());
        QByteArray piece = device_->read(maxBytes);
        read_ += piece.size();
        co_return piece;
    }
    for (;;) {
        // Buffered bytes come before the finished check, so what arrived ahead of the end or an
        // error is still delivered.
        const qint64 available = reply_->bytesAvailable();
        if (available > 0) {
            maxBuffered_ = std::max(maxBuffered_, available);
            QByteArray piece = reply_->read(std::min(maxBytes, available));
            read_ += piece.size();
            // With 100 bytes announced, the 100th passes; a piece reaching 101 is withheld and the
            // transfer aborted.
            if (announced_ && read_ > *announced_) {
                reply_->abort();
                throw ReplyRejectedException(
                    ReplyRejectedException::Reason::TooLarge,
                    QCoreApplication::translate("DownloadStream",
                                                "The server sent more than the %1 bytes it announced for the "
                                                "download; the download was stopped.")
                        .arg(*announced_)
                        .toStdString());
            }
            windowBytes_ += piece.size();
            // Enough bytes start a new window, however little waiting the old one had used.
            if (windowBytes_ >= windowMinimumBytes_) {
                waited_ = {};
                windowBytes_ = 0;
            }
            co_return piece;
        }
        if (reply_->isFinished()) {
            if (reply_->error() != QNetworkReply::NoError) {
                HttpClient::ThrowTransportFailure(*reply_, reply_->error() == QNetworkReply::OperationCanceledError);
            }
            co_return QByteArray();
        }
        if (waited_ >= window_) {
            reply_->abort();
            const std::string window = window_ >= std::chrono::seconds {1}
                ? std::to_string(window_.count() / 1000) + " seconds"
                : std::to_string(window_.count()) + " ms";
            throw RequestTimeoutException("The download was given up: fewer than " +
                                          std::to_string(windowMinimumBytes_) + " bytes arrived in " + window +
                                          " of waiting.");
        }
        // Rounded up, so that 0.4 ms left waits 1 ms instead of looping on a zero wait.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(window_ - waited_);
        const auto start = std::chrono::steady_clock::now();
        auto wait = HttpClient::WaitForDataAsync(*reply_, rest);
        co_await std::move(wait);
        waited_ += std::chrono::steady_clock::now() - start;
        if (reply_ == nullptr) {
            co_return QByteArray();
        }
    }
}

} // namespace Quorvex
