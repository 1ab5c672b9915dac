#pragma once

// Common ground of the view-model tests: the scripted server fixture with
// routes by verb and exact path, and a recorder of property notifications.

#include "app/viewmodels/ViewModelRoot.h"
#include "tests/support/client/ScriptedServerTest.h"

#include <QStringList>

namespace Quorvex::Testing {

// Records the changing and changed notifications of a view model as
// "changing:Name" / "changed:Name", in the order they were raised.
class NotificationRecorder final {
public:
    explicit NotificationRecorder(ViewModelRoot& viewModel);

    [[nodiscard]] const QStringList& Events() const noexcept { return events_; }
    // Only the events naming one of these properties, in order.
    [[nodiscard]] QStringList EventsFor(const QStringList& names) const;
    void Clear() { events_.clear(); }

private:
    QStringList events_;
};

class ViewModelTest : public ScriptedServerTest {
protected:
    ViewModelTest()
        : ScriptedServerTest(RouteTable::PathMatch::Exact)
    {
    }
};

} // namespace Quorvex::Testing
