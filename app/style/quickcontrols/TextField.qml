// The client's single-line text field: a white (light themes) or surface
// (dark themes) field with a rounded border that turns into the focus ring
// while the field has the keyboard. Text set from outside (a picked record,
// a loaded setting) shows from its beginning, not from its end.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.TextField {
    id: control

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    leftPadding: Q.Units.spacingMl
    rightPadding: Q.Units.spacingMl
    selectByMouse: true
    opacity: enabled ? 1 : 0.5

    color: Q.Theme.TextPrimaryBrush
    selectionColor: Q.Theme.AccentBrush
    selectedTextColor: Q.Theme.OnAccentBrush
    placeholderTextColor: Q.Theme.TextMutedBrush
    verticalAlignment: TextInput.AlignVCenter

    // Setting the text puts the cursor at its end, which scrolls a long value
    // to its end; only typing (with the keyboard in the field) may do that.
    onTextChanged: if (!activeFocus) cursorPosition = 0
    Component.onCompleted: if (!activeFocus) cursorPosition = 0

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
