// The client's scroll indicator: a thin line in a tint of the text colour,
// shown while the content moves.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ScrollIndicator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingXxs

    contentItem: Rectangle {
        implicitWidth: 3
        implicitHeight: 3
        radius: Q.Units.radiusHairline
        color: Qt.rgba(Q.Theme.TextPrimaryBrush.r, Q.Theme.TextPrimaryBrush.g, Q.Theme.TextPrimaryBrush.b, 0.35)
        visible: control.size < 1.0
        opacity: 0.0

        states: State {
            name: "active"
            when: control.active
            PropertyChanges { control.contentItem.opacity: 1.0 }
        }

        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: control.contentItem; duration: 200; property: "opacity"; to: 0.0 }
            }
        }
    }
}
