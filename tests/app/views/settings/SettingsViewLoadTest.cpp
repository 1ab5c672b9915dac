// What the page shows before and after its load: the server's groups in
// their fields (passwords never), the server information or the load's
// error, the theme list with the theme in use framed, and the page frame.

#include "tests/app/views/settings/SettingsViewTest.h"

#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/PageTitles.h"

#include <QQuickItem>

namespace Quorvex::Testing {
namespace {

// One control, found by its object name, and the text it must show.
struct ShownText {
    const char* ObjectName;
    QString Expected;
};

// The stored values differ from the page's defaults, for example port 9000 against 8471, so a
// match shows that the load filled the field.
TEST_F(SettingsViewTest, ShowsTheGroupsTheServerSent)
{
    ASSERT_NE(view, nullptr);
    ShowPage();
    // A new page hides the further settings, and the load does not open them; the check of the
    // inbox field below needs them open.
    page->SetServerViewToggle(true);
    Polish();

    // Numbers are compared as text, so "9000" also rules out a digit separator. The password
    // fields stay empty and only their hints tell that a password is stored.
    const ShownText texts[] = {
        {"serverInfoText", StoredServerInfo},
        {"serverUrlField", server.Url()},
        {"apiKeyField", ""},
        {"serverText3Field", "host-7.corp"},
        {"serverPortField", "9000"},
        {"serverInstanceField", "INSTANCE-7"},
        {"serverUserNameField", "svc-print"},
        {"serverPasswordField", ""},
        {"serverPasswordHint",
         QStringLiteral("The server holds a password. It is never shown; type a new one to replace it.")},
        {"serverText11Field", "retry=3"},
        {"pollIntervalField", "30"},
        {"maxLinesField", "72"},
        {"serverText10Field", "/srv/archive"},
        {"codePageField", "1252"},
        {"serverText9Field", "Q*"},
        {"serverText8Field", "/srv/inbox"},
        {"smtpHostField", "mail.corp.local"},
        {"smtpPortField", "25"},
        {"smtpUserNameField", "mailer"},
        {"smtpPasswordField", ""},
        {"smtpPasswordHint",
         QStringLiteral("The server holds a password. It is never shown; type a new one to replace it.")},
        {"senderAddressField", "noreply@corp.local"},
        {"senderNameField", "Print Service"},
        {"maxAttachmentField", "10"},
        {"testMailRecipientField", ""},
        {"targetAddressField", ""},
    };
    // A mismatch does not stop the loop, so one run reports every wrong field, each by its name.
    for (const auto& [name, expected] : texts) {
        EXPECT_EQ(TextOf(name), expected) << name;
    }
    EXPECT_EQ(Find("serverModeCombo")->property("currentText").toString(), SettingsViewModel::SecondServerMode);
    EXPECT_TRUE(Shown("inboxField")) << "the second mode shows its field";

    // The stored flags: the server group off, mail on without TLS.
    EXPECT_FALSE(CheckedOf("serverEnabledRadio"));
    // These flags are the reverse of a new page, where the server group is on and mail is off, so
    // they too must come from the load.
    EXPECT_TRUE(CheckedOf("serverDisabledRadio"));
    EXPECT_TRUE(CheckedOf("mailEnabledRadio"));
    EXPECT_FALSE(CheckedOf("mailDisabledRadio"));
    EXPECT_FALSE(CheckedOf("smtpUseTlsCheck"));
    EXPECT_TRUE(Shown("mailFields"));
}

// Leaves out ShowPage, so what is read here comes from the view model's starting values and not
// from a reply.
TEST_F(SettingsViewTest, BeforeTheLoadShowsThePageDefaults)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf("serverInfoText"), QStringLiteral("Server information has not been loaded yet."));
    EXPECT_EQ(TextOf("serverPortField"), "8471");
    EXPECT_EQ(TextOf("serverInstanceField"), SettingsViewModel::DefaultInstanceName);
    EXPECT_EQ(TextOf("targetNameField"), SettingsViewModel::DefaultTargetName);
    // One button of each pair is enough here; that the other one is then unchecked is covered by
    // the edit tests.
    EXPECT_TRUE(CheckedOf("serverEnabledRadio"));
    EXPECT_TRUE(CheckedOf("mailDisabledRadio"));
    EXPECT_TRUE(CheckedOf("defaultModeRadio"));
    EXPECT_TRUE(CheckedOf("createIfMissingCheck"));
    EXPECT_FALSE(CheckedOf("serverViewToggle"));
    EXPECT_FALSE(Shown("furtherSettings")) << "a new page hides the further settings";
    EXPECT_FALSE(Shown("inboxField"));
    EXPECT_FALSE(Shown("mailFields"));
    EXPECT_FALSE(Shown("noticeBox"));
    EXPECT_FALSE(Shown("busyIndicator"));
    // The result lines take no part in the page until a command has an outcome to show.
    EXPECT_FALSE(Shown("serverResult"));
    EXPECT_FALSE(Shown("mailResult"));
    EXPECT_FALSE(Shown("pageStatus"));
    EXPECT_FALSE(Shown("serverPasswordHint")) << "no hint before the server said anything";
}

