// The client program: a Qt application, the client's App object and the
// lifetime chosen on the command line ("--lifetime desktop|view-factory|
// single-view", or QUORVEX_LIFETIME; desktop by default).
#include <cstdio>

#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

#include "app/shell/App.h"
#include "app/shell/ApplicationLifetime.h"

int main(int argc, char** argv)
{
    // Chosen before Qt starts, so a mistyped name is reported even without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const auto kind = Quorvex::ApplicationLifetime::ChooseKind(arguments);
    if (!kind) {
        std::fprintf(stderr, "quorvex: unknown lifetime; use %s desktop, view-factory or single-view\n",
                     Quorvex::ApplicationLifetime::Option);
        return 2;
    }

    QGuiApplication qtApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvex"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvex"));

    // Declared before the lifetime, so the windows go before the engine they were built in.
    Quorvex::App app;
    const auto lifetime = Quorvex::App::CreateLifetime(*kind);

    app.OnAppInitializing();
    app.OnPlatformReady(lifetime.get());
    return lifetime->Run();
}
