#pragma once

#include <memory>

#include <QtQuick/QQuickItem>

#include "app/shell/ApplicationLifetime.h"
#include "app/shell/ViewWindow.h"

namespace Quorvex {

// One main view filling the screen, without a window of the client's own.
class SingleViewLifetime final : public ApplicationLifetime {
public:
    SingleViewLifetime();
    ~SingleViewLifetime() override;

    [[nodiscard]] Kind GetKind() const override { return Kind::SingleView; }
    void Attach(App& app) override;
    [[nodiscard]] QQuickItem* MainView() const;
    // Takes ownership; a previous main view is deleted.
    void SetMainView(QQuickItem* view);

    // Shows the main view filling the screen; false when there is none.
    bool Show();
    // The window the view is shown in (null until Show).
    [[nodiscard]] ViewWindow* Window() const { return window.get(); }

    int Run() override;

private:
    std::unique_ptr<QQuickItem> pendingView;
    std::unique_ptr<ViewWindow> window;
};

} // namespace Quorvex
