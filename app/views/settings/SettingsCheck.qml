// SettingsCheck: a check box of the settings page with a fixed caption that
// wraps when the card is narrow. Checked follows the view model's flag (bind
// `checked`); a click raises `edited` with the new state, where the view
// writes the flag back.
//   text                 the caption
//   edited(bool checked) the user changed the box
import QtQuick
import QtQuick.Controls
import Quorvex

CheckBox {
    id: root

    signal edited(bool checked)

    spacing: 8
    font.pixelSize: 13
    onToggled: root.edited(checked)

    indicator: Rectangle {
        objectName: "checkIndicator"
        implicitWidth: 18
        implicitHeight: 18
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: 4
        color: root.checked ? Theme.AccentBrush : "transparent"
        border.width: 1.5
        border.color: root.checked ? Theme.AccentBrush : Theme.TextMutedBrush

        Text {
            anchors.centerIn: parent
            visible: root.checked
            text: "\u2713"
            color: "#FFFFFF"
            font.pixelSize: 13
            font.bold: true
        }
    }

    contentItem: Text {
        objectName: "checkCaption"
        text: root.text
        font: root.font
        color: Theme.TextPrimaryBrush
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        leftPadding: root.indicator.width + root.spacing
    }
}
