/*
 * Keeps routes in the order they were added and searches them from the newest back, so a later
 * route hides an earlier one that takes the same request. Answering a request and filtering
 * recorded requests share one test of verb and path.
 */
#include "tests/support/RouteTable.h"

namespace Quorvex::Testing {

void RouteTable::Add(const QByteArray& method, const QByteArray& path, Responder responder)
{
    entries_.push_back({method, path, std::move(responder)});
}

void RouteTable::Add(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply)
{
    // The lambda holds its own copy of the reply, so the route repeats the same answer and the
    // caller's object need not live on.
    Add(method, path, [reply](const RecordedRequest&) { return reply; });
}

std::optional<ScriptedReply> RouteTable::Answer(const RecordedRequest& request) const
{
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (Takes(entry->Method, entry->Path, request)) {
            return entry->Reply(request);
        }
    }
    return std::nullopt;
}

std::vector<RecordedRequest> RouteTable::Matching(const std::vector<RecordedRequest>& requests,
                                                  const QByteArray& method, const QByteArray& path) const
{
    std::vector<RecordedRequest> found;
    for (const auto& request : requests) {
        if (Takes(method, path, request)) {
            found.push_back(request);
        }
    }
    return found;
}

bool RouteTable::Takes(const QByteArray& method, const QByteArray& path, const RecordedRequest& request) const
{
    if (request.Method != method) {
        return false;
    }
    return match_ == PathMatch::Exact ? request.Path() == path : request.Path().startsWith(path);
}

} // namespace Quorvex::Testing
