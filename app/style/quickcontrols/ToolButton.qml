// The client's tool button: a flat button, its face (the plain button's tint)
// showing only under the pointer or while pressed. A ring marks it when
// reached with the keyboard.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ToolButton {
    id: control

    function tint(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a)
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    spacing: Q.Units.spacingS
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    icon.width: 18
    icon.height: 18
    icon.color: Q.Theme.TextPrimaryBrush

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: Q.Theme.TextPrimaryBrush
    }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitWidth: 32
        implicitHeight: 32
        radius: Q.Units.radiusM
        color: control.down || control.checked ? control.tint(Q.Theme.TextPrimaryBrush, 0.16)
             : control.hovered ? control.tint(Q.Theme.TextPrimaryBrush, 0.10)
             : "transparent"

        Q.FocusFrame {
            controlRadius: Q.Units.radiusM
            shown: control.visualFocus
        }
    }
}
