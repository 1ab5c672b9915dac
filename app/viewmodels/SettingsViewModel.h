#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/MailSettings.h"
#include "core/model/OperationResult.h"
#include "core/model/ServerSettings.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace Quorvex {

class ApiClient;
class AppSettings;
class IThemeChoices;

// The settings page: the client's own connection and colour theme, a line of
// server information, and three groups of settings kept on the server (the
// server group, the mail group and the external target).
//
// Two-choice settings are one stored flag plus its negation, whose setter
// writes the opposite value into the flag, for a pair of radio buttons.
// Passwords are write-only: a load empties the field and tells by a hint
// whether the server holds one.
class SettingsViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")

    // Connection and colour theme.
    Q_PROPERTY(QList<QObject*> Themes READ ThemeObjects CONSTANT FINAL)
    Q_PROPERTY(QObject* SelectedTheme READ SelectedTheme WRITE SetSelectedTheme NOTIFY SelectedThemeChanged FINAL)
    Q_PROPERTY(QString ServerUrl READ ServerUrl WRITE SetServerUrl NOTIFY ServerUrlChanged FINAL)
    Q_PROPERTY(QString ApiKey READ ApiKey WRITE SetApiKey NOTIFY ApiKeyChanged FINAL)
    // What start-up could not take from the client's own settings file (the
    // file and where it was kept), at the top of the page; empty when the
    // file was read as it stands, and once a saved connection wrote a new one.
    Q_PROPERTY(QString SettingsFileProblem READ SettingsFileProblem NOTIFY SettingsFileProblemChanged FINAL)
    // The outcome of the last connection, beside its button.
    Q_PROPERTY(QString ConnectionResultMessage READ ConnectionResultMessage NOTIFY ConnectionResultMessageChanged FINAL)
    Q_PROPERTY(bool ConnectionResultOk READ ConnectionResultOk NOTIFY ConnectionResultOkChanged FINAL)
    Q_PROPERTY(bool ConnectionResultFailed READ ConnectionResultFailed NOTIFY ConnectionResultFailedChanged FINAL)
    // The server group and the mail group as loaded from the server: each
    // can be tested or saved only once it was loaded from the server now in
    // use. The page's Load covers the whole load (the information line too).
    Q_PROPERTY(Quorvex::LoadState* ServerGroupLoad READ ServerGroupLoadObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::LoadState* MailGroupLoad READ MailGroupLoadObject CONSTANT FINAL)

    // Server group.
    Q_PROPERTY(bool ServerEnabled READ ServerEnabled WRITE SetServerEnabled NOTIFY ServerEnabledChanged FINAL)
    Q_PROPERTY(bool ServerDisabled READ ServerDisabled WRITE SetServerDisabled NOTIFY ServerDisabledChanged FINAL)
    Q_PROPERTY(QString ServerInstanceName READ ServerInstanceName WRITE SetServerInstanceName NOTIFY
                   ServerInstanceNameChanged FINAL)
    Q_PROPERTY(QString ServerText3 READ ServerText3 WRITE SetServerText3 NOTIFY ServerText3Changed FINAL)
    Q_PROPERTY(int ServerPort READ ServerPort WRITE SetServerPort NOTIFY ServerPortChanged FINAL)
    Q_PROPERTY(QString ServerUserName READ ServerUserName WRITE SetServerUserName NOTIFY ServerUserNameChanged FINAL)
    Q_PROPERTY(QString ServerPassword READ ServerPassword WRITE SetServerPassword NOTIFY ServerPasswordChanged FINAL)
    Q_PROPERTY(QString ServerPasswordHint READ ServerPasswordHint NOTIFY ServerPasswordHintChanged FINAL)
    Q_PROPERTY(QString ServerText8 READ ServerText8 WRITE SetServerText8 NOTIFY ServerText8Changed FINAL)
    Q_PROPERTY(QStringList ServerModeOptions READ ServerModeOptions CONSTANT FINAL)
    Q_PROPERTY(QString ServerMode READ ServerMode WRITE SetServerMode NOTIFY ServerModeChanged FINAL)
    Q_PROPERTY(bool IsAlternateServerMode READ IsAlternateServerMode NOTIFY IsAlternateServerModeChanged FINAL)
    Q_PROPERTY(int ServerCodePage READ ServerCodePage WRITE SetServerCodePage NOTIFY ServerCodePageChanged FINAL)
    Q_PROPERTY(QString ServerText9 READ ServerText9 WRITE SetServerText9 NOTIFY ServerText9Changed FINAL)
    Q_PROPERTY(QString ServerText10 READ ServerText10 WRITE SetServerText10 NOTIFY ServerText10Changed FINAL)
    Q_PROPERTY(QString ServerText11 READ ServerText11 WRITE SetServerText11 NOTIFY ServerText11Changed FINAL)
    Q_PROPERTY(int PollIntervalSeconds READ PollIntervalSeconds WRITE SetPollIntervalSeconds NOTIFY
                   PollIntervalSecondsChanged FINAL)
    Q_PROPERTY(int MaxLinesPerPage READ MaxLinesPerPage WRITE SetMaxLinesPerPage NOTIFY MaxLinesPerPageChanged FINAL)
    Q_PROPERTY(
        bool ServerViewToggle READ ServerViewToggle WRITE SetServerViewToggle NOTIFY ServerViewToggleChanged FINAL)
    Q_PROPERTY(QString ServerResultMessage READ ServerResultMessage NOTIFY ServerResultMessageChanged FINAL)
    Q_PROPERTY(bool ServerResultOk READ ServerResultOk NOTIFY ServerResultOkChanged FINAL)
    Q_PROPERTY(bool ServerResultFailed READ ServerResultFailed NOTIFY ServerResultFailedChanged FINAL)

    // Mail group.
    Q_PROPERTY(bool MailEnabled READ MailEnabled WRITE SetMailEnabled NOTIFY MailEnabledChanged FINAL)
    Q_PROPERTY(bool MailDisabled READ MailDisabled WRITE SetMailDisabled NOTIFY MailDisabledChanged FINAL)
    Q_PROPERTY(QString SmtpHost READ SmtpHost WRITE SetSmtpHost NOTIFY SmtpHostChanged FINAL)
    Q_PROPERTY(int SmtpPort READ SmtpPort WRITE SetSmtpPort NOTIFY SmtpPortChanged FINAL)
    Q_PROPERTY(bool SmtpUseTls READ SmtpUseTls WRITE SetSmtpUseTls NOTIFY SmtpUseTlsChanged FINAL)
    Q_PROPERTY(QString SmtpUserName READ SmtpUserName WRITE SetSmtpUserName NOTIFY SmtpUserNameChanged FINAL)
    Q_PROPERTY(QString SmtpPassword READ SmtpPassword WRITE SetSmtpPassword NOTIFY SmtpPasswordChanged FINAL)
    Q_PROPERTY(QString SmtpPasswordHint READ SmtpPasswordHint NOTIFY SmtpPasswordHintChanged FINAL)
    Q_PROPERTY(QString SenderAddress READ SenderAddress WRITE SetSenderAddress NOTIFY SenderAddressChanged FINAL)
    Q_PROPERTY(QString SenderName READ SenderName WRITE SetSenderName NOTIFY SenderNameChanged FINAL)
    Q_PROPERTY(int MaxAttachmentMegabytes READ MaxAttachmentMegabytes WRITE SetMaxAttachmentMegabytes NOTIFY
                   MaxAttachmentMegabytesChanged FINAL)
    Q_PROPERTY(QString TestMailRecipient READ TestMailRecipient WRITE SetTestMailRecipient NOTIFY
                   TestMailRecipientChanged FINAL)
    Q_PROPERTY(QString MailResultMessage READ MailResultMessage NOTIFY MailResultMessageChanged FINAL)
    Q_PROPERTY(bool MailResultOk READ MailResultOk NOTIFY MailResultOkChanged FINAL)
    Q_PROPERTY(bool MailResultFailed READ MailResultFailed NOTIFY MailResultFailedChanged FINAL)

    // Server information.
    Q_PROPERTY(QString ServerInfoText READ ServerInfoText NOTIFY ServerInfoTextChanged FINAL)

    // External target.
    Q_PROPERTY(bool IsDefaultTargetMode READ IsDefaultTargetMode WRITE SetIsDefaultTargetMode NOTIFY
                   IsDefaultTargetModeChanged FINAL)
    Q_PROPERTY(bool IsAlternateTargetMode READ IsAlternateTargetMode WRITE SetIsAlternateTargetMode NOTIFY
                   IsAlternateTargetModeChanged FINAL)
    Q_PROPERTY(QString TargetAddress READ TargetAddress WRITE SetTargetAddress NOTIFY TargetAddressChanged FINAL)
    Q_PROPERTY(QString TargetInstance READ TargetInstance WRITE SetTargetInstance NOTIFY TargetInstanceChanged FINAL)
    Q_PROPERTY(QString TargetName READ TargetName WRITE SetTargetName NOTIFY TargetNameChanged FINAL)
    Q_PROPERTY(bool TargetUseIntegratedLogin READ TargetUseIntegratedLogin WRITE SetTargetUseIntegratedLogin NOTIFY
                   TargetUseIntegratedLoginChanged FINAL)
    Q_PROPERTY(bool TargetUseAccountLogin READ TargetUseAccountLogin WRITE SetTargetUseAccountLogin NOTIFY
                   TargetUseAccountLoginChanged FINAL)
    Q_PROPERTY(QString TargetUserName READ TargetUserName WRITE SetTargetUserName NOTIFY TargetUserNameChanged FINAL)
    Q_PROPERTY(QString TargetPassword READ TargetPassword WRITE SetTargetPassword NOTIFY TargetPasswordChanged FINAL)
    Q_PROPERTY(bool TargetTrustCertificate READ TargetTrustCertificate WRITE SetTargetTrustCertificate NOTIFY
                   TargetTrustCertificateChanged FINAL)
    Q_PROPERTY(bool TargetCreateIfMissing READ TargetCreateIfMissing WRITE SetTargetCreateIfMissing NOTIFY
                   TargetCreateIfMissingChanged FINAL)
    Q_PROPERTY(
        bool IsApplyingTarget READ IsApplyingTarget WRITE SetIsApplyingTarget NOTIFY IsApplyingTargetChanged FINAL)
    Q_PROPERTY(
        bool TargetOptionFirst READ TargetOptionFirst WRITE SetTargetOptionFirst NOTIFY TargetOptionFirstChanged FINAL)
    Q_PROPERTY(bool TargetOptionSecond READ TargetOptionSecond WRITE SetTargetOptionSecond NOTIFY
                   TargetOptionSecondChanged FINAL)

    // Commands.
    Q_PROPERTY(Quorvex::AsyncCommand* ReloadCommand READ ReloadCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* TestServerSettingsCommand READ TestServerSettingsCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveServerSettingsCommand READ SaveServerSettingsCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SendTestMailCommand READ SendTestMailCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveMailSettingsCommand READ SaveMailSettingsCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveConnectionCommand READ SaveConnectionCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* TestExternalTargetCommand READ TestExternalTargetCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* ApplyExternalTargetCommand READ ApplyExternalTargetCommand CONSTANT FINAL)

