#pragma once

// A page view in a real Qt Quick scene: the QML engine with the client's
// module, icons and theme, one window the size of the main window's page
// host, and the view loaded into it with its view model. Items are found by
// objectName in the visual tree; input goes through the window, as a user's
// would.

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <vector>

namespace Quorvex::Testing {

class ViewScene final {
public:
    // Loads app/views/<viewName>.qml with viewModel as its view model; fails
    // the current test when it does not load.
    ViewScene(const QString& viewName, QObject* viewModel, QSize size = {1100, 900});
    ~ViewScene();

    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;

    [[nodiscard]] QQuickItem* Root() const noexcept { return root_.get(); }
    [[nodiscard]] QQuickWindow& Window() noexcept { return window_; }
    [[nodiscard]] bool Loaded() const noexcept { return root_ != nullptr; }

    // The first item named name below from (the view when none, then the
    // window's popups), depth first in visual order; null when there is none.
    [[nodiscard]] QQuickItem* Find(const QString& name, QQuickItem* from = nullptr) const;
    // Every item so named below from.
    [[nodiscard]] std::vector<QQuickItem*> FindAll(const QString& name, QQuickItem* from = nullptr) const;
    // Items that a user can see: the item and all its ancestors visible,
    // with some size, inside the window.
    [[nodiscard]] static bool IsShown(const QQuickItem* item);
    // The item's text property; a marker text when there is no item.
    [[nodiscard]] static QString TextOf(const QQuickItem* item);

    // Lets bindings, layouts and polishes settle and renders a frame.
    void Settle();
    // A left click at the item's centre.
    void Click(QQuickItem* item);
    // Gives the item the keyboard focus and types text into it.
    void Type(QQuickItem* item, const QString& text);
    // Selects all text of a focused text control and types text over it.
    void Retype(QQuickItem* item, const QString& text);
    void PressKey(QQuickItem* item, Qt::Key key);
    // Scrolls the flickable named flickableName so that item is in view.
    void ScrollIntoView(const QString& flickableName, QQuickItem* item);

    // Renders the window into a PNG (for looking at the page).
    bool Grab(const QString& path);

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace Quorvex::Testing
