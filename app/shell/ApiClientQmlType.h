#pragma once

#include <QtCore/QObject>
#include <QtQml/qqml.h>

#include "app/services/ApiClient.h"

namespace Quorvex {

// Makes ApiClient known to QML (the main view shows its ServerUrl) without
// tying the service to QML itself.
struct ApiClientQmlType {
    Q_GADGET
    QML_FOREIGN(Quorvex::ApiClient)
    QML_NAMED_ELEMENT(ApiClient)
    QML_UNCREATABLE("the API client belongs to the shell view model")
};

} // namespace Quorvex
