// ListItem: a list row that stretches across its list's full width, however
// narrow its content; highlighted while it is the list's current item.
// Use it as the root of a ListView delegate and give it a contentItem:
//   delegate: ListItem {
//       required property var Record      // roles, under pragma ComponentBehavior: Bound
//       contentItem: RowLayout { ... }
//       onClicked: ListView.view.currentIndex = index
//   }
//   selectedColor   background of the current row
import QtQuick
import QtQuick.Controls
import Quorvex.Style

ItemDelegate {
    id: root

    property color selectedColor: Qt.rgba(Theme.AccentBrush.r, Theme.AccentBrush.g, Theme.AccentBrush.b, 0.16)

    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    font.pixelSize: 13
    palette.text: Theme.TextPrimaryBrush
    palette.windowText: Theme.TextPrimaryBrush

    background: Rectangle {
        objectName: "itemBackground"
        radius: 8
        color: root.highlighted ? root.selectedColor
             : root.hovered ? Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g, Theme.TextPrimaryBrush.b, 0.06)
             : "transparent"
    }
}
