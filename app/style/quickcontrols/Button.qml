// The client's plain button (IconButton and AccentButton build on it): a
// rounded, lightly tinted face with a thin border and the caption in
// TextPrimaryBrush; highlighted, the accent with a white caption. Flat
// buttons show their face only under the pointer. A ring marks the button
// reached with the keyboard, where Enter presses it as Space does.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.Button {
    id: control

    readonly property color foreground: highlighted ? Q.Theme.OnAccentBrush : Q.Theme.TextPrimaryBrush

    function tint(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a)
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    leftPadding: Q.Units.spacingLx
    rightPadding: Q.Units.spacingLx
    spacing: Q.Units.spacingM
    hoverEnabled: true
    font.pixelSize: Q.Units.fontSizeBody
    font.weight: Font.DemiBold
    opacity: enabled ? 1 : 0.5

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    icon.width: 18
    icon.height: 18
    icon.color: foreground

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.foreground
    }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitWidth: 64
        implicitHeight: 32
        radius: Q.Units.radiusL
        visible: true
        color: control.highlighted
               ? ((control.hovered || control.down) ? Q.Theme.AccentDarkBrush : Q.Theme.AccentBrush)
               : control.flat && !control.hovered && !control.down ? "transparent"
               : control.tint(Q.Theme.TextPrimaryBrush, control.down ? 0.16 : control.hovered ? 0.10 : 0.05)
        border.width: control.flat && !control.highlighted ? 0 : 1
        border.color: control.highlighted ? color : control.tint(Q.Theme.TextPrimaryBrush, 0.16)

        Q.FocusFrame {
            controlRadius: Q.Units.radiusL
            shown: control.visualFocus
        }
    }
}
