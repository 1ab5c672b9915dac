// Start-up: the fixed culture, the saved theme (or the first one), and what
// the ready hook hands to each kind of lifetime.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SampleData.h"

#include "app/services/FileDialogs.h"
#include "app/shell/App.h"
#include "app/shell/ApplicationLifetime.h"
#include "app/shell/DesktopLifetime.h"
#include "app/shell/MainViewFactoryLifetime.h"
#include "app/shell/SingleViewLifetime.h"
#include "app/shell/ViewWindow.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/Question.h"
#include "app/viewmodels/SettingsViewModel.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorvex::Testing {
namespace {

// Gives tests that expect no replies a well-formed local address, with the port taken from
// ClosedLocalPort.
std::string ClosedServer()
{
    return "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/";
}

class Startup : public ::testing::Test {
protected:
    // The settings file, the default locale and the applied theme outlive a single test, so they
    // are put back here. Otherwise the German locale or a dark theme set by one test would reach
    // the next.
    void TearDown() override
    {
        RemoveSettings();
        QLocale::setDefault(QLocale::c());
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    }
};

// Works for a window as well as an item, since both carry the view model in the same property. The
// result is null when the property is missing or holds another type, but the view passed in must
// not be null.
MainWindowViewModel* ViewModelOf(QObject* view)
{
    return qobject_cast<MainWindowViewModel*>(view->property(App::ViewModelProperty).value<QObject*>());
}

TEST_F(Startup, AppliesTheSavedThemeOrTheFirstForAnUnknownName)
{
    struct Case {
        const char* savedName;
        BuiltInTheme expected;
    };
    const QString dark2 = ThemeCatalog::Get(BuiltInTheme::Dark2)->Name();
    // The cases keep raw character pointers, so these strings have to live as long as the table.
    const std::string dark2Name = dark2.toStdString();
    const std::string dark2Upper = dark2.toUpper().toStdString();
    // Names must match exactly: the upper-cased form of a real name falls back to the first theme,
    // just like an unknown or empty one.
    const Case cases[] = {
        {dark2Name.c_str(), BuiltInTheme::Dark2},
        {"no-such-theme", BuiltInTheme::DefaultLight},
        {dark2Upper.c_str(), BuiltInTheme::DefaultLight},
        {"", BuiltInTheme::DefaultLight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedName);
        // Something else first, so the start-up has to write the theme.
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Light4));
        WriteSettings(ClosedServer(), c.savedName);
        App app;
        app.OnAppInitializing();
        const ColorTheme* expected = ThemeCatalog::Get(c.expected);
        EXPECT_EQ(Theme::Instance()->AccentBrush(), ColorTheme::MakeBrush(expected->Accent()));
        EXPECT_EQ(Theme::Instance()->PaneBackgroundBrush(), ColorTheme::MakeBrush(expected->PaneBackground()));
        EXPECT_EQ(Theme::Instance()->IsDark(), expected->IsDark());
        EXPECT_NE(app.Engine(), nullptr);
    }
}

TEST_F(Startup, WithoutASettingsFileTheFirstThemeApplies)
{
    RemoveSettings();
    // Starts from a dark theme, so the expected colour can't simply be left over from before.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Dark1));
    App app;
    app.OnAppInitializing();
    EXPECT_EQ(Theme::Instance()->AccentBrush(),
              ColorTheme::MakeBrush(ThemeCatalog::Get(BuiltInTheme::DefaultLight)->Accent()));
}

TEST_F(Startup, FormatsInTheFixedCultureWhateverWasSetBefore)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Confirms that the German default took effect; without this the checks below could pass with
    // nothing to override.
    ASSERT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    App::FixCulture();
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
    // Month first and a two-digit year: 5 March 2024 becomes 3/5/24.
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat), QStringLiteral("3/5/24"));
    // std::to_string follows the C library's locale and not QLocale, so this covers the other
    // source of number formats.
    EXPECT_EQ(std::to_string(1.5), "1.500000");
}

