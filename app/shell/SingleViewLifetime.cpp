/*
 * Holds one main view, first as a pending item and, after Show, inside a window that fills the
 * screen. Attach must supply the view before Run, which returns 1 when there is nothing to show.
 */
#include "app/shell/SingleViewLifetime.h"

#include <QtGui/QGuiApplication>

#include "app/shell/App.h"

namespace Quorvex {

SingleViewLifetime::SingleViewLifetime() = default;

SingleViewLifetime::~SingleViewLifetime()
{
    // The window owns the view once shown; before that it is ours.
    window.reset();
    pendingView.reset();
}

void SingleViewLifetime::Attach(App& app)
{
    SetMainView(app.CreateMainView());
}

QQuickItem* SingleViewLifetime::MainView() const
{
    return window ? window->View() : pendingView.get();
}

void SingleViewLifetime::SetMainView(QQuickItem* view)
{
    // Replacing a shown view drops its window too; the new view stays pending until the next Show.
    window.reset();
    pendingView.reset(view);
}

bool SingleViewLifetime::Show()
{
    if (!pendingView) {
        // With nothing pending, a repeated Show succeeds if the window already exists and changes
        // nothing.
        return window != nullptr;
    }
    window = std::make_unique<ViewWindow>(pendingView.release());
    window->setTitle(QString::fromLatin1(App::ApplicationTitle));
    window->ShowFillingScreen();
    return true;
}

int SingleViewLifetime::Run()
{
    if (!Show()) {
        return 1;
    }
    return QGuiApplication::exec();
}

} // namespace Quorvex
