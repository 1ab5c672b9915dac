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

        PageHeader {
            objectName: "header"
            title: qsTr("Settings")
            hint: qsTr("The client's connection and colours, and the settings the server keeps for printing, mail and its external target.")
            busy: root.viewModel.IsBusy || root.viewModel.Load.IsLoading
            busyText: root.viewModel.Load.IsLoading ? qsTr("Loading...") : qsTr("Working...")
            // The page stack's spacing keeps the cards apart.
            Layout.bottomMargin: 0
        }

        // A settings file start-up could not use, and where it was kept: the
        // reason this page opened first.
        ErrorBox {
            objectName: "settingsFileNotice"
            text: root.viewModel.SettingsFileProblem
            visible: text.length > 0
            Layout.fillWidth: true
        }

        // Why the server's settings are missing or out of date, at the top
        // of the page where it opens.
        LoadNotice {
            objectName: "pageNotice"
            loadState: root.viewModel.Load
            failedText: qsTr("The server's settings could not be loaded:")
            staleText: qsTr("Reloading the server's settings failed (last loaded at %1):")
            showReason: true
            reloadCommand: root.viewModel.ReloadCommand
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
