// SettingsMailCard: the mail-server group: on or off, the mail server and
// its log-on, the sender, and a test mail to an address of the user's
// choice. With mail off only the choice, the save button and the result
// line show; the hidden fields keep their values.
//   viewModel   the SettingsViewModel
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    title: qsTr("Mail delivery")
    spacing: Units.spacingLx
    // What the card holds is the server's only once it was loaded from the
    // server now in use: until then nothing in it can be changed or sent.
    contentEnabled: root.viewModel.MailGroupLoad.HasData
    readonly property bool idle: !root.viewModel.MailGroupLoad.IsLoading
                                 && !root.viewModel.SendTestMailCommand.IsRunning
                                 && !root.viewModel.SaveMailSettingsCommand.IsRunning

    noticeShown: groupNotice.kind.length > 0
    notice: [
        LoadNotice {
            id: groupNotice
            objectName: "mailGroupNotice"
            loadState: root.viewModel.MailGroupLoad
            empty: !root.viewModel.MailGroupLoad.HasData
            loadingText: qsTr("Loading the mail settings...")
            failedText: qsTr("The mail settings could not be loaded, so they can be neither changed, tested nor saved.")
            staleText: qsTr("Reloading these settings failed; the fields keep what they showed and what you typed (loaded at %1).")
            reloadCommand: root.viewModel.ReloadCommand
        }
    ]

    ButtonGroup {
        id: onOffGroup
        objectName: "mailer"
    }

    // The pair wraps onto two lines when the card is too narrow for both.
    Flow {
        spacing: Units.spacingXxxl
        Layout.fillWidth: true

        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "mailEnabledRadio"
            ButtonGroup.group: onOffGroup
            title: qsTr("Send mail")
            hint: qsTr("Documents go out to their recipients.")
            checked: root.viewModel.MailEnabled
            onEdited: (checked) => root.viewModel.MailEnabled = checked
        }
        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "mailDisabledRadio"
            ButtonGroup.group: onOffGroup
            title: qsTr("Off")
            hint: qsTr("Documents are written, no mail is sent.")
            checked: root.viewModel.MailDisabled
            onEdited: (checked) => root.viewModel.MailDisabled = checked
        }
    }

    ColumnLayout {
        objectName: "mailFields"
        visible: root.viewModel.MailEnabled
        spacing: Units.spacingL
        Layout.fillWidth: true

        SettingsGrid {
            id: serverGrid
            shares: [2, 1, 1]

            Field {
                label: qsTr("Mail server")
                TextField {
                    objectName: "smtpHostField"
                    wholeText: root.viewModel.SmtpHost
                    placeholderText: qsTr("smtp.example.com")
                    onTextEdited: root.viewModel.SmtpHost = text
                    Layout.fillWidth: true
                }
            }
            Field {
                label: qsTr("Port")
                SettingsNumberField {
                    objectName: "smtpPortField"
                    value: root.viewModel.SmtpPort
                    onValueEdited: (value) => root.viewModel.SmtpPort = value
                    Layout.fillWidth: true
                }
            }
            SettingsCheck {
                objectName: "smtpUseTlsCheck"
                text: qsTr("Secure connection (TLS)")
                checked: root.viewModel.SmtpUseTls
                onEdited: (checked) => root.viewModel.SmtpUseTls = checked
                Layout.alignment: Qt.AlignBottom
            }
        }

        SettingsGrid {
            id: logOnGrid
            shares: [1, 1]

            Field {
                label: qsTr("User name")
                Layout.alignment: Qt.AlignTop
                TextField {
                    objectName: "smtpUserNameField"
                    wholeText: root.viewModel.SmtpUserName
                    placeholderText: qsTr("empty: no log-on")
                    onTextEdited: root.viewModel.SmtpUserName = text
                    Layout.fillWidth: true
                }
            }
            Field {
                label: qsTr("Password")
                SettingsPasswordField {
                    objectName: "smtpPasswordField"
                    wholeText: root.viewModel.SmtpPassword
                    onTextEdited: root.viewModel.SmtpPassword = text
                    Layout.fillWidth: true
                }
                Hint {
                    objectName: "smtpPasswordHint"
                    text: root.viewModel.SmtpPasswordHint
                    visible: text.length > 0
                    topPadding: Units.spacingXs
                    Layout.fillWidth: true
                }
            }
        }

        SettingsGrid {
            id: senderGrid
            shares: [1, 1, 1]

            Field {
                label: qsTr("Sender address")
                TextField {
                    objectName: "senderAddressField"
                    wholeText: root.viewModel.SenderAddress
                    onTextEdited: root.viewModel.SenderAddress = text
                    Layout.fillWidth: true
                }
            }
            Field {
                label: qsTr("Sender name")
                TextField {
                    objectName: "senderNameField"
                    wholeText: root.viewModel.SenderName
                    onTextEdited: root.viewModel.SenderName = text
                    Layout.fillWidth: true
                }
            }
            Field {
                label: qsTr("Largest attachment (MB)")
                SettingsNumberField {
                    objectName: "maxAttachmentField"
                    value: root.viewModel.MaxAttachmentMegabytes
                    onValueEdited: (value) => root.viewModel.MaxAttachmentMegabytes = value
                    Layout.fillWidth: true
                }
            }
        }

        Field {
            label: qsTr("Test mail recipient")
            TextField {
                objectName: "testMailRecipientField"
                wholeText: root.viewModel.TestMailRecipient
                placeholderText: qsTr("name@example.com")
                onTextEdited: root.viewModel.TestMailRecipient = text
                Layout.fillWidth: true
            }
        }
    }

    RowLayout {
        spacing: Units.spacingMl
        IconButton {
            objectName: "testMailButton"
            visible: root.viewModel.MailEnabled
            text: qsTr("Send test mail")
            iconName: "test"
            enabled: root.idle
            onClicked: root.viewModel.SendTestMailCommand.Execute()
        }
        AccentButton {
            objectName: "saveMailButton"
            text: qsTr("Save")
            iconName: "save"
            enabled: root.idle
            onClicked: root.viewModel.SaveMailSettingsCommand.Execute()
        }
    }

    SettingsResultBoxes {
        objectName: "mailResult"
        ok: root.viewModel.MailResultOk
        failed: root.viewModel.MailResultFailed
        message: root.viewModel.MailResultMessage
    }
}
