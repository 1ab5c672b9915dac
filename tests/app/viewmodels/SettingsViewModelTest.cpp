// The settings page against the loopback server: the connection save, the
// colour theme, the load with its write-only passwords, the radio pairs, the
// two result lines and the external target's notice and details text.

#include "app/viewmodels/SettingsViewModel.h"
#include "app/services/AppSettings.h"
#include "app/shell/ThemeChoices.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/ShownText.h"
#include "core/model/ServerInfo.h"
#include "tests/app/viewmodels/ViewModelTest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

Core::ServerSettings StoredServerSettings()
{
    return Core::ServerSettings {.Enabled = false,
                                 .InstanceName = "INSTANCE-7",
                                 .Text3 = "t3",
                                 .Port = 9000,
                                 .UserName = "svc",
                                 .Password = "s3cret",
                                 .HasPassword = true,
                                 .Text8 = "t8",
                                 .Text9 = "t9",
                                 .Text10 = "t10",
                                 .Text11 = "t11",
                                 .PollIntervalSeconds = 30,
                                 .MaxLinesPerPage = 72,
                                 .Mode = SettingsViewModel::SecondServerMode.toStdString(),
                                 .CodePage = 1252};
}

// The password text is filled while HasPassword is false, so a hint derived from the text instead
// of the flag would show. Port, TLS, sender and the enabled state also differ from what the page
// starts with.
Core::MailSettings StoredMailSettings()
{
    return Core::MailSettings {.Enabled = true,
                               .SmtpHost = "mail.corp.local",
                               .SmtpPort = 25,
                               .UseTls = false,
                               .UserName = "mailer",
                               .Password = "hidden",
                               .HasPassword = false,
                               .SenderAddress = "noreply@corp.local",
                               .SenderName = "Print Service",
                               .MaxAttachmentMegabytes = 10};
}

// secondCheck has three states that the page tells apart: missing, false and true. A null details
// pointer means a reply without figures, which is not the same as figures of zero.
Core::OperationResult Result(bool ok, const char* message, std::optional<bool> secondCheck = std::nullopt,
                             std::shared_ptr<const std::map<std::string, std::int32_t>> details = nullptr)
{
    return Core::OperationResult {ok, message, std::nullopt, secondCheck, std::move(details)};
}

class SettingsViewModelTest : public ViewModelTest {
protected:
    SettingsViewModelTest()
    {
        // Must come before the page is built, because the page takes its address field from the
        // settings at construction.
        settings.ServerUrl = server.UrlText();
        page = std::make_unique<SettingsViewModel>(api, settings, themes);
        // These routes let a load and both saves succeed. A test that needs another outcome routes
        // the same path again, and the later reply is the one served.
        Route("GET", Paths::ServerInfo, ScriptedReply::Json(R"({"summary":"Print host 4.2 on node-1"})"));
        RouteJson("GET", Paths::ServerSettings, StoredServerSettings());
        RouteJson("GET", Paths::MailSettings, StoredMailSettings());
        Route("PUT", Paths::ServerSettings, ScriptedReply::Json("", 204));
        Route("PUT", Paths::MailSettings, ScriptedReply::Json("", 204));
    }

    // Makes the settings file impossible to write: a folder stands where
    // the settings folder or the file should be.
    void BlockSettingsFile()
    {
        // A file already standing at this path would make mkpath fail, so it is removed first.
        // mkpath then creates a folder under the file's own name, along with missing parents.
        const auto file = QString::fromStdString(AppSettings::SettingsFilePath());
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file));
        // Shows that saving really fails before a test builds on it. ASSERT macros return from
        // this helper only, which is also why it returns void.
        ASSERT_THROW(AppSettings().Save(), std::exception);
    }

    [[nodiscard]] bool SettingsFileExists() const
    {
        return QFile::exists(QString::fromStdString(AppSettings::SettingsFilePath()));
    }

    // The page works on this object itself, not on a copy: tests read here what a command stored.
    AppSettings settings;
    ThemeChoices themes;
    // Declared last, so it is destroyed before the settings and themes it was built with.
    std::unique_ptr<SettingsViewModel> page;
};

TEST_F(SettingsViewModelTest, StartsWithTheSettingsAndTheFixedDefaults)
{
    AppSettings saved;
    // Theme 0 is what an unknown name falls back to, so a saved name that was ignored would show
    // up as theme 0 instead of 7.
    saved.ThemeName = ThemeCatalog::Themes().at(7)->Name().toStdString();
    saved.ApiKey = "key-1";
    SettingsViewModel fresh(api, saved, themes);

    EXPECT_EQ(fresh.SelectedTheme(), ThemeCatalog::Themes().at(7));
    EXPECT_EQ(fresh.ServerUrl(), QString::fromStdString(saved.ServerUrl));
    EXPECT_EQ(fresh.ApiKey(), "key-1");
    EXPECT_EQ(page->ApiKey(), "") << "no key shows as an empty field";
    EXPECT_EQ(fresh.Themes().size(), ThemeCatalog::ThemeCount);

    // A name that matches no theme selects the first one instead of leaving none selected.
    saved.ThemeName = "no such theme";
    EXPECT_EQ(SettingsViewModel(api, saved, themes).SelectedTheme(), ThemeCatalog::Themes().at(0));

    // From here on the page is the fixture's, built from settings with no saved theme or key and
    // never loaded, so these are the values a person sees before the server has answered.
    EXPECT_TRUE(page->ServerEnabled());
    EXPECT_EQ(page->ServerPort(), 8471);
    EXPECT_EQ(page->ServerCodePage(), 37);
    EXPECT_EQ(page->PollIntervalSeconds(), 10);
    EXPECT_EQ(page->MaxLinesPerPage(), 66);
    // Several texts are pinned by their length alone, so a changed length fails here but a changed
    // wording of equal length does not.
    EXPECT_EQ(page->ServerInstanceName().size(), 10);
    EXPECT_EQ(page->ServerText8().size(), 24);
    EXPECT_EQ(page->ServerText10().size(), 26);
    EXPECT_EQ(page->ServerModeOptions(),
              (QStringList {SettingsViewModel::FirstServerMode, SettingsViewModel::SecondServerMode}));
    // The checks on the mode compare against these same constants, so their lengths are pinned
    // separately.
    EXPECT_EQ(SettingsViewModel::FirstServerMode.size(), 9);
    EXPECT_EQ(SettingsViewModel::SecondServerMode.size(), 4);
    EXPECT_EQ(page->ServerMode(), SettingsViewModel::FirstServerMode);
    EXPECT_FALSE(page->IsAlternateServerMode());
    EXPECT_FALSE(page->MailEnabled());
    EXPECT_EQ(page->SmtpHost().size(), 18);
    EXPECT_EQ(page->SmtpPort(), 587);
    EXPECT_TRUE(page->SmtpUseTls());
    EXPECT_EQ(page->MaxAttachmentMegabytes(), 25);
    EXPECT_EQ(page->TargetName(), "Quorvex");
    EXPECT_TRUE(page->IsDefaultTargetMode());
    EXPECT_TRUE(page->TargetUseIntegratedLogin());
    EXPECT_TRUE(page->TargetTrustCertificate());
    EXPECT_TRUE(page->TargetCreateIfMissing());
    EXPECT_EQ(page->ServerInfoText(), QStringLiteral("Server information has not been loaded yet."));
    EXPECT_FALSE(SettingsFileExists()) << "construction writes nothing";
    // Asking twice gives the same command object, so everything bound to it shares one command.
    EXPECT_EQ(page->SaveConnectionCommand(), page->SaveConnectionCommand());
}

