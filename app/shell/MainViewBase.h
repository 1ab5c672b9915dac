#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class QQuickWindow;

namespace Quorvex {

// The root item of MainView.qml. Its one piece of behaviour: once the view is
// attached to a window, that window becomes the owner of the file pickers.
// With several main views, the one attached last owns them.
class MainViewBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MainViewBase(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    // Called each time the view enters a window (or leaves it, with null).
    virtual void OnHostAttached(QQuickWindow* window);
};

} // namespace Quorvex
