// Compiled into every program that links QuorvexQml: pulls the static plugins
// of the client's QML modules (and with them the modules' type registrations)
// into the program, so `import Quorvex`, `import Quorvex.Style` and the
// controls style resolve.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuorvexPlugin)
Q_IMPORT_QML_PLUGIN(QuorvexStylePlugin)
Q_IMPORT_QML_PLUGIN(QuorvexControlsStylePlugin)
