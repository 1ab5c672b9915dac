// SettingsServerInfoCard: the server's information line, or the text of the
// error that stopped the page's last load. It has no card title.
//   viewModel   the SettingsViewModel
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    spacing: Units.spacingXs

    FieldLabel {
        text: qsTr("Server information")
        Layout.fillWidth: true
    }
    Text {
        objectName: "serverInfoText"
        text: root.viewModel.ServerInfoText
        font.pixelSize: Units.fontSizeLarge
        wrapMode: Text.Wrap
        color: Theme.TextPrimaryBrush
        Layout.fillWidth: true
    }
}
