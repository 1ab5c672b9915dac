#pragma once

// The common ground of the page-view tests: a page view built from the QML
// module in a real (offscreen, software-rendered) Qt Quick window, its view
// model talking to a scripted server on the loopback interface, and helpers
// to find items by object name, click them and type into them.

#include "app/services/ApiClient.h"
#include "app/services/FileDialogs.h"
#include "core/foundation/Json.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RouteTable.h"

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

class ViewTest : public ::testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;

    static void SetUpTestSuite();

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Requests with this verb whose path starts with pathPrefix get the
    // responder's reply; a later route wins. Unrouted requests get a 404.
    void Route(const QByteArray& method, const QByteArray& pathPrefix, Responder responder);
    void Route(const QByteArray& method, const QByteArray& pathPrefix, const ScriptedReply& reply);
    template <class T>
    void RouteJson(const QByteArray& method, const QByteArray& pathPrefix, const T& value)
    {
        Route(method, pathPrefix, ScriptedReply::Json(Core::ToJson(value)));
    }
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method,
                                                          const QByteArray& pathPrefix) const;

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

    // Runs the event loop until the condition holds; fails the test when it
    // does not within the deadline.
    void WaitFor(const std::function<bool()>& condition, const char* what);
    static void Settle() { ProcessEventsFor(100ms); }

    [[nodiscard]] static QString Text(const QQuickItem* item);
    [[nodiscard]] static QColor ColorOf(const QObject* item, const char* property = "color");
    // Whether the item and all its parents are visible.
    [[nodiscard]] static bool Shown(const QQuickItem* item) { return item != nullptr && item->isVisible(); }

    template <class T>
    T Run(QCoro::Task<T> task)
    {
        return AwaitTask(std::move(task));
    }

    // The file pickers' answers: a path, or none to cancel; and what they were asked.
    std::optional<QString> saveChoice;
    std::vector<FileDialogs::SaveRequest> saveRequests;
    std::optional<QString> openChoice;
    std::vector<FileDialogs::OpenRequest> openRequests;
    [[nodiscard]] QString TempPath(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    LoopbackServer server;
    ApiClient api;
    QQmlEngine engine;
    QQuickWindow window;

private:
    ScriptedReply Answer(const RecordedRequest& request) const;
    [[nodiscard]] QQuickItem* SceneRoot() const;

    RouteTable routes_{RouteTable::PathMatch::Prefix};
    std::unique_ptr<QQuickItem> view_;
};

} // namespace Quorvex::Testing
