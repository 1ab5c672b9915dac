// SettingsServerCard: the first group of server-side settings: on or off,
// where and how the server reaches its print host, and (behind a check box)
// further settings; a test and a save that report in the card's own result
// line.
//   viewModel   the SettingsViewModel
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    title: qsTr("Print host")
    spacing: Units.spacingLx
    // What the card holds is the server's only once it was loaded from the
    // server now in use: until then nothing in it can be changed or sent.
    contentEnabled: root.viewModel.ServerGroupLoad.HasData
    readonly property bool idle: !root.viewModel.ServerGroupLoad.IsLoading
                                 && !root.viewModel.TestServerSettingsCommand.IsRunning
                                 && !root.viewModel.SaveServerSettingsCommand.IsRunning

    noticeShown: groupNotice.kind.length > 0
    notice: [
        LoadNotice {
            id: groupNotice
            objectName: "serverGroupNotice"
            loadState: root.viewModel.ServerGroupLoad
            empty: !root.viewModel.ServerGroupLoad.HasData
            loadingText: qsTr("Loading the print-host settings...")
            failedText: qsTr("The print-host settings could not be loaded, so they can be neither changed, tested nor saved.")
            staleText: qsTr("Reloading these settings failed; the fields keep what they showed and what you typed (loaded at %1).")
            reloadCommand: root.viewModel.ReloadCommand
        }
    ]

    // Each radio pair of the page has a group of its own, so the pairs never
    // uncheck each other.
    ButtonGroup {
        id: onOffGroup
        objectName: "server"
    }

    // The pair wraps onto two lines when the card is too narrow for both.
    Flow {
        spacing: Units.spacingXxxl
        Layout.fillWidth: true

        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "serverEnabledRadio"
            ButtonGroup.group: onOffGroup
            title: qsTr("On")
            hint: qsTr("The server takes print jobs from this host.")
            checked: root.viewModel.ServerEnabled
            onEdited: (checked) => root.viewModel.ServerEnabled = checked
        }
        SettingsRadio {
            width: Math.min(implicitWidth, parent.width)
            objectName: "serverDisabledRadio"
            ButtonGroup.group: onOffGroup
            title: qsTr("Off")
            hint: qsTr("The settings are kept but not used.")
            checked: root.viewModel.ServerDisabled
            onEdited: (checked) => root.viewModel.ServerDisabled = checked
        }
    }

    SettingsGrid {
        id: hostGrid
        shares: [2, 1, 2]

        Field {
            label: qsTr("Host")
            TextField {
                objectName: "serverText3Field"
                wholeText: root.viewModel.ServerText3
                placeholderText: qsTr("print-host.local")
                onTextEdited: root.viewModel.ServerText3 = text
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Port")
            SettingsNumberField {
                objectName: "serverPortField"
                value: root.viewModel.ServerPort
                onValueEdited: (value) => root.viewModel.ServerPort = value
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Instance")
            TextField {
                objectName: "serverInstanceField"
                wholeText: root.viewModel.ServerInstanceName
                onTextEdited: root.viewModel.ServerInstanceName = text
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("User name")
            MonospaceTextField {
                objectName: "serverUserNameField"
                wholeText: root.viewModel.ServerUserName
                placeholderText: qsTr("service account")
                onTextEdited: root.viewModel.ServerUserName = text
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Password")
            Layout.columnSpan: 2
            SettingsPasswordField {
                objectName: "serverPasswordField"
                wholeText: root.viewModel.ServerPassword
                onTextEdited: root.viewModel.ServerPassword = text
                Layout.fillWidth: true
            }
            Hint {
                objectName: "serverPasswordHint"
                text: root.viewModel.ServerPasswordHint
                visible: text.length > 0
                topPadding: Units.spacingXs
                Layout.fillWidth: true
            }
        }
    }

    Field {
        label: qsTr("Connection options")
        MonospaceTextField {
            objectName: "serverText11Field"
            wholeText: root.viewModel.ServerText11
            placeholderText: qsTr("key=value;key=value")
            onTextEdited: root.viewModel.ServerText11 = text
            Layout.fillWidth: true
        }
    }

    SettingsCheck {
        objectName: "serverViewToggle"
        text: qsTr("Show further settings")
        checked: root.viewModel.ServerViewToggle
        onEdited: (checked) => root.viewModel.ServerViewToggle = checked
        Layout.fillWidth: true
    }

    SettingsGrid {
        id: furtherGrid
        objectName: "furtherSettings"
        visible: root.viewModel.ServerViewToggle
        shares: [1, 1, 1]

        Field {
            label: qsTr("Poll interval (seconds)")
            SettingsNumberField {
                objectName: "pollIntervalField"
                value: root.viewModel.PollIntervalSeconds
                onValueEdited: (value) => root.viewModel.PollIntervalSeconds = value
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Lines per page")
            SettingsNumberField {
                objectName: "maxLinesField"
                value: root.viewModel.MaxLinesPerPage
                onValueEdited: (value) => root.viewModel.MaxLinesPerPage = value
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Archive folder")
            MonospaceTextField {
                objectName: "serverText10Field"
                wholeText: root.viewModel.ServerText10
                onTextEdited: root.viewModel.ServerText10 = text
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Pick-up mode")
            ComboBox {
                objectName: "serverModeCombo"
                model: root.viewModel.ServerModeOptions
                currentIndex: root.viewModel.ServerModeOptions.indexOf(root.viewModel.ServerMode)
                onActivated: (index) => root.viewModel.ServerMode = textAt(index)
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Code page")
            SettingsNumberField {
                objectName: "codePageField"
                value: root.viewModel.ServerCodePage
                onValueEdited: (value) => root.viewModel.ServerCodePage = value
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Queue filter")
            MonospaceTextField {
                objectName: "serverText9Field"
                wholeText: root.viewModel.ServerText9
                onTextEdited: root.viewModel.ServerText9 = text
                Layout.fillWidth: true
            }
        }
    }

    Field {
        objectName: "inboxField"
        label: qsTr("Inbox folder")
        visible: root.viewModel.IsAlternateServerMode
        TextField {
            objectName: "serverText8Field"
            wholeText: root.viewModel.ServerText8
            onTextEdited: root.viewModel.ServerText8 = text
            Layout.fillWidth: true
        }
    }

    RowLayout {
        spacing: Units.spacingMl
        IconButton {
            objectName: "testServerButton"
            text: qsTr("Test")
            iconName: "test"
            enabled: root.idle
            onClicked: root.viewModel.TestServerSettingsCommand.Execute()
        }
        AccentButton {
            objectName: "saveServerButton"
            text: qsTr("Save")
            iconName: "save"
            enabled: root.idle
            onClicked: root.viewModel.SaveServerSettingsCommand.Execute()
        }
    }

    SettingsResultBoxes {
        objectName: "serverResult"
        ok: root.viewModel.ServerResultOk
        failed: root.viewModel.ServerResultFailed
        message: root.viewModel.ServerResultMessage
    }

    Hint {
        text: qsTr("The server reads these settings when it starts and whenever they are saved. Test tries the settings as typed without saving them; a password field left empty is sent empty.")
        Layout.fillWidth: true
    }
}
