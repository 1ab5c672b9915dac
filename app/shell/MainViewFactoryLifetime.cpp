/*
 * Takes a view factory from the app and wraps each view it builds in a window that fills the
 * screen. Run needs one successful Show before it enters the event loop, and returns 1 otherwise.
 */
#include "app/shell/MainViewFactoryLifetime.h"

#include <QtGui/QGuiApplication>

#include "app/shell/App.h"

namespace Quorvex {

MainViewFactoryLifetime::MainViewFactoryLifetime() = default;

MainViewFactoryLifetime::~MainViewFactoryLifetime() = default;

void MainViewFactoryLifetime::Attach(App& app)
{
    SetMainViewFactory(app.MainViewFactoryInstance());
}

void MainViewFactoryLifetime::SetMainViewFactory(MainViewFactory value)
{
    factory = std::move(value);
}

bool MainViewFactoryLifetime::Show()
{
    if (!factory) {
        return false;
    }
    QQuickItem* const view = factory();
    // Checked before a window is made, so a failed call leaves no empty window in the list.
    if (view == nullptr) {
        return false;
    }
    // Windows are only added here, so each one shown lives as long as this object.
    auto& window = windows.emplace_back(std::make_unique<ViewWindow>(view));
    window->setTitle(QString::fromLatin1(App::ApplicationTitle));
    window->ShowFillingScreen();
    return true;
}

int MainViewFactoryLifetime::Run()
{
    if (!Show()) {
        return 1;
    }
    return QGuiApplication::exec();
}

} // namespace Quorvex
