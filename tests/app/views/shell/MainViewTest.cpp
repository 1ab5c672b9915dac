// The main view with a real shell view model: the view model talks to a
// scripted loopback server (or to a port where nothing listens), and the view
// is shown in a window of the offscreen platform.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServerPaths.h"
#include "tests/support/ShellServices.h"

#include "app/services/FileDialogs.h"
#include "app/shell/App.h"
#include "app/shell/ViewHost.h"
#include "app/shell/ViewLocator.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "core/foundation/Json.h"
#include "core/model/ServiceStatus.h"

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Quorvex::Testing {
namespace {

using namespace std::chrono_literals;

// Answers the dashboard's status with a running service; every list is empty.
ScriptedReply ConnectedServer(const RecordedRequest& request)
{
    if (request.Path() == Paths::Status) {
        Core::ServiceStatus status;
        status.ServiceRunning = true;
        // The pane test for the running server compares against this literal, so the two must
        // change together.
        status.Version = "7.1.0";
        return ScriptedReply::Json(Core::ToJson(status));
    }
    // Paths other than the status path get an empty JSON array with no check of what was asked, so
    // a page that loads a list finishes with no rows instead of failing.
    return ScriptedReply::Json("[]");
}

// Build has to run before a test touches view, viewModel, pane, list or host. The theme, the owner
// of the file pickers and the settings are shared by the whole process, so SetUp and TearDown put
// them back to a known state around each test.
class MainViewScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever owner an earlier test left, which lets the file picker test start from a
        // null owner in any test order.
        FileDialogs::SetOwner(nullptr);
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    }

    void TearDown() override
    {
        // The view is released before the view model it is bound to, so none of its bindings can
        // run against a destroyed object.
        view.reset();
        viewModel.reset();
        RemoveSettings();
        // The theme switch test ends on another theme, and the applied theme outlives the fixture.
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    }

    // Builds the main view, shows it, and only then gives it its view model,
    // as the application does.
    void Build(const std::string& serverUrl, bool paneOpen = true)
    {
        // The server address and the pane state reach the view model only through these settings,
        // so they must be written before MakeShell runs.
        WriteSettings(serverUrl, AppSettings::DefaultThemeName, paneOpen);
        QQmlComponent component(&scene.Engine(), QUrl(QString::fromLatin1(App::MainViewUrl)));
        // The caller owns what create() returns. It is null when the QML fails to load, and the
        // assertion below then prints the component's errors.
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        scene.Show(view.get(), {1100, 700});
        // Assigning here destroys the services of an earlier Build in the same test, so a test
        // that builds twice must first reset the view model made from them.
        services = std::make_unique<ShellServices>(ApiTimeouts {3s, 3s});
        viewModel = services->MakeShell(1h);
        view->setProperty("viewModel", QVariant::fromValue(viewModel.get()));
        pane = FindItem(view.get(), "navigationPane");
        list = FindItem(view.get(), "navigationList");
        host = qobject_cast<ViewHost*>(FindItem(view.get(), "pageHost"));
        // The cast above yields null both when the item is missing and when it has another type,
        // so this one check covers both. A fatal assertion leaves only Build, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(pane && list && host);
    }

    [[nodiscard]] QQuickItem* Find(const char* name) const { return FindItem(view.get(), QString::fromLatin1(name)); }

    // The title texts of the navigation entries the list has built.
    [[nodiscard]] QList<QQuickItem*> EntryTitles() const
    {
        QList<QQuickItem*> titles;
        for (int i = 0; i < 6; ++i) {
            // An entry that does not exist yet is skipped instead of stored as null, so the size
            // of the result tells how many entries have been built.
            if (QQuickItem* entry = FindItem(list, QStringLiteral("navigationEntry%1").arg(i))) {
                titles.append(FindItem(entry, QStringLiteral("entryTitle")));
            }
        }
        return titles;
    }

    // Members are destroyed from the last to the first: the services go before the server, and the
    // scene goes last, because its engine and window must outlive the items made with them.
    // TearDown has released the view and its view model by then.
    ShellScene scene;
    LoopbackServer server;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<ShellServices> services;
    std::unique_ptr<MainWindowViewModel> viewModel;
    // These three are borrowed from the item tree of the view. They dangle after view.reset()
    // until the next Build looks them up again.
    QQuickItem* pane = nullptr;
    QQuickItem* list = nullptr;
    ViewHost* host = nullptr;
};

