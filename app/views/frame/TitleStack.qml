// TitleStack: a page's heading: the page title over a hint, 4 apart, and
// the page's busy sign on the title's line after the title.
//   title        the page title (the page's navigation title)
//   hint         the hint under it
//   standalone   true (default) on pages without header buttons: the stack
//                then keeps 16 free below itself; PageHeader sets it false
//   busy, busyText   the BusySign: shown while busy (the page loads or one of
//                its commands runs), saying busyText
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property string title
    property string hint
    property bool standalone: true
    property bool busy: false
    property string busyText
    readonly property alias titleItem: titleText
    readonly property alias hintItem: hintText

    spacing: Units.spacingXs
    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.bottomMargin: standalone ? 16 : 0

    // The sign lies on the free end of the title's line and takes no room in
    // the layout: the title, the hint's wrapping and all below stay where
    // they are when it comes and goes.
    Item {
        id: titleLine
        implicitWidth: titleText.implicitWidth
        implicitHeight: titleText.implicitHeight
        Layout.fillWidth: true

        PageTitle {
            id: titleText
            objectName: "pageTitle"
            text: root.title
            width: parent.width
        }
        BusySign {
            objectName: "busySign"
            running: root.busy
            text: root.busyText
            x: Math.min(titleText.implicitWidth, titleLine.width) + Units.spacingXl
            // Clear of the header buttons that may follow the line.
            room: titleLine.width - x - Units.spacingL
            anchors.baseline: titleText.baseline
        }
    }
    Hint {
        id: hintText
        objectName: "pageHint"
        text: root.hint
        Layout.fillWidth: true
    }
}
