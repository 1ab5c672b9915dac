#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtQuick/QQuickItem>

#include "app/shell/ApplicationLifetime.h"
#include "app/shell/ViewWindow.h"

namespace Quorvex {

// A host that builds its main views itself: it asks for a factory and calls
// it whenever it needs a view. Run asks for one view and shows it in a
// window of its own that fills the screen.
class MainViewFactoryLifetime final : public ApplicationLifetime {
public:
    // Builds a new main view with a new shell view model; the caller owns it.
    using MainViewFactory = std::function<QQuickItem*()>;

    MainViewFactoryLifetime();
    ~MainViewFactoryLifetime() override;

    [[nodiscard]] Kind GetKind() const override { return Kind::MainViewFactory; }
    void Attach(App& app) override;
    [[nodiscard]] const MainViewFactory& Factory() const { return factory; }
    void SetMainViewFactory(MainViewFactory value);

    // Asks the factory for a view and shows it filling the screen; false when
    // there is no factory or it gave no view.
    bool Show();
    [[nodiscard]] const std::vector<std::unique_ptr<ViewWindow>>& Windows() const { return windows; }

    int Run() override;

private:
    MainViewFactory factory;
    std::vector<std::unique_ptr<ViewWindow>> windows;
};

} // namespace Quorvex