// The pane is 240 wide when open and 88 when closed. Its texts are checked without waiting, so
// they must follow the open state itself and not the end of the width animation.
TEST_F(MainViewScene, TogglingThePaneAnimatesItsWidthAndHidesItsTextsAtOnce)
{
    server.SetHandler(ConnectedServer);
    ASSERT_NO_FATAL_FAILURE(Build(server.UrlText()));
    ASSERT_TRUE(WaitUntil([&] { return pane->width() == 240; }));
    // Without this count the loops over the titles would pass on an empty list.
    ASSERT_EQ(EntryTitles().size(), 6);
    const char* const paneTexts[] = {"titleBlock", "statusText", "serverAddress"};

    viewModel->TogglePaneCommand()->Execute();
    for (const char* name : paneTexts) {
        EXPECT_FALSE(Find(name)->isVisible()) << name;
    }
    for (QQuickItem* title : EntryTitles()) {
        EXPECT_FALSE(title->isVisible());
    }
    // No events have been processed since the command ran, so a pane that jumped to its narrow
    // width would already read 88 here.
    EXPECT_GT(pane->width(), 88); // on its way
    ASSERT_TRUE(WaitUntil([&] { return pane->width() == 88; }, 2s));

    // Opening uses a real click where closing used the command, so the wiring of the button is
    // covered too.
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, Find("paneToggle")->mapToScene({10, 10}).toPoint());
    EXPECT_TRUE(viewModel->IsPaneOpen());
    for (const char* name : paneTexts) {
        EXPECT_TRUE(Find(name)->isVisible()) << name;
    }
    for (QQuickItem* title : EntryTitles()) {
        EXPECT_TRUE(title->isVisible());
    }
    ASSERT_TRUE(WaitUntil([&] { return pane->width() == 240; }, 2s));
}

TEST_F(MainViewScene, ASavedClosedPaneStartsNarrow)
{
    // The closed state comes from the saved settings alone; no command runs in this test.
    ASSERT_NO_FATAL_FAILURE(Build("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", false));
    ASSERT_TRUE(WaitUntil([&] { return pane->width() == 88; }, 2s));
    EXPECT_FALSE(Find("titleBlock")->isVisible());
}

TEST_F(MainViewScene, ThePaneToggleReachedWithTabWearsARing)
{
    ASSERT_NO_FATAL_FAILURE(Build("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"));
    // An item can hold active focus only while its window has the focus, so the Tab presses below
    // depend on this activation.
    scene.Window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.Window()));
    QQuickItem* toggle = Find("paneToggle");
    QQuickItem* ring = FindItem(toggle, QStringLiteral("focusFrame"));
    ASSERT_NE(ring, nullptr);
    // The place of the toggle in the tab order is left open: up to eight presses may reach it. The
    // bound turns an unreachable toggle into a failed assertion instead of an endless loop.
    for (int presses = 0; presses < 8 && !toggle->hasActiveFocus(); ++presses) {
        QTest::keyClick(&scene.Window(), Qt::Key_Tab);
    }
    ASSERT_TRUE(toggle->hasActiveFocus());
    EXPECT_TRUE(ring->isVisible());
    // On the dark pane of every theme the ring is white.
    EXPECT_EQ(ring->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(Qt::white));

    // One more Tab moves the focus on, which shows that the ring follows the focus and does not
    // stay once shown.
    QTest::keyClick(&scene.Window(), Qt::Key_Tab);
    EXPECT_FALSE(toggle->hasActiveFocus());
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(MainViewScene, ExactlyOneConnectionDotShows)
{
    struct Case {
        const char* name;
        bool connected;
    };
    for (const Case c : {Case {"running server", true}, Case {"nothing listening", false}}) {
        SCOPED_TRACE(c.name);
        // Build replaces the services before it makes a new view model, so the old view and view
        // model must go first or they would outlive them.
        view.reset();
        viewModel.reset();
        std::string url;
        if (c.connected) {
            server.SetHandler(ConnectedServer);
            url = server.UrlText();
        } else {
            url = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/";
        }
        ASSERT_NO_FATAL_FAILURE(Build(url));
        DashboardViewModel* dashboard = viewModel->Dashboard();
        // Both cases wait for a version that is not empty, so a failed connection has to leave a
        // text there as well. Its exact words are compared only for the running server.
        ASSERT_TRUE(WaitUntil([&] { return !dashboard->IsBusy() && !dashboard->Version().isEmpty(); }));
        ASSERT_TRUE(WaitUntil([&] { return dashboard->IsConnected() == c.connected; }));
        // The dots are compared with opposite values, so showing both or neither fails in either
        // case.
        EXPECT_EQ(Find("connectedDot")->isVisible(), c.connected);
        EXPECT_EQ(Find("disconnectedDot")->isVisible(), !c.connected);
        EXPECT_EQ(Find("statusText")->property("text").toString(), dashboard->Version());
        EXPECT_EQ(Find("serverAddress")->property("text").toString(), viewModel->Api().ServerUrlText());
        if (c.connected) {
            EXPECT_EQ(dashboard->Version(), QStringLiteral("7.1.0"));
        }
    }
}

