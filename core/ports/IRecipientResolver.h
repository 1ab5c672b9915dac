#pragma once

#include <boost/asio/awaitable.hpp>

#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace Quorvex::Core {

class DeliverySettings;

// Looks mail addresses up for job fields or document keys, implemented by
// the host. Entries are found by the lookup values exactly as passed; how
// the host matches them against its own directory (case, culture) is its
// business.
class IRecipientResolver {
public:
    virtual ~IRecipientResolver() = default;

    // Waits for the addresses of each lookup value: the job's user or
    // machine (which may be absent) or the job's distinct document keys
    // (possibly none). The whole delivery settings are passed so the
    // resolver can read its own settings there. A value without an entry
    // gets no addresses. Called at most once per job, before any document is
    // written; on cancellation (OperationCanceledException) no document is
    // written and the job's outcome is saved with every document pending.
    // Both references stay valid until the operation completes.
    virtual boost::asio::awaitable<std::map<std::string, std::vector<std::string>>>
    ResolveAsync(const DeliverySettings& delivery, const std::vector<std::optional<std::string>>& lookupValues,
                 std::stop_token token) = 0;
};

} // namespace Quorvex::Core
