#pragma once

#include "tests/support/LoopbackServer.h"

#include <functional>
#include <optional>
#include <vector>

namespace Quorvex::Testing {

// Scripted replies chosen by verb and path, for fixtures that answer many
// kinds of request at once. The route added last wins, so a test can
// override a fixture's default answer.
class RouteTable final {
public:
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Whether a route's path must equal the request's path (query aside) or
    // only begin it.
    enum class PathMatch { Exact, Prefix };

    explicit RouteTable(PathMatch match)
        : match_(match)
    {
    }

    void Add(const QByteArray& method, const QByteArray& path, Responder responder);
    void Add(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply);

    // The reply of the matching route; none when no route matches.
    [[nodiscard]] std::optional<ScriptedReply> Answer(const RecordedRequest& request) const;

    // Those of the requests that a route with this verb and path would take.
    [[nodiscard]] std::vector<RecordedRequest> Matching(const std::vector<RecordedRequest>& requests,
                                                        const QByteArray& method, const QByteArray& path) const;

private:
    [[nodiscard]] bool Takes(const QByteArray& method, const QByteArray& path, const RecordedRequest& request) const;

    struct Entry {
        QByteArray Method;
        QByteArray Path;
        Responder Reply;
    };

    PathMatch match_;
    std::vector<Entry> entries_;
};

} // namespace Quorvex::Testing