TEST_F(MainViewScene, LongVersionTextsAreCutAndLongAddressesWrap)
{
    const std::string longUrl = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) +
        "/a/rather/long/path/to/the/print/job/server/of/this/office/";
    ASSERT_NO_FATAL_FAILURE(Build(longUrl));
    DashboardViewModel* dashboard = viewModel->Dashboard();
    // The first refresh must be over before a status is reported by hand, or its failed result
    // could arrive later and replace the reported version.
    ASSERT_TRUE(WaitUntil([&] { return !dashboard->IsBusy(); }));
    // The pane shows the version the server last reported, from any page.
    viewModel->Connection()->ReportStatus(Core::ServiceStatus {
        .ServiceRunning = true, .Version = "Print server 12.4.7 build 20240611 (long-term support channel)"});
    QQuickItem* status = Find("statusText");
    QQuickItem* address = Find("serverAddress");
    ASSERT_TRUE(WaitUntil([&] { return status->property("truncated").toBool(); }));
    // A cut text must also end within connectionStatus; being marked as truncated does not prove
    // that.
    EXPECT_LE(status->x() + status->width(), Find("connectionStatus")->width());
    // The address is treated the other way round from the version: it takes more lines and keeps
    // its full text, as the next check confirms.
    EXPECT_GT(address->property("lineCount").toInt(), 1);
    EXPECT_EQ(address->property("text").toString(), QString::fromStdString(longUrl));
}