TEST_F(Startup, DesktopLifetimeGetsOneMainWindowWithItsOwnShell)
{
    WriteSettings(ClosedServer());
    App app;
    app.OnAppInitializing();
    DesktopLifetime lifetime;
    // Cleared first, so the owner found at the end must have been set while this window was built.
    FileDialogs::SetOwner(nullptr);
    app.OnPlatformReady(&lifetime);

    QQuickWindow* window = lifetime.MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QString::fromLatin1(App::ApplicationTitle));
    EXPECT_EQ(window->title().size(), 11);
    EXPECT_EQ(window->size(), QSize(1280, 800));
    EXPECT_EQ(window->minimumSize(), QSize(900, 600));
    EXPECT_FALSE(window->icon().isNull());
    MainWindowViewModel* shell = ViewModelOf(window);
    ASSERT_NE(shell, nullptr);
    // The search is recursive, so a second shell anywhere below the window would be counted too.
    EXPECT_EQ(window->findChildren<MainWindowViewModel*>().size(), 1);

    // The window's view model flows down to its main view.
    auto* view = window->property("mainView").value<QQuickItem*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ViewModelOf(view), shell);
    // Its main view is attached to it as it is built.
    EXPECT_EQ(FileDialogs::Owner(), window);
}

TEST_F(Startup, ClosingTheWindowOverUnsavedProfileEditsAsksFirst)
{
    // This test needs a server that answers, because there must be a loaded profile to edit.
    SampleServer server;
    WriteSettings(server.UrlText());
    App app;
    app.OnAppInitializing();
    DesktopLifetime lifetime;
    app.OnPlatformReady(&lifetime);
    QQuickWindow* window = lifetime.MainWindow();
    ASSERT_NE(window, nullptr);
    MainWindowViewModel* shell = ViewModelOf(window);
    ASSERT_NE(shell, nullptr);
    // The last window closing would end the test run's event loops.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    auto* editor = qobject_cast<ProfileEditorViewModel*>(shell->Pages().At(2).ViewModel);
    ASSERT_NE(editor, nullptr);
    // The index must be the one the editor was taken from above, so that selecting the page loads
    // that editor.
    shell->SetSelectedPageIndex(2);
    // Loading finishes later, through the event loop. Editing before the profile is there and the
    // editor is idle would not test unsaved changes to a loaded profile.
    ASSERT_TRUE(WaitUntil([&] { return editor->HasEditedProfile() && !editor->IsBusy(); }));
    // A copy, because the edit below changes the name and the last part of the test compares
    // against the loaded one.
    const auto loaded = editor->EditedProfile()->Name;
    editor->SetProfileValue(QStringLiteral("Name"), QStringLiteral("Renamed before closing"));

    // No: the window stays, with the edits.
    window->close();
    EXPECT_TRUE(window->isVisible());
    // The question is open as soon as close() returns, so it can be answered without waiting.
    ASSERT_TRUE(editor->QuestionObject()->IsOpen());
    editor->QuestionObject()->Decline();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(editor->EditedProfile()->Name, "Renamed before closing");

    // Yes: the edits go, and so does the window; nothing was saved.
    window->close();
    ASSERT_TRUE(editor->QuestionObject()->IsOpen());
    editor->QuestionObject()->Accept();
    // The window may go some time after Accept returns, so its hiding is awaited. The editor is
    // read afterwards, which relies on closing the window without destroying its shell.
    EXPECT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(editor->EditedProfile()->Name, loaded);
    EXPECT_TRUE(server.RequestsTo("PUT", "/").empty());
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(Startup, FactoryLifetimeYieldsADifferentViewAndShellPerCall)
{
    WriteSettings(ClosedServer());
    App app;
    app.OnAppInitializing();
    MainViewFactoryLifetime lifetime;
    app.OnPlatformReady(&lifetime);
    ASSERT_TRUE(static_cast<bool>(lifetime.Factory()));

    // Factory() gives the callable and the second pair of parentheses runs it. The caller owns the
    // item it returns, so each goes into a unique_ptr.
    const std::unique_ptr<QQuickItem> first(lifetime.Factory()());
    const std::unique_ptr<QQuickItem> second(lifetime.Factory()());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    MainWindowViewModel* firstShell = ViewModelOf(first.get());
    MainWindowViewModel* secondShell = ViewModelOf(second.get());
    ASSERT_TRUE(firstShell && secondShell);
    EXPECT_NE(firstShell, secondShell);
    // Different shells could still share what lies beneath, so the API objects and dashboards are
    // compared as well.
    EXPECT_NE(firstShell->ApiObject(), secondShell->ApiObject());
    EXPECT_NE(firstShell->Dashboard(), secondShell->Dashboard());

    // The factory is made once and kept.
    MainViewFactoryLifetime again;
    app.OnPlatformReady(&again);
    // Compares addresses: both calls must give the same object, not merely an equal one.
    EXPECT_EQ(&app.MainViewFactoryInstance(), &app.MainViewFactoryInstance());
    const std::unique_ptr<QQuickItem> third(again.Factory()());
    EXPECT_NE(ViewModelOf(third.get()), firstShell);
}

TEST_F(Startup, SingleViewLifetimeGetsOneMainViewAndUnknownLifetimesNothing)
{
    WriteSettings(ClosedServer());
    App app;
    app.OnAppInitializing();
    SingleViewLifetime single;
    app.OnPlatformReady(&single);
    ASSERT_NE(single.MainView(), nullptr);
    EXPECT_NE(ViewModelOf(single.MainView()), nullptr);

    // A lifetime of another kind, or none: nothing is built and nothing fails.
    class OtherLifetime final : public ApplicationLifetime {
    public:
        // Reports Kind::Desktop without being a DesktopLifetime, so start-up code that relied on
        // the kind alone and cast to that class would go wrong here.
        [[nodiscard]] Kind GetKind() const override { return Kind::Desktop; }
        int Run() override { return 0; }
    } other;
    EXPECT_NO_THROW(app.OnPlatformReady(&other));
    EXPECT_NO_THROW(app.OnPlatformReady(nullptr));
}

TEST_F(Startup, SingleViewAndFactoryLifetimesShowTheMainViewFillingTheScreen)
{
    WriteSettings(ClosedServer());
    App app;
    app.OnAppInitializing();
    SingleViewLifetime single;
    app.OnPlatformReady(&single);
    ASSERT_TRUE(single.Show());
    MainViewFactoryLifetime factory;
    app.OnPlatformReady(&factory);
    ASSERT_TRUE(factory.Show());
    ASSERT_EQ(factory.Windows().size(), 1u);

    // The raw pointers belong to the two lifetimes above, which stay alive until the loop is done.
    const std::pair<const char*, ViewWindow*> shown[] = {{"single view", single.Window()},
                                                         {"view factory", factory.Windows().front().get()}};
    for (const auto& [name, window] : shown) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->screen(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(window->windowStates().testFlag(Qt::WindowFullScreen));
        // The state flag alone wouldn't show the real size, so the window is compared with its
        // screen, and below the view with its window.
        EXPECT_EQ(window->geometry(), window->screen()->geometry());
        QQuickItem* view = window->View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->position(), QPointF(0, 0));
        EXPECT_EQ(view->size(), QSizeF(window->size()));
        EXPECT_NE(ViewModelOf(view), nullptr);
    }
}

