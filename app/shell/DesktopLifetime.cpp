/*
 * Attach has the app create the main window, which this object then owns; Run shows it and enters
 * the event loop, or returns 1 at once without a window.
 */
#include "app/shell/DesktopLifetime.h"

#include <QtGui/QGuiApplication>

#include "app/shell/App.h"

namespace Quorvex {

DesktopLifetime::DesktopLifetime() = default;

DesktopLifetime::~DesktopLifetime() = default;

void DesktopLifetime::Attach(App& app)
{
    SetMainWindow(app.CreateMainWindow());
}

void DesktopLifetime::SetMainWindow(QQuickWindow* window)
{
    mainWindow.reset(window);
}

int DesktopLifetime::Run()
{
    if (!mainWindow) {
        return 1;
    }
    mainWindow->show();
    return QGuiApplication::exec();
}

} // namespace Quorvex
