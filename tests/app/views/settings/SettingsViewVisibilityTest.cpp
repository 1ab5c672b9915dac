// What shows follows the view model's flags: the further settings, the
// second mode's field, the mail fields and test button, the external
// target's mode stacks, account fields and notice, the busy indicator and
// the three pairs of result boxes. Hidden fields keep their values.

#include "tests/app/views/settings/SettingsViewTest.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Quorvex::Testing {
namespace {

using Page = SettingsViewModel;

struct VisibilityCase {
    const char* Condition;
    std::function<void(Page&, bool)> Set;
    // What shows while the condition holds, and what shows while it does
    // not; each is hidden in the other state unless listed there too.
    std::vector<QString> ShownWhenTrue;
    std::vector<QString> ShownWhenFalse;
};

TEST_F(SettingsViewTest, VisibilityFollowsTheFlags)
{
    ASSERT_NE(view, nullptr);
    const VisibilityCase cases[] = {
        {"further settings", [](Page& p, bool on) { p.SetServerViewToggle(on); }, {"furtherSettings"}, {}},
        {"second server mode",
         [](Page& p, bool on) { p.SetServerMode(on ? Page::SecondServerMode : Page::FirstServerMode); },
         {"inboxField"},
         {}},
        {"mail on",
         [](Page& p, bool on) { p.SetMailEnabled(on); },
         {"mailFields", "testMailButton", "saveMailButton"},
         {"saveMailButton"}},
        {"default target mode",
         [](Page& p, bool on) { p.SetIsDefaultTargetMode(on); },
         {"defaultModeFields", "createIfMissingCheck"},
         {"alternateModeFields", "trustCertificateCheck", "createIfMissingCheck"}},
        {"account log-on (second target mode)",
         [](Page& p, bool on) {
             p.SetIsAlternateTargetMode(true);
             p.SetTargetUseAccountLogin(on);
         },
         {"accountFields"},
         {}},
        {"server asks for a choice", [](Page& p, bool on) { p.SetIsApplyingTarget(on); }, {"noticeBox"}, {}},
        {"busy", [](Page& p, bool on) { p.SetIsBusy(on); }, {"busyIndicator"}, {}},
    };
    const auto listed = [](const std::vector<QString>& names, const QString& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Condition);
        for (const bool on : {true, false, true}) {
            SCOPED_TRACE(on);
            c.Set(*page, on);
            Polish();
            const auto& shown = on ? c.ShownWhenTrue : c.ShownWhenFalse;
            const auto& other = on ? c.ShownWhenFalse : c.ShownWhenTrue;
            for (const auto& name : shown) {
                EXPECT_TRUE(Shown(name)) << name.toStdString();
            }
            for (const auto& name : other) {
                if (!listed(shown, name)) {
                    EXPECT_FALSE(Shown(name)) << name.toStdString();
                }
            }
        }
    }
}

TEST_F(SettingsViewTest, HiddenFieldsKeepTheirValues)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    page->SetMailEnabled(true);
    Polish();
    TypeInto("smtpHostField", "relay.typed.local");
    Click("mailDisabledRadio");
    EXPECT_FALSE(Shown("mailFields"));
    EXPECT_FALSE(Shown("testMailButton"));
    EXPECT_TRUE(Shown("saveMailButton"));
    Click("mailEnabledRadio");
    EXPECT_TRUE(Shown("mailFields"));
    EXPECT_EQ(TextOf("smtpHostField"), "relay.typed.local");
    EXPECT_EQ(page->SmtpHost(), "relay.typed.local");

    page->SetIsAlternateTargetMode(true);
    page->SetTargetUseAccountLogin(true);
    Polish();
    TypeInto("targetUserNameField", "svc-archive");
    Click("integratedLoginRadio");
    EXPECT_FALSE(Shown("accountFields"));
    EXPECT_EQ(page->TargetUserName(), "svc-archive");
    EXPECT_EQ(page->BuildExternalTargetSettings().UserName, "svc-archive") << "still sent";
}

struct BoxCase {
    const char* Group;
    const char* Boxes;
    std::function<void(Page&, const QString&, bool)> Report;
};

TEST_F(SettingsViewTest, EachResultLineShowsOneBoxWithItsText)
{
    ASSERT_NE(view, nullptr);
    const BoxCase cases[] = {
        {"server", "serverResult", [](Page& p, const QString& t, bool ok) { p.SetServerResult(t, ok); }},
        {"mail", "mailResult", [](Page& p, const QString& t, bool ok) { p.SetMailResult(t, ok); }},
        {"page", "pageStatus", [](Page& p, const QString& t, bool ok) { p.SetStatus(t, !ok); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Group);
        QQuickItem* boxes = Find(c.Boxes);
        ASSERT_NE(boxes, nullptr);
        auto* success = qvariant_cast<QQuickItem*>(boxes->property("successBox"));
        auto* failure = qvariant_cast<QQuickItem*>(boxes->property("errorBox"));
        ASSERT_NE(success, nullptr);
        ASSERT_NE(failure, nullptr);

        c.Report(*page, "It went through.", true);
        Polish();
        EXPECT_TRUE(success->isVisible());
        EXPECT_FALSE(failure->isVisible());
        EXPECT_EQ(success->property("text").toString(), "It went through.");

        c.Report(*page, "It did not.", false);
        Polish();
        EXPECT_FALSE(success->isVisible());
        EXPECT_TRUE(failure->isVisible());
        EXPECT_EQ(failure->property("text").toString(), "It did not.");
    }
    // The page's own boxes sit at the foot of the external-target card,
    // wherever the command started.
    EXPECT_TRUE(Find("targetCard")->isAncestorOf(Find("pageStatus")));
}

} // namespace
} // namespace Quorvex::Testing
