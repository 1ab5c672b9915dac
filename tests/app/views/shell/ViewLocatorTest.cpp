// The view locator: which data it accepts, how a view name is derived, and
// what it builds (a new page view each time, the placeholder for a missing
// view, a failure for a factory that yields no view), also through ViewHost.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ShellServices.h"

#include "app/services/ApiClient.h"
#include "app/shell/ViewHost.h"
#include "app/shell/ViewLocator.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/NavigationEntry.h"
#include "app/viewmodels/ViewModelRoot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace Quorvex::FakeViewModels {

// A view model without a view, in a namespace whose name also changes.
class LonelyViewModel : public ViewModelRoot {
    Q_OBJECT
};

} // namespace Quorvex::FakeViewModels

namespace Quorvex::Testing {

// A view model whose registered "view" is not a view at all.
class BrokenViewModel : public ViewModelRoot {
    Q_OBJECT
};

// A view model whose view a host keeps.
class KeptViewModel : public ViewModelRoot {
    Q_OBJECT
};

namespace {

using namespace std::chrono_literals;

// The views a test builds are locals of its body or belong to the scene, so the local ones are
// gone before TearDown destroys the view models they were built for.
class ViewLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSettings("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/");
        services = std::make_unique<ShellServices>(ApiTimeouts {2s, 2s});
        shell = services->MakeShell(1h);
    }
    void TearDown() override
    {
        // The shell goes first, while the services that made it still exist; those are destroyed
        // with the fixture itself, after TearDown.
        shell.reset();
        RemoveSettings();
    }

    // Members are destroyed in reverse order, so the scene, with the QML engine the views are
    // created in, outlives both services and shell.
    ShellScene scene;
    std::unique_ptr<ShellServices> services;
    std::unique_ptr<MainWindowViewModel> shell;
};

TEST_F(ViewLocatorTest, AcceptsViewModelsOnly)
{
    EXPECT_FALSE(ViewLocator::Accepts(static_cast<const QObject*>(nullptr)));
    EXPECT_FALSE(ViewLocator::Accepts(QVariant()));
    // Text that spells a view model's class name is still text: the type of the value decides, not
    // what it says.
    EXPECT_FALSE(ViewLocator::Accepts(QVariant(QStringLiteral("DashboardViewModel"))));
    EXPECT_FALSE(ViewLocator::Accepts(QVariant::fromValue(shell->SelectedPage())));
    // Being a QObject is not enough; the same holds for the shell's API object below.
    QObject plain;
    EXPECT_FALSE(ViewLocator::Accepts(&plain));
    EXPECT_FALSE(ViewLocator::Accepts(shell->ApiObject()));

    EXPECT_TRUE(ViewLocator::Accepts(shell.get()));
    // The variant holds a MainWindowViewModel*, not a QObject*, so the check has to recognise a
    // view model through a pointer to a derived class.
    EXPECT_TRUE(ViewLocator::Accepts(QVariant::fromValue(shell.get())));
    for (const NavigationEntry& entry : shell->Pages().Items()) {
        SCOPED_TRACE(entry.Title.toStdString());
        EXPECT_TRUE(ViewLocator::Accepts(entry.ViewModel));
        EXPECT_TRUE(ViewLocator::Accepts(QVariant::fromValue(entry.ViewModel)));
    }
}

TEST_F(ViewLocatorTest, ViewNamesReplaceEveryViewModelInTheClassName)
{
    const char* const expected[] = {"Quorvex::DashboardView", "Quorvex::ItemDetailView", "Quorvex::ProfileEditorView",
                                    "Quorvex::EntryListView", "Quorvex::SearchView",     "Quorvex::SettingsView"};
    ASSERT_EQ(shell->Pages().Size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ViewLocator::ViewNameFor(shell->Pages().At(i).ViewModel), QString::fromLatin1(expected[i]));
    }
    FakeViewModels::LonelyViewModel lonely;
    // Both occurrences change: FakeViewModels becomes FakeViews and LonelyViewModel becomes
    // LonelyView. Replacing only the last one would leave the namespace as it was.
    EXPECT_EQ(ViewLocator::ViewNameFor(&lonely), QStringLiteral("Quorvex::FakeViews::LonelyView"));
    EXPECT_EQ(ViewLocator::ViewNameFor(shell.get()), QStringLiteral("Quorvex::MainWindowView"));
    EXPECT_EQ(ViewLocator::ViewNameFor(nullptr), QString());
}

TEST_F(ViewLocatorTest, EveryPageViewFileOfTheModuleIsRegistered)
{
    for (const NavigationEntry& entry : shell->Pages().Items()) {
        const QString name = ViewLocator::ViewNameFor(entry.ViewModel);
        // The file is named after the last part of the class name: in Quorvex::SearchView the last
        // colon is at index 8, so the text from index 9 on, SearchView, gives SearchView.qml in
        // the module's folder.
        const QString file = QString::fromLatin1(ViewLocator::ModuleFolder) + name.mid(name.lastIndexOf(u':') + 1) +
            QStringLiteral(".qml");
        // Equality checks both directions: a file without a registration fails, and so does a
        // registration without a file. A page with neither passes.
        EXPECT_EQ(ViewLocator::IsRegistered(name), QFile::exists(file)) << file.toStdString();
    }
}

