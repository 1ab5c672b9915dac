// TitleStack: a page's heading: the page title over a hint, 4 apart.
//   title        the page title (the page's navigation title)
//   hint         the hint under it
//   standalone   true (default) on pages without header buttons: the stack
//                then keeps 16 free below itself; PageHeader sets it false
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property string title
    property string hint
    property bool standalone: true
    readonly property alias titleItem: titleText
    readonly property alias hintItem: hintText

    spacing: Units.spacingXs
    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.bottomMargin: standalone ? 16 : 0

    PageTitle {
        id: titleText
        objectName: "pageTitle"
        text: root.title
        Layout.fillWidth: true
    }
    Hint {
        id: hintText
        objectName: "pageHint"
        text: root.hint
        Layout.fillWidth: true
    }
}
