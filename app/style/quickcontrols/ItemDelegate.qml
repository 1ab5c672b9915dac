// The client's list row: TextPrimaryBrush text; under the pointer, pressed or
// highlighted a rounded tint of the accent. Lists of the client's own pages
// draw their rows with ListItem; this serves the rest (Qt's dialogs).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingM
    leftPadding: Q.Units.spacingL
    rightPadding: Q.Units.spacingL
    spacing: Q.Units.spacingM
    hoverEnabled: true

    icon.width: 20
    icon.height: 20
    icon.color: Q.Theme.TextPrimaryBrush

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: control.display === IconLabel.IconOnly || control.display === IconLabel.TextUnderIcon
                   ? Qt.AlignCenter : Qt.AlignLeft
        icon: control.icon
        text: control.text
        font: control.font
        color: Q.Theme.TextPrimaryBrush
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 36
        radius: Q.Units.radiusM
        visible: control.down || control.highlighted || control.hovered || control.visualFocus
        color: control.down || control.highlighted ? Q.Theme.HighlightBackground
             : Qt.rgba(Q.Theme.TextPrimaryBrush.r, Q.Theme.TextPrimaryBrush.g, Q.Theme.TextPrimaryBrush.b, 0.06)
        border.width: control.visualFocus ? 2 : 0
        border.color: Q.Theme.FocusRing
    }
}
