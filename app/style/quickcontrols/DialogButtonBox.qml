// The row of buttons at the foot of a dialog (Qt's file and message dialogs
// use it): the client's buttons, the one that accepts in the accent.
// Not bound to its creation context: the dialog box builds its delegate for
// every standard button itself, from outside this file.
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    contentWidth: contentItem.contentWidth

    spacing: Q.Units.spacingM
    padding: Q.Units.spacingL
    alignment: count === 1 ? Qt.AlignRight : undefined

    delegate: Button {
        width: control.count === 1 ? control.availableWidth / 2 : undefined
        highlighted: T.DialogButtonBox.buttonRole === T.DialogButtonBox.AcceptRole
    }

    contentItem: ListView {
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    background: Rectangle {
        implicitHeight: 40
        x: 1; y: 1
        width: parent.width - 2
        height: parent.height - 2
        color: control.palette.window
    }
}
