// ScrollingStack: the root of the dashboard and of the settings page. A
// vertical scroller whose content is a column with margin 40,32,40,32 and
// spacing 20; the column is as wide as the view, so children set
// Layout.fillWidth: true to span it.
//   default content    the column's children, top to bottom
//   spacing            space between children (20)
//   flickable          the scrolling item (for tests and key handling)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing
    readonly property alias flickable: scroller

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Units.stackMarginVertical
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column
            x: Units.stackMarginHorizontal
            y: Units.stackMarginVertical
            width: Math.max(0, scroller.width - 2 * Units.stackMarginHorizontal)
            spacing: Units.spacingXxl
        }
    }
}
