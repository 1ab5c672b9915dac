#include "app/viewmodels/ErrorText.h"

#include "app/services/HttpRequestException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/SocketException.h"
#include "core/foundation/OperationCanceledException.h"

#include <optional>

namespace Quorvex {

namespace {

// Deeper chains than this are not built by anything in the client; the bound
// only keeps a pathological chain from running on.
constexpr int MaxChainDepth = 64;

// The object held by a pointer; stays valid while the pointer lives.
const std::exception* Get(const std::exception_ptr& failure)
{
    // Rethrowing is the standard way to look inside an exception_ptr. The pointer must not be
    // null, so both callers test it first. An exception not derived from std::exception gives
    // null.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

// The next failure in the chain, or null when failure wraps none.
std::exception_ptr InnerOf(const std::exception& failure)
{
    // rethrow_if_nested does nothing unless failure also carries a nested exception, so a plain
    // one reaches the null return.
    try {
        std::rethrow_if_nested(failure);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

enum class SocketKind { None, Refused, HostNotFound, TimedOut };

SocketKind SocketKindOf(const std::exception* failure)
{
    // A null failure passes through dynamic_cast as null and counts as None.
    const auto* socket = dynamic_cast<const SocketException*>(failure);
    if (socket == nullptr) {
        return SocketKind::None;
    }
    switch (socket->Code()) {
    case SocketException::ConnectionRefused:
        return SocketKind::Refused;
    case SocketException::HostNotFound:
    // A lookup that may be retried gets the same text as an unknown host.
    case SocketException::TryAgain:
        return SocketKind::HostNotFound;
    case SocketException::TimedOut:
        return SocketKind::TimedOut;
    default:
        return SocketKind::None;
    }
}

bool IsTimeoutOrCancellation(const std::exception& failure)
{
    return dynamic_cast<const RequestTimeoutException*>(&failure) != nullptr ||
        dynamic_cast<const Core::OperationCanceledException*>(&failure) != nullptr;
}

bool IsRequestFailure(const std::exception& failure)
{
    return dynamic_cast<const HttpRequestException*>(&failure) != nullptr;
}

} // namespace

QString ErrorText::NoMessageText()
{
    return tr("The operation failed for an unknown reason.");
}

QString ErrorText::MessageOf(const std::exception* failure)
{
    if (failure == nullptr) {
        return NoMessageText();
    }
    auto message = QString::fromUtf8(failure->what()).trimmed();
    return message.isEmpty() ? NoMessageText() : message;
}

QString ErrorText::Describe(const std::exception_ptr& failure, const QString& serverUrl)
{
    if (!failure) {
        return NoMessageText();
    }
    if (const auto* e = Get(failure)) {
        return Describe(*e, serverUrl);
    }
    return NoMessageText();
}

QString ErrorText::Describe(const std::exception& failure, const QString& serverUrl)
{
    // Keeps every link of the chain alive while their objects are looked at.
    std::exception_ptr innermostHolder;
    const std::exception* innermost = &failure;
    for (int depth = 0; depth < MaxChainDepth && innermost != nullptr; ++depth) {
        auto inner = InnerOf(*innermost);
        if (!inner) {
            break;
        }
        innermostHolder = inner;
        innermost = Get(inner);
    }

    const auto socket = SocketKindOf(innermost);
    if (socket == SocketKind::Refused) {
        return tr("Connection refused by %1. Check that the server is running and the address is right.")
            .arg(serverUrl);
    }
    if (socket == SocketKind::HostNotFound) {
        return tr("Server not found: %1. Check the server address and the network.").arg(serverUrl);
    }
    if (IsTimeoutOrCancellation(failure) || socket == SocketKind::TimedOut) {
        return tr("No answer from %1 in time. The server may be busy; try again.").arg(serverUrl);
    }
    if (IsRequestFailure(failure)) {
        return tr("Could not reach %1: %2").arg(serverUrl, MessageOf(innermost));
    }
    return MessageOf(&failure);
}

} // namespace Quorvex
