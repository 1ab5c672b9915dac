#include "tests/support/ReplyWatch.h"

#include "app/services/WorkerThreads.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Quorvex::Testing {

namespace {

// A manager is the parent of every reply it creates, so it is told of each
// one as a child event; the filter on the application sees those events and
// remembers the managers. The replies themselves are counted later, when
// they are fully built.
class Watch final : public QObject {
public:
    using QObject::QObject;

    [[nodiscard]] int Unfinished()
    {
        std::erase_if(managers_, [](const QPointer<QNetworkAccessManager>& manager) { return manager.isNull(); });
        int unfinished = 0;
        for (const auto& manager : managers_) {
            const auto replies = manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
            unfinished += static_cast<int>(std::count_if(
                replies.begin(), replies.end(), [](const QNetworkReply* reply) { return !reply->isFinished(); }));
        }
        return unfinished;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* manager = qobject_cast<QNetworkAccessManager*>(watched)) {
                const bool known = std::any_of(managers_.begin(), managers_.end(),
                                               [manager](const auto& m) { return m.data() == manager; });
                if (!known) {
                    managers_.emplace_back(manager);
                }
            }
        }
        return false;
    }

private:
    std::vector<QPointer<QNetworkAccessManager>> managers_;
};

// Installed once, for the rest of the run.
Watch* installed = nullptr;

// Runs what is queued, and what that queues in turn, until a pass finds
// nothing to do. Bounded: a running animation always has a next step.
void DrainPostedEvents()
{
    QEventLoop loop;
    for (int pass = 0; pass < 1000 && loop.processEvents(QEventLoop::AllEvents); ++pass) { }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void WatchReplies()
{
    if (installed != nullptr) {
        return;
    }
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        throw std::logic_error("replies are watched through the application object");
    }
    // Goes with the application.
    installed = new Watch(app);
    app->installEventFilter(installed);
}

int UnfinishedReplies()
{
    return installed == nullptr ? 0 : installed->Unfinished();
}

bool WaitUntilRequestsSettled(const std::function<qsizetype()>& held, std::chrono::milliseconds deadline)
{
    if (installed == nullptr) {
        // Without the watch nothing would ever seem to be in flight.
        throw std::logic_error("the replies are not watched");
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // A reply is done when it has finished and its body has been decoded on
    // a worker thread.
    const auto settled = [&held] {
        return UnfinishedReplies() <= (held ? held() : 0) && WorkerThreads::Running() == 0;
    };
    // A finished reply resumes its caller, which may send the next request
    // at once or from a posted event: quiet only when draining the queue
    // starts nothing new.
    do {
        DrainPostedEvents();
        const auto left = std::max<qint64>(0, deadline.count() - elapsed.elapsed());
        if (!WaitUntil(settled, std::chrono::milliseconds {left})) {
            return false;
        }
        DrainPostedEvents();
    } while (!settled());
    return true;
}

} // namespace Quorvex::Testing
