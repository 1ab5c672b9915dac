// The client's single-line text field: a white (light themes) or surface
// (dark themes) field with a rounded border that turns into the focus ring
// while the field has the keyboard. Text set from outside (a picked record,
// a loaded setting) shows from its beginning, not from its end.
//
// A field that edits a value gets it in wholeText, not in text: a value of
// up to editLimit characters is its text, edited as always (textEdited tells
// what was typed); a longer one is shown cut and read-only, with a note that
// says why, and the field never holds it whole (see TextLimits). Typing stops
// at editLimit characters.
//   wholeText   the value (text or none); bind the record's member here
//   editLimit   the longest value edited (TextLimits.singleLine)
//   tooLongToEdit  (read-only) whether wholeText is longer
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.TextField {
    id: control

    // A var, not a string: a binding that reads the record again notifies
    // even when the value read is the same, so that the field drops what
    // was typed into it and shows the record's value again.
    property var wholeText
    property int editLimit: Q.TextLimits.singleLine
    readonly property bool tooLongToEdit: Q.TextLimits.textOf(wholeText).length > editLimit

    // From wholeText alone: the value never passes through the field on its
    // way to being cut.
    text: Q.TextLimits.shown(Q.TextLimits.textOf(control.wholeText), control.editLimit)
    readOnly: tooLongToEdit
    maximumLength: editLimit

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    leftPadding: Q.Units.spacingMl
    // Room for the note of a value too long to edit.
    rightPadding: tooLongToEdit ? Q.Units.spacingMl + tooLongNote.implicitWidth + Q.Units.spacingM : Q.Units.spacingMl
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

    readonly property string tooLongText: Q.TextLimits.tooLongText(Q.TextLimits.textOf(wholeText).length)
    T.ToolTip.text: tooLongText
    // Boxes take no hover otherwise: pointing at one changes nothing else.
    hoverEnabled: tooLongToEdit
    T.ToolTip.visible: tooLongToEdit && hovered
    Accessible.description: tooLongToEdit ? tooLongText : ""

    Text {
        id: tooLongNote
        objectName: "tooLongNote"
        visible: control.tooLongToEdit
        anchors.right: parent.right
        anchors.rightMargin: Q.Units.spacingMl
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Too long to edit here")
        font.pixelSize: Q.Units.fontSizeSmall
        font.italic: true
        color: Q.Theme.TextMutedBrush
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
