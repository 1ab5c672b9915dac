/*
 * Each successful Show builds a fresh view through the factory and adds one more window, and the
 * windows live as long as this object. Run shows one view, then enters the event loop.
 */
#include "app/shell/MainViewFactoryLifetime.h"

#include <QtGui/QGuiApplication>

#include "app/viewmodels/SettingsViewModel.h"

namespace Quorvex {

MainViewFactoryLifetime::MainViewFactoryLifetime() = default;

MainViewFactoryLifetime::~MainViewFactoryLifetime() = default;

void MainViewFactoryLifetime::SetMainViewFactory(MainViewFactory value) { factory = std::move(value); }

bool MainViewFactoryLifetime::Show() {
  if (!factory) {
    return false;
  }
  QQuickItem* const view = factory();
  // No window is created for a null view.
  if (view == nullptr) {
    return false;
  }
  auto& window = windows.emplace_back(std::make_unique<ViewWindow>(view));
  window->setTitle(SettingsViewModel::ApplicationTitle);
  window->ShowFillingScreen();
  return true;
}

int MainViewFactoryLifetime::Run() {
  if (!Show()) {
    return 1;
  }
  return QGuiApplication::exec();
}

}  // namespace Quorvex
