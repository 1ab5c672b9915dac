#include "app/shell/App.h"

#include <clocale>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QPluginLoader>
#include <QtCore/QSemaphore>
#include <QtCore/QStringList>
#include <QtCore/QThreadPool>
#include <QtCore/QUrl>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <QtCore/QDebug>

#include "app/services/ServerAddress.h"
#include "app/shell/DesktopLifetime.h"
#include "app/shell/MainViewFactoryLifetime.h"
#include "app/shell/SingleViewLifetime.h"
#include "app/shell/ViewLocator.h"
#include "app/style/AppStyle.h"
#include "app/style/IconConverter.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/NavigationEntry.h"

namespace Quorvex {
namespace {

// The sizes and weights, besides the application font's own, that the shell
// and the first page draw their texts in; each is a font loaded at start-up.
// The sizes are the style's Units (fontSizeTiny, Small, Body, SectionTitle,
// PageTitle, Display): a size missing here is only loaded later.
struct FontFace {
    int PixelSize;
    QFont::Weight Weight;
};
constexpr FontFace FirstFrameFaces[] = {
    {11, QFont::Normal}, {12, QFont::Normal}, {13, QFont::Normal}, {13, QFont::DemiBold},
    {17, QFont::Bold},   {28, QFont::Bold},   {32, QFont::Bold},
};

// Before any thread of the engine exists. The C library grows the heap of
// each further thread (the QML loader's, which allocates a few megabytes
// while it reads the first views) by the pages each allocation needs, one
// system call at a time; with room at the top it grows in 4 MB steps. That
// setting also fixes the size from which blocks are mapped on their own,
// which the library would otherwise raise itself as large blocks come and
// go: it is set to the library's own upper bound, so that the large lists of
// a reply stay in the heap as before.
void TuneAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 4 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

// The Qt modules the first views import besides QtQuick (the controls, the
// style's own fallback and the layouts) whose plugins the loader thread maps.
constexpr const char* FirstViewModules[] = {
    "QtQuick.Controls", "QtQuick.Controls.impl", "QtQuick.Controls.Basic", "QtQuick.Templates", "QtQuick.Layouts",
};

// Maps the plugin of each of those modules, as its qmldir names it, without
// creating it: the engine's import then finds the library in place and only
// registers its types. A module that is not where Qt keeps its own is left
// to the engine.
void MapFirstViewPlugins()
{
    const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    for (const char* uri : FirstViewModules) {
        const QString folder = imports + u'/' + QString::fromLatin1(uri).replace(u'.', u'/');
        QFile qmldir(folder + QStringLiteral("/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
            continue;
        }
        while (!qmldir.atEnd()) {
            // "plugin <name>" or "optional plugin <name>"
            QList<QByteArray> words = qmldir.readLine().simplified().split(' ');
            if (!words.isEmpty() && words.front() == "optional") {
                words.removeFirst();
            }
            if (words.size() >= 2 && words.front() == "plugin") {
                QPluginLoader plugin(folder + u'/' + QString::fromUtf8(words[1]));
                (void)plugin.load();
            }
        }
    }
}

} // namespace

static_assert(std::char_traits<char>::length(App::CultureName) == 5);
static_assert(std::char_traits<char>::length(App::WindowIconPath) == 22);
static_assert(std::char_traits<char>::length(App::ApplicationTitle) == 11);

App::App(QObject* parent)
    : QObject(parent)
{
}

App::~App()
{
    for (const auto& done : warmUps) {
        done->acquire();
    }
}

void App::FixCulture()
{
    // QLocale::setDefault is process-wide: the running thread and every thread
    // created later format with it.
    QLocale::setDefault(QLocale(QString::fromLatin1(CultureName)));
    // The C library's numbers and times too, so that text written by standard
    // C++ (std::to_string, stream output) never picks up the system's decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
}

void App::SelectControlsStyle()
{
    const QString style = QString::fromLatin1(ControlsStyle);
    if (QQuickStyle::name() != style) {
        QQuickStyle::setStyle(style);
    }
}

void App::ConfigureEngine(QQmlEngine& target)
{
    // The client's own control style, based on Qt's plain one. (The style can
    // only be chosen before the first control is loaded.)
    SelectControlsStyle();
    // Qt 6.4 does not search the resource folder of compiled-in QML modules by itself.
    target.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString provider = QString::fromLatin1(IconConverter::ProviderId);
    if (target.imageProvider(provider) == nullptr) {
        target.addImageProvider(provider, new IconConverter());
    }
    ShareIconBitmaps();
}

// The navigation entries name their icons as the image provider does.
static_assert([] {
    const std::string_view path = NavigationEntry::AssetPrefix;
    const std::string_view provider = IconConverter::AssetPrefix;
    return path.starts_with(provider) && path.substr(provider.size()) == NavigationEntry::ProviderFolder;
}());
static_assert(std::string_view(NavigationEntry::AssetExtension) == IconConverter::AssetExtension);
static_assert(NavigationEntry::RenderSize == IconConverter::RenderSize);
static_assert([] {
    constexpr std::string_view scheme = "image://";
    std::string_view address = NavigationEntry::ImageSourcePrefix;
    const std::string_view provider = IconConverter::ProviderId;
    if (!address.starts_with(scheme)) {
        return false;
    }
    address.remove_prefix(scheme.size());
    if (!address.starts_with(provider) || address.substr(provider.size(), 1) != "/") {
        return false;
    }
    return address.substr(provider.size() + 1) == NavigationEntry::ProviderFolder;
}());

void App::ShareIconBitmaps()
{
    NavigationEntry::SetIconDecoder(
        [](const QString& providerName) -> NavigationEntry::Bitmap { return IconConverter::ToBitmap(providerName); });
}

void App::OnAppInitializing()
{
    FixCulture();
    TuneAllocator();
    StartBackgroundWarmUp();

    firstViews.clear();
    engine = std::make_unique<QQmlEngine>();
    // The loader thread maps a plugin for each module the first views
    // import, one after the other; on the thread pool they are mapped while
    // it reads the first files. Only once the engine exists: mapped beside
    // the engine's own start they slow that start, which the loader waits for.
    RunInBackground(MapFirstViewPlugins);
    ConfigureEngine(*engine);
    PrepareFirstViews();

    // What follows runs while the engine's loader thread reads those views.
    QFont font(AppStyle::Instance()->UiFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(WindowIconPath)));
    Theme::Instance()->SetRequestedThemeVariant(Theme::Variant::Light);

