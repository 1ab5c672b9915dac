// The client's progress bar: an accent bar on a faint track, 6 high.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: ProgressBarImpl {
        objectName: "progressBar"
        implicitHeight: 6
        implicitWidth: 116
        scale: control.mirrored ? -1 : 1
        progress: control.position
        indeterminate: control.visible && control.indeterminate
        color: Q.Theme.AccentBrush
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 6
        y: (control.height - height) / 2
        height: 6
        radius: Q.Units.radiusXs
        color: Qt.rgba(Q.Theme.TextPrimaryBrush.r, Q.Theme.TextPrimaryBrush.g, Q.Theme.TextPrimaryBrush.b, 0.12)
    }
}