TEST_F(MainViewScene, SelectionGoesBothWaysAndThePageHostShowsTheLocatorsView)
{
    server.SetHandler(ConnectedServer);
    ASSERT_NO_FATAL_FAILURE(Build(server.UrlText()));
    ASSERT_TRUE(WaitUntil([&] { return list->property("count").toInt() == 6; }));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);

    // Checks the hosted view against the page at this index: a registered name must give a view of
    // that type bound to the page, any other name the placeholder text. The fatal assertion inside
    // leaves only the lambda, not the test.
    const auto expectHostShows = [&](int index) {
        PageViewModelBase* page = viewModel->Pages().At(static_cast<std::size_t>(index)).ViewModel;
        const QString name = ViewLocator::ViewNameFor(page);
        QQuickItem* shown = host->View();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), host->size());
        if (ViewLocator::IsRegistered(name)) {
            // Keeps what follows the last colon. For a name without a colon lastIndexOf gives -1,
            // so mid(0) keeps it whole. Only the start of the class name is compared because the
            // QML engine may append a suffix such as _QMLTYPE_7.
            const QString shortName = name.mid(name.lastIndexOf(u':') + 1);
            EXPECT_TRUE(QString::fromLatin1(shown->metaObject()->className()).startsWith(shortName))
                << shown->metaObject()->className();
            EXPECT_EQ(shown->property("viewModel").value<QObject*>(), page);
        } else {
            EXPECT_EQ(shown->property("text").toString(), QString::fromLatin1(ViewLocator::PlaceholderPrefix) + name);
        }
    };
    expectHostShows(0);

    // From the view model to the list and the host.
    for (const int index : {4, 1, 5}) {
        SCOPED_TRACE(index);
        // A QPointer turns null when its object is deleted, so it can be watched safely after the
        // switch. The deletion may come later than the switch, hence the wait below.
        QPointer<QQuickItem> before = host->View();
        viewModel->SetSelectedPageIndex(index);
        EXPECT_EQ(list->property("currentIndex").toInt(), index);
        expectHostShows(index);
        ASSERT_TRUE(WaitUntil([&] { return before.isNull(); })) << "the old view is deleted";
    }

    // From the list (a click on an entry) to the view model.
    QQuickItem* entry = FindItem(list, QStringLiteral("navigationEntry2"));
    ASSERT_NE(entry, nullptr);
    // The loop left page 5 selected, so this click is a real change of selection.
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, entry->mapToScene({20, 10}).toPoint());
    EXPECT_EQ(viewModel->SelectedPageIndex(), 2);
    EXPECT_EQ(list->property("currentIndex").toInt(), 2);
    expectHostShows(2);

    // Selected and hovered entries take their theme brushes.
    const Theme& theme = *Theme::Instance();
    EXPECT_EQ(FindItem(entry, "entryBackground")->property("color").value<QColor>(), theme.SelectedBackgroundBrush());
    QQuickItem* other = FindItem(list, QStringLiteral("navigationEntry3"));
    // Entry 3 is not selected, so its background can only come from the hover state.
    QTest::mouseMove(&scene.Window(), other->mapToScene({20, 10}).toPoint());
    ASSERT_TRUE(WaitUntil([&] { return other->property("hovered").toBool(); }));
    EXPECT_EQ(FindItem(other, "entryBackground")->property("color").value<QColor>(), theme.HoverBackgroundBrush());
}

TEST_F(MainViewScene, TheSettingsPageIsBuiltOnceAndTheOtherPagesOnEveryVisit)
{
    server.SetHandler(ConnectedServer);
    ASSERT_NO_FATAL_FAILURE(Build(server.UrlText()));
    constexpr int Settings = 5;

    viewModel->SetSelectedPageIndex(Settings);
    const QPointer<QQuickItem> settings = host->View();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->objectName(), QStringLiteral("settingsView"));

    viewModel->SetSelectedPageIndex(4);
    const QPointer<QQuickItem> search = host->View();
    viewModel->SetSelectedPageIndex(Settings);
    // Comparing addresses is what proves reuse; a rebuilt settings view would look the same but be
    // another object.
    EXPECT_EQ(host->View(), settings.data()) << "the same settings view again";
    // A view that returns to the host must take the host's size again.
    EXPECT_EQ(host->View()->size(), host->size());
    ASSERT_TRUE(WaitUntil([&] { return search.isNull(); })) << "the search view is deleted";
    viewModel->SetSelectedPageIndex(4);
    EXPECT_NE(host->View(), nullptr);
    EXPECT_NE(host->View(), settings.data());
    // While another page is shown the settings view is out of the host but still alive.
    EXPECT_FALSE(settings.isNull());
}