public:
    // Fields' defaults, the server's mode names and the keys of an apply
    // result's figures: values, not texts for the person.
    static const QString DefaultInstanceName;
    static const QString DefaultServerText8;
    static const QString DefaultServerText10;
    static const QString FirstServerMode;
    static const QString SecondServerMode;
    static const QString DefaultSmtpHost;
    static const QString DefaultSenderName;
    static const QString DefaultTargetName;
    static const QString DetailsKeyA;
    static const QString DetailsKeyB;
    static const QString DetailsKeyC;
    static const QString DetailsKeyD;

    SettingsViewModel(ApiClient& api, AppSettings& settings, IThemeChoices& themes, QObject* parent = nullptr);
    ~SettingsViewModel() override;

    [[nodiscard]] const QList<QObject*>& Themes() const;
    [[nodiscard]] QList<QObject*> ThemeObjects() const { return Themes(); }
    [[nodiscard]] QObject* SelectedTheme() const noexcept { return selectedTheme_; }
    void SetSelectedTheme(QObject* value);
    // The address as typed on the page (not the class-wide address of the
    // error texts, PageViewModelBase::ServerUrl).
    [[nodiscard]] const QString& ServerUrl() const noexcept { return serverUrl_; }
    void SetServerUrl(const QString& value);
    [[nodiscard]] const QString& ApiKey() const noexcept { return apiKey_; }
    void SetApiKey(const QString& value);
    [[nodiscard]] const QString& SettingsFileProblem() const noexcept { return settingsFileProblem_; }
    [[nodiscard]] const QString& ConnectionResultMessage() const noexcept { return connectionResultMessage_; }
    void SetConnectionResultMessage(const QString& value);
    [[nodiscard]] bool ConnectionResultOk() const noexcept { return connectionResultOk_; }
    void SetConnectionResultOk(bool value);
    [[nodiscard]] bool ConnectionResultFailed() const noexcept { return connectionResultFailed_; }
    void SetConnectionResultFailed(bool value);
    [[nodiscard]] LoadState& ServerGroupLoad() noexcept { return serverGroupLoad_; }
    [[nodiscard]] LoadState* ServerGroupLoadObject() noexcept { return &serverGroupLoad_; }
    [[nodiscard]] LoadState& MailGroupLoad() noexcept { return mailGroupLoad_; }
    [[nodiscard]] LoadState* MailGroupLoadObject() noexcept { return &mailGroupLoad_; }

    // The text getters in this class return a reference to the field itself. It shows later edits
    // and dies with the view model, so a coroutine that needs the value as it was before a
    // co_await must copy it first.
    [[nodiscard]] bool ServerEnabled() const noexcept { return serverEnabled_; }
    void SetServerEnabled(bool value);
    // Has no field of its own. QML watches a property only through its own NOTIFY signal, so a
    // change of serverEnabled_ must raise both ServerEnabledChanged and ServerDisabledChanged, or
    // one radio button keeps showing the old choice.
    [[nodiscard]] bool ServerDisabled() const noexcept { return !serverEnabled_; }
    void SetServerDisabled(bool value);
    [[nodiscard]] const QString& ServerInstanceName() const noexcept { return serverInstanceName_; }
    void SetServerInstanceName(const QString& value);
    [[nodiscard]] const QString& ServerText3() const noexcept { return serverText3_; }
    void SetServerText3(const QString& value);
    // The int type sets no range by itself. A TCP port lies between 1 and 65535, so a value such
    // as 70000 fits the property but names no port.
    [[nodiscard]] int ServerPort() const noexcept { return serverPort_; }
    void SetServerPort(int value);
    [[nodiscard]] const QString& ServerUserName() const noexcept { return serverUserName_; }
    void SetServerUserName(const QString& value);
    // Holds only what was typed since the field was last emptied. An empty value therefore does
    // not prove that the server has no password; ServerPasswordHint is the property that tells
    // this.
    [[nodiscard]] const QString& ServerPassword() const noexcept { return serverPassword_; }
    void SetServerPassword(const QString& value);
    [[nodiscard]] const QString& ServerPasswordHint() const noexcept { return serverPasswordHint_; }
    // Callable from C++ only. The property has no WRITE accessor, so the page can show the hint
    // but not change it. The same goes for the result message, the result flags and the server
    // information text.
    void SetServerPasswordHint(const QString& value);
    [[nodiscard]] const QString& ServerText8() const noexcept { return serverText8_; }
    void SetServerText8(const QString& value);
    // Returned by value, with no field behind it. The property is CONSTANT, so QML does not watch
    // it for changes and the choices have to stay the same for the life of the object.
    [[nodiscard]] QStringList ServerModeOptions() const;
    [[nodiscard]] const QString& ServerMode() const noexcept { return serverMode_; }
    // Takes any text, as the parameter type does not limit it to ServerModeOptions. A new mode can
    // also change IsAlternateServerMode, so that property's signal has to go out along with
    // ServerModeChanged.
    void SetServerMode(const QString& value);
    // Worked out on each call by an exact, case-sensitive comparison. Any text other than
    // SecondServerMode gives false, so an unknown mode is treated like the first one and raises no
    // error.
    [[nodiscard]] bool IsAlternateServerMode() const noexcept { return serverMode_ == SecondServerMode; }
    [[nodiscard]] int ServerCodePage() const noexcept { return serverCodePage_; }
    void SetServerCodePage(int value);
    [[nodiscard]] const QString& ServerText9() const noexcept { return serverText9_; }
    void SetServerText9(const QString& value);
    [[nodiscard]] const QString& ServerText10() const noexcept { return serverText10_; }
    void SetServerText10(const QString& value);
    [[nodiscard]] const QString& ServerText11() const noexcept { return serverText11_; }
    void SetServerText11(const QString& value);
    [[nodiscard]] int PollIntervalSeconds() const noexcept { return pollIntervalSeconds_; }
    void SetPollIntervalSeconds(int value);
    [[nodiscard]] int MaxLinesPerPage() const noexcept { return maxLinesPerPage_; }
    void SetMaxLinesPerPage(int value);
    [[nodiscard]] bool ServerViewToggle() const noexcept { return serverViewToggle_; }
    void SetServerViewToggle(bool value);
    [[nodiscard]] const QString& ServerResultMessage() const noexcept { return serverResultMessage_; }
    void SetServerResultMessage(const QString& value);
    // Success and failure are two stored flags, not one flag and its negation. This allows a third
    // state, both false, in which the page shows neither outcome; that is also the state at start.
    [[nodiscard]] bool ServerResultOk() const noexcept { return serverResultOk_; }
    void SetServerResultOk(bool value);
    [[nodiscard]] bool ServerResultFailed() const noexcept { return serverResultFailed_; }
    void SetServerResultFailed(bool value);

    [[nodiscard]] bool MailEnabled() const noexcept { return mailEnabled_; }
    void SetMailEnabled(bool value);
    // Derived from mailEnabled_ in the same way as ServerDisabled, so it reads true at start,
    // because the mail flag starts false while the server flag starts true.
    [[nodiscard]] bool MailDisabled() const noexcept { return !mailEnabled_; }
    void SetMailDisabled(bool value);
    [[nodiscard]] const QString& SmtpHost() const noexcept { return smtpHost_; }
    void SetSmtpHost(const QString& value);
    [[nodiscard]] int SmtpPort() const noexcept { return smtpPort_; }
    void SetSmtpPort(int value);
    [[nodiscard]] bool SmtpUseTls() const noexcept { return smtpUseTls_; }
    void SetSmtpUseTls(bool value);
    [[nodiscard]] const QString& SmtpUserName() const noexcept { return smtpUserName_; }
    void SetSmtpUserName(const QString& value);
    [[nodiscard]] const QString& SmtpPassword() const noexcept { return smtpPassword_; }
    void SetSmtpPassword(const QString& value);
    [[nodiscard]] const QString& SmtpPasswordHint() const noexcept { return smtpPasswordHint_; }
    void SetSmtpPasswordHint(const QString& value);
    [[nodiscard]] const QString& SenderAddress() const noexcept { return senderAddress_; }
    void SetSenderAddress(const QString& value);
    [[nodiscard]] const QString& SenderName() const noexcept { return senderName_; }
    void SetSenderName(const QString& value);
    // Counted in megabytes. Code that compares it with a size in bytes has to convert first, and
    // should do so in 64 bits: from 2048 megabytes on, the byte count no longer fits a 32-bit int.
    [[nodiscard]] int MaxAttachmentMegabytes() const noexcept { return maxAttachmentMegabytes_; }
    void SetMaxAttachmentMegabytes(int value);
    [[nodiscard]] const QString& TestMailRecipient() const noexcept { return testMailRecipient_; }
    void SetTestMailRecipient(const QString& value);
    [[nodiscard]] const QString& MailResultMessage() const noexcept { return mailResultMessage_; }
    void SetMailResultMessage(const QString& value);
    [[nodiscard]] bool MailResultOk() const noexcept { return mailResultOk_; }
    void SetMailResultOk(bool value);
    [[nodiscard]] bool MailResultFailed() const noexcept { return mailResultFailed_; }
    void SetMailResultFailed(bool value);

    [[nodiscard]] const QString& ServerInfoText() const noexcept { return serverInfoText_; }
    void SetServerInfoText(const QString& value);

    [[nodiscard]] bool IsDefaultTargetMode() const noexcept { return isDefaultTargetMode_; }
    void SetIsDefaultTargetMode(bool value);
    [[nodiscard]] bool IsAlternateTargetMode() const noexcept { return !isDefaultTargetMode_; }
    // Picking the alternate button makes the page write true here, which stores false in
    // isDefaultTargetMode_. The other button may write false to IsDefaultTargetMode, which also
    // stores false. Both writes agree, so their order does not matter.
    void SetIsAlternateTargetMode(bool value);
    [[nodiscard]] const QString& TargetAddress() const noexcept { return targetAddress_; }
    void SetTargetAddress(const QString& value);
    [[nodiscard]] const QString& TargetInstance() const noexcept { return targetInstance_; }
    void SetTargetInstance(const QString& value);
    [[nodiscard]] const QString& TargetName() const noexcept { return targetName_; }
    void SetTargetName(const QString& value);
    [[nodiscard]] bool TargetUseIntegratedLogin() const noexcept { return targetUseIntegratedLogin_; }
    void SetTargetUseIntegratedLogin(bool value);
    // Reads false at start because targetUseIntegratedLogin_ starts true. As with the other pairs,
    // one change of the flag concerns two signals, here TargetUseIntegratedLoginChanged and
    // TargetUseAccountLoginChanged.
    [[nodiscard]] bool TargetUseAccountLogin() const noexcept { return !targetUseIntegratedLogin_; }
    void SetTargetUseAccountLogin(bool value);
    [[nodiscard]] const QString& TargetUserName() const noexcept { return targetUserName_; }
    void SetTargetUserName(const QString& value);
    [[nodiscard]] const QString& TargetPassword() const noexcept { return targetPassword_; }
    void SetTargetPassword(const QString& value);
    [[nodiscard]] bool TargetTrustCertificate() const noexcept { return targetTrustCertificate_; }
    void SetTargetTrustCertificate(bool value);
    [[nodiscard]] bool TargetCreateIfMissing() const noexcept { return targetCreateIfMissing_; }
    void SetTargetCreateIfMissing(bool value);
    [[nodiscard]] bool IsApplyingTarget() const noexcept { return isApplyingTarget_; }
    // The property has a WRITE accessor, unlike the result flags, so QML bindings can set this
    // flag as well as C++ code.
    void SetIsApplyingTarget(bool value);
    [[nodiscard]] bool TargetOptionFirst() const noexcept { return targetOptionFirst_; }
    // This option and the second one are stored separately and do not form a flag with its
    // negation. Setting one to false therefore does not select the other, and having neither
    // selected is a valid state of the fields.
    void SetTargetOptionFirst(bool value);
    [[nodiscard]] bool TargetOptionSecond() const noexcept { return targetOptionSecond_; }
    void SetTargetOptionSecond(bool value);

    // The command getters are not const, since they may have to fill a field that starts null.
    // Their properties are CONSTANT, so once a pointer has been handed out it must stay the same
    // and stay valid while the page uses it. QML does not take ownership of an object it reads
    // through a property.
    [[nodiscard]] AsyncCommand* ReloadCommand();
    [[nodiscard]] AsyncCommand* TestServerSettingsCommand();
    [[nodiscard]] AsyncCommand* SaveServerSettingsCommand();
    [[nodiscard]] AsyncCommand* SendTestMailCommand();
    [[nodiscard]] AsyncCommand* SaveMailSettingsCommand();
    [[nodiscard]] AsyncCommand* SaveConnectionCommand();
    [[nodiscard]] AsyncCommand* TestExternalTargetCommand();
    [[nodiscard]] AsyncCommand* ApplyExternalTargetCommand();

    // Loads the page.
    QCoro::Task<> OnPageShownAsync() override;

    // Reloads the server information and the server and mail groups; a
    // failure shows in the server information line. Never fails.
    QCoro::Task<> LoadAsync();
    QCoro::Task<> SaveConnectionAsync();
    QCoro::Task<> ConnectAsync();
    // An empty text clears the line (both flags false).
    void SetConnectionResult(const QString& text, bool ok);
    [[nodiscard]] Core::ServerSettings BuildServerSettings() const;
    void SetServerResult(const QString& text, bool ok);
    QCoro::Task<> TestServerSettingsAsync();
    QCoro::Task<> SaveServerSettingsAsync();

    [[nodiscard]] Core::MailSettings BuildMailSettings() const;
    // The mail group's counterpart of SetServerResult. The two groups have separate messages and
    // flags, so a mail result does not need to touch what the server group shows.
    void SetMailResult(const QString& text, bool ok);
    QCoro::Task<> SendTestMailAsync();
    QCoro::Task<> SaveMailSettingsAsync();

    // The target group has no result message or flags among the properties, unlike the other two
    // groups, so an outcome for it cannot be shown through a pair of setters like theirs.
    [[nodiscard]] Core::ExternalTargetSettings BuildExternalTargetSettings() const;
    // The figures of an apply result after its message; empty without
    // details. Throws when a figure the page shows is missing.
    [[nodiscard]] static QString FormatResultDetails(const Core::OperationResult& result);
    QCoro::Task<> TestExternalTargetAsync();
    QCoro::Task<> ApplyExternalTargetAsync();
    // Has the same signature as TestExternalTargetAsync, so the compiler accepts either one where
    // a command operation is expected. Check which of the two is meant when wiring a command or
    // calling one from the other.
    QCoro::Task<> TestExternalTargetCoreAsync();
    QCoro::Task<> ApplyExternalTargetCoreAsync();

