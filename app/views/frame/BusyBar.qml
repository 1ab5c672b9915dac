// BusyBar: what a BusySign shows: the moving bar, and what it waits for
// beside it.
//   sign   the BusySign it belongs to (its text: "" shows the bar alone)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

RowLayout {
    id: root

    required property BusySign sign

    spacing: Units.spacingM

    ProgressBar {
        objectName: "busyBar"
        indeterminate: true
        Layout.preferredWidth: 72
        Layout.alignment: Qt.AlignVCenter
    }
    Hint {
        objectName: "busyText"
        visible: root.sign.text.length > 0
        text: root.sign.text
        wrapMode: Text.NoWrap
        Layout.alignment: Qt.AlignVCenter
    }
}