TEST_F(SettingsViewModelTest, SavingTheConnectionTrimsStoresReconfiguresAndConnects)
{
    struct Case {
        const char* Name;
        QString TypedKey;
        std::optional<std::string> StoredKey;
    };
    // The key is trimmed before it is stored: "  secret-key  " becomes "secret-key". Three blanks
    // trim to nothing and are stored as no key at all, not as an empty one.
    const Case cases[] = {
        {"key with blanks", "  secret-key  ", "secret-key"},
        {"key of blanks only", "   ", std::nullopt},
        {"no key", "", std::nullopt},
    };
    RouteJson("GET", Paths::Status, Core::ServiceStatus {true, "4.2.1"});
    for (const auto& c : cases) {
        SetFault(ServerFault::Down); // the client starts out elsewhere
        // The blanks on both sides must be gone from the settings, the file, the client and the
        // field.
        const auto typedUrl = "  " + server.Url() + "  ";
        page->SetServerUrl(typedUrl);
        page->SetApiKey(c.TypedKey);
        // Requests pile up over the rounds, so this count is also the index of the first request
        // that this save sends.
        const auto before = server.Requests().size();

        Run(page->SaveConnectionAsync());

        EXPECT_EQ(settings.ServerUrl, server.UrlText()) << c.Name;
        EXPECT_EQ(settings.ApiKey, c.StoredKey) << c.Name;
        // Loaded anew from disk, so the check covers the written file and not just the object in
        // memory.
        const auto saved = AppSettings::Load();
        EXPECT_EQ(saved.ServerUrl, server.UrlText()) << c.Name << ": the file is written";
        EXPECT_EQ(saved.ApiKey, c.StoredKey) << c.Name;
        EXPECT_EQ(api.ServerUrlText(), server.Url()) << c.Name << ": the shared client is reconfigured";
        EXPECT_EQ(PageViewModelBase::ServerUrl(), server.Url()) << c.Name;
        EXPECT_EQ(page->ServerUrl(), server.Url()) << c.Name << ": the field shows the trimmed address";
        EXPECT_EQ(page->ApiKey(), c.TypedKey) << c.Name << ": the key field keeps what was typed";
        // Beside the connection's button, not at the foot of the page.
        EXPECT_EQ(page->ConnectionResultMessage(),
                  QStringLiteral("Connected to ") + server.Url() + QStringLiteral(" (4.2.1)."))
            << c.Name;
        EXPECT_TRUE(page->ConnectionResultOk()) << c.Name;
        EXPECT_TRUE(page->StatusMessage().isEmpty()) << c.Name;
        EXPECT_FALSE(page->IsBusy()) << c.Name;

        // Guards the index below: without a new request there would be no element at this
        // position.
        ASSERT_GT(server.Requests().size(), before) << c.Name;
        const auto& first = server.Requests()[before];
        EXPECT_EQ(first.Path(), Paths::Status) << c.Name << ": the status comes first";
        // Without a stored key the header is left out, not sent empty. The second round follows
        // one that did send a key, so it also shows that the client drops the old one.
        EXPECT_EQ(first.Header("X-Api-Key"),
                  c.StoredKey ? std::optional<QByteArray>(QByteArray::fromStdString(*c.StoredKey)) : std::nullopt)
            << c.Name;
        EXPECT_EQ(page->ServerInfoText(), "Print host 4.2 on node-1") << c.Name << ": the page reloads";
    }
}

