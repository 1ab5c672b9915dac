#include "app/shell/App.h"

#include <clocale>
#include <stdexcept>
#include <string>

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <QtCore/QDebug>

#include "app/services/ServerAddress.h"
#include "app/shell/AppStyle.h"
#include "app/shell/DesktopLifetime.h"
#include "app/shell/IconConverter.h"
#include "app/shell/MainViewFactoryLifetime.h"
#include "app/shell/SingleViewLifetime.h"
#include "app/shell/Theme.h"
#include "app/shell/ThemeCatalog.h"
#include "app/viewmodels/MainWindowViewModel.h"

namespace Quorvex {

static_assert(std::char_traits<char>::length(App::CultureName) == 5);
static_assert(std::char_traits<char>::length(App::WindowIconPath) == 22);
static_assert(std::char_traits<char>::length(App::ApplicationTitle) == 11);

App::App(QObject* parent) : QObject(parent) {}

App::~App() = default;

void App::FixCulture() {
  // QLocale::setDefault is process-wide: the running thread and every thread
  // created later format with it.
  QLocale::setDefault(QLocale(QString::fromLatin1(CultureName)));
  // The C library's numbers and times too, so that text written by standard
  // C++ (std::to_string, stream output) never picks up the system's decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
}

void App::SelectControlsStyle() {
  const QString style = QString::fromLatin1(ControlsStyle);
  if (QQuickStyle::name() != style) {
    QQuickStyle::setStyle(style);
  }
}

void App::ConfigureEngine(QQmlEngine& target) {
  SelectControlsStyle();
  // Qt 6.4 does not search the resource folder of compiled-in QML modules by itself.
  target.addImportPath(QStringLiteral("qrc:/qt/qml"));
  const QString provider = QString::fromLatin1(IconConverter::ProviderId);
  if (target.imageProvider(provider) == nullptr) {
    target.addImageProvider(provider, new IconConverter());
  }
}

void App::OnAppInitializing() {
  FixCulture();

  // The client's own control style, based on Qt's plain one. (The style can
  // only be chosen before the first control is loaded.)
  SelectControlsStyle();
  QFont font(AppStyle::Instance()->UiFamily());
  font.setPixelSize(14);
  QGuiApplication::setFont(font);
  QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(WindowIconPath)));
  Theme::Instance()->SetRequestedThemeVariant(Theme::Variant::Light);
  engine = std::make_unique<QQmlEngine>();
  ConfigureEngine(*engine);

  settings = AppSettings::Load();
  themes.Apply(*themes.Find(settings.ThemeName));
}

std::unique_ptr<ApplicationLifetime> App::CreateLifetime(ApplicationLifetime::Kind kind) {
  switch (kind) {
    case ApplicationLifetime::Kind::Desktop:
      return std::make_unique<DesktopLifetime>();
    case ApplicationLifetime::Kind::MainViewFactory:
      return std::make_unique<MainViewFactoryLifetime>();
    case ApplicationLifetime::Kind::SingleView:
      return std::make_unique<SingleViewLifetime>();
  }
  return nullptr;
}

std::unique_ptr<ApiClient> App::CreateApiClient(const AppSettings& from, ApiTimeouts timeouts) {
  const std::string url = ServerAddress::UsableOrDefault(from.ServerUrl);
  if (url != from.ServerUrl) {
    qWarning() << "saved server address refused, using the default:" << from.ServerUrl.c_str();
  }
  return std::make_unique<ApiClient>(url, from.ApiKey, timeouts);
}

void App::AttachShell(QObject& view) {
  clients.push_back(CreateApiClient(settings));
  auto* const viewModel = new MainWindowViewModel(settings, *clients.back(), themes,
                                                  MainWindowViewModel::DefaultRefreshInterval, &view);
  view.setProperty(ViewModelProperty, QVariant::fromValue(viewModel));
}

QObject* App::CreateFromUrl(const char* url, const QVariantMap& initialProperties) {
  if (!engine) {
    throw std::logic_error("the application is not initialised");
  }
  QQmlComponent component(engine.get(), QUrl(QString::fromLatin1(url)), QQmlComponent::PreferSynchronous);
  QObject* const created = component.createWithInitialProperties(initialProperties);
  if (created == nullptr) {
    throw std::runtime_error(std::string(url) + ": " + component.errorString().toStdString());
  }
  // Created from C++, owned by C++: QML's collector must never take it.
  QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
  return created;
}

QQuickWindow* App::CreateMainWindow() {
  QObject* const created =
      CreateFromUrl(MainWindowUrl, {{QString::fromLatin1(TitleProperty), QString::fromLatin1(ApplicationTitle)}});
  auto* const window = qobject_cast<QQuickWindow*>(created);
  if (window == nullptr) {
    delete created;
    throw std::runtime_error("MainWindow.qml is not a window");
  }
  window->setIcon(QIcon(QString::fromLatin1(WindowIconPath)));
  // The view first, then its view model.
  AttachShell(*window);
  return window;
}

QQuickItem* App::CreateMainView() {
  QObject* const created = CreateFromUrl(MainViewUrl);
  auto* const view = qobject_cast<QQuickItem*>(created);
  if (view == nullptr) {
    delete created;
    throw std::runtime_error("MainView.qml is not an item");
  }
  AttachShell(*view);
  return view;
}

const App::MainViewFactory& App::MainViewFactoryInstance() {
  if (!mainViewFactory) {
    mainViewFactory = [this] { return CreateMainView(); };
  }
  return mainViewFactory;
}

void App::OnPlatformReady(ApplicationLifetime* lifetime) {
  if (lifetime != nullptr) {
    lifetime->Attach(*this);
  }
}

}  // namespace Quorvex
