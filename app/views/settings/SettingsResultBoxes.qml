// SettingsResultBoxes: the result line of one settings group: a SuccessBox
// while `ok`, an ErrorBox while `failed`, both showing `message`. The view
// model sets one flag and clears the other, so at most one shows.
//   ok, failed, message   bind to the group's result properties
//   successBox, errorBox  the two boxes (for tests)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property bool ok: false
    property bool failed: false
    property string message
    readonly property alias successBox: success
    readonly property alias errorBox: failure

    // Hidden while neither box shows, so it takes no spacing in the card.
    visible: ok || failed
    spacing: Units.spacingMl
    Layout.fillWidth: true

    SuccessBox {
        id: success
        objectName: "resultSuccessBox"
        visible: root.ok
        text: root.message
        Layout.fillWidth: true
    }
    ErrorBox {
        id: failure
        objectName: "resultErrorBox"
        visible: root.failed
        text: root.message
        Layout.fillWidth: true
    }
}
