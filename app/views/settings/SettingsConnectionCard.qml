// SettingsConnectionCard: the client's own connection: the server address
// and the access key (masked), and the button that saves them and connects.
// The outcome shows in the card's own result line, beside the button.
//   viewModel   the SettingsViewModel
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    title: qsTr("Server connection")
    spacing: Units.spacingL

    Hint {
        text: qsTr("The address of the server this client administers and the access key it expects, if any. Connecting saves both.")
        Layout.fillWidth: true
    }

    SettingsGrid {
        id: grid
        shares: [2, 1, 0]
        columnSpacing: Units.spacingXl

        Field {
            label: qsTr("Server address")
            TextField {
                objectName: "serverUrlField"
                wholeText: root.viewModel.ServerUrl
                placeholderText: qsTr("http://print-host:8470/")
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                onTextEdited: root.viewModel.ServerUrl = text
                Layout.fillWidth: true
            }
        }
        Field {
            label: qsTr("Access key")
            SettingsPasswordField {
                objectName: "apiKeyField"
                wholeText: root.viewModel.ApiKey
                onTextEdited: root.viewModel.ApiKey = text
                Layout.fillWidth: true
            }
        }
        IconButton {
            id: connectButton
            objectName: "connectButton"
            text: qsTr("Connect")
            iconName: "connect"
            enabled: !root.viewModel.SaveConnectionCommand.IsRunning && !root.viewModel.IsBusy
            onClicked: root.viewModel.SaveConnectionCommand.Execute()
            Layout.alignment: Qt.AlignBottom
        }
    }

    SettingsResultBoxes {
        objectName: "connectionResult"
        ok: root.viewModel.ConnectionResultOk
        failed: root.viewModel.ConnectionResultFailed
        message: root.viewModel.ConnectionResultMessage
    }
}
