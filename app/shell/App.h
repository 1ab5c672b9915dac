#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "app/services/ApiClient.h"
#include "app/services/AppSettings.h"
#include "app/shell/ApplicationLifetime.h"
#include "app/shell/ThemeChoices.h"

class QFont;
class QSemaphore;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Quorvex {

// The client's application object and its composition root, driven by
// main() through two hooks: OnAppInitializing fixes the culture, sets up the
// styles and the QML engine, reads the settings file (the only time it is
// read) and applies the saved colour theme; OnPlatformReady lets the chosen
// lifetime ask for its top-level user interface (a main window, a main-view
// factory or a single main view). Every top-level view gets a shell view
// model of its own with an API client of its own; App keeps the settings
// they share and the clients.
// It sits beside the process's QGuiApplication, which main() creates first.
class App final : public QObject {
    Q_OBJECT

public:
    // The one culture all formatting uses, whatever the system is set to.
    static constexpr const char* CultureName = "en-US";
    // The main window's title and that of the windows a view is shown in.
    static constexpr const char* ApplicationTitle = "Quorvex Hub";
    static constexpr const char* WindowIconPath = ":/assets/main-icon.svg";
    static constexpr const char* MainWindowUrl = "qrc:/qt/qml/Quorvex/MainWindow.qml";
    static constexpr const char* MainViewUrl = "qrc:/qt/qml/Quorvex/MainView.qml";
    // The view of the page the shell opens with (the dashboard), and the
    // icons of its buttons (refresh; pause, as the service starts unpaused).
    static constexpr const char* FirstPageView = "DashboardView.qml";
    static constexpr const char* FirstPageIcons[] = {"refresh", "pause"};
    // The Quick Controls style the client's controls are drawn in (app/style).
    static constexpr const char* ControlsStyle = "QuorvexStyle";
    // The property of MainWindow and MainView that holds their shell view model.
    static constexpr const char* ViewModelProperty = "viewModel";
    // The property of MainWindow that holds its title.
    static constexpr const char* TitleProperty = "applicationTitle";

    using MainViewFactory = std::function<QQuickItem*()>;

    explicit App(QObject* parent = nullptr);
    ~App() override;

    // Culture, styles, engine, settings and the saved theme (which falls back to
    // the first built-in theme when its name is unknown).
    void OnAppInitializing();
    // Lets the lifetime take its main window, main-view factory or main view;
    // creates nothing for a lifetime that asks for none, or no lifetime.
    void OnPlatformReady(ApplicationLifetime* lifetime);

    // A lifetime of the given kind, not yet attached.
    [[nodiscard]] static std::unique_ptr<ApplicationLifetime> CreateLifetime(ApplicationLifetime::Kind kind);

    // A client for the saved server, or for the default one when the saved
    // address is unusable (a hand-edited file must not keep the client from
    // starting; the settings page still shows what was saved).
    [[nodiscard]] static std::unique_ptr<ApiClient> CreateApiClient(const AppSettings& settings,
                                                                    ApiTimeouts timeouts = {});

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
    // Starts compiling the main view and the first page's view in the background.
    void PrepareFirstViews();
    // The font configuration, the navigation icons and the first page's
    // button icons, read on the thread pool from the start.
    void StartBackgroundWarmUp();
    // Runs work on the thread pool; App waits for it when it goes.
    void RunInBackground(std::function<void()> work);
    // Work that App waits for when it goes, wherever it runs.
    [[nodiscard]] std::function<void()> Tracked(std::function<void()> work);
    // Fonts and icons the first frame shows, loaded while those views compile.
    static void LoadFirstFrameResources(const QFont& font);
    [[nodiscard]] QObject* CreateFromUrl(const char* url, const QVariantMap& initialProperties = {});
    // A new shell view model, with a new client, owned by view.
    void AttachShell(QObject& view);

    // One per task run in the background, released when it has ended; App
    // waits for them when it goes.
    std::vector<std::shared_ptr<QSemaphore>> warmUps;
    // Read by OnAppInitializing, shared by every shell.
    AppSettings settings;
    ThemeChoices themes;
    std::unique_ptr<QQmlEngine> engine;
    // Kept until the engine goes (and destroyed before it).
    std::vector<std::unique_ptr<QQmlComponent>> firstViews;
    // One per shell built. The shells live in views that the lifetime owns,
    // and the lifetime goes before App does.
    std::vector<std::unique_ptr<ApiClient>> clients;
    MainViewFactory mainViewFactory;
};

} // namespace Quorvex