TEST_F(SettingsViewModelTest, AnAddressThatIsNotAbsoluteIsRefusedAndNothingIsStored)
{
    // A relative address, an empty one, blanks only, a bare path, and a full address whose host
    // contains a space: each gets the same refusal.
    const QString addresses[] = {"print-host/api", "", "   ", "/api/", "http://bad host/"};
    for (const auto& address : addresses) {
        page->SetServerUrl(address);
        // A valid key is typed along with each address, to show that the two are stored together
        // or not at all.
        page->SetApiKey("key");
        Run(page->SaveConnectionAsync());

        EXPECT_EQ(page->ConnectionResultMessage(),
                  QStringLiteral("The server address must be a full address such as http://server:5080/."))
            << address.toStdString();
        EXPECT_TRUE(page->ConnectionResultFailed()) << address.toStdString();
        EXPECT_EQ(settings.ServerUrl, server.UrlText()) << address.toStdString();
        EXPECT_FALSE(settings.ApiKey.has_value()) << address.toStdString();
        EXPECT_EQ(api.ServerUrlText(), server.Url()) << address.toStdString();
        EXPECT_EQ(PageViewModelBase::ServerUrl(), server.Url()) << address.toStdString();
    }
    // Checked once after the loop, so it covers every address: no file was written and no status
    // request was sent.
    EXPECT_FALSE(SettingsFileExists());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SettingsViewModelTest, AnUnreachableServerIsStillStoredAndUsed)
{
    // The address is well formed but nothing listens there. Only the form of an address can stop a
    // save; a failed connection afterwards does not take it back.
    const auto closed = QString("http://127.0.0.1:%1/").arg(ClosedLocalPort());
    page->SetServerUrl(closed);

    Run(page->SaveConnectionAsync());

    EXPECT_EQ(settings.ServerUrl, closed.toStdString());
    EXPECT_EQ(AppSettings::Load().ServerUrl, closed.toStdString());
    EXPECT_EQ(api.ServerUrlText(), closed);
    EXPECT_EQ(PageViewModelBase::ServerUrl(), closed);
    EXPECT_TRUE(page->ConnectionResultFailed());
    // The message names the address that was tried, so a mistyped port can be seen in it.
    EXPECT_TRUE(page->ConnectionResultMessage().contains(closed)) << page->ConnectionResultMessage().toStdString();
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(SettingsViewModelTest, AConnectionThatCannotBeSavedIsNotPutInUse)
{
    // Blocked before the command runs, so the write inside it is the step that fails.
    BlockSettingsFile();
    const auto other = QString("http://127.0.0.1:%1/").arg(ClosedLocalPort());
    page->SetServerUrl(other);
    page->SetApiKey("new-key");

    Run(page->SaveConnectionAsync());

    EXPECT_TRUE(page->ConnectionResultFailed());
    EXPECT_TRUE(page->ConnectionResultMessage().startsWith(QStringLiteral("The connection was not saved: ")))
        << page->ConnectionResultMessage().toStdString();
    // The settings object, the client and the address shared by the pages must all still hold the
    // old address. That works only if nothing is left changed when writing the file fails.
    EXPECT_EQ(settings.ServerUrl, server.UrlText()) << "a later save must not store the unsaved address";
    EXPECT_FALSE(settings.ApiKey.has_value());
    EXPECT_EQ(api.ServerUrlText(), server.Url());
    EXPECT_EQ(PageViewModelBase::ServerUrl(), server.Url());
    // The command stops at the failed write: neither the status request nor the reload follows.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SettingsViewModelTest, ChoosingAThemeAppliesAndRemembersIt)
{
    auto* dark = ThemeCatalog::Themes().at(7);
    // Choosing is enough: the theme is applied, remembered in the settings and written to the file
    // with no separate save.
    page->SetSelectedTheme(dark);
    EXPECT_TRUE(Theme::Instance()->IsDark());
    EXPECT_EQ(settings.ThemeName, dark->Name().toStdString());
    EXPECT_EQ(AppSettings::Load().ThemeName, dark->Name().toStdString());

    // The choice above has just written the file, so it is replaced by a folder now to make the
    // next save fail.
    BlockSettingsFile();
    auto* light = ThemeCatalog::Themes().at(1);
    // The setter handles the failed write itself. An exception leaving it would reach whatever
    // control set the property.
    EXPECT_NO_THROW(page->SetSelectedTheme(light));
    EXPECT_FALSE(Theme::Instance()->IsDark()) << "a failed save keeps the theme applied";
    EXPECT_EQ(page->SelectedTheme(), light);
    EXPECT_TRUE(page->StatusMessage().isEmpty()) << "a theme change reports nothing";

    // A null choice must be taken without an exception; what is selected afterwards is left open
    // here.
    EXPECT_NO_THROW(page->SetSelectedTheme(nullptr));
}

TEST_F(SettingsViewModelTest, ALoadCopiesBothGroupsAndNeverShowsAStoredPassword)
{
    // The passwords and the recipient are typed before the load, because the load treats them
    // differently: it empties both passwords and leaves the recipient alone.
    page->SetServerPassword("typed before");
    page->SetSmtpPassword("typed too");
    page->SetTestMailRecipient("keep@corp.local");
    // Attached after the three setters, so it records the notifications of the load alone.
    NotificationRecorder recorder(*page);

    Run(page->LoadAsync());

    EXPECT_EQ(page->ServerInfoText(), "Print host 4.2 on node-1");
    EXPECT_FALSE(page->ServerEnabled());
    EXPECT_EQ(page->ServerInstanceName(), "INSTANCE-7");
    EXPECT_EQ(page->ServerPort(), 9000);
    EXPECT_EQ(page->ServerUserName(), "svc");
    EXPECT_EQ(page->ServerPassword(), "") << "the stored password is never shown";
    EXPECT_EQ(page->ServerPasswordHint(),
              QStringLiteral("The server holds a password. It is never shown; type a new one to replace it."));
    EXPECT_EQ(page->ServerText11(), "t11");
    EXPECT_EQ(page->PollIntervalSeconds(), 30);
    EXPECT_EQ(page->MaxLinesPerPage(), 72);
    EXPECT_TRUE(page->IsAlternateServerMode());
    EXPECT_EQ(page->ServerCodePage(), 1252);
    EXPECT_TRUE(page->MailEnabled());
    EXPECT_EQ(page->SmtpHost(), "mail.corp.local");
    EXPECT_FALSE(page->SmtpUseTls());
    EXPECT_EQ(page->SmtpPassword(), "");
    // Follows the HasPassword flag, which is false here, although the stored sample also carries a
    // password text.
    EXPECT_EQ(page->SmtpPasswordHint(), QStringLiteral("The server holds no password for this group."));
    EXPECT_EQ(page->SenderName(), "Print Service");
    EXPECT_EQ(page->TestMailRecipient(), "keep@corp.local") << "not part of the stored settings";
    EXPECT_TRUE(page->StatusMessage().isEmpty()) << "the load does not use the status line";
    EXPECT_FALSE(page->IsBusy());

    // The load turns the flag from true to false, so both names are announced. Both "changing"
    // notices come before the value changes and both "changed" notices after it, so a listener
    // never sees the pair disagree.
    EXPECT_EQ(recorder.EventsFor({"ServerEnabled", "ServerDisabled"}),
              (QStringList {"changing:ServerEnabled", "changing:ServerDisabled", "changed:ServerEnabled",
                            "changed:ServerDisabled"}));
    // The typed password was replaced by an empty one, and a bound field clears only if it is
    // told.
    EXPECT_TRUE(recorder.Events().contains("changed:ServerPassword"));

    // Saving without typing sends an empty password and never the stored flag.
    Run(page->SaveServerSettingsAsync());
    const auto puts = RequestsTo("PUT", Paths::ServerSettings);
    ASSERT_EQ(puts.size(), 1U);
    const auto body = puts[0].BodyJson();
    // The empty text means that nothing was typed. The flag goes out as false although the load
    // brought true: it is something the server reports, not something the page sets.
    EXPECT_EQ(body.at("password"), "");
    EXPECT_EQ(body.at("hasPassword"), false);
    EXPECT_EQ(body.at("instanceName"), "INSTANCE-7");
    EXPECT_EQ(body.at("mode"), SettingsViewModel::SecondServerMode.toStdString());
    // Looked up with find() because the key has to be absent; at() would throw.
    EXPECT_EQ(body.find("serverViewToggle"), body.end());
}

TEST_F(SettingsViewModelTest, AFailedLoadShowsInTheInformationLineAndStops)
{
    struct Case {
        const char* Name;
        ScriptedReply InfoReply;
        QString Expected; // empty: an error text
        bool GroupsLoaded;
    };
    // A null reply and a reply without a summary count as loaded and show "-", and the load goes
    // on to the groups. An error reply or unreadable JSON ends the load before the groups are
    // requested.
    const Case cases[] = {
        {"no information", ScriptedReply::Json("null"), QStringLiteral("-"), true},
        {"information without summary", ScriptedReply::Json(R"({"version":"4"})"), QStringLiteral("-"), true},
        {"failing information", ScriptedReply::Json(R"({"detail":"info is down"})", 503), "info is down", false},
        {"malformed information", ScriptedReply::Json(R"({"summary": )"), QString(), false},
    };
    for (const auto& c : cases) {
        // A new view model for each case, so a port loaded in an earlier round cannot pass for one
        // loaded in this round.
        SettingsViewModel fresh(api, settings, themes);
        Route("GET", Paths::ServerInfo, c.InfoReply);
        const auto groupRequests = RequestsTo("GET", Paths::ServerSettings).size();

        EXPECT_NO_THROW(Run(fresh.LoadAsync())) << c.Name;

        // An empty Expected marks the case whose text comes from the JSON parser; only its
        // beginning is checked, as the rest is the parser's wording.
        if (!c.Expected.isEmpty()) {
            EXPECT_EQ(fresh.ServerInfoText(), c.Expected) << c.Name;
        } else {
            EXPECT_TRUE(fresh.ServerInfoText().startsWith("JSON"))
                << c.Name << ": " << fresh.ServerInfoText().toStdString();
        }
        EXPECT_EQ(RequestsTo("GET", Paths::ServerSettings).size(), groupRequests + (c.GroupsLoaded ? 1 : 0)) << c.Name;
        // 9000 is the stored port and 8471 the default, so the value tells whether the group was
        // filled in.
        EXPECT_EQ(fresh.ServerPort(), c.GroupsLoaded ? 9000 : 8471) << c.Name;
    }

    SetFault(ServerFault::Down);
    Run(page->LoadAsync());
    // With no server to answer there is no detail text, so the message must at least name the
    // address.
    EXPECT_TRUE(page->ServerInfoText().contains(api.ServerUrlText())) << page->ServerInfoText().toStdString();
}

TEST_F(SettingsViewModelTest, RadioPairsWriteTheStoredFlagThroughItsSetter)
{
    struct Pair {
        const char* Flag;
        const char* Negation;
    };
    const Pair pairs[] = {
        {"ServerEnabled", "ServerDisabled"},
        {"MailEnabled", "MailDisabled"},
        {"IsDefaultTargetMode", "IsAlternateTargetMode"},
        {"TargetUseIntegratedLogin", "TargetUseAccountLogin"},
    };
    for (const auto& pair : pairs) {
        // A new view model for each pair, so its flag starts from the default and the recorder
        // sees only this pair.
        SettingsViewModel fresh(api, settings, themes);
        const bool initial = fresh.property(pair.Flag).toBool();
        ASSERT_EQ(fresh.property(pair.Negation).toBool(), !initial) << pair.Flag;
        NotificationRecorder recorder(fresh);

        // As a radio button's two-way binding writes it.
        ASSERT_TRUE(fresh.setProperty(pair.Negation, initial)) << pair.Negation;

        EXPECT_EQ(fresh.property(pair.Flag).toBool(), !initial) << pair.Flag;
        EXPECT_EQ(fresh.property(pair.Negation).toBool(), initial) << pair.Negation;
        // Taken as QString because two plain C strings cannot be joined with +.
        const QString flag = pair.Flag;
        const QString negation = pair.Negation;
        // Exactly four events: one write through the negation must not announce either name twice.
        EXPECT_EQ(recorder.Events(),
                  (QStringList {"changing:" + flag, "changing:" + negation, "changed:" + flag, "changed:" + negation}))
            << pair.Flag;

        recorder.Clear();
        // An unchanged value announces nothing, which keeps two properties bound to each other
        // from answering back and forth.
        fresh.setProperty(pair.Negation, initial); // the same choice again
        EXPECT_TRUE(recorder.Events().isEmpty()) << pair.Flag;
    }

    NotificationRecorder recorder(*page);
    // The mode is stored as a text and the alternate flag derives from it, so writing the text
    // must announce the flag as well.
    page->setProperty("ServerMode", SettingsViewModel::SecondServerMode);
    EXPECT_TRUE(page->IsAlternateServerMode());
    EXPECT_EQ(recorder.Events(),
              (QStringList {"changing:ServerMode", "changing:IsAlternateServerMode", "changed:ServerMode",
                            "changed:IsAlternateServerMode"}));
}

TEST_F(SettingsViewModelTest, TheServerTestShowsProgressThenTheServersVerdict)
{
    struct Case {
        const char* Name;
        ScriptedReply Reply;
        QString Message;
        bool Ok;
    };
    // Four of the five replies must end as a failure. The one with an empty message shows that the
    // outcome is kept in a flag of its own and not read from the text.
    const Case cases[] = {
        {"accepted", ScriptedReply::Json(R"({"ok":true,"message":"Instance reachable."})"), "Instance reachable.",
         true},
        {"refused", ScriptedReply::Json(R"({"ok":false,"message":"Log-on failed."})"), "Log-on failed.", false},
        {"refused with an empty message", ScriptedReply::Json(R"({"ok":false,"message":""})"), "", false},
        {"error reply", ScriptedReply::Json(R"({"detail":"test not possible"})", 500), "test not possible", false},
        {"null reply", ScriptedReply::Json("null"), QStringLiteral("The server sent an empty reply."), false},
    };
    // A group is sent only after a load. Without this line the test commands would be refused
    // before reaching the server.
    Run(page->LoadAsync());
    page->SetServerPassword("typed");
    for (const auto& c : cases) {
        Route("POST", Paths::ServerSettingsTest, c.Reply);
        // The task is held so that the line can be read while the reply is still outstanding; the
        // command runs up to its first wait as soon as it is called.
        auto test = page->TestServerSettingsAsync();
        EXPECT_EQ(page->ServerResultMessage(), QStringLiteral("Testing the server settings...")) << c.Name;
        // Progress counts as ok, so a failure from the round before does not colour the waiting
        // text.
        EXPECT_TRUE(page->ServerResultOk()) << c.Name;

        Run(std::move(test));

        EXPECT_EQ(page->ServerResultMessage(), c.Message) << c.Name;
        EXPECT_EQ(page->ServerResultOk(), c.Ok) << c.Name;
        EXPECT_EQ(page->ServerResultFailed(), !c.Ok) << c.Name << ": an empty text still sets a flag";
        EXPECT_TRUE(page->StatusMessage().isEmpty()) << c.Name << ": the status line is not touched";
    }
    // The last of the requests; the typed password goes along although it was never saved.
    const auto sent = RequestsTo("POST", Paths::ServerSettingsTest).back().BodyJson();
    EXPECT_EQ(sent.at("password"), "typed");
    EXPECT_EQ(sent.at("hasPassword"), false);
}

TEST_F(SettingsViewModelTest, SavingAGroupReportsTheStateTheReloadShows)
{
    // Loads the stored group, which is switched off, so the first save sends it as off and reads
    // it back as off.
    Run(page->LoadAsync());
    Run(page->SaveServerSettingsAsync());
    EXPECT_EQ(page->ServerResultMessage(), QStringLiteral("Server settings saved. The group is switched off."))
        << "the reloaded group is switched off";
    EXPECT_TRUE(page->ServerResultOk());

    auto enabled = StoredServerSettings();
    enabled.Enabled = true;
    // Only the reply to the reload changes. The page still sends the group as off, so "switched
    // on" can come only from what the server returns afterwards.
    RouteJson("GET", Paths::ServerSettings, enabled);
    Run(page->SaveServerSettingsAsync());
    EXPECT_EQ(page->ServerResultMessage(), QStringLiteral("Server settings saved. The group is switched on."));

    Run(page->SaveMailSettingsAsync());
    EXPECT_EQ(page->MailResultMessage(), QStringLiteral("Mail settings saved. Mail delivery is on."));
    auto disabled = StoredMailSettings();
    disabled.Enabled = false;
    RouteJson("GET", Paths::MailSettings, disabled);
    Run(page->SaveMailSettingsAsync());
    EXPECT_EQ(page->MailResultMessage(), QStringLiteral("Mail settings saved. Mail delivery is off."));
    EXPECT_TRUE(page->MailResultOk());
    EXPECT_TRUE(page->StatusMessage().isEmpty());

    // Now the save itself is refused, so the line shows the server's reason in place of a state.
    Route("PUT", Paths::MailSettings, ScriptedReply::Json(R"({"detail":"sender address missing"})", 400));
    Run(page->SaveMailSettingsAsync());
    EXPECT_EQ(page->MailResultMessage(), "sender address missing");
    EXPECT_TRUE(page->MailResultFailed());
    EXPECT_EQ(page->ServerResultMessage(), QStringLiteral("Server settings saved. The group is switched on."))
        << "the other line stays";
}

TEST_F(SettingsViewModelTest, TheTestMailGoesToTheTrimmedRecipientWithTheGroupAsEdited)
{
    Route("POST", Paths::TestMail, ScriptedReply::Json(R"({"ok":true,"message":"Mail sent."})"));
    Run(page->LoadAsync());
    // The edits follow the load, which would overwrite them. They are not saved: the test mail
    // carries the group as it stands on the page.
    page->SetMailEnabled(true);
    page->SetSmtpHost("relay.local");
    page->SetSmtpPassword("typed mail password");
    page->SetTestMailRecipient("  ops@corp.local  ");

    // Held for the same reason as in the server test: the progress text exists only until the
    // reply is in.
    auto send = page->SendTestMailAsync();
    EXPECT_EQ(page->MailResultMessage(), QStringLiteral("Sending a test mail..."));
    Run(std::move(send));

    EXPECT_EQ(page->MailResultMessage(), "Mail sent.");
    EXPECT_TRUE(page->MailResultOk());
    EXPECT_EQ(page->TestMailRecipient(), "  ops@corp.local  ") << "the field keeps its blanks";
    const auto body = RequestsTo("POST", Paths::TestMail).at(0).BodyJson();
    // The blanks are cut from the request only; the field itself is left as typed.
    EXPECT_EQ(body.at("recipient"), "ops@corp.local");
    // The group travels as a nested object beside the recipient, so its password and flag are
    // found under "settings".
    EXPECT_EQ(body.at("settings").at("smtpHost"), "relay.local");
    EXPECT_EQ(body.at("settings").at("password"), "typed mail password");
    EXPECT_EQ(body.at("settings").at("hasPassword"), false);
    EXPECT_TRUE(RequestsTo("PUT", Paths::MailSettings).empty()) << "a test stores nothing";

    SetFault(ServerFault::Down);
    Run(page->SendTestMailAsync());
    EXPECT_TRUE(page->MailResultFailed());
    EXPECT_TRUE(page->MailResultMessage().contains(api.ServerUrlText()));
    EXPECT_TRUE(page->StatusMessage().isEmpty());
    // No server command ran in this test, so any text here would mean that a mail command wrote to
    // the wrong line.
    EXPECT_TRUE(page->ServerResultMessage().isEmpty());
}

TEST_F(SettingsViewModelTest, TheTargetOptionSentFollowsTheTwoChoices)
{
    struct Case {
        bool First;
        bool Second;
        const char* Option;
    };
    // With both boxes ticked the first wins, and with neither the option is sent by name as
    // "None", not left out.
    const Case cases[] = {
        {true, true, "First"},
        {true, false, "First"},
        {false, true, "Second"},
        {false, false, "None"},
    };
    for (const auto& c : cases) {
        page->SetTargetOptionFirst(c.First);
        page->SetTargetOptionSecond(c.Second);
        // The settings are built and inspected directly; no request is needed to see what would be
        // sent.
        EXPECT_EQ(Core::ToJsonValue(page->BuildExternalTargetSettings()).at("option"), c.Option);
    }
    // Changes the mode only; the target name below is still the page's default and is sent all the
    // same.
    page->SetIsAlternateTargetMode(true);
    page->SetTargetPassword("pw");
    const auto json = Core::ToJsonValue(page->BuildExternalTargetSettings());
    EXPECT_EQ(json.at("mode"), "Alternate");
    EXPECT_EQ(json.at("password"), "pw");
    EXPECT_EQ(json.at("targetName"), "Quorvex");
}

TEST_F(SettingsViewModelTest, EveryTargetTestShowsOrHidesTheNoticeAnew)
{
    struct Case {
        const char* Name;
        Core::OperationResult Result;
        bool Notice;
        QString Status;
        bool Error;
    };
    // The notice needs both a refusal and a second check that is true. A false or missing check
    // leaves it hidden, whether the test succeeded or not. Only the first case gets the extra
    // sentence that points to the two options.
    const Case cases[] = {
        {"a choice is needed", Result(false, "Target exists.", true), true,
         QStringLiteral("Target exists. Choose one of the two options below, then apply again."), true},
        {"second check false", Result(true, "Target reachable.", false), false, "Target reachable.", false},
        {"second check missing", Result(true, "Target reachable."), false, "Target reachable.", false},
        {"refused without a choice", Result(false, "Address unknown."), false, "Address unknown.", true},
    };
    // All cases run on one page. The first opens the notice, so the second passes only if a new
    // result also closes it.
    for (const auto& c : cases) {
        RouteJson("POST", Paths::TargetTest, c.Result);
        Run(page->TestExternalTargetAsync());
        EXPECT_EQ(page->IsApplyingTarget(), c.Notice) << c.Name;
        EXPECT_EQ(page->StatusMessage(), c.Status) << c.Name;
        EXPECT_EQ(page->HasError(), c.Error) << c.Name;
        EXPECT_FALSE(page->IsBusy()) << c.Name;
    }
}

TEST_F(SettingsViewModelTest, ARefusedApplyShowsTheNoticeAndKeepsWhatWasTyped)
{
    // The same kind of result that opens the notice after a target test: refused, with the second
    // check true.
    RouteJson("POST", Paths::TargetApply, Result(false, "Choose first.", true));
    page->SetTargetPassword("pw");
    page->SetTargetOptionSecond(true);

    // Held so that the progress text and the busy state can be seen before the reply arrives.
    auto apply = page->ApplyExternalTargetAsync();
    EXPECT_EQ(page->StatusMessage(), QStringLiteral("Applying the external target..."));
    EXPECT_TRUE(page->IsBusy());
    Run(std::move(apply));

    EXPECT_TRUE(page->IsApplyingTarget());
    // The server's message stands alone here; the sentence about choosing an option is added by
    // the target test only.
    EXPECT_EQ(page->StatusMessage(), "Choose first.");
    EXPECT_TRUE(page->HasError());
    // The password and the option stay, so the person can correct the choice and apply again
    // without typing everything anew.
    EXPECT_EQ(page->TargetPassword(), "pw");
    EXPECT_TRUE(page->TargetOptionSecond());
    EXPECT_TRUE(RequestsTo("GET", Paths::ServerInfo).empty()) << "no reload after a refused apply";
}

TEST_F(SettingsViewModelTest, ASuccessfulApplyShowsTheFiguresAndClearsTheChoice)
{
    // The map is const and shared, as the result type asks, so it is built complete in one go.
    auto details = std::make_shared<const std::map<std::string, std::int32_t>>(std::map<std::string, std::int32_t> {
        {SettingsViewModel::DetailsKeyA.toStdString(), 3},
        {SettingsViewModel::DetailsKeyB.toStdString(), 0},
        {SettingsViewModel::DetailsKeyC.toStdString(), 12},
        {SettingsViewModel::DetailsKeyD.toStdString(), 7},
    });
    // The second check is true here as well, but the apply succeeded, and then the notice must
    // close regardless.
    RouteJson("POST", Paths::TargetApply, Result(true, "Applied.", true, details));
    // Opened by hand, so that its closing after the success can be seen.
    page->SetIsApplyingTarget(true);
    page->SetTargetOptionFirst(true);
    page->SetTargetPassword("pw");

    Run(page->ApplyExternalTargetAsync());

    // Each figure is looked up by its key and set into a fixed sentence. The 0 is still shown,
    // since only a missing key counts as an incomplete result.
    EXPECT_EQ(page->StatusMessage(),
              QStringLiteral("Applied. Routes: 3, address lists: 0, documents stored: 12, jobs moved: 7"));
    EXPECT_TRUE(page->HasSuccess());
    EXPECT_FALSE(page->IsApplyingTarget());
    EXPECT_FALSE(page->TargetOptionFirst());
    EXPECT_FALSE(page->TargetOptionSecond());
    EXPECT_EQ(page->TargetPassword(), "");
    // The page was not loaded before in this test, so the single request is the reload after the
    // apply.
    EXPECT_EQ(RequestsTo("GET", Paths::ServerInfo).size(), 1U) << "the page reloads";
    // The request still carries the option, so the choice is cleared only after it was sent.
    EXPECT_EQ(RequestsTo("POST", Paths::TargetApply).at(0).BodyJson().at("option"), "First");

    // The reply above is built from these same constants and would follow a change to them, so
    // their lengths are pinned on their own.
    EXPECT_EQ(SettingsViewModel::DetailsKeyA.size(), 6);
    EXPECT_EQ(SettingsViewModel::DetailsKeyB.size(), 13);
    EXPECT_EQ(SettingsViewModel::DetailsKeyC.size(), 16);
    EXPECT_EQ(SettingsViewModel::DetailsKeyD.size(), 10);

    // Without details the message is shown as it came, with no figures added.
    RouteJson("POST", Paths::TargetApply, Result(true, "Applied without figures."));
    Run(page->ApplyExternalTargetAsync());
    EXPECT_EQ(page->StatusMessage(), "Applied without figures.");
}

TEST_F(SettingsViewModelTest, AnApplyWhoseFiguresAreIncompleteEndsInTheStatusLine)
{
    // Holds the first of the four keys only, so composing the sentence fails at the second.
    auto details = std::make_shared<const std::map<std::string, std::int32_t>>(
        std::map<std::string, std::int32_t> {{SettingsViewModel::DetailsKeyA.toStdString(), 3}});
    // The server reports success, yet the page ends in an error because the sentence about the
    // result cannot be composed.
    RouteJson("POST", Paths::TargetApply, Result(true, "Applied.", false, details));
    page->SetTargetPassword("pw");
    page->SetTargetOptionFirst(true);

    Run(page->ApplyExternalTargetAsync());

    EXPECT_TRUE(page->HasError());
    // The line names the key that was missing, which is the next one after the key present.
    EXPECT_TRUE(page->StatusMessage().contains(SettingsViewModel::DetailsKeyB)) << page->StatusMessage().toStdString();
    // The text is composed before the password and options are cleared, so a failure there leaves
    // both as they were.
    EXPECT_EQ(page->TargetPassword(), "pw") << "the clean-up after a success does not run";
    EXPECT_TRUE(page->TargetOptionFirst());
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(SettingsViewModelTest, EveryCommandEndsInItsLineAndNeverThrows)
{
    // Each row ties a command to the line it reports in and to the way that line tells a failure,
    // so one loop can check eight commands that report in five places.
    struct Command {
        const char* Name;
        AsyncCommand* (SettingsViewModel::*Get)();
        std::function<QString(const SettingsViewModel&)> Line;
        std::function<bool(const SettingsViewModel&)> Failed;
    };
    const auto status = [](const SettingsViewModel& p) { return p.StatusMessage(); };
    const auto statusFailed = [](const SettingsViewModel& p) { return p.HasError(); };
    const auto serverLine = [](const SettingsViewModel& p) { return p.ServerResultMessage(); };
    const auto serverFailed = [](const SettingsViewModel& p) { return p.ServerResultFailed(); };
    const auto mailLine = [](const SettingsViewModel& p) { return p.MailResultMessage(); };
    const auto mailFailed = [](const SettingsViewModel& p) { return p.MailResultFailed(); };
    const auto infoLine = [](const SettingsViewModel& p) { return p.ServerInfoText(); };
    // The information line has no flag of its own; whether the reload failed is read from the load
    // state.
    const auto infoFailed = [](const SettingsViewModel& p) { return p.Load().HasFailed(); };
    const auto connectionLine = [](const SettingsViewModel& p) { return p.ConnectionResultMessage(); };
    const auto connectionFailed = [](const SettingsViewModel& p) { return p.ConnectionResultFailed(); };
    const Command commands[] = {
        {"reload", &SettingsViewModel::ReloadCommand, infoLine, infoFailed},
        {"server test", &SettingsViewModel::TestServerSettingsCommand, serverLine, serverFailed},
        {"server save", &SettingsViewModel::SaveServerSettingsCommand, serverLine, serverFailed},
        {"test mail", &SettingsViewModel::SendTestMailCommand, mailLine, mailFailed},
        {"mail save", &SettingsViewModel::SaveMailSettingsCommand, mailLine, mailFailed},
        {"connection", &SettingsViewModel::SaveConnectionCommand, connectionLine, connectionFailed},
        {"target test", &SettingsViewModel::TestExternalTargetCommand, status, statusFailed},
        {"target apply", &SettingsViewModel::ApplyExternalTargetCommand, status, statusFailed},
    };
    const ServerFault faults[] = {ServerFault::Down, ServerFault::ErrorReply, ServerFault::MalformedJson};
    for (const auto fault : faults) {
        for (const auto& command : commands) {
            // Each round begins with a working server and the client pointed at it, because the
            // round before may have left a fault and another address behind.
            SetFault(ServerFault::None);
            api.Configure(server.UrlText(), std::nullopt);
            // New for each round, so a line filled by an earlier command cannot hide a command
            // that reports nothing.
            SettingsViewModel fresh(api, settings, themes);
            // Loaded first: a group that was never loaded is not sent at all.
            Run(fresh.LoadAsync());
            SetFault(fault);
            // Taken after the fault is set: the connection command then tries the address that the
            // client is using now, and so meets the same fault as the others.
            fresh.SetServerUrl(api.ServerUrlText());

            // The getter is a member pointer, so it must be bound to the object in parentheses
            // before it is called.
            EXPECT_NO_THROW(Run((fresh.*command.Get)()->ExecuteAsync())) << command.Name;

            const auto line = command.Line(fresh);
            EXPECT_FALSE(line.isEmpty()) << command.Name << " with fault " << static_cast<int>(fault);
            // A server that is down or refuses makes every command fail outright, so the command's
            // own flag must be set.
            if (fault != ServerFault::MalformedJson) {
                EXPECT_TRUE(command.Failed(fresh)) << command.Name << " with fault " << static_cast<int>(fault);
            } else {
                // Saves have no reply to misread; their reload then reports
                // the unreadable groups in the information line.
                EXPECT_TRUE(command.Failed(fresh) || fresh.ServerInfoText().startsWith("JSON"))
                    << command.Name << ": " << line.toStdString();
            }
            // The busy state must end on the failing paths too, or the page would stay locked
            // after an error.
            EXPECT_FALSE(fresh.IsBusy()) << command.Name;
        }
    }
}

// A group is sent only once it was loaded from the server now in use: the
// card's defaults are nobody's choice, and sending them would replace the
// server's settings.
TEST_F(SettingsViewModelTest, AGroupNeverLoadedFromTheServerInUseIsNeitherTestedNorSaved)
{
    // Both test routes would report success, so a failure below can come only from the page's own
    // refusal to send.
    Route("POST", Paths::ServerSettingsTest, ScriptedReply::Json(R"({"ok":true,"message":"ok"})"));
    Route("POST", Paths::TestMail, ScriptedReply::Json(R"({"ok":true,"message":"ok"})"));
    // The information request comes first in a load, so refusing it keeps both groups from being
    // requested at all.
    Route("GET", Paths::ServerInfo, ScriptedReply::Json(R"({"detail":"The access key is not accepted."})", 401));

    Run(page->LoadAsync());
    EXPECT_TRUE(page->Load().HasFailed());
    EXPECT_FALSE(page->ServerGroupLoad().HasData());
    // The group counts as failed although its own request was never sent: the load that should
    // have filled it has ended.
    EXPECT_TRUE(page->ServerGroupLoad().HasFailed());
    EXPECT_FALSE(page->MailGroupLoad().HasData());

    // The key is put right on the server, and the person saves at once.
    Route("GET", Paths::ServerInfo, ScriptedReply::Json(R"({"summary":"Print host 4.2 on node-1"})"));
    // Functions rather than tasks: a task starts as soon as it is created, which would run all
    // four commands before the count below is taken.
    const struct {
        const char* Name;
        std::function<QCoro::Task<>()> Command;
        std::function<bool()> Failed;
    } commands[] = {
        {"server test", [&] { return page->TestServerSettingsAsync(); }, [&] { return page->ServerResultFailed(); }},
        {"server save", [&] { return page->SaveServerSettingsAsync(); }, [&] { return page->ServerResultFailed(); }},
        {"test mail", [&] { return page->SendTestMailAsync(); }, [&] { return page->MailResultFailed(); }},
        {"mail save", [&] { return page->SaveMailSettingsAsync(); }, [&] { return page->MailResultFailed(); }},
    };
    const auto before = RequestCount();
    for (const auto& command : commands) {
        Run(command.Command());
        // The refusal is reported in the command's own line; a command that silently did nothing
        // would not pass.
        EXPECT_TRUE(command.Failed()) << command.Name;
    }
    EXPECT_EQ(RequestCount(), before) << "nothing reached the server";
    EXPECT_TRUE(page->MailResultMessage().contains(QStringLiteral("not loaded")))
        << page->MailResultMessage().toStdString();

    // Loaded: the same commands go out.
    Run(page->LoadAsync());
    EXPECT_TRUE(page->ServerGroupLoad().IsLoaded());
    Run(page->SaveMailSettingsAsync());
    ASSERT_EQ(RequestsTo("PUT", Paths::MailSettings).size(), 1u);
    // The address is the one the load brought, not the page's default.
    EXPECT_EQ(RequestsTo("PUT", Paths::MailSettings).at(0).BodyJson().at("smtpHost"), "mail.corp.local");

    // Another server: what the page holds is not that server's.
    api.Configure("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", std::nullopt);
    EXPECT_FALSE(page->MailGroupLoad().HasData());
    Run(page->SaveMailSettingsAsync());
    EXPECT_EQ(RequestsTo("PUT", Paths::MailSettings).size(), 1u);
}

// A group loaded once keeps what the person typed when a later reload
// fails, says the reload failed, and may still be saved: what it sends is
// what the person chose.
TEST_F(SettingsViewModelTest, AFailedReloadKeepsWhatWasTypedAndSaysSo)
{
    Run(page->LoadAsync());
    page->SetSmtpHost(QStringLiteral("typed.relay.local"));
    // Only the mail group fails from now on. The information and the server group still load,
    // which shows that groups loaded before the failure keep their new state.
    Route("GET", Paths::MailSettings, ScriptedReply::Json(R"({"detail":"mail store offline"})", 503));

    Run(page->LoadAsync());
    // A failed request leaves the group's fields alone; only a group that arrives overwrites them.
    EXPECT_EQ(page->SmtpHost(), QStringLiteral("typed.relay.local"));
    EXPECT_TRUE(page->ServerGroupLoad().IsLoaded()) << "the group before the failure was loaded again";
    // Stale means that there is data from an earlier load but the latest attempt failed. Such a
    // group may still be saved, unlike one that never loaded.
    EXPECT_TRUE(page->MailGroupLoad().IsStale());
    EXPECT_EQ(page->MailGroupLoad().ErrorText(), QStringLiteral("mail store offline"));
    // The information request itself succeeded, but the line reports the failure that ended the
    // load.
    EXPECT_EQ(page->ServerInfoText(), QStringLiteral("mail store offline"));

    // The save reads the group back afterwards, so the route has to work again.
    RouteJson("GET", Paths::MailSettings, StoredMailSettings());
    Run(page->SaveMailSettingsAsync());
    ASSERT_EQ(RequestsTo("PUT", Paths::MailSettings).size(), 1u);
    // Read from the request, because the reload after the save fills the field with the server's
    // stored address again.
    EXPECT_EQ(RequestsTo("PUT", Paths::MailSettings).at(0).BodyJson().at("smtpHost"), "typed.relay.local");
}

// Texts the server sends (its information line, a reply's message) are cut
// before they reach the page's lines.
TEST_F(SettingsViewModelTest, LongServerTextsAreCutBeforeTheyAreShown)
{
    // 2 MiB, which is 2,097,152 characters, far more than a line on the page can show.
    const std::string huge(2 * 1024 * 1024, 'w');
    Core::Json info = Core::Json::object();
    info["summary"] = huge;
    Route("GET", Paths::ServerInfo, ScriptedReply::Json(info.dump()));
    Core::Json reply = Core::Json::object();
    reply["ok"] = false;
    reply["message"] = huge;
    // A refusal with a long message, so the cut is checked on the result line as well as on the
    // information line.
    Route("POST", Paths::ServerSettingsTest, ScriptedReply::Json(reply.dump()));

    // Comes first for two reasons: it fills the information line, and it loads the group without
    // which the test would not be sent.
    Run(page->LoadAsync());
    Run(page->TestServerSettingsAsync());

    for (const QString& shown : {page->ServerInfoText(), page->ServerResultMessage()}) {
        // The text is cut to MaxLength characters and the ellipsis adds one more, hence the + 1.
        EXPECT_EQ(shown.size(), ShownText::MaxLength + 1);
        EXPECT_TRUE(shown.endsWith(ShownText::Ellipsis));
    }
}

} // namespace
} // namespace Quorvex::Testing
