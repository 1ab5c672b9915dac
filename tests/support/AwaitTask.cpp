/*
 * Runs a Qt event loop on the calling thread until a condition holds or a deadline passes;
 * RunLoopUntil relies on other code to quit its loop, while WaitUntil re-checks on a timer.
 */
#include "tests/support/AwaitTask.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Quorvex::Testing {

namespace AwaitDetail {

void RunLoopUntil(const std::function<bool()>& done, QEventLoop& loop, std::chrono::milliseconds deadline)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(deadline);
    // If the work is already done, nobody may be left to quit the loop.
    if (!done()) {
        loop.exec();
    }
}

} // namespace AwaitDetail

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    if (condition()) {
        return true;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || elapsed.elapsed() >= deadline.count()) {
            loop.quit();
        }
    });
    poll.start(5);
    loop.exec();
    return condition();
}

} // namespace Quorvex::Testing
