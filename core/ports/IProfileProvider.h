#pragma once

#include <boost/asio/awaitable.hpp>

#include <memory>
#include <stop_token>
#include <vector>

namespace Quorvex::Core {

class Profile;

// The processing profiles to choose from, implemented by the host.
class IProfileProvider {
public:
    virtual ~IProfileProvider() = default;

    // Waits for the current profiles, disabled ones included; once at the
    // start of every pass, which then works with this list only. The engine
    // only reads them; null entries are passed over. On cancellation
    // (OperationCanceledException) the pass ends before any job is looked at.
    virtual boost::asio::awaitable<std::vector<std::shared_ptr<const Profile>>>
    GetProfilesAsync(std::stop_token token) = 0;
};

} // namespace Quorvex::Core
