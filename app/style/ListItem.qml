// ListItem: a list row that stretches across its list's full width, however
// narrow its content; highlighted while it is the list's current item.
// Use it as the root of a ListView delegate and give it a contentItem:
//   delegate: ListItem {
//       required property var Record      // roles, under pragma ComponentBehavior: Bound
//       contentItem: RowLayout { ... }
//       onClicked: ListView.view.currentIndex = index
//   }
//   selectedColor   background of the current row
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex.Style

ItemDelegate {
    id: root

    property color selectedColor: Qt.rgba(Theme.AccentBrush.r, Theme.AccentBrush.g, Theme.AccentBrush.b, 0.16)

    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem
    hoverEnabled: true
    leftPadding: Units.spacingMl
    rightPadding: Units.spacingMl
    topPadding: Units.spacingS
    bottomPadding: Units.spacingS
    font.pixelSize: Units.fontSizeBody
    palette.text: Theme.TextPrimaryBrush
    palette.windowText: Theme.TextPrimaryBrush

    background: Rectangle {
        objectName: "itemBackground"
        radius: Units.radiusL
        color: root.highlighted ? root.selectedColor
             : root.hovered ? Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g, Theme.TextPrimaryBrush.b, 0.06)
             : "transparent"
    }
}