TEST_F(MainViewScene, EveryEntryShowsTheIconItsViewModelEntryHolds)
{
    server.SetHandler(ConnectedServer);
    ASSERT_NO_FATAL_FAILURE(Build(server.UrlText()));
    ASSERT_TRUE(WaitUntil([&] { return list->property("count").toInt() == 6; }));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const NavigationEntry& page = viewModel->Pages().At(static_cast<std::size_t>(i));
        QQuickItem* entry = FindItem(list, QStringLiteral("navigationEntry%1").arg(i));
        ASSERT_NE(entry, nullptr);
        QQuickItem* icon = FindItem(entry, "entryIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->property("source").toUrl(), page.IconImageSource());
        // Status 1 is Image.Ready in Qt Quick. Loading may end after the entry is built, so the
        // size checks wait for it.
        ASSERT_TRUE(WaitUntil([&] { return icon->property("status").toInt() == 1; })) << "the image is ready";
        EXPECT_EQ(icon->property("sourceSize").toSize(), QSize(56, 56));
        EXPECT_GT(icon->property("paintedWidth").toDouble(), 0.0);
    }
}

TEST_F(MainViewScene, ThemeSwitchRecoloursTheShellWithoutRebuildingIt)
{
    ASSERT_NO_FATAL_FAILURE(Build("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"));
    // Kept to compare identity at the end: a page rebuilt by either theme switch would have
    // another address.
    QPointer<QQuickItem> shownPage = host->View();
    QQuickItem* glow = Find("glow1");
    ASSERT_NE(glow, nullptr);
    for (const BuiltInTheme which : {BuiltInTheme::Dark3, BuiltInTheme::SoftLight}) {
        const ColorTheme* theme = ThemeCatalog::Get(which);
        SCOPED_TRACE(theme->Name().toStdString());
        ThemeCatalog::ApplyTheme(theme);
        // The colours are read right after ApplyTheme with no wait, so the bindings have to update
        // within that call.
        EXPECT_EQ(pane->property("color").value<QColor>(), ColorTheme::MakeBrush(theme->PaneBackground()));
        EXPECT_EQ(Find("serverAddress")->property("color").value<QColor>(),
                  ColorTheme::MakeBrush(theme->PaneMutedText()));
        EXPECT_EQ(glow->property("fill").value<ThemeGradient>().ColorAt(0),
                  ColorTheme::MakeBrush(theme->Glow1(), theme->GlowAlpha()));
        // What the window shows changes too: the pane, drawn at a spot with nothing on it.
        const QColor drawn = PixelAt(scene.Window(), pane, {pane->width() / 2, 300});
        // rgb() leaves out alpha and the way a QColor stores its channels, so only the visible
        // red, green and blue are compared.
        EXPECT_EQ(drawn.rgb(), ColorTheme::MakeBrush(theme->PaneBackground()).rgb());
    }
    EXPECT_EQ(host->View(), shownPage.data()) << "the page was not rebuilt";
}

TEST_F(MainViewScene, GlowsStayInsideThePageColumn)
{
    ASSERT_NO_FATAL_FAILURE(Build("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"));
    QQuickItem* backdrop = Find("backdrop");
    ASSERT_NE(backdrop, nullptr);
    // Clipping is what keeps the glows off the pane, since the first one starts left of the
    // backdrop.
    EXPECT_TRUE(backdrop->clip());
    // The backdrop begins exactly where the pane ends.
    EXPECT_EQ(backdrop->mapToScene({0, 0}).x(), pane->width());
    // The first glow reaches beyond the column's left edge, into the pane's place.
    EXPECT_LT(Find("glow1")->x(), 0);
}

TEST_F(MainViewScene, AttachedViewBecomesTheOwnerOfTheFilePickers)
{
    ASSERT_EQ(FileDialogs::Owner(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Build("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"));
    EXPECT_EQ(FileDialogs::Owner(), &scene.Window());

    // A second main view attached later takes over.
    ShellScene second;
    QQmlComponent component(&second.Engine(), QUrl(QString::fromLatin1(App::MainViewUrl)));
    std::unique_ptr<QQuickItem> secondView(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(secondView, nullptr);
    // Creating the view is not enough to take over; the owner changes only when the view is put
    // into a window.
    EXPECT_EQ(FileDialogs::Owner(), &scene.Window()) << "not attached yet";
    second.Show(secondView.get(), {900, 600});
    EXPECT_EQ(FileDialogs::Owner(), &second.Window());
    // Released while the second scene's engine and window still exist.
    secondView.reset();
}

} // namespace
} // namespace Quorvex::Testing
