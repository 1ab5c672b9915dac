/*
 * Drives the settings page: the theme, this client's connection, the server and mail groups kept
 * on the server, and an external target that is tested and applied. LoadAsync fills the two groups
 * one after the other, each with a load state of its own, because a group may be tested or saved
 * only after it was loaded. Saving sends the whole group as the fields stand and then loads again.
 * The connection is stored locally first, and only then is the client pointed at it. Each card has
 * its own result line, while the external target reports in the page status.
 */
#include "app/viewmodels/SettingsViewModel.h"

#include "app/services/ApiClient.h"
#include "app/services/AppSettings.h"
#include "app/services/ServerAddress.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/IThemeChoices.h"
#include "app/viewmodels/PageTitles.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ShownText.h"

#include <QtCore/QUrl>

#include <exception>
#include <stdexcept>

namespace Quorvex {

// The constructor shows these defaults until a load replaces them. RefuseUnloadedServerGroup and
// RefuseUnloadedMailGroup keep them from being sent to a server whose own values were not read.
const QString SettingsViewModel::DefaultInstanceName = QStringLiteral("PRIMARY-01");
const QString SettingsViewModel::DefaultServerText8 = QStringLiteral("/var/spool/quorvex/inbox");
const QString SettingsViewModel::DefaultServerText10 = QStringLiteral("/var/spool/quorvex/archive");
// The mode texts are both the options offered and the value sent as Mode, so changing the wording
// changes what the server receives.
const QString SettingsViewModel::FirstServerMode = QStringLiteral("Automatic");
const QString SettingsViewModel::SecondServerMode = QStringLiteral("Poll");
const QString SettingsViewModel::DefaultSmtpHost = QStringLiteral("smtp.example.local");
const QString SettingsViewModel::DefaultSenderName = QStringLiteral("Quorvex Hub");
const QString SettingsViewModel::DefaultTargetName = QStringLiteral("Quorvex");
// A and B are the titles of the profile and entry-list pages.
const QString SettingsViewModel::DetailsKeyA = PageTitles::ProfileEditor();
// FormatResultDetails looks up the server's figures by these exact texts. A key that differs from
// the server's by one character counts as a missing figure.
const QString SettingsViewModel::DetailsKeyB = PageTitles::EntryList();
const QString SettingsViewModel::DetailsKeyC = QStringLiteral("Documents stored");
const QString SettingsViewModel::DetailsKeyD = QStringLiteral("Jobs moved");

namespace {

// Texts go to the server as they stand, an empty field as the empty text.
std::optional<std::string> Text(const QString& value)
{
    // A null QString also converts to the empty text, so the result always holds a value.
    return value.toStdString();
}

} // namespace

// The fields are initialised directly, not through the setters. The stored theme is therefore only
// looked up here, and OnSelectedThemeChanged does not run and write the settings file at every
// start.
SettingsViewModel::SettingsViewModel(ApiClient& api, AppSettings& settings, IThemeChoices& themes, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , settings_(settings)
    , themes_(themes)
    , serverGroupLoad_(this)
    , mailGroupLoad_(this)
    , selectedTheme_(themes.Find(settings.ThemeName))
    , serverUrl_(ToQString(settings.ServerUrl))
    , apiKey_(settings.ApiKey ? ToQString(*settings.ApiKey) : QString())
    , settingsFileProblem_(ShownText::Of(settings.LoadProblem))
    , serverInstanceName_(DefaultInstanceName)
    , serverText8_(DefaultServerText8)
    , serverMode_(FirstServerMode)
    , serverText10_(DefaultServerText10)
    , smtpHost_(DefaultSmtpHost)
    , senderName_(DefaultSenderName)
    , serverInfoText_(tr("Server information has not been loaded yet."))
    , targetName_(DefaultTargetName)
{
    // The page and the two groups follow the same client but are tracked apart, so that one group
    // can be loaded while the other has failed.
    Load().Follow(api_);
    serverGroupLoad_.Follow(api_);
    mailGroupLoad_.Follow(api_);
}

SettingsViewModel::~SettingsViewModel() = default;

// Defines a setter that does nothing beyond storing and announcing its property: the line for
// ServerPort yields SetServerPort(int), which writes serverPort_. Setters that announce a second
// property, run a callback or cut their text are defined separately below.
#define QUORVEX_SETTER(Type, Name, field)                                                                              \
    void SettingsViewModel::Set##Name(Type value)                                                                      \
    {                                                                                                                  \
        SetProperty(field, value, QUORVEX_NOTIFIER(SettingsViewModel, Name));                                          \
    }

QUORVEX_SETTER(const QString&, ApiKey, apiKey_)
QUORVEX_SETTER(const QString&, ServerUrl, serverUrl_)
QUORVEX_SETTER(const QString&, ServerInstanceName, serverInstanceName_)
QUORVEX_SETTER(const QString&, ServerText3, serverText3_)
QUORVEX_SETTER(int, ServerPort, serverPort_)
QUORVEX_SETTER(const QString&, ServerUserName, serverUserName_)
QUORVEX_SETTER(const QString&, ServerPassword, serverPassword_)
QUORVEX_SETTER(const QString&, ServerPasswordHint, serverPasswordHint_)
QUORVEX_SETTER(const QString&, ServerText8, serverText8_)
QUORVEX_SETTER(int, ServerCodePage, serverCodePage_)
QUORVEX_SETTER(const QString&, ServerText9, serverText9_)
QUORVEX_SETTER(const QString&, ServerText10, serverText10_)
QUORVEX_SETTER(const QString&, ServerText11, serverText11_)
QUORVEX_SETTER(int, PollIntervalSeconds, pollIntervalSeconds_)
QUORVEX_SETTER(int, MaxLinesPerPage, maxLinesPerPage_)
QUORVEX_SETTER(bool, ServerViewToggle, serverViewToggle_)
QUORVEX_SETTER(bool, ConnectionResultOk, connectionResultOk_)
QUORVEX_SETTER(bool, ConnectionResultFailed, connectionResultFailed_)
QUORVEX_SETTER(bool, ServerResultOk, serverResultOk_)
QUORVEX_SETTER(bool, ServerResultFailed, serverResultFailed_)
QUORVEX_SETTER(const QString&, SmtpHost, smtpHost_)
QUORVEX_SETTER(int, SmtpPort, smtpPort_)
QUORVEX_SETTER(bool, SmtpUseTls, smtpUseTls_)
QUORVEX_SETTER(const QString&, SmtpUserName, smtpUserName_)
QUORVEX_SETTER(const QString&, SmtpPassword, smtpPassword_)
QUORVEX_SETTER(const QString&, SmtpPasswordHint, smtpPasswordHint_)
QUORVEX_SETTER(const QString&, SenderAddress, senderAddress_)
QUORVEX_SETTER(const QString&, SenderName, senderName_)
QUORVEX_SETTER(int, MaxAttachmentMegabytes, maxAttachmentMegabytes_)
QUORVEX_SETTER(const QString&, TestMailRecipient, testMailRecipient_)
QUORVEX_SETTER(bool, MailResultOk, mailResultOk_)
QUORVEX_SETTER(bool, MailResultFailed, mailResultFailed_)
QUORVEX_SETTER(const QString&, TargetAddress, targetAddress_)
QUORVEX_SETTER(const QString&, TargetInstance, targetInstance_)
QUORVEX_SETTER(const QString&, TargetName, targetName_)
QUORVEX_SETTER(const QString&, TargetUserName, targetUserName_)
QUORVEX_SETTER(const QString&, TargetPassword, targetPassword_)
QUORVEX_SETTER(bool, TargetTrustCertificate, targetTrustCertificate_)
QUORVEX_SETTER(bool, TargetCreateIfMissing, targetCreateIfMissing_)
QUORVEX_SETTER(bool, IsApplyingTarget, isApplyingTarget_)
QUORVEX_SETTER(bool, TargetOptionFirst, targetOptionFirst_)
QUORVEX_SETTER(bool, TargetOptionSecond, targetOptionSecond_)

#undef QUORVEX_SETTER

// Lines that may hold the server's words pass the cut of shown texts.
#define QUORVEX_SHOWN_TEXT_SETTER(Name, field)                                                                         \
    void SettingsViewModel::Set##Name(const QString& value)                                                            \
    {                                                                                                                  \
        SetProperty(field, ShownText::Cut(value), QUORVEX_NOTIFIER(SettingsViewModel, Name));                          \
    }

QUORVEX_SHOWN_TEXT_SETTER(ConnectionResultMessage, connectionResultMessage_)
QUORVEX_SHOWN_TEXT_SETTER(ServerResultMessage, serverResultMessage_)
QUORVEX_SHOWN_TEXT_SETTER(MailResultMessage, mailResultMessage_)
QUORVEX_SHOWN_TEXT_SETTER(ServerInfoText, serverInfoText_)

#undef QUORVEX_SHOWN_TEXT_SETTER

const QList<QObject*>& SettingsViewModel::Themes() const
{
    return themes_.Themes();
}

// A theme takes effect as soon as it is selected; there is no save command for it. The empty
// braces say that no other property depends on this one.
void SettingsViewModel::SetSelectedTheme(QObject* value)
{
    SetProperty(selectedTheme_, value, QUORVEX_NOTIFIER(SettingsViewModel, SelectedTheme), {},
                [this](QObject* theme) { OnSelectedThemeChanged(theme); });
}

void SettingsViewModel::OnSelectedThemeChanged(QObject* theme)
{
    // Null means that no theme is selected. The applied theme and the remembered name both stay as
    // they are.
    if (theme == nullptr) {
        return;
    }
    themes_.Apply(*theme);
    // The constructor finds the theme again by this name at the next start.
    settings_.ThemeName = themes_.NameOf(*theme);
    try {
        settings_.Save();
    } catch (...) {
        // The theme stays applied for this run; only remembering it failed.
    }
}

// ServerEnabled and ServerDisabled are two sides of one field, so a change announces both. The
// setter of the opposite side only inverts its value and comes here: SetServerDisabled(false)
// stores true. Mail, target mode and target login are built the same way, which keeps the two
// sides from contradicting each other.
void SettingsViewModel::SetServerEnabled(bool value)
{
    SetProperty(serverEnabled_, value, QUORVEX_NOTIFIER(SettingsViewModel, ServerEnabled),
                {QUORVEX_NOTIFIER(SettingsViewModel, ServerDisabled)});
}

void SettingsViewModel::SetServerDisabled(bool value)
{
    SetServerEnabled(!value);
}

QStringList SettingsViewModel::ServerModeOptions() const
{
    return {FirstServerMode, SecondServerMode};
}

// IsAlternateServerMode depends on the mode and has no setter of its own here, so its change has
// to be announced from this one.
void SettingsViewModel::SetServerMode(const QString& value)
{
    SetProperty(serverMode_, value, QUORVEX_NOTIFIER(SettingsViewModel, ServerMode),
                {QUORVEX_NOTIFIER(SettingsViewModel, IsAlternateServerMode)});
}

void SettingsViewModel::SetMailEnabled(bool value)
{
    SetProperty(mailEnabled_, value, QUORVEX_NOTIFIER(SettingsViewModel, MailEnabled),
                {QUORVEX_NOTIFIER(SettingsViewModel, MailDisabled)});
}

void SettingsViewModel::SetMailDisabled(bool value)
{
    SetMailEnabled(!value);
}

// The single stored flag behind both target modes; BuildExternalTargetSettings turns it into the
// mode that is sent.
void SettingsViewModel::SetIsDefaultTargetMode(bool value)
{
    SetProperty(isDefaultTargetMode_, value, QUORVEX_NOTIFIER(SettingsViewModel, IsDefaultTargetMode),
                {QUORVEX_NOTIFIER(SettingsViewModel, IsAlternateTargetMode)});
}

void SettingsViewModel::SetIsAlternateTargetMode(bool value)
{
    SetIsDefaultTargetMode(!value);
}

// The single stored flag behind both kinds of login. The user name and password are sent whichever
// one is chosen.
void SettingsViewModel::SetTargetUseIntegratedLogin(bool value)
{
    SetProperty(targetUseIntegratedLogin_, value, QUORVEX_NOTIFIER(SettingsViewModel, TargetUseIntegratedLogin),
                {QUORVEX_NOTIFIER(SettingsViewModel, TargetUseAccountLogin)});
}

void SettingsViewModel::SetTargetUseAccountLogin(bool value)
{
    SetTargetUseIntegratedLogin(!value);
}

// The slot is a reference to the member pointer, so that the command made on first use can be kept
// there. The operation is passed as a member function pointer and called on this object anew at
// each run.
AsyncCommand* SettingsViewModel::MakeCommand(AsyncCommand*& slot, QCoro::Task<> (SettingsViewModel::*operation)())
{
    return AsyncCommand::Lazy(
        slot, [this, operation] { return new AsyncCommand(this, [this, operation] { return (this->*operation)(); }); });
}

AsyncCommand* SettingsViewModel::ReloadCommand()
{
    return MakeCommand(reloadCommand_, &SettingsViewModel::LoadAsync);
}

AsyncCommand* SettingsViewModel::TestServerSettingsCommand()
{
    return MakeCommand(testServerSettingsCommand_, &SettingsViewModel::TestServerSettingsAsync);
}

AsyncCommand* SettingsViewModel::SaveServerSettingsCommand()
{
    return MakeCommand(saveServerSettingsCommand_, &SettingsViewModel::SaveServerSettingsAsync);
}

AsyncCommand* SettingsViewModel::SendTestMailCommand()
{
    return MakeCommand(sendTestMailCommand_, &SettingsViewModel::SendTestMailAsync);
}

AsyncCommand* SettingsViewModel::SaveMailSettingsCommand()
{
    return MakeCommand(saveMailSettingsCommand_, &SettingsViewModel::SaveMailSettingsAsync);
}

AsyncCommand* SettingsViewModel::SaveConnectionCommand()
{
    return MakeCommand(saveConnectionCommand_, &SettingsViewModel::SaveConnectionAsync);
}

AsyncCommand* SettingsViewModel::TestExternalTargetCommand()
{
    return MakeCommand(testExternalTargetCommand_, &SettingsViewModel::TestExternalTargetAsync);
}

AsyncCommand* SettingsViewModel::ApplyExternalTargetCommand()
{
    return MakeCommand(applyExternalTargetCommand_, &SettingsViewModel::ApplyExternalTargetAsync);
}

// Clears the messages of the last visit first and then hands back the load's task, so that
// whatever the load reports is not wiped again.
QCoro::Task<> SettingsViewModel::OnPageShownAsync()
{
    // What the page said last time belongs to then, not to this visit.
    SetStatus(QString(), false);
    // With an empty text both result flags become false, whatever is passed for ok.
    SetConnectionResult(QString(), true);
    SetServerResultMessage(QString());
    // The flags are cleared one by one because SetServerResult would switch one of them on even
    // for an empty text. The mail flags below are cleared this way for the same reason.
    SetServerResultOk(false);
    SetServerResultFailed(false);
    SetMailResultMessage(QString());
    SetMailResultOk(false);
    SetMailResultFailed(false);
    return LoadAsync();
}

// Loads server information, server settings and mail settings in this order. If the first two are
// answered and the mail request fails, the server group counts as loaded, while the information
// line and the mail group carry the error.
QCoro::Task<> SettingsViewModel::LoadAsync()
{
    // All three tickets are taken before the first request, so a newer load supersedes this one as
    // a whole and not group by group.
    const LoadState::Ticket page = Load().Begin();
    const LoadState::Ticket serverGroup = serverGroupLoad_.Begin();
    const LoadState::Ticket mailGroup = mailGroupLoad_.Begin();
    auto loading = Run(
        [this, page, serverGroup, mailGroup]() -> QCoro::Task<> {
            const auto info = co_await Ask(api_.GetServerInfoAsync());
            // A later load (or another server) has taken over.
            if (!Load().IsCurrent(page)) {
                // Leaves the whole load, not just this step: the newer load asks for every part
                // itself.
                co_return;
            }
            // A missing reply and a reply without a summary both show a dash.
            SetServerInfoText(info && info->Summary ? ToQString(*info->Summary) : tr("-"));

            const auto server = co_await Ask(api_.GetServerSettingsAsync());
            // Checked again after the wait and before the first setter. Otherwise a late reply
            // would overwrite fields that a newer load has already filled.
            if (!serverGroupLoad_.IsCurrent(serverGroup)) {
                co_return;
            }
            if (server) {
                SetServerEnabled(server->Enabled);
                SetServerInstanceName(ToQString(server->InstanceName));
                SetServerText3(ToQString(server->Text3));
                SetServerPort(server->Port);
                SetServerUserName(ToQString(server->UserName));
                // The password is not read back from the server, so the field is emptied and a
                // typed but unsaved one is lost here. The hint set below tells whether the server
                // holds one.
                SetServerPassword(QString());
                SetServerText8(ToQString(server->Text8));
                SetServerText9(ToQString(server->Text9));
                SetServerText10(ToQString(server->Text10));
                SetServerText11(ToQString(server->Text11));
                SetPollIntervalSeconds(server->PollIntervalSeconds);
                SetMaxLinesPerPage(server->MaxLinesPerPage);
                SetServerMode(ToQString(server->Mode));
                SetServerCodePage(server->CodePage);
                SetServerPasswordHint(PasswordHint(server->HasPassword));
            }
            // A reply of nothing holds no settings to keep: what the card
            // shows overwrites nothing the server has.
            serverGroupLoad_.Succeed(serverGroup);

            // Asked only after the server group was marked as loaded, so a failure from here on
            // does not take that group back.
            const auto mail = co_await Ask(api_.GetMailSettingsAsync());
            if (!mailGroupLoad_.IsCurrent(mailGroup)) {
                co_return;
            }
            if (mail) {
                SetMailEnabled(mail->Enabled);
                SetSmtpHost(ToQString(mail->SmtpHost));
                SetSmtpPort(mail->SmtpPort);
                SetSmtpUseTls(mail->UseTls);
                SetSmtpUserName(ToQString(mail->UserName));
                // Emptied like the server password; the hint below replaces it as the sign that
                // one is stored.
                SetSmtpPassword(QString());
                SetSenderAddress(ToQString(mail->SenderAddress));
                SetSenderName(ToQString(mail->SenderName));
                SetMaxAttachmentMegabytes(mail->MaxAttachmentMegabytes);
                SetSmtpPasswordHint(PasswordHint(mail->HasPassword));
            }
            mailGroupLoad_.Succeed(mailGroup);
            // The page as a whole succeeds last, after both groups have.
            Load().Succeed(page);
        },
        [this, page, serverGroup, mailGroup](const std::exception_ptr& failure) {
            const QString text = ErrorText::Describe(failure, api_.ServerUrlText());
            // The information line has no ticket of its own, so an outdated load must be kept from
            // writing its error there. The Fail calls below pass their tickets along.
            if (Load().IsCurrent(page)) {
                SetServerInfoText(text);
            }
            // Each group not loaded by now keeps what it showed (what the
            // person typed, or what it was loaded with before) and says the
            // load failed; a group loaded by this load stays loaded.
            Load().Fail(page, text);
            serverGroupLoad_.Fail(serverGroup, text);
            mailGroupLoad_.Fail(mailGroup, text);
        });
    co_await std::move(loading);
}

// An empty text switches both flags off, so clearing the line leaves neither success nor failure:
// ("", true) gives false and false, ("refused", false) gives only the failed flag. SetServerResult
// and SetMailResult differ, as they set exactly one flag for any text.
void SettingsViewModel::SetConnectionResult(const QString& text, bool ok)
{
    SetConnectionResultMessage(text);
    SetConnectionResultOk(ok && !text.isEmpty());
    SetConnectionResultFailed(!ok && !text.isEmpty());
}

// Runs in a fixed order: check the address, store it, point the client at it, then try the
// connection. A failed attempt to connect does not undo the stored address, but a failed save
// does.
QCoro::Task<> SettingsViewModel::SaveConnectionAsync()
{
    const auto url = serverUrl_.trimmed();
    // Checked before it is stored: an address saved but refused would leave
    // every later start on the default server.
    if (!ServerAddress::IsUsable(url.toStdString())) {
        SetConnectionResult(tr("The server address must be a full address such as http://server:5080/."), false);
        co_return;
    }
    // A key of blanks only is stored as none rather than as an empty key.
    const auto trimmedKey = apiKey_.trimmed();
    const std::optional<std::string> key =
        trimmedKey.isEmpty() ? std::nullopt : std::optional<std::string>(trimmedKey.toStdString());

    // Save writes the settings object itself, so the new values must be in it beforehand. The old
    // ones are kept to put back if writing fails.
    const auto previousUrl = settings_.ServerUrl;
    const auto previousKey = settings_.ApiKey;
    settings_.ServerUrl = url.toStdString();
    settings_.ApiKey = key;
    try {
        settings_.Save();
    } catch (const std::exception& e) {
        // Not saved means not in use: the client keeps talking to the old
        // server, and a later save of the theme or pane must not store the
        // unsaved address either.
        settings_.ServerUrl = previousUrl;
        settings_.ApiKey = previousKey;
        SetConnectionResult(
            tr("The connection was not saved: %1").arg(ErrorText::Describe(e, PageViewModelBase::ServerUrl())), false);
        co_return;
    }
    // The file now holds what the person chose.
    settings_.LoadProblem.clear();
    // Takes the problem found when the file was read off the page too, since the file has just
    // been rewritten.
    SetProperty(settingsFileProblem_, QString(), QUORVEX_NOTIFIER(SettingsViewModel, SettingsFileProblem));
    // Comes after the successful save and before ConnectAsync, whose requests must already go to
    // the new address.
    api_.Configure(settings_.ServerUrl, settings_.ApiKey);
    // Puts the trimmed address back into the edit field, so that it shows what was stored.
    SetServerUrl(url);
    // The base class has a setter of the same name, hidden by the one of this class. Without the
    // qualifier this would only set the edit field again.
    PageViewModelBase::SetServerUrl(url);
    SetConnectionResult(tr("Connecting to %1...").arg(url), true);
    // No success text is passed because ConnectAsync writes its own. A failure goes to the
    // connection card, replacing the "Connecting" line.
    co_await RunAsync([this] { return ConnectAsync(); }, std::nullopt,
                      [this](const std::exception_ptr& failure) {
                          SetConnectionResult(ErrorText::Describe(failure, ServerUrl()), false);
                      });
}

// The status request is the actual test of the connection: if it fails, nothing is loaded and the
// failure handler of SaveConnectionAsync reports it.
QCoro::Task<> SettingsViewModel::ConnectAsync()
{
    const auto status = co_await Ask(api_.GetStatusAsync());
    // Both can be absent: the server may reply with nothing, and the page may have no connection
    // indicator to report to.
    if (status && Connection() != nullptr) {
        Connection()->ReportStatus(*status);
    }
    co_await Guard(LoadAsync());
    const auto version = status ? ToQString(status->Version) : QString();
    // Set after the load, so it is the last word on the card. It rests on the status reply; the
    // load reports its own outcome in the information line and the groups.
    SetConnectionResult(tr("Connected to %1 (%2).").arg(ToQString(settings_.ServerUrl), version), true);
}

// Takes every value from the fields as they stand, for the test as well as for saving, so a test
// covers unsaved edits. The whole group is sent, which is why it must have been loaded before.
Core::ServerSettings SettingsViewModel::BuildServerSettings() const
{
    // The password is write-only: whether the server holds one is its own to say.
    return Core::ServerSettings {.Enabled = serverEnabled_,
                                 .InstanceName = Text(serverInstanceName_),
                                 .Text3 = Text(serverText3_),
                                 .Port = serverPort_,
                                 .UserName = Text(serverUserName_),
                                 .Password = Text(serverPassword_),
                                 .HasPassword = false,
                                 .Text8 = Text(serverText8_),
                                 .Text9 = Text(serverText9_),
                                 .Text10 = Text(serverText10_),
                                 .Text11 = Text(serverText11_),
                                 .PollIntervalSeconds = pollIntervalSeconds_,
                                 .MaxLinesPerPage = maxLinesPerPage_,
                                 .Mode = Text(serverMode_),
                                 .CodePage = serverCodePage_};
}

// Tells only whether a password is stored, which is all the page learns about it from the server.
QString SettingsViewModel::PasswordHint(bool stored)
{
    return stored ? tr("The server holds a password. It is never shown; type a new one to replace it.")
                  : tr("The server holds no password for this group.");
}

// Called from inside the running work, so an empty reply takes the same path as a failed call and
// ends in the failure report of the card or page concerned.
void SettingsViewModel::ThrowEmptyReply()
{
    // A reply of nothing at all is a failure, not a success.
    throw std::runtime_error(tr("The server sent an empty reply.").toStdString());
}

// Returns true when the caller has to stop; the reason is then already on the card. A group
// answered with an empty reply counts as loaded, because LoadAsync marks it so.
bool SettingsViewModel::RefuseUnloadedServerGroup()
{
    if (serverGroupLoad_.HasData()) {
        return false;
    }
    // What the card holds is not the server's: sending it would replace the
    // server's settings with defaults nobody chose.
    SetServerResult(tr("The print-host settings were not loaded from %1, so they can be neither tested nor saved. "
                       "Load them again first.")
                        .arg(api_.ServerUrlText()),
                    false);
    return true;
}

// The same guard for the mail group. The two are separate, so mail settings can be saved while the
// server group is still unloaded, and the other way round.
bool SettingsViewModel::RefuseUnloadedMailGroup()
{
    if (mailGroupLoad_.HasData()) {
        return false;
    }
    SetMailResult(tr("The mail settings were not loaded from %1, so they can be neither tested nor saved. "
                     "Load them again first.")
                      .arg(api_.ServerUrlText()),
                  false);
    return true;
}

// One of the two flags is set for any text. Progress lines such as "Testing..." are passed as ok
// and so show as a success until the reply replaces them.
void SettingsViewModel::SetServerResult(const QString& text, bool ok)
{
    SetServerResultMessage(text);
    SetServerResultOk(ok);
    SetServerResultFailed(!ok);
}

// Sends the current fields without saving them and leaves the load state as it is.
QCoro::Task<> SettingsViewModel::TestServerSettingsAsync()
{
    if (RefuseUnloadedServerGroup()) {
        co_return;
    }
    SetServerResult(tr("Testing the server settings..."), true);
    auto testing = Run(
        [this]() -> QCoro::Task<> {
            const auto reply = co_await Ask(api_.TestServerSettingsAsync(BuildServerSettings()));
            if (!reply) {
                ThrowEmptyReply();
            }
            // A reply with Ok false is an answer, not an exception: the server's own message is
            // shown, marked as failed.
            SetServerResult(ToQString(reply->Message), reply->Ok);
        },
        ServerResultFailure());
    co_await std::move(testing);
}

QCoro::Task<> SettingsViewModel::SaveServerSettingsAsync()
{
    if (RefuseUnloadedServerGroup()) {
        co_return;
    }
    auto saving = Run(
        [this]() -> QCoro::Task<> {
            co_await Ask(api_.SaveServerSettingsAsync(BuildServerSettings()));
            // Loading again shows the values as the server stored them, empties the password field
            // and renews the hint. It comes before the message, which would otherwise stand while
            // the fields are still changing.
            co_await Guard(LoadAsync());
            // The flag is read after the load, so when that succeeded the sentence names the state
            // the server reported, not merely the one that was sent.
            SetServerResult(serverEnabled_ ? tr("Server settings saved. The group is switched on.")
                                           : tr("Server settings saved. The group is switched off."),
                            true);
        },
        ServerResultFailure());
    co_await std::move(saving);
}

// Shared by test and save. The address is read when the failure occurs, not when the report is
// made.
PageViewModelBase::FailureReport SettingsViewModel::ServerResultFailure()
{
    return [this](const std::exception_ptr& failure) {
        SetServerResult(ErrorText::Describe(failure, api_.ServerUrlText()), false);
    };
}

// Built from the fields as they stand, so a test mail uses unsaved edits. The recipient of the
// test mail is not part of the group and travels separately.
Core::MailSettings SettingsViewModel::BuildMailSettings() const
{
    return Core::MailSettings {.Enabled = mailEnabled_,
                               .SmtpHost = Text(smtpHost_),
                               .SmtpPort = smtpPort_,
                               .UseTls = smtpUseTls_,
                               .UserName = Text(smtpUserName_),
                               .Password = Text(smtpPassword_),
                               .HasPassword = false,
                               .SenderAddress = Text(senderAddress_),
                               .SenderName = Text(senderName_),
                               .MaxAttachmentMegabytes = maxAttachmentMegabytes_};
}

void SettingsViewModel::SetMailResult(const QString& text, bool ok)
{
    SetMailResultMessage(text);
    SetMailResultOk(ok);
    SetMailResultFailed(!ok);
}

// Needs a loaded group just as saving does, because the complete mail settings are sent along with
// the request.
QCoro::Task<> SettingsViewModel::SendTestMailAsync()
{
    if (RefuseUnloadedMailGroup()) {
        co_return;
    }
    SetMailResult(tr("Sending a test mail..."), true);
    auto sending = Run(
        [this]() -> QCoro::Task<> {
            // The recipient is trimmed, and a blank one goes out as the empty text; judging it is
            // left to the server.
            const auto reply =
                co_await Ask(api_.SendTestMailAsync(BuildMailSettings(), Text(testMailRecipient_.trimmed())));
            if (!reply) {
                ThrowEmptyReply();
            }
            SetMailResult(ToQString(reply->Message), reply->Ok);
        },
        MailResultFailure());
    co_await std::move(sending);
}

QCoro::Task<> SettingsViewModel::SaveMailSettingsAsync()
{
    if (RefuseUnloadedMailGroup()) {
        co_return;
    }
    auto saving = Run(
        [this]() -> QCoro::Task<> {
            // The same order as for the server group: save, load again, then name the state read
            // back from the field.
            co_await Ask(api_.SaveMailSettingsAsync(BuildMailSettings()));
            co_await Guard(LoadAsync());
            SetMailResult(mailEnabled_ ? tr("Mail settings saved. Mail delivery is on.")
                                       : tr("Mail settings saved. Mail delivery is off."),
                          true);
        },
        MailResultFailure());
    co_await std::move(saving);
}

// The mail counterpart of ServerResultFailure: the error appears on the mail card and leaves the
// server card and the page status alone.
PageViewModelBase::FailureReport SettingsViewModel::MailResultFailure()
{
    return [this](const std::exception_ptr& failure) {
        SetMailResult(ErrorText::Describe(failure, api_.ServerUrlText()), false);
    };
}

// No loaded group is required here, since LoadAsync does not fill the target fields: they hold
// defaults or what the person entered.
Core::ExternalTargetSettings SettingsViewModel::BuildExternalTargetSettings() const
{
    const auto mode = isDefaultTargetMode_ ? Core::ExternalTargetMode::Default : Core::ExternalTargetMode::Alternate;
    // The first option wins if both flags are set, and with neither set None is sent, as on a
    // first attempt.
    const auto option = targetOptionFirst_ ? Core::ExternalTargetOption::First
        : targetOptionSecond_              ? Core::ExternalTargetOption::Second
                                           : Core::ExternalTargetOption::None;
    return Core::ExternalTargetSettings {.Mode = mode,
                                         .Address = Text(targetAddress_),
                                         .Instance = Text(targetInstance_),
                                         .TargetName = Text(targetName_),
                                         .UseIntegratedLogin = targetUseIntegratedLogin_,
                                         .UserName = Text(targetUserName_),
                                         .Password = Text(targetPassword_),
                                         .TrustCertificate = targetTrustCertificate_,
                                         .CreateIfMissing = targetCreateIfMissing_,
                                         .Option = option};
}

// Without details the result is empty and the message stands alone. Otherwise all four figures are
// required: 3, 2, 120 and 7 give " Routes: 3, address lists: 2, documents stored: 120, jobs moved:
// 7", where the leading space separates them from the message.
QString SettingsViewModel::FormatResultDetails(const Core::OperationResult& result)
{
    if (!result.Details) {
        return {};
    }
    const auto& details = *result.Details;
    // Throws on a missing key instead of showing a zero that the server did not send. The calls
    // below are separate statements because C++ leaves the order in which function arguments are
    // evaluated open.
    const auto figure = [&details](const QString& key) {
        const auto found = details.find(key.toStdString());
        if (found == details.end()) {
            throw std::runtime_error("The server's result lacks the figure \"" + key.toStdString() + "\".");
        }
        return QString::number(found->second);
    };
    // One after the other, so that a missing figure is named in reading order.
    const QString routes = figure(DetailsKeyA);
    const QString addressLists = figure(DetailsKeyB);
    const QString documentsStored = figure(DetailsKeyC);
    const QString jobsMoved = figure(DetailsKeyD);
    return tr(" Routes: %1, address lists: %2, documents stored: %3, jobs moved: %4")
        .arg(routes, addressLists, documentsStored, jobsMoved);
}

// Passes no success text, since the core method sets the status from the server's message.
// ApplyExternalTargetAsync does the same.
QCoro::Task<> SettingsViewModel::TestExternalTargetAsync()
{
    co_await RunAsync([this] { return TestExternalTargetCoreAsync(); });
}

QCoro::Task<> SettingsViewModel::ApplyExternalTargetAsync()
{
    co_await RunAsync([this] { return ApplyExternalTargetCoreAsync(); });
}

QCoro::Task<> SettingsViewModel::TestExternalTargetCoreAsync()
{
    const auto result = co_await Ask(api_.TestExternalTargetAsync(BuildExternalTargetSettings()));
    if (!result) {
        // The server answered with nothing at all: a failure, not a success.
        ThrowEmptyReply();
    }
    // An absent value counts as false. A test sets the flag in both directions, so it can also
    // withdraw a choice that an earlier reply had asked for.
    SetIsApplyingTarget(result->SecondCheck.value_or(false));
    const QString message = ToQString(result->Message);
    // The request to choose an option is added only when the flag was just set. Whether the line
    // counts as an error depends on Ok alone.
    SetStatus(isApplyingTarget_ ? tr("%1 Choose one of the two options below, then apply again.").arg(message)
                                : message,
              !result->Ok);
}

QCoro::Task<> SettingsViewModel::ApplyExternalTargetCoreAsync()
{
    SetStatus(tr("Applying the external target..."), false);
    const auto result = co_await Ask(api_.ApplyExternalTargetAsync(BuildExternalTargetSettings()));
    if (!result) {
        ThrowEmptyReply();
    }
    // Unlike the test, this only switches the choice on. It stays on through further failed
    // attempts, so that the person can pick an option and apply again.
    if (result->SecondCheck.value_or(false) && !result->Ok) {
        SetIsApplyingTarget(true);
    }
    SetStatus(ToQString(result->Message) + FormatResultDetails(*result), !result->Ok);
    // Only success resets the form. After a failure the options and the password stay, ready for
    // another attempt.
    if (result->Ok) {
        // With both options off, the next apply starts from None again and does not repeat a
        // choice made for this one.
        SetTargetOptionSecond(false);
        SetTargetOptionFirst(false);
        SetIsApplyingTarget(false);
        SetTargetPassword(QString());
        // Comes last, so that the page shows the server's settings as they are once the target has
        // been applied.
        co_await LoadAsync();
    }
}

} // namespace Quorvex
