// The view models as QML bindings see them: PascalCase properties, command
// objects, list roles, the record role written back as a selection, the
// navigation entry's fields and the radio pairs written two-way.

#include "app/services/AppSettings.h"
#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "tests/app/viewmodels/ViewModelTest.h"
#include "tests/support/ShellServices.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace Quorvex::Testing {
namespace {

// Checks view models through a live QML engine, without loading any of the application's own QML.
// Each test builds a view model on the stack, hands it to Evaluate with a small script, then reads
// the script's bound properties or invokes its functions and compares the outcome with the C++
// side. Locals are destroyed in reverse order, so the script object goes before the view model it
// is bound to, and the engine, a fixture member, outlives both.
class QmlAccessTest : public ViewModelTest {
protected:
    // Runs the script in a QML object whose property vm holds viewModel and
    // returns the object (its properties are the script's results).
    std::unique_ptr<QObject> Evaluate(QObject* viewModel, const QByteArray& body)
    {
        QQmlComponent component(&engine);
        // The body is pasted inside the braces of a QtObject, so it may hold only property and
        // function declarations. The URL merely names the source in error messages.
        component.setData("import QtQml\nQtObject {\n required property var vm\n" + body + "\n}", QUrl("test.qml"));
        EXPECT_FALSE(component.isError()) << component.errorString().toStdString();
        // A required property must have its value at creation, so vm is passed in here; setting it
        // afterwards would be too late and creation would fail. The caller owns the result.
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{"vm", QVariant::fromValue(viewModel)}}));
        // ASSERT macros need a function returning void, so a failure here is only recorded and
        // null can be returned. Callers therefore assert on the pointer before using it.
        EXPECT_NE(object, nullptr) << component.errorString().toStdString();
        return object;
    }

    QQmlEngine engine;
};

TEST_F(QmlAccessTest, TheDashboardReadsItsListAndRunsItsCommands)
{
    Core::ServiceStatus status;
    status.ServiceRunning = true;
    status.Version = "4.2.1";
    RouteJson("GET", Paths::Status, status);
    std::vector<Core::JobSummary> jobs(2);
    jobs[0].JobKey = "job-0";
    jobs[1].JobKey = "job-1";
    RouteJson("GET", Paths::RecentJobs, jobs);
    DashboardViewModel dashboard(api);
    std::vector<QString> opened;
    dashboard.OpenJobAction = [&](const QString& key) { opened.push_back(key); };

    auto object = Evaluate(&dashboard, R"(
        property string version: vm.Version
        property int count: vm.RecentJobs.Count
        property string caption: vm.PauseButtonText
        function refresh() { vm.RefreshStatusCommand.Execute() }
        function pickSecond() { vm.SelectedItem = vm.RecentJobs.Get(1) }
        function running() { return vm.RefreshStatusCommand.IsRunning })");
    ASSERT_NE(object, nullptr);
    // No refresh has run yet, so the binding shows the placeholder.
    EXPECT_EQ(object->property("version").toString(), "-");

    QMetaObject::invokeMethod(object.get(), "refresh");
    // The command returns before the replies are in, so the test waits until the bound count
    // reaches the two routed jobs.
    WaitFor([&] { return object->property("count").toInt() == 2; }, "the list to fill");
    EXPECT_EQ(object->property("version").toString(), "4.2.1") << "bindings follow the changed signals";
    EXPECT_EQ(object->property("caption").toString(), QStringLiteral("Pause processing"));

    // Get counts from zero, so Get(1) yields job-1. The single entry in opened also proves that
    // one selection calls OpenJobAction exactly once.
    QMetaObject::invokeMethod(object.get(), "pickSecond");
    EXPECT_EQ(opened, (std::vector<QString> {"job-1"}));
    ASSERT_TRUE(dashboard.SelectedItem().has_value());
    EXPECT_EQ(dashboard.SelectedItem()->JobKey, "job-1");
}

TEST_F(QmlAccessTest, TheShellsEntriesAndSelectionAreReadableAndWritable)
{
    AppSettings settings;
    settings.ServerUrl = server.UrlText();
    // Saving comes before ShellServices is built, because the shell takes its settings from that
    // object and not from this local one.
    settings.Save();
    ShellServices fromFile(ShortTimeouts);
    MainWindowViewModel shell(fromFile.settings, *fromFile.api, fromFile.themes, 60ms);

    auto object = Evaluate(&shell, R"(
        property string title: vm.SelectedPage.Title
        property bool hasViewModel: vm.SelectedPage.ViewModel === vm.Dashboard
        property string icon: vm.SelectedPage.IconSource
        property int pages: vm.Pages.Count
        property real width: vm.PaneWidth
        function selectSettings() { vm.SelectedPageIndex = 5 }
        function toggle() { vm.TogglePaneCommand.Execute() })");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("title").toString(), MainWindowViewModel::DashboardTitle);
    EXPECT_TRUE(object->property("hasViewModel").toBool());
    EXPECT_TRUE(object->property("icon").toString().startsWith("qrc:/assets/icons/nav/"));
    EXPECT_EQ(object->property("pages").toInt(), 6);

    // Index 5 is the last of the six pages. Only the index is written, so the new title shows that
    // SelectedPage follows it and notifies its bindings.
    QMetaObject::invokeMethod(object.get(), "selectSettings");
    EXPECT_EQ(object->property("title").toString(), MainWindowViewModel::SettingsTitle);
    QMetaObject::invokeMethod(object.get(), "toggle");
    EXPECT_EQ(object->property("width").toDouble(), 88);
}

TEST_F(QmlAccessTest, SettingsFieldsAreBoundBothWays)
{
    AppSettings settings;
    settings.ServerUrl = server.UrlText();
    ThemeChoices themes;
    SettingsViewModel page(api, settings, themes);

    auto object = Evaluate(&page, R"(
        property bool enabled: vm.ServerEnabled
        property int themes: vm.Themes.length
        property string firstMode: vm.ServerModeOptions[0]
        function pickDisabled() { vm.ServerDisabled = true }
        function typePort() { vm.ServerPort = 9100 }
        function pickTheme() { vm.SelectedTheme = vm.Themes[2] })");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->property("enabled").toBool());
    EXPECT_EQ(object->property("themes").toInt(), 10);
    EXPECT_EQ(object->property("firstMode").toString(), SettingsViewModel::FirstServerMode);

    // Only ServerDisabled is written; the enabled binding turns false because the opposite
    // property changes and signals too.
    QMetaObject::invokeMethod(object.get(), "pickDisabled");
    EXPECT_FALSE(object->property("enabled").toBool());
    QMetaObject::invokeMethod(object.get(), "typePort");
    EXPECT_EQ(page.ServerPort(), 9100);
    // The theme makes a round trip: the third list entry is read in QML, written back, and must
    // equal the same entry in C++.
    QMetaObject::invokeMethod(object.get(), "pickTheme");
    EXPECT_EQ(page.SelectedTheme(), page.Themes().at(2));
}

} // namespace
} // namespace Quorvex::Testing
