#include "app/services/DownloadStream.h"

#include <algorithm>

namespace Quorvex {

DownloadStream::DownloadStream(ReplyPtr reply, std::shared_ptr<const void> keepAlive)
    : device_(reply.release()), keepAlive_(std::move(keepAlive)) {
    reply_ = static_cast<QNetworkReply*>(device_.get());
}

DownloadStream::DownloadStream(std::unique_ptr<QIODevice> device) : device_(device.release()) {}

DownloadStream::~DownloadStream() = default;

void DownloadStream::Close() {
    if (reply_ != nullptr && !reply_->isFinished()) {
        reply_->abort();
    }
    reply_ = nullptr;
    device_.reset();
}

QCoro::Task<QByteArray> DownloadStream::ReadAsync(qint64 maxBytes) {
    maxBytes = std::max<qint64>(maxBytes, 1);
    if (!device_) {
        co_return QByteArray();
    }
    if (reply_ == nullptr) {
        maxBuffered_ = std::max(maxBuffered_, device_->bytesAvailable());
        co_return device_->read(maxBytes);
    }
    for (;;) {
        const qint64 available = reply_->bytesAvailable();
        if (available > 0) {
            maxBuffered_ = std::max(maxBuffered_, available);
            co_return reply_->read(std::min(maxBytes, available));
        }
        if (reply_->isFinished()) {
            if (reply_->error() != QNetworkReply::NoError) {
                // The transfer time-out aborts the reply as a cancellation.
                HttpClient::ThrowTransportFailure(
                    *reply_, reply_->error() == QNetworkReply::OperationCanceledError);
            }
            co_return QByteArray();
        }
        co_await HttpClient::WaitForDataAsync(*reply_);
        if (reply_ == nullptr) {
            co_return QByteArray();
        }
    }
}

} // namespace Quorvex
