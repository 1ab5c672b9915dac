// IconButton: a button with an icon and a caption: an 18x18 icon (by name,
// from the button icons, tinted in the caption's colour), a gap of 8, the
// caption; padding 12,6,14,6. A blank or unknown icon name keeps an empty
// 18x18 space in front of the caption.
//   text           the caption
//   iconName       the icon's name (a file name in the button icons, without extension)
//   accent         draw as the page's main action (see AccentButton)
//   showIconSlot   false: no icon space at all (a plain text button)
//   foreground     (read-only) the caption's colour
// Reached with the keyboard (Tab), it wears the focus ring.
//   onClicked / command binding: onClicked: viewModel.SaveCommand.Execute()
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex.Style

Button {
    id: root

    property string iconName
    property bool accent: false
    property bool showIconSlot: true
    readonly property color foreground: accent ? Theme.OnAccentBrush : Theme.TextPrimaryBrush
    readonly property alias iconImage: icon

    function tint(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a)
    }

    leftPadding: Units.spacingL
    topPadding: Units.spacingS
    rightPadding: Units.spacingLx
    bottomPadding: Units.spacingS
    hoverEnabled: true
    font.pixelSize: Units.fontSizeBody
    font.weight: Font.DemiBold
    opacity: enabled ? 1.0 : 0.5

    // A button turns off while its command runs, which takes the keyboard
    // from it; Qt gives the keyboard back once the button is on again, but
    // not as the keys' focus, so the ring would be gone. A button the keys
    // were on gets its ring back with the keyboard.
    property bool ringWhenBack: false
    onVisualFocusChanged: if (enabled) ringWhenBack = visualFocus
    onActiveFocusChanged: {
        if (activeFocus && ringWhenBack && focusReason === Qt.OtherFocusReason)
            focusReason = Qt.TabFocusReason;
    }

    contentItem: Row {
        spacing: Units.spacingM
        Item {
            objectName: "iconSlot"
            width: 18
            height: 18
            visible: root.showIconSlot
            anchors.verticalCenter: parent.verticalCenter
            Image {
                id: icon
                objectName: "icon"
                anchors.fill: parent
                source: root.iconName.trim().length > 0
                        ? "image://icons/" + root.iconName + "?color=" + encodeURIComponent(root.foreground.toString())
                        : ""
                sourceSize.width: 36
                sourceSize.height: 36
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }
        Text {
            objectName: "caption"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.foreground
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitHeight: 32
        radius: Units.radiusL
        color: root.accent
               ? ((root.hovered || root.down) ? Theme.AccentDarkBrush : Theme.AccentBrush)
               : root.tint(Theme.TextPrimaryBrush, root.down ? 0.16 : root.hovered ? 0.10 : 0.05)
        border.width: 1
        border.color: root.accent
                      ? color
                      : root.tint(Theme.TextPrimaryBrush, 0.16)

        FocusFrame {
            shown: root.visualFocus
        }
    }
}
