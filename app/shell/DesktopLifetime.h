#pragma once

#include <memory>

#include <QtQuick/QQuickWindow>

#include "app/shell/ApplicationLifetime.h"

namespace Quorvex {

// The classic desktop: one main window; the application ends when it closes.
class DesktopLifetime final : public ApplicationLifetime {
public:
    DesktopLifetime();
    ~DesktopLifetime() override;

    [[nodiscard]] Kind GetKind() const override { return Kind::Desktop; }
    void Attach(App& app) override;
    [[nodiscard]] QQuickWindow* MainWindow() const { return mainWindow.get(); }
    // Takes ownership; a previous main window is closed and deleted.
    void SetMainWindow(QQuickWindow* window);

    int Run() override;

private:
    std::unique_ptr<QQuickWindow> mainWindow;
};

} // namespace Quorvex
