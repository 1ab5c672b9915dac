// The client's multi-line text box: framed like the single-line field. Inside
// a ScrollView its frame becomes the scroll view's. Tab and Shift+Tab move
// on to the next or the previous control, as from any other field (a tab
// character comes in by pasting), so that the keyboard is never caught.
//
// A box that edits a value gets it in wholeText, not in text, and hears of
// typing from textEdited (a text area has no signal of its own for it): a
// value of up to editLimit characters is its text, edited as always; a longer
// one is shown cut and read-only, with a note that says why, and the box
// never holds it whole (see TextLimits).
//   wholeText      the value (text or none); bind the record's member here
//   editLimit      the longest value edited (TextLimits.wrapping, or
//                  TextLimits.unwrapped for a box that does not wrap)
//   textEdited()   the person changed the text (text holds it)
//   tooLongToEdit  (read-only) whether wholeText is longer
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvex.Style as Q

T.TextArea {
    id: control

    // A var, not a string: a binding that reads the record again notifies
    // even when the value read is the same, so that the box drops what was
    // typed into it and shows the record's value again.
    property var wholeText
    property int editLimit: wrapMode === TextEdit.NoWrap ? Q.TextLimits.unwrapped : Q.TextLimits.wrapping
    readonly property bool tooLongToEdit: Q.TextLimits.textOf(wholeText).length > editLimit
    signal textEdited()

    readOnly: tooLongToEdit

    // The text is set here, not bound, so that a change that does not come
    // from here is the person's (or the text area's own, while it is built:
    // it announces the text it was given only when it is complete).
    QtObject {
        id: shown
        property bool setting: false
        property bool complete: false
    }
    function showWhole() {
        if (control.wholeText === undefined)
            return;
        const value = Q.TextLimits.shown(Q.TextLimits.textOf(control.wholeText), control.editLimit);
        if (control.text !== value) {
            shown.setting = true;
            control.text = value;
            shown.setting = false;
        }
    }
    onWholeTextChanged: showWhole()
    onEditLimitChanged: showWhole()
    Component.onCompleted: {
        showWhole();
        shown.complete = true;
    }
    onTextChanged: if (shown.complete && !shown.setting && !tooLongToEdit) control.textEdited()

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingM
    leftPadding: Q.Units.spacingMl
    rightPadding: Q.Units.spacingMl
    // Room for the note of a value too long to edit, under the text.
    bottomPadding: tooLongToEdit ? Q.Units.spacingM + tooLongNote.implicitHeight + Q.Units.spacingXs : Q.Units.spacingM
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
        x: control.leftPadding
        y: control.height - control.bottomPadding + Q.Units.spacingXs
        width: Math.max(0, control.width - control.leftPadding - control.rightPadding)
        text: qsTr("Too long to edit here: shown cut, kept whole.")
        elide: Text.ElideRight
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