TEST_F(ViewLocatorTest, BuildsANewViewEachTimeOrThePlaceholder)
{
    EXPECT_EQ(ViewLocator::CreateViewFor(nullptr, scene.Engine()), nullptr);

    FakeViewModels::LonelyViewModel lonely;
    // The caller owns the item that comes back, hence the unique_ptr here and for the views below.
    const std::unique_ptr<QQuickItem> placeholder(ViewLocator::CreateViewFor(&lonely, scene.Engine()));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("Not found: Quorvex::FakeViews::LonelyView"));
    EXPECT_EQ(QString::fromLatin1(ViewLocator::PlaceholderPrefix).size(), 11);

    for (const NavigationEntry& entry : shell->Pages().Items()) {
        const QString name = ViewLocator::ViewNameFor(entry.ViewModel);
        if (!ViewLocator::IsRegistered(name)) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        // Both views are alive at the same time, so different addresses prove two objects; a view
        // freed in between could have its address used again.
        const std::unique_ptr<QQuickItem> first(ViewLocator::CreateViewFor(entry.ViewModel, scene.Engine()));
        const std::unique_ptr<QQuickItem> second(ViewLocator::CreateViewFor(entry.ViewModel, scene.Engine()));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->property("viewModel").value<QObject*>(), entry.ViewModel);
    }
}

TEST_F(ViewLocatorTest, AFactoryThatYieldsNoViewFailsAndTheHostSaysSo)
{
    // The name is the one derived from BrokenViewModel: its namespace Testing holds no "ViewModel"
    // and stays, only the class name changes. The factory returns a plain QObject, which is no
    // QQuickItem.
    ViewLocator::Register(QStringLiteral("Quorvex::Testing::BrokenView"),
                          [](QQmlEngine&, QObject*) -> QObject* { return new QObject(); });
    BrokenViewModel broken;
    EXPECT_THROW((void)ViewLocator::CreateViewFor(&broken, scene.Engine()), std::runtime_error);

    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import Quorvex
        ViewHost { objectName: "host" }
    )");
    auto* host = qobject_cast<ViewHost*>(root);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->View(), nullptr);
    // The failure that CreateViewFor throws when called directly does not leave SetContent; the
    // host shows an item with a text about it instead.
    host->SetContent(QVariant::fromValue(static_cast<QObject*>(&broken)));
    ASSERT_NE(host->View(), nullptr);
    EXPECT_TRUE(host->View()->property("text").toString().contains(QStringLiteral("not a view")));

    FakeViewModels::LonelyViewModel lonely;
    host->SetContent(QVariant::fromValue(static_cast<QObject*>(&lonely)));
    ASSERT_NE(host->View(), nullptr);
    EXPECT_EQ(host->View()->property("text").toString(), QStringLiteral("Not found: Quorvex::FakeViews::LonelyView"));
    EXPECT_EQ(host->View()->size(), host->size());

    // The same object again keeps the view; none clears it.
    QQuickItem* kept = host->View();
    // The variant now holds a LonelyViewModel* where it held a QObject* before, so the host must
    // compare the objects pointed to, whatever the variant's type.
    host->SetContent(QVariant::fromValue(&lonely));
    EXPECT_EQ(host->View(), kept);
    host->SetContent(QVariant());
    EXPECT_EQ(host->View(), nullptr);
}

TEST_F(ViewLocatorTest, AHostBuildsAKeptViewOnceAndDropsItWithItsViewModel)
{
    int built = 0;
    ViewLocator::Register(QStringLiteral("Quorvex::Testing::KeptView"), [&built](QQmlEngine&, QObject*) -> QObject* {
        ++built;
        auto* item = new QQuickItem();
        item->setObjectName(QStringLiteral("keptView"));
        return item;
    });
    // keptViews lists view names as the locator derives them, not view model classes. LonelyView
    // is not in the list, so its placeholder is not kept.
    QQuickItem* root = scene.Show(R"(
        import QtQuick
        import Quorvex
        ViewHost { objectName: "host"; width: 300; height: 200; keptViews: ["Quorvex::Testing::KeptView"] }
    )");
    auto* host = qobject_cast<ViewHost*>(root);
    ASSERT_NE(host, nullptr);
    auto kept = std::make_unique<KeptViewModel>();
    FakeViewModels::LonelyViewModel lonely;
    const auto show = [&](QObject* data) { host->SetContent(QVariant::fromValue(data)); };

    show(kept.get());
    // A QPointer becomes null when its object is deleted, so the test can watch both views go
    // without touching freed memory.
    const QPointer<QQuickItem> keptView = host->View();
    ASSERT_NE(keptView, nullptr);
    EXPECT_EQ(keptView->objectName(), QStringLiteral("keptView"));

    // Away: out of the scene, not deleted.
    show(&lonely);
    const QPointer<QQuickItem> placeholder = host->View();
    ASSERT_NE(placeholder, keptView);
    QCoreApplication::processEvents();
    ASSERT_FALSE(keptView.isNull());
    EXPECT_EQ(keptView->parentItem(), nullptr);

    // Back: the same view, in the host again at its size; a view that is
    // not kept is built anew.
    show(kept.get());
    EXPECT_EQ(host->View(), keptView.data());
    EXPECT_EQ(keptView->parentItem(), host);
    EXPECT_TRUE(keptView->isVisible());
    EXPECT_EQ(keptView->size(), host->size());
    EXPECT_EQ(built, 1);
    // Waits instead of checking at once, as the deletion may come later from the event loop.
    EXPECT_TRUE(WaitUntil([&] { return placeholder.isNull(); })) << "the placeholder is deleted";
    show(&lonely);
    EXPECT_NE(host->View(), nullptr);

    // Its view model gone, the kept view goes too.
    kept.reset();
    // Out of the scene, the kept view has no parent item that would delete it; it has to go
    // because its view model did, while the host keeps showing the placeholder.
    EXPECT_TRUE(WaitUntil([&] { return keptView.isNull(); }));
    EXPECT_EQ(host->View()->property("text").toString(), QStringLiteral("Not found: Quorvex::FakeViews::LonelyView"));
}

} // namespace
} // namespace Quorvex::Testing

#include "ViewLocatorTest.moc"
