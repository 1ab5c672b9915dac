pragma ComponentBehavior: Bound
// EditorTextArea: a multi-line text box of the profile editor that accepts
// line breaks and wraps long lines.
//   wholeText, onTextEdited: as in TextArea
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

TextArea {
    font.pixelSize: Units.fontSizeBody
    wrapMode: TextEdit.Wrap
    Layout.fillWidth: true
    Layout.minimumHeight: 70
}
