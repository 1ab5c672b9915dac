#pragma once

// The common ground of the page-view tests: a page view built from the QML
// module in a real (offscreen, software-rendered) Qt Quick window, its view
// model talking to the scripted server fixture (routes by verb and path
// prefix), and helpers to find items by object name, click them and type
// into them.

#include "app/services/FileDialogs.h"
#include "tests/support/client/PickerStandIns.h"
#include "tests/support/client/ScriptedServerTest.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace Quorvex::Testing {

using namespace std::chrono_literals;

class ViewTest : public ScriptedServerTest, public PickerStandIns {
protected:
    ViewTest();
    ~ViewTest() override;

    static void SetUpTestSuite();

    // Builds the page view of viewModel as the page host does and shows it
    // filling the window; fails the test when there is none or it has errors.
    QQuickItem* Load(QObject* viewModel);
    // Discards the view; fixtures call it before their view model goes.
    void Unload();

    // The first item in the scene (window content and popups) with that
    // object name, or null.
    [[nodiscard]] QQuickItem* Find(const char* objectName) const;
    // Like Find, but inside root only.
    [[nodiscard]] static QQuickItem* FindIn(QQuickItem* root, const char* objectName);
    [[nodiscard]] std::vector<QQuickItem*> FindAll(const char* objectName) const;
    // Fails the test when the item is missing.
    QQuickItem* Get(const char* objectName) const;

    // A left click in the middle of the item.
    void Click(QQuickItem* item);
    // Gives the item the keyboard focus and types text (or presses key).
    void Type(QQuickItem* item, const QString& text);
    void PressKey(QQuickItem* item, int key);

    // The scene after its next frame.
    QImage Grab();
    // Saves the scene as <dir>/<name>.png when QUORVEX_SCREENSHOT_DIR is set.
    void SaveScreenshot(const QString& name);

    // Lets the requests under way end and their results reach the scene,
    // then renders a frame, which runs every pending polish (layouts).
    void Settle();

    [[nodiscard]] static QString Text(const QQuickItem* item);
    [[nodiscard]] static QColor ColorOf(const QObject* item, const char* property = "color");
    // Whether the item and all its parents are visible.
    [[nodiscard]] static bool Shown(const QQuickItem* item) { return item != nullptr && item->isVisible(); }

    [[nodiscard]] QString TempPath(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QQmlEngine engine;
    QQuickWindow window;

private:
    [[nodiscard]] QQuickItem* SceneRoot() const;

    std::unique_ptr<QQuickItem> view_;
};

} // namespace Quorvex::Testing