// Compares with the shared title instead of a literal, so a renamed page needs no change here. Of
// the hint only its presence is checked, which leaves its wording free.
TEST_F(SettingsViewTest, TheTitleIsTheNavigationTitle)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf("pageTitle"), PageTitles::Settings());
    EXPECT_FALSE(TextOf("pageHint").isEmpty());
}

TEST_F(SettingsViewTest, AFailedLoadShowsItsErrorAsTheServerInformation)
{
    ASSERT_NE(view, nullptr);
    // Must be set before ShowPage, which starts the load that sends this request.
    Route("GET", Paths::ServerInfo, ScriptedReply::Json(R"({"error":"The host table is locked."})", 500));
    ShowPage();

    QQuickItem* info = Find("serverInfoText");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TextOf("serverInfoText"), page->ServerInfoText());
    // Looks for the server's message inside the text, so the page may put words of its own around
    // it.
    EXPECT_TRUE(page->ServerInfoText().contains("The host table is locked.")) << page->ServerInfoText().toStdString();
    // The error uses the ordinary text colour, because it stands in the place of the information.
    EXPECT_EQ(info->property("color").value<QColor>(), Theme::Instance()->TextPrimaryBrush());
    // A long error wraps inside its card instead of running past it.
    page->SetServerInfoText(QString("The server could not be reached. ").repeated(12));
    // Wrapping changes the height only once the layout has run, and the checks below read that
    // height.
    Polish();
    QQuickItem* card = Find("serverInfoCard");
    ASSERT_NE(card, nullptr);
    // More than twice the font size means more than one line: with a 14 pixel font the text must
    // be taller than 28, which a single line does not reach.
    EXPECT_GT(info->height(), 2 * info->property("font").value<QFont>().pixelSize());
    // Maps the text's right edge into the card's own coordinates, so margins and containers in
    // between are counted.
    EXPECT_LE(info->mapToItem(card, QPointF(info->width(), 0)).x(), card->width());
}

TEST_F(SettingsViewTest, ListsEveryThemeAndFramesTheOneInUse)
{
    ASSERT_NE(view, nullptr);
    const auto& themes = ThemeCatalog::Themes();
    for (ColorTheme* theme : themes) {
        SCOPED_TRACE(theme->Name().toStdString());
        // The object name is built from Name(), while the label shows DisplayName(); the two need
        // not be equal.
        QQuickItem* swatch = Find("themeSwatch_" + theme->Name());
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(FindIn(swatch, "swatchName")->property("text").toString(), theme->DisplayName());
        EXPECT_EQ(FindIn(swatch, "swatchPane")->property("color").value<QColor>(), theme->PanePreviewBrush());
        EXPECT_EQ(FindIn(swatch, "swatchAccent")->property("color").value<QColor>(), theme->AccentPreviewBrush());
        EXPECT_EQ(FindIn(swatch, "swatchCard")->property("color").value<QColor>(), theme->SurfacePreviewBrush());
        // The border is an object of its own within the rectangle, so its colour takes two steps:
        // first the object, then the colour.
        const QColor frame =
            FindIn(swatch, "swatchFrame")->property("border").value<QObject*>()->property("color").value<QColor>();
        // Compares pointers: the selected theme is expected to be the very object the catalogue
        // lists, not an equal copy.
        if (theme == page->SelectedTheme()) {
            EXPECT_EQ(frame, Theme::Instance()->AccentBrush());
        } else {
            // The frame item exists on every swatch and is merely transparent when its theme is
            // not in use, so the alpha is what tells them apart.
            EXPECT_EQ(frame.alpha(), 0) << "only the theme in use is framed";
        }
    }
}

} // namespace
} // namespace Quorvex::Testing
