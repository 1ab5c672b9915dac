// PageGrid: the root of a list page. Its children are stacked top to bottom
// without spacing inside a margin of 32,28,32,28; the first child is usually
// the header, and the child that takes the remaining height sets
// Layout.fillHeight: true (Layout.fillWidth is implied for every child).
//   default content    the rows, top to bottom
//   pageMargins        left/right margin (32); topMargin/bottomMargin (28)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    default property alias content: rows.data
    property int pageMargins: Units.pageMarginHorizontal
    property int topMargin: Units.pageMarginVertical
    property int bottomMargin: Units.pageMarginVertical

    ColumnLayout {
        id: rows
        anchors.fill: parent
        anchors.leftMargin: root.pageMargins
        anchors.rightMargin: root.pageMargins
        anchors.topMargin: root.topMargin
        anchors.bottomMargin: root.bottomMargin
        spacing: 0
    }
}
