// The client program: a Qt application, the client's App object and the
// lifetime chosen on the command line ("--lifetime desktop|view-factory|
// single-view", or QUORVEX_LIFETIME; desktop by default).
#include <cstdio>

#include <QtGui/QGuiApplication>

#include "app/shell/App.h"
#include "app/shell/ApplicationLifetime.h"

int main(int argc, char** argv) {
  QGuiApplication qtApplication(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Quorvex"));
  QGuiApplication::setOrganizationName(QStringLiteral("Quorvex"));

  // Declared before the lifetime, so the windows go before the engine they were built in.
  Quorvex::App app;
  const auto kind = Quorvex::ApplicationLifetime::ChooseKind(QGuiApplication::arguments());
  if (!kind) {
    std::fprintf(stderr, "quorvex: unknown lifetime; use %s desktop, view-factory or single-view\n",
                 Quorvex::ApplicationLifetime::Option);
    return 2;
  }
  const auto lifetime = Quorvex::ApplicationLifetime::Create(*kind);

  app.OnAppInitializing();
  app.OnPlatformReady(lifetime.get());
  return lifetime->Run();
}