Q_SIGNALS:
    void SelectedThemeChanged();
    void ServerUrlChanged();
    void ApiKeyChanged();
    void SettingsFileProblemChanged();
    void ConnectionResultMessageChanged();
    void ConnectionResultOkChanged();
    void ConnectionResultFailedChanged();
    void ServerEnabledChanged();
    void ServerDisabledChanged();
    void ServerInstanceNameChanged();
    void ServerText3Changed();
    void ServerPortChanged();
    void ServerUserNameChanged();
    void ServerPasswordChanged();
    void ServerPasswordHintChanged();
    void ServerText8Changed();
    void ServerModeChanged();
    void IsAlternateServerModeChanged();
    void ServerCodePageChanged();
    void ServerText9Changed();
    void ServerText10Changed();
    void ServerText11Changed();
    void PollIntervalSecondsChanged();
    void MaxLinesPerPageChanged();
    void ServerViewToggleChanged();
    void ServerResultMessageChanged();
    void ServerResultOkChanged();
    void ServerResultFailedChanged();
    void MailEnabledChanged();
    void MailDisabledChanged();
    void SmtpHostChanged();
    void SmtpPortChanged();
    void SmtpUseTlsChanged();
    void SmtpUserNameChanged();
    void SmtpPasswordChanged();
    void SmtpPasswordHintChanged();
    void SenderAddressChanged();
    void SenderNameChanged();
    void MaxAttachmentMegabytesChanged();
    void TestMailRecipientChanged();
    void MailResultMessageChanged();
    void MailResultOkChanged();
    void MailResultFailedChanged();
    void ServerInfoTextChanged();
    void IsDefaultTargetModeChanged();
    void IsAlternateTargetModeChanged();
    void TargetAddressChanged();
    void TargetInstanceChanged();
    void TargetNameChanged();
    void TargetUseIntegratedLoginChanged();
    void TargetUseAccountLoginChanged();
    void TargetUserNameChanged();
    void TargetPasswordChanged();
    void TargetTrustCertificateChanged();
    void TargetCreateIfMissingChanged();
    void IsApplyingTargetChanged();
    void TargetOptionFirstChanged();
    void TargetOptionSecondChanged();

