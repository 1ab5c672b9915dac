// SettingsView: the settings page: one scrolling column, at most 900 wide
// and kept at the left, of the colour-theme, connection, print-host, mail,
// server-information and external-target cards. Every value is bound to the
// SettingsViewModel and every button runs one of its commands; the cards
// live in views/settings/.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ScrollingStack {
    id: root

    required property SettingsViewModel viewModel

    objectName: "settingsView"

    ColumnLayout {
        objectName: "pageStack"
        spacing: Units.spacingXxl
        Layout.fillWidth: true
        Layout.maximumWidth: 900
        Layout.alignment: Qt.AlignLeft | Qt.AlignTop

        TitleStack {
            standalone: false
            title: qsTr("Settings")
            hint: qsTr("The client's connection and colours, and the settings the server keeps for printing, mail and its external target.")
        }

        SettingsThemeCard {
            objectName: "themeCard"
            viewModel: root.viewModel
        }
        SettingsConnectionCard {
            objectName: "connectionCard"
            viewModel: root.viewModel
        }
        SettingsServerCard {
            objectName: "serverCard"
            viewModel: root.viewModel
        }
        SettingsMailCard {
            objectName: "mailCard"
            viewModel: root.viewModel
        }
        SettingsServerInfoCard {
            objectName: "serverInfoCard"
            viewModel: root.viewModel
        }
        SettingsTargetCard {
            objectName: "targetCard"
            viewModel: root.viewModel
        }
    }
}
