// The client's check box: an 18x18 rounded box (the field surface with a
// muted border; filled with the accent and a white tick when checked), a gap
// of 8 and the caption, which wraps when the box is given a width. A ring
// marks it when reached with the keyboard.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.CheckBox {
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
        objectName: "checkIndicator"
        implicitWidth: 18
        implicitHeight: 18
        // Before the content (a caption, or content of a page's own), level
        // with its first line, however many lines follow.
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + Math.max(0, Math.min((control.availableHeight - height) / 2,
                                                     (Math.ceil(control.font.pixelSize * 1.5) - height) / 2))
        radius: Q.Units.radiusS
        readonly property bool filled: control.checkState !== Qt.Unchecked
        color: filled ? Q.Theme.AccentBrush : Q.Theme.ControlBackground
        border.width: 1.5
        border.color: filled ? Q.Theme.AccentBrush
                    : control.hovered ? Q.Theme.ControlHoverBorder
                    : Q.Theme.TextMutedBrush

        Q.PathGlyph {
            objectName: "checkMark"
            anchors.fill: parent
            anchors.margins: Q.Units.spacingXxs
            visible: control.checkState === Qt.Checked
            path: "M5 12.5l4.5 4.5L19 7.5"
            strokeColor: Q.Theme.OnAccentBrush
            strokeWidth: 3
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 2
            color: Q.Theme.OnAccentBrush
            visible: control.checkState === Qt.PartiallyChecked
        }
        Q.FocusFrame {
            controlRadius: Q.Units.radiusS
            shown: control.visualFocus
        }
    }

    contentItem: Text {
        objectName: "checkCaption"
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: Q.Theme.TextPrimaryBrush
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