private:
    void OnSelectedThemeChanged(QObject* theme);
    // Failures shown in the server group's and the mail group's result line.
    [[nodiscard]] FailureReport ServerResultFailure();
    [[nodiscard]] FailureReport MailResultFailure();
    // The hint under a password field: whether the server holds a password.
    [[nodiscard]] static QString PasswordHint(bool stored);
    [[noreturn]] static void ThrowEmptyReply();
    // Shows why and gives true when the group was not loaded from the
    // server now in use (so it may be neither tested nor saved).
    bool RefuseUnloadedServerGroup();
    bool RefuseUnloadedMailGroup();
    AsyncCommand* MakeCommand(AsyncCommand*& slot, QCoro::Task<> (SettingsViewModel::*operation)());

    ApiClient& api_;
    AppSettings& settings_;
    IThemeChoices& themes_;

    LoadState serverGroupLoad_;
    LoadState mailGroupLoad_;

    QObject* selectedTheme_ = nullptr;
    QString serverUrl_;
    QString apiKey_;
    QString settingsFileProblem_;
    QString connectionResultMessage_;
    bool connectionResultOk_ = false;
    bool connectionResultFailed_ = false;
    bool serverEnabled_ = true;
    // The text fields have no initialiser and start as null strings, which also count as empty. A
    // default such as DefaultInstanceName or DefaultSmtpHost gets into its field only when code
    // assigns it, whereas the numbers and flags have their starting values right here.
    QString serverInstanceName_;
    QString serverText3_;
    int serverPort_ = 8471;
    QString serverUserName_;
    QString serverPassword_;
    QString serverPasswordHint_;
    QString serverText8_;
    QString serverMode_;
    int serverCodePage_ = 37;
    QString serverText9_;
    QString serverText10_;
    QString serverText11_;
    int pollIntervalSeconds_ = 10;
    int maxLinesPerPage_ = 66;
    bool serverViewToggle_ = false;
    QString serverResultMessage_;
    bool serverResultOk_ = false;
    bool serverResultFailed_ = false;

    bool mailEnabled_ = false;
    QString smtpHost_;
    // 587 is the standard port for mail submission. The port and the TLS flag are separate fields,
    // so changing one does not by itself adjust the other.
    int smtpPort_ = 587;
    bool smtpUseTls_ = true;
    QString smtpUserName_;
    QString smtpPassword_;
    QString smtpPasswordHint_;
    QString senderAddress_;
    QString senderName_;
    int maxAttachmentMegabytes_ = 25;
    QString testMailRecipient_;
    QString mailResultMessage_;
    bool mailResultOk_ = false;
    bool mailResultFailed_ = false;

    QString serverInfoText_;

    // At start the default mode and the integrated login are selected, so IsAlternateTargetMode
    // and TargetUseAccountLogin both read false without any storage of their own.
    bool isDefaultTargetMode_ = true;
    QString targetAddress_;
    QString targetInstance_;
    QString targetName_;
    bool targetUseIntegratedLogin_ = true;
    QString targetUserName_;
    // Has no hint field beside it, unlike the server and mail passwords, so the page cannot tell
    // from these properties whether a target password is stored anywhere.
    QString targetPassword_;
    bool targetTrustCertificate_ = true;
    bool targetCreateIfMissing_ = true;
    bool isApplyingTarget_ = false;
    bool targetOptionFirst_ = false;
    bool targetOptionSecond_ = false;

    // One field per command, null until a command is stored in it. Read them through the getters
    // and not directly, as a field may still be null.
    AsyncCommand* reloadCommand_ = nullptr;
    AsyncCommand* testServerSettingsCommand_ = nullptr;
    AsyncCommand* saveServerSettingsCommand_ = nullptr;
    AsyncCommand* sendTestMailCommand_ = nullptr;
    AsyncCommand* saveMailSettingsCommand_ = nullptr;
    AsyncCommand* saveConnectionCommand_ = nullptr;
    AsyncCommand* testExternalTargetCommand_ = nullptr;
    AsyncCommand* applyExternalTargetCommand_ = nullptr;
};

} // namespace Quorvex
