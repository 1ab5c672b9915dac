#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>

class QFont;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Quorvex {

class ApplicationLifetime;

// The client's application object, driven by main() through two hooks:
// OnAppInitializing fixes the culture, sets up the styles and the QML engine,
// and applies the saved colour theme; OnPlatformReady builds the top-level
// user interface for the chosen lifetime (a main window, a main-view factory
// or a single main view), each with a new shell view model of its own.
// It sits beside the process's QGuiApplication, which main() creates first.
class App final : public QObject {
  Q_OBJECT

public:
  // The one culture all formatting uses, whatever the system is set to.
  static constexpr const char* CultureName = "en-US";
  static constexpr const char* WindowIconPath = ":/assets/main-icon.svg";
  static constexpr const char* MainWindowUrl = "qrc:/qt/qml/Quorvex/MainWindow.qml";
  static constexpr const char* MainViewUrl = "qrc:/qt/qml/Quorvex/MainView.qml";
  // The view of the page the shell opens with (the dashboard).
  static constexpr const char* FirstPageView = "DashboardView.qml";
  // The Quick Controls style the client's controls are drawn in (app/style).
  static constexpr const char* ControlsStyle = "QuorvexStyle";
  // The property of MainWindow and MainView that holds their shell view model.
  static constexpr const char* ViewModelProperty = "viewModel";

  using MainViewFactory = std::function<QQuickItem*()>;

  explicit App(QObject* parent = nullptr);
  ~App() override;

  // Culture, styles, engine, settings and the saved theme (which falls back to
  // the first built-in theme when its name is unknown).
  void OnAppInitializing();
  // Hands the lifetime its main window, main-view factory or main view;
  // creates nothing for a lifetime of no known kind or none.
  void OnPlatformReady(ApplicationLifetime* lifetime);

  // The engine the user interface is built in (created by OnAppInitializing).
  [[nodiscard]] QQmlEngine* Engine() const { return engine.get(); }

  // A new main window (with its main view) and a new shell view model as its
  // data context; the caller owns the window, the window owns the view model.
  [[nodiscard]] QQuickWindow* CreateMainWindow();
  // A new main view and a new shell view model as its data context.
  [[nodiscard]] QQuickItem* CreateMainView();
  // The main-view factory, created on first use and then kept (there is one
  // App per process, so it is the process's one factory).
  [[nodiscard]] const MainViewFactory& MainViewFactoryInstance();

  // Everything an engine needs to show the client's QML: the controls style,
  // the module's import path and the icon image provider. Tests call it for
  // their own engines, so they see the controls as the application does.
  static void ConfigureEngine(QQmlEngine& engine);
  // Lets the navigation entries decode their icons through the image
  // provider's cache, so the pane's images show the entries' own bitmaps.
  static void ShareIconBitmaps();
  // Makes the client's style the Quick Controls style of the process. It
  // takes effect when it comes before the first control is loaded.
  static void SelectControlsStyle();
  // The process-wide culture and numeric C locale.
  static void FixCulture();

private:
  [[nodiscard]] QObject* CreateFromUrl(const char* url);
  // Starts compiling the main view and the first page's view in the background.
  void PrepareFirstViews();
  // Fonts and icons the first frame shows, loaded while those views compile.
  static void LoadFirstFrameResources(const QFont& font);

  std::unique_ptr<QQmlEngine> engine;
  // Kept until the engine goes (and destroyed before it).
  std::vector<std::unique_ptr<QQmlComponent>> firstViews;
  MainViewFactory mainViewFactory;
};

}  // namespace Quorvex
