#pragma once

// Calls of the API client as the services tests make them: a download read
// to its end, one call with its result dropped, the failure of a call that
// must fail and the reason of a rejected reply.

#include "app/services/ApiClient.h"
#include "app/services/DownloadStream.h"
#include "app/services/ReplyRejectedException.h"
#include "tests/support/AwaitTask.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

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

// A document's download, read to its end.
inline const Call Download = [](ApiClient& api) -> QCoro::Task<void> {
    auto task = api.DownloadDocumentAsync(7);
    auto stream = co_await std::move(task);
    auto read = ReadAll(std::move(stream));
    co_await std::move(read);
};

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

// The reason of a rejected reply, whose message says something; fails the
// test for any other failure.
inline std::optional<ReplyRejectedException::Reason> RejectionOf(const std::exception_ptr& failure)
{
    if (!failure) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ReplyRejectedException& e) {
        EXPECT_STRNE(e.what(), "");
        return e.Why();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a rejected reply: " << typeid(e).name() << ": " << e.what();
    }
    return std::nullopt;
}

} // namespace Quorvex::Testing
