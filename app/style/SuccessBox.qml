// SuccessBox: the box that shows a success message: SuccessBackgroundBrush,
// corner radius 8, padding 12, the text in SuccessForegroundBrush, wrapping.
//   text        the message
//   textItem    (read-only) the Text inside, for tests and font tweaks
// Lay it out with a width (Layout.fillWidth: true or anchors) so long texts wrap.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex.Style

Control {
    id: root

    property string text
    readonly property alias textItem: label

    padding: Units.spacingL
    background: Rectangle {
        objectName: "boxBackground"
        radius: Units.radiusL
        color: Theme.SuccessBackgroundBrush
    }
    contentItem: Text {
        id: label
        text: root.text
        color: Theme.SuccessForegroundBrush
        wrapMode: Text.Wrap
        font.pixelSize: Units.fontSizeBody
    }
}
