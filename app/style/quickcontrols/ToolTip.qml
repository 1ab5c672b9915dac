// The client's tool tip: the inverse of a field (dark on light themes, light
// on dark ones), rounded, at most 320 wide. It opens beside its control, to
// the right and vertically centred, so it covers none of the control's
// neighbours above or below; where the window has no room on the right it
// opens below the control instead.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ToolTip {
    id: control

    readonly property real gap: Q.Units.spacingM

    // Beside the control when it fits in the window, else under it.
    function place() {
        if (!parent)
            return;
        const window = parent.Window.window;
        const origin = parent.mapToItem(null, 0, 0);
        const roomRight = window ? window.width - (origin.x + parent.width + gap) - margins : Infinity;
        if (roomRight >= implicitWidth) {
            x = parent.width + gap;
            y = (parent.height - implicitHeight) / 2;
        } else {
            x = (parent.width - implicitWidth) / 2;
            y = parent.height + gap;
        }
    }

    onAboutToShow: place()
    onImplicitWidthChanged: if (visible) place()
    onImplicitHeightChanged: if (visible) place()

    implicitWidth: Math.min(320, Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                          contentWidth + leftPadding + rightPadding))
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: Q.Units.spacingS
    padding: Q.Units.spacingS
    leftPadding: Q.Units.spacingMl
    rightPadding: Q.Units.spacingMl
    font.pixelSize: Q.Units.fontSizeSmall

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        objectName: "toolTipText"
        text: control.text
        font: control.font
        wrapMode: Text.Wrap
        color: Q.Theme.ToolTipText
    }

    background: Rectangle {
        objectName: "toolTipBackground"
        radius: Q.Units.radiusM
        color: Q.Theme.ToolTipBackground
    }
}
