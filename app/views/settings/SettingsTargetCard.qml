// SettingsTargetCard: the external target the server connects to: one of
// two modes with its fields, the log-on, what the server may do, the notice
// with the server's one-shot choice, a test and an apply, and (at its foot)
// the page's busy indicator and status boxes, which serve every command of
// the page that reports in the status line, the connection's included.
//   viewModel   the SettingsViewModel
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    title: qsTr("External target")
    spacing: Units.spacingXl

    ButtonGroup {
        id: modeGroup
        objectName: "tmode"
    }
    ButtonGroup {
        id: loginGroup
        objectName: "auth"
    }
    ButtonGroup {
        id: optionGroup
        objectName: "tgtoption"
    }

    // The pair wraps onto two lines when the card is too narrow for both.
    Flow {
        spacing: Units.spacingXxxl
        Layout.fillWidth: true

        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "defaultModeRadio"
            ButtonGroup.group: modeGroup
            title: qsTr("By address")
            hint: qsTr("The server reaches the target at one address.")
            checked: root.viewModel.IsDefaultTargetMode
            onEdited: (checked) => root.viewModel.IsDefaultTargetMode = checked
        }
        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "alternateModeRadio"
            ButtonGroup.group: modeGroup
            title: qsTr("By instance")
            hint: qsTr("The server names an instance and a target there.")
            checked: root.viewModel.IsAlternateTargetMode
            onEdited: (checked) => root.viewModel.IsAlternateTargetMode = checked
        }
    }

    ColumnLayout {
        objectName: "defaultModeFields"
        visible: root.viewModel.IsDefaultTargetMode
        spacing: Units.spacingXs
        Layout.fillWidth: true

        FieldLabel {
            text: qsTr("Target address")
            Layout.fillWidth: true
        }
        TextField {
            objectName: "targetAddressField"
            Accessible.name: qsTr("Target address")
            wholeText: root.viewModel.TargetAddress
            placeholderText: qsTr("https://archive.example.com/quorvex")
            onTextEdited: root.viewModel.TargetAddress = text
            Layout.fillWidth: true
        }
        Hint {
            text: qsTr("The full address, as the server itself would open it.")
            Layout.fillWidth: true
        }
    }

    ColumnLayout {
        objectName: "alternateModeFields"
        visible: root.viewModel.IsAlternateTargetMode
        spacing: Units.spacingL
        Layout.fillWidth: true

        SettingsGrid {
            id: instanceGrid
            shares: [1, 1]
            columnSpacing: Units.spacingXl

            ColumnLayout {
                spacing: Units.spacingXs
                FieldLabel {
                    text: qsTr("Instance")
                    Layout.fillWidth: true
                }
                TextField {
                    objectName: "targetInstanceField"
                    wholeText: root.viewModel.TargetInstance
                    placeholderText: qsTr("host\\instance")
                    onTextEdited: root.viewModel.TargetInstance = text
                    Layout.fillWidth: true
                }
            }
            ColumnLayout {
                spacing: Units.spacingXs
                FieldLabel {
                    text: qsTr("Target name")
                    Layout.fillWidth: true
                }
                TextField {
                    objectName: "targetNameField"
                    wholeText: root.viewModel.TargetName
                    onTextEdited: root.viewModel.TargetName = text
                    Layout.fillWidth: true
                }
            }
        }

        // The pair wraps onto two lines when the card is too narrow for both.
        Flow {
            spacing: Units.spacingXxxl
            Layout.fillWidth: true

            SettingsRadio {
                width: Math.min(implicitWidth, parent.width)
                objectName: "integratedLoginRadio"
                ButtonGroup.group: loginGroup
                title: qsTr("The server's own account")
                checked: root.viewModel.TargetUseIntegratedLogin
                onEdited: (checked) => root.viewModel.TargetUseIntegratedLogin = checked
            }
            SettingsRadio {
                width: Math.min(implicitWidth, parent.width)
                objectName: "accountLoginRadio"
                ButtonGroup.group: loginGroup
                title: qsTr("User name and password")
                checked: root.viewModel.TargetUseAccountLogin
                onEdited: (checked) => root.viewModel.TargetUseAccountLogin = checked
            }
        }

        SettingsGrid {
            id: accountGrid
            objectName: "accountFields"
            visible: root.viewModel.TargetUseAccountLogin
            shares: [1, 1]
            columnSpacing: Units.spacingXl

            ColumnLayout {
                spacing: Units.spacingXs
                FieldLabel {
                    text: qsTr("User name")
                    Layout.fillWidth: true
                }
                TextField {
                    objectName: "targetUserNameField"
                    wholeText: root.viewModel.TargetUserName
                    onTextEdited: root.viewModel.TargetUserName = text
                    Layout.fillWidth: true
                }
            }
            ColumnLayout {
                spacing: Units.spacingXs
                FieldLabel {
                    text: qsTr("Password")
                    Layout.fillWidth: true
                }
                SettingsPasswordField {
                    objectName: "targetPasswordField"
                    wholeText: root.viewModel.TargetPassword
                    onTextEdited: root.viewModel.TargetPassword = text
                    Layout.fillWidth: true
                }
            }
        }

        SettingsCheck {
            objectName: "trustCertificateCheck"
            text: qsTr("Trust the target's certificate even when it is not signed by an authority this server knows")
            checked: root.viewModel.TargetTrustCertificate
            onEdited: (checked) => root.viewModel.TargetTrustCertificate = checked
            Layout.fillWidth: true
        }
        Hint {
            text: qsTr("The instance is written as host, or host and instance name separated by a backslash. The log-on is the server's: the target sees the server, not this client.")
            Layout.fillWidth: true
        }
    }

    SettingsCheck {
        objectName: "createIfMissingCheck"
        text: qsTr("Create the target when it does not exist yet, with the name given above or the default name")
        checked: root.viewModel.TargetCreateIfMissing
        onEdited: (checked) => root.viewModel.TargetCreateIfMissing = checked
        Layout.fillWidth: true
    }

    Control {
        objectName: "noticeBox"
        visible: root.viewModel.IsApplyingTarget
        padding: Units.spacingLx
        Layout.fillWidth: true

        background: Rectangle {
            objectName: "noticeBackground"
            radius: Units.radiusXl
            color: Theme.NoticeBackgroundBrush
            border.width: 1
            border.color: Theme.NoticeBorderBrush
        }
        contentItem: ColumnLayout {
            spacing: Units.spacingM

            Text {
                text: qsTr("The target already holds data. Choose what the apply does with it:")
                font.pixelSize: Units.fontSizeBody
                font.weight: Font.Bold
                color: Theme.TextPrimaryBrush
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            SettingsRadio {
                objectName: "optionFirstRadio"
                ButtonGroup.group: optionGroup
                title: qsTr("Keep the existing data and add to it")
                checked: root.viewModel.TargetOptionFirst
                onEdited: (checked) => root.viewModel.TargetOptionFirst = checked
            }
            SettingsRadio {
                objectName: "optionSecondRadio"
                ButtonGroup.group: optionGroup
                title: qsTr("Replace the existing data")
                checked: root.viewModel.TargetOptionSecond
                onEdited: (checked) => root.viewModel.TargetOptionSecond = checked
            }
        }
    }

    RowLayout {
        spacing: Units.spacingMl
        IconButton {
            objectName: "testTargetButton"
            text: qsTr("Test")
            iconName: "test"
            enabled: !root.viewModel.TestExternalTargetCommand.IsRunning && !root.viewModel.IsBusy
            onClicked: root.viewModel.TestExternalTargetCommand.Execute()
        }
        AccentButton {
            objectName: "applyTargetButton"
            text: qsTr("Apply")
            iconName: "apply"
            enabled: !root.viewModel.ApplyExternalTargetCommand.IsRunning && !root.viewModel.IsBusy
            onClicked: root.viewModel.ApplyExternalTargetCommand.Execute()
        }
        ProgressBar {
            objectName: "busyIndicator"
            visible: root.viewModel.IsBusy
            indeterminate: true
            palette.dark: Theme.AccentBrush
            palette.midlight: Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g, Theme.TextPrimaryBrush.b, 0.12)
            Layout.preferredWidth: 120
            Layout.alignment: Qt.AlignVCenter
        }
    }

    StatusBoxes {
        objectName: "pageStatus"
        viewModel: root.viewModel
        spacing: Units.spacingXl
    }

    Hint {
        text: qsTr("Test checks the target with the settings as typed and changes nothing. Apply sets the target up on the server; it may take a while, and the password is cleared once it has gone through.")
        Layout.fillWidth: true
    }
}
