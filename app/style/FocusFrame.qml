// FocusFrame: the ring that marks the control reached with the keyboard
// (Tab): 2 wide in the theme's FocusRing, 3 outside the control's edge, so
// it shows on accent buttons and plain faces alike. Put it inside the
// control's background and bind shown to the control's visualFocus.
//   shown           whether the ring shows
//   controlRadius   the corner radius of the control it surrounds
//   ringColor       FocusRing unless set (the navigation pane, dark in every
//                   theme, rings in white)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Rectangle {
    property bool shown: false
    property real controlRadius: Units.radiusL
    property color ringColor: Theme.FocusRing

    objectName: "focusFrame"
    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: ringColor
    visible: shown
}
