// The client's radio button: an 18x18 ring (muted; the accent with an accent
// dot when checked), a gap of 8 and the caption, which wraps when the button
// is given a width. A ring marks it when reached with the keyboard.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    spacing: Q.Units.spacingM
    hoverEnabled: true
    font.pixelSize: Q.Units.fontSizeBody
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        objectName: "radioIndicator"
        implicitWidth: 18
        implicitHeight: 18
        // Before the content (a caption, or content of a page's own), level
        // with its first line, however many lines follow.
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + Math.max(0, Math.min((control.availableHeight - height) / 2,
                                                     (Math.ceil(control.font.pixelSize * 1.5) - height) / 2))
        radius: width / 2
        color: Q.Theme.ControlBackground
        border.width: 1.5
        border.color: control.checked ? Q.Theme.AccentBrush
                    : control.hovered ? Q.Theme.ControlHoverBorder
                    : Q.Theme.TextMutedBrush

        Rectangle {
            objectName: "radioDot"
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: Q.Units.radiusS
            color: Q.Theme.AccentBrush
            visible: control.checked
        }
        Q.FocusFrame {
            controlRadius: Q.Units.radiusLx
            shown: control.visualFocus
        }
    }

    contentItem: Text {
        objectName: "radioCaption"
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: Q.Theme.TextPrimaryBrush
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
