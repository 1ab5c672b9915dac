#pragma once

// Common ground of the settings-page view tests: the real SettingsView in a
// Qt Quick window (offscreen, software scene graph), bound to a real
// SettingsViewModel whose API client talks to the scripted server fixture
// (routes by verb and exact path). Helpers find items by object name and act on them as
// a user would: clicks with the mouse, typing with the keyboard.

#include "app/services/AppSettings.h"
#include "app/shell/ThemeChoices.h"
#include "app/style/Theme.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "core/model/MailSettings.h"
#include "core/model/ServerSettings.h"
#include "tests/support/client/ScriptedServerTest.h"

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

// The groups the scripted server holds until a test routes other replies.
Core::ServerSettings StoredServerSettings();
Core::MailSettings StoredMailSettings();
inline constexpr const char* StoredServerInfo = "Print host 4.2 on node-7";

// Members are public so the tables of cases can act on the fixture.
class SettingsViewTest : public ScriptedServerTest {
public:
    SettingsViewTest();
    ~SettingsViewTest() override;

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

    AppSettings settings;
    ThemeChoices themes;
    std::unique_ptr<SettingsViewModel> page;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace Quorvex::Testing
