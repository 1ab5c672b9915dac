// The client's pop-up: the field surface, rounded, with a thin border.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingL

    background: Rectangle {
        radius: Q.Units.radiusL
        color: Q.Theme.ControlBackground
        border.width: 1
        border.color: Q.Theme.ControlBorder
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    T.Overlay.modeless: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.10)
    }
}
