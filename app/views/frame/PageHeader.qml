// PageHeader: the header of a page with header buttons: the title stack on
// the left taking the free width, the buttons on the right in a row with
// spacing 10, aligned to the bottom; 16 free below the header.
//   title, hint        passed to the title stack
//   default buttons    the header buttons, left to right
//   buttonSpacing      space between the buttons (10)
//   busy, busyText     the page's BusySign, on the title's line after the
//                      title: shown while busy (the page loads or one of its
//                      commands runs)
//   titleStack         the TitleStack inside
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

RowLayout {
    id: root

    property string title
    property string hint
    default property alias buttons: buttonRow.data
    property alias buttonSpacing: buttonRow.spacing
    property bool busy: false
    property string busyText
    readonly property alias titleStack: titles

    spacing: 0
    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.bottomMargin: Units.spacingXl

    TitleStack {
        id: titles
        standalone: false
        title: root.title
        hint: root.hint
        busy: root.busy
        busyText: root.busyText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBottom
    }
    RowLayout {
        id: buttonRow
        spacing: Units.spacingMl
        // Added, not or-ed: the compiled bindings have no bitwise or, and
        // the interpreter would read every enumeration of Qt for it.
        Layout.alignment: Qt.AlignBottom + Qt.AlignRight
    }
}
