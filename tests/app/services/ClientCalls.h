#pragma once

// Calls of the API client as the services tests make them: a download read
// to its end, one call with its result dropped, and the failure of a call
// that must fail.

#include "app/services/ApiClient.h"
#include "app/services/DownloadStream.h"
#include "tests/support/AwaitTask.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Quorvex::Testing {

// The whole body of a download, read as it arrives.
inline QCoro::Task<std::string> ReadAll(std::unique_ptr<DownloadStream> stream)
{
    std::string all;
    for (;;) {
        auto read = stream->ReadAsync();
        const QByteArray chunk = co_await std::move(read);
        if (chunk.isEmpty()) {
            break;
        }
        all += chunk.toStdString();
    }
    co_return all;
}

// One call of the client, its result dropped.
using Call = std::function<QCoro::Task<void>(ApiClient&)>;

// The task of a call, awaited with its result dropped: a Call in one line.
template <typename T> QCoro::Task<void> Dropped(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Runs the call and gives its failure; fails the test when it succeeds, and
// lets a passed deadline through.
inline std::exception_ptr FailureOf(ApiClient& api, const Call& call,
                                    std::chrono::milliseconds deadline = DefaultDeadline)
{
    try {
        AwaitTask(call(api), deadline);
    } catch (const DeadlineExceeded&) {
        throw;
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "the call succeeded";
    return nullptr;
}

} // namespace Quorvex::Testing
