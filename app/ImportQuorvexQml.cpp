// Compiled into every program that links QuorvexQml: pulls the static plugin
// of the "Quorvex" QML module (and with it the module's type registrations)
// into the program, so `import Quorvex` resolves.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuorvexPlugin)
// And of the client's Quick Controls style.
Q_IMPORT_QML_PLUGIN(QuorvexStylePlugin)
