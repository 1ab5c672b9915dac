/*
 * Turns a view model's two notification signals into one ordered list of strings that tests can
 * compare and filter.
 */
#include "tests/app/viewmodels/ViewModelTest.h"

#include <QObject>

namespace Quorvex::Testing {

NotificationRecorder::NotificationRecorder(ViewModelRoot& viewModel)
{
    // The view model is the connection's context, so only its destruction disconnects; the
    // recorder must outlive any notification.
    QObject::connect(&viewModel, &ViewModelRoot::PropertyChanging, &viewModel,
                     [this](const PropertyEventArgs& args) { events_.append("changing:" + args.PropertyName()); });
    QObject::connect(&viewModel, &ViewModelRoot::PropertyChanged, &viewModel,
                     [this](const PropertyEventArgs& args) { events_.append("changed:" + args.PropertyName()); });
}

QStringList NotificationRecorder::EventsFor(const QStringList& names) const
{
    QStringList found;
    for (const auto& event : events_) {
        // Everything after the first colon is compared: "changed:Name" yields "Name".
        if (names.contains(event.section(':', 1))) {
            found.append(event);
        }
    }
    return found;
}

} // namespace Quorvex::Testing
