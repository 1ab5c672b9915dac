// Every button of the page runs its command: the server receives the
// request with what the page shows, and the reply's outcome shows in the
// result line of the card (server and mail groups) or in the page's status
// boxes at the foot of the page (connection and external target). The busy
// indicator shows while a command of the status line runs, and a button is
// unavailable while its command runs.

#include "tests/app/views/settings/SettingsViewTest.h"

#include <functional>

namespace Quorvex::Testing {
namespace {

using Page = SettingsViewModel;

struct CommandCase {
    const char* Button;
    std::function<void(SettingsViewTest&)> Prepare;
    QByteArray Method;
    QByteArray Path;
    ScriptedReply Reply;
    // Where the outcome shows: the result boxes and which of the two.
    const char* Boxes;
    bool Success;
    std::function<QString()> Expected;
    // What the request must carry (checked on its JSON body).
    std::function<void(const RecordedRequest&)> CheckRequest;
    // What else the outcome shows.
    std::function<void(SettingsViewTest&)> Then = [](SettingsViewTest&) {};
};

TEST_F(SettingsViewTest, EveryButtonReachesTheServerAndShowsTheOutcome)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    const CommandCase cases[] = {
        {"testServerButton", [](SettingsViewTest& t) { t.TypeInto("serverText3Field", "typed-host"); }, "POST",
         Paths::ServerSettingsTest, ScriptedReply::Json(R"({"ok":true,"message":"The print host answered."})"),
         "serverResult", true, [] { return QStringLiteral("The print host answered."); },
         [](const RecordedRequest& r) { EXPECT_EQ(r.BodyJson().at("text3"), "typed-host"); }},
        {"saveServerButton", [](SettingsViewTest&) {}, "PUT", Paths::ServerSettings, ScriptedReply::Json("", 204),
         "serverResult", true,
         // The reload after the save brings the stored group, which is off.
         [] { return QStringLiteral("Server settings saved. The group is switched off."); },
         [](const RecordedRequest&) {}},
        {"testMailButton",
         [](SettingsViewTest& t) {
             auto& test = t;
             test.page->SetMailEnabled(true);
             test.TypeInto("testMailRecipientField", "ops@corp.local");
         },
         "POST", Paths::TestMail, ScriptedReply::Json(R"({"ok":false,"message":"Relay refused."})"), "mailResult",
         false, [] { return QStringLiteral("Relay refused."); },
         [](const RecordedRequest& r) { EXPECT_EQ(r.BodyJson().at("recipient"), "ops@corp.local"); }},
        {"saveMailButton", [](SettingsViewTest&) {}, "PUT", Paths::MailSettings, ScriptedReply::Json("", 204),
         "mailResult", true,
         // The stored mail group is on.
         [] { return QStringLiteral("Mail settings saved. Mail delivery is on."); }, [](const RecordedRequest&) {}},
        {"testTargetButton", [](SettingsViewTest& t) { t.TypeInto("targetAddressField", "https://archive.local/q"); },
         "POST", Paths::TargetTest,
         ScriptedReply::Json(R"({"ok":false,"message":"The target holds data.","secondCheck":true})"), "pageStatus",
         false,
         [] { return QStringLiteral("The target holds data. Choose one of the two options below, then apply again."); },
         [](const RecordedRequest& r) { EXPECT_EQ(r.BodyJson().at("address"), "https://archive.local/q"); },
         // The server asks for a choice: the notice shows.
         [](SettingsViewTest& t) { EXPECT_TRUE(t.Shown("noticeBox")); }},
        {"applyTargetButton", [](SettingsViewTest&) {}, "POST", Paths::TargetApply,
         ScriptedReply::Json(R"({"ok":true,"message":"The target is set up."})"), "pageStatus", true,
         [] { return QStringLiteral("The target is set up."); }, [](const RecordedRequest&) {},
         // A successful apply clears the choice.
         [](SettingsViewTest& t) { EXPECT_FALSE(t.Shown("noticeBox")); }},
        {"connectButton",
         [](SettingsViewTest& t) {
             auto& test = t;
             test.TypeInto("serverUrlField", "  " + test.server.Url() + " ");
         },
         // Its outcome shows beside its button, in the connection card.
         "GET", Paths::Status, ScriptedReply::Json(R"({"serviceRunning":true,"version":"4.2"})"), "connectionResult",
         true, [this] { return QStringLiteral("Connected to ") + server.Url() + QStringLiteral(" (4.2)."); },
         [](const RecordedRequest&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        Route(c.Method, c.Path, c.Reply);
        c.Prepare(*this);
        Polish();
        const auto before = RequestsTo(c.Method, c.Path).size();
        Click(c.Button);
        WaitFor([&] { return RequestsTo(c.Method, c.Path).size() > before; }, "the request");
        c.CheckRequest(RequestsTo(c.Method, c.Path).back());

        QQuickItem* boxes = Find(c.Boxes);
        ASSERT_NE(boxes, nullptr);
        auto* shown = qvariant_cast<QQuickItem*>(boxes->property(c.Success ? "successBox" : "errorBox"));
        auto* other = qvariant_cast<QQuickItem*>(boxes->property(c.Success ? "errorBox" : "successBox"));
        const QString expected = c.Expected();
        WaitFor(
            [&] {
                Polish();
                return shown->isVisible() && shown->property("text").toString() == expected;
            },
            "the outcome");
        EXPECT_EQ(shown->property("text").toString(), expected);
        EXPECT_FALSE(other->isVisible());
        c.Then(*this);
    }
}

TEST_F(SettingsViewTest, TheBusyIndicatorShowsWhileAStatusLineCommandRuns)
{
    ASSERT_NE(view, nullptr);
    const struct {
        const char* Button;
        QByteArray Method;
        QByteArray Path;
    } cases[] = {
        {"testTargetButton", "POST", Paths::TargetTest},
        {"applyTargetButton", "POST", Paths::TargetApply},
        {"connectButton", "GET", Paths::Status},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        // The server holds the request until the test has seen the command
        // running, then fails it.
        Route(c.Method, c.Path, ScriptedReply::NoAnswer());
        Click(c.Button);
        WaitFor(
            [&] {
                Polish();
                return Shown("busyIndicator");
            },
            "the busy indicator");
        EXPECT_TRUE(Find("busyIndicator")->property("indeterminate").toBool());
        EXPECT_FALSE(Find(c.Button)->isEnabled()) << "a running command does not start twice";
        WaitFor([&] { return server.HeldCount() > 0; }, "the request");
        EXPECT_EQ(server.AnswerHeld(ScriptedReply::Text("The service is restarting.", 503)), 1);
        WaitFor(
            [&] {
                Polish();
                return !Shown("busyIndicator");
            },
            "the end of the run");
        EXPECT_TRUE(Find(c.Button)->isEnabled());
        auto* failure = qvariant_cast<QQuickItem*>(Find("pageStatus")->property("errorBox"));
        EXPECT_TRUE(failure->isVisible());
        EXPECT_EQ(failure->property("text").toString(), page->StatusMessage());
    }
}

} // namespace
} // namespace Quorvex::Testing
