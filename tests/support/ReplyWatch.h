#pragma once

// Knowing when the client has nothing in flight, so that a test of "this
// sends no request" or "nothing else happens" checks once the work it
// started has had every chance to show itself, instead of after some time.

#include "tests/support/AwaitTask.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

namespace Quorvex::Testing {

// From now on, every reply a network access manager of this process creates
// is counted until it has finished. Needs the application object; calling it
// again does nothing.
void WatchReplies();

// Replies created since WatchReplies that have not finished yet.
[[nodiscard]] int UnfinishedReplies();

// Runs the event loop until no reply is unfinished, no reply waits for its
// decode on a worker thread, and the events posted meanwhile have run, so
// that nothing queued is about to send another request. A reply the server holds open on purpose would keep it waiting
// until the client gives up: held tells how many the server holds now.
// False when the deadline passed first; throws std::logic_error before
// WatchReplies.
bool WaitUntilRequestsSettled(const std::function<qsizetype()>& held = {},
                              std::chrono::milliseconds deadline = DefaultDeadline);

} // namespace Quorvex::Testing
