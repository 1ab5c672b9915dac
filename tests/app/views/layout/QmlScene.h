#pragma once

// A small QML scene for one test: the client's module and icons, a window
// of a given size, and one item built from QML text (with QtQuick, the
// Controls, the Layouts and the client's module imported) that fills it.

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

namespace Quorvex::Testing {

class QmlScene final {
public:
    QmlScene();
    ~QmlScene();

    QmlScene(const QmlScene&) = delete;
    QmlScene& operator=(const QmlScene&) = delete;

    // Builds `Item { <body> }`, shows it and lets it come to rest; fails the
    // test (returns false) when it does not build or settle.
    bool Show(const QByteArray& body, QSize size = {400, 300});

    [[nodiscard]] QQuickWindow& Window() { return window_; }
    [[nodiscard]] QQuickItem* Root() const { return root_.get(); }
    // The first item so named below the root; null when there is none.
    [[nodiscard]] QQuickItem* Find(const QString& name) const;

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace Quorvex::Testing
