#include "app/shell/MainViewFactoryLifetime.h"

#include <QtGui/QGuiApplication>

#include "app/viewmodels/SettingsViewModel.h"

namespace Quorvex {

MainViewFactoryLifetime::MainViewFactoryLifetime() = default;

MainViewFactoryLifetime::~MainViewFactoryLifetime() = default;

void MainViewFactoryLifetime::SetMainViewFactory(MainViewFactory value) { factory = std::move(value); }

int MainViewFactoryLifetime::Run() {
  if (!factory) {
    return 1;
  }
  QQuickItem* const view = factory();
  if (view == nullptr) {
    return 1;
  }
  auto& window = windows.emplace_back(std::make_unique<ViewWindow>(view));
  window->setTitle(SettingsViewModel::ApplicationTitle);
  window->resize(1280, 800);
  window->show();
  return QGuiApplication::exec();
}

}  // namespace Quorvex
