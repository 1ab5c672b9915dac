#pragma once

#include "app/services/AppSettings.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <optional>
#include <string>

namespace Quorvex::Testing {

// A QML engine set up as the application sets up its own, and one window to
// show items in.
class ShellScene {
public:
    ShellScene();
    ~ShellScene();

    [[nodiscard]] QQmlEngine& Engine() { return *engine_; }
    [[nodiscard]] QQuickWindow& Window() { return *window_; }

    // Builds a component from QML text; fails the test (and returns null) on errors.
    [[nodiscard]] std::unique_ptr<QObject> Create(const QByteArray& qml);
    // Builds an item and shows it in the window, sized as given.
    QQuickItem* Show(const QByteArray& qml, QSizeF size = {400, 300});
    // Puts an existing item into the window and shows the window.
    void Show(QQuickItem* item, QSizeF size);

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> shown_;
};

// The first item below root (root included) with that object name, searching
// both the object tree and the visual tree.
[[nodiscard]] QQuickItem* FindItem(QObject* root, const QString& objectName);

// Writes the settings file the shell view model and the start-up read.
void WriteSettings(const std::string& serverUrl, const std::string& themeName = AppSettings::DefaultThemeName,
                   bool paneOpen = true);
void RemoveSettings();

// The colour an item paints at a point of its own, rendered by the window.
[[nodiscard]] QColor PixelAt(QQuickWindow& window, QQuickItem* item, QPointF point);

} // namespace Quorvex::Testing
