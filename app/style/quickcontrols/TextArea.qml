// The client's multi-line text box: framed like the single-line field. Inside
// a ScrollView its frame becomes the scroll view's. Tab and Shift+Tab move
// on to the next or the previous control, as from any other field (a tab
// character comes in by pasting), so that the keyboard is never caught.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingM
    leftPadding: Q.Units.spacingMl
    rightPadding: Q.Units.spacingMl
    selectByMouse: true

    function moveFocus(forward) {
        const next = control.nextItemInFocusChain(forward);
        if (next && next !== control)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }
    Keys.onTabPressed: control.moveFocus(true)
    Keys.onBacktabPressed: control.moveFocus(false)
    opacity: enabled ? 1 : 0.5

    color: Q.Theme.TextPrimaryBrush
    placeholderTextColor: Q.Theme.TextMutedBrush
    selectionColor: Q.Theme.AccentBrush
    selectedTextColor: Q.Theme.OnAccentBrush

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)

        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Rectangle {
        objectName: "fieldFrame"
        implicitWidth: 200
        implicitHeight: 40
        radius: Q.Units.radiusL
        color: Q.Theme.ControlBackground
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Q.Theme.FocusRing
                    : control.hovered ? Q.Theme.ControlHoverBorder
                    : Q.Theme.ControlBorder
    }
}