    settings = AppSettings::Load();
    themes.Apply(*themes.Find(settings.ThemeName));

    LoadFirstFrameResources(font);
}

void App::StartBackgroundWarmUp()
{
    // Reading the system's font configuration and rendering icons need
    // nothing of this thread: done on the thread pool beside the engine's
    // set-up, they leave this thread free to serve the loader thread. The
    // pool's threads, started now, are ready when the first frame hands
    // them its shadows and glows.
    std::vector<std::function<void()>> tasks;
    tasks.push_back(Tracked([] { (void)QFontDatabase::families(); }));
    const QString navigationFolder = QString::fromLatin1(NavigationEntry::AssetPrefix);
    const QString extension = QString::fromLatin1(NavigationEntry::AssetExtension);
    QStringList icons;
    for (const QString& file : QDir(navigationFolder).entryList({u'*' + extension}, QDir::Files)) {
        icons.append(QLatin1String(NavigationEntry::ProviderFolder) + file.chopped(extension.size()));
    }
    for (const char* icon : FirstPageIcons) {
        icons.append(QString::fromLatin1(icon));
    }
    for (const QString& icon : icons) {
        tasks.push_back(Tracked([icon] { (void)IconConverter::ToBitmap(icon); }));
    }
    // Starting a thread costs the thread that starts it about a tenth of a
    // millisecond, and this one goes on to start the engine, which the loader
    // thread waits for: the first task starts the others.
    QThreadPool::globalInstance()->start([tasks = std::move(tasks)]() mutable {
        for (std::size_t i = 1; i < tasks.size(); ++i) {
            QThreadPool::globalInstance()->start(std::move(tasks[i]));
        }
        tasks.front()();
    });
}

std::function<void()> App::Tracked(std::function<void()> work)
{
    warmUps.push_back(std::make_shared<QSemaphore>());
    return [work = std::move(work), done = warmUps.back()] {
        work();
        done->release();
    };
}

void App::RunInBackground(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(Tracked(std::move(work)));
}

void App::LoadFirstFrameResources(const QFont& font)
{
    // The loader thread needs this thread once for every QML module it imports
    // (a posted event), so the work is done in short steps with those events
    // served in between; one long stretch here would hold the loader up.
    const auto serveLoader = [] { QCoreApplication::sendPostedEvents(); };
    serveLoader();
    // The font database and the application font.
    (void)QFontMetricsF(font).height();
    serveLoader();
    // The text shaper, the line breaker and the glyph rasteriser set
    // themselves up for the first text laid out and drawn: a word done here
    // spares the first view's build and the first frame.
    {
        QTextLayout layout(QString::fromLatin1(ApplicationTitle), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QImage image(128, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layout.draw(&painter, {});
    }
    serveLoader();
    for (const FontFace& face : FirstFrameFaces) {
        QFont other(font);
        other.setPixelSize(face.PixelSize);
        other.setWeight(face.Weight);
        (void)QFontMetricsF(other).height();
        serveLoader();
    }
    // The navigation icons, decoded once into the cache the pane's images use.
    const QString navigationFolder = QString::fromLatin1(NavigationEntry::AssetPrefix);
    const QString extension = QString::fromLatin1(NavigationEntry::AssetExtension);
    for (const QString& file : QDir(navigationFolder).entryList({u'*' + extension}, QDir::Files)) {
        (void)NavigationEntry::LoadIcon(file.chopped(extension.size()));
        serveLoader();
    }
}

void App::PrepareFirstViews()
{
    // An asynchronous component starts reading its file, the file's imports and
    // the types it uses on the engine's loader thread; creating the view later
    // waits only for what is left.
    const QString pageFolder = QStringLiteral("qrc") + QString::fromLatin1(ViewLocator::ModuleFolder);
    for (const QString& url : {QString::fromLatin1(MainViewUrl), pageFolder + QString::fromLatin1(FirstPageView)}) {
        firstViews.push_back(std::make_unique<QQmlComponent>(engine.get(), QUrl(url), QQmlComponent::Asynchronous));
    }
}

std::unique_ptr<ApplicationLifetime> App::CreateLifetime(ApplicationLifetime::Kind kind)
{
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

std::unique_ptr<ApiClient> App::CreateApiClient(const AppSettings& from, ApiTimeouts timeouts)
{
    const std::string url = ServerAddress::UsableOrDefault(from.ServerUrl);
    if (url != from.ServerUrl) {
        qWarning() << "saved server address refused, using the default:" << from.ServerUrl.c_str();
    }
    return std::make_unique<ApiClient>(url, from.ApiKey, timeouts);
}

void App::AttachShell(QObject& view)
{
    clients.push_back(CreateApiClient(settings));
    auto* const viewModel =
        new MainWindowViewModel(settings, *clients.back(), themes, MainWindowViewModel::DefaultRefreshInterval, &view);
    view.setProperty(ViewModelProperty, QVariant::fromValue(viewModel));
}

QObject* App::CreateFromUrl(const char* url, const QVariantMap& initialProperties)
{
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

QQuickWindow* App::CreateMainWindow()
{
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

QQuickItem* App::CreateMainView()
{
    QObject* const created = CreateFromUrl(MainViewUrl);
    auto* const view = qobject_cast<QQuickItem*>(created);
    if (view == nullptr) {
        delete created;
        throw std::runtime_error("MainView.qml is not an item");
    }
    AttachShell(*view);
    return view;
}

const App::MainViewFactory& App::MainViewFactoryInstance()
{
    if (!mainViewFactory) {
        mainViewFactory = [this] { return CreateMainView(); };
    }
    return mainViewFactory;
}

void App::OnPlatformReady(ApplicationLifetime* lifetime)
{
    if (lifetime != nullptr) {
        lifetime->Attach(*this);
    }
}

} // namespace Quorvex
