/*
 * Supplies the do-nothing body of the one optional job source operation.
 */
#include "core/ports/IJobSource.h"

namespace Quorvex::Core {

boost::asio::awaitable<void> IJobSource::Reserved(const JobInfo&, std::stop_token)
{
    // Makes this a coroutine; without it no awaitable would be returned.
    co_return;
}

} // namespace Quorvex::Core
