#pragma once

// Common ground of the settings-page view tests: the real SettingsView in a
// Qt Quick window (offscreen, software scene graph), bound to a real
// SettingsViewModel whose API client talks to a scripted server on the
// loopback interface. Helpers find items by object name and act on them as
// a user would: clicks with the mouse, typing with the keyboard.

#include "app/services/ApiClient.h"
#include "app/shell/Theme.h"
#include "app/shell/ThemeChoices.h"
#include "app/services/AppSettings.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "core/model/Json.h"
#include "core/model/MailSettings.h"
#include "core/model/ServerSettings.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Testing {

// Paths of the server's interface as the client sends them.
namespace SettingsPaths {
inline const QByteArray Status = "/api/status";
inline const QByteArray ServerInfo = "/api/host-info";
inline const QByteArray ServerSettings = "/api/settings/connection";
inline const QByteArray ServerSettingsTest = "/api/settings/connection/verify";
inline const QByteArray MailSettings = "/api/settings/mail-server";
inline const QByteArray TestMail = "/api/settings/mail-server/verify";
inline const QByteArray TargetTest = "/api/ext-target/check";
inline const QByteArray TargetApply = "/api/ext-target/commit";
} // namespace SettingsPaths

// The groups the scripted server holds until a test routes other replies.
Core::ServerSettings StoredServerSettings();
Core::MailSettings StoredMailSettings();
inline constexpr const char* StoredServerInfo = "Print host 4.2 on node-7";

// Members are public so the tables of cases can act on the fixture.
class SettingsViewTest : public ::testing::Test {
public:
    SettingsViewTest();
    ~SettingsViewTest() override;

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Requests with this verb and path (query aside) get the responder's
    // reply; a later route wins; unrouted requests get a 404.
    void Route(const QByteArray& method, const QByteArray& path, Responder responder);
    void Route(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply);
    template <class T>
    void RouteJson(const QByteArray& method, const QByteArray& path, const T& value)
    {
        Route(method, path, ScriptedReply::Json(Core::ToJson(value)));
    }
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const QByteArray& method, const QByteArray& path) const;

    // Shows the page as the shell does: runs the page's load to its end.
    void ShowPage();

    // The item with this object name in the page; fails the test (and
    // returns null) when there is none. Searches the visual tree, delegates
    // included.
    [[nodiscard]] QQuickItem* Find(const QString& objectName) const;
    [[nodiscard]] static QQuickItem* FindIn(QQuickItem* root, const QString& objectName);

    // Lets the window lay out what changed.
    void Polish();
    // Scrolls the page so the item is inside the window.
    void ScrollTo(QQuickItem* item);
    // A left click in the middle of the item, as the user makes it.
    void Click(QQuickItem* item);
    void Click(const QString& objectName) { Click(Find(objectName)); }
    // Focuses a text field, selects all of its text and types over it.
    void TypeInto(const QString& objectName, const QString& text);

    // Whether the item is shown (its own flag and all its parents').
    [[nodiscard]] bool Shown(const QString& objectName) const;
    [[nodiscard]] QString TextOf(const QString& objectName) const;
    [[nodiscard]] bool CheckedOf(const QString& objectName) const;
    // The page as drawn now.
    [[nodiscard]] QImage Grab();

    void WaitFor(const std::function<bool()>& condition, const char* what);

    QTemporaryDir dataHome;
    LoopbackServer server;
    ApiClient api;
    AppSettings settings;
    ThemeChoices themes;
    std::unique_ptr<SettingsViewModel> page;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;

private:
    [[nodiscard]] ScriptedReply Answer(const RecordedRequest& request) const;

    RouteTable routes_{RouteTable::PathMatch::Exact};
    std::optional<QByteArray> previousDataHome_;
    QString previousServerUrl_;
};

} // namespace Quorvex::Testing