TEST(LifetimeChoice, FromTheCommandLineThenTheEnvironment)
{
    using Kind = ApplicationLifetime::Kind;
    struct Case {
        QStringList arguments;
        const char* environment;
        std::optional<Kind> expected;
    };
    // The option may be written with a space or an equals sign, and it beats the environment:
    // --lifetime=Desktop with single-view in the environment gives Desktop. An empty variable
    // counts as no choice and leads to Desktop, whereas an unknown name or an option without a
    // value gives nullopt instead of a default.
    const Case cases[] = {
        {{"quorvex"}, "", Kind::Desktop},
        {{"quorvex", "--lifetime", "single-view"}, "", Kind::SingleView},
        {{"quorvex", "--lifetime=view-factory"}, "", Kind::MainViewFactory},
        {{"quorvex", "--lifetime=Desktop"}, "single-view", Kind::Desktop},
        {{"quorvex"}, "view-factory", Kind::MainViewFactory},
        {{"quorvex", "--lifetime=phone"}, "", std::nullopt},
        {{"quorvex", "--lifetime"}, "", std::nullopt},
        {{"quorvex"}, "tablet", std::nullopt},
    };
    // The variable belongs to the whole process, so its value is kept for the end. If it was unset
    // it comes back empty, which the first row treats as no choice.
    const QByteArray saved = qgetenv(ApplicationLifetime::EnvironmentVariable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString() + " / " + c.environment);
        qputenv(ApplicationLifetime::EnvironmentVariable, c.environment);
        EXPECT_EQ(ApplicationLifetime::ChooseKind(c.arguments), c.expected);
        // Rows without a kind have nothing to create; for the others, the lifetime made must
        // report the kind that was chosen.
        if (c.expected) {
            const auto lifetime = App::CreateLifetime(*c.expected);
            ASSERT_NE(lifetime, nullptr);
            EXPECT_EQ(lifetime->GetKind(), *c.expected);
        }
    }
    qputenv(ApplicationLifetime::EnvironmentVariable, saved);
}

} // namespace
} // namespace Quorvex::Testing
